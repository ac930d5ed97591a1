#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace page {

// Where the exported page puts its picture, in PDF points with the origin at
// the page's top left corner.
struct PdfPageLayout
{
    QSizeF page{590, 840};
    // The picture keeps its aspect ratio inside this box and is centred in it.
    QRectF imageBox{12, 0, 578, 836};
};

// The document information every exported file carries.
struct PdfDocumentInfo
{
    QString creator = QStringLiteral("Velmora 2.1");
    // A fixed date, not the time of export: every file carries the same.
    QDateTime created{QDate(2013, 10, 11), QTime(11, 25, 20)};
};

// A resolution in dots per inch as pixels per metre, rounded half to even,
// for a picture's resolution fields. Throws RangeError outside 0..65535.
int dotsPerMetre(qint32 dotsPerInch);

// The picture's placement inside the layout's image box.
QRectF pdfPictureRect(QSize picture, const PdfPageLayout &layout);

// A PDF of one page holding picture, with the document information and
// viewer preferences that hide the viewer's window controls, fit the window
// to the page and centre it. The picture's pixels are deflated at a fast
// level. Throws IoError when the document cannot be made.
QByteArray pdfDocument(const QImage &picture, const PdfPageLayout &layout = {},
                       const PdfDocumentInfo &info = {});

} // namespace page
