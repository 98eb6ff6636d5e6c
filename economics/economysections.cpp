/*
 * Stores the economy content of a document as nested sections, each a 16-bit tag and a 16-bit
 * length before the content. WriteEconomySection asks EconomyLayout what fits, then writes the
 * cost record with its loan, and the tariff. ReadEconomySection walks the same nesting through
 * ReadSections16, which lets a reader skip tags it does not know. A quotation too long for the
 * cost section goes through WriteLongQuotation and ReadLongQuotation instead.
 * DocumentFormatVersion must already answer for the document being read, as the start position and
 * the meaning of cost lines depend on it.
 */
#include "economics/econo.h"

#include "core/documentversion.h"
#include "core/sections.h"
#include "platform/codec.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {
namespace economysections_detail {

// These numbers are the stored format, so a value cannot change without losing what existing
// documents hold under it. Tags 1031, 1044, 1054 and 1055 are handled by the tariff's reader but
// not written by its writer: a saved document carries 1065 and 1072 in place of 1031, 1054 and
// 1055.
enum : int16_t {
    kCostTag = 1024,
    kTariffTag = 1025,
    kLoadBand0Tag = 1026, // 1027, 1028: bands 1, 2; 1029: money
    kLoadMoneyTag = 1029,
    kCompanyTag = 1030,
    kLegacyPlanTag = 1031,
    kContractSizeTag = 1032,
    kReservedTag = 1033,
    kPurchasePriceTag = 1034,
    kCostLineTag = 1035,
    kLoanUsedTag = 1036,
    kLoanTag = 1037,
    kStartTag = 1038,
    kLoanAmountTag = 1039,
    kLoanYearsTag = 1040,
    kLoanRateTag = 1041,
    kLoanKindTag = 1042,
    kLoadFactorTag = 1043,
    kOldFloatTag = 1044,
    kSellSurplusTag = 1045,
    kSellPriceTag = 1046,
    kResidentialRatesTag = 1048,
    kCustomerKindTag = 1049,
    kIndustryPlanKindTag = 1050,
    kContractPowerTag = 1051,
    kIndustryPurchaseTag = 1052,
    kIndustrySellTag = 1053,
    kOldSeasonPlanTag = 1054,
    kOldSeasonTimePlanTag = 1055,
    kIndustryRatesTag = 1056,
    kPriceIncreaseTag = 1057,
    kResidentialSellPricesTag = 1058,
    kYearlySellTag = 1059,
    kIndustrySellPricesTag = 1060,
    kDeteriorationTag = 1061,
    kCostRowTag = 1062,
    kTaxTag = 1063,
    kQuotationTag = 1064,
    kResidentialPlanTag = 1065,
    kIndustryPlanIndexTag = 1072,
};

constexpr int32_t kNameField = 256;
constexpr int32_t kLongestNameRead = 512;
constexpr int32_t kLargest16 = std::numeric_limits<int16_t>::max();
// The first document version whose initial-cost rows are 1062 sections.
constexpr int kRowsVersion = 10;

// A 16-bit section written around the content.
template <typename Write> void Section16(HBINFILE file, int16_t tag, Write write) {
    int32_t position = 0;
    BinBeginSection16(file, tag, position);
    write();
    BinEndSection16(file, position);
}

// Walks 16-bit sections from the current position to the read limit or the
// end of the file: tag 1, a tag outside 0..4096 or a negative length stops.
// Each handler reads within its own section.
template <typename Handler> void ReadSections16(HBINFILE file, Handler handler) {
    // Fewer than 4 bytes cannot hold a header. Inside a handler the remaining bytes are those of
    // the enclosing section, so a nested walk ends with its parent.
    while (BinRemaining(file) >= 4) {
        const int32_t start = BinTell(file);
        const int16_t tag = BinReadShort(file);
        const int32_t length = SectionLength16(tag, BinReadShort(file));
        if (tag < 0 || tag > 4096 || length < 0) {
            return;
        }
        // The header is already read, so the remaining bytes count from start + 4. With start 100,
        // a stated length of 50 and 20 bytes left, next is 124 and the handler gets a length of
        // 20.
        const int32_t next = start + 4 + std::min(length, BinRemaining(file));
        if (tag == kEndSectionTag) {
            BinSeek(file, next, BIN_BEGIN);
            return;
        }
        {
            // The limit is gone when this block closes, before the seek below. That seek goes to
            // next however little the handler read, so a handler may ignore a tag or break off
            // halfway.
            TBinReadLimit limit(file, next);
            handler(file, tag, next - start - 4);
        }
        BinSeek(file, next, BIN_BEGIN);
    }
}

// The legacy name field: 256 bytes, at most 255 of the name.
void WriteNameField(HBINFILE file, const std::string& name) {
    BinWriteInt(file, kNameField);
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(name, kNameField - 1), kNameField);
}

// The shortest text that reads back as the same single-precision value.
std::string SingleText(double value) {
    // std::to_chars writes no terminator, so the end comes from result.ptr. Narrowing to float
    // first is what makes 1.12999999523163 come out as 1.13; the double itself would give all its
    // digits.
    char buf[40];
    const auto result = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    return std::string(buf, result.ptr);
}

int32_t TruncatedInt(double value) {
    // The negated test also turns NaN into 0, as NaN fails both comparisons. The bounds lie one
    // outside the int32_t range because the cast drops the fraction: 2147483647.9 still becomes
    // 2147483647, while 2147483648.0 gives 0.
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

void WriteMonths(HBINFILE file, int16_t tag, const TMonthlyBandTable& table, int row) {
    Section16(file, tag, [&] {
        for (int m = 0; m < TMonthlyBandTable::kMonths; ++m) {
            BinWriteFloat(file, row < 3 ? table.Energy(row, m) : table.Money(m));
        }
    });
}

void WriteRates(HBINFILE file, int16_t tag, int32_t kind, const TSellRate& rates) {
    Section16(file, tag, [&] {
        BinWriteShort(file, static_cast<int16_t>(kind));
        rates.Write(file, false);
    });
}

} // namespace economysections_detail
} // namespace

// ---- the loan ----

void TLoan::WriteDocumentSection(HBINFILE file) const {
    const TLoan& loan = *this;
    using namespace economysections_detail;
    Section16(file, kLoanAmountTag, [&] { BinWriteFloat(file, loan.GetAmount()); });
    Section16(file, kLoanYearsTag, [&] { BinWriteInt(file, loan.GetYears()); });
    Section16(file, kLoanRateTag, [&] { BinWriteFloat(file, loan.GetRate()); });
    Section16(file, kLoanKindTag, [&] { BinWriteInt(file, loan.GetKind()); });
}

void TLoan::ReadDocumentSection(HBINFILE file) {
    TLoan& loan = *this;
    using namespace economysections_detail;
    ReadSections16(file, [&](HBINFILE f, int16_t tag, int32_t) {
        switch (tag) {
        case kLoanAmountTag:
            loan.SetAmount(BinReadFloatOr(f, loan.GetAmount()));
            break;
        case kLoanYearsTag:
            loan.SetYears(BinReadIntOr(f, loan.GetYears()));
            break;
        case kLoanRateTag:
            loan.SetRate(BinReadFloatOr(f, loan.GetRate()));
            break;
        case kLoanKindTag:
            loan.SetKind(BinReadIntOr(f, loan.GetKind()));
            break;
        default:
            break;
        }
    });
}

// ---- the cost record ----

int32_t TSystemCost::DocumentSectionSize(bool legacyRows, bool quotationInside) const {
    // Header, number, name length, name field and three floats: 280 bytes for one cost line. This
    // method predicts what WriteDocumentSection writes for the same two flags, without a file, so
    // a change to the one needs the same change in the other.
    constexpr int32_t kLineBytes = 4 + 4 + 4 + 256 + 12;
    // Sums in 64 bits, so many rows or a large quotation cannot wrap round to a small size that
    // seems to fit; the return clamps the sum to the int32_t maximum.
    int64_t size = 0;
    for (const TCost& line : RunningCosts) {
        size += line.Interval != TCost::NewLine ? kLineBytes : 0;
    }
    size += 8 + (LoanUsed ? 4 + 4 * 8 : 0) + 12;
    for (const TInitialCostItem& item : InitialCosts) {
        size += legacyRows ? kLineBytes : 0;
        // A cost row has a header, number and kind, then six texts of a 4-byte count, the encoded
        // bytes and one byte more. With six empty texts that is 12 + 30 = 42 bytes, or 322 with
        // the legacy copy.
        size += 4 + 8;
        for (const std::string* text :
             {&item.Name, &item.Maker, &item.Model, &item.Price, &item.Quantity, &item.Amount}) {
            size += 4 + static_cast<int64_t>(Platform::Codec::EncodedLength(*text)) + 1;
        }
    }
    size += 16;
    if (quotationInside && Quotation) {
        size += 4 + static_cast<int64_t>(Quotation->size());
    }
    return static_cast<int32_t>(std::min<int64_t>(size, std::numeric_limits<int32_t>::max()));
}

void TSystemCost::WriteDocumentSection(HBINFILE file, bool legacyRows, bool quotationInside) const {
    using namespace economysections_detail;
    for (const TCost& line : RunningCosts) {
        // Left out here as in DocumentSectionSize. A document of version 10 or later can bring
        // such lines into RunningCosts through the legacy copies written below, while the rows
        // themselves arrive as 1062 sections; writing them again would duplicate the copies.
        if (line.Interval == TCost::NewLine) {
            continue;
        }
        Section16(file, kCostLineTag, [&] {
            BinWriteInt(file, line.Number);
            WriteNameField(file, line.Name);
            BinWriteFloat(file, line.Amount);
            BinWriteFloat(file, line.Reserved);
            BinWriteFloat(file, line.Interval);
        });
    }
    Section16(file, kLoanUsedTag, [&] { BinWriteInt(file, LoanUsed ? 1 : 0); });
    if (LoanUsed) {
        Section16(file, kLoanTag, [&] { Loan.WriteDocumentSection(file); });
    }
    Section16(file, kStartTag, [&] {
        BinWriteInt(file, StartYear);
        BinWriteInt(file, StartMonth);
    });
    if (legacyRows) {
        // The rows as older programs read them: a line of interval 0.
        for (const TInitialCostItem& item : InitialCosts) {
            Section16(file, kCostLineTag, [&] {
                BinWriteInt(file, item.Number);
                WriteNameField(file, item.Name);
                BinWriteFloat(file, item.GetAmount());
                BinWriteFloat(file, 0.0);
                BinWriteFloat(file, 0.0);
            });
        }
    }
    for (const TInitialCostItem& item : InitialCosts) {
        Section16(file, kCostRowTag, [&] {
            BinWriteInt(file, item.Number);
            BinWriteInt(file, item.Kind);
            for (const std::string* text : {&item.Name, &item.Maker, &item.Model, &item.Price,
                                            &item.Quantity, &item.Amount}) {
                BinWriteCountedString(file, *text);
            }
        });
    }
    Section16(file, kTaxTag, [&] {
        BinWriteInt(file, TaxShown ? 1 : 0);
        BinWriteDouble(file, TaxPercent);
    });
    if (quotationInside && Quotation) {
        Section16(file, kQuotationTag, [&] {
            BinWriteRaw(file, Quotation->data(), static_cast<int32_t>(Quotation->size()));
        });
    }
}

void TSystemCost::ReadDocumentSection(HBINFILE file) {
    using namespace economysections_detail;
    // Before version 10 the initial costs exist as cost lines with a NewLine interval; from
    // version 10 on they come from the 1062 sections, and such lines are mere copies.
    const bool oldRows = DocumentFormatVersion() < kRowsVersion;
    ReadSections16(file, [&](HBINFILE f, int16_t tag, int32_t length) {
        switch (tag) {
        case kCostLineTag: {
            TCost line;
            line.Number = BinReadIntOr(f, line.Number);
            const int32_t n = BinReadIntOr(f, 0);
            // A length that is negative, above 512 or beyond the section drops this one line; the
            // walk goes on with the next section.
            if (n < 0 || n > kLongestNameRead || n > BinRemaining(f)) {
                break;
            }
            line.Name = BinReadFixedString(f, n);
            line.Amount = BinReadFloatOr(f, 0.0);
            line.Reserved = TruncatedInt(BinReadFloatOr(f, 0.0));
            line.Interval = TruncatedInt(BinReadFloatOr(f, 0.0));
            if (oldRows && line.Interval == TCost::NewLine) {
                TInitialCostItem item;
                item.Number = line.Number;
                item.Kind = TInitialCostItem::Item;
                item.Name = line.Name;
                // The shortest text of the single-precision amount: its 15
                // digits (1.12999999523163 for 1.13) would be cut to 1.12.
                item.Amount = SingleText(line.Amount);
                InitialCosts.push_back(std::move(item));
            } else {
                // Rows are appended to both lists, so reading into a record that already has rows
                // keeps those in front.
                RunningCosts.push_back(std::move(line));
            }
            break;
        }
        case kLoanUsedTag:
            LoanUsed = BinReadIntOr(f, LoanUsed ? 1 : 0) != 0;
            break;
        case kLoanTag:
            Loan.ReadDocumentSection(f);
            break;
        case kStartTag:
            StartYear = BinReadIntOr(f, StartYear);
            // The stored month is not used: operation starts in January.
            StartMonth = 1;
            break;
        case kCostRowTag: {
            TInitialCostItem item;
            item.Number = BinReadIntOr(f, item.Number);
            item.Kind = BinReadIntOr(f, item.Kind);
            for (std::string* text : {&item.Name, &item.Maker, &item.Model, &item.Price,
                                      &item.Quantity, &item.Amount}) {
                *text = BinReadCountedString(f);
            }
            InitialCosts.push_back(std::move(item));
            break;
        }
        case kTaxTag:
            TaxShown = BinReadIntOr(f, TaxShown ? 1 : 0) != 0;
            TaxPercent = BinReadDoubleOr(f, TaxPercent);
            break;
        case kQuotationTag: {
            // The length is already cut to the bytes present. An empty section still sets a
            // quotation, one of no bytes.
            std::vector<char> bytes;
            BinReadToStream(f, bytes, length);
            Quotation = std::move(bytes);
            break;
        }
        default:
            break;
        }
    });
}

// ---- the tariff ----

void TEnergyPrice::ConvertLegacyPlanKind() {
    // Two values map directly, -1 to plan 0 and 0 to plan -1. Any other kind is looked up among
    // the plans of CompanyIndex, and the first plan of that kind wins. CompanyIndex is used as it
    // stands, so the company section has to be read before the legacy plan section.
    if (LegacyPlanKind == -1) {
        ResidentialPlanId = 0;
        return;
    }
    if (LegacyPlanKind == 0) {
        ResidentialPlanId = -1;
        return;
    }
    ResidentialPlanId = 0;
    const auto it = ResidentialPlans.find(CompanyIndex);
    if (it == ResidentialPlans.end()) {
        return;
    }
    for (const TResidentialPlanInfo& plan : it->second) {
        if (plan.PlanKind == LegacyPlanKind) {
            ResidentialPlanId = plan.PlanId;
            return;
        }
    }
}

void TEnergyPrice::WriteDocumentSection(HBINFILE file) {
    using namespace economysections_detail;
    for (int row = 0; row < 4; ++row) {
        WriteMonths(file, static_cast<int16_t>(kLoadBand0Tag + row), LoadTable, row);
    }
    auto intSection = [&](int16_t tag, int32_t value) {
        Section16(file, tag, [&] { BinWriteInt(file, value); });
    };
    auto floatSection = [&](int16_t tag, double value) {
        Section16(file, tag, [&] { BinWriteFloat(file, value); });
    };
    intSection(kCompanyTag, CompanyIndex);
    intSection(kResidentialPlanTag, ResidentialPlanId);
    intSection(kContractSizeTag, ContractSize);
    intSection(kReservedTag, ReservedOption);
    floatSection(kPurchasePriceTag, PurchasePrice);
    floatSection(kLoadFactorTag, LoadFactor);
    floatSection(kPriceIncreaseTag, PriceIncreaseRate);
    intSection(kSellSurplusTag, SellSurplusAtSellPrice ? 1 : 0);
    intSection(kYearlySellTag, UseYearlySellPrices);
    floatSection(kSellPriceTag, SellPrice);
    Section16(file, kResidentialSellPricesTag, [&] { ResidentialSellPrices.Write(file); });
    WriteRates(file, kResidentialRatesTag, ResidentialSellRateKind, ResidentialSellRates);
    intSection(kCustomerKindTag, CustomerKind);
    intSection(kIndustryPlanKindTag, IndustryPlanKind);
    intSection(kContractPowerTag, ContractPower);
    floatSection(kIndustryPurchaseTag, IndustryPurchasePrice);
    floatSection(kIndustrySellTag, IndustrySellPrice);
    Section16(file, kIndustrySellPricesTag, [&] { IndustrySellPrices.Write(file); });
    intSection(kIndustryPlanIndexTag, IndustryPlanIndex);
    WriteRates(file, kIndustryRatesTag, IndustrySellRateKind, IndustrySellRates);
    floatSection(kDeteriorationTag, DeteriorationRate);
    // ReadDefaults returns false once this is set, so after a save the settings file no longer
    // replaces the tariff. This is why the method cannot be const.
    LoadedFromSettings = true;
}

void TEnergyPrice::ReadDocumentSection(HBINFILE file) {
    using namespace economysections_detail;
    ReadSections16(file, [&](HBINFILE f, int16_t tag, int32_t) {
        // The four monthly tables share one branch: tag 1028 gives row 2, the third band, and 1029
        // gives row 3, the money. A month the section does not reach keeps its value.
        if (tag >= kLoadBand0Tag && tag <= kLoadMoneyTag) {
            const int row = tag - kLoadBand0Tag;
            for (int m = 0; m < TMonthlyBandTable::kMonths; ++m) {
                double& value = row < 3 ? LoadTable.Energy(row, m) : LoadTable.Money(m);
                value = BinReadFloatOr(f, value);
            }
            return;
        }
        switch (tag) {
        case kCompanyTag:
            CompanyIndex = BinReadIntOr(f, CompanyIndex);
            break;
        case kResidentialPlanTag:
            ResidentialPlanId = BinReadIntOr(f, ResidentialPlanId);
            break;
        case kLegacyPlanTag:
            LegacyPlanKind = BinReadIntOr(f, LegacyPlanKind);
            ConvertLegacyPlanKind();
            break;
        case kContractSizeTag:
            ContractSize = BinReadIntOr(f, ContractSize);
            break;
        case kReservedTag:
            ReservedOption = BinReadIntOr(f, ReservedOption);
            break;
        case kPurchasePriceTag:
            PurchasePrice = BinReadFloatOr(f, PurchasePrice);
            break;
        case kLoadFactorTag:
            LoadFactor = BinReadFloatOr(f, LoadFactor);
            // A factor of zero, below zero or under 0.0004 is replaced by 1.0; 0.5 stays as it is.
            if (LoadFactor < 0.0004) {
                LoadFactor = 1.0;
            }
            break;
        case kOldFloatTag:
            BinReadFloatOr(f, 0.0);
            break;
        case kPriceIncreaseTag:
            PriceIncreaseRate = BinReadFloatOr(f, PriceIncreaseRate);
            break;
        case kSellSurplusTag:
            SellSurplusAtSellPrice = BinReadIntOr(f, SellSurplusAtSellPrice ? 1 : 0) != 0;
            break;
        case kYearlySellTag:
            UseYearlySellPrices = BinReadIntOr(f, UseYearlySellPrices);
            break;
        case kSellPriceTag:
            SellPrice = BinReadFloatOr(f, SellPrice);
            break;
        case kResidentialSellPricesTag:
            ResidentialSellPrices.Read(f);
            break;
        case kResidentialRatesTag:
            ResidentialSellRateKind =
                BinReadShortOr(f, static_cast<int16_t>(ResidentialSellRateKind));
            ResidentialSellRates.Read(f, false);
            break;
        case kCustomerKindTag:
            CustomerKind = BinReadIntOr(f, CustomerKind);
            break;
        case kIndustryPlanKindTag:
            IndustryPlanKind = BinReadIntOr(f, IndustryPlanKind);
            break;
        case kContractPowerTag:
            ContractPower = BinReadIntOr(f, ContractPower);
            break;
        case kIndustryPurchaseTag:
            IndustryPurchasePrice = BinReadFloatOr(f, IndustryPurchasePrice);
            break;
        case kIndustrySellTag:
            IndustrySellPrice = BinReadFloatOr(f, IndustrySellPrice);
            break;
        case kIndustrySellPricesTag:
            IndustrySellPrices.Read(f);
            break;
        case kOldSeasonPlanTag:
            // The two old season tags both feed IndustryPlanIndex, and the plan kind picks which
            // counts: with kind 1 the 1054 value is taken and 1055 ignored. The kind must
            // therefore be read first.
            if (IndustryPlanKind == 1) {
                IndustryPlanIndex = BinReadIntOr(f, IndustryPlanIndex);
            }
            break;
        case kOldSeasonTimePlanTag:
            if (IndustryPlanKind == 2) {
                IndustryPlanIndex = BinReadIntOr(f, IndustryPlanIndex);
            }
            break;
        case kIndustryPlanIndexTag:
            IndustryPlanIndex = BinReadIntOr(f, IndustryPlanIndex);
            break;
        case kIndustryRatesTag:
            IndustrySellRateKind = BinReadShortOr(f, static_cast<int16_t>(IndustrySellRateKind));
            IndustrySellRates.Read(f, false);
            break;
        case kDeteriorationTag:
            DeteriorationRate = BinReadFloatOr(f, DeteriorationRate);
            break;
        default:
            break;
        }
    });
}

// ---- the economy content of the document ----

TEcono::TEconomyLayout TEcono::EconomyLayout() const {
    using economysections_detail::kLargest16;
    // Decides what the cost section carries, giving up one thing at a time until it fits in 32767
    // bytes. WriteEconomySection and HasLongQuotation both call this, so they agree as long as the
    // cost record stays the same between the calls.
    TEconomyLayout layout;
    const bool longQuotation =
        SystemCost.Quotation && SystemCost.Quotation->size() > static_cast<std::size_t>(kLargest16);
    layout.QuotationInside = !longQuotation;
    // Example: 20 items with empty texts, no running costs and no loan take 36 + 20 * 322 = 6476
    // bytes. A quotation of 30000 adds 30004, so 36480 is too much; without the legacy rows it is
    // 36 + 840 + 30004 = 30880, and the quotation stays inside.
    if (SystemCost.DocumentSectionSize(true, layout.QuotationInside) > kLargest16) {
        // Older programs take the rows from these copies only before version 10.
        layout.LegacyRows = false;
    }
    // Tried second, so the legacy rows go before the quotation does. They are not brought back
    // when moving the quotation out makes room again.
    if (layout.QuotationInside &&
        SystemCost.DocumentSectionSize(layout.LegacyRows, true) > kLargest16) {
        layout.QuotationInside = false;
    }
    layout.Fits =
        SystemCost.DocumentSectionSize(layout.LegacyRows, layout.QuotationInside) <= kLargest16;
    return layout;
}

bool TEcono::WriteEconomySection(HBINFILE file) {
    using namespace economysections_detail;
    const TEconomyLayout layout = EconomyLayout();
    // Nothing has been written yet at this point, unlike a false from the end of the method, which
    // comes after both sections went out.
    if (!layout.Fits) {
        return false;
    }
    Section16(file, kCostTag, [&] {
        SystemCost.WriteDocumentSection(file, layout.LegacyRows, layout.QuotationInside);
    });
    const int32_t tariffStart = BinTell(file);
    Section16(file, kTariffTag, [&] { Tariff.WriteDocumentSection(file); });
    // The tariff's size is fixed but for its two yearly price lists.
    return !BinFailed(file) && BinTell(file) - tariffStart - 4 <= kLargest16;
}

void TEcono::ReadEconomySection(HBINFILE file) {
    using namespace economysections_detail;
    // In versions up to 4 the walk starts at the beginning of the file instead of the current
    // position.
    if (DocumentFormatVersion() <= 4) {
        BinSeek(file, 0, BIN_BEGIN);
    }
    ReadSections16(file, [&](HBINFILE f, int16_t tag, int32_t) {
        if (tag == kCostTag) {
            SystemCost.ReadDocumentSection(f);
        } else if (tag == kTariffTag) {
            // Read into a new tariff, so a tag absent from the document leaves the value of a new
            // TEnergyPrice and not one from the tariff held before. The cost record above is read
            // in place.
            TEnergyPrice read;
            read.ReadDocumentSection(f);
            AdoptTariff(read);
            // The project's prices: the settings' tariff defaults are for
            // the projects still to come, and the settings file is read
            // again after every document.
            Tariff.LoadedFromSettings = true;
        }
    });
}

bool TEcono::HasLongQuotation() const {
    // WriteEconomySection leaves the quotation out of the cost section when this is true, so
    // WriteLongQuotation has to store it.
    return SystemCost.Quotation && !EconomyLayout().QuotationInside;
}

bool TEcono::WriteLongQuotation(HBINFILE file) const {
    // Only the raw bytes go out, with no length, so ReadLongQuotation needs a file or limit that
    // ends where the quotation does. No quotation writes nothing and still succeeds unless the
    // file has failed.
    if (SystemCost.Quotation && !SystemCost.Quotation->empty()) {
        BinWriteRaw(file, SystemCost.Quotation->data(),
                    static_cast<int32_t>(SystemCost.Quotation->size()));
    }
    return !BinFailed(file);
}

void TEcono::ReadLongQuotation(HBINFILE file) {
    std::vector<char> bytes;
    BinReadToStream(file, bytes, BinRemaining(file));
    SystemCost.Quotation = std::move(bytes);
}
