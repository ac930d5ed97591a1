/*
 * Reads dBASE III and IV tables in two passes. readHeader first parses and cross-checks the raw
 * header with QFile, and only then does the dBASE library from shapefil.h open the file, through a
 * file hook that hands it the exact path that was found. readTable maps each requested field to
 * its descriptor index by upper-case name and confirms that the library sees the same field count,
 * record count and indexes. It then converts every record that is not marked deleted through a
 * TableReader, which decodes text with the code page named by the language driver byte and parses
 * numbers. Every failure becomes an IoError naming the file.
 */
#include "records/dbasereader.h"

#include "platform/errors.h"
#include "platform/errortexts.h"
#include "records/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <shapefil.h>

namespace dbase {

namespace {

constexpr int kFileHeaderSize = 32;
constexpr int kFieldDescriptorSize = 32;
constexpr char kHeaderTerminator = 0x0D;

struct FieldDescriptor
{
    QByteArray name;
    char type = 0;
    int width = 0;
};

struct Header
{
    quint32 records = 0;
    int headerLength = 0;
    int recordLength = 0;
    quint8 languageDriver = 0;
    QList<FieldDescriptor> fields;
};

// Every refusal ends the read by throwing IoError; the path is shown with native separators.
[[noreturn]] void refuse(const QString &path, const QString &reason)
{
    throw IoError(QStringLiteral("Súbor „%1“ nie je možné načítať: %2").arg(QDir::toNativeSeparators(path), reason));
}

[[noreturn]] void refuseDamaged(const QString &path)
{
    refuse(path, QStringLiteral("súbor je poškodený (jeho hlavička nezodpovedá obsahu)."));
}

// Little-endian 16-bit read: bytes 0x41 and 0x01 give 0x0141, which is 321.
quint16 word(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// Two little-endian words, low word first, as the 32-bit record count at offset 4 is stored.
quint32 dword(const QByteArray &bytes, int at)
{
    return quint32(word(bytes, at)) | quint32(word(bytes, at + 2)) << 16;
}

bool isDbaseVersion(quint8 version)
{
    // dBASE III and IV tables, with or without a memo file.
    return version == 0x03 || version == 0x83 || version == 0x8B || version == 0xCB;
}

// Accepts only non-empty names made of printable ASCII, with no blank and no control byte.
bool isFieldName(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}

// Everything the dBASE library will trust is checked against the file here:
// the field list must end where the header says, the fields must fill the
// record exactly and the records must be in the file.
Header readHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(path, QStringLiteral("súbor sa nedá otvoriť (%1).").arg(errortexts::fileError(file)));
    const qint64 fileSize = file.size();
    const QByteArray start = file.read(kFileHeaderSize);
    if (start.size() < kFileHeaderSize || !isDbaseVersion(quint8(start[0])))
        refuse(path, QStringLiteral("nie je to tabuľka dBASE."));

    Header header;
    header.records = dword(start, 4);
    header.headerLength = word(start, 8);
    header.recordLength = word(start, 10);
    header.languageDriver = quint8(start[29]);
    // The header must hold the 32-byte file header, at least one 32-byte descriptor and the
    // terminator (65 bytes), and it cannot be longer than the file.
    if (header.headerLength < kFileHeaderSize + kFieldDescriptorSize + 1 || header.headerLength > fileSize)
        refuseDamaged(path);

    const QByteArray descriptors = file.read(header.headerLength - kFileHeaderSize);
    if (descriptors.size() != header.headerLength - kFileHeaderSize)
        refuseDamaged(path);
    int at = 0;
    bool terminated = false;
    QSet<QByteArray> names;
    // Descriptors are read 32 bytes at a time until the terminator byte. A partial descriptor at
    // the end stops the loop without setting terminated, and that is refused below.
    while (at < descriptors.size()) {
        if (descriptors[at] == kHeaderTerminator) {
            terminated = true;
            break;
        }
        if (at + kFieldDescriptorSize > descriptors.size())
            break;
        FieldDescriptor field;
        const QByteArray rawName = descriptors.mid(at, 11);
        // The name is the first 11 bytes, cut at the first NUL and upper-cased. "odb" followed by
        // NULs gives "ODB", and two names that differ only in case count as duplicates.
        field.name = rawName.left(rawName.indexOf('\0') < 0 ? 11 : rawName.indexOf('\0')).toUpper();
        field.type = descriptors[at + 11];
        field.width = quint8(descriptors[at + 16]);
        if (!isFieldName(field.name) || field.width == 0 || names.contains(field.name))
            refuseDamaged(path);
        names.insert(field.name);
        header.fields << field;
        at += kFieldDescriptorSize;
    }
    if (!terminated || header.fields.isEmpty())
        refuseDamaged(path);

    // Example: fields of widths 10 and 5 need a record length of 16, the extra byte being the
    // deletion flag.
    int width = 1; // the deletion flag
    for (const FieldDescriptor &field : std::as_const(header.fields))
        width += field.width;
    if (width != header.recordLength)
        refuseDamaged(path);
    // The count must fit an int for the loop in readTable, and the header plus all records must
    // fit in the file: a 97-byte header with 3 records of 16 bytes needs at least 145 bytes.
    // 64-bit arithmetic keeps the product from overflowing.
    if (header.records > quint32(std::numeric_limits<int>::max())
        || qint64(header.headerLength) + qint64(header.records) * header.recordLength > fileSize)
        refuse(path, QStringLiteral("súbor je skrátený alebo poškodený (hlavička udáva %1 záznamov, súbor ich neobsahuje).")
                         .arg(header.records));

    // Memo fields get their own message. Any type other than C, N, F, L and D is refused, even for
    // a field that is never requested.
    for (const FieldDescriptor &field : std::as_const(header.fields)) {
        if (field.type == 'M')
            refuse(path, QStringLiteral("obsahuje pole typu memo („%1“), ktoré program nenačíta.")
                             .arg(QString::fromLatin1(field.name)));
        if (!QByteArrayView("CNFLD").contains(field.type))
            refuse(path, QStringLiteral("pole „%1“ má typ, ktorý program nepozná.").arg(QString::fromLatin1(field.name)));
    }
    return header;
}

// DBFClose runs when the handle goes out of scope, including when a refusal throws in the middle
// of a read.
struct DbfCloser
{
    void operator()(DBFInfo *handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

// The dBASE library opens "<name>.dbf" or "<name>.DBF" in place of the name
// it is given; the file found under any other spelling ("Odberatel.Dbf")
// would be missed. Its file hooks hand it the file that was found.
thread_local const QByteArray *foundTable = nullptr;

// Returning nullptr makes the library's open of any other file fail. For the table itself, the
// requested name is ignored and the found path is opened with the access mode the library asked
// for.
SAFile openFoundTable(const char *requested, const char *access)
{
    // Only the table itself: no code-page file beside it.
    if (!foundTable || !QByteArray(requested).toLower().endsWith(".dbf"))
        return nullptr;
    return reinterpret_cast<SAFile>(std::fopen(foundTable->constData(), access));
}

// foundTable points at a local and is set only around DBFOpenLL, so it is cleared before
// returning. thread_local keeps reads on other threads apart.
DbfHandle openTable(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openFoundTable;
    foundTable = &file;
    DbfHandle handle(DBFOpenLL(file.constData(), "rb", &hooks));
    foundTable = nullptr;
    return handle;
}

// Numbers may be padded on either side: "  12.50 " becomes "12.50".
QByteArray trimmedBlanks(QByteArray bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == ' ')
        --end;
    qsizetype begin = 0;
    while (begin < end && bytes[begin] == ' ')
        ++begin;
    return bytes.mid(begin, end - begin);
}

// Text keeps its leading blanks and loses only the trailing padding of the fixed-width field.
QString withoutPadding(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

class TableReader final
{
public:
    TableReader(const QString &path, DBFHandle handle, const char *codePage)
        : m_path(path)
        , m_handle(handle)
        , m_codePage(codePage)
        , m_decoder(codePage)
    {
    }

    // The library returns the field as a string. A null pointer means the record could not be
    // read, and that is treated as damage. Text goes through the decoder, which fails on a byte
    // the code page lacks; numbers go to number().
    QVariant value(int record, int fieldIndex, const Field &field) const
    {
        const char *raw = DBFReadStringAttribute(m_handle, record, fieldIndex);
        if (!raw)
            refuseDamaged(m_path);
        const QByteArray bytes(raw);
        if (field.kind == FieldKind::Text) {
            const std::optional<QString> text = m_decoder.decode(bytes);
            if (!text)
                refuse(m_path, QStringLiteral("záznam č. %1, pole „%2“: text obsahuje znak, ktorý kódová stránka %3 nepozná.")
                                   .arg(record + 1)
                                   .arg(QString::fromLatin1(field.name), QString::fromLatin1(m_codePage)));
            return withoutPadding(*text);
        }
        return number(record, field, trimmedBlanks(bytes), DBFIsAttributeNULL(m_handle, record, fieldIndex));
    }

private:
    // Empty or null fields become zero of the requested kind. Integer fields must hold a whole
    // value within qint32: "12.0" reads as 12, while "12.5" and "3000000000" are refused, even
    // though the value is returned as qint64.
    QVariant number(int record, const Field &field, const QByteArray &text, bool isNull) const
    {
        if (text.isEmpty() || isNull)
            return field.kind == FieldKind::Integer ? QVariant(qint64(0)) : QVariant(0.0);
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            refuseValue(record, field, text, QStringLiteral("nie je číslo"));
        if (field.kind == FieldKind::Number)
            return value;
        if (value != std::trunc(value) || value < std::numeric_limits<qint32>::min()
            || value > std::numeric_limits<qint32>::max())
            refuseValue(record, field, text, QStringLiteral("nie je celé číslo"));
        return qint64(value);
    }

    // Record numbers are shown counting from 1, so record 0 is reported as record 1.
    [[noreturn]] void refuseValue(int record, const Field &field, const QByteArray &text, const QString &what) const
    {
        refuse(m_path, QStringLiteral("záznam č. %1, pole „%2“: hodnota „%3“ %4.")
                           .arg(record + 1)
                           .arg(QString::fromLatin1(field.name), QString::fromLatin1(text), what));
    }

    QString m_path;
    DBFHandle m_handle;
    const char *m_codePage;
    CodePageDecoder m_decoder;
};

// Text needs a character field, while Integer and Number accept N or F. A logical or date field
// can therefore be in the file but can never be requested.
bool kindFits(FieldKind kind, char type)
{
    return kind == FieldKind::Text ? type == 'C' : (type == 'N' || type == 'F');
}

} // namespace

// The exact name is tried first. Otherwise the first directory entry, hidden files included, whose
// name matches without case is used, so "ODBERATEL.DBF" is found for "odberatel.dbf".
QString findFile(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

// Any byte not listed gives nullptr, and readTable refuses the table with that byte in its
// message.
const char *codePageOf(quint8 languageDriver)
{
    switch (languageDriver) {
    case 0x01: return "CP437";
    case 0x02: return "CP850";
    case 0x03: return "CP1252";
    case 0x1F: // Czech
    case 0x22: // Hungarian
    case 0x23: // Polish
    case 0x40: // Romanian
    case 0x64: // Eastern European MS-DOS
    case 0x87: // Slovenian
        return "CP852";
    case 0xC8: return "CP1250";
    default: return nullptr;
    }
}

QList<Record> readTable(const QString &path, const QList<Field> &fields)
{
    const Header header = readHeader(path);
    const char *codePage = codePageOf(header.languageDriver);
    if (!codePage)
        refuse(path, QStringLiteral("tabuľka používa neznámy jazykový ovládač (0x%1), jej texty nie je možné previesť.")
                         .arg(header.languageDriver, 2, 16, QLatin1Char('0')));

    // Each requested field is looked up by its upper-cased name, because readHeader upper-cased
    // the stored names. indexes holds the field's position among the file's fields, in request
    // order.
    QList<int> indexes;
    for (const Field &field : fields) {
        const auto found = std::find_if(header.fields.cbegin(), header.fields.cend(),
                                        [&](const FieldDescriptor &d) { return d.name == field.name.toUpper(); });
        if (found == header.fields.cend())
            refuse(path, QStringLiteral("chýba v ňom pole „%1“.").arg(QString::fromLatin1(field.name)));
        if (!kindFits(field.kind, found->type))
            refuse(path, QStringLiteral("pole „%1“ nemá očakávaný typ.").arg(QString::fromLatin1(field.name)));
        indexes << int(found - header.fields.cbegin());
    }

    const DbfHandle handle = openTable(path);
    if (!handle)
        refuse(path, QStringLiteral("súbor sa nedá otvoriť ako tabuľka dBASE."));
    // The library must see the table exactly as checked above.
    if (DBFGetFieldCount(handle.get()) != header.fields.size()
        || quint32(DBFGetRecordCount(handle.get())) != header.records)
        refuseDamaged(path);
    // The library's own lookup of each requested name must land on the same index, so that the
    // library and the checked header agree on which column is read.
    for (int i = 0; i < indexes.size(); ++i) {
        if (DBFGetFieldIndex(handle.get(), fields[i].name.constData()) != indexes[i])
            refuseDamaged(path);
    }

    // The reader borrows the raw handle, so handle must stay alive until the loop ends.
    const TableReader reader(path, handle.get(), codePage);
    QList<Record> records;
    const int count = int(header.records);
    // The reserve counts deleted records too, so it can exceed the size of the result.
    records.reserve(count);
    for (int r = 0; r < count; ++r) {
        if (DBFIsRecordDeleted(handle.get(), r))
            continue;
        Record record;
        record.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            record << reader.value(r, indexes[i], fields[i]);
        records << record;
    }
    return records;
}

} // namespace dbase
