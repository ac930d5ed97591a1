/*
 * Describes the export page for the PDF writer: the page's size is PRPage's, and the image box is
 * Platno's geometry moved by PRPanel's position, in PRPage's coordinates.
 */
#include "page/TfPDF.h"

TfPDF *fPDF = nullptr;

TfPDF::TfPDF(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setupUi(this);
    setAttribute(Qt::WA_DontShowOnScreen);
}

page::PdfPageLayout TfPDF::pageLayout() const
{
    page::PdfPageLayout layout;
    layout.page = PRPage->size();
    layout.imageBox = QRectF(Platno->geometry().translated(PRPanel->pos()));
    return layout;
}

QByteArray TfPDF::document() const
{
    return page::pdfDocument(Platno->image(), pageLayout());
}
