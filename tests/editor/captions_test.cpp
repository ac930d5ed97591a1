// Every caption of the program's windows, and the longest value of each
// kind in their edits, shows whole at the default font.

#include "editor/TfDodavatel.h"
#include "editor/TfInfo.h"
#include "editor/TfManual.h"
#include "editor/TfNastavene.h"
#include "editor/TfUdaje.h"
#include "page/TfNahlad.h"
#include "records/register/TfFaktury.h"
#include "records/customers/TfZoznam.h"
#include "platform/dateedit.h"
#include "tests/support/longestvalues.h"
#include "tests/support/windows.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QTest>

#include <vector>

namespace {

using namespace longest;

// Width of the text area of a line edit: inside its frame and its text
// margins, less the small margin the edit keeps on each side.
int textRoom(const QLineEdit &edit)
{
    // Builds the style option the edit is drawn with, so the style reports the contents rectangle
    // the text really gets.
    QStyleOptionFrame frame;
    frame.initFrom(&edit);
    frame.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &edit);
    const QMargins margins = edit.textMargins();
    // For example, a contents width of 120 with text margins of 2 and 2 leaves 120 - 2 - 2 - 4 =
    // 112 pixels.
    return edit.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &edit).width() - margins.left()
        - margins.right() - 4;
}

// The captions of window that do not fit their widget, as "name: text".
QStringList clippedCaptions(QWidget &window)
{
    // Shown so the layouts give each widget its real width before it is measured.
    window.show();
    QStringList clipped;
    // Only widgets the window shows and captions that are not blank count; a caption is clipped
    // when its needed width exceeds the widget's width.
    auto check = [&](QWidget *widget, const QString &text, int needed) {
        if (widget->isVisibleTo(&window) && !text.trimmed().isEmpty() && needed > widget->width())
            clipped << QStringLiteral("%1: \"%2\" needs %3, has %4")
                           .arg(widget->objectName(), text).arg(needed).arg(widget->width());
    };
    for (QLabel *label : window.findChildren<QLabel *>()) {
        // Word-wrapped labels spread their text over lines and labels with a pixmap show an image,
        // so neither is measured.
        if (!label->wordWrap() && label->pixmap().isNull())
            check(label, label->text(), label->sizeHint().width());
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        // Skips the arrow buttons inside spin boxes and all tool buttons; every other button is
        // measured by its size hint.
        if (!button->parentWidget()->inherits("QAbstractSpinBox") && !button->inherits("QToolButton"))
            check(button, button->text(), button->sizeHint().width());
    }
    // A date field shows its whole date beside its calendar button.
    for (DateEdit *date : window.findChildren<DateEdit *>()) {
        auto *line = date->findChild<QLineEdit *>();
        // Measured against the room of the inner line edit rather than the width of the whole
        // DateEdit, which also holds the calendar button.
        const int room = textRoom(*line);
        const int needed = line->fontMetrics().horizontalAdvance(date->text());
        if (needed > room)
            clipped << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(date->objectName(), date->text()).arg(needed).arg(room);
    }
    for (QGroupBox *group : window.findChildren<QGroupBox *>()) {
        QFont bold = group->font();
        const int needed = QFontMetrics(bold).horizontalAdvance(group->title()) + 16;
        check(group, group->title(), needed);
    }
    return clipped;
}

// The longest value of each kind an edit holds.
const QString kVariableSymbol = QStringLiteral("2026000001");
const QString kConstantSymbol = QStringLiteral("0308");
const QString kSpecificSymbol = QStringLiteral("202600000001");
const QString kDate = QStringLiteral("28. 12. 2026");

// Pairs an edit's object name with the value to put into it.
struct EditValue
{
    const char *edit;
    QString value;
};

// The edits of window that do not show their value whole, as "name: text".
QStringList clippedValues(QWidget &window, std::initializer_list<EditValue> values)
{
    window.show();
    QStringList clipped;
    for (const EditValue &entry : values) {
        // An absent edit is reported rather than skipped, so a renamed edit fails the test instead
        // of going unmeasured.
        auto *edit = window.findChild<QLineEdit *>(QLatin1String(entry.edit));
        if (!edit) {
            clipped << QStringLiteral("%1: no such edit").arg(QLatin1String(entry.edit));
            continue;
        }
        edit->setText(entry.value);
        // Measured with the edit's own font metrics, so a font set on one edit is taken into
        // account.
        const int needed = edit->fontMetrics().horizontalAdvance(entry.value);
        const int room = textRoom(*edit);
        if (needed > room)
            clipped << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(edit->objectName(), entry.value).arg(needed).arg(room);
    }
    return clipped;
}

// The edits of panel that lie over one of its labels, as "edit covers label".
// Only what the user sees counts: widgets shown in the panel's own window.
QStringList editsOverLabels(QWidget &panel)
{
    QStringList faults;
    // Leaves out hidden widgets and widgets that belong to another window, such as pop-ups.
    const auto seen = [&panel](const QWidget *widget) {
        return widget->window() == panel.window() && widget->isVisibleTo(&panel);
    };
    const auto inPanel = [&panel](const QWidget *widget) {
        // Maps each widget into panel coordinates, so an edit and a label under different parents
        // are compared in one frame.
        return QRect(widget->mapTo(&panel, QPoint(0, 0)), widget->size());
    };
    const QList<QLabel *> labels = panel.findChildren<QLabel *>();
    // Each visible edit is checked against each visible label, so one edit can add several lines.
    for (const QLineEdit *edit : panel.findChildren<QLineEdit *>()) {
        for (const QLabel *label : labels) {
            if (seen(edit) && seen(label) && inPanel(edit).intersects(inPanel(label)))
                faults << QStringLiteral("%1 covers %2 \"%3\"").arg(edit->objectName(), label->objectName(), label->text());
        }
    }
    return faults;
}

// Where the register's overview panel cannot be read: an edit over a label,
// a widget squeezed below its height or outside the window, the window
// outside the screen.
QStringList overviewFaults(QWidget &window, QWidget &panel)
{
    QStringList faults = editsOverLabels(panel);
    // The panel and the window's other parts below it, and every field in it.
    QList<QWidget *> parts = window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    parts += panel.findChildren<QWidget *>();
    for (const QWidget *widget : parts) {
        if (!widget->isVisibleTo(&window))
            continue;
        const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        // Reported when any part of the widget falls outside the window's rectangle.
        if (!window.rect().contains(inWindow))
            faults << QStringLiteral("%1 lies outside the window").arg(widget->objectName());
        // Too low means below the height its minimum size hint asks for, or below its set minimum
        // height.
        if (widget->height() < widget->minimumSizeHint().height() || widget->height() < widget->minimumHeight())
            faults << QStringLiteral("%1 is squeezed to %2 pixels high").arg(widget->objectName()).arg(widget->height());
    }
    // Compares the frame geometry, title bar included, with the screen's available area, which
    // excludes task bars.
    if (!window.screen()->availableGeometry().contains(window.frameGeometry()))
        faults << QStringLiteral("the window runs off the screen");
    return faults;
}

// Builds the startup windows afresh for each test after AppTest's set-up, with the supplier name
// written before they are built, and destroys them before AppTest tears down.
class Captions : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        writeSupplierName();
        m_windows.emplace();
    }
    void TearDown() override
    {
        m_windows.reset();
        AppTest::TearDown();
    }
    // Held in an optional so the windows are built and destroyed at chosen points of set-up and
    // tear-down.
    std::optional<StartupWindows> m_windows;
};

TEST_F(Captions, EveryCaptionShowsWhole)
{
    // The supplier and About windows are built here with the main window as parent; the other
    // windows come from the fixture.
    TfDodavatel supplier(fUdaje);
    TfInfo about(fUdaje);
    for (QWidget *window : std::initializer_list<QWidget *>{fUdaje, fNastavene, fNahlad, fManual, &supplier, &about}) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(clippedCaptions(*window), QStringList());
    }
}

TEST_F(Captions, ItemGridTitlesShowWhole)
{
    fUdaje->show();
    QHeaderView *header = fUdaje->sgPolozky->horizontalHeader();
    for (int col = 0; col < header->count(); ++col) {
        const QString title = fUdaje->sgPolozky->cells(col, 0);
        // A column narrower than its header's size hint would cut its title.
        EXPECT_GE(header->sectionSize(col), header->sectionSizeHint(col)) << title.toStdString();
    }
    int total = 0;
    for (int col = 0; col < header->count(); ++col)
        total += header->sectionSize(col);
    // The column widths must add up to no more than the viewport, so no column needs scrolling to
    // be seen.
    EXPECT_LE(total, fUdaje->sgPolozky->viewport()->width()) << "no column hides behind the edge";
}

TEST_F(Captions, EveryEditShowsTheLongestValueOfItsKindWhole)
{
    const std::initializer_list<EditValue> supplier = {
        {"edPscDod", kPostcode}, {"edTelDod", kPhone}, {"edMobilDod", kPhone}, {"edFaxDod", kPhone},
        {"edIcoDod", kIco}, {"edDicDod", kDic}, {"edIcdphDod", kIcDph}, {"edUcetDod", kAccount},
        {"edKodDod", kBankCode}, {"edIbanDod", kIban}, {"edSwiftDod", kBic},
        {"edDodavatel", kName}, {"edUlicaDod", kStreet}, {"edMestoDod", kCity}, {"edBankaDod", kBank},
        {"edMailDod", kEmail},
    };
    const std::initializer_list<EditValue> invoice = {
        {"edFaktura", kInvoiceNumber}, {"edVariab", kVariableSymbol}, {"edKonst", kConstantSymbol},
        {"edSpecif", kSpecificSymbol},
        {"edPscOdb", kPostcode}, {"edIcoOdb", kIco}, {"edDicOdb", kDic}, {"edIcdphOdb", kIcDph},
        {"edUcetOdb", kAccount}, {"edKodOdb", kBankCode}, {"edIbanOdb", kIban}, {"edTelefonOdb", kPhone},
        {"edMobilOdb", kPhone}, {"edFaxOdb", kPhone}, {"edPscOdbDodat", kPostcode},
        {"edMenoOdb", kName}, {"edUlicaOdb", kStreet}, {"edMestoOdb", kCity}, {"edBankaOdb", kBank},
        {"edMailOdb", kEmail}, {"edOdbDodat", kName}, {"edUlicaOdbDodat", kStreet}, {"edMestoOdbDodat", kCity},
    };
    const std::initializer_list<EditValue> customerList = {
        {"PSC", kPostcode}, {"ICO", kIco}, {"DIC", kDic}, {"ICDPH", kIcDph}, {"Telefon", kPhone},
        {"Fax", kPhone}, {"Mobil", kPhone}, {"BIC", kBic}, {"Ucet", kAccount}, {"Kod", kBankCode},
        {"IBAN", kIban}, {"Dod_PSC", kPostcode}, {"Meno", kName}, {"Ulica", kStreet}, {"Mesto", kCity},
        {"Banka", kBank}, {"Email", kEmail}, {"Dod_Meno", kName}, {"Dod_Ulica", kStreet}, {"Dod_Mesto", kCity},
    };
    const std::initializer_list<EditValue> registerPanel = {
        {"DBEdit1", kInvoiceNumber}, {"DBEdit2", kDate}, {"DBEdit3", kDate}, {"DBEdit4", kDate},
        {"DBEdit5", kVariableSymbol}, {"DBEdit6", kConstantSymbol}, {"DBEdit7", kSpecificSymbol},
        {"DBEdit8", kName}, {"DBEdit9", kStreet}, {"DBEdit10", kCity}, {"DBEdit11", kPostcode},
        {"DBEdit12", kIco}, {"DBEdit13", kDic}, {"DBEdit14", kIcDph}, {"DBEdit15", kBank},
        {"DBEdit16", kIban}, {"DBEdit17", kPhone}, {"DBEdit18", kPhone}, {"DBEdit19", kPhone},
        {"DBEdit20", kEmail}, {"DBEdit21", kAccount}, {"DBEdit22", kBankCode},
        {"DBEdit23", kName}, {"DBEdit24", kStreet}, {"DBEdit25", kCity}, {"DBEdit26", kPostcode},
    };

    // The register's edits are measured with its overview shown, as the
    // user sees them.
    fFaktury->showRegister();
    // A real mouse click on the check box, so the panel appears by the same path the user takes.
    QTest::mouseClick(fFaktury->chbPrehlad, Qt::LeftButton);
    ASSERT_TRUE(fFaktury->pPrehlad->isVisible());

    TfDodavatel supplierWindow(fUdaje);
    const struct
    {
        QWidget *window;
        // A window may take several lists; the main window gets both the supplier's and the
        // invoice's edits.
        std::vector<std::initializer_list<EditValue>> values;
    } windows[] = {
        {fUdaje, {supplier, invoice}},
        {&supplierWindow, {supplier}},
        {fZoznam, {customerList}},
        {fFaktury, {registerPanel}},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window->objectName().toStdString());
        for (const auto &values : w.values)
            EXPECT_EQ(clippedValues(*w.window, values), QStringList());
        // Checked after all of the window's values are in place.
        EXPECT_EQ(editsOverLabels(*w.window), QStringList());
        const QRect frame = w.window->frameGeometry();
        EXPECT_LE(frame.width(), 1366);
        EXPECT_LE(frame.height(), 768);
    }
    // The register gets further checks with its overview panel shown.
    EXPECT_EQ(overviewFaults(*fFaktury, *fFaktury->pPrehlad), QStringList());
}

} // namespace
