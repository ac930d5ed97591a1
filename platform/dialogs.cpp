#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

#include <utility>

namespace dialogs {

namespace {

QWidget *parentWindow()
{
    return QApplication::activeWindow();
}

constexpr std::pair<Button, QMessageBox::StandardButton> kButtonMap[] = {
    {Button::Ok, QMessageBox::Ok},       {Button::Cancel, QMessageBox::Cancel},
    {Button::Yes, QMessageBox::Yes},     {Button::No, QMessageBox::No},
    {Button::Abort, QMessageBox::Abort}, {Button::Retry, QMessageBox::Retry},
    {Button::Ignore, QMessageBox::Ignore},
};

QMessageBox::Icon toQtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString runFileDialog(const FileRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parentWindow(), request.title, request.folder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QString filter = toQtFilter(request.filter);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (mode == QFileDialog::AcceptSave && !request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

// Shows the program's boxes as Qt dialogs.
class QtProvider final : public Provider
{
public:
    Button message(const Message &m) override
    {
        QMessageBox box(toQtIcon(m.icon), m.title, m.text, QMessageBox::NoButton, parentWindow());
        for (const auto &[ours, qt] : kButtonMap) {
            if (m.buttons & int(ours))
                box.addButton(qt);
        }
        if (box.buttons().isEmpty())
            box.addButton(QMessageBox::Ok);
        box.exec();
        const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
        for (const auto &[ours, qt] : kButtonMap) {
            if (qt == clicked)
                return ours;
        }
        return Button::None;
    }

    QString openFile(const FileRequest &request) override { return runFileDialog(request, QFileDialog::AcceptOpen); }
    QString saveFile(const FileRequest &request) override { return runFileDialog(request, QFileDialog::AcceptSave); }

    QString folder(const QString &title, const QString &start) override
    {
        return QFileDialog::getExistingDirectory(parentWindow(), title, start);
    }

    bool print(QPrinter &printer, const QString &title) override
    {
        QPrintDialog dialog(&printer, parentWindow());
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        return dialog.exec() == QDialog::Accepted;
    }

    bool printerSetup(QPrinter &printer, const QString &title) override { return print(printer, title); }

    bool pageSetup(QPrinter &printer, const QString &title) override
    {
        QPageSetupDialog dialog(&printer, parentWindow());
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        return dialog.exec() == QDialog::Accepted;
    }

    QString input(const InputRequest &request) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(parentWindow(), request.title, request.label,
                                                   QLineEdit::Normal, request.text, &ok);
        return ok ? text : request.text;
    }

    int execModal(QDialog &dialog) override { return dialog.exec(); }
};

QString &lastFolder()
{
    static QString folder;
    return folder;
}

// Never the program's working folder, which for a user started from a
// terminal may be anything.
FileRequest withStartFolder(FileRequest request)
{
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
    if (!path.isEmpty())
        lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

std::unique_ptr<Provider> &installed()
{
    static std::unique_ptr<Provider> provider;
    return provider;
}

} // namespace

Provider &provider()
{
    static QtProvider real;
    if (const auto &p = installed())
        return *p;
    return real;
}

void install(std::unique_ptr<Provider> provider)
{
    installed() = std::move(provider);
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
    return answer == Button::Ok || answer == Button::Yes;
}
bool printerSetup(QPrinter &printer, const QString &title) { return provider().printerSetup(printer, title); }
bool pageSetup(QPrinter &printer, const QString &title) { return provider().pageSetup(printer, title); }
QString input(const InputRequest &request) { return provider().input(request); }
int execModal(QDialog &dialog) { return provider().execModal(dialog); }

QString toQtFilter(const QString &filter)
{
    if (filter.isEmpty())
        return QString();
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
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
        if (description.isEmpty())
            description = patterns.join(u' ');
        entries.append(QStringLiteral("%1 (%2)").arg(description, patterns.join(u' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace dialogs
