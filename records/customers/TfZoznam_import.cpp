/*
 * Imports the customers of the previous version's table into the connected customer list. The user
 * picks the old program's folder and the old table is read whole. Any edit pending in the grid is
 * stored, and the customers are appended in one transaction before the grid is reread. Each
 * failure is reported in a message box and ends the command.
 */
#include "records/customers/TfZoznam.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/recordtablemodel.h"
#include "records/customers/customerimport.h"
#include "records/dbasereader.h"

#include <QDir>

namespace {

const QString kTitle = QStringLiteral("Odberateľ");

void tell(const QString &title, const QString &text, dialogs::Icon icon)
{
    dialogs::message(title, text, icon, int(dialogs::Button::Ok));
}

} // namespace

void TfZoznam::btImportZoznamClick()
{
    // Without a connection there is neither a database to write to nor a model to reread below.
    if (!isConnected()) {
        tell(QString(), QStringLiteral("Nie je pripojená databáza odberateľov!"), dialogs::Icon::Warning);
        return;
    }
    const QString folder = dialogs::folder(QStringLiteral("Výber adresára programu VELMORA"), QDir::rootPath());
    if (folder.isEmpty())
        return;
    // Nothing is written into the old program's folder.
    const QString path = dbase::findFile(folder, customerimport::kOldTableFile);
    if (path.isEmpty()) {
        tell(QStringLiteral("Durnel"), QStringLiteral("Vo vybranom priečinku sa nenachádza databáza odberateľov verzie 1.xx!"),
             dialogs::Icon::Warning);
        return;
    }

    QList<customerimport::OldCustomer> customers;
    try {
        customers = customerimport::readOldCustomers(path);
    } catch (const IoError &error) {
        tell(kTitle, error.message() + QStringLiteral("\nŽiadny odberateľ nebol importovaný."), dialogs::Icon::Error);
        return;
    }
    // An edit the file refuses stops the import before anything is appended; postRow has already
    // told the user.
    if (!postRow())
        return;

    customerimport::Result result;
    try {
        result = customerimport::importCustomers(m_connection.db(), customers, [](const QString &name) {
            return dialogs::confirm(kTitle, QStringLiteral("Odberateľ ") + name
                                                + QStringLiteral(" sa v zozname už nachádza. Chcete vytvoriť ďalší záznam s rovnakým menom?"));
        });
    } catch (const DatabaseError &error) {
        // The transaction inside importCustomers was rolled back when the error left it, so
        // rereading shows the list as it was.
        m_model->select();
        tell(kTitle, QStringLiteral("Import bol prerušený, do zoznamu sa nezapísal žiadny odberateľ.\n") + error.message(),
             dialogs::Icon::Error);
        return;
    }
    m_model->select();
    // Customers skipped because the user declined a duplicate are not reported; only those without
    // a name are counted.
    if (result.withoutName > 0)
        tell(kTitle, QStringLiteral("Odberatelia bez mena (%1) neboli importovaní.").arg(result.withoutName),
             dialogs::Icon::Information);
}
