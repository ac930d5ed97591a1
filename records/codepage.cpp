/*
 * Wraps one iconv descriptor that converts a given code page into UTF-8. The constructor opens it
 * or throws, and the destructor closes it. decode resets its shift state, converts the whole input
 * in one call, then decodes the UTF-8 into a QString.
 */
#include "records/codepage.h"

#include "platform/errors.h"

#include <QByteArray>
#include <cerrno>

namespace {

// The value iconv_open returns on failure.
const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

} // namespace

CodePageDecoder::CodePageDecoder(const char *codePage)
    : m_iconv(iconv_open("UTF-8", codePage))
{
    if (m_iconv == kInvalid)
        throw IoError(QStringLiteral("Kódová stránka %1 nie je k dispozícii.").arg(QString::fromLatin1(codePage)));
}

CodePageDecoder::~CodePageDecoder()
{
    iconv_close(m_iconv);
}

std::optional<QString> CodePageDecoder::decode(QByteArrayView bytes) const
{
    // Every code of an 8-bit page is at most four bytes of UTF-8.
    QByteArray out(bytes.size() * 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    iconv(m_iconv, nullptr, nullptr, nullptr, nullptr); // reset the state
    // Any failure yields nothing, including an invalid or incomplete sequence; partial output is
    // discarded.
    if (iconv(m_iconv, &in, &inLeft, &outPtr, &outLeft) == size_t(-1))
        return std::nullopt;
    // Trims the unused tail of the buffer, which was sized at four bytes per input byte.
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}
