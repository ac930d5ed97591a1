#pragma once

#include "records/database.h"
#include "records/stock/stock.h"
#include "ui_TfPolozky.h"

#include <QWidget>

class GoodsModel;
class LogModel;
class QButtonGroup;
class ServicesModel;
class StockTableModel;

// The stock window: goods with their stock level and movement log, services
// with their delivery log, kept in one database file. Created once at
// start-up; closing only hides it.
class TfPolozky final : public QWidget, public Ui::TfPolozky
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfPolozky)

public:
    explicit TfPolozky(QWidget *parent = nullptr);
    ~TfPolozky() override;

    // Connects the database named in "sklad.ini", or the default file in
    // programFolder (the program's own folder when empty).
    void FormCreate(const QString &programFolder = QString());
    // New database and attach, from the window and the main window's menu.
    void btNovaSkladClick();
    void btPripojDatClick();
    void UlozCestuDB(const QString &path);
    void btExitClick();
    // The import of the previous version's items (TdlgImportPolozky.h).
    void btImportPolozkyClick();
    void rgZoradChangeBounds();
    void rgZoradSluzbySelectionChanged();
    void btZmenaDphTovaruClick();
    void btZmenaDphSluzbyClick();
    void btZmazTovarClick();
    void btZmazPracaClick();

    // ---- Putting items on the invoice (TfPolozky_invoice.cpp) --------------
    void btVlozTovarClick();
    void btVlozSluzbuClick();
    // The write-off check before printing and PDF export; false stops them.
    // Without a stock database named there is nothing to write off: true. A
    // named one that cannot be opened is reported and the write-off left
    // for later (the state unchanged): true.
    bool KontrolaOdpisu();

    // ---- For the register and the item import --------------------------------
    bool isConnected() const { return m_connection.isOpen(); }
    // A stock named in "sklad.ini" that could not be opened before (locked
    // for a moment at start-up) is tried again. True when a stock is
    // connected, false when none is named; throws DatabaseError with the
    // reason when the named one still cannot be opened.
    bool connectNamedStock();
    QSqlDatabase database() const { return m_connection.db(); }
    // The register's invoicing movements for an invoice's goods lines
    // (stock::writeInvoicingMovements), then the grids show them.
    void writeInvoicingMovements(const QString &invoiceNumber, const QList<stock::InvoicedGoods> &lines,
                                 bool overwrite);
    // Reads the rows again after others wrote into the file.
    void refresh();

    GoodsModel *goodsModel() const { return m_goods; }
    ServicesModel *servicesModel() const { return m_services; }
    LogModel *movementModel() const { return m_movements; }
    LogModel *deliveryModel() const { return m_deliveries; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupDesign();
    void connectControls();
    void connectMainWindow();
    void showDatabase();
    void closeDatabase();
    // Switches to an already checked file; the path file is written.
    void switchTo(const QString &path);
    // Reads the rows not read yet, or all of them when the file changed
    // while the window was hidden: start-up leaves them unread.
    void readRows();
    void showMovements();
    void showDeliveries();
    void refused(const QString &message);
    QString askDescription();
    int storedCurrentRow(DataNavigator &navigator, QTableView &grid, StockTableModel &model);
    void sortBy(StockTableModel &model, const QStringList &columns, int choice);

    database::Connection m_connection{QStringLiteral("conPolozky")};
    GoodsModel *m_goods = nullptr;
    ServicesModel *m_services = nullptr;
    LogModel *m_movements = nullptr;
    LogModel *m_deliveries = nullptr;
    QButtonGroup *m_goodsSort = nullptr;
    QButtonGroup *m_servicesSort = nullptr;
    bool m_stale = false; // rows changed in the file while the window was hidden
    // The sort chosen last that the lists were read in.
    int m_goodsSortApplied = 0;
    int m_servicesSortApplied = 0;
};

// The stock window; created by createStartupWindows().
extern TfPolozky *fPolozky;
// Full path of the connected stock database.
extern QString gPolozkyDB;
