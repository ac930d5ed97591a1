#pragma once

#include "records/database.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Faults the database files meet in use, made with SQLite and the file
// system themselves, and a dump of a file to compare it before and after.
namespace databasefaults {

// Every row of every table of the file, table by table in key order, read on
// a connection of its own.
inline QStringList dump(const QString &path)
{
    QStringList rows;
    {
        database::Connection reader(QStringLiteral("databasefaults-dump"));
        reader.open(path);
        QStringList tables;
        QSqlQuery names = database::exec(
            reader.db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (names.next())
            tables << names.value(0).toString();
        for (const QString &table : tables) {
            QSqlQuery query = database::exec(reader.db(), QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table));
            while (query.next()) {
                QStringList values{table};
                for (int i = 0; i < query.record().count(); ++i)
                    values << (query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString());
                rows << values.join(u'|');
            }
        }
    }
    return rows;
}

// Makes a file read-only for this process while it lives: by its permissions,
// and where the process runs with rights that ignore them, by the file
// system's immutable flag.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path)
        : m_path(path)
        , m_permissions(QFile::permissions(path))
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (QFileInfo(path).isWritable())
            m_immutable = setImmutable(true);
    }
    ~ReadOnlyFile()
    {
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(m_path, m_permissions);
    }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // False when the file could still be written.
    bool active() const { return !QFileInfo(m_path).isWritable() || m_immutable; }

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString m_path;
    QFile::Permissions m_permissions;
    bool m_immutable = false;
};

} // namespace databasefaults
