#include "page/pdfdocument.h"

#include "platform/errors.h"
#include "platform/numbers.h"

#include <hpdf.h>
#include <zlib.h>

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <vector>

namespace page {

namespace {

// libharu reports errors through a callback; the calls' results are
// checked as well, so the callback only keeps the first code for the text.
struct HaruError
{
    HPDF_STATUS code = HPDF_OK;
};

void onHaruError(HPDF_STATUS code, HPDF_STATUS /*detail*/, void *data)
{
    auto *error = static_cast<HaruError *>(data);
    if (error->code == HPDF_OK)
        error->code = code;
}

struct DocumentDeleter
{
    void operator()(HPDF_Doc pdf) const { HPDF_Free(pdf); }
};
using Document = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocumentDeleter>;

[[noreturn]] void fail(const HaruError &error)
{
    throw IoError(QStringLiteral("Dokument PDF sa nepodarilo vytvoriť (chyba knižnice PDF 0x%1).")
                      .arg(QString::number(error.code, 16).toUpper()));
}

void check(HPDF_STATUS status, const HaruError &error)
{
    if (status != HPDF_OK)
        fail(error.code != HPDF_OK ? error : HaruError{status});
}

[[noreturn]] void compressionFailed()
{
    throw IoError(QStringLiteral("Obrázok strany sa nepodarilo skomprimovať."));
}

// The page is deflated in this many strips of rows, whatever the machine, so
// that a picture always gives the same file.
constexpr int kStrips = 8;

// One strip of rows as 8-bit RGB without padding, deflated without a header
// at zlib's fastest level: a page of text compresses almost as well as at
// the default level in a fraction of the time. A strip before the last ends
// on a byte boundary without closing the stream, so the strips follow each
// other as one stream. Each row is converted into one small buffer, so no
// second copy of the page is made.
struct Strip
{
    QByteArray deflated;
    uLong adler = adler32(0, nullptr, 0);
    uLong rawSize = 0;
    bool ok = false;
};

Strip deflateStrip(const QImage &source, int firstRow, int endRow, bool last)
{
    Strip strip;
    const int width = source.width();
    const auto rowBytes = static_cast<uInt>(width * 3);
    strip.rawSize = uLong(rowBytes) * uLong(endRow - firstRow);
    std::vector<Bytef> row(rowBytes);

    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return strip;
    // Room for the whole strip and the few bytes of its end.
    strip.deflated.resize(qsizetype(deflateBound(&zs, strip.rawSize)) + 64);
    zs.next_out = reinterpret_cast<Bytef *>(strip.deflated.data());
    zs.avail_out = static_cast<uInt>(strip.deflated.size());
    int status = Z_OK;
    for (int y = firstRow; y < endRow && status == Z_OK; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[3 * x] = Bytef(qRed(pixels[x]));
            row[3 * x + 1] = Bytef(qGreen(pixels[x]));
            row[3 * x + 2] = Bytef(qBlue(pixels[x]));
        }
        strip.adler = adler32(strip.adler, row.data(), rowBytes);
        zs.next_in = row.data();
        zs.avail_in = rowBytes;
        const int flush = y + 1 < endRow ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        status = deflate(&zs, flush);
        if (zs.avail_in != 0 || zs.avail_out == 0)
            status = Z_BUF_ERROR;
    }
    const uLong written = zs.total_out;
    deflateEnd(&zs);
    strip.ok = last ? status == Z_STREAM_END : status == Z_OK;
    strip.deflated.truncate(qsizetype(written));
    return strip;
}

// The picture's pixels as 8-bit RGB rows without padding, as one zlib
// stream. The strips after the first are deflated on the application's
// thread pool (its threads are kept, so an export starts none), the first
// on the calling thread.
QByteArray deflatedRgb(const QImage &picture)
{
    const QImage source = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    const int height = source.height();
    const int strips = std::min(kStrips, height);
    std::vector<Strip> done(static_cast<size_t>(strips));
    const auto deflateOne = [&](int i) noexcept {
        const int first = int(qint64(height) * i / strips);
        const int end = int(qint64(height) * (i + 1) / strips);
        try {
            done[size_t(i)] = deflateStrip(source, first, end, i + 1 == strips);
        } catch (...) {
            done[size_t(i)].ok = false;
        }
    };
    QSemaphore finished;
    for (int i = 1; i < strips; ++i) {
        QThreadPool::globalInstance()->start([&deflateOne, &finished, i] {
            deflateOne(i);
            finished.release();
        });
    }
    deflateOne(0);
    finished.acquire(strips - 1);

    // The zlib header of the fastest level, the strips, the checksum of all.
    QByteArray out("\x78\x01", 2);
    uLong adler = adler32(0, nullptr, 0);
    for (const Strip &strip : done) {
        if (!strip.ok)
            compressionFailed();
        out += strip.deflated;
        adler = adler32_combine(adler, strip.adler, z_off_t(strip.rawSize));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((adler >> shift) & 0xFF);
    return out;
}

// libharu would deflate the stream again at its own level when it writes;
// the image's stream is written as it is and this names its filter.
HPDF_STATUS writeFlateFilter(HPDF_Dict /*image*/, HPDF_Stream stream)
{
    return HPDF_Stream_WriteStr(stream, "/Filter /FlateDecode\012");
}

// An image XObject of 8-bit RGB whose stream holds already deflated pixels.
// libharu has no public call for this; it follows what its own raw image
// loader builds.
HPDF_Image deflatedImage(HPDF_Doc pdf, const QByteArray &deflated, QSize size, const HaruError &error)
{
    HPDF_Dict image = HPDF_DictStream_New(pdf->mmgr, pdf->xref);
    if (!image)
        fail(error);
    image->header.obj_class |= HPDF_OSUBCLASS_XOBJECT;
    check(HPDF_Dict_AddName(image, "Type", "XObject"), error);
    check(HPDF_Dict_AddName(image, "Subtype", "Image"), error);
    check(HPDF_Dict_AddName(image, "ColorSpace", "DeviceRGB"), error);
    check(HPDF_Dict_AddNumber(image, "Width", size.width()), error);
    check(HPDF_Dict_AddNumber(image, "Height", size.height()), error);
    check(HPDF_Dict_AddNumber(image, "BitsPerComponent", 8), error);
    image->filter = HPDF_STREAM_FILTER_NONE;
    image->write_fn = writeFlateFilter;
    check(HPDF_Stream_Write(image->stream, reinterpret_cast<const HPDF_BYTE *>(deflated.constData()),
                            static_cast<HPDF_UINT>(deflated.size())),
          error);
    return image;
}

HPDF_Date haruDate(const QDateTime &time)
{
    HPDF_Date date{};
    date.year = time.date().year();
    date.month = time.date().month();
    date.day = time.date().day();
    date.hour = time.time().hour();
    date.minutes = time.time().minute();
    date.seconds = time.time().second();
    date.ind = ' ';  // local time, no offset
    return date;
}

} // namespace

int dotsPerMetre(qint32 dotsPerInch)
{
    const double value = numbers::roundHalfEven(dotsPerInch * 39.370079);
    if (value < 0 || value > 65535)
        throw RangeError(QStringLiteral("Rozlíšenie %1 dpi je mimo rozsahu.").arg(dotsPerInch));
    return static_cast<int>(value);
}

QRectF pdfPictureRect(QSize picture, const PdfPageLayout &layout)
{
    const QRectF box = layout.imageBox;
    if (picture.isEmpty())
        return box;
    const QSizeF fitted = QSizeF(picture).scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.x() + (box.width() - fitted.width()) / 2, box.y() + (box.height() - fitted.height()) / 2,
                  fitted.width(), fitted.height());
}

QByteArray pdfDocument(const QImage &picture, const PdfPageLayout &layout, const PdfDocumentInfo &info)
{
    HaruError error;
    Document pdf(HPDF_New(onHaruError, &error));
    if (!pdf)
        fail(error);
    HPDF_Doc doc = pdf.get();

    check(HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, info.creator.toUtf8().constData()), error);
    check(HPDF_SetInfoDateAttr(doc, HPDF_INFO_CREATION_DATE, haruDate(info.created)), error);
    check(HPDF_SetViewerPreference(doc, HPDF_HIDE_WINDOW_UI | HPDF_FIT_WINDOW | HPDF_CENTER_WINDOW), error);

    HPDF_Page page = HPDF_AddPage(doc);
    if (!page)
        fail(error);
    check(HPDF_Page_SetWidth(page, HPDF_REAL(layout.page.width())), error);
    check(HPDF_Page_SetHeight(page, HPDF_REAL(layout.page.height())), error);

    if (!picture.isNull()) {
        HPDF_Image image = deflatedImage(doc, deflatedRgb(picture), picture.size(), error);
        // PDF counts y upwards from the page's bottom edge.
        const QRectF place = pdfPictureRect(picture.size(), layout);
        const qreal bottom = layout.page.height() - place.bottom();
        check(HPDF_Page_DrawImage(page, image, HPDF_REAL(place.x()), HPDF_REAL(bottom), HPDF_REAL(place.width()),
                                  HPDF_REAL(place.height())),
              error);
    }

    check(HPDF_SaveToStream(doc), error);
    HPDF_UINT32 size = HPDF_GetStreamSize(doc);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    check(HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE *>(bytes.data()), &size), error);
    bytes.truncate(qsizetype(size));
    return bytes;
}

} // namespace page
