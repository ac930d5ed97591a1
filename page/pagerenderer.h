#pragma once

#include "page/amounts.h"
#include "page/canvas.h"
#include "page/pageprofile.h"
#include "page/pagevalues.h"

namespace page {

inline const QString kSansFont = QStringLiteral("Liberation Sans");
inline const QString kNarrowFont = QStringLiteral("Liberation Sans Narrow");

// Draws the invoice page from a value source onto a canvas: the head, then the
// body with the amounts computed row by row as they are drawn. The caller
// sizes and clears the surface first. Keeps nothing between drawings.
class PageRenderer
{
public:
    PageRenderer(PageCanvas &canvas, PageValues &values, const PageProfile &profile);

    // Head and body. Errors of the body (a cell that is not a number, a
    // picture that cannot be read) leave the page drawn up to that point.
    void draw();

    // The base y below the item rows for n rows drawn.
    static int baseBelowRows(int rowCount) { return 355 + 15 * rowCount; }
    static int rowTop(int row) { return 355 + 15 * (row - 1); }

private:
    void drawHead();
    void drawTitle();
    void drawSupplier();
    void drawCustomer();
    void drawDatesRow();
    void drawTableHeader();

    int drawRows(InvoiceAmounts &amounts);
    void drawPricedRow(const ItemRow &row, double rate, const RowAmounts &amounts, int top);
    void drawRowNumbersFromLeft(const RowNumbersFromLeft &xs, const ItemRow &row, double rate,
                                const RowAmounts &amounts, int top);
    void drawTotalsFrames(int base);
    void drawTotals(const InvoiceAmounts &amounts, int base);
    void drawSecondCurrency(const InvoiceAmounts &amounts, int base);
    void drawRecapitulation(const InvoiceAmounts &amounts, int base);
    void drawClosingTexts(int base);
    void drawPictures(int base);

    void font(int points, bool bold);
    void label(int x, int y, const QString &text);
    void value(int x, int y, PageText field);
    // Right-aligned in the box; the profile decides where its top is.
    void boxText(int x1, int y1, int x2, int y2, int top, const QString &text);
    QString text(PageText field) const;
    bool checked(PageSwitch which) const;

    PageCanvas &m_canvas;
    PageValues &m_values;
    const PageProfile &m_profile;
    CurrencyView m_currency;
    bool m_payer = true;
    bool m_cancelled = false;
};

} // namespace page
