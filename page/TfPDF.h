#pragma once

#include "page/pdfdocument.h"
#include "ui_TfPDF.h"

#include <QWidget>

// The page of one PDF export: a page of the PDF's size holding the invoice
// picture in its image box. Made for each export, never shown, and deleted
// when the export ends, however it ends.
class TfPDF final : public QWidget, public Ui::TfPDF
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfPDF)

public:
    explicit TfPDF(QWidget *owner);

    // The page size and the image box as the form lays them out, in PDF points.
    page::PdfPageLayout pageLayout() const;
    // The whole document: this page with the picture in Platno.
    QByteArray document() const;
};

// The export's page while an export runs; not cleared afterwards and not to
// be read outside the export.
extern TfPDF *fPDF;
