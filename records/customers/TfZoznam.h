#pragma once

#include "records/database.h"
#include "ui_TfZoznam.h"

#include <QWidget>

#include <memory>

class QAbstractItemModel;
class QDataWidgetMapper;
class QLabel;
class RecordTableModel;

// The customer list: the user's business partners in the customer
// database, edited in the grid and the side panel, picked into the main
// window's customer block and saved from it.
class TfZoznam final : public QWidget, public Ui::TfZoznam
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfZoznam)

public:
    explicit TfZoznam(QWidget *parent = nullptr);
    ~TfZoznam() override;

    // Connects the database of "odberatel.ini", or the default one.
    void fZoznamCreate();
    // "Nová databáza" and the main window's "Nová databáza odberateľov".
    void btNovaOdberatelClick();
    // "Pripojiť databázu" and the main window's "Pripojiť databázu odberateľov".
    void btPripojDatClick();
    // Writes "odberatel.ini" with the path. Throws IoError.
    void UlozCestuDB(const QString &path);
    // Copies the current customer into the main window and hides the list.
    void btVyberClick();
    // Saves the main window's customer into the list.
    void Uloz();
    void btExitClick();
    // Imports the previous version's customers (TfZoznam_import.cpp).
    void btImportZoznamClick();

    bool isConnected() const { return m_connection.isOpen(); }
    // The rows the grid shows, read once the window has been shown or a
    // command needed them; null while no database is connected.
    RecordTableModel *model() const { return m_model.get(); }
    QString statusText() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupGrid();
    void connectSignals();
    void connectMainWindow();
    void showFromMainWindow();
    // Opens the file and shows its customers. Throws DatabaseError when it
    // is no customer database; the list is then disconnected.
    void connectTo(const QString &path, database::Connection::Mode mode = database::Connection::Mode::Existing);
    void disconnectDatabase();
    // Gives the grid a model (or none) and frees the selection model of the
    // one before.
    void setGridModel(QAbstractItemModel *model);
    // Back to the database named by the path file, when there is one.
    void reconnectFromPathFile();
    // Puts what the user typed into the side panel into the current row.
    void takePanelEdits();
    // Stores the row the user edited in the grid or the side panel (an open
    // cell editor's text too); false when the file refused it (the user was
    // told).
    bool postRow();
    // Reads the rows on the window's first showing or for the first command
    // that needs them: start-up leaves them unread. Throws DatabaseError.
    void readRows();
    void makeCurrent(qint64 number);
    void showFirstRow();

    database::Connection m_connection{QStringLiteral("conOdberatel")};
    std::unique_ptr<RecordTableModel> m_model;
    QDataWidgetMapper *m_mapper = nullptr;
    QLabel *m_statusPanel = nullptr;
};

// The customer list; created by createStartupWindows().
extern TfZoznam *fZoznam;
