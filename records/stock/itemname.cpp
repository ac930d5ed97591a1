/*
 * Splits an item name that is too long for one invoice line into two parts, counting UTF-8 bytes.
 * The name is measured with blanks and control bytes trimmed from both ends. A split is made at a
 * blank when one is close enough to the limit. Otherwise the cut falls back to the start of a
 * whole letter.
 */
#include "records/stock/itemname.h"

#include <QByteArray>

namespace itemname {

namespace {

constexpr int kOneLine = 52;
constexpr int kBlankFrom = 53; // byte positions counted from 1
constexpr int kBlankTo = 36;
constexpr int kCut = 50;

QByteArray trimmedBytes(const QByteArray &bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    // Any byte up to 32 counts as blank here, so tabs and other control bytes are trimmed along
    // with spaces.
    while (begin < end && quint8(bytes[begin]) <= 32)
        ++begin;
    while (end > begin && quint8(bytes[end - 1]) <= 32)
        --end;
    return bytes.mid(begin, end - begin);
}

bool isContinuationByte(char byte)
{
    return (quint8(byte) & 0xC0) == 0x80;
}

} // namespace

WrappedName wrap(const QString &name)
{
    const QByteArray bytes = trimmedBytes(name.toUtf8());
    const qsizetype length = bytes.size();
    // A short name is returned untrimmed. Only a split works on the trimmed bytes.
    if (length <= kOneLine)
        return {name, QString()};

    // The loop scans from byte 53 down to byte 36 in 1-based positions. For a 60-byte name with
    // its blank at position 45, the first part is bytes 1 to 44 and the rest is bytes 46 to 60.
    for (int position = kBlankFrom; position >= kBlankTo; --position) {
        if (bytes[position - 1] == ' ')
            return {QString::fromUtf8(bytes.left(position - 1)), QString::fromUtf8(bytes.mid(position))};
    }

    // Step back to the start of a letter that byte 51 would split.
    qsizetype cut = kCut;
    // bytes[50] is the 51st byte. While it continues a multi-byte letter, the cut moves back, so
    // left(cut) never ends inside that letter.
    while (cut > 0 && isContinuationByte(bytes[cut]))
        --cut;
    return {QString::fromUtf8(bytes.left(cut)), QString::fromUtf8(bytes.mid(cut))};
}

} // namespace itemname
