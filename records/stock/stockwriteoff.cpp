#include "records/stock/stockwriteoff.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "records/database.h"
#include "records/stock/stock.h"

#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace stock {

namespace {

constexpr int kLastLine = itemgrid::kRows;
constexpr double kTolerance = 0.01;

constexpr int kTyped = 0;
constexpr int kGoods = 1;
constexpr int kService = 2;

// The codes of the lines of one kind, in the order the check visits them.
QStringList codesOf(const InvoiceLines &lines, int kind)
{
    QStringList codes;
    for (const int row : linesToCheck(lines)) {
        if (lines[row].kind == kind)
            codes << lines[row].code;
    }
    return codes;
}

class WriteOff final
{
public:
    WriteOff(const QSqlDatabase &db, const QString &invoiceNumber, const InvoiceLines &lines,
             const WriteOffQuestions &questions)
        : m_db(db)
        , m_number(invoiceNumber)
        , m_questions(questions)
        , m_pairing(goodsOfCodes(database::tablesOf(db), codesOf(lines, kGoods)),
                    invoicingMovements(database::tablesOf(db), invoiceNumber))
        , m_deliveries(servicesOfCodes(database::tablesOf(db), codesOf(lines, kService)),
                       deliveries(database::tablesOf(db), invoiceNumber))
        , m_typedCodes(codesOf(lines, kTyped))
    {
    }

    // Each goods line meets its own movement of this invoice, paired as the
    // store pairs them.
    void goods(const InvoiceLine &line, int row)
    {
        const std::optional<MovementPairing::Pair> pair = m_pairing.next(line.code);
        if (!pair)
            return;
        const double q = quantity(line, row);
        if (!pair->entry) {
            if (!m_questions.writeOffMissing(line.code))
                return;
            database::exec(m_db,
                           QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt) "
                                          "VALUES (?, 1, ?, ?, ?, ?)"),
                           {pair->itemId, -q, today(), m_number, invoicingSubject()});
            changeStock(pair->itemId, -q);
            return;
        }
        reconcile(*pair->entry, q, line.code);
    }

    // A movement no line takes any more (its row left the invoice) holds
    // nothing: one already applied gives its quantity back to the stock,
    // corrected like a line of quantity 0. One not yet applied is left for
    // the next store to remove. An item the invoice still lists on a typed
    // line (an invoice opened from its file knows no stock lines) keeps what
    // was written off.
    void unpairedMovements()
    {
        for (const InvoicingMovement &movement : m_pairing.unpaired()) {
            if (!movement.applied)
                continue;
            const QVariant code =
                database::scalar(m_db, QStringLiteral("SELECT Cislo FROM Sklad WHERE ID_Sklad = ?"), {movement.goodsId});
            if (!code.isValid()) // its goods row was deleted: no stock to give back to
                continue;
            const QString text = codeText(code);
            if (!stillListed(text))
                reconcile(movement, 0, text);
        }
    }

    // Each service line meets its own delivery row of this invoice, paired
    // as the goods lines are, and the row takes the line's quantity.
    void service(const InvoiceLine &line, int row)
    {
        const std::optional<DeliveryPairing::Pair> pair = m_deliveries.next(line.code);
        if (!pair)
            return;
        const double q = quantity(line, row);
        if (pair->entry)
            database::exec(m_db, QStringLiteral("UPDATE Praca SET OBJEM = ?, DATUM = ?, DOKLAD = ? WHERE ID_PRACA = ?"),
                           {q, today(), m_number, pair->entry->id});
        else
            database::exec(m_db,
                           QStringLiteral("INSERT INTO Praca (ID_SLUZBY, OBJEM, DOKLAD, DATUM) VALUES (?, ?, ?, ?)"),
                           {pair->itemId, q, m_number, today()});
    }

    // A delivery row no line takes any more (its row left the invoice or
    // became another item) records a delivery the invoice no longer holds.
    // The log of a deleted service stays, as deleting the service left it,
    // and so does the delivery of a service still listed on a typed line.
    void unpairedDeliveries()
    {
        for (const Delivery &delivery : m_deliveries.unpaired()) {
            const QVariant code = database::scalar(
                m_db, QStringLiteral("SELECT Cislo FROM Sluzby WHERE ID_Sluzby = ?"), {delivery.serviceId});
            if (code.isValid() && !stillListed(codeText(code)))
                database::exec(m_db, QStringLiteral("DELETE FROM Praca WHERE ID_PRACA = ?"), {delivery.id});
        }
    }

private:
    static QString codeText(const QVariant &code)
    {
        return code.isNull() ? QString() : QString::number(code.toLongLong());
    }

    // Whether a typed line of the invoice names the item of this code.
    bool stillListed(const QString &code) const { return !code.isEmpty() && m_typedCodes.contains(code); }

    // Brings one movement in line with the quantity q invoiced: a recorded
    // movement is corrected silently and applied; an applied one that
    // disagrees is corrected by the difference when the user agrees.
    void reconcile(const InvoicingMovement &movement, double q, const QString &code)
    {
        const bool agrees = std::abs(movement.objem + q) <= kTolerance;
        if (!movement.applied) {
            const double objem = agrees ? movement.objem : -q;
            writeMovement(movement.id, objem);
            changeStock(movement.goodsId, objem);
            return;
        }
        if (agrees || !m_questions.correctApplied(code))
            return;
        writeMovement(movement.id, -q);
        changeStock(movement.goodsId, -(q + movement.objem));
    }

    double quantity(const InvoiceLine &line, int row) const
    {
        double value = 0;
        if (!numbers::tryToDouble(line.quantity, value))
            throw ConversionError(QStringLiteral("Počet položky \"%1\" v riadku %2 nie je číslo: '%3'.")
                                      .arg(line.code)
                                      .arg(row)
                                      .arg(line.quantity));
        return value;
    }

    void writeMovement(qint64 id, double objem)
    {
        database::exec(m_db, QStringLiteral("UPDATE Tovar SET Objem = ?, Pohyb = 1 WHERE ID_Tovar = ?"), {objem, id});
    }

    void changeStock(qint64 goodsId, double change)
    {
        database::exec(m_db,
                       QStringLiteral("UPDATE Sklad SET Stav = COALESCE(Stav, 0) + ?, Zmena = ? WHERE ID_Sklad = ?"),
                       {change, today(), goodsId});
    }

    QSqlDatabase m_db;
    QString m_number;
    const WriteOffQuestions &m_questions;
    MovementPairing m_pairing;
    DeliveryPairing m_deliveries;
    QStringList m_typedCodes;
};

} // namespace

QList<int> linesToCheck(const InvoiceLines &lines)
{
    QList<int> rows;
    int i = 0;
    while (true) {
        do {
            ++i;
        } while (i < kLastLine && lines[i].code.isEmpty());
        if (!lines[i].code.isEmpty())
            rows << i;
        if (i >= kLastLine || lines[i].name.isEmpty())
            break;
    }
    return rows;
}

void writeOff(const QSqlDatabase &db, const QString &invoiceNumber, const InvoiceLines &lines,
              const WriteOffQuestions &questions)
{
    database::Transaction transaction(db);
    WriteOff check(db, invoiceNumber, lines, questions);
    for (const int row : linesToCheck(lines)) {
        const InvoiceLine &line = lines[row];
        if (line.kind == kGoods)
            check.goods(line, row);
        else if (line.kind == kService)
            check.service(line, row);
    }
    check.unpairedMovements();
    check.unpairedDeliveries();
    transaction.commit();
}

} // namespace stock
