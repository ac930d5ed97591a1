/*
 * Checks that showing a stored invoice's page from the register opens the preview window with its
 * toolbar hidden. The page is drawn with the current logo and a QR picture, and the preview keeps
 * the zoom the edited invoice had. The fixture creates a fresh database with one stored invoice
 * and zooms the preview once before each test. A logo file that is not a picture must throw
 * IoError before the window changes.
 */
#include "records/register/storedinvoicepreview.h"

#include "editor/TfNastavene.h"
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "page/TfNahlad.h"
#include "platform/errors.h"
#include "tests/records/register/registertables.h"
#include "tests/support/windows.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class StoredInvoicePreview : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // Create mode makes a new file in the test's temporary folder before the tables are added
        // to it.
        connection.open(tempPath(QStringLiteral("faktury.db")), database::Connection::Mode::Create);
        registertables::create(connection.db());
        // The returned id is what showStoredInvoicePage is later given to find this row.
        invoice = registertables::insert(connection.db(), QStringLiteral("FAKTURY"),
                                         {{QStringLiteral("DOKLAD"), QStringLiteral("2024015")},
                                          {QStringLiteral("Platca_dph"), 0}});
        // What the preview shows after some zooming in the edited invoice.
        fNahlad->tbtnZvacsi->click();
    }

    // Without bytes, a 40x20 red image is saved, its format taken from the .png name. With bytes,
    // they are written raw, giving a file that cannot be read as a picture. A failing ASSERT here
    // ends only this helper, not the calling test.
    void saveLogo(const QByteArray &bytes = {})
    {
        gLogoFile = tempPath(QStringLiteral("logo.png"));
        if (bytes.isEmpty()) {
            QImage logo(40, 20, QImage::Format_RGB32);
            logo.fill(Qt::red);
            ASSERT_TRUE(logo.save(gLogoFile));
        } else {
            QFile file(gLogoFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
    }

    database::Connection connection{QStringLiteral("register")};
    qint64 invoice = 0;
};

} // namespace

TEST_F(StoredInvoicePreview, ShowsTheStoredPageOnTopWithoutTheToolbar)
{
    saveLogo();
    fNastavene->chbLogoTlac->setChecked(true);

    showStoredInvoicePage(connection.db(), invoice);

    EXPECT_TRUE(fNahlad->isVisible());
    EXPECT_FALSE(fNahlad->Panel1->isVisibleTo(fNahlad));
    EXPECT_EQ(fNahlad->Platno->image().size(), QSize(760, 1100));
    // Today's logo in the box of a one-line page, loaded into its holder.
    EXPECT_EQ(fNahlad->Platno->image().pixel(150, 420), qRgb(255, 0, 0));
    EXPECT_EQ(fNahlad->iLogo->image().size(), QSize(40, 20));
    EXPECT_TRUE(fNahlad->QRobraz->hasPicture());
    // The zoom is the edited invoice's and stays.
    EXPECT_EQ(fNahlad->edZoom->text(), "125%");
    EXPECT_DOUBLE_EQ(gZoom, 1.25);
    EXPECT_FALSE(gZmena);

    // The main window's preview brings the toolbar back.
    fUdaje->edFaktura->setText(QStringLiteral("2026001"));
    fUdaje->dtVytvor->click();
    EXPECT_TRUE(fNahlad->Panel1->isVisibleTo(fNahlad));
}

TEST_F(StoredInvoicePreview, PictureThatCannotBeReadLeavesTheWindowAsItWas)
{
    saveLogo("not a picture");
    fNastavene->chbLogoTlac->setChecked(true);

    EXPECT_THROW(showStoredInvoicePage(connection.db(), invoice), IoError);

    // The toolbar still showing proves the page failed before the window hid it, not only before
    // the window was shown.
    EXPECT_FALSE(fNahlad->isVisible());
    EXPECT_TRUE(fNahlad->Panel1->isVisibleTo(fNahlad));
}
