/*
 * Checks when loadPagePicture gives an image: only when its switch is on and the path names an
 * existing file. Switched off, missing, empty or a folder each give a null image, while an
 * existing file that does not decode throws IoError.
 */
#include "page/pagepictures.h"

#include "platform/errors.h"
#include "tests/support/apptest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace page;

namespace {

using PagePictures = AppTest;

TEST_F(PagePictures, LoadsOnlyASwitchedOnExistingFile)
{
    const QString png = writePicture(QStringLiteral("logo.png"));
    EXPECT_TRUE(loadPagePicture(false, png).isNull());
    EXPECT_TRUE(loadPagePicture(true, tempPath(QStringLiteral("missing.png"))).isNull());
    EXPECT_TRUE(loadPagePicture(true, QString()).isNull());
    QDir().mkpath(tempPath(QStringLiteral("folder.png")));
    EXPECT_TRUE(loadPagePicture(true, tempPath(QStringLiteral("folder.png"))).isNull());

    const QImage loaded = loadPagePicture(true, png);
    // The size proves the picture was really read.
    EXPECT_EQ(loaded.size(), QSize(8, 4));

    QFile broken(tempPath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_THROW(loadPagePicture(true, broken.fileName()), IoError);
}

} // namespace
