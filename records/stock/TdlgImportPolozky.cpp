/*
 * The dialog offers goods or services as the target of imported items; runImportCommand drives the
 * run: choosing a folder, finding and reading the old table, asking through this dialog, then
 * importItems into the stock database. Each failure is told in a message box and ends the run with
 * false.
 */
#include "records/stock/TdlgImportPolozky.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "records/dbasereader.h"

#include <QDir>

TdlgImportPolozky::TdlgImportPolozky(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setupUi(this);
    // The size laid out in the form becomes the fixed size of the dialog.
    setFixedSize(size());
    connect(btOK, &QPushButton::clicked, this, &TdlgImportPolozky::btOKClick);
}

int TdlgImportPolozky::itemIndex() const
{
    if (rbTovar->isChecked())
        return 0;
    // With neither button checked the result is -1, which runImportCommand treats as goods.
    return rbSluzby->isChecked() ? 1 : -1;
}

void TdlgImportPolozky::btOKClick()
{
    accept();
}

namespace itemimport {

namespace {

const QString kTitle = QStringLiteral("Durnel");

void tell(const QString &text, dialogs::Icon icon)
{
    dialogs::message(kTitle, text, icon, int(dialogs::Button::Ok));
}

} // namespace

bool runImportCommand(const QSqlDatabase &stock, GoodsWriter &goods, QWidget *parent)
{
    const QString folder = dialogs::folder(QStringLiteral("Výber adresára programu VELMORA"), QDir::rootPath());
    if (folder.isEmpty())
        return false;
    // An empty path means the chosen folder holds no such table; nothing has been read yet.
    const QString path = dbase::findFile(folder, kOldTableFile);
    if (path.isEmpty()) {
        tell(QStringLiteral("Vo vybranom priečinku sa nenachádza databáza položiek verzie 1.xx!"), dialogs::Icon::Warning);
        return false;
    }
    QList<OldItem> items;
    try {
        items = readOldItems(path);
    } catch (const IoError &error) {
        tell(error.message() + QStringLiteral("\nŽiadna položka nebola importovaná."), dialogs::Icon::Error);
        return false;
    }

    // How the dialog was closed does not matter: it always has a choice.
    TdlgImportPolozky choice(parent);
    dialogs::execModal(choice);
    // Only 1 chooses services; 0 and -1 both give goods.
    const Target target = choice.itemIndex() == 1 ? Target::Services : Target::Goods;

    try {
        // Each duplicate code is told through the callback and skipped; the result is true only
        // when at least one row was imported.
        return importItems(stock, items, target, goods, [](qint64 code) {
                   tell(QStringLiteral("Kód %1 sa v zozname už nachádza. Položka bude vynechaná.").arg(code),
                        dialogs::Icon::Information);
               }) > 0;
    } catch (const DatabaseError &error) {
        tell(QStringLiteral("Import bol prerušený, do skladu sa nezapísala žiadna položka.\n") + error.message(),
             dialogs::Icon::Error);
        return false;
    }
}

} // namespace itemimport
