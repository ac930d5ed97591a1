/*
 * Wraps the program's SQLite files behind named Qt SQL connections and turns every failure into a
 * DatabaseError whose text names the file. Connection opens a file only after confirming it is a
 * readable database, and exec and scalar run one prepared statement with positional values.
 * Transaction holds a write lock from BEGIN IMMEDIATE until commit, or its destructor rolls back.
 * Attachment adds a second file to a connection so both commit together, which is why each file is
 * first taken off a WAL journal. Path files in the data folder remember which database a list
 * uses.
 */
#include "records/database.h"

#include "platform/datafolder.h"
#include "platform/errors.h"
#include "platform/errortexts.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

namespace database {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void refuse(const QString &path, const QString &reason)
{
    throw DatabaseError(QStringLiteral("Súbor „%1“ nie je možné otvoriť ako databázu: %2")
                            .arg(nativePath(path), reason));
}

QSqlQuery execNaming(const QSqlDatabase &db, const QString &file, const QString &sql, const QVariantList &values)
{
    // Every statement of the module passes here, so a closed connection is reported in the same
    // words everywhere.
    if (!db.isOpen())
        throw DatabaseError(errorText(file, QStringLiteral("databáza nie je pripojená.")));
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw DatabaseError(errorText(file, errortexts::databaseError(query.lastError())));
    // Values bind by position, in the order of the ? placeholders.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseError(errorText(file, errortexts::databaseError(query.lastError())));
    return query;
}

bool isBusy(const QSqlError &error)
{
    // SQLITE_BUSY, or one of its extended codes.
    return (error.nativeErrorCode().toInt() & 0xff) == 5;
}

// Whether another program holds the file so that no one else may write it:
// a connection of its own that waits for nobody tries to take it whole. The
// file is opened only as it exists, never created.
bool heldByAnother(const QString &file)
{
    // The fixed connection name means probes must not overlap; each is removed before the function
    // returns.
    const QString name = QStringLiteral("durnel-lock-probe");
    bool held = false;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(kDriver, name);
        // The path is percent-encoded into a file URI, the form in which the mode parameter is
        // understood once QSQLITE_OPEN_URI is set.
        probe.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        probe.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=0"));
        if (probe.open()) {
            QSqlQuery begin(probe);
            // Getting the exclusive lock means no one else holds the file, and it is rolled back
            // at once so the probe keeps nothing; a failure other than busy counts as not held.
            if (begin.exec(QStringLiteral("BEGIN EXCLUSIVE")))
                QSqlQuery(probe).exec(QStringLiteral("ROLLBACK"));
            else
                held = isBusy(begin.lastError());
        }
        // The block ends and destroys probe before removeDatabase, so the connection is no longer
        // in use when it is removed.
        probe.close();
    }
    QSqlDatabase::removeDatabase(name);
    return held;
}

QString quotedFiles(const QStringList &files)
{
    QStringList quoted;
    for (const QString &file : files)
        quoted << QStringLiteral("„%1“").arg(nativePath(file));
    // Two files give „a.db“ a „b.db“: each native path quoted, joined by " a ".
    return quoted.join(QStringLiteral(" a "));
}

// A failure of a statement that takes every file on the connection at once
// (the begin or the commit of a transaction over two files): a lock names
// the file another program holds; what cannot be told to come from one of
// them says that it is one of them. Run once the transaction is over, so
// that the connection holds none of them itself.
QString connectionErrorText(const QSqlDatabase &db, const QSqlError &error)
{
    const QString reason = errortexts::databaseError(error);
    QStringList files;
    QSqlQuery list(db);
    // Each row of database_list holds the schema name in column 1 and the file in column 2; temp
    // and schemas without a file are left out.
    if (list.exec(QStringLiteral("PRAGMA database_list"))) {
        while (list.next()) {
            const QString file = list.value(2).toString();
            if (list.value(1).toString() != QLatin1String("temp") && !file.isEmpty())
                files << file;
        }
    }
    // The listing query is released so this connection holds no statement while the probes try to
    // lock the files.
    list = QSqlQuery();
    // With fewer than two files the failure can only belong to the one file, so it is named
    // directly.
    if (files.size() < 2)
        return errorText(db, reason);
    QStringList held;
    if (isBusy(error)) {
        for (const QString &file : std::as_const(files)) {
            if (heldByAnother(file))
                held << file;
        }
    }
    // With main and one attached file and a busy error: if only the attached file is held, only it
    // is named; if both are held, both are; if neither is found held, the text says it is one of
    // them.
    if (held.size() == 1)
        return errorText(held.first(), reason);
    if (!held.isEmpty())
        return QStringLiteral("Chyba databáz %1: %2").arg(quotedFiles(held), reason);
    return QStringLiteral("Chyba jednej z databáz %1: %2").arg(quotedFiles(files), reason);
}

bool isWal(const Tables &tables)
{
    return scalar(tables, QStringLiteral("PRAGMA %1.journal_mode").arg(tables.schema))
               .toString()
               .compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

// A file that another tool switched to a WAL journal is turned back to the
// rollback journal, which SQLite needs to commit two files at once. That
// works only while no other connection has the file open.
bool leaveWal(const Tables &tables)
{
    try {
        if (!isWal(tables))
            return true;
        scalar(tables, QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(tables.schema));
        // The mode is read again because a switch that cannot take place leaves the file in WAL.
        return !isWal(tables);
    } catch (const DatabaseError &) {
        // A database error while reading or switching counts as the file not having left WAL.
        return false;
    }
}

} // namespace

void requireRollbackJournal(const Tables &tables)
{
    if (!leaveWal(tables))
        throw DatabaseError(errorText(tables.file,
                                      QStringLiteral("súbor používa žurnál WAL a má ho otvorený iný program; "
                                                     "zápis do dvoch súborov naraz by nebol celistvý. Zatvorte "
                                                     "ostatné programy, ktoré s ním pracujú.")));
}

Connection::Connection(const QString &name)
    : m_name(name)
{
    // Registered once for the object's life without a file; open sets the file later.
    QSqlDatabase::addDatabase(kDriver, m_name);
}

Connection::~Connection()
{
    close();
    // Closed first so the named connection is no longer open when it is removed.
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::open(const QString &path, Mode mode)
{
    // The previous file is dropped first, so a failed open leaves the connection closed, not still
    // on the old file.
    close();
    const QFileInfo info(path);
    if (path.isEmpty())
        refuse(path, QStringLiteral("nie je zadaný názov súboru."));
    if (info.isDir())
        refuse(path, QStringLiteral("je to priečinok."));
    // Only Mode::Existing refuses a missing file; another mode lets SQLite create it.
    if (mode == Mode::Existing && !info.exists())
        refuse(path, QStringLiteral("súbor neexistuje."));

    QSqlDatabase database = QSqlDatabase::database(m_name, false);
    database.setDatabaseName(path);
    // Another program holding the file gets a few seconds before a statement fails.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!database.open()) {
        const QString text = errortexts::databaseError(database.lastError());
        // Clearing the name leaves no file set on the failed connection.
        database.setDatabaseName(QString());
        refuse(path, text);
    }
    // SQLite opens any file lazily; reading its schema is what tells a
    // database from another file.
    QSqlQuery probe(database);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString text = probe.lastError().databaseText();
        // The query is released before close so no statement is still open on the connection.
        probe = QSqlQuery();
        database.close();
        database.setDatabaseName(QString());
        // An empty driver text is reported as the file not being an SQLite database.
        refuse(path, text.isEmpty() ? QStringLiteral("nie je to databáza SQLite.") : errortexts::databaseError(text));
    }
}

void Connection::leaveWalJournal()
{
    // leaveWal's result is ignored: this only tries, and a file still in WAL is caught when
    // requireRollbackJournal runs.
    if (isOpen())
        leaveWal(tablesOf(db()));
}

void Connection::close()
{
    QSqlDatabase database = QSqlDatabase::database(m_name, false);
    if (database.isOpen())
        database.close();
    database.setDatabaseName(QString());
}

bool Connection::isOpen() const
{
    return db().isOpen();
}

QString Connection::path() const
{
    const QSqlDatabase database = db();
    return database.isOpen() ? database.databaseName() : QString();
}

QSqlDatabase Connection::db() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Connection::hasTables(const QStringList &tables) const
{
    if (!isOpen())
        return false;
    for (const QString &table : tables) {
        // NOCASE lets Zoznam match a table created as zoznam, in line with the lower-case column
        // check.
        const QVariant found = scalar(db(),
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
            {table});
        if (found.toInt() == 0)
            return false;
    }
    return true;
}

QStringList Connection::columns(const QString &table) const
{
    QStringList names;
    if (!isOpen())
        return names;
    QSqlQuery query = exec(db(), QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QString errorText(const QSqlDatabase &db, const QString &sqliteText)
{
    return errorText(db.databaseName(), sqliteText);
}

QString errorText(const QString &file, const QString &sqliteText)
{
    return QStringLiteral("Chyba databázy „%1“: %2").arg(nativePath(file), errortexts::databaseError(sqliteText));
}

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    return execNaming(db, db.databaseName(), sql, values);
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(db, sql, values);
    // No row gives an invalid QVariant, which findByName reads as no match.
    return query.next() ? query.value(0) : QVariant();
}

Tables tablesOf(const QSqlDatabase &db)
{
    // A plain connection's own file is always its main schema.
    return {db, QStringLiteral("main"), db.databaseName()};
}

QSqlQuery exec(const Tables &tables, const QString &sql, const QVariantList &values)
{
    return execNaming(tables.db, tables.file, sql, values);
}

QVariant scalar(const Tables &tables, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(tables, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db)
{
    if (!m_db.isOpen())
        throw DatabaseError(errorText(m_db, QStringLiteral("databáza nie je pripojená.")));
    QSqlQuery begin(m_db);
    // IMMEDIATE takes the write lock at once, so a file held by another program fails here, after
    // the busy timeout, before any statement has run.
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throw DatabaseError(connectionErrorText(m_db, begin.lastError()));
    m_open = true;
}

Transaction::~Transaction()
{
    // Without commit, for instance when an exception leaves the scope, every change since BEGIN is
    // undone.
    if (m_open)
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
}

void Transaction::commit()
{
    if (!m_open)
        return;
    QSqlQuery end(m_db);
    if (!end.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = end.lastError();
        // A commit that could not lock the files leaves the transaction open.
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        // Marked closed so the destructor does not roll back a second time.
        m_open = false;
        // The error text is built after the rollback, when the connection no longer holds the
        // files.
        throw DatabaseError(connectionErrorText(m_db, error));
    }
    m_open = false;
}

Attachment::Attachment(const QSqlDatabase &db, const QString &path, const QString &schema)
    : m_tables{db, QStringLiteral("main"), path}
{
    const QFileInfo file(path);
    if (!file.isFile())
        throw DatabaseError(errorText(path, QStringLiteral("súbor neexistuje.")));
    // SQLite would lock the same file against itself.
    if (file.canonicalFilePath() == QFileInfo(db.databaseName()).canonicalFilePath()) {
        // The file is the connection's own, so nothing is attached and the destructor detaches
        // nothing; only its journal is checked.
        requireRollbackJournal(m_tables);
        return;
    }
    // One a failed job could not detach goes first.
    QSqlQuery(db).exec(QStringLiteral("DETACH DATABASE ") + schema);
    // The path is bound as a value; the schema name cannot be bound and is pasted in.
    exec(m_tables, QStringLiteral("ATTACH DATABASE ? AS ") + schema, {path});
    m_attached = true;
    // Until here statements on m_tables addressed main; from here they address the attached file.
    m_tables.schema = schema;
    try {
        // Both files must be off WAL. If either check fails, the attachment is undone here before
        // the error goes on, because a constructor that throws never runs the destructor.
        requireRollbackJournal(m_tables);
        requireRollbackJournal(tablesOf(db));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("DETACH DATABASE ") + schema);
        throw;
    }
}

Attachment::~Attachment()
{
    if (m_attached)
        QSqlQuery(m_tables.db).exec(QStringLiteral("DETACH DATABASE ") + m_tables.schema);
}

QVariant dateValue(const QDate &date)
{
    // A valid date is stored as yyyy-MM-dd text; an invalid one becomes a null string, so the
    // column gets NULL.
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
}

QDate dateFromValue(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    // Only the first ten characters are parsed, so text with a time after the date still reads as
    // its day.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

bool pathFileExists(const QString &fileName)
{
    return textfile::isFile(datafolder::file(fileName));
}

QString readPathFile(const QString &fileName)
{
    return textfile::readFirstLine(datafolder::file(fileName));
}

void writePathFile(const QString &fileName, const QString &databasePath)
{
    textfile::writeLines(datafolder::ensure() + fileName, {databasePath});
}

} // namespace database
