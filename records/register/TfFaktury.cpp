// The register window's connection: start-up, a new register, attaching an
// existing one, and the path file.

#include "records/register/TfFaktury.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/lineedits.h"
#include "records/databasedialogs.h"
#include "records/newdatabasefile.h"
#include "records/register/overviewmodel.h"
#include "records/register/registerlistindex.h"
#include "records/register/registerschema.h"

#include <QDataWidgetMapper>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSqlQueryModel>
#include <QSqlTableModel>

TfFaktury *fFaktury = nullptr;

namespace {

const QString kPathFile = QStringLiteral("faktury.ini");
const QString kTitle = QStringLiteral("FAKTÚRY");

void warn(const QString &title, const QString &text)
{
    dialogs::message(title, text, dialogs::Icon::Warning, int(dialogs::Button::Ok));
}

// An empty reason shows only the first line of the message.
void invalidRegister(const QString &reason)
{
    QString text = QStringLiteral("Neplatná databáza \"faktúr\"!");
    if (!reason.isEmpty())
        text += QStringLiteral("\n") + reason;
    dialogs::message(kTitle, text, dialogs::Icon::Error, int(dialogs::Button::Ok));
}

} // namespace

// The connection is named conDoklady. FormCreate runs last, once the widgets and the main window's
// signals exist, because connecting fills the list and the status panel.
TfFaktury::TfFaktury(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_connection(QStringLiteral("conDoklady"))
{
    setupUi(this);
    setupDesign();
    lineedits::showBeginnings(*this);
    connectSignals();
    connectMainWindow();
    FormCreate();
}

TfFaktury::~TfFaktury()
{
    // The models' queries must go before the connection does.
    disconnectRegister();
    // Clears the callback so that the main window no longer calls uloz_DB on a destroyed window.
    if (fUdaje)
        fUdaje->storeInvoiceInRegister = nullptr;
}

// Without the main window nothing is wired up. The callback lets the main window store an invoice
// through this window's uloz_DB.
void TfFaktury::connectMainWindow()
{
    if (!fUdaje)
        return;
    fUdaje->storeInvoiceInRegister = [this] { return uloz_DB(); };
    connect(fUdaje->btDatabaza, &QAbstractButton::clicked, this, &TfFaktury::showRegister);
    connect(fUdaje->mnFaktury, &QAction::triggered, this, &TfFaktury::showRegister);
    guardedConnect(fUdaje->mnNoveFaktury, &QAction::triggered, this, &TfFaktury::btNovaFakturyClick);
    guardedConnect(fUdaje->mnPripojFaktury, &QAction::triggered, this, &TfFaktury::btPripojFakturyClick);
}

bool TfFaktury::isConnected() const
{
    return m_connection.isOpen();
}

// Start-up does not let a DatabaseError or other AppError out. A missing path file and a path that
// is not a file each give a warning, and a failing connection is reported; every one of these
// leaves the window without a register. gVDatabaze and gStavFaktury are reset in every case.
void TfFaktury::FormCreate()
{
    disconnectRegister();
    if (!database::pathFileExists(kPathFile)) {
        warn(QStringLiteral("FAKTURY"),
             QStringLiteral("Nenašla sa databáza \"faktúr\"! Vytvorte novú databázu alebo pripojte existujúcu."));
    } else {
        const QString path = database::readPathFile(kPathFile);
        if (!QFileInfo(path).isFile()) {
            warn(QStringLiteral("Durnel"), QStringLiteral("Neplatná adresa databázy \"faktúr\"!"));
        } else {
            try {
                connectTo(path);
                connectedShown();
            } catch (const AppError &error) {
                // The program starts without a register; the user attaches another.
                reportError(error);
            }
        }
    }
    gVDatabaze = false;
    gStavFaktury = 0;
}

void TfFaktury::btNovaFakturyClick()
{
    if (isConnected()
        && !dialogs::confirm(kTitle, QStringLiteral("Skutočne chcete odpojiť aktívnu databázu \"faktúr\" a vytvoriť novú?")))
        return;
    const QString path = databasedialogs::askNewDatabase();
    if (path.isEmpty()) {
        warn(kTitle, QStringLiteral("Vytvorenie databázy nebolo úspešné! Zopakujte postup, alebo kontaktujte autora aplikácie."));
        return;
    }
    // Made on a connection of its own, so that a failure leaves the
    // connected register as it is.
    try {
        // fresh is destroyed, closing its file, at the end of the try block, before connectTo
        // opens the same file on m_connection.
        database::Connection fresh(QStringLiteral("conDoklady-new"));
        fresh.open(path, database::Connection::Mode::Create);
        newdatabasefile::refuseForeignTables(fresh, invoiceregister::tableNames());
        invoiceregister::createTables(fresh.db(), QDate::currentDate());
    } catch (const DatabaseError &error) {
        dialogs::message(kTitle,
                         QStringLiteral("Vytvorenie databázy nebolo úspešné!\n") + error.message(),
                         dialogs::Icon::Error, int(dialogs::Button::Ok));
        return;
    }
    connectTo(path);
    connectedShown();
    UlozCestuDB(m_connection.path());
    dialogs::message(kTitle, QStringLiteral("Aktívna databáza: ") + QDir::toNativeSeparators(m_connection.path()),
                     dialogs::Icon::Information, int(dialogs::Button::Ok));
}

// Checks the chosen file on a connection of its own, so the connected register stays open while
// the file is examined. A register counts as current when its INFO table has a VERZIA column,
// compared without case. True means the caller may connect to the file.
bool TfFaktury::acceptAttach(const QString &path)
{
    database::Connection chosen(QStringLiteral("conDoklady-check"));
    try {
        chosen.open(path);
        const bool current = chosen.hasTables({QStringLiteral("INFO")})
                             && chosen.columns(QStringLiteral("INFO")).contains(QStringLiteral("VERZIA"), Qt::CaseInsensitive);
        if (!current) {
            // Only a version-1 register is upgraded; any other file is no register.
            if (!invoiceregister::isVersion1Register(chosen)) {
                invalidRegister(invoiceregister::notRegisterReason(path));
                return false;
            }
            if (dialogs::message(kTitle, QStringLiteral("Staršia verzia databázy. Vykoná sa aktualizácia."),
                                 dialogs::Icon::Warning, int(dialogs::Button::Ok) | int(dialogs::Button::Cancel))
                != dialogs::Button::Ok) {
                // The connected register stays; without one the file is
                // still tried as it is.
                if (database::pathFileExists(kPathFile))
                    return false;
            } else {
                // The upgrade writes the chosen file on the check connection, before it is ever
                // connected, and hasRegisterTables below must then accept the result.
                invoiceregister::upgradeFromVersion1(chosen.db(), QDate::currentDate());
            }
        }
        if (!invoiceregister::hasRegisterTables(chosen)) {
            invalidRegister(invoiceregister::notRegisterReason(path));
            return false;
        }
    } catch (const DatabaseError &error) {
        invalidRegister(error.message());
        return false;
    }
    return true;
}

void TfFaktury::btPripojFakturyClick()
{
    if (isConnected()
        && !dialogs::confirm(kTitle, QStringLiteral("Skutočne chcete odpojiť aktívnu databázu \"faktúr\" a pripojiť inú?")))
        return;
    const QString path = databasedialogs::askExistingDatabase();
    if (path.isEmpty() || !acceptAttach(path))
        return;
    // connectTo first disconnects the current register, so on failure the previous path is opened
    // again. With no previous register, the window stays disconnected.
    const QString previous = m_connection.path();
    try {
        connectTo(path);
    } catch (const DatabaseError &error) {
        invalidRegister(error.message());
        if (!previous.isEmpty())
            connectTo(previous);
        return;
    }
    connectedShown();
    UlozCestuDB(path);
    dialogs::message(kTitle, QStringLiteral("Aktívna databáza: ") + QDir::toNativeSeparators(m_connection.path()),
                     dialogs::Icon::Information, int(dialogs::Button::Ok));
}

void TfFaktury::UlozCestuDB(const QString &cesta)
{
    database::writePathFile(kPathFile, cesta);
}

// The journal is changed only after the table check, so a refused file is closed untouched. The
// model is then built on the open connection with edits held until an explicit submit, and
// reloadList(0) fills the list last.
void TfFaktury::connectTo(const QString &path)
{
    disconnectRegister();
    m_connection.open(path);
    if (!invoiceregister::hasRegisterTables(m_connection)) {
        m_connection.close();
        throw DatabaseError(QStringLiteral("Súbor „%1“ nie je databáza faktúr.").arg(QDir::toNativeSeparators(path)));
    }
    m_connection.leaveWalJournal();
    invoiceregister::tryEnsureIndexes(m_connection.db());
    invoiceregister::tryEnsureListIndex(m_connection.db());
    invoiceregister::cacheListIndexPages(m_connection.db());
    m_current = new OverviewModel(this, m_connection.db());
    m_current->setTable(QStringLiteral("FAKTURY"));
    m_current->setEditStrategy(QSqlTableModel::OnManualSubmit);
    setupMapper();
    reloadList(0);
}

// The mapping is cleared before the model is deleted, and the model is deleted before the
// connection closes, because queries must not outlive their connection. The ids and the edit flag
// are zeroed so that nothing refers to the old register.
void TfFaktury::disconnectRegister()
{
    m_currentId = 0;
    m_invoiceId = 0;
    m_editing = false;
    if (m_mapper)
        m_mapper->clearMapping();
    delete m_current;
    m_current = nullptr;
    if (m_list)
        m_list->clear();
    if (m_items)
        m_items->clear();
    m_connection.close();
}

// The first status panel shows the connected file.
void TfFaktury::connectedShown()
{
    m_panels[0]->setText(QDir::toNativeSeparators(m_connection.path()));
    enableMainWindowCommands();
}

// Enables the main window's database buttons and menu items, along with btPrijem.
void TfFaktury::enableMainWindowCommands()
{
    if (fUdaje) {
        for (QWidget *control : {static_cast<QWidget *>(fUdaje->btDatabaza), static_cast<QWidget *>(fUdaje->btUlozFakDB)})
            control->setEnabled(true);
        fUdaje->mnFaktury->setEnabled(true);
        fUdaje->mnUlozFakDb->setEnabled(true);
    }
    btPrijem->setEnabled(true);
}
