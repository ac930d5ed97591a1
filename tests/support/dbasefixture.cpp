/*
 * Writes dBASE tables through the DBF functions of shapefil.h for the import tests. write creates
 * the file, adds the fields, writes each row with its texts converted by encode from UTF-8 to the
 * code page, closes the file and renames it to the path asked for. It then rewrites byte 29 of the
 * header, the language driver, through readBytes and writeBytes. writeOldCustomers and
 * writeOldItems only supply the fixed field layouts of the two old tables.
 */
#include "tests/support/dbasefixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <iconv.h>
#include <shapefil.h>

namespace dbasefixture {

namespace {

// Converts with iconv. When the code page has no converter the test fails and the result is empty.
QByteArray encode(const QString &text, const char *codePage)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open(codePage, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv cannot write " << codePage;
        return {};
    }
    // A single-byte code page never needs more bytes than the UTF-8 text, since each character
    // takes at least one UTF-8 byte: "č" is two bytes in UTF-8 and one in CP852.
    QByteArray out(utf8.size() + 1, '\0');
    char *in = const_cast<char *>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    // On a character the code page lacks, iconv stops there; the test fails, and the part
    // converted so far is still returned.
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1))
        ADD_FAILURE() << "not in " << codePage << ": " << text.toStdString();
    iconv_close(cd);
    // outLeft is the unused tail, so this keeps just the bytes written. An empty text gives an
    // empty result.
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

} // namespace

void write(const QString &path, const QList<Field> &fields, const QList<QStringList> &rows, const char *codePage,
           quint8 languageDriver)
{
    // Removes any earlier file so the new table starts from nothing.
    QFile::remove(path);
    // The library names the file with a lower-case extension.
    const QString written = path.chopped(4) + QStringLiteral(".dbf");
    DBFHandle handle = DBFCreate(QFile::encodeName(written).constData());
    ASSERT_NE(handle, nullptr) << path.toStdString();
    for (const Field &field : fields)
        ASSERT_GE(DBFAddNativeFieldType(handle, field.name, field.type, field.width, field.decimals), 0) << field.name;
    int record = 0;
    // The row is a copy, so dropping the marker leaves the caller's list as it was.
    for (QStringList row : rows) {
        const bool deleted = row.value(0) == QStringLiteral("*deleted*");
        if (deleted)
            row.removeFirst();
        // Missing trailing values read as empty texts. For a number field that writes NULL; for a
        // text field it writes an empty text.
        for (int i = 0; i < fields.size(); ++i) {
            const QString value = row.value(i);
            if (fields[i].type == 'N' || fields[i].type == 'F') {
                if (value.isEmpty())
                    DBFWriteNULLAttribute(handle, record, i);
                else
                    DBFWriteDoubleAttribute(handle, record, i, value.toDouble());
            } else {
                DBFWriteStringAttribute(handle, record, i, encode(value, codePage).constData());
            }
        }
        if (deleted)
            DBFMarkRecordDeleted(handle, record, 1);
        ++record;
    }
    DBFClose(handle);
    if (written != path) {
        ASSERT_TRUE(QFile::rename(written, path));
    }

    // The header is 32 bytes, so anything shorter means the file was not written.
    QByteArray bytes = readBytes(path);
    ASSERT_GT(bytes.size(), 32);
    bytes[29] = char(languageDriver);
    writeBytes(path, bytes);
}

void writeOldCustomers(const QString &path, const QList<QStringList> &rows, const char *codePage,
                       quint8 languageDriver)
{
    const QList<Field> fields = {
        {"CISLO", 'N', 10}, {"MENO", 'C', 100}, {"ULICA", 'C', 50}, {"MESTO", 'C', 20}, {"PSC", 'C', 6},
        {"TELEFON", 'C', 20}, {"FAX", 'C', 20}, {"MOBIL", 'C', 20}, {"EMAIL", 'C', 40}, {"ICO", 'C', 15},
        {"DIC", 'C', 15}, {"BANKA", 'C', 30}, {"UCET", 'C', 15}, {"KOD", 'C', 5}, {"WEB", 'C', 40},
        {"ICDPH", 'C', 15},
    };
    QList<QStringList> numbered;
    int number = 0;
    for (const QStringList &row : rows) {
        QStringList full = row;
        const bool deleted = full.value(0) == QStringLiteral("*deleted*");
        // Numbers rows 1, 2, … in order, deleted ones included, and puts the number after the
        // marker so the marker stays first: {"*deleted*", "B"} becomes {"*deleted*", "2", "B"}.
        full.insert(deleted ? 1 : 0, QString::number(++number));
        numbered << full;
    }
    write(path, fields, numbered, codePage, languageDriver);
}

QStringList oldCustomer(const QString &name)
{
    QStringList row{name};
    // The name plus 14 empty texts makes one value for each of the 15 fields after CISLO.
    for (int i = 1; i < 15; ++i)
        row << QString();
    return row;
}

void writeOldItems(const QString &path, const QList<QStringList> &rows, const char *codePage, quint8 languageDriver)
{
    const QList<Field> fields = {
        {"CISLO", 'N', 9}, {"NAZOV", 'C', 100}, {"MJ", 'C', 10}, {"CENA", 'N', 12, 2}, {"DPH", 'N', 3},
    };
    // Unlike customers, item rows bring their own CISLO.
    write(path, fields, rows, codePage, languageDriver);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file and an empty one both give an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncates, so the file ends up holding exactly the given bytes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(bytes);
}

} // namespace dbasefixture
