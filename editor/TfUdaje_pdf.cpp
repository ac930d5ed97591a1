#include "editor/TfUdaje.h"

#include "editor/invoicestate.h"
#include "page/TfNahlad.h"
#include "page/TfPDF.h"
#include "page/pageprofile.h"
#include "page/pdfdocument.h"
#include "platform/dialogs.h"
#include "platform/openedits.h"
#include "platform/productname.h"
#include "platform/textfile.h"

namespace {

using page::kPdfScale;
constexpr qint32 kPdfDotsPerInch = 100;

// The export's page and the PDF picture switches live exactly as long as
// one export, however it ends.
class PdfExportScope final
{
public:
    explicit PdfExportScope(QWidget *owner)
        : m_page(new TfPDF(owner))
    {
        fPDF = m_page;
        m_page->Platno->clearPicture();
        gPrePDF = true;
    }
    ~PdfExportScope()
    {
        gPrePDF = false;
        delete m_page;
    }
    Q_DISABLE_COPY_MOVE(PdfExportScope)

    TfPDF &page() { return *m_page; }

private:
    TfPDF *m_page;
};

} // namespace

void TfUdaje::NastavDPI(QImage &bitmap, qint32 dpi)
{
    const int perMetre = page::dotsPerMetre(dpi);
    bitmap.setDotsPerMeterX(perMetre);
    bitmap.setDotsPerMeterY(perMetre);
}

void TfUdaje::btPdfClick()
{
    commitOpenEdits(*this);
    if (!kontrola())
        return;
    PdfExportScope scope(this);

    KresliFakturu(kPdfScale, kPdfScale, kPdfScale);
    QImage &bitmap = fNahlad->Platno->image();
    NastavDPI(bitmap, kPdfDotsPerInch);
    scope.page().Platno->setImage(bitmap);

    dialogs::FileRequest request;
    request.fileName = m_pdfFileName;
    request.filter = QStringLiteral("Súbory Adobe PDF (*.pdf)|*.pdf|Všetky súbory (*.*)|*.*");
    request.defaultSuffix = QStringLiteral("pdf");
    const QString fileName = dialogs::saveFile(request);
    if (fileName.isEmpty())
        return;
    m_pdfFileName = fileName;

    const bool inRegister = storeBeforeOutput(product::title(QStringLiteral("informácia")));
    if (inRegister && !writeOffBeforeOutput({0, 3}, product::title(QStringLiteral("chyba")), dialogs::Icon::Error))
        return;
    // Replaced through a temporary file: a failed write keeps an earlier file
    // whole, says which file and why, and leaves the states as they were.
    textfile::writeBytes(fileName, scope.page().document());
    markIssued(inRegister);
}
