/*
 * Fetches batch after batch until the model reports that no rows remain.
 */
#include "platform/readtoend.h"

#include <QSqlQueryModel>

void readToEnd(QSqlQueryModel &model)
{
    while (model.canFetchMore())
        model.fetchMore();
}
