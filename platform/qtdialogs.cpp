/*
 * Implements the dialog layer's Provider with Qt widgets: message boxes, file and folder choosers,
 * print and page setup, text input and modal runs. useQtDialogs makes it the standard provider
 * that calls through the dialogs namespace reach. Each dialog it builds is parented to the
 * application's active window and runs modally through exec. Open and save share runFileDialog,
 * which converts the request's filter with toQtFilter and widens Qt's own dialog through
 * fitFileDialog.
 */
#include "platform/qtdialogs.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QListView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <utility>

namespace dialogs {

namespace {

QWidget *parentWindow()
{
    // This is null when none of the program's windows is active; the dialog then opens without a
    // parent.
    return QApplication::activeWindow();
}

// The table is used in both directions: Button values act as bits when the boxes are built, and
// the clicked Qt button is mapped back through the same table.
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

// Qt's own file dialog opens with its columns of size, type and date and
// its side bar of places narrower than the texts they hold: they get the
// room their texts need once a folder is read, in a dialog that leaves that
// room and stays on the screen.
void fitFileDialog(QFileDialog &dialog)
{
    auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    // These are children of Qt's own dialog, looked up by object name; if any is absent, the
    // dialog is left as it is.
    if (!files || !places || !model)
        return;
    // directoryLoaded fires after each folder is read, so the columns fit again whenever the user
    // changes folder. The connection is tied to the view, so it ends with it.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, files, [files] {
        QHeaderView *header = files->header();
        int others = 0;
        for (int column = 1; column < header->count(); ++column) {
            files->resizeColumnToContents(column);
            others += header->sectionSize(column);
        }
        // The names take what is left.
        header->resizeSection(0, qMax(header->sectionSize(0), files->viewport()->width() - others));
    });
    if (auto *split = dialog.findChild<QSplitter *>(QStringLiteral("splitter"))) {
        // The widest place name, plus the frame on both sides, plus 4 pixels of slack.
        const int placesWidth = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 4;
        const QList<int> sizes = split->sizes();
        if (sizes.size() == 2 && sizes.first() < placesWidth)
            split->setSizes({placesWidth, qMax(sizes.last() - (placesWidth - sizes.first()), placesWidth)});
    }
    const QRect screen = (dialog.parentWidget() ? dialog.parentWidget()->screen() : dialog.screen())->availableGeometry();
    // At least 820x480, but always 40 and 80 pixels short of the available screen; the screen
    // limit wins, so on an 800-wide screen the width is 760.
    dialog.resize(qMin(qMax(dialog.width(), 820), screen.width() - 40),
                  qMin(qMax(dialog.height(), 480), screen.height() - 80));
}

QString runFileDialog(const FileRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parentWindow(), request.title, request.folder);
    fitFileDialog(dialog);
    dialog.setAcceptMode(mode);
    // Opening requires an existing file; saving takes any name.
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
    // An empty selection gives an empty string, the same as a cancel.
    return chosen.isEmpty() ? QString() : chosen.first();
}

// confirmText, when given, replaces the text of the dialog's confirming button.
bool runPrintDialog(QPrinter &printer, const QString &title, const QString &confirmText)
{
    QPrintDialog dialog(&printer, parentWindow());
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (!confirmText.isEmpty()) {
        // The dialog's own buttons, not those of the printer properties it holds.
        const auto *buttons = dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
        if (QPushButton *confirm = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
            confirm->setText(confirmText);
    }
    return dialog.exec() == QDialog::Accepted;
}

// Shows the program's boxes as Qt dialogs.
class QtProvider final : public Provider
{
public:
    Button message(const Message &m) override
    {
        QMessageBox box(toQtIcon(m.icon), m.title, m.text, QMessageBox::NoButton, parentWindow());
        for (const auto &[ours, qt] : kButtonMap) {
            // m.buttons is a bit mask of Button values.
            if (m.buttons & int(ours))
                box.addButton(qt);
        }
        // A box with no requested button gets Ok, so that it can still be closed.
        if (box.buttons().isEmpty())
            box.addButton(QMessageBox::Ok);
        box.exec();
        // A box left without a mapped button yields NoButton, which matches no entry, so
        // Button::None is returned.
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
        QFileDialog dialog(parentWindow(), title, start);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        fitFileDialog(dialog);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        // value(0) gives an empty string when nothing is selected.
        return dialog.selectedFiles().value(0);
    }

    bool print(QPrinter &printer, const QString &title) override { return runPrintDialog(printer, title, QString()); }

    // Qt's print dialog, whose confirming button would say "Print" although
    // the setup prints nothing: it only keeps the choices for the next print.
    bool printerSetup(QPrinter &printer, const QString &title) override
    {
        return runPrintDialog(printer, title, QStringLiteral("Nastaviť"));
    }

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
        // On cancel the starting text comes back, so a caller cannot tell a cancel from accepting
        // the text unchanged.
        return ok ? text : request.text;
    }

    int execModal(QDialog &dialog) override { return dialog.exec(); }
};

} // namespace

void useQtDialogs()
{
    // From here on, the dialogs namespace reaches these Qt boxes as its standard provider.
    setStandard(std::make_unique<QtProvider>());
}

} // namespace dialogs
