/*
 * Saves and loads one currency as a run of tagged sections, one each for the name, prefix, suffix
 * and decimal places. WriteCurrency wraps each value in its own section, while ReadCurrency walks
 * pairs of tag and length and picks the field by tag. Sections may therefore come in any order,
 * unknown ones are passed over, and a field with no section keeps its value.
 */
#include "economics/econo.h"

#include "core/sections.h"

#include <algorithm>

namespace {
namespace econocurrency_detail {

constexpr int32_t kNameTag = 1066;
constexpr int32_t kPrefixTag = 1067;
constexpr int32_t kSuffixTag = 1068;
constexpr int32_t kDecimalsTag = 1069;

} // namespace econocurrency_detail
} // namespace

bool TEcono::WriteCurrency(HBINFILE file, int32_t index) const {
    using namespace econocurrency_detail;
    const TCurrency& currency = GetCurrency(index);
    int32_t position = 0;
    BinBeginSection(file, kNameTag, position);
    BinWriteString(file, currency.CurrencyName, 11);
    BinEndSection(file, position);
    BinBeginSection(file, kPrefixTag, position);
    BinWriteString(file, currency.SymbolPrefix, 4);
    BinEndSection(file, position);
    BinBeginSection(file, kSuffixTag, position);
    BinWriteString(file, currency.SymbolSuffix, 13);
    BinEndSection(file, position);
    BinBeginSection(file, kDecimalsTag, position);
    BinWriteInt(file, currency.DecimalPlaces);
    BinEndSection(file, position);
    return !BinFailed(file);
}

void TEcono::ReadCurrency(HBINFILE file, int32_t index) {
    using namespace econocurrency_detail;
    TCurrency& currency = GetCurrency(index);
    // Tag and length take four bytes each, so a shorter rest cannot hold another section.
    while (BinRemaining(file) >= 8) {
        const int32_t tag = BinReadInt(file);
        const int32_t length = BinReadInt(file);
        if (length < 0) {
            return;
        }
        // A length beyond the data is cut to what is left: 50 with 20 bytes remaining gives 20.
        const int32_t next = BinTell(file) + std::min(length, BinRemaining(file));
        {
            TBinReadLimit limit(file, next);
            switch (tag) {
            case kNameTag:
                BinReadStringOr(file, currency.CurrencyName, 11);
                break;
            case kPrefixTag:
                BinReadStringOr(file, currency.SymbolPrefix, 4);
                break;
            case kSuffixTag:
                BinReadStringOr(file, currency.SymbolSuffix, 13);
                break;
            case kDecimalsTag:
                currency.DecimalPlaces = BinReadIntOr(file, currency.DecimalPlaces);
                break;
            default:
                break;
            }
        }
        // Lands on the next section however much of this one was read.
        BinSeek(file, next, BIN_BEGIN);
        if (tag == kEndSectionTag) {
            return;
        }
    }
}
