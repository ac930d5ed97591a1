#include "platform/application.h"
#include "platform/errors.h"
#include "tests/support/apptest.h"

#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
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
    ASSERT_LE(translators.size(), 2);
    ASSERT_NE(QCoreApplication::instance()->findChild<QTranslator *>("durnelStandardTextsSk"), nullptr)
        << "the program's own catalogue is built in";
    if (!QCoreApplication::instance()->findChild<QTranslator *>("durnelQtbaseSk"))
        GTEST_SKIP() << "Qt's Slovak catalogue is not installed";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Uložiť ako"));
}

// The texts Qt's own catalogue lacks come from the program's.
TEST(SlovakTranslation, MessageBoxesAndFileDialogsShowNoEnglish)
{
    installSlovakTranslation(*QCoreApplication::instance());

    QMessageBox box(QMessageBox::Question, "Durnel", "Otázka?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Áno"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Nie"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Zrušiť"));
    QMessageBox ok(QMessageBox::Information, "Durnel", "Správa", QMessageBox::Ok);
    EXPECT_EQ(ok.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    const auto *buttons = files.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušiť"));
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Priečinok"));

    const struct
    {
        const char *context;
        const char *source;
        const char *slovak;
    } texts[] = {
        {"QPageSetupWidget", "Page Layout", "Rozloženie strany"},
        {"QPageSetupWidget", "Pages per sheet:", "Strán na hárok:"},
        {"QImageReader", "Unsupported image format", "Nepodporovaný formát obrázka"},
    };
    for (const auto &t : texts)
        EXPECT_EQ(QCoreApplication::translate(t.context, t.source), QString::fromUtf8(t.slovak)) << t.source;
}

} // namespace
