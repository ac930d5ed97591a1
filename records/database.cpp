#include "records/database.h"

#include "platform/datafolder.h"
#include "platform/errors.h"
#include "platform/errortexts.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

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

} // namespace

Connection::Connection(const QString &name)
    : m_name(name)
{
    QSqlDatabase::addDatabase(kDriver, m_name);
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::open(const QString &path, Mode mode)
{
    close();
    const QFileInfo info(path);
    if (path.isEmpty())
        refuse(path, QStringLiteral("nie je zadaný názov súboru."));
    if (info.isDir())
        refuse(path, QStringLiteral("je to priečinok."));
    if (mode == Mode::Existing && !info.exists())
        refuse(path, QStringLiteral("súbor neexistuje."));

    QSqlDatabase database = QSqlDatabase::database(m_name, false);
    database.setDatabaseName(path);
    // Another program holding the file gets a few seconds before a statement fails.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!database.open()) {
        const QString text = errortexts::databaseError(database.lastError().databaseText());
        database.setDatabaseName(QString());
        refuse(path, text);
    }
    // SQLite opens any file lazily; reading its schema is what tells a
    // database from another file.
    QSqlQuery probe(database);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString text = probe.lastError().databaseText();
        probe = QSqlQuery();
        database.close();
        database.setDatabaseName(QString());
        refuse(path, text.isEmpty() ? QStringLiteral("nie je to databáza SQLite.") : errortexts::databaseError(text));
    }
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
    return QStringLiteral("Chyba databázy „%1“: %2").arg(nativePath(db.databaseName()), errortexts::databaseError(sqliteText));
}

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    if (!db.isOpen())
        throw DatabaseError(errorText(db, QStringLiteral("databáza nie je pripojená.")));
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw DatabaseError(errorText(db, query.lastError().databaseText()));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseError(errorText(db, query.lastError().databaseText()));
    return query;
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(db, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db)
{
    if (!m_db.isOpen())
        throw DatabaseError(errorText(m_db, QStringLiteral("databáza nie je pripojená.")));
    if (!m_db.transaction())
        throw DatabaseError(errorText(m_db, m_db.lastError().databaseText()));
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_open)
        return;
    if (!m_db.commit()) {
        const QString text = m_db.lastError().databaseText();
        m_db.rollback();
        m_open = false;
        throw DatabaseError(errorText(m_db, text));
    }
    m_open = false;
}

QVariant dateValue(const QDate &date)
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
}

QDate dateFromValue(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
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
