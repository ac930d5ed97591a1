#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/textfile.h"
#include "tests/support/apptest.h"
#include "tests/support/windows.h"

#include <QHeaderView>
#include <QTest>

#include <functional>
#include <limits>
#include <optional>

using dialogs::Button;
using dialogs::Icon;

namespace {

constexpr int kOkCancel = int(Button::Ok) | int(Button::Cancel);

QStringList supplierLines()
{
    QStringList lines;
    for (int i = 1; i <= 15; ++i)
        lines << QStringLiteral("dod%1").arg(i);
    lines << QStringLiteral("poznámka 1") << QStringLiteral("poznámka 2") << QStringLiteral("Platca_DPH")
          << QStringLiteral("SK31 1100") << QStringLiteral("TATRSKBX") << QString() << QString();
    return lines;
}

} // namespace

// The real main window over a data folder with a supplier file, so that
// start-up shows no welcome message.
class EditingTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        textfile::writeLines(dataDir() + QStringLiteral("dodavatel.ini"), supplierLines());
        m_windows.emplace();
        w().show();
        // Each test starts from an invoice without unsaved changes.
        gZmena = false;
    }

    void TearDown() override
    {
        m_windows.reset();
        AppTest::TearDown();
    }

    TfUdaje &w() { return *fUdaje; }

    // Row r of the grid gets code, name and the numeric cells; kind flag.
    void fillRow(int row, const QString &code, const QString &name, const QString &vat = QStringLiteral("23"))
    {
        const QStringList cells = {code, name, QStringLiteral("1"), QStringLiteral("ks"),
                                   QStringLiteral("10,5"), vat, QStringLiteral("0"), QStringLiteral("0")};
        for (int col = 0; col < cells.size(); ++col)
            w().sgPolozky->setCells(col, row, cells[col]);
    }

    QStringList row(int r) const
    {
        QStringList cells;
        for (int col = 0; col < 8; ++col)
            cells << fUdaje->sgPolozky->cells(col, r);
        return cells;
    }

    // A press of the left mouse button on a cell, as the user does it.
    void pressCell(int col, int row)
    {
        StringGrid *grid = w().sgPolozky;
        const QModelIndex index = grid->model()->index(row - 1, col);
        grid->scrollTo(index);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

    void pressTitle(int col)
    {
        QHeaderView *header = w().sgPolozky->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(col) + 5, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, at);
    }

    std::optional<StartupWindows> m_windows;
};

TEST_F(EditingTest, EveryInvoiceControlMarksTheInvoiceChanged)
{
    const QStringList edits = {
        "edFaktura", "edVariab", "edKonst", "edSpecif", "edPoznamka",
        "edMenoOdb", "edUlicaOdb", "edMestoOdb", "edPscOdb", "edTelefonOdb", "edMobilOdb", "edFaxOdb",
        "edMailOdb", "edIcoOdb", "edDicOdb", "edBankaOdb", "edUcetOdb", "edKodOdb", "edIcdphOdb", "edIbanOdb",
        "edOdbDodat", "edUlicaOdbDodat", "edMestoOdbDodat", "edPscOdbDodat",
        "edDodavatel", "edUlicaDod", "edPscDod", "edMestoDod", "edTelDod", "edIcoDod", "edMobilDod", "edDicDod",
        "edFaxDod", "edMailDod", "edBankaDod", "edUcetDod", "edKodDod", "edIcdphDod", "edWebDod",
        "edIbanDod", "edSwiftDod",
    };
    for (const QString &name : edits) {
        gZmena = false;
        auto *edit = w().findChild<QLineEdit *>(name);
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->setText(QStringLiteral("1"));
        EXPECT_TRUE(gZmena) << name.toStdString();
    }

    const std::pair<const char *, std::function<void(TfUdaje &)>> others[] = {
        {"edDatVyst", [](TfUdaje &u) { u.edDatVyst->setText(QStringLiteral("1. 2. 2026")); }},
        {"edDatSplat", [](TfUdaje &u) { u.edDatSplat->setText(QStringLiteral("1. 2. 2026")); }},
        {"edDatPlnenie", [](TfUdaje &u) { u.edDatPlnenie->setText(QStringLiteral("1. 2. 2026")); }},
        {"cbPlatba item", [](TfUdaje &u) { u.cbPlatba->setCurrentIndex(1); }},
        {"cbPlatba text", [](TfUdaje &u) { u.cbPlatba->setEditText(QStringLiteral("Šekom")); }},
        {"edEuro", [](TfUdaje &u) { u.edEuro->setValue(25.5); }},
        {"chbDualne", [](TfUdaje &u) { u.chbDualne->toggle(); }},
        {"chbZalohova", [](TfUdaje &u) { u.chbZalohova->toggle(); }},
        {"chbInaMena", [](TfUdaje &u) { u.chbInaMena->toggle(); }},
        {"chbNeDph", [](TfUdaje &u) { u.chbNeDph->toggle(); }},
    };
    for (const auto &[name, change] : others) {
        gZmena = false;
        change(w());
        EXPECT_TRUE(gZmena) << name;
    }
}

TEST_F(EditingTest, ViewSwitchesAndProgramWritesOfUntrackedControlsLeaveTheInvoiceUnchanged)
{
    const std::pair<const char *, std::function<void(TfUdaje &)>> untracked[] = {
        {"sgPoznamky", [](TfUdaje &u) { u.sgPoznamky->setCells(0, 1, QStringLiteral("x")); }},
        {"chbZobrazDod", [](TfUdaje &u) { u.chbZobrazDod->toggle(); }},
        {"chbStornoFaktura", [](TfUdaje &u) { u.chbStornoFaktura->setChecked(true); }},
        // Item cells and rates count only when the user finishes an edit.
        {"sgPolozky write", [](TfUdaje &u) { u.sgPolozky->setCells(1, 1, QStringLiteral("x")); }},
        {"seDph20 write", [](TfUdaje &u) { u.seDph20->setValue(20); }},
        // Only the user's choice of a currency counts.
        {"cbMena write", [](TfUdaje &u) { u.cbMena->setCurrentIndex(3); }},
    };
    for (const auto &[name, change] : untracked) {
        change(w());
        EXPECT_FALSE(gZmena) << name;
    }
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

TEST_F(EditingTest, FinishedCellEditAndDoubleClickMarkTheInvoiceChanged)
{
    StringGrid *grid = w().sgPolozky;
    // The grid opens the editor of the current cell by itself.
    grid->setCurrentCell(1, 2);
    QWidget *editor = grid->indexWidget(grid->model()->index(1, 1));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Skrutka"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits through a queued call
    EXPECT_EQ(grid->cells(1, 2), QStringLiteral("Skrutka"));
    EXPECT_TRUE(gZmena);

    const QModelIndex cell = grid->model()->index(3, 0);
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    gZmena = false;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(gZmena);
    EXPECT_NE(grid->indexWidget(cell), nullptr) << "the cell editor is open";
}

TEST_F(EditingTest, OtherCurrencyForcesDualDisplay)
{
    w().chbDualne->setChecked(false);
    w().chbInaMena->setChecked(true);
    EXPECT_TRUE(w().chbDualne->isChecked());
    EXPECT_FALSE(w().chbDualne->isEnabled());

    w().chbInaMena->setChecked(false);
    EXPECT_TRUE(w().chbDualne->isEnabled());
    EXPECT_TRUE(w().chbDualne->isChecked()) << "switching back keeps the dual display as it was";
}

TEST_F(EditingTest, VatPayerSwitchEnablesTheVatPanel)
{
    // The supplier file of the fixture says a VAT payer.
    ASSERT_TRUE(w().pDPH->isEnabled());
    w().chbNeDph->setChecked(true);
    EXPECT_FALSE(w().pDPH->isEnabled());
    EXPECT_TRUE(gZmena);
    w().chbNeDph->setChecked(false);
    EXPECT_TRUE(w().pDPH->isEnabled());
}

TEST_F(EditingTest, SupplierPanelSwitchSetsVisibilityAndWindowHeight)
{
    w().resize(w().width(), 900);
    w().chbZobrazDod->setChecked(true);
    w().chbZobrazDod->setChecked(false);
    EXPECT_FALSE(w().pDodavatel->isVisible());
    EXPECT_EQ(w().height(), 510);

    w().resize(w().width(), 600);
    w().chbZobrazDod->setChecked(true);
    EXPECT_TRUE(w().pDodavatel->isVisible());
    EXPECT_EQ(w().height(), 780);
    EXPECT_FALSE(gZmena);
}

// Rows: 1 and 3 priced, 2 a text line with a stray rate, 4 empty.
class VatRateTest : public EditingTest
{
protected:
    // Rows 1 and 3 priced, 2 a text line with a rate of its own, 4 empty;
    // rates 23, 19 and 5.
    void setUpRows()
    {
        w().seDph20->setValue(23);
        w().seDph10->setValue(19);
        w().seDph5->setValue(5);
        fillRow(1, QStringLiteral("A1"), QStringLiteral("Skrutka"), QStringLiteral("23"));
        fillRow(2, QString(), QStringLiteral("pokračovanie názvu"), QStringLiteral("19"));
        fillRow(3, QStringLiteral("B2"), QStringLiteral("Matica"), QStringLiteral("5"));
        gZmena = false;
    }

    QStringList vatColumn() const
    {
        QStringList cells;
        for (int r = 1; r <= 4; ++r)
            cells << fUdaje->sgPolozky->cells(5, r);
        return cells;
    }

    void expectQuestion(qsizetype shownBefore)
    {
        ASSERT_EQ(dialogs().messages().size(), shownBefore + 1);
        const dialogs::Message box = dialogs().messages().constLast();
        EXPECT_EQ(box.title, QStringLiteral("Durnel"));
        EXPECT_EQ(box.text, QStringLiteral("Chcete zmeniť sadzbu DPH vo všetkých položkách faktúry?"));
        EXPECT_EQ(box.icon, Icon::Question);
        EXPECT_EQ(box.buttons, kOkCancel);
    }
};

TEST_F(VatRateTest, FinishedRateEditRebuildsPickListAndAsksToChangeEveryPricedRow)
{
    struct Case
    {
        const char *field;
        int value;
        Button answer;
        QStringList pickList;
        QStringList column; // rows 1..4 afterwards
    };
    const Case cases[] = {
        {"seDph10", 20, Button::Ok, {"0", "20", "23", "5"}, {"20", "19", "20", ""}},
        {"seDph10", 20, Button::Cancel, {"0", "20", "23", "5"}, {"23", "19", "5", ""}},
        {"seDph5", 10, Button::Ok, {"0", "19", "23", "10"}, {"10", "19", "10", ""}},
        {"seDph20", 21, Button::Ok, {"0", "19", "21", "5"}, {"21", "19", "21", ""}},
        {"seDph20", 21, Button::None, {"0", "19", "21", "5"}, {"23", "19", "5", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " answer " + std::to_string(int(c.answer)));
        setUpRows();
        const qsizetype shown = dialogs().messages().size();

        auto *rate = w().findChild<QSpinBox *>(QString::fromLatin1(c.field));
        rate->setValue(c.value);
        dialogs().answer(c.answer);
        QTest::keyClick(rate, Qt::Key_Return);

        expectQuestion(shown);
        EXPECT_EQ(w().sgPolozky->pickList(5), c.pickList);
        EXPECT_EQ(vatColumn(), c.column);
        EXPECT_TRUE(gZmena);
    }
}

TEST_F(VatRateTest, LeavingRateFieldUnchangedStillAsks)
{
    setUpRows();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    w().seDph10->setFocus();
    ASSERT_TRUE(w().seDph10->hasFocus());

    dialogs().answer(Button::Cancel);
    w().edFaktura->setFocus();

    expectQuestion(0);
    EXPECT_EQ(vatColumn(), (QStringList{"23", "19", "5", ""}));
    EXPECT_TRUE(gZmena);
}
