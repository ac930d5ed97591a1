/*
 * Checks FileNameEdit through the scripted dialogs. Its button asks for a file with the title,
 * folder and filter that were set, and emits acceptFileName while the old name is still in place,
 * then changed with the new one. An empty dialog answer keeps the name, and typing in the line
 * edit emits changed for each edit.
 */
#include "platform/filenameedit.h"
#include "tests/support/apptest.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using FileNameEditTest = AppTest;

TEST_F(FileNameEditTest, ButtonAsksWithTitleFolderAndFilterAndTakesTheChosenFile)
{
    FileNameEdit edit;
    edit.setDialogTitle("Obrázok - logo firmy");
    edit.setInitialFolder("/start");
    edit.setFilter("Obrázky (*.png)|*.png");
    edit.setFileName("/old.png");
    QStringList order;
    QObject::connect(&edit, &FileNameEdit::acceptFileName, [&](const QString &chosen) {
        // Reads fileName() inside the acceptFileName handler to show that the old name is still in
        // place when the signal fires.
        order << "accept " + chosen + " over " + edit.fileName();
    });
    QObject::connect(&edit, &FileNameEdit::changed, [&](const QString &name) { order << "changed " + name; });

    // The answer has to be queued before the click, since the dialog runs inside it.
    dialogs().answerFile("/new.png");
    QTest::mouseClick(edit.button(), Qt::LeftButton);

    ASSERT_EQ(dialogs().fileRequests().size(), 1);
    const dialogs::FileRequest request = dialogs().fileRequests().first();
    EXPECT_EQ(request.title, "Obrázok - logo firmy");
    EXPECT_EQ(request.folder, "/start");
    EXPECT_EQ(request.filter, "Obrázky (*.png)|*.png");
    EXPECT_EQ(order, (QStringList{"accept /new.png over /old.png", "changed /new.png"}));
    EXPECT_EQ(edit.fileName(), "/new.png");
}

TEST_F(FileNameEditTest, AbandonedDialogKeepsTheNameAndTypingFiresAtEveryCharacter)
{
    FileNameEdit edit;
    edit.setFileName("/old.png");
    QSignalSpy changed(&edit, &FileNameEdit::changed);

    // An empty answer is a dialog left without a choice, so neither the name nor changed moves.
    dialogs().answerFile(QString());
    edit.browse();
    EXPECT_EQ(edit.fileName(), "/old.png");
    EXPECT_EQ(changed.count(), 0);

    edit.lineEdit()->clear();
    QTest::keyClicks(edit.lineEdit(), "ab");
    // Three signals: clear() gives one with empty text, then one for each typed character, "a" and
    // "ab".
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(2).at(0).toString(), "ab");
}
