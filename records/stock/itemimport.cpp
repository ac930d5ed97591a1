/*
 * Loads the item table of the previous program's dBASE file and appends its rows to the stock
 * database as goods or services. readOldItems gives the items sorted by name, and importItems
 * writes them in that order in a single transaction. Goods go through the caller's GoodsWriter, so
 * goods rows are added the same way as elsewhere. Services are inserted here with one prepared
 * statement.
 */
#include "records/stock/itemimport.h"

#include "platform/errors.h"
#include "records/database.h"
#include "records/dbasereader.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace itemimport {

QList<OldItem> readOldItems(const QString &path)
{
    using dbase::FieldKind;
    // The record's fields come back in this order, so record[0] to record[4] below are code, name,
    // unit, price and VAT.
    const QList<dbase::Field> fields = {
        {"CISLO", FieldKind::Integer}, {"NAZOV", FieldKind::Text}, {"MJ", FieldKind::Text},
        {"CENA", FieldKind::Number},   {"DPH", FieldKind::Integer},
    };
    QList<OldItem> items;
    for (const dbase::Record &record : dbase::readTable(path, fields))
        items << OldItem{record[0].toLongLong(), record[1].toString(), record[2].toString(), record[3].toDouble(),
                         record[4].toLongLong()};
    // The old program read its items by their name without case.
    std::stable_sort(items.begin(), items.end(), [](const OldItem &a, const OldItem &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return items;
}

int importItems(const QSqlDatabase &db, const QList<OldItem> &items, Target target, GoodsWriter &goods,
                const std::function<void(qint64 code)> &skipped, const QDate &today)
{
    // The table name comes from one of two fixed strings, so putting it into the SQL text never
    // inserts user text.
    const QString table = target == Target::Goods ? QStringLiteral("Sklad") : QStringLiteral("Sluzby");
    database::Transaction transaction(db);

    // One read of the codes present; the codes appended below join it.
    QSet<qint64> codes;
    {
        QSqlQuery present = database::exec(db, QStringLiteral("SELECT Cislo FROM %1").arg(table));
        while (present.next())
            codes.insert(present.value(0).toLongLong()); // an empty code reads as 0
    }

    // The statement is prepared once, before the loop, and only for services. Each item then binds
    // its six values in the order the column list names them.
    QSqlQuery service(db);
    if (target == Target::Services
        && !service.prepare(QStringLiteral("INSERT INTO Sluzby (Cislo, Nazov, MJ, Cena, DPH, Predaj) VALUES (?, ?, ?, ?, ?, ?)")))
        throw DatabaseError(database::errorText(db, service.lastError().databaseText()));

    int appended = 0;
    for (const OldItem &item : items) {
        // The set holds the codes already in the table and, through the insert below, every code
        // appended earlier in this run. If the items hold code 5 twice, the second one is reported
        // and skipped.
        if (codes.contains(item.code)) {
            skipped(item.code);
            continue;
        }
        if (target == Target::Goods) {
            goods.addGoods(item);
        } else {
            const QVariantList values = {item.code, item.name, item.unit, item.price, item.vat, database::dateValue(today)};
            for (int i = 0; i < values.size(); ++i)
                service.bindValue(i, values[i]);
            // A failed insert throws before commit(), so none of the items written before it is
            // committed.
            if (!service.exec())
                throw DatabaseError(database::errorText(db, service.lastError().databaseText()));
        }
        // Only an appended item's code joins the set. A skipped item's code is already in it.
        codes.insert(item.code);
        ++appended;
    }
    transaction.commit();
    return appended;
}

} // namespace itemimport
