#pragma once

#include "records/database.h"
#include "records/register/register.h"
#include "records/register/registerlistmodel.h"
#include "ui_TfFaktury.h"

#include <QWidget>
#include <exception>

class OverviewDelegate;
class OverviewModel;
class QDataWidgetMapper;
class QLabel;
class QSqlQueryModel;
class QSqlRecord;
class QSqlTableModel;

// The register of issued invoices: its connection, the list of stored
// invoices with the items of the current one, storing the main window's
// invoice and loading a stored one back. Created hidden at start-up; the
// main window shows it without blocking itself.
class TfFaktury final : public QWidget, public Ui::TfFaktury
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfFaktury)

public:
    explicit TfFaktury(QWidget *parent = nullptr);
    ~TfFaktury() override;

    // ---- Connection (TfFaktury.cpp) -----------------------------------------
    // Connects the register named in "faktury.ini" at start-up.
    void FormCreate();
    void btNovaFakturyClick();
    void btPripojFakturyClick();
    // Writes the path file.
    void UlozCestuDB(const QString &cesta);
    bool isConnected() const;
    database::Connection &connection() { return m_connection; }

    // ---- Store and load (TfFaktury_store.cpp) ------------------------------
    // Stores the main window's invoice; true when it is in the register.
    bool uloz_DB();
    // After the invoice numbered number was printed or exported: writes its
    // issue state into its row (a cancelled or paid one keeps its state).
    void recordIssueState(const QString &number, int state);
    // Recomputes the amounts of the current invoice from its stored items.
    void prepocitajFakturu();
    // Loads the current invoice into the main window.
    void btVyberClick();
    // The stock's writer of invoicing movements; none while no stock is
    // connected (goods rows are then stored without movements).
    void setInvoicingMovements(invoiceregister::InvoicingMovements *movements) { m_movements = movements; }

    // ---- The window's commands (TfFaktury_window.cpp) ----------------------
    void rgZoradSelectionChanged();
    void chbPrehladChange();
    void dbnFakturyBeforeAction(DataNavigator::Button button, bool &cancel);
    void btnStornoClick();
    void btnDatumUhradyClick();
    void btnZmazUhraduClick();
    void btPrijemClick();
    void btExitClick();
    // Shows the page of the current stored invoice.
    void btNahladFakturyClick();
    // Shows the window on top, restored.
    void showRegister();

    // The key of the invoice the register stands on; 0 when there is none.
    qint64 currentId() const { return m_currentId; }
    // Makes the invoice with this key the current one.
    void goTo(qint64 id);
    invoiceregister::SortOrder sortOrder() const;
    QSqlQueryModel *listModel() const { return m_list; }

private:
    void setupDesign();
    void connectSignals();
    void connectMainWindow();
    void setupMapper();

    // Makes path the connected register (after it passed its checks);
    // throws DatabaseError and leaves nothing connected when it fails.
    void connectTo(const QString &path);
    void disconnectRegister();
    void connectedShown();
    void enableMainWindowCommands();
    // Checks a chosen file on a separate connection before it replaces the
    // connected register; false after telling the user why not.
    bool acceptAttach(const QString &path);

    // The list in the current order, standing on keepId where it can.
    void reloadList(qint64 keepId);
    void currentRowChanged();
    // Takes the grid back to the current invoice after the edits of the
    // overview panel refused a move to another row, then says why.
    void refuseRowChange(std::exception_ptr reason);
    void returnToCurrentRow();
    // Makes the current invoice's row the grid's current and selected one.
    void selectCurrentRow();
    void showCurrent();
    void navigatorAction(DataNavigator::Button button);
    void moveBy(int step);
    // Tells the user that the invoice numbered number was stored without the
    // movements of its goods rows, and why.
    void stockNotUpdated(const QString &number);
    // Writes the overview panel's pending edits; false after telling the
    // user why they were refused (they then stay pending).
    bool post(bool reloadAfter = true);
    // As post, but throws ConversionError or DatabaseError when refused.
    void writeEdits();
    void showPaymentDate(const QSqlRecord &record);
    void cancelEdits();
    void startEditing();

    database::Connection m_connection;
    RegisterListModel *m_list = nullptr;
    QSqlQueryModel *m_items = nullptr;
    OverviewModel *m_current = nullptr;
    QDataWidgetMapper *m_mapper = nullptr;
    OverviewDelegate *m_overviewDelegate = nullptr;
    QList<QLabel *> m_panels;
    qint64 m_currentId = 0;
    int m_currentRow = -1; // its row in the list; -1 when there is none
    bool m_editing = false;
    bool m_loadingCurrent = false;
    bool m_returningToCurrent = false;
    bool m_placed = false;
    // How much the window grew to show the overview panel.
    int m_overviewGrowth = 0;
    invoiceregister::InvoicingMovements *m_movements = nullptr;
    // The register row of the main window's invoice: the one it was loaded
    // from or last stored into; 0 before either and after the register
    // changed (its number is then asked about before an overwrite).
    qint64 m_invoiceId = 0;
};

// The register window; created by createStartupWindows().
extern TfFaktury *fFaktury;
