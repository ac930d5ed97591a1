#include "editor/TfUdaje.h"
#include "page/TfNahlad.h"
#include "records/register/TfFaktury.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/qtprinters.h"
#include "tests/support/windows.h"

#include <QMap>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program started on a data folder whose "faktury.ini" names an empty
// register, so that both commands that open the preview are at hand.
class PreviewToolbar : public WindowsTest
{
protected:
    PreviewToolbar()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    void SetUp() override
    {
        WindowsTest::SetUp();
        database::writePathFile(QStringLiteral("faktury.ini"),
                                createRegisterFile(tempPath(QStringLiteral("faktury.db"))));
    }

    // "Náhľad faktúry" in the register window.
    static void previewStoredInvoice()
    {
        fFaktury->showRegister();
        QTest::mouseClick(fFaktury->btNahladFaktury, Qt::LeftButton);
        ASSERT_TRUE(fNahlad->isVisible());
    }

    // "Náhľad" in the main window.
    static void previewEditedInvoice()
    {
        fUdaje->edFaktura->setText(QStringLiteral("2026001"));
        QTest::mouseClick(fUdaje->dtVytvor, Qt::LeftButton);
        ASSERT_TRUE(fNahlad->isVisible());
        ASSERT_TRUE(fNahlad->Panel1->isVisible());
    }

    // Where each widget of the toolbar sits, as "x, y, width x height".
    static QMap<QString, QString> toolbar()
    {
        QMap<QString, QString> places;
        for (const QWidget *widget : fNahlad->Panel1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect place = widget->geometry();
            places.insert(widget->objectName(), QStringLiteral("%1, %2, %3 x %4")
                                                    .arg(place.x())
                                                    .arg(place.y())
                                                    .arg(place.width())
                                                    .arg(place.height()));
        }
        return places;
    }

    // A click where the user sees the zoom field: it reaches whatever is
    // drawn on top there.
    static void clickZoomField()
    {
        const QPoint point = fNahlad->edZoom->mapTo(fNahlad, fNahlad->edZoom->rect().center());
        QWidget *hit = fNahlad->childAt(point);
        ASSERT_NE(hit, nullptr);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(fNahlad, point));
    }
};

TEST_F(PreviewToolbar, LooksAndWorksTheSameAfterTheRegistersPreview)
{
    start();
    ASSERT_NO_FATAL_FAILURE(previewEditedInvoice());
    const QMap<QString, QString> expected = toolbar();
    ASSERT_EQ(expected.size(), 8);
    EXPECT_EQ(expected.value(QStringLiteral("edZoom")), QStringLiteral("10, 6, 80 x 29"));
    // The close button ends the toolbar at its right edge.
    EXPECT_EQ(fNahlad->tbtnZavri->geometry().right(), fNahlad->Panel1->width() - 2);

    start();
    ASSERT_NO_FATAL_FAILURE(previewStoredInvoice());
    EXPECT_FALSE(fNahlad->Panel1->isVisible());
    ASSERT_NO_FATAL_FAILURE(previewEditedInvoice());
    const QMap<QString, QString> shown = toolbar();
    for (auto widget = expected.begin(); widget != expected.end(); ++widget)
        EXPECT_EQ(shown.value(widget.key()), widget.value()) << widget.key().toStdString();

    ASSERT_NO_FATAL_FAILURE(clickZoomField());
    EXPECT_TRUE(fNahlad->isVisible());
    EXPECT_EQ(fNahlad->edZoom->text(), QStringLiteral("100%"));
}

} // namespace
