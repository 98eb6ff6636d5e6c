/*
 * Saves and loads two groups of settings as tagged records: the summary's flags, factors and
 * notes, and the defaults of the tariff. Both writers open a TWriteRecord with tag 2, move on with
 * Next and close with End; the readers dispatch on the tags through ReadRecord. The tag numbers
 * are separate for each group, so 5 is a factor in one and a rate kind in the other. A value
 * missing from the file keeps what the object holds.
 */
#include "economics/econo.h"

#include "core/sections.h"
#include "platform/codec.h"
#include "platform/locale.h"

namespace {
namespace econosettings_detail {

// Bytes of one stored note, the terminator included, so at most 499 are text; tag 11 has a count
// and then this many bytes per note.
constexpr int32_t kNoteField = 500;

void WriteIntSection(TWriteRecord& record, HBINFILE file, int32_t tag, int32_t value) {
    record.Next(tag);
    BinWriteInt(file, value);
}

void WriteDoubleSection(TWriteRecord& record, HBINFILE file, int32_t tag, double value) {
    record.Next(tag);
    BinWriteDouble(file, value);
}

} // namespace econosettings_detail
} // namespace

bool TEcono::WriteSummarySettings(HBINFILE file) const {
    using namespace econosettings_detail;
    TWriteRecord record(file);
    // Begin opens the first section, so its value is written directly, and each later one needs
    // Next beforehand.
    record.Begin(2);
    BinWriteInt(file, TotalLoadFlag ? 1 : 0);
    WriteIntSection(record, file, 3, CostDownFlag ? 1 : 0);
    WriteIntSection(record, file, 4, CostReturnFlag ? 1 : 0);
    WriteDoubleSection(record, file, 5, CrudeOilFactor);
    WriteDoubleSection(record, file, 6, Co2Factor);
    WriteIntSection(record, file, 7, NoteFlag ? 1 : 0);
    record.Next(11);
    BinWriteInt(file, static_cast<int32_t>(Notes.size()));
    for (const std::string& note : Notes) {
        // The field keeps its last byte as terminator: a long note is cut at a
        // character so that it reads back as written.
        BinWriteFixedString(file, Platform::Codec::TruncateEncoded(note, kNoteField - 1),
                            kNoteField);
    }
    record.End();
    return !BinFailed(file);
}

void TEcono::ReadSummarySettings(HBINFILE file) {
    using namespace econosettings_detail;
    ReadRecord(file, [this](HBINFILE f, int32_t tag, int32_t) {
        switch (tag) {
        case 2:
            TotalLoadFlag = BinReadIntOr(f, TotalLoadFlag ? 1 : 0) != 0;
            break;
        case 3:
            CostDownFlag = BinReadIntOr(f, CostDownFlag ? 1 : 0) != 0;
            break;
        case 4:
            CostReturnFlag = BinReadIntOr(f, CostReturnFlag ? 1 : 0) != 0;
            break;
        case 5:
            CrudeOilFactor = BinReadDoubleOr(f, CrudeOilFactor);
            break;
        case 6:
            Co2Factor = BinReadDoubleOr(f, Co2Factor);
            break;
        case 7:
            NoteFlag = BinReadIntOr(f, NoteFlag ? 1 : 0) != 0;
            break;
        // Tags 8 to 10 hold one note each as a text line, going to Notes 0 to 2.
        // WriteSummarySettings puts the notes under tag 11 instead.
        case 8:
        case 9:
        case 10:
            Notes[static_cast<std::size_t>(tag - 8)] = BinReadTextLine(f);
            break;
        case 11: {
            const int32_t count = BinReadIntOr(f, 0);
            // The loop ends at the count or at the last whole field, whichever comes first. Notes
            // beyond the size of Notes are read and dropped.
            for (int32_t i = 0; i < count && BinRemaining(f) >= kNoteField; ++i) {
                std::string note = BinReadTerminatedString(f, kNoteField);
                if (static_cast<std::size_t>(i) < Notes.size()) {
                    Notes[static_cast<std::size_t>(i)] = std::move(note);
                }
            }
            break;
        }
        default:
            break;
        }
    });
}

bool TEnergyPrice::WriteDefaults(HBINFILE file) const {
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteDouble(file, LoadFactor);
    record.Next(3);
    BinWriteDouble(file, PurchasePrice);
    BinWriteDouble(file, SellPrice);
    record.Next(4);
    BinWriteInt(file, SellSurplusAtSellPrice ? 1 : 0);
    record.Next(5);
    BinWriteInt(file, ResidentialSellRateKind);
    record.Next(6);
    BinWriteDouble(file, ResidentialSellRates.GetAnnual());
    record.Next(7);
    // The count goes before the values so that ReadDefaults can take a list of another length.
    BinWriteInt(file, TSellRate::kSeasonCount);
    for (int s = 0; s < TSellRate::kSeasonCount; ++s) {
        BinWriteDouble(file, ResidentialSellRates.GetSeason(s));
    }
    record.Next(8);
    BinWriteInt(file, TSellRate::kMonthCount);
    for (int m = 1; m <= TSellRate::kMonthCount; ++m) {
        BinWriteDouble(file, ResidentialSellRates.GetMonth(m));
    }
    record.End();
    return !BinFailed(file);
}

bool TEnergyPrice::ReadDefaults(HBINFILE file) {
    // Returns false without reading in the Japanese edition, or once the flag is set by a
    // document, a save or an earlier call. Order therefore matters: defaults have to be read
    // before a document to have an effect.
    if (Platform::IsJapaneseEdition() || LoadedFromSettings) {
        return false;
    }
    ReadRecord(file, [this](HBINFILE f, int32_t tag, int32_t) {
        switch (tag) {
        case 2:
            LoadFactor = BinReadDoubleOr(f, LoadFactor);
            break;
        case 3:
            PurchasePrice = BinReadDoubleOr(f, PurchasePrice);
            SellPrice = BinReadDoubleOr(f, SellPrice);
            break;
        case 4:
            SellSurplusAtSellPrice = BinReadIntOr(f, SellSurplusAtSellPrice ? 1 : 0) != 0;
            break;
        case 5:
            // The kind takes 32 bits here but 16 in the document's rate sections.
            ResidentialSellRateKind = BinReadIntOr(f, ResidentialSellRateKind);
            break;
        case 6:
            ResidentialSellRates.SetAnnual(BinReadDoubleOr(f, ResidentialSellRates.GetAnnual()));
            break;
        case 7: {
            const int32_t count = BinReadIntOr(f, 0);
            for (int32_t s = 0; s < count && BinRemaining(f) >= 8; ++s) {
                // Seasons beyond the fourth are dropped.
                ResidentialSellRates.SetSeason(s, BinReadDouble(f));
            }
            break;
        }
        case 8: {
            const int32_t count = BinReadIntOr(f, 0);
            for (int32_t m = 0; m < count && BinRemaining(f) >= 8; ++m) {
                const double value = BinReadDouble(f);
                // Stored months count from 0 and SetMonth from 1, so the first value goes to month
                // 1. Values past the last month are read and dropped.
                if (m < TSellRate::kMonthCount) {
                    ResidentialSellRates.SetMonth(m + 1, value);
                }
            }
            break;
        }
        default:
            break;
        }
    });
    LoadedFromSettings = true;
    return true;
}
