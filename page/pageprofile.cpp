#include "page/pageprofile.h"

namespace page {

int leftXForValue(const LeftXBySize &xs, double value)
{
    double limit = 10.0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i, limit *= 10.0) {
        if (value < limit)
            return xs[i];
    }
    return xs.back();
}

PageProfile printedPageProfile()
{
    PageProfile profile;
    profile.precision = Precision::Double;
    profile.showsCancellation = true;
    profile.boxTextAtBoxTop = true;
    profile.rowNumbersFromLeft = RowNumbersFromLeft{};

    // The supplier's bank values stay at x 100 as on the screen: the bold
    // "Banka:" fills the 40 units up to x 95.
    profile.deliveryCaptionY = 127;
    profile.headerUpperY = 326;
    profile.headerPerUnitX = 489;
    profile.headerVatX = 557;
    profile.headerVatPercentX = 561;
    profile.headerRuleY = 354;

    profile.discountBoxRight = 548;
    profile.recapHeadTop = 111;
    profile.recapRows = {{
        {126, 138, 126, 126, 126, 126},
        {141, 152, 141, 141, 141, 141},
        {158, 168, 158, 158, 158, 158},
        {173, 183, 173, 173, 173, 173},
    }};
    profile.conversionLineX = 415;
    profile.signatureDotsX = 500;
    profile.footerBoxLeft = 330;
    return profile;
}

} // namespace page
