#pragma once
// The correction factors that the power report lists, in its order, each with
// its name as an annual figure and as a monthly mean.

#include "core/monthly.h"
#include "yield/lossfactor.h"

#include <array>
#include <string>

struct TCorrectionFactorRow {
    const Tmonthly_val& factor;
    const std::string& annualName;
    const std::string& meanName;
};

// The rows refer to factors and to the program's texts.
std::array<TCorrectionFactorRow, 5> CorrectionFactorRows(const TLossFactor& factors);
