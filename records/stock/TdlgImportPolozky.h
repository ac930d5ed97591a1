#pragma once

#include "records/stock/itemimport.h"
#include "ui_TdlgImportPolozky.h"

#include <QDialog>

// The choice of the table that the previous version's items go to.
class TdlgImportPolozky final : public QDialog, public Ui::TdlgImportPolozky
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TdlgImportPolozky)

public:
    explicit TdlgImportPolozky(QWidget *parent = nullptr);

    // The chosen item of rgImport: 0 goods, 1 services.
    int itemIndex() const;
    void btOKClick();
};

namespace itemimport {

// The stock window's "Import dát z verzie 1.xx": asks for the old program's
// folder, reads its "polozky.dbf", asks whether the items are goods or
// services and appends them to the stock database in one transaction; what
// fails is told and nothing of the run stays. True when rows were added,
// so the stock window re-reads its lists.
bool runImportCommand(const QSqlDatabase &stock, GoodsWriter &goods, QWidget *parent = nullptr);

} // namespace itemimport
