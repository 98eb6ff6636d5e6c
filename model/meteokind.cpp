#include "model/meteokind.h"

#include <initializer_list>

namespace Meteo {

namespace {

// One bit per kind 0..13 for each category 0..7.
constexpr uint32_t Kinds(std::initializer_list<int> kinds) {
    uint32_t mask = 0;
    for (int k : kinds) {
        mask |= 1u << k;
    }
    return mask;
}

constexpr uint32_t kCategories[8] = {
    Kinds({0, 1, 5, 7, 8, 12}),
    Kinds({2, 3, 4, 6, 9, 10, 13}),
    0,
    Kinds({0, 1, 2, 3, 4, 6, 10, 11, 12}),
    Kinds({5, 7, 8, 13}),
    Kinds({0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13}),
    Kinds({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
    Kinds({9}),
};

} // namespace

bool IsInCategory(EMeteoDB kind, int32_t category) {
    // Compared as unsigned numbers: a negative kind or category is in nothing.
    const auto k = static_cast<uint32_t>(kind);
    const auto c = static_cast<uint32_t>(category);
    if (k > 13 || c > 7) {
        return false;
    }
    return (kCategories[c] >> k) & 1u;
}

bool IsNotInCategory(EMeteoDB kind, int32_t category) {
    return !IsInCategory(kind, category);
}

} // namespace Meteo
