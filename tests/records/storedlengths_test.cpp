#include "editor/TfUdaje.h"
#include "platform/errors.h"
#include "platform/recordtablemodel.h"
#include "records/customers/TfZoznam.h"
#include "records/customers/customerlist.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/windows.h"

#include <optional>

namespace {

using dialogs::Button;

// The message of the ConversionError that action throws.
template <typename Action>
QString refusal(Action action)
{
    try {
        action();
    } catch (const ConversionError &error) {
        return error.message();
    }
    ADD_FAILURE() << "no ConversionError";
    return {};
}

using StoredLengths = RegisterTest;

TEST_F(StoredLengths, ATextBeyondItsColumnStopsTheLoadNamingTheFieldAndIsNeverStored)
{
    invoiceregister::InvoiceInput input = invoice(QStringLiteral("2026001"), {row(QStringLiteral("1"), QStringLiteral("Skrutka"))});
    set(input, "Meno_odb", QString(100, QLatin1Char('M')));
    set(input, "Mesto_odb", QStringLiteral("Nové Mesto nad Váhom")); // 20, the column's length
    const qint64 id = store(input).id;
    EXPECT_EQ(invoiceregister::load(db(), id).value("Meno_odb").size(), 100);

    // Another tool wrote texts of a mebibyte: the field is named as the
    // main window labels it, not by its column.
    const struct {
        const char *table;
        const char *column;
        QString field;
    } cases[] = {
        {"FAKTURY", "Meno_odb", QStringLiteral("pole „Meno odberateľa“ má 1048576 znakov, pojme ich najviac 100")},
        {"FAKTURY", "DODAC_PSC", QStringLiteral("pole „PSČ v dodacej adrese“ má 1048576 znakov, pojme ich najviac 6")},
        {"FAKTURY", "Poznamka2_dod", QStringLiteral("pole „Doplňujúce údaje, 2. riadok“")},
        {"Polozky", "Nazov", QStringLiteral("pole „Názov položky“ má 1048576 znakov, pojme ich najviac 200")},
        {"Polozky", "Kod", QStringLiteral("pole „Kód“")},
    };
    const QString huge(1 << 20, QLatin1Char('x'));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const QString table = QLatin1String(c.table);
        const QString column = QLatin1String(c.column);
        const QVariant kept = database::scalar(db(), QStringLiteral("SELECT %1 FROM %2").arg(column, table));
        const QString update = QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column);
        database::exec(db(), update, {huge});
        const QString message = refusal([&] { invoiceregister::load(db(), id); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("Faktúru nie je možné načítať: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.field)) << message.toStdString();
        EXPECT_FALSE(message.contains(column)) << message.toStdString();
        database::exec(db(), update, {kept});
    }

    // The store refuses what the load would, one character over, header or
    // item, naming the field the same way.
    const QByteArray before = fileBytes();
    const struct {
        const char *column;
        QString value;
        QString field;
    } fields[] = {
        {"Mesto_odb", QStringLiteral("Bratislava - Nové Mesto"),
         QStringLiteral("Pole „Mesto odberateľa“ má 23 znakov, pojme ich najviac 20.")},
        {"Meno_dod", QString(101, QLatin1Char('d')), QStringLiteral("Pole „Meno dodávateľa“ má 101 znakov")},
        {"Specificky_s", QString(13, QLatin1Char('9')), QStringLiteral("Pole „Špecifický symbol“ má 13 znakov")},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.column);
        invoiceregister::InvoiceInput tooLong = input;
        set(tooLong, f.column, f.value);
        const QString message = refusal([&] { store(tooLong, id); });
        EXPECT_TRUE(message.contains(f.field)) << message.toStdString();
        EXPECT_FALSE(message.contains(QLatin1String(f.column))) << message.toStdString();
    }
    input.rows = {row(QStringLiteral("1"), QString(201, QLatin1Char('n')))};
    EXPECT_TRUE(refusal([&] { store(input, id); }).contains(QStringLiteral("Položka v riadku 1, stĺpec „Názov položky“")));
    EXPECT_EQ(fileBytes(), before);
}

class CustomerPick : public WindowsTest
{
protected:
    CustomerPick()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }
};

TEST_F(CustomerPick, ACustomerWithATextBeyondItsColumnIsNotPicked)
{
    writeSupplierName();
    {
        database::Connection maker(QStringLiteral("maker"));
        maker.open(dataDir() + QStringLiteral("odberatel.db"), database::Connection::Mode::Create);
        customerlist::createTable(maker.db());
        database::exec(maker.db(), QStringLiteral("INSERT INTO Zoznam (Meno, Ulica) VALUES (?, ?)"),
                       {QStringLiteral("Alfa"), QString(51, QLatin1Char('u'))});
    }
    WindowsTest::start(StartupWindows::Records::AsFound);
    fUdaje->edMenoOdb->setText(QStringLiteral("Doterajší"));
    fZoznam->show();
    dialogs().expectMessage(QStringLiteral("Odberateľa nie je možné vybrať: pole „Ulica“ má 51 znakov, pojme ich najviac 50."),
                            Button::Ok);
    fZoznam->btVyber->click();
    EXPECT_EQ(fUdaje->edMenoOdb->text(), QStringLiteral("Doterajší"));
    EXPECT_TRUE(fUdaje->edUlicaOdb->text().isEmpty());
    EXPECT_TRUE(fZoznam->isVisible());

    // Saving such a value into the list is refused the same way.
    fUdaje->edMenoOdb->setText(QString(101, QLatin1Char('m')));
    dialogs().answer(Button::Ok);
    dialogs().expectMessage(QStringLiteral("pole „Meno“ má 101 znakov, pojme ich najviac 100."), Button::Ok);
    fUdaje->btUlozOdbClick();
    EXPECT_EQ(fZoznam->model()->rowCount(), 1);
}

} // namespace
