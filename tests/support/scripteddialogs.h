#pragma once

#include "platform/dialogs.h"
#include "tests/support/qtprinters.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <functional>
#include <optional>

// Lets GoogleTest show a box in failure messages, so that one EXPECT_EQ
// checks a whole box.
void PrintTo(const dialogs::Message &message, std::ostream *out);

// The error box that reportError shows for text.
dialogs::Message errorBox(const QString &text);

// A dialog provider for tests: answers every box and dialog from queues
// (first queued, first used) and records what was shown. A box or dialog
// without a queued answer is a test failure, and so is an answer left unused.
class ScriptedDialogs final : public dialogs::Provider
{
public:
    ScriptedDialogs() = default;
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // The answer to the next message box.
    void answer(dialogs::Button button);
    // As answer, and the box must show a text containing textContains.
    void expectMessage(const QString &textContains, dialogs::Button button);
    // The next open or save dialog; an empty path means the user abandoned it.
    void answerFile(const QString &path);
    void answerFolder(const QString &path);
    // The next print, printer setup or page setup dialog.
    void answerPrint(bool accepted);
    void answerInput(const QString &text);
    // What the next modal window does; returns its result code.
    void onModal(std::function<int(QDialog &)> action);

    // Every box shown, in order.
    const QList<dialogs::Message> &messages() const { return m_messages; }
    // Every open and save dialog shown, in order.
    QList<dialogs::FileRequest> fileRequests() const { return m_fileRequests; }
    QList<dialogs::InputRequest> inputRequests() const { return m_inputRequests; }
    // Titles of the print, printer setup and page setup dialogs shown.
    QStringList printRequests() const { return m_printRequests; }

    // Fails the test for every answer still queued, then forgets them.
    void verifyAllUsed();

    dialogs::Button message(const dialogs::Message &message) override;
    QString openFile(const dialogs::FileRequest &request) override;
    QString saveFile(const dialogs::FileRequest &request) override;
    QString folder(const QString &title, const QString &start) override;
    bool print(QPrinter &printer, const QString &title) override;
    bool printerSetup(QPrinter &printer, const QString &title) override;
    bool pageSetup(QPrinter &printer, const QString &title) override;
    QString input(const dialogs::InputRequest &request) override;
    int execModal(QDialog &dialog) override;

private:
    struct MessageAnswer
    {
        dialogs::Button button;
        std::optional<QString> textContains;
    };

    QString nextFile(const dialogs::FileRequest &request, const char *kind);
    bool nextPrint(const QString &title, const char *kind);

    QQueue<MessageAnswer> m_messageAnswers;
    QQueue<QString> m_fileAnswers;
    QQueue<QString> m_folderAnswers;
    QQueue<bool> m_printAnswers;
    QQueue<QString> m_inputAnswers;
    QQueue<std::function<int(QDialog &)>> m_modalActions;

    QList<dialogs::Message> m_messages;
    QList<dialogs::FileRequest> m_fileRequests;
    QList<dialogs::InputRequest> m_inputRequests;
    QStringList m_printRequests;
};
