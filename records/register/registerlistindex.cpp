#include "records/register/registerlistindex.h"

#include "platform/errors.h"
#include "records/database.h"

namespace invoiceregister {

bool tryEnsureListIndex(const QSqlDatabase &db)
{
    // The list's order is DAT_VZNIK, ID_FAKTURY. An index changes no stored
    // value, and older programs ignore it.
    try {
        database::exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS [IX_FAKTURY_DAT_VZNIK] "
                                          "ON [FAKTURY] ([DAT_VZNIK], [ID_FAKTURY])"));
        return true;
    } catch (const DatabaseError &) {
        return false;
    }
}

} // namespace invoiceregister
