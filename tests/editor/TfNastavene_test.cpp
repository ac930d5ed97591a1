/*
 * Tests the options dialog against its file predvolby.dat in the test data directory. It covers
 * reading the file at start-up, writing it on confirmation, and pushing rates, VAT rates and the
 * chosen currency into the main window. The fixture starts the windows only when a test calls
 * start(), so a test can first write the file as a list of qint32 through optionsfile. Rates are
 * stored as whole thousandths and shown with a decimal comma, so 30126 reads back as "30,126".
 * Files of sixteen values are read as well as the seventeen the dialog writes.
 */
#include "editor/TfNastavene.h"
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "editor/optionsfile.h"
#include "page/itemgrid.h"
#include "platform/errors.h"
#include "tests/support/apptest.h"
#include "tests/support/windows.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

class OptionsWindowTest : public WindowsTest
{
protected:
    OptionsWindowTest() : WindowsTest({QStringLiteral("Firma")}, Start::ByTest) {}

    QString optionsPath() const { return dataDir() + "predvolby.dat"; }

    void writeOptionsBytes(const QByteArray &bytes) const
    {
        QFile file(optionsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writeOptions(const QList<qint32> &values) const { writeOptionsBytes(optionsfile::toBytes(values)); }

    QByteArray optionsBytes() const
    {
        QFile file(optionsPath());
        // A missing or unreadable file yields an empty array, which the tests compare against as
        // "nothing written".
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QList<qint32> optionsValues() const { return optionsfile::fromBytes(optionsBytes()); }

    void restart() { start(); }

    // Reads column 1, rows 1 to 6 of the rate grid, because row 0 holds the headings.
    static QStringList rateTexts()
    {
        QStringList texts;
        for (int row = 1; row <= 6; ++row)
            texts << fNastavene->sgKurzy->cells(1, row);
        return texts;
    }
};

// Values 1-16 as older versions write them.
QList<qint32> sixteenValues()
{
    // In thousandths, the first six give the rates 30,126, 25, 4,3, 390, 1,1 and 4,97 for grid
    // rows 1 to 6; index 14 (value 4) picks the fifth currency and index 15 (value 10) is read as
    // the first reduced VAT rate.
    return {30126, 25000, 4300, 390000, 1100, 4970, 0, 0, 0, 0, 0, 0, 20, 12, 4, 10};
}

} // namespace

TEST_F(OptionsWindowTest, WithoutFileShowsDesignValuesAndLeavesMainWindowAsStarted)
{
    start();
    EXPECT_EQ(fNastavene->sgKurzy->cells(0, 0), "Mena");
    EXPECT_EQ(fNastavene->sgKurzy->cells(1, 0), "Kurz k €");
    EXPECT_EQ(fNastavene->sgKurzy->cells(0, 3), "PLN - Poľský zlotý");
    EXPECT_EQ(rateTexts(), QStringList(6, "0"));
    for (QCheckBox *box : {fNastavene->chbLogoTlac, fNastavene->chbLogoPDF, fNastavene->chbPodpisTlac,
                           fNastavene->chbPodpisPDF, fNastavene->chbInaMena, fNastavene->chbDualne})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(fNastavene->cbMena->currentText(), "SKK - Slovenská koruna");
    EXPECT_EQ(fNastavene->seDph20->value(), 23);
    EXPECT_EQ(fNastavene->seDph10->value(), 19);
    EXPECT_EQ(fNastavene->seDph5->value(), 5);
    // With no file, the main window keeps its own euro rate of 30.126 rather than the dialog's
    // zero rates.
    EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 30.126);
    // Set by hand so the check shows that FormCreate clears the invoice-changed flag.
    gZmena = true;
    fNastavene->FormCreate();
    EXPECT_FALSE(gZmena);
    // Neither the design values nor FormCreate create the file.
    EXPECT_FALSE(QFile::exists(optionsPath()));
}

TEST_F(OptionsWindowTest, SavedPresetsComeBackAfterRestart)
{
    start();
    fNastavene->sgKurzy->setCells(1, 1, "30,126");
    fNastavene->sgKurzy->setCells(1, 2, "25");
    fNastavene->seDph20->setValue(20);
    fNastavene->seDph10->setValue(10);
    fNastavene->seDph5->setValue(7);
    fNastavene->chbLogoPDF->setChecked(true);
    fNastavene->chbPodpisTlac->setChecked(true);
    fNastavene->btExitClick();
    EXPECT_EQ(fNastavene->result(), QDialog::Accepted);

    const QList<qint32> values = optionsValues();
    ASSERT_EQ(values.size(), 17);
    // Layout as written: indices 0-5 are the rates, 6-11 the six check boxes as 1 or 0, 12 the
    // standard VAT rate, 13 and 15 both the first reduced rate, 14 the currency index (0 here) and
    // 16 the second reduced rate.
    EXPECT_EQ(values.mid(0, 2), (QList<qint32>{30126, 25000}));
    EXPECT_EQ(values.mid(6, 6), (QList<qint32>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(values.mid(12), (QList<qint32>{20, 10, 0, 10, 7}));

    restart();
    EXPECT_EQ(rateTexts(), (QStringList{"30,126", "25", "0", "0", "0", "0"}));
    EXPECT_EQ(fNastavene->seDph20->value(), 20);
    EXPECT_EQ(fNastavene->seDph10->value(), 10);
    EXPECT_EQ(fNastavene->seDph5->value(), 7);
    EXPECT_TRUE(fNastavene->chbLogoPDF->isChecked());
    EXPECT_TRUE(fNastavene->chbPodpisTlac->isChecked());
    EXPECT_FALSE(fNastavene->chbLogoTlac->isChecked());
    // Pushed into the main window at start-up, which is no change of the invoice.
    EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 30.126);
    EXPECT_EQ(fUdaje->seDph20->value(), 20);
    EXPECT_EQ(fUdaje->seDph5->value(), 7);
    // The VAT pick list of the item grid is rebuilt as zero followed by the three rates.
    EXPECT_EQ(fUdaje->sgPolozky->pickList(itemgrid::Vat), (QStringList{"0", "20", "10", "7"}));
    EXPECT_FALSE(gZmena);
    gZmena = true;
    fNastavene->FormCreate();
    EXPECT_FALSE(gZmena);
}

TEST_F(OptionsWindowTest, OldFileTakesFirstReducedRateFromValue16AndKeepsSecondAtFive)
{
    writeOptions(sixteenValues());
    start();
    // 4300 thousandths shows as "4,3" and 390000 as "390", since trailing zeros are dropped.
    EXPECT_EQ(rateTexts(), (QStringList{"30,126", "25", "4,3", "390", "1,1", "4,97"}));
    EXPECT_EQ(fNastavene->seDph20->value(), 20);
    EXPECT_EQ(fNastavene->seDph10->value(), 10);
    // An old file has no seventeenth value, so the second reduced rate keeps its design value 5;
    // the first comes from index 15 (10), not from index 13, which holds 12.
    EXPECT_EQ(fNastavene->seDph5->value(), 5);
    EXPECT_EQ(fNastavene->cbMena->currentIndex(), 4);
    EXPECT_EQ(fUdaje->cbMena->currentIndex(), 4);
    // The main window takes the rate of the chosen currency, here grid row 5: 1100 thousandths, or
    // 1.1.
    EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 1.1);
}

TEST_F(OptionsWindowTest, OnlyOneSwitchesOnAndDualDisplayIsAppliedAfterOtherCurrency)
{
    QList<qint32> values = sixteenValues();
    // Only a stored 1 checks a box; 2 leaves it unchecked.
    values[6] = 2;  // chbPodpisTlac
    values[7] = 1;  // chbPodpisPDF
    values[10] = 1; // chbInaMena
    values[11] = 0; // chbDualne
    writeOptions(values);
    start();
    EXPECT_FALSE(fNastavene->chbPodpisTlac->isChecked());
    EXPECT_TRUE(fNastavene->chbPodpisPDF->isChecked());
    EXPECT_TRUE(fNastavene->chbInaMena->isChecked());
    EXPECT_FALSE(fNastavene->chbDualne->isChecked());
    // While another currency is on, the dual display is off and locked, in the dialog and in the
    // main window.
    EXPECT_FALSE(fNastavene->chbDualne->isEnabled());
    EXPECT_TRUE(fUdaje->chbInaMena->isChecked());
    EXPECT_FALSE(fUdaje->chbDualne->isChecked());

    // Unchecking gives the dual display back to the user, as it stood.
    fNastavene->chbInaMena->setChecked(false);
    EXPECT_TRUE(fNastavene->chbDualne->isEnabled());
    EXPECT_FALSE(fNastavene->chbDualne->isChecked());
    // Checking the other currency again turns the dual display on and locks it, whereas at
    // start-up the stored 0 was kept.
    fNastavene->chbInaMena->setChecked(true);
    EXPECT_TRUE(fNastavene->chbDualne->isChecked());
    EXPECT_FALSE(fNastavene->chbDualne->isEnabled());
}

TEST_F(OptionsWindowTest, RateThatIsNoNumberIsNamedAndNothingIsWritten)
{
    writeOptions(sixteenValues());
    start();
    const QByteArray before = optionsBytes();
    fNastavene->seDph20->setValue(21);
    // A dot is not taken as the decimal separator, and an empty cell is no number either; row 2 is
    // CZK and row 3 is PLN.
    fNastavene->sgKurzy->setCells(1, 2, "25.5");
    fNastavene->sgKurzy->setCells(1, 3, "");

    // Queues an OK answer to the warning box so btExitClick can return.
    dialogs().answer(dialogs::Button::Ok);
    fNastavene->btExitClick();

    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages().first(),
              (dialogs::Message{QStringLiteral("Nastavenie"), QStringLiteral("Mena CZK - Česká koruna nemá zadaný korektný kurz. Zadaj číselný údaj!!!"),
                                dialogs::Icon::Warning, int(dialogs::Button::Ok)}));

    fNastavene->sgKurzy->setCells(1, 2, "25,5");
    dialogs().answer(dialogs::Button::Ok);
    // The second try names the next bad row, so each confirmation warns once, about the first bad
    // rate found.
    fNastavene->btExitClick();
    ASSERT_EQ(dialogs().messages().size(), 2);
    EXPECT_EQ(dialogs().messages().last().text,
              "Mena PLN - Poľský zlotý nemá zadaný korektný kurz. Zadaj číselný údaj!!!");

    // Neither try touched the file or pushed the 21 into the main window, and the dialog was not
    // accepted.
    EXPECT_EQ(optionsBytes(), before);
    EXPECT_EQ(fUdaje->seDph20->value(), 20);
    EXPECT_NE(fNastavene->result(), QDialog::Accepted);
}

TEST_F(OptionsWindowTest, RateBeyondStoredRangeStopsBeforeWriting)
{
    start();
    // 2147484 in thousandths is 2147484000, beyond the qint32 maximum 2147483647, so confirming
    // throws and no file exists afterwards.
    fNastavene->sgKurzy->setCells(1, 6, "2147484");
    EXPECT_THROW(fNastavene->btExitClick(), RangeError);
    EXPECT_FALSE(QFile::exists(optionsPath()));
}

TEST_F(OptionsWindowTest, MenuOptionsSavesChosenCurrencyAndPushesItsRate)
{
    start();
    // The handler plays the user in the modal dialog: it picks USD (index 4), gives it the rate
    // 1,1 and confirms with the button.
    dialogs().onModal([](QDialog &dialog) {
        EXPECT_EQ(&dialog, fNastavene);
        fNastavene->cbMena->setCurrentIndex(4);
        fNastavene->sgKurzy->setCells(1, 5, "1,1");
        fNastavene->seDph10->setValue(12);
        fNastavene->btExit->click();
        return dialog.result();
    });
    fUdaje->mnMoznosti->trigger();

    EXPECT_EQ(fUdaje->cbMena->currentText(), "USD - Americký dolár");
    EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 1.1);
    EXPECT_EQ(fUdaje->seDph10->value(), 12);
    EXPECT_EQ(fUdaje->sgPolozky->pickList(itemgrid::Vat), (QStringList{"0", "23", "12", "5"}));
    const QList<qint32> values = optionsValues();
    // Index 4 holds the fifth rate in thousandths, and index 14 holds the currency index.
    EXPECT_EQ(values.at(4), 1100);
    EXPECT_EQ(values.at(14), 4);
}

TEST_F(OptionsWindowTest, CurrencyOutsideTheListKeepsTheChoiceAndPushesNoRate)
{
    // -1 lies below the list, and 6 and 1000 lie past it; each falls back to index 0 and pushes no
    // rate, so the main window keeps 30.126.
    for (const qint32 stored : {-1, 6, 1000}) {
        QList<qint32> values = sixteenValues();
        values[14] = stored;
        writeOptions(values);
        start();
        EXPECT_EQ(fNastavene->cbMena->currentIndex(), 0) << stored;
        EXPECT_EQ(fUdaje->cbMena->currentIndex(), 0) << stored;
        EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 30.126) << stored;
        // The rest is still pushed.
        EXPECT_EQ(fUdaje->seDph20->value(), 20) << stored;
        // Closes the windows so the next start() reads the newly written file.
        stop();
    }

    start();
    // Text typed without confirming selects no list item, so -1 is stored and the main window
    // keeps index 0.
    fNastavene->cbMena->setEditText("EUR - Euro");
    fNastavene->btExitClick();
    EXPECT_EQ(optionsValues().at(14), -1);
    EXPECT_EQ(fUdaje->cbMena->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 30.126);

    // A typed name of a listed currency, confirmed, chooses that currency.
    fNastavene->sgKurzy->setCells(1, 3, "4,3");
    fNastavene->cbMena->setEditText("PLN - Poľský zlotý");
    // Return confirms the typed text, which then selects list item 2.
    QTest::keyClick(fNastavene->cbMena->lineEdit(), Qt::Key_Return);
    fNastavene->btExitClick();
    EXPECT_EQ(optionsValues().at(14), 2);
    EXPECT_EQ(fUdaje->cbMena->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 4.3);
}

TEST_F(OptionsWindowTest, ShortAndOverLongFiles)
{
    // Fewer values than written: what the file lacks keeps the design values.
    writeOptions({1, 2000, 3});
    start();
    // 1 and 3 thousandths show as "0,001" and "0,003", and 2000 as "2"; rows 4 to 6 and every
    // later value keep their design values.
    EXPECT_EQ(rateTexts(), (QStringList{"0,001", "2", "0,003", "0", "0", "0"}));
    EXPECT_EQ(fNastavene->seDph20->value(), 23);
    EXPECT_EQ(fNastavene->cbMena->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 0.001);
    stop();

    // No whole value, or more than twenty: reported, nothing applied, start-up goes on.
    QList<qint32> tooMany = sixteenValues() << 7 << 0 << 0 << 0 << 0;
    // Three bytes are less than one four-byte qint32, and tooMany holds 21 values.
    for (const QByteArray &bytes : {QByteArray("\x01\x02\x03", 3), optionsfile::toBytes(tooMany)}) {
        writeOptionsBytes(bytes);
        // Answers the error box shown during start-up.
        dialogs().answer(dialogs::Button::Ok);
        start();
        ASSERT_FALSE(dialogs().messages().isEmpty());
        EXPECT_EQ(dialogs().messages().last().title, "Durnel - chyba");
        ASSERT_NE(fNastavene, nullptr);
        // A rejected file leaves the dialog at its design values and the main window at its own
        // rate.
        EXPECT_EQ(rateTexts(), QStringList(6, "0"));
        EXPECT_EQ(fNastavene->seDph20->value(), 23);
        EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 30.126);
        stop();
    }
}
