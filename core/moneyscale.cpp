/*
 * Maps a scale kind to its divisor and its words through one table, and picks the word that goes
 * with a currency. The kind is the index into that table, so the order of its rows must not
 * change.
 */
#include "core/moneyscale.h"

#include "core/currency.h"

#include <array>

namespace {
namespace moneyscale_detail {

struct TScale {
    double divisor;
    const char* plain;
    const char* yen;
};

constexpr std::array<TScale, 4> kScales = {{{1.0, "1", ""},
                                            {1000.0, "1,000 ", "千"},
                                            {10000.0, "10,000 ", "万"},
                                            {1000000.0, "1,000,000 ", "百万"}}};

// The range test lets callers pass any integer; they turn nullptr into their own fallback.
const TScale* ScaleOf(int kind) {
    return kind >= 0 && kind < static_cast<int>(kScales.size())
               ? &kScales[static_cast<std::size_t>(kind)]
               : nullptr;
}

} // namespace moneyscale_detail
} // namespace

double ScaleDivisor(int kind) {
    const auto* scale = moneyscale_detail::ScaleOf(kind);
    return scale ? scale->divisor : 1.0;
}

std::string ScaleText(int kind) {
    const auto* scale = moneyscale_detail::ScaleOf(kind);
    return scale ? scale->plain : "";
}

std::string ScaleTextYen(int kind) {
    const auto* scale = moneyscale_detail::ScaleOf(kind);
    return scale ? scale->yen : "";
}

std::string MoneyScaleWord(int kind, const TCurrency& currency) {
    // Kind 0 has the plain text "1", which would otherwise land directly before the currency name.
    if (kind == 0) {
        return {};
    }
    if (currency.IsYen()) {
        return ScaleTextYen(kind);
    }
    if (currency.BeginsWithDigit()) {
        return {};
    }
    return ScaleText(kind);
}

std::string MoneyUnitText(int kind, const TCurrency& currency) {
    return MoneyScaleWord(kind, currency) + currency.CurrencyName;
}

int DefaultScaleKind(const TCurrency& currency) {
    if (currency.IsYen()) {
        return 2;
    }
    // MoneyScaleWord gives no word for a name that begins with a digit, so a scaled amount would
    // not show its scale; such names start unscaled.
    return currency.BeginsWithDigit() ? 0 : 1;
}

int ScaleKindFromText(const std::string& text) {
    for (int kind = 0; kind < static_cast<int>(moneyscale_detail::kScales.size()); ++kind) {
        const auto& scale = moneyscale_detail::kScales[static_cast<std::size_t>(kind)];
        // Either wording matches whatever the currency: "万" and "10,000 " both give 2, but
        // "10,000" without its blank gives 0.
        if (text == scale.plain || (*scale.yen != '\0' && text == scale.yen)) {
            return kind;
        }
    }
    return 0;
}
