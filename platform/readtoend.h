#pragma once

class QSqlQueryModel;

// Reads every row of the model's query. A statement that can still fetch
// more holds SQLite's read lock on its file, and another copy of the program
// could not write then.
void readToEnd(QSqlQueryModel &model);
