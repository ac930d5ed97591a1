#include "records/columnlabels.h"

#include "platform/recordtablemodel.h"
#include "records/customers/TfZoznam.h"
#include "records/stock/TfPolozky.h"
#include "records/stock/stockmodels.h"
#include "tests/support/windows.h"

#include <QSqlRecord>
#include <QTableView>

namespace {

using columnlabels::Table;

class ColumnLabels : public WindowsTest
{
protected:
    ColumnLabels()
        : WindowsTest({QStringLiteral("Firma")})
    {
    }

    // Every title the grid shows is the label messages give its column.
    static void expectTitlesAreLabels(const QTableView &grid, const QSqlRecord &fields, Table table)
    {
        int shown = 0;
        for (int column = 0; column < fields.count(); ++column) {
            if (grid.isColumnHidden(column))
                continue;
            ++shown;
            SCOPED_TRACE(fields.fieldName(column).toStdString());
            EXPECT_EQ(grid.model()->headerData(column, Qt::Horizontal).toString(),
                      columnlabels::of(table, fields.fieldName(column)));
        }
        EXPECT_GT(shown, 0);
    }
};

// A message names a field as the user sees it in the grid, so the labels
// follow the grids' titles.
TEST_F(ColumnLabels, TheCustomerAndStockGridsTitleTheirColumnsAsMessagesNameThem)
{
    fZoznam->show();
    expectTitlesAreLabels(*fZoznam->dbgZoznam, fZoznam->model()->record(), Table::Zoznam);
    fPolozky->show();
    expectTitlesAreLabels(*fPolozky->dbGrid1, fPolozky->goodsModel()->record(), Table::Sklad);
    expectTitlesAreLabels(*fPolozky->dbgSluzby, fPolozky->servicesModel()->record(), Table::Sluzby);
}

} // namespace
