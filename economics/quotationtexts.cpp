/*
 * Answers text lookups by UTF-16 key: the money pattern is built from a currency held for the
 * whole process, and other keys are searched among the program strings. SetQuotationCurrency has
 * to run before the money pattern is asked for, or the pattern comes from a default-constructed
 * currency.
 */
#include "economics/quotationtexts.h"

#include "core/currency.h"
#include "economics/utf16text.h"
#include "localisation/transstring.h"

#include <cstring>

namespace Economy::InitialCost {

namespace {
namespace quotationtexts_detail {

constexpr const char* kSection = "QuotationDllString";

TCurrency& QuotationCurrency() {
    static TCurrency currency;
    return currency;
}

} // namespace quotationtexts_detail
} // namespace

using namespace quotationtexts_detail;

std::string GetQuotationDllString(std::u16string_view key) {
    const std::string k = Utf16ToUtf8(key);
    if (k == "Format_Total") {
        const TCurrency& c = QuotationCurrency();
        return c.SymbolPrefix + "%s" + c.SymbolSuffix;
    }
    std::string found;
    bool done = false;
    // The callback cannot end the walk, so done keeps a later match from replacing the first one,
    // even when the first text is empty.
    Translation::Texts().VisitTexts(
        [&](const Localisation::TStringEntry& entry, const std::string& text) {
            if (!done && std::strcmp(entry.section, kSection) == 0 && k == entry.key) {
                found = text;
                done = true;
            }
        });
    return found;
}

void SetQuotationCurrency(const TCurrency& currency) {
    QuotationCurrency() = currency;
}

} // namespace Economy::InitialCost
