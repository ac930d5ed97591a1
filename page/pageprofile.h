#pragma once

#include "page/amounts.h"

#include <array>
#include <optional>

namespace page {

// Places of one row of the VAT recapitulation, relative to the base y below
// the item rows. Text tops differ for a euro invoice and one in another
// currency.
struct RecapRowPlace
{
    int boxTop = 0;
    int boxBottom = 0;
    int labelTopEuro = 0;
    int labelTopOther = 0;
    int amountTopEuro = 0;
    int amountTopOther = 0;
};

// Left x of a number drawn from the left in an item row, chosen by its size:
// one x each for values below 10, 100, 1 000, 10 000, 100 000, 1 000 000 and
// for larger ones. Negative values take the first.
using LeftXBySize = std::array<int, 7>;
int leftXForValue(const LeftXBySize &xs, double value);

// The printed page draws the price, the rate and the amounts of an item row
// from a left x instead of right-aligning them in a box.
struct RowNumbersFromLeft
{
    LeftXBySize priceX{506, 501, 496, 488, 483, 478, 470};
    LeftXBySize netX{613, 608, 603, 595, 590, 585, 577};
    LeftXBySize grossX{678, 673, 668, 660, 655, 650, 642};
    int rateXBelowTen = 567;
    int rateX = 562;
};

// What sets one copy of the page apart from another: the precision of the
// amounts, how a cancelled invoice shows, and the few coordinates that move.
// Every copy draws the same elements in the same order; only these differ.
struct PageProfile
{
    Precision precision = Precision::Double;
    // A cancelled invoice gets the cancellation title, "Neplatiť-zrušená" in
    // place of the amount to pay and no second-currency amount to pay.
    bool showsCancellation = true;
    // Boxed texts take the box's top as their top, whatever top the layout
    // gives (the printer's text style).
    bool boxTextAtBoxTop = false;
    std::optional<RowNumbersFromLeft> rowNumbersFromLeft;

    // head
    int supplierBankValueX = 100;      // after "Č.účtu:", "Banka:", "IBAN:"
    // The customer's values stand far enough from their labels for "IČDPH:"
    // and "E-mail:" at 8 points, as the supplier's do.
    int customerIdValueX = 390;        // after "IČO:", "DIČ:", "IČDPH:"
    int customerContactValueX = 388;   // after "Tel.:", "Mobil:", "Fax:", "E-mail:"
    int deliveryCaptionY = 128;
    int headerUpperY = 327;
    int headerPerUnitX = 490;          // "za MJ"
    int headerVatX = 559;              // "DPH" over the rate column
    int headerVatPercentX = 560;       // "[%]" under it
    int headerRuleY = 353;

    // body
    int discountBoxRight = 549;
    int recapHeadTop = 113;
    // second reduced rate, reduced rate, basic rate, "CELKOM"
    std::array<RecapRowPlace, 4> recapRows{{
        {128, 138, 128, 128, 127, 128},
        {143, 153, 142, 143, 142, 143},
        {158, 168, 157, 158, 157, 158},
        {173, 183, 173, 173, 173, 173},
    }};
    int conversionLineX = 540;
    int signatureDotsX = 490;
    int footerBoxLeft = 320;
};

// The scale at which the PDF export draws the page: 760 x 1100 design units
// become a page image of 895 x 1296 pixels.
inline constexpr float kPdfScale = 1.178f;

// The page drawn from the invoice being edited, on the screen and in the PDF.
inline PageProfile editorPageProfile()
{
    return PageProfile{};
}

// The printed page: its own coordinates in a few places, boxed texts at the
// box's top and the item-row numbers drawn from the left. Its amounts are
// computed in double precision and a cancelled invoice shows as cancelled,
// as on every other page, so the paper says what the screen says.
PageProfile printedPageProfile();

} // namespace page
