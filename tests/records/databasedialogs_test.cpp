/*
 * Checks the two file dialogs for the invoice database through the fixture's recorded dialog
 * requests. The new-database dialog returns the chosen path, and the existing-database dialog
 * returns empty when no file is given. Both offer .db files with db as the default suffix and no
 * preset name, and the new-database dialog asks for no overwrite confirmation.
 */
#include "records/databasedialogs.h"

#include "tests/support/apptest.h"

namespace {

using DatabaseDialogsTest = AppTest;

TEST_F(DatabaseDialogsTest, NewDatabaseDialogProposesDbFilesAndAsksNothingBeforeAnExistingFile)
{
    dialogs().answerFile(QStringLiteral("/tmp/nova.db"));
    EXPECT_EQ(databasedialogs::askNewDatabase(), QStringLiteral("/tmp/nova.db"));
    dialogs().answerFile(QString());
    EXPECT_TRUE(databasedialogs::askExistingDatabase().isEmpty());

    // Requests are recorded in call order: the new-database dialog first.
    const auto requests = dialogs().fileRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].title, QStringLiteral("Vytvoriť novú databázu faktúr"));
    EXPECT_FALSE(requests[0].confirmOverwrite);
    EXPECT_EQ(requests[1].title, QStringLiteral("Pripojiť existujúcu databázu faktúr"));
    for (const auto &request : requests) {
        EXPECT_EQ(request.filter, QStringLiteral("Databáza faktúr (*.db)|*.db"));
        EXPECT_EQ(request.defaultSuffix, QStringLiteral("db"));
        EXPECT_TRUE(request.fileName.isEmpty());
    }
}

} // namespace
