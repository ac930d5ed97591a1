/*
 * Routes every dialog call to one provider held in a process-wide slot, with NoDialogs as the
 * fallback until a standard provider is set. Open and save requests pass through withStartFolder
 * before reaching the provider, and their results pass through remembered afterwards, so both
 * dialogs share one last-chosen folder. The folder dialog neither uses nor updates that folder.
 * toQtFilter converts the pipe-separated filter form into Qt's own.
 */
#include "platform/dialogs.h"

#include "platform/providerslot.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtDebug>

#include <utility>

namespace dialogs {

namespace {

// Stands in while no window layer has set the real dialogs (a tool without
// windows): every box is logged and answered as if closed.
class NoDialogs final : public Provider
{
public:
    Button message(const Message &m) override
    {
        qWarning().noquote() << m.title << m.text;
        // None is the answer of a closed box, so confirm treats every box as declined.
        return Button::None;
    }
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
    bool print(QPrinter &, const QString &) override { return false; }
    bool printerSetup(QPrinter &, const QString &) override { return false; }
    bool pageSetup(QPrinter &, const QString &) override { return false; }
    // Gives back the default text, as a cancelled input box does.
    QString input(const InputRequest &request) override { return request.text; }
    // 0 equals QDialog::Rejected.
    int execModal(QDialog &) override { return 0; }
};

QString &lastFolder()
{
    // Shared by openFile and saveFile; empty until a file is first chosen and again after
    // forgetLastFolder.
    static QString folder;
    return folder;
}

// Never the program's working folder, which for a user started from a
// terminal may be anything.
FileRequest withStartFolder(FileRequest request)
{
    // Order: the request's own folder, then the last chosen one, then the documents folder if it
    // exists as a folder, else home.
    if (!request.folder.isEmpty())
        return request;
    if (!lastFolder().isEmpty()) {
        request.folder = lastFolder();
        return request;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.folder = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    return request;
}

QString remembered(const QString &path)
{
    // An empty path means the dialog was abandoned, so the last folder is kept. Example: choosing
    // /home/u/invoices/a.fak stores /home/u/invoices.
    if (!path.isEmpty())
        lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

ProviderSlot<Provider, NoDialogs> &slot()
{
    static ProviderSlot<Provider, NoDialogs> slot;
    return slot;
}

} // namespace

Provider &provider()
{
    return slot().get();
}

void install(std::unique_ptr<Provider> provider)
{
    slot().install(std::move(provider));
}

void setStandard(std::unique_ptr<Provider> provider)
{
    slot().setStandard(std::move(provider));
}

Button message(const QString &title, const QString &text, Icon icon, Buttons buttons)
{
    return provider().message(Message{title, text, icon, buttons});
}

QString openFile(const FileRequest &request) { return remembered(provider().openFile(withStartFolder(request))); }
QString saveFile(const FileRequest &request) { return remembered(provider().saveFile(withStartFolder(request))); }
void forgetLastFolder() { lastFolder().clear(); }
QString folder(const QString &title, const QString &start) { return provider().folder(title, start); }
bool print(QPrinter &printer, const QString &title) { return provider().print(printer, title); }
bool confirm(const QString &title, const QString &text, Buttons buttons)
{
    const Button answer = message(title, text, Icon::Question, buttons);
    // None, Cancel, No and every other button give false.
    return answer == Button::Ok || answer == Button::Yes;
}
bool printerSetup(QPrinter &printer, const QString &title) { return provider().printerSetup(printer, title); }
bool pageSetup(QPrinter &printer, const QString &title) { return provider().pageSetup(printer, title); }
QString input(const InputRequest &request) { return provider().input(request); }
int execModal(QDialog &dialog) { return provider().execModal(dialog); }

QString toQtFilter(const QString &filter)
{
    // An empty filter gives an empty Qt filter.
    if (filter.isEmpty())
        return QString();
    // Matches a parenthesized group at the very end of a description, together with the spaces
    // around it.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Parts come in description and patterns pairs. Example: "Text (*.txt)|*.txt;*.csv" gives the
    // entry "Text (*.txt *.csv)", the written parentheses replaced by the real patterns.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // A last description with no patterns after it is kept as it is, unless it is empty.
        if (i + 1 >= parts.size()) {
            if (!description.isEmpty())
                entries.append(description);
            break;
        }
        // Qt takes the patterns from the parentheses, so they must be the real ones.
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        description.remove(trailingPatterns);
        // Example: "|*.fak" gives "*.fak (*.fak)".
        if (description.isEmpty())
            description = patterns.join(u' ');
        entries.append(QStringLiteral("%1 (%2)").arg(description, patterns.join(u' ')));
    }
    // Example: two pairs give "Text (*.txt);;All (*.*)".
    return entries.join(QStringLiteral(";;"));
}

} // namespace dialogs
