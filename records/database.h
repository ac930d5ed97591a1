#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The small layer every database window of the program stands on: one named
// SQLite connection per window, statements with bound values only, a
// transaction guard and the one-line path files of the data folder.
// Failures throw DatabaseError (platform/errors.h) with a Slovak text that
// names the file and gives SQLite's reason in Slovak (platform/errortexts).
namespace database {

// One named QSQLITE connection on one database file, owned by a window.
// The connection is removed when the object goes; models and queries on it
// must be gone by then (declare the Connection before them).
class Connection final
{
public:
    enum class Mode {
        Existing, // the file must exist and be an SQLite database
        Create,   // a missing file is created; an existing one must be SQLite
    };

    explicit Connection(const QString &name);
    ~Connection();
    Q_DISABLE_COPY_MOVE(Connection)

    // Closes any open file first. Refuses a folder, a missing file (in
    // Existing mode) and a file that is not an SQLite database; on refusal
    // the connection is left closed and DatabaseError is thrown. Opening
    // changes nothing in the file.
    void open(const QString &path, Mode mode = Mode::Existing);
    // A file another tool switched to a WAL journal goes back to the
    // rollback journal, which SQLite needs to commit two files at once.
    // Called once the file passed the checks of the window that uses it, so
    // that a file the program refuses is left as it was. Does nothing while
    // another program holds the file: the store then refuses to go on
    // (requireRollbackJournal).
    void leaveWalJournal();
    void close();
    bool isOpen() const;
    // The file of the open connection, or an empty text.
    QString path() const;
    QString name() const { return m_name; }
    QSqlDatabase db() const;

    // True when every named table exists (SQLite compares names without case).
    bool hasTables(const QStringList &tables) const;
    // The column names of a table in their order; empty when there is none.
    QStringList columns(const QString &table) const;

private:
    QString m_name;
};

// How long a statement waits for a file another connection or program is
// writing before it fails with "database is locked".
constexpr int kBusyTimeoutMs = 3000;

// Runs one statement with its values bound in order. Throws DatabaseError
// naming the database file and what SQLite said.
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// The first column of the first row of a query, or an invalid QVariant when
// there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// The text of a database failure: the file and SQLite's reason in Slovak.
QString errorText(const QSqlDatabase &db, const QString &sqliteText);
QString errorText(const QString &file, const QString &sqliteText);

// The tables of one database file on a connection: the connection's own file
// ("main") or a file attached to it. Failures of statements run through it
// name that file.
struct Tables
{
    QSqlDatabase db;
    QString schema = QStringLiteral("main");
    QString file;

    // A table of this file, qualified by its schema: "sklad.Tovar".
    QString operator()(const char *table) const { return schema + u'.' + QLatin1String(table); }
};
// The connection's own file.
Tables tablesOf(const QSqlDatabase &db);
QSqlQuery exec(const Tables &tables, const QString &sql, const QVariantList &values = {});
QVariant scalar(const Tables &tables, const QString &sql, const QVariantList &values = {});

// A file that another tool switched to a WAL journal goes back to the
// rollback journal, which SQLite needs to commit two files at once. Only a
// connection that alone holds the file can switch it: a connection of this
// program that holds the file must do so before the file is attached to
// another one. Throws DatabaseError naming the file when another program
// holds it.
void requireRollbackJournal(const Tables &tables);

// Begins a transaction that will write. BEGIN IMMEDIATE takes the write lock
// of every file on the connection at once, so that a second writer (another
// copy of the program) waits for it within the busy timeout instead of
// failing half-way. Rolls back when it goes out of scope without commit(),
// so that a failure half-way leaves the files as they were.
class Transaction final
{
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

// A second database file attached to a connection for one job, so that one
// transaction writes both files and SQLite commits them together (the
// files keep a rollback journal, never WAL, or the commit would not be
// atomic over both). Detached when it goes out of scope; attach before the
// Transaction begins, SQLite attaches nothing inside one. The connection's
// own file is not attached twice: its tables are then reached in "main".
class Attachment final
{
public:
    // Throws DatabaseError naming the file when it is missing, is no
    // database or keeps a WAL journal that cannot be turned back.
    Attachment(const QSqlDatabase &db, const QString &path, const QString &schema);
    ~Attachment();
    Q_DISABLE_COPY_MOVE(Attachment)

    const Tables &tables() const { return m_tables; }

private:
    Tables m_tables;
    bool m_attached = false;
};

// Dates are stored as ISO text (yyyy-MM-dd) so that they sort and other
// SQLite tools read them. An invalid date gives a null value.
QVariant dateValue(const QDate &date);
// A stored date back; invalid for a null or unreadable value.
QDate dateFromValue(const QVariant &value);

// The path files of the data folder ("faktury.ini", "odberatel.ini",
// "sklad.ini"): one line, the full path of a database file.
bool pathFileExists(const QString &fileName);
// The first line of the path file, or an empty text when there is none.
QString readPathFile(const QString &fileName);
// Replaces the path file through the program's one save path. The path is
// kept whole, whatever its length.
void writePathFile(const QString &fileName, const QString &databasePath);

} // namespace database
