#pragma once

#include <QByteArrayView>
#include <QString>

#include <iconv.h>
#include <optional>

// Converts the text of one 8-bit code page to Unicode through iconv.
class CodePageDecoder final
{
public:
    // Throws IoError when iconv does not know the code page.
    explicit CodePageDecoder(const char *codePage);
    ~CodePageDecoder();
    Q_DISABLE_COPY_MOVE(CodePageDecoder)

    // Nothing when the bytes hold a code the page does not define.
    std::optional<QString> decode(QByteArrayView bytes) const;

private:
    iconv_t m_iconv;
};
