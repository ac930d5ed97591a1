#pragma once

#include <QFileDevice>
#include <QSqlError>
#include <QString>

// The reasons Qt's file layer and SQLite give for a failure come in English
// (the system's texts, Qt's own file texts, SQLite's messages). The program
// shows them to the user in Slovak through these functions.
namespace errortexts {

// The Slovak reason of the last failure of file: its errorString() when
// known, else a reason by the kind of failure.
QString fileError(const QFileDevice &file);
// The same for a text and kind already taken from a file.
QString fileError(const QString &qtText, QFileDevice::FileError kind);

// SQLite's text of a failed statement or connection (or, where SQLite said
// nothing, the text of Qt's driver) in Slovak. A text that is none of these
// (the program's own Slovak reasons) is kept as it is; an empty one becomes
// a general reason.
QString databaseError(const QString &sqliteText);
// The same for the error of a query or a model.
QString databaseError(const QSqlError &error);

} // namespace errortexts
