/*
 * Tests where the data folder lies and how it is made. path() is SystemDrive, or HOME when that
 * variable is unset or empty, followed by /Users/Public/Documents/Durnel/, and computing it must
 * not create anything on disk. ensure() creates the folder, returns the same path as path() and
 * dataDir(), keeps files already in it on a second call, and throws IoError when a plain file
 * blocks the way.
 */
#include "platform/datafolder.h"
#include "platform/errors.h"
#include "tests/support/apptest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using DataFolder = AppTest;

TEST_F(DataFolder, FollowsSystemDriveOrElseHome)
{
    const QString drive = qEnvironmentVariable("SystemDrive");
    EXPECT_EQ(datafolder::path(), drive + QStringLiteral("/Users/Public/Documents/Durnel/"));
    EXPECT_EQ(datafolder::file(QStringLiteral("oldcislo.ini")),
              drive + QStringLiteral("/Users/Public/Documents/Durnel/oldcislo.ini"));

    // A trailing slash on SystemDrive must not double up in the path.
    qputenv("SystemDrive", QFile::encodeName(drive + QStringLiteral("/")));
    EXPECT_EQ(datafolder::path(), drive + QStringLiteral("/Users/Public/Documents/Durnel/"));

    qunsetenv("SystemDrive");
    EXPECT_EQ(datafolder::path(), qEnvironmentVariable("HOME") + QStringLiteral("/Users/Public/Documents/Durnel/"));
    // An empty SystemDrive counts the same as an unset one and falls back to HOME.
    qputenv("SystemDrive", "");
    EXPECT_EQ(datafolder::path(), qEnvironmentVariable("HOME") + QStringLiteral("/Users/Public/Documents/Durnel/"));
    EXPECT_FALSE(QFileInfo::exists(datafolder::path())) << "path() must not touch the disk";
}

TEST_F(DataFolder, EnsureCreatesTheFolderOnceAndKeepsItsFiles)
{
    // Relies on the fixture's fresh environment: the folder must not exist before ensure() runs.
    ASSERT_FALSE(QFileInfo::exists(datafolder::path()));
    const QString folder = datafolder::ensure();
    EXPECT_EQ(folder, datafolder::path());
    EXPECT_TRUE(QFileInfo(folder).isDir());

    QFile file(folder + QStringLiteral("oldcislo.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A second call must neither fail on the existing folder nor clear it; the file created above
    // must survive.
    EXPECT_EQ(datafolder::ensure(), folder);
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(dataDir(), folder);
}

TEST_F(DataFolder, EnsureThrowsWhenAFileStandsInTheWay)
{
    // A plain file named Users takes the place of the path's first folder, so creating the folder
    // must fail.
    const QString blocker = tempPath(QStringLiteral("Users"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_THROW(datafolder::ensure(), IoError);
}

} // namespace
