#include "page/pdfdocument.h"
#include "platform/errors.h"
#include "tests/support/pdffile.h"
#include "tests/support/qtprinters.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace page;

namespace {

// A page-sized picture with something on it in every corner.
QImage samplePicture(QSize size = QSize(895, 1296))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 50, 30, Qt::black);
    painter.fillRect(size.width() - 40, size.height() - 20, 40, 20, QColor(200, 10, 30));
    painter.drawText(100, 100, QStringLiteral("FAKTÚRA - Daňový doklad"));
    return image;
}

// The picture's pixels as the PDF holds them: 8-bit RGB, rows without padding.
QByteArray rgbRows(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray rows;
    for (int y = 0; y < rgb.height(); ++y)
        rows.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    return rows;
}

} // namespace

TEST(PdfDocument, OnePageOfTheLayoutsSizeWithTheDocumentInformation)
{
    const PdfFile pdf(pdfDocument(samplePicture()));

    EXPECT_TRUE(pdf.bytes().startsWith("%PDF-"));
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.mediaBox(), "0 0 590 840");
    EXPECT_EQ(pdf.creator(), "Velmora 2.1");
    EXPECT_TRUE(pdf.creationDate().startsWith(QStringLiteral("D:20131011112520"))) << pdf.creationDate().toStdString();
    EXPECT_EQ(pdf.viewerPreference(QStringLiteral("HideWindowUI")), "true");
    EXPECT_EQ(pdf.viewerPreference(QStringLiteral("FitWindow")), "true");
    EXPECT_EQ(pdf.viewerPreference(QStringLiteral("CenterWindow")), "true");
}

TEST(PdfDocument, HoldsThePictureAsOneDeflatedImageWithEveryPixel)
{
    const QImage picture = samplePicture();
    const PdfFile pdf(pdfDocument(picture));

    EXPECT_EQ(pdf.imageCount(), 1);
    const QByteArray dict = pdf.imageDictionary();
    EXPECT_TRUE(dict.contains("/Width 895")) << dict.constData();
    EXPECT_TRUE(dict.contains("/Height 1296")) << dict.constData();
    EXPECT_TRUE(dict.contains("/ColorSpace /DeviceRGB")) << dict.constData();
    EXPECT_TRUE(dict.contains("/BitsPerComponent 8")) << dict.constData();
    // Named once: a second filter entry would make viewers inflate twice.
    EXPECT_EQ(dict.count("/Filter"), 1) << dict.constData();
    EXPECT_TRUE(dict.contains("/FlateDecode")) << dict.constData();
    EXPECT_TRUE(pdf.imagePixels() == rgbRows(picture));
    // A page of text stays small; the raw pixels are 3.5 MB.
    EXPECT_LT(pdf.bytes().size(), 400 * 1024);
}

TEST(PdfDocument, PicturesOfAnyHeightKeepEveryPixelAndGiveTheSameFileEachTime)
{
    // Fewer rows than the page is cut into for compressing, a height that
    // does not divide evenly, and rows that are not a multiple of four bytes.
    for (const QSize size : {QSize(1, 1), QSize(7, 3), QSize(10, 9), QSize(333, 1001)}) {
        SCOPED_TRACE(size.height());
        QImage picture(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, qRgb((x * 37 + y) % 256, (y * 11) % 256, (x ^ y) % 256));
        const QByteArray bytes = pdfDocument(picture);
        const PdfFile pdf(bytes);
        EXPECT_TRUE(pdf.imagePixels() == rgbRows(picture));
        EXPECT_EQ(pdfDocument(picture), bytes);
    }
}

TEST(PdfDocument, PictureKeepsItsAspectRatioCentredInTheImageBox)
{
    const PdfPageLayout layout;
    // 895 x 1296 in 578 x 836: the height fills the box.
    const QRectF place = pdfPictureRect(QSize(895, 1296), layout);
    EXPECT_DOUBLE_EQ(place.height(), 836);
    EXPECT_NEAR(place.width(), 836.0 * 895 / 1296, 1e-9);
    EXPECT_NEAR(place.center().x(), 12 + 578 / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(place.top(), 0);

    // A wide picture fills the width instead.
    const QRectF wide = pdfPictureRect(QSize(1156, 836), layout);
    EXPECT_DOUBLE_EQ(wide.width(), 578);
    EXPECT_DOUBLE_EQ(wide.left(), 12);

    // In the file: drawn from the bottom edge up, at the same size.
    const PdfFile pdf(pdfDocument(samplePicture()));
    const QStringList matrix = pdf.imageMatrix().split(QLatin1Char(' '));
    ASSERT_EQ(matrix.size(), 6) << pdf.imageMatrix().toStdString();
    EXPECT_NEAR(matrix[0].toDouble(), place.width(), 0.01);
    EXPECT_NEAR(matrix[3].toDouble(), 836, 0.01);
    EXPECT_NEAR(matrix[4].toDouble(), place.left(), 0.01);
    EXPECT_NEAR(matrix[5].toDouble(), 840 - 836, 0.01);
}

TEST(PdfDocument, ResolutionInPixelsPerMetreMustFitSixteenBits)
{
    EXPECT_EQ(dotsPerMetre(100), 3937);
    EXPECT_EQ(dotsPerMetre(0), 0);
    EXPECT_EQ(dotsPerMetre(96), 3780);
    EXPECT_EQ(dotsPerMetre(1664), 65512);
    EXPECT_THROW(dotsPerMetre(1665), RangeError);
    EXPECT_THROW(dotsPerMetre(-1), RangeError);
}
