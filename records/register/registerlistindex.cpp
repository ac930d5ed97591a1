#include "records/register/registerlistindex.h"

#include "platform/errors.h"
#include "records/database.h"

namespace invoiceregister {

namespace {

// One per order of the list, each ending in the key as the list does. The
// order by number is served by the number index the store looks numbers up
// by (an index ends in the key by itself).
const char *const kListIndexes[] = {
    "CREATE INDEX IF NOT EXISTS [IX_FAKTURY_DAT_VZNIK] ON [FAKTURY] ([DAT_VZNIK], [ID_FAKTURY])",
    "CREATE INDEX IF NOT EXISTS [IX_FAKTURY_DAT_SPLATNOST] ON [FAKTURY] ([DAT_SPLATNOST], [ID_FAKTURY])",
    "CREATE INDEX IF NOT EXISTS [IX_FAKTURY_MENO_ODB] ON [FAKTURY] ([Meno_odb], [ID_FAKTURY])",
    "CREATE INDEX IF NOT EXISTS [IX_FAKTURY_MESTO_ODB] ON [FAKTURY] ([Mesto_odb], [ID_FAKTURY])",
    "CREATE INDEX IF NOT EXISTS [IX_FAKTURY_UHRADA] ON [FAKTURY] ([Uhrada], [ID_FAKTURY])",
};

} // namespace

bool tryEnsureListIndex(const QSqlDatabase &db)
{
    // An index changes no stored value, and older programs ignore it.
    bool all = true;
    for (const char *statement : kListIndexes) {
        try {
            database::exec(db, QString::fromUtf8(statement));
        } catch (const DatabaseError &) {
            all = false;
        }
    }
    return all;
}

void cacheListIndexPages(const QSqlDatabase &db)
{
    // Negative: kibibytes. Memory is taken only as pages are read.
    database::exec(db, QStringLiteral("PRAGMA cache_size = -32768"));
}

} // namespace invoiceregister
