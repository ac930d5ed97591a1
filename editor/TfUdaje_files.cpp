// The invoice file commands of the main window: open, save, save as, the
// save-before-discard step, and the writer and reader of the file itself.
// The file is written whole, read only as far as its version's lines go, and
// never held open between commands: "closing" the current file is just
// dropping its binding (gFakAssigned).

#include "editor/TfUdaje.h"

#include "editor/invoicefile.h"
#include "editor/invoicestate.h"
#include "page/itemgrid.h"
#include "platform/comboindex.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/openedits.h"
#include "platform/productname.h"
#include "platform/textfile.h"

#include <QHash>

#include <functional>

namespace {

using invoicefile::Assignment;
using invoicefile::HeaderField;
using invoicefile::Kind;

const QString kFakFilter = QStringLiteral("Fakturačný súbor (*.fak)|*.fak");

// The open and save dialogs of invoice files; only saving asks before
// overwriting.
dialogs::FileRequest invoiceFileDialog(bool forSaving)
{
    dialogs::FileRequest request;
    request.filter = kFakFilter;
    request.defaultSuffix = QStringLiteral("fak");
    request.confirmOverwrite = forSaving;
    return request;
}

// Makes path the current invoice file and shows it in the caption.
void bindCurrentFile(TfUdaje &window, const QString &path)
{
    gFakFile = path;
    gFakAssigned = true;
    gFakFileName = path;
    window.setWindowTitle(product::captionWith(path));
}

// The controls of the file's header fields, found by name in one pass.
class FileControls
{
public:
    explicit FileControls(TfUdaje &window) : m_window(window)
    {
        // Windows owned by the main window (the options window) have
        // controls of the same names; only the main window's own count.
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            if (widget->window() == &window)
                m_byName.insert(widget->objectName(), widget);
        }
    }

    template <typename T>
    T *control(const HeaderField &entry) const
    {
        T *widget = qobject_cast<T *>(m_byName.value(QLatin1String(entry.control)));
        Q_ASSERT_X(widget, "FileControls", entry.control);
        return widget;
    }

    // The text of a field's line as the writer puts it.
    QString lineText(const HeaderField &entry) const
    {
        switch (entry.kind) {
        case Kind::Text:
            if (entry.cell >= 0)
                return control<StringGrid>(entry)->cells(0, entry.cell);
            if (isDate(entry))
                return control<DateEdit>(entry)->text();
            return control<QLineEdit>(entry)->text();
        case Kind::ItemIndex:
            return numbers::toText(qint64(typedItemIndex(*control<QComboBox>(entry))));
        case Kind::SpinValue:
            return numbers::toText(qint64(control<QSpinBox>(entry)->value()));
        case Kind::Rate:
            return numbers::toText(control<QDoubleSpinBox>(entry)->value());
        case Kind::CurrencyWord:
            return invoicefile::switchWord(entry.kind, checked(entry), m_window.cbMena->currentText());
        default:
            return invoicefile::switchWord(entry.kind, checked(entry));
        }
    }

    // Converts a value as the reader sets it into the step that sets its
    // control. A value that does not convert (a number that is not one, a
    // text longer than its edit holds) throws here, so that converting every
    // value first leaves the window untouched when one of them cannot be set.
    std::function<void()> setter(const Assignment &a) const
    {
        const HeaderField &entry = *a.field;
        switch (entry.kind) {
        case Kind::Text:
            if (entry.cell >= 0) {
                return [grid = control<StringGrid>(entry), cell = entry.cell, text = a.text] {
                    grid->setCells(0, cell, text);
                };
            }
            if (isDate(entry))
                return [date = control<DateEdit>(entry), text = a.text] { date->setText(text); };
            return [edit = wholeTextEdit(entry, a), text = a.text] { edit->setText(text); };
        case Kind::ItemIndex:
            return [box = control<QComboBox>(entry), index = numbers::toInt32(a.text)] { setItemIndex(*box, index); };
        case Kind::SpinValue:
            return [spin = control<QSpinBox>(entry), value = numbers::toInt32(a.text)] { spin->setValue(value); };
        case Kind::Rate:
            return [spin = control<QDoubleSpinBox>(entry), value = numbers::toDouble(a.text)] { spin->setValue(value); };
        default:
            return [box = control<QCheckBox>(entry), state = a.checked ? Qt::Checked : Qt::Unchecked] {
                box->setCheckState(state);
            };
        }
    }

private:
    // A greyed box (the cancelled mark at design) counts as unchecked.
    bool checked(const HeaderField &entry) const
    {
        return control<QCheckBox>(entry)->checkState() == Qt::Checked;
    }

    bool isDate(const HeaderField &entry) const
    {
        return qobject_cast<DateEdit *>(m_byName.value(QLatin1String(entry.control))) != nullptr;
    }

    // The edit of a text field that holds the value whole. A value longer
    // than the edit holds stops the reading as a number that does not
    // convert does; Qt would cut it, and a save write the cut back.
    QLineEdit *wholeTextEdit(const HeaderField &entry, const Assignment &a) const
    {
        QLineEdit *edit = control<QLineEdit>(entry);
        if (a.text.size() > edit->maxLength())
            throw ConversionError(QStringLiteral("Hodnota v riadku %1 súboru má %2 znakov, pole ich pojme najviac %3.")
                                      .arg(a.line)
                                      .arg(a.text.size())
                                      .arg(edit->maxLength()));
        return edit;
    }

    // -1 clears the choice; any other index outside the list leaves it.
    static void setItemIndex(QComboBox &box, int index)
    {
        if (index >= -1 && index < box.count())
            box.setCurrentIndex(index);
    }

    const TfUdaje &m_window;
    QHash<QString, QWidget *> m_byName;
};

} // namespace

void TfUdaje::connectFiles()
{
    guardedConnect(btOtvor, &QAbstractButton::clicked, this, &TfUdaje::MenuItem2Click);
    guardedConnect(mnOtvor, &QAction::triggered, this, &TfUdaje::MenuItem2Click);
    guardedConnect(mnUloz, &QAction::triggered, this, &TfUdaje::sbUlozFakClick);
    guardedConnect(mnUlozAko, &QAction::triggered, this, &TfUdaje::MenuItem4Click);
}

void TfUdaje::uloz()
{
    const FileControls controls(*this);
    invoicefile::InvoiceFileContent content;
    const auto entries = invoicefile::fields();
    for (std::size_t i = 0; i < entries.size(); ++i)
        content.values[i] = controls.lineText(entries[i]);
    for (int row = 1; row <= itemgrid::kRows; ++row) {
        invoicefile::ItemRow cells;
        for (int col = 0; col < itemgrid::kColumns; ++col)
            cells[col] = sgPolozky->cells(col, row);
        content.rows << cells;
    }

    // Replaced through a temporary file: a failed write throws here and
    // leaves the previous file, the last number and gZmena as they were.
    textfile::writeLines(gFakFile, invoicefile::toLines(content));
    rememberSavedNumber();
}

bool TfUdaje::citaj(const QString &path)
{
    textfile::LineReader reader(path, textfile::kInvoiceFileLimit);
    const std::optional<QByteArray> first = reader.next();
    const QString firstLine = first ? invoicefile::decodeLine(*first) : QString();
    if (!KontrolaVerzie(firstLine)) {
        gFakFileName.clear();
        gZmena = false;
        MenuItem20Click();
        return false;
    }

    const invoicefile::Version version = invoicefile::versionOf(firstLine);
    // Only the lines of the version's layout are read; the rest of the file
    // is left alone however long it is.
    QList<QByteArray> lines;
    if (first)
        lines = QList<QByteArray>{*first} + reader.next(invoicefile::layout(version).lastLine - 1);
    const invoicefile::InvoiceFileContent content = invoicefile::parse(version, lines);
    const FileControls controls(*this);
    // Every value is converted first: a damaged or foreign file stops here,
    // with the invoice in the window untouched, as a half-read one could be
    // saved over that file.
    QList<std::function<void()>> header;
    for (const Assignment &a : invoicefile::headerAssignments(version, content))
        header << controls.setter(a);
    QList<std::function<void()>> lacking;
    for (const Assignment &a : invoicefile::lackingValues(version))
        lacking << controls.setter(a);

    sgPolozky->clearCells();
    for (int row = 1; row <= itemgrid::kRows; ++row)
        gRowFlag[row] = 0;
    // In the order of the lines, so that each control's change reaction sees
    // the ones before it (the other currency locks the dual display).
    for (const auto &set : header)
        set();
    for (int r = 0; r < content.rows.size(); ++r) {
        for (int col = 0; col < itemgrid::kColumns; ++col)
            sgPolozky->setCells(col, r + 1, content.rows[r][col]);
    }
    for (const auto &set : lacking)
        set();
    return true;
}

bool TfUdaje::KontrolaVerzie(const QString &FirstLine)
{
    using dialogs::Button;
    switch (invoicefile::checkVersion(FirstLine)) {
    case invoicefile::VersionVerdict::Read:
        return true;
    case invoicefile::VersionVerdict::AskOldVersion:
        return dialogs::confirm(QString(), invoicefile::kOldVersionQuestion);
    case invoicefile::VersionVerdict::Damaged:
        dialogs::message(product::name(), invoicefile::kDamagedMessage, dialogs::Icon::Warning,
                         int(Button::Ok));
        return false;
    case invoicefile::VersionVerdict::Newer:
        dialogs::message(product::name(), invoicefile::kNewerMessage, dialogs::Icon::Information,
                         int(Button::Ok));
        return false;
    }
    return false;
}

void TfUdaje::MenuItem2Click()
{
    commitOpenEdits(*this);
    if (gZmena && !ZapisFakturu())
        return;
    gFakAssigned = false;

    const QString path = dialogs::openFile(invoiceFileDialog(false));
    if (path.isEmpty())
        return;
    // The file becomes the current one only once it has been read: one that
    // cannot be read leaves the window as a cancelled open does, so that no
    // later save writes over it.
    if (!citaj(path))
        return;
    bindCurrentFile(*this, path);
    gZmena = false;
}

void TfUdaje::sbUlozFakClick()
{
    commitOpenEdits(*this);
    if (gFakAssigned)
        uloz();
    else
        MenuItem4Click();
}

void TfUdaje::MenuItem4Click()
{
    commitOpenEdits(*this);
    const QString path = dialogs::saveFile(invoiceFileDialog(true));
    if (path.isEmpty())
        return;
    bindCurrentFile(*this, path);
    uloz();
}

bool TfUdaje::ZapisFakturu()
{
    using dialogs::Button;
    if (!dialogs::confirm(product::name(), QStringLiteral("Chcete uložiť vytvorenú faktúru?"),
                          int(Button::Yes) | int(Button::No)))
        return true;
    if (!kontrola())
        return false;

    if (gFakAssigned) {
        uloz();
        gFakAssigned = false;
        return true;
    }
    // A store made here leaves the last-number file alone.
    if (gVDatabaze)
        return storeInRegister();
    if (dialogs::confirm(product::name(),
                         QStringLiteral("Chcete uložiť vytvorenú faktúru do databázy faktúr?")))
        return storeInRegister();

    return saveToChosenFile();
}

bool TfUdaje::saveToChosenFile()
{
    // The caller drops the invoice right after, so the name is neither
    // kept nor shown.
    const QString path = dialogs::saveFile(invoiceFileDialog(true));
    if (path.isEmpty())
        return false;
    gFakFile = path;
    gFakAssigned = true;
    uloz();
    gFakAssigned = false;
    return true;
}
