#pragma once

#include "records/database.h"
#include "records/register/register.h"
#include "records/register/registerschema.h"
#include "tests/support/apptest.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>

// Makes an empty register in a new file at path, as "Nová databáza faktúr"
// leaves it, and returns the path.
inline QString createRegisterFile(const QString &path)
{
    database::Connection maker(QStringLiteral("maker"));
    maker.open(path, database::Connection::Mode::Create);
    invoiceregister::createTables(maker.db(), QDate::currentDate());
    return path;
}

// The keys of the invoices in SQLite's own order of column, then the key:
// the order the register window lists them in.
inline QList<qint64> keysInOrderOf(const QSqlDatabase &db, const QString &column)
{
    QList<qint64> keys;
    QSqlQuery query =
        database::exec(db, QStringLiteral("SELECT ID_FAKTURY FROM FAKTURY ORDER BY %1, ID_FAKTURY").arg(column));
    while (query.next())
        keys << query.value(0).toLongLong();
    return keys;
}

// A register made in the test's temporary folder, and invoices to store.
class RegisterTest : public AppTest
{
protected:
    static QDate today() { return {2026, 3, 14}; }

    void SetUp() override
    {
        AppTest::SetUp();
        m_path = tempPath(QStringLiteral("faktúry a doklady 2026.db"));
        connection.open(m_path, database::Connection::Mode::Create);
        invoiceregister::createTables(db(), today());
    }

    QSqlDatabase db() const { return connection.db(); }
    QString path() const { return m_path; }

    QVariant value(const QString &sql, const QVariantList &values = {}) const
    {
        return database::scalar(db(), sql, values);
    }
    qint64 count(const QString &table) const
    {
        return value(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
    }

    // An invoice as the main window holds it after start-up: texts empty,
    // today's dates, rates 23/19/5, exchange rate 30,126.
    static invoiceregister::InvoiceInput invoice(const QString &number, const QList<invoiceregister::GridRow> &rows = {})
    {
        using registercolumns::Kind;
        invoiceregister::InvoiceInput input;
        for (const registercolumns::Column &column : registercolumns::header()) {
            switch (column.kind) {
            case Kind::Check: input.header << false; break;
            case Kind::Date: input.header << QStringLiteral("14. 3. 2026"); break;
            case Kind::ItemIndex:
            case Kind::IssueState: input.header << 0; break;
            case Kind::Rate: input.header << 30.126; break;
            case Kind::SpinValue:
                input.header << (QLatin1String(column.control) == QLatin1String("seDph20") ? 23
                                 : QLatin1String(column.control) == QLatin1String("seDph10") ? 19 : 5);
                break;
            default: input.header << QString(); break;
            }
        }
        set(input, "DOKLAD", number);
        input.rows = rows;
        return input;
    }
    static void set(invoiceregister::InvoiceInput &input, const char *column, const QVariant &value)
    {
        const registercolumns::Column *entry = registercolumns::find(QLatin1String(column));
        input.header[entry - registercolumns::header().data()] = value;
    }
    static invoiceregister::GridRow row(const QString &code, const QString &name, const QString &quantity = QStringLiteral("1"),
                                        const QString &price = QStringLiteral("10"), const QString &vat = QStringLiteral("23"),
                                        int kind = 0, const QString &advance = QStringLiteral("0"),
                                        const QString &discount = QStringLiteral("0"))
    {
        return {{code, name, quantity, QStringLiteral("ks"), price, vat, advance, discount}, kind};
    }

    // Stores the invoice; storedAs is its own row when it came from the register.
    invoiceregister::StoreOutcome store(const invoiceregister::InvoiceInput &input,
                                        std::optional<qint64> storedAs = std::nullopt,
                                        invoiceregister::InvoicingMovements *movements = nullptr,
                                        std::function<bool(const QString &)> confirm = {})
    {
        invoiceregister::StoreContext context;
        context.storedAs = storedAs;
        context.movements = movements;
        context.confirmOverwrite = std::move(confirm);
        return invoiceregister::store(db(), invoiceregister::convert(input), context);
    }

    QByteArray fileBytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    database::Connection connection{QStringLiteral("register-test")};

private:
    QString m_path;
};

// A register of the first version: no INFO table, and FAKTURY without
// DPH_3, ODPIS_SKLADU and DATUM_UHRADY.
inline void makeVersion1Register(const QSqlDatabase &db)
{
    QString faktury = invoiceregister::createFakturyStatement();
    for (const char *line : {"[Dph_3] SMALLINT DEFAULT 0,\n", "[ODPIS_SKLADU] INTEGER,\n", "[DATUM_UHRADY] DATE,\n"})
        faktury.remove(QString::fromUtf8(line));
    database::exec(db, faktury);
    database::exec(db, invoiceregister::createPolozkyStatement());
}
