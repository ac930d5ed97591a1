/*
 * Checks that stored texts are measured in bytes at four bytes per declared character: when an
 * invoice is loaded or stored, and when a customer is picked from the list or saved into it.
 * Refusals must name each field by its window label, never by its column. refusal() runs an action
 * and returns the ConversionError message, and fails the test when none is thrown. The register
 * test writes oversized and NUL-bearing values straight into the tables. The customer test drives
 * the windows from the list through to the stored invoice.
 */
#include "editor/TfUdaje.h"
#include "platform/errors.h"
#include "platform/recordtablemodel.h"
#include "records/customers/TfZoznam.h"
#include "records/customers/customerlist.h"
#include "records/register/TfFaktury.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/windows.h"

#include <QTest>

#include <optional>

namespace {

using dialogs::Button;

// The message of the ConversionError that action throws.
template <typename Action>
QString refusal(Action action)
{
    // Only ConversionError is caught. Any other exception passes out and fails the test on its
    // own.
    try {
        action();
    } catch (const ConversionError &error) {
        return error.message();
    }
    // Reached only when action returns normally.
    ADD_FAILURE() << "no ConversionError";
    return {};
}

using StoredLengths = RegisterTest;

TEST_F(StoredLengths, ATextBeyondItsColumnStopsTheLoadNamingTheFieldAndIsNeverStored)
{
    // A column holds four bytes for each character it declares, whatever the
    // letters: a hundred letters of four bytes each are stored and loaded.
    const QString wide = QString::fromUcs4(U"\U0001D400").repeated(100);
    // 400 two-byte letters make 800 bytes, exactly what the item name column holds according to
    // the refusals below.
    invoiceregister::InvoiceInput input = invoice(QStringLiteral("2026001"),
                                                  {row(QStringLiteral("1"), QString(400, QChar(0x17E)))}); // ž
    set(input, "Meno_odb", wide);
    set(input, "Mesto_odb", QString(40, QChar(0x17E))); // 80 bytes, what the column holds
    const qint64 id = store(input).id;
    const invoiceregister::LoadedInvoice loaded = invoiceregister::load(db(), id);
    EXPECT_EQ(loaded.value("Meno_odb"), wide);
    EXPECT_EQ(loaded.value("Mesto_odb"), QString(40, QChar(0x17E)));
    ASSERT_EQ(loaded.items.size(), 1);
    EXPECT_EQ(loaded.items[0].cells[1], QString(400, QChar(0x17E)));

    // Another tool wrote texts of a mebibyte, or put a NUL into one: the
    // field is named as the main window labels it, not by its column.
    const QString huge(1 << 20, QLatin1Char('x'));
    const QString withNul = QStringLiteral("Skrutky") + QChar(0) + QStringLiteral("M8x40");
    const struct {
        const char *table;
        const char *column;
        QString value;
        QString field;
    } cases[] = {
        {"FAKTURY", "Meno_odb", huge, QStringLiteral("pole „Meno odberateľa“ má 1048576 bajtov, pojme ich najviac 400")},
        {"FAKTURY", "DODAC_PSC", huge, QStringLiteral("pole „PSČ v dodacej adrese“ má 1048576 bajtov, pojme ich najviac 24")},
        {"FAKTURY", "Poznamka2_dod", huge, QStringLiteral("pole „Doplňujúce údaje, 2. riadok“")},
        {"FAKTURY", "Ulica_odb", withNul, QStringLiteral("pole „Ulica odberateľa“ obsahuje neplatný znak (s kódom 0).")},
        {"Polozky", "Nazov", huge, QStringLiteral("pole „Názov položky“ má 1048576 bajtov, pojme ich najviac 800")},
        {"Polozky", "Nazov", withNul, QStringLiteral("pole „Názov položky“ obsahuje neplatný znak (s kódom 0).")},
        {"Polozky", "Kod", huge, QStringLiteral("pole „Kód“")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const QString table = QLatin1String(c.table);
        const QString column = QLatin1String(c.column);
        // The old value is kept and written back after each case, so the next case loads an
        // invoice spoiled in one column only.
        const QVariant kept = database::scalar(db(), QStringLiteral("SELECT %1 FROM %2").arg(column, table));
        const QString update = QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column);
        database::exec(db(), update, {c.value});
        const QString message = refusal([&] { invoiceregister::load(db(), id); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("Faktúru nie je možné načítať: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.field)) << message.toStdString();
        // The column name must not appear in the message; the field label replaces it.
        EXPECT_FALSE(message.contains(column)) << message.toStdString();
        database::exec(db(), update, {kept});
    }

    // The store refuses what the load would, one byte over, header or item,
    // naming the field the same way.
    const QByteArray before = fileBytes();
    // 41 two-byte letters come to 82 bytes against the 80 the column holds. The other lengths
    // exceed their limits by one byte of one-byte letters: 401 against 400, and 49 against 48.
    const struct {
        const char *column;
        QString value;
        QString field;
    } fields[] = {
        {"Mesto_odb", QString(41, QChar(0x17E)),
         QStringLiteral("Pole „Mesto odberateľa“ má 82 bajtov, pojme ich najviac 80 (písmeno s diakritikou zaberá viac ako "
                        "jeden bajt).")},
        {"Meno_dod", QString(401, QLatin1Char('d')), QStringLiteral("Pole „Meno dodávateľa“ má 401 bajtov")},
        {"Specificky_s", QString(49, QLatin1Char('9')), QStringLiteral("Pole „Špecifický symbol“ má 49 bajtov")},
        {"Poznamka", withNul, QStringLiteral("Pole „Poznámka“ obsahuje neplatný znak (s kódom 0).")},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.column);
        // A copy, so that each case spoils one field of an otherwise storable invoice.
        invoiceregister::InvoiceInput tooLong = input;
        set(tooLong, f.column, f.value);
        const QString message = refusal([&] { store(tooLong, id); });
        EXPECT_TRUE(message.contains(f.field)) << message.toStdString();
        EXPECT_FALSE(message.contains(QLatin1String(f.column))) << message.toStdString();
    }
    // 401 two-byte letters make 802 bytes, over the 800 of the item name. The NUL is refused as
    // well. Both messages give the row and the column label.
    for (const QString &name : {QString(401, QChar(0x17E)), withNul}) {
        input.rows = {row(QStringLiteral("1"), name)};
        EXPECT_TRUE(refusal([&] { store(input, id); }).contains(QStringLiteral("Položka v riadku 1, stĺpec „Názov položky“")));
    }
    // The refused stores leave the register file unchanged byte for byte.
    EXPECT_EQ(fileBytes(), before);
}

class CustomerPick : public WindowsTest
{
protected:
    // Start::ByTest lets the test write the customer list and the register path before the windows
    // start.
    CustomerPick()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }
};

// "Vybrať odberateľa" and "Uložiť faktúru" measure a text the same way: what
// the pick takes, the register stores.
TEST_F(CustomerPick, ACustomerTheListHoldsIsPickedAndStoredOneBeyondItIsNotPicked)
{
    writeSupplierName();
    const QString wide = QString::fromUcs4(U"\U0001D400"); // four bytes
    {
        database::Connection maker(QStringLiteral("maker"));
        maker.open(dataDir() + QStringLiteral("odberatel.db"), database::Connection::Mode::Create);
        customerlist::createTable(maker.db());
        // A street of 201 one-byte letters is one byte over the 200 bytes Ulica holds.
        database::exec(maker.db(), QStringLiteral("INSERT INTO Zoznam (Meno, Ulica) VALUES (?, ?)"),
                       {QStringLiteral("Alfa"), QString(201, QLatin1Char('u'))});
        // This customer fits exactly: 100 four-byte letters make 400 bytes, 30 make 120, and 40
        // two-byte letters make 80.
        database::exec(maker.db(), QStringLiteral("INSERT INTO Zoznam (Meno, Ulica, Mesto) VALUES (?, ?, ?)"),
                       {wide.repeated(100), wide.repeated(30), QString(40, QChar(0x17E))});
    }
    database::writePathFile(QStringLiteral("faktury.ini"), createRegisterFile(tempPath(QStringLiteral("faktúry.db"))));
    WindowsTest::start(StartupWindows::Records::AsFound);
    // A name already in the field shows that a refused pick leaves the invoice fields as they
    // were.
    fUdaje->edMenoOdb->setText(QStringLiteral("Doterajší"));
    fZoznam->show();
    dialogs().expectMessage(QStringLiteral("Odberateľa nie je možné vybrať: pole „Ulica“ má 201 bajtov, pojme ich najviac 200 "
                                           "(písmeno s diakritikou zaberá viac ako jeden bajt)."),
                            Button::Ok);
    QTest::mouseClick(fZoznam->btVyber, Qt::LeftButton);
    EXPECT_EQ(fUdaje->edMenoOdb->text(), QStringLiteral("Doterajší"));
    EXPECT_TRUE(fUdaje->edUlicaOdb->text().isEmpty());
    EXPECT_TRUE(fZoznam->isVisible());

    // The list sorts the customer of letters beyond "Alfa".
    fZoznam->dbgZoznam->setCurrentIndex(fZoznam->model()->index(1, fZoznam->model()->fieldIndex(QStringLiteral("Meno"))));
    QTest::mouseClick(fZoznam->btVyber, Qt::LeftButton);
    EXPECT_EQ(fUdaje->edMenoOdb->text(), wide.repeated(100));
    EXPECT_EQ(fUdaje->edUlicaOdb->text(), wide.repeated(30));
    EXPECT_EQ(fUdaje->edMestoOdb->text(), QString(40, QChar(0x17E)));
    fUdaje->edFaktura->setText(QStringLiteral("2026001"));
    dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
    fUdaje->btUlozFakDB->click();
    dialogs().verifyAllUsed();
    EXPECT_EQ(database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT Meno_odb FROM FAKTURY WHERE DOKLAD = '2026001'"))
                  .toString(),
              wide.repeated(100));

    // Saving such a value into the list is refused the same way.
    fUdaje->edMenoOdb->setText(wide.repeated(100) + u'm');
    dialogs().answer(Button::Ok);
    dialogs().expectMessage(QStringLiteral("pole „Meno“ má 401 bajtov, pojme ich najviac 400"), Button::Ok);
    fUdaje->btUlozOdbClick();
    EXPECT_EQ(fZoznam->model()->rowCount(), 2);
}

} // namespace
