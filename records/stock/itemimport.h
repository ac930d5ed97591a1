#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The import of the previous version's items from its dBASE table
// "polozky.dbf" into the stock database, as goods or as services.
namespace itemimport {

inline const QString kOldTableFile = QStringLiteral("polozky.dbf");

struct OldItem
{
    qint64 code = 0;
    QString name;
    QString unit;
    double price = 0;
    qint64 vat = 0;
};

enum class Target { Goods, Services };

// Adds one goods row to the stock database and logs its "Vklad položky"
// movement, as the stock window does for a goods row added by hand. It runs
// inside the import's transaction on the same connection, so it must not
// begin or commit one of its own; it throws DatabaseError on failure.
class GoodsWriter
{
public:
    virtual ~GoodsWriter() = default;
    virtual void addGoods(const OldItem &item) = 0;
};

// The old items of a table file, in the order of their names compared
// without case. Throws IoError naming the file when it cannot be read.
QList<OldItem> readOldItems(const QString &path);

// Appends the old items to Sklad (through goods) or Sluzby in one
// transaction: all of them or, when one is refused, none. An item whose
// code is already in the chosen table (also one appended earlier in this
// run; a row without a code counts as 0) is skipped after skipped(code).
// Services get today in Predaj. Returns how many were appended. Throws
// DatabaseError.
int importItems(const QSqlDatabase &db, const QList<OldItem> &items, Target target, GoodsWriter &goods,
                const std::function<void(qint64 code)> &skipped, const QDate &today = QDate::currentDate());

} // namespace itemimport
