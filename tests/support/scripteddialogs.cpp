#include "tests/support/scripteddialogs.h"

#include <QDialog>
#include <gtest/gtest.h>

// Prints every field of a box, the icon as its number, so a failed comparison shows both boxes in
// full.
void PrintTo(const dialogs::Message &message, std::ostream *out)
{
    *out << "{title \"" << message.title.toStdString() << "\", text \"" << message.text.toStdString()
         << "\", icon " << int(message.icon) << ", buttons " << message.buttons << "}";
}

dialogs::Message errorBox(const QString &text)
{
    // Only an Ok button, with the fixed error title.
    return {QStringLiteral("Durnel - chyba"), text, dialogs::Icon::Error, int(dialogs::Button::Ok)};
}

ScriptedDialogs::~ScriptedDialogs()
{
    // A test that queues more answers than the code uses fails even if it never calls
    // verifyAllUsed itself.
    verifyAllUsed();
}

void ScriptedDialogs::answer(dialogs::Button button)
{
    // No text condition: any box takes this answer.
    m_messageAnswers.enqueue({button, std::nullopt});
}

void ScriptedDialogs::expectMessage(const QString &textContains, dialogs::Button button)
{
    m_messageAnswers.enqueue({button, textContains});
}

void ScriptedDialogs::answerFile(const QString &path) { m_fileAnswers.enqueue(path); }
void ScriptedDialogs::answerFolder(const QString &path) { m_folderAnswers.enqueue(path); }
void ScriptedDialogs::answerPrint(bool accepted) { m_printAnswers.enqueue(accepted); }
void ScriptedDialogs::answerInput(const QString &text) { m_inputAnswers.enqueue(text); }
void ScriptedDialogs::onModal(std::function<int(QDialog &)> action) { m_modalActions.enqueue(std::move(action)); }

void ScriptedDialogs::verifyAllUsed()
{
    for (const MessageAnswer &a : std::as_const(m_messageAnswers)) {
        ADD_FAILURE() << "Unused answer to a message box (button " << int(a.button) << ")"
                      << (a.textContains ? " expected with text containing: " + a.textContains->toStdString()
                                         : std::string());
    }
    for (const QString &path : std::as_const(m_fileAnswers))
        ADD_FAILURE() << "Unused answer to a file dialog: " << path.toStdString();
    for (const QString &path : std::as_const(m_folderAnswers))
        ADD_FAILURE() << "Unused answer to a folder dialog: " << path.toStdString();
    for (bool accepted : std::as_const(m_printAnswers))
        ADD_FAILURE() << "Unused answer to a print dialog: " << accepted;
    for (const QString &text : std::as_const(m_inputAnswers))
        ADD_FAILURE() << "Unused answer to an input box: " << text.toStdString();
    // Actions are reported by count, since a function cannot be printed.
    if (!m_modalActions.isEmpty())
        ADD_FAILURE() << m_modalActions.size() << " unused action(s) for modal windows";
    // Cleared after reporting, so a later call, such as the destructor's after an explicit one,
    // reports nothing twice.
    m_messageAnswers.clear();
    m_fileAnswers.clear();
    m_folderAnswers.clear();
    m_printAnswers.clear();
    m_inputAnswers.clear();
    m_modalActions.clear();
}

dialogs::Button ScriptedDialogs::message(const dialogs::Message &message)
{
    // Recorded before the queue is checked, so an unexpected box still shows in messages().
    m_messages.append(message);
    if (m_messageAnswers.isEmpty()) {
        ADD_FAILURE() << "Unexpected message box \"" << message.title.toStdString() << "\": "
                      << message.text.toStdString();
        return dialogs::Button::None;
    }
    const MessageAnswer a = m_messageAnswers.dequeue();
    // A text mismatch fails the test without stopping it. The queued button is still returned, so
    // the code under test goes on as scripted.
    if (a.textContains) {
        EXPECT_TRUE(message.text.contains(*a.textContains))
            << "Message box \"" << message.title.toStdString() << "\" shows: " << message.text.toStdString()
            << "\nexpected it to contain: " << a.textContains->toStdString();
    }
    return a.button;
}

// Open and save dialogs share one queue, so answers are used in the order the dialogs appear,
// whatever their kind. kind only names the dialog in the failure message.
QString ScriptedDialogs::nextFile(const dialogs::FileRequest &request, const char *kind)
{
    m_fileRequests.append(request);
    if (m_fileAnswers.isEmpty()) {
        ADD_FAILURE() << "Unexpected " << kind << " dialog \"" << request.title.toStdString() << "\"";
        // An empty path, which the code under test takes as an abandoned dialog.
        return QString();
    }
    return m_fileAnswers.dequeue();
}

QString ScriptedDialogs::openFile(const dialogs::FileRequest &request) { return nextFile(request, "open"); }
QString ScriptedDialogs::saveFile(const dialogs::FileRequest &request) { return nextFile(request, "save"); }

QString ScriptedDialogs::folder(const QString &title, const QString &start)
{
    if (m_folderAnswers.isEmpty()) {
        ADD_FAILURE() << "Unexpected folder dialog \"" << title.toStdString() << "\" at "
                      << start.toStdString();
        return QString();
    }
    return m_folderAnswers.dequeue();
}

// Print, printer setup and page setup share one queue and one record of titles. An unexpected
// dialog answers false, as if cancelled.
bool ScriptedDialogs::nextPrint(const QString &title, const char *kind)
{
    m_printRequests.append(title);
    if (m_printAnswers.isEmpty()) {
        ADD_FAILURE() << "Unexpected " << kind << " dialog \"" << title.toStdString() << "\"";
        return false;
    }
    return m_printAnswers.dequeue();
}

// The printer is left untouched; only the title is used.
bool ScriptedDialogs::print(QPrinter &, const QString &title) { return nextPrint(title, "print"); }
bool ScriptedDialogs::printerSetup(QPrinter &, const QString &title) { return nextPrint(title, "printer setup"); }
bool ScriptedDialogs::pageSetup(QPrinter &, const QString &title) { return nextPrint(title, "page setup"); }

QString ScriptedDialogs::input(const dialogs::InputRequest &request)
{
    m_inputRequests.append(request);
    if (m_inputAnswers.isEmpty()) {
        ADD_FAILURE() << "Unexpected input box \"" << request.title.toStdString() << "\": "
                      << request.label.toStdString();
        return QString();
    }
    return m_inputAnswers.dequeue();
}

// The dialog is never shown: the queued action decides its result, and without one it counts as
// rejected.
int ScriptedDialogs::execModal(QDialog &dialog)
{
    if (m_modalActions.isEmpty()) {
        ADD_FAILURE() << "Unexpected modal window \"" << dialog.windowTitle().toStdString() << "\" ("
                      << dialog.objectName().toStdString() << ")";
        return QDialog::Rejected;
    }
    const auto action = m_modalActions.dequeue();
    return action(dialog);
}
