#include "platform/application.h"
#include "platform/errors.h"
#include "tests/support/apptest.h"

#include <QEventLoop>
#include <QTimer>
#include <QTranslator>

namespace {

using ApplicationEvents = AppTest;

TEST_F(ApplicationEvents, ExceptionInHandlerIsReportedAndTheLoopGoesOn)
{
    ASSERT_NE(qobject_cast<Application *>(QCoreApplication::instance()), nullptr);
    dialogs().answer(dialogs::Button::Ok);
    dialogs().answer(dialogs::Button::Ok);

    QEventLoop loop;
    bool laterEventRan = false;
    QTimer::singleShot(0, [] { throw IoError(QStringLiteral("Súbor x sa nepodarilo zapísať: plný disk")); });
    QTimer::singleShot(0, [] { throw 42; });
    QTimer::singleShot(0, [&] {
        laterEventRan = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_TRUE(laterEventRan);
    ASSERT_EQ(dialogs().messages().size(), 2);
    EXPECT_EQ(dialogs().messages().at(0), errorBox(QStringLiteral("Súbor x sa nepodarilo zapísať: plný disk")));
    EXPECT_EQ(dialogs().messages().at(1), errorBox(QStringLiteral("Neznáma chyba.")));
}

TEST(SlovakTranslation, InstalledOnceAndTranslatesQtTexts)
{
    installSlovakTranslation(*QCoreApplication::instance());
    installSlovakTranslation(*QCoreApplication::instance());
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    ASSERT_LE(translators.size(), 1);
    if (translators.isEmpty())
        GTEST_SKIP() << "Qt's Slovak catalogue is not installed";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Uložiť ako"));
}

} // namespace
