#pragma once
// The payback month as the cost-recovery walk counts it, for the economy
// tests that check it by hand: the cost of month 0, a running cost each
// month, the savings of each calendar month, from the month after the start.

#include "economics/econo.h"

#include <array>
#include <cstdint>

namespace AppTest {

inline int32_t PaybackByHand(double firstCost, double monthlyCost,
                             const std::array<double, 12>& saved, int32_t startMonth,
                             double* savedThen = nullptr) {
    double cost = firstCost;
    double savings = 0.0;
    int32_t month = startMonth;
    for (int32_t t = 1; t <= 1200; ++t) {
        month = month == 12 ? 1 : month + 1;
        savings += saved[static_cast<std::size_t>(month - 1)];
        cost += monthlyCost;
        if (savings >= cost && savings > 0.0) {
            if (savedThen) {
                *savedThen = savings;
            }
            return t;
        }
    }
    return TEcono::kNoPayback;
}

} // namespace AppTest
