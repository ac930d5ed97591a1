#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;

// Every modal question, message box, file, folder, print and input dialog of
// the program goes through here. The real provider shows Qt dialogs; tests
// install a scripted provider that answers from a queue and records each box.
namespace dialogs {

enum class Icon { None, Information, Warning, Error, Question };

enum class Button {
    None = 0,   // the box was closed without a button (Escape, close box)
    Ok = 1,
    Cancel = 2,
    Yes = 4,
    No = 8,
    Abort = 16,
    Retry = 32,
    Ignore = 64,
};
using Buttons = int; // a set of Button values or-ed together

struct Message
{
    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = int(Button::Ok);

    bool operator==(const Message &) const = default;
};

// filter uses the form "Description (*.ext)|*.ext|Other (*.*)|*.*".
struct FileRequest
{
    QString title;
    QString folder;       // starting folder, may be empty
    QString fileName;     // proposed name, may be empty
    QString filter;
    QString defaultSuffix; // without the dot, e.g. "fak"
    bool confirmOverwrite = true; // save dialogs only
};

struct InputRequest
{
    QString title;
    QString label;
    QString text; // default text; returned when the box is cancelled
};

class Provider
{
public:
    virtual ~Provider() = default;
    virtual Button message(const Message &message) = 0;
    // Empty text when the user abandoned the dialog.
    virtual QString openFile(const FileRequest &request) = 0;
    virtual QString saveFile(const FileRequest &request) = 0;
    virtual QString folder(const QString &title, const QString &start) = 0;
    // The print dialog for printer; true when the user chose to print.
    virtual bool print(QPrinter &printer, const QString &title) = 0;
    // Printer setup and page setup dialogs; true on OK.
    virtual bool printerSetup(QPrinter &printer, const QString &title) = 0;
    virtual bool pageSetup(QPrinter &printer, const QString &title) = 0;
    virtual QString input(const InputRequest &request) = 0;
    // Shows a window modally and returns its QDialog result code.
    virtual int execModal(QDialog &dialog) = 0;
};

// The provider in use: the installed one, else the standard one.
Provider &provider();
// Installs a provider (tests); nullptr restores the standard one.
void install(std::unique_ptr<Provider> provider);
// The standard provider: Qt's dialogs once the window layer has set them
// (useQtDialogs), until then one that logs each box and answers as closed.
void setStandard(std::unique_ptr<Provider> provider);

// Shortcuts through provider().
Button message(const QString &title, const QString &text, Icon icon, Buttons buttons);
inline Button message(const Message &m) { return message(m.title, m.text, m.icon, m.buttons); }
// A question box (question icon); true exactly when the answer is OK or Yes.
// Anything else, Escape and the close box included, counts as no.
bool confirm(const QString &title, const QString &text, Buttons buttons = int(Button::Ok) | int(Button::Cancel));
// Open and save dialogs without a starting folder of their own start in the
// folder last chosen in one of them, the first time in the user's documents
// folder (the home folder when there is none).
QString openFile(const FileRequest &request);
QString saveFile(const FileRequest &request);
// Forgets the folder last chosen (tests).
void forgetLastFolder();
QString folder(const QString &title, const QString &start);
bool print(QPrinter &printer, const QString &title = QString());
bool printerSetup(QPrinter &printer, const QString &title);
bool pageSetup(QPrinter &printer, const QString &title);
QString input(const InputRequest &request);
int execModal(QDialog &dialog);

// Turns "Description (*.ext)|*.ext|..." into Qt's "Description (*.ext);;...".
QString toQtFilter(const QString &filter);

} // namespace dialogs
