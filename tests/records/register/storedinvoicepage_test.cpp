/*
 * Tests the invoice page drawn from an invoice read back out of a register file. SetUp creates the
 * register tables in a temporary file and sets a space as the thousands separator, and TearDown
 * clears it again. storeInvoice writes a VAT payer's invoice whose columns a test may override,
 * and storeItem writes its item rows. draw reads the invoice with readStoredInvoice, wraps it in
 * StoredInvoicePageValues with the currency codes and the picture suppliers, and has PageRenderer
 * draw into a RecordingBackend. The tests then look up the recorded text, line and picture calls
 * by their text or position.
 */
#include "records/register/storedinvoicepage.h"

#include "page/pagerenderer.h"
#include "platform/numbers.h"
#include "records/register/register.h"
#include "tests/page/fakepagevalues.h"
#include "tests/records/register/registertables.h"
#include "tests/support/apptest.h"

#include <gtest/gtest.h>

using namespace page;
using records::StoredInvoicePageValues;

namespace {

// The cancellation test stores Mena_2 = 1 and expects CZK, the entry at index 1 here.
const QStringList kCodes = {QStringLiteral("SKK"), QStringLiteral("CZK"), QStringLiteral("PLN"),
                            QStringLiteral("HUF"), QStringLiteral("USD"), QStringLiteral("RON")};

class StoredInvoicePage : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The space separator gives amounts such as "2 500,00 CZK". TearDown resets it so that
        // later tests do not inherit it.
        numbers::setThousandsSeparator(QChar(u' '));
        connection.open(tempPath(QStringLiteral("faktury.db")), database::Connection::Mode::Create);
        registertables::create(connection.db());
    }
    void TearDown() override
    {
        numbers::setThousandsSeparator(QChar());
        AppTest::TearDown();
    }

    // A VAT payer's invoice with the given columns over the usual ones.
    qint64 storeInvoice(QVariantMap columns = {})
    {
        // Platca_dph 0 is the payer case, since the non-payer test stores 1. The three rates, Kurz
        // 25 and Vystavena 1 are the defaults that most tests build on.
        QVariantMap row{{QStringLiteral("DOKLAD"), QStringLiteral("2024015")},
                        {QStringLiteral("Platca_dph"), 0},
                        {QStringLiteral("Dph_1"), 23},
                        {QStringLiteral("Dph_2"), 19},
                        {QStringLiteral("Dph_3"), 5},
                        {QStringLiteral("Kurz"), 25.0},
                        {QStringLiteral("Vystavena"), 1}};
        // A column the caller gives replaces the default of the same name.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        return registertables::insert(connection.db(), QStringLiteral("FAKTURY"), row);
    }

    void storeItem(qint64 invoice, const QString &code, const QString &name, QVariant quantity, QVariant price,
                   QVariant rate, QVariantMap more = {})
    {
        // These keys go in after the caller's map, so they override any same keys in more.
        more.insert(QStringLiteral("ID_Faktury"), invoice);
        more.insert(QStringLiteral("Kod"), code);
        more.insert(QStringLiteral("Nazov"), name);
        more.insert(QStringLiteral("Pocet"), quantity);
        more.insert(QStringLiteral("MJ"), QStringLiteral("ks"));
        more.insert(QStringLiteral("Cena_MJ"), price);
        more.insert(QStringLiteral("DPH"), rate);
        registertables::insert(connection.db(), QStringLiteral("Polozky"), more);
    }

    RecordingBackend draw(std::optional<qint64> invoice, QImage logo = {})
    {
        // The logo supplier returns the given image, and the second supplier always returns an
        // empty one.
        StoredInvoicePageValues values(records::readStoredInvoice(connection.db(), invoice), kCodes,
                                       [logo] { return logo; }, [] { return QImage(); });
        RecordingBackend backend;
        PageCanvas canvas(backend, {});
        const PageProfile profile = editorPageProfile();
        PageRenderer(canvas, values, profile).draw();
        return backend;
    }

    // Text calls of both kinds go into one list. The tests only check membership and counts, so
    // the order does not matter.
    static QStringList texts(const RecordingBackend &backend)
    {
        QStringList out;
        for (const auto &call : callsOf<TextAtCall>(backend))
            out << call.text;
        for (const auto &call : callsOf<TextInBoxCall>(backend))
            out << call.text;
        return out;
    }

    // It returns the first boxed text at that left edge and top, or nullopt. EXPECT_FALSE uses the
    // nullopt to prove that a cell is absent.
    static std::optional<QString> boxTextAt(const RecordingBackend &backend, int left, int top)
    {
        for (const auto &call : callsOf<TextInBoxCall>(backend))
            if (call.box.left() == left && call.top == top)
                return call.text;
        return std::nullopt;
    }

    database::Connection connection{QStringLiteral("register")};
};

} // namespace

TEST_F(StoredInvoicePage, HeadShowsTheStoredValuesInTheirPageForm)
{
    const qint64 id = storeInvoice({{QStringLiteral("Meno_dod"), QStringLiteral("Stará Firma s.r.o.")},
                                    {QStringLiteral("Ucet_dod"), QStringLiteral("123456")},
                                    {QStringLiteral("Kodb_dod"), QStringLiteral("0900")},
                                    {QStringLiteral("KONSTANTNY_S"), QStringLiteral("0308")},
                                    {QStringLiteral("VARIABILNY_S"), 2147483647LL},
                                    {QStringLiteral("DAT_VZNIK"), QStringLiteral("2024-03-05")},
                                    {QStringLiteral("DAT_SPLATNOST"), QStringLiteral("2024-03-19")},
                                    {QStringLiteral("PLATBA"), 1}});
    const RecordingBackend page = draw(id);

    EXPECT_EQ(textAt(page, "FAKTÚRA - Daňový doklad")->point, QPoint(50, 20));
    EXPECT_TRUE(textAt(page, "č. 2024015"));
    EXPECT_EQ(textAt(page, "Stará Firma s.r.o.")->point, QPoint(55, 70));
    EXPECT_EQ(textAt(page, "123456 / 0900")->point, QPoint(100, 230));
    // The stored "0308" shows as "308", and the ISO dates show as "5. 3. 2024".
    EXPECT_EQ(textAt(page, "308")->point, QPoint(610, 288));
    EXPECT_EQ(textAt(page, "2147483647")->point, QPoint(385, 305));
    EXPECT_EQ(textAt(page, "5. 3. 2024")->point, QPoint(160, 288));
    EXPECT_EQ(textAt(page, "19. 3. 2024")->point, QPoint(160, 305));
    EXPECT_EQ(textAt(page, "V hotovosti")->point, QPoint(385, 288));
}

TEST_F(StoredInvoicePage, PaymentMethodByItsStoredIndex)
{
    // Only indexes 0 and 1 have a text. -1 and 2 leave the payment position empty.
    const struct
    {
        int platba;
        QString shown;
    } cases[] = {{0, QStringLiteral("Prevodom")}, {1, QStringLiteral("V hotovosti")}, {-1, QString()}, {2, QString()}};
    for (const auto &c : cases) {
        const RecordingBackend page = draw(storeInvoice({{QStringLiteral("PLATBA"), c.platba}}));
        QString shown;
        // The last text at the payment position is kept. It stays empty if nothing is drawn there.
        for (const auto &call : callsOf<TextAtCall>(page))
            if (call.point == QPoint(385, 288))
                shown = call.text;
        EXPECT_EQ(shown, c.shown) << c.platba;
    }
}

TEST_F(StoredInvoicePage, ItemRowsInTheirStoredForm)
{
    const qint64 id = storeInvoice();
    // A row with no code, quantity, price or rate.
    storeItem(id, QString(), QStringLiteral("Úvodný text"), QVariant(), QVariant(), QVariant());
    storeItem(id, QStringLiteral("K1"), QStringLiteral("Skrutka"), 1.5, 10.0, 23, {{QStringLiteral("ZLAVA"), 0}});
    storeItem(id, QStringLiteral("K2"), QStringLiteral("Matica"), 2, 3.0, 19);
    const RecordingBackend page = draw(id);

    // A first row without a code shows its name alone on the first line.
    EXPECT_EQ(textAt(page, "Úvodný text")->point, QPoint(125, 355));
    // The text row has no quantity cell, so the rows with items start one line lower, at 370 and
    // 385.
    EXPECT_FALSE(boxTextAt(page, 420, 355));
    EXPECT_EQ(boxTextAt(page, 420, 370), "1,5 ks");
    EXPECT_EQ(boxTextAt(page, 420, 385), "2 ks");
    EXPECT_EQ(boxTextAt(page, 468, 370), "10,00");
    // A stored discount of 0, and one never stored, both show 0.
    EXPECT_EQ(boxTextAt(page, 533, 370), "0");
    EXPECT_EQ(boxTextAt(page, 533, 385), "0");
    EXPECT_EQ(boxTextAt(page, 555, 370), "23");
    // 1,5 × 10,00 = 15,00 without VAT, and with 23 % it is 18,45. The second row is 2 × 3,00 =
    // 6,00, plus 19 % = 7,14.
    EXPECT_EQ(boxTextAt(page, 575, 370), "15,00");
    EXPECT_EQ(boxTextAt(page, 640, 370), "18,45");
    // 18,45 + 7,14
    EXPECT_TRUE(textInBox(page, "25,59 €"));
    // The rate 19 is the stored reduced rate: the second recapitulation row.
    const int base = PageRenderer::baseBelowRows(3);
    EXPECT_EQ(boxTextAt(page, 105, base + 142), "6,00 €");
    EXPECT_EQ(boxTextAt(page, 190, base + 142), "1,14 €");
}

// Another tool may store a rate or a discount with decimals. The page shows
// and prices them in whole percent; the register's amount due and VAT are
// the page's.
TEST_F(StoredInvoicePage, RegisterAmountsOfARateOrDiscountWithDecimalsAreThePages)
{
    const struct
    {
        const char *name;
        double rate;
        QVariant discount;
        QString rateShown;
        QString discountShown;
        QString due;
        QString vat;
    } cases[] = {
        // 100 less 3 % = 97,00; 19 % of it 18,43.
        {"rate 18,6, discount 2,5", 18.6, 2.5, "19", "3", "115,43 €", "18,43 €"},
        {"rate 4,5, no discount", 4.5, QVariant(), "5", "0", "105,00 €", "5,00 €"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = storeInvoice();
        storeItem(id, QStringLiteral("K1"), QStringLiteral("Skrutka"), 1, 100.0, c.rate, {{QStringLiteral("ZLAVA"), c.discount}});
        // recalculate writes Uhrada and DPH into the register, and they are compared below with
        // what the page shows.
        invoiceregister::recalculate(connection.db(), id);
        QSqlQuery stored = database::exec(connection.db(), QStringLiteral("SELECT Uhrada, DPH FROM FAKTURY WHERE ID_FAKTURY = ?"),
                                          {id});
        ASSERT_TRUE(stored.next());
        const QString suffix = QStringLiteral(" €");
        const RecordingBackend page = draw(id);

        EXPECT_EQ(boxTextAt(page, 555, 355), c.rateShown);
        EXPECT_EQ(boxTextAt(page, 533, 355), c.discountShown);
        const int base = PageRenderer::baseBelowRows(1);
        // "Uhradiť" and the recapitulation's VAT in all.
        EXPECT_EQ(boxTextAt(page, 420, base + 70), c.due);
        EXPECT_EQ(boxTextAt(page, 190, base + editorPageProfile().recapRows[3].amountTopEuro), c.vat);
        EXPECT_EQ(moneyText(stored.value(0).toDouble(), suffix), c.due);
        EXPECT_EQ(moneyText(stored.value(1).toDouble(), suffix), c.vat);
    }
}

TEST_F(StoredInvoicePage, NonPayerHasNoRatesRecapitulationOrSupplyDate)
{
    // With Platca_dph 1, the stored supply date must not appear either.
    const qint64 id = storeInvoice({{QStringLiteral("Platca_dph"), 1}, {QStringLiteral("Zdanenie"), QStringLiteral("2024-03-05")}});
    storeItem(id, QStringLiteral("K1"), QStringLiteral("Skrutka"), 2, 10.0, 23);
    const RecordingBackend page = draw(id);

    EXPECT_FALSE(boxTextAt(page, 555, 355));
    EXPECT_FALSE(boxTextAt(page, 575, 355));
    // 2 × 10,00 = 20,00, with no VAT added.
    EXPECT_EQ(boxTextAt(page, 640, 355), "20,00");
    const QStringList all = texts(page);
    EXPECT_FALSE(all.contains("Rekapitulácia DPH"));
    EXPECT_FALSE(all.contains("Bez"));
    EXPECT_FALSE(all.contains("Dátum zdaniteľného plnenia: "));
    EXPECT_FALSE(all.contains("5. 3. 2024"));
}

TEST_F(StoredInvoicePage, CancelledInTheRegisterShowsAsCancelledInEitherCurrencyCase)
{
    for (const int otherCurrency : {0, 1}) {
        for (const int state : {1, 2, 3}) {
            const qint64 id = storeInvoice({{QStringLiteral("Vystavena"), state},
                                            {QStringLiteral("ZALOHOVA"), 1},
                                            {QStringLiteral("Dualne"), 1},
                                            {QStringLiteral("Ina_mena"), otherCurrency},
                                            {QStringLiteral("Mena_2"), 1}});
            storeItem(id, QStringLiteral("K1"), QStringLiteral("Skrutka"), 1, 100.0, 0);
            const RecordingBackend page = draw(id);
            const QStringList all = texts(page);
            // Only Vystavena 2 is treated as cancelled. States 1 and 3 are not.
            const bool cancelled = state == 2;
            SCOPED_TRACE(testing::Message() << "Ina_mena " << otherCurrency << ", Vystavena " << state);
            EXPECT_EQ(all.contains("STORNO FAKTÚRA - opravná"), cancelled);
            EXPECT_EQ(all.contains("Zálohová faktúra"), !cancelled);
            EXPECT_EQ(all.contains("Neplatiť-zrušená"), cancelled);
            // Total, advances and (unless cancelled) the amount to pay, in the second currency.
            const QString second = otherCurrency ? QStringLiteral("4,00 €") : QStringLiteral("2 500,00 CZK");
            // Cancelled invoices show the amount once, and the others twice.
            EXPECT_EQ(all.count(second), cancelled ? 1 : 2);
        }
    }
}

TEST_F(StoredInvoicePage, ThirtyOfThirtyOneRowsAreDrawnAndCounted)
{
    const qint64 id = storeInvoice();
    // There are 31 rows of 1,00, of which only 30 are drawn and summed, so the total is 30,00 €.
    for (int r = 1; r <= 31; ++r)
        storeItem(id, QStringLiteral("K%1").arg(r), QStringLiteral("Položka %1").arg(r), 1, 1.0, 0);
    const RecordingBackend page = draw(id);

    EXPECT_TRUE(textAt(page, "Položka 30"));
    EXPECT_FALSE(textAt(page, "Položka 31"));
    EXPECT_TRUE(textInBox(page, "30,00 €"));
    // The rule under the rows lies below the 30th.
    bool ruleFound = false;
    for (const auto &line : callsOf<LineCall>(page))
        ruleFound |= line.from == QPoint(50, PageRenderer::baseBelowRows(30)) && line.to.x() == 700;
    EXPECT_TRUE(ruleFound);
}

TEST_F(StoredInvoicePage, EmptyRegisterDrawsAnEmptyInvoice)
{
    // nullopt stands for no invoice id, as for an empty register.
    const RecordingBackend page = draw(std::nullopt);
    const QStringList all = texts(page);

    EXPECT_TRUE(all.contains("FAKTÚRA - Daňový doklad"));
    EXPECT_TRUE(all.contains("č. "));
    // Every date is day 0, the supply date included.
    EXPECT_EQ(all.count("30. 12. 1899"), 3);
    EXPECT_TRUE(all.contains("Dátum zdaniteľného plnenia: "));
    EXPECT_TRUE(all.contains("Rekapitulácia DPH"));
    EXPECT_TRUE(all.contains("DPH"));
    EXPECT_TRUE(all.contains("0,00 €"));
    EXPECT_TRUE(all.contains("0"));  // the symbols
}

TEST_F(StoredInvoicePage, PicturesComeFromTheCallersCurrentFiles)
{
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const RecordingBackend page = draw(storeInvoice(), logo);
    const auto pictures = callsOf<PictureCall>(page);
    // Only the logo is drawn, since the second supplier's empty image adds no picture call.
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].imageSize, QSize(20, 10));
}
