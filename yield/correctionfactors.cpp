/*
 * Edits a copy of one set of loss factors, either the user's or the document's, and stores it only
 * on OK.
 */
#include "yield/correctionfactors.h"

#include "core/numformat.h"
#include "yield/settingsinput.h"

namespace Input = YieldSettingsInput;

TCorrectionFactors::TCorrectionFactors(bool standard, TLossFactor& userSet,
                                       TLossFactor& documentSet)
    : standard_(standard), userSet_(userSet), documentSet_(documentSet) {
    user_ = userSet;
    edited_ = standard ? user_ : documentSet;
}

double TCorrectionFactors::Low(int position) {
    // Position 3 may not be zero; 0.001 is the smallest positive value that Text can show with
    // three decimals.
    return position == 3 ? 0.001 : 0.0;
}

std::string TCorrectionFactors::Text(int position) const {
    return FormatFixed(Factor(position).annualValue, 3);
}

bool TCorrectionFactors::Typing(int position, const std::string& text) {
    return Input::InRange(text, Low(position), kHigh);
}

std::string TCorrectionFactors::Exit(int position, const std::string& text) {
    double v = 0;
    // Unreadable or out-of-range text leaves the factor alone, and the returned text shows the
    // stored value again.
    if (Input::ReadNumber(text, v) && v >= Low(position) && v <= kHigh) {
        Factor(position).annualValue = v;
    }
    return Text(position);
}

void TCorrectionFactors::OK() {
    if (standard_) {
        user_ = edited_;
        userSet_ = user_;
    } else {
        documentSet_ = edited_;
    }
}
