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

    // Another tool wrote a name of a mebibyte and an item unit too long.
    const struct {
        const char *what;
        QString sql;
        QString field;
    } cases[] = {
        {"customer name", QStringLiteral("UPDATE FAKTURY SET Meno_odb = ?"), QStringLiteral("„FAKTURY.Meno_odb“ má 1048576 znakov, pojme ich najviac 100")},
        {"item unit", QStringLiteral("UPDATE Polozky SET MJ = ?"), QStringLiteral("„Polozky.MJ“ má 1048576 znakov, pojme ich najviac 10")},
    };
    const QString huge(1 << 20, QLatin1Char('x'));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        database::exec(db(), c.sql, {huge});
        const QString message = refusal([&] { invoiceregister::load(db(), id); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("Faktúru nie je možné načítať"))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.field)) << message.toStdString();
        database::exec(db(), c.sql, {QStringLiteral("ks")});
    }

    // The store refuses what the load would: one character over, header or item.
    const QByteArray before = fileBytes();
    set(input, "Mesto_odb", QStringLiteral("Bratislava - Nové Mesto"));
    EXPECT_TRUE(refusal([&] { store(input, true); }).contains(QStringLiteral("Mesto_odb má 23 znakov, pole ich pojme najviac 20")));
    set(input, "Mesto_odb", QString());
    input.rows = {row(QStringLiteral("1"), QString(201, QLatin1Char('n')))};
    EXPECT_TRUE(refusal([&] { store(input, true); }).contains(QStringLiteral("Položka v riadku 1, stĺpec „Názov položky“")));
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
