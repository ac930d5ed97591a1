#include "editor/TfUdaje.h"
#include "platform/comboindex.h"
#include "tests/support/apptest.h"
#include "tests/support/qtprinters.h"
#include "tests/support/windows.h"

#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <optional>

namespace {

class MainWindow : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        writeSupplierName();
        // Numbers must not depend on the machine's locale.
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_windows.emplace();
    }
    void TearDown() override
    {
        m_windows.reset();
        QLocale::setDefault(m_savedLocale);
        AppTest::TearDown();
    }

    std::optional<StartupWindows> m_windows;
    QLocale m_savedLocale;
};

TEST_F(MainWindow, WidthIsFixedAndHeightStaysWithinLimits)
{
    fUdaje->show();
    EXPECT_EQ(fUdaje->size(), QSize(1015, 814));

    const struct
    {
        QSize asked;
        QSize got;
    } cases[] = {
        {{900, 300}, {1015, 510}},
        {{1200, 1400}, {1015, 1000}},
        {{1015, 700}, {1015, 700}},
    };
    for (const auto &c : cases) {
        fUdaje->resize(c.asked);
        EXPECT_EQ(fUdaje->size(), c.got) << c.asked.width() << "x" << c.asked.height();
    }
}

TEST_F(MainWindow, ItemGridTakesTheHeightGainedAndTheNoteStaysAtTheBottom)
{
    fUdaje->show();
    QWidget *client = fUdaje->centralwidget;
    auto settle = [&](int height) {
        fUdaje->resize(1015, height);
        return QTest::qWaitFor([&] { return client->height() + client->y() <= height &&
                                            client->height() > height - 100; });
    };
    ASSERT_TRUE(settle(600));
    const QRect grid600 = fUdaje->sgPolozky->geometry();
    const int noteGap600 = client->height() - fUdaje->edPoznamka->geometry().bottom();
    const int labelGap600 = client->height() - fUdaje->lblPoznamka->geometry().bottom();
    ASSERT_TRUE(settle(900));
    const QRect grid900 = fUdaje->sgPolozky->geometry();

    EXPECT_EQ(grid900.top(), grid600.top());
    EXPECT_EQ(grid900.height() - grid600.height(), 300);
    EXPECT_EQ(client->height() - fUdaje->edPoznamka->geometry().bottom(), noteGap600);
    EXPECT_GT(fUdaje->edPoznamka->geometry().top(), grid900.bottom());
    EXPECT_EQ(client->height() - fUdaje->lblPoznamka->geometry().bottom(), labelGap600);
}

TEST_F(MainWindow, HeaderControlsHaveTheirLimitsAndDesignValues)
{
    const struct
    {
        QLineEdit *edit;
        int maxLength;
    } limits[] = {
        {fUdaje->edFaktura, 12}, {fUdaje->edVariab, 10}, {fUdaje->edKonst, 4},
        {fUdaje->edSpecif, 12}, {fUdaje->edPoznamka, 110},
    };
    // The limits hold typing; text the program writes stays whole.
    for (const auto &l : limits) {
        l.edit->clear();
        QTest::keyClicks(l.edit, QString(l.maxLength + 1, u'1'));
        EXPECT_EQ(l.edit->text().size(), l.maxLength) << l.edit->objectName().toStdString();
    }
    fUdaje->edMenoOdb->clear();
    QTest::keyClicks(fUdaje->edMenoOdb, QString(200, u'm'));
    EXPECT_EQ(fUdaje->edMenoOdb->text().size(), 200) << "no limit";

    const struct
    {
        QSpinBox *spin;
        int value;
    } rates[] = {{fUdaje->seDph20, 23}, {fUdaje->seDph10, 19}, {fUdaje->seDph5, 5}};
    for (const auto &r : rates) {
        EXPECT_EQ(r.spin->minimum(), 0);
        EXPECT_EQ(r.spin->maximum(), 100);
        EXPECT_EQ(r.spin->value(), r.value) << r.spin->objectName().toStdString();
    }

    EXPECT_EQ(fUdaje->edEuro->decimals(), 3);
    EXPECT_EQ(fUdaje->edEuro->minimum(), 0.0);
    EXPECT_EQ(fUdaje->edEuro->maximum(), 9999.0);
    EXPECT_DOUBLE_EQ(fUdaje->edEuro->singleStep(), 0.001);
    EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 30.126);
    EXPECT_EQ(fUdaje->edEuro->text(), "30,126");
    fUdaje->edEuro->setValue(1234.5);
    EXPECT_EQ(fUdaje->edEuro->text(), "1234,500");

    EXPECT_FALSE(fUdaje->cbMena->isEditable());
    EXPECT_EQ(fUdaje->cbMena->count(), 6);
    EXPECT_EQ(fUdaje->cbMena->currentText(), "SKK - Slovenská koruna");
    EXPECT_EQ(fUdaje->cbMena->itemText(5), "RON - Rumunský lei");
    EXPECT_TRUE(fUdaje->cbPlatba->isEditable());
    EXPECT_EQ(fUdaje->cbPlatba->currentText(), "Prevodom");
    EXPECT_EQ(fUdaje->cbPlatba->itemText(1), "V hotovosti");
    EXPECT_EQ(typedItemIndex(*fUdaje->cbPlatba), 0);
    fUdaje->cbPlatba->setCurrentIndex(1);
    EXPECT_EQ(typedItemIndex(*fUdaje->cbPlatba), 1);
    QTest::keyClicks(fUdaje->cbPlatba->lineEdit(), " kartou");
    QTest::keyClick(fUdaje->cbPlatba->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(fUdaje->cbPlatba->currentText(), "V hotovosti kartou");
    EXPECT_EQ(fUdaje->cbPlatba->count(), 2) << "typed text is no new item";
    EXPECT_EQ(typedItemIndex(*fUdaje->cbPlatba), -1);

    EXPECT_FALSE(fUdaje->chbStornoFaktura->isEnabled());
    // A fresh invoice is not cancelled: the page and the stored invoice read
    // the mark as checked or not.
    EXPECT_FALSE(fUdaje->chbStornoFaktura->isChecked());
    EXPECT_TRUE(fUdaje->chbZobrazDod->isChecked());
    EXPECT_FALSE(fUdaje->chbInaMena->isChecked());
    EXPECT_FALSE(fUdaje->chbDualne->isChecked());
    EXPECT_FALSE(fUdaje->chbZalohova->isChecked());
    EXPECT_EQ(fUdaje->Label30->text(), "Variabilný:");
}

TEST_F(MainWindow, ItemGridHasTitleRowThirtyRowsAndVatPickList)
{
    StringGrid *grid = fUdaje->sgPolozky;
    EXPECT_EQ(grid->columns(), 8);
    EXPECT_EQ(grid->rows(), 31);

    const struct
    {
        const char *title;
        int width;
        Qt::Alignment alignment;
    } columns[] = {
        {"Kód", 65, Qt::AlignLeft},       {"Názov položky", 300, Qt::AlignLeft},
        {"Počet", 40, Qt::AlignRight},    {"MJ", 30, Qt::AlignHCenter},
        {"Cena za MJ", 70, Qt::AlignRight}, {"Dph", 34, Qt::AlignHCenter},
        {"Záloha", 65, Qt::AlignRight},   {"Zľava", 40, Qt::AlignRight},
    };
    for (int col = 0; col < 8; ++col) {
        EXPECT_EQ(grid->cells(col, 0), QString::fromUtf8(columns[col].title));
        EXPECT_EQ(grid->columnWidth(col), columns[col].width) << col;
        EXPECT_EQ(grid->columnAlignment(col), columns[col].alignment) << col;
    }
    EXPECT_EQ(grid->pickList(5), QStringList({"0", "23", "19", "5"}));
    EXPECT_TRUE(grid->alternatingRowColors());

    grid->setCells(1, 30, "posledná");
    EXPECT_EQ(grid->cells(1, 30), "posledná");

    StringGrid *notes = fUdaje->sgPoznamky;
    EXPECT_FALSE(notes->hasTitleRow());
    EXPECT_EQ(notes->columns(), 1);
    EXPECT_EQ(notes->rows(), 2);
    EXPECT_EQ(notes->columnWidth(0), 320);
}

TEST_F(MainWindow, ToolbarAndMenusInOrderWithDatabaseCommandsDisabled)
{
    QStringList toolbar;
    for (QObject *child : fUdaje->toolbarLayout->parentWidget()->children()) {
        if (auto *button = qobject_cast<QToolButton *>(child))
            toolbar << button->text();
    }
    EXPECT_EQ(toolbar, QStringList({"Nová", "Otvoriť", "Export", "Faktúry", "Uložiť faktúru",
                                    "Odberatelia", "Uložiť odbrateľa ", "Sklad",
                                    "Odstrániť položku", "Vyčistiť tabuľku", "Náhľad",
                                    "Tlačiť", " Exit"}));

    // Each menu as its items' names, "-" for a separator.
    QStringList menus;
    for (QAction *menuAction : fUdaje->menuBar()->actions()) {
        QStringList items{menuAction->text()};
        for (QAction *item : menuAction->menu()->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
        menus << items.join(' ');
    }
    EXPECT_EQ(menus, QStringList({
        " Súbor   mnNova mnOtvor mnUloz mnUlozAko - mnPDF - mnStrana mnNastavTlac mnTlac - MenuItem8",
        " Zoznamy - databázy   mnFaktury mnUlozFakDb mnNoveFaktury mnPripojFaktury - mnZoznamOdber "
        "mnUlozOdber mnNovaDBodberatel mnPripojDBodberatel - mnSklad mnNovySklad mnPripojSklad",
        " Dodávateľ   mnOsobUdaj",
        " Nástroje   mnVymaz mnVymazVse - mnZobraz - mnMoznosti",
        " Pomoc   mnManual - mnAplikacia",
    }));

    // The fixture's stock database is connected; the two databases without
    // a window yet keep their commands disabled.
    const QSet<QString> disabled{"btDatabaza", "mnFaktury", "btOdberatelia", "mnZoznamOdber"};
    QList<QObject *> commands;
    for (QToolButton *button : fUdaje->findChildren<QToolButton *>())
        if (button->parentWidget() == fUdaje->toolbarLayout->parentWidget())
            commands << button;
    for (QAction *menuAction : fUdaje->menuBar()->actions())
        for (QAction *item : menuAction->menu()->actions())
            if (!item->isSeparator())
                commands << item;
    for (QObject *command : commands) {
        const bool enabled = command->property("enabled").toBool();
        EXPECT_EQ(enabled, !disabled.contains(command->objectName()))
            << command->objectName().toStdString();
    }
}

} // namespace
