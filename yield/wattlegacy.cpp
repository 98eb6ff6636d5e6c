// The yield settings of documents of version 7 and earlier: 16-bit tagged
// sections of int16 and float values. Version 4 and earlier keep them among
// the other sections of one flat file.
#include "yield/watt.h"

#include "yield/wattold.h"

namespace {

constexpr int16_t kLastLegacyTag = 4096;
constexpr int32_t kLegacyText = 200;
// The one section whose stored length is wrong in every old file.
constexpr int16_t kLongTag = 515;
constexpr int32_t kLongStored = 14470;
constexpr int32_t kLongLength = 80006;
constexpr int16_t kEndSectionTagLegacy = 1;

struct TLegacyState {
    std::vector<double> ratings; // tag 1904
};

// What one section gave: read (also when it ended before its last field, whose
// members then keep their values), the end of a block cut off inside it (a
// list that does not fit), or damage (a count that no section could hold).
enum class TLegacyRead { Read, CutShort, Damaged };

// A field of fixed width is read when the section still holds it; else the
// member keeps its value.
template <class TRead> void ReadIfHeld(HBINFILE f, int32_t bytes, TRead read) {
    if (BinRemaining(f) >= bytes) {
        read();
    } else {
        BinSeek(f, BinRemaining(f), BIN_CURRENT);
    }
}

std::string LegacyTextOr(HBINFILE f, const std::string& current) {
    std::string text = current;
    ReadIfHeld(f, kLegacyText, [&] { text = BinReadFixedString(f, kLegacyText); });
    return text;
}

// A list of n entries of at least `each` bytes: Read when the section holds
// them, else CutShort in a block cut off inside this section and Damaged in a
// whole one.
TLegacyRead ListFits(HBINFILE f, int32_t n, int32_t each, bool cut) {
    if (n < 0) {
        return TLegacyRead::Damaged;
    }
    if (n > BinRemaining(f) / each) {
        return cut ? TLegacyRead::CutShort : TLegacyRead::Damaged;
    }
    return TLegacyRead::Read;
}

// Reads the range values, efficiency table and flag of an old inverter record.
TLegacyRead ReadLegacyCurve(HBINFILE f, Tinv& inverter, bool cut) {
    inverter.DcVoltageMin = BinReadFloatOr(f, inverter.DcVoltageMin);
    inverter.DcVoltageMax = BinReadFloatOr(f, inverter.DcVoltageMax);
    inverter.MpptVoltageMin = BinReadFloatOr(f, inverter.MpptVoltageMin);
    inverter.MpptVoltageMax = BinReadFloatOr(f, inverter.MpptVoltageMax);
    if (BinRemaining(f) < 2) {
        return cut ? TLegacyRead::CutShort : TLegacyRead::Read;
    }
    const int32_t n = BinReadShort(f);
    // n points, n + 1 efficiencies and the flag.
    if (n < 0 || (n > (BinRemaining(f) / 4 - 1) / 2)) {
        return n >= 0 && cut ? TLegacyRead::CutShort : TLegacyRead::Damaged;
    }
    inverter.StagePower.fill(0.0);
    inverter.StageEfficiency.fill(0.0);
    for (int32_t i = 0; i < n; ++i) {
        const double power = BinReadFloat(f);
        if (i < Tinv::kStageCount) {
            inverter.StagePower[static_cast<std::size_t>(i)] = power;
        }
    }
    for (int32_t i = 0; i <= n; ++i) {
        const double efficiency = BinReadFloat(f);
        if (i < Tinv::kEfficiencyCount) {
            inverter.StageEfficiency[static_cast<std::size_t>(i)] = efficiency;
        }
    }
    inverter.FromDatabase = BinReadIntOr(f, inverter.FromDatabase ? 1 : 0) != 0;
    return TLegacyRead::Read;
}

// The six rating values of an old inverter record, in the record's order, are
// today's rated capacity (NominalAcPower, kW), largest operating capacity
// (MaxAcPower, kW), nominal DC voltage, nominal AC voltage and the AC voltage
// range (AcVoltageMin, AcVoltageMax, V); the two capacities give an old
// inverter its AC cap (OutputLimit, the larger of them: DeriveOutputLimit).
// Then maker and model. Tag 1904's per-inverter values replace the nominal AC
// voltage afterwards.
void ReadLegacyRatings(HBINFILE f, Tinv& inverter) {
    inverter.NominalAcPower = BinReadFloatOr(f, inverter.NominalAcPower);
    inverter.MaxAcPower = BinReadFloatOr(f, inverter.MaxAcPower);
    inverter.NominalDcVoltage = BinReadFloatOr(f, inverter.NominalDcVoltage);
    inverter.NominalAcVoltage = BinReadFloatOr(f, inverter.NominalAcVoltage);
    inverter.AcVoltageMin = BinReadFloatOr(f, inverter.AcVoltageMin);
    inverter.AcVoltageMax = BinReadFloatOr(f, inverter.AcVoltageMax);
    inverter.Maker = LegacyTextOr(f, inverter.Maker);
    inverter.Model = LegacyTextOr(f, inverter.Model);
}

Tinv& FirstInverter(Twatt& watt) {
    if (watt.inverters.empty()) {
        watt.inverters.emplace_back(watt.fixedInverterEfficiency, watt.defaultInverterRating);
    }
    return watt.inverters.front();
}

void SkipBytes(HBINFILE f, int32_t n) {
    BinSeek(f, n, BIN_CURRENT);
}

int16_t ShortOr(HBINFILE f, int32_t current) {
    return BinReadShortOr(f, static_cast<int16_t>(current));
}

// One section. The fields that the section (or the file, when cut) ends
// before keep their values.
TLegacyRead ReadLegacySection(Twatt& watt, TLegacyState& state, HBINFILE f, int16_t tag,
                              int32_t version, bool forceInverterModels, bool cut) {
    switch (tag) {
    case 768:
        SkipBytes(f, 6 * 2 + 12 * 4 + 2);
        watt.intervalMinutes = ShortOr(f, watt.intervalMinutes);
        return TLegacyRead::Read;
    case 769:
        ReadIfHeld(f, 2, [&] { WattOld::ApplyRunMode(watt, BinReadShort(f)); });
        return TLegacyRead::Read;
    case 771:
        watt.fixedInverterEfficiency = BinReadFloatOr(f, watt.fixedInverterEfficiency);
        ReadIfHeld(f, 4, [&] { watt.lossFactors[0].OtherInclinedIrr.SetAnnual(BinReadFloat(f)); });
        return TLegacyRead::Read;
    case 772:
        watt.useMeasuredFile = ShortOr(f, watt.useMeasuredFile ? 1 : 0) != 0;
        watt.userFileText = BinReadTerminatedStringOr(f, kLegacyText, watt.userFileText);
        if (version > 3) {
            ReadIfHeld(f, 1, [&] { watt.useHaspFile = BinReadChar(f) != 0; });
        }
        return TLegacyRead::Read;
    case 774:
        ReadIfHeld(f, 12, [&] {
            const double b1 = BinReadFloat(f);
            const double b2 = BinReadFloat(f);
            const double b3 = BinReadFloat(f);
            WattOld::ApplySimpleCoefficients(watt, b1, b2, b3);
        });
        return TLegacyRead::Read;
    case 781:
        watt.calcYear = ShortOr(f, watt.calcYear);
        watt.calcMonth = ShortOr(f, watt.calcMonth);
        watt.calcDay = ShortOr(f, watt.calcDay);
        for (bool& selected : watt.monthSelected) {
            selected = version > 3 ? ShortOr(f, selected ? 1 : 0) != 0 : true;
        }
        return TLegacyRead::Read;
    case 783:
        watt.calcMode = ShortOr(f, watt.calcMode);
        return TLegacyRead::Read;
    case 786:
        watt.averageDayPattern = ShortOr(f, watt.averageDayPattern);
        return TLegacyRead::Read;
    case 787:
        watt.useInverterModels =
            BinReadIntOr(f, watt.useInverterModels ? 1 : 0) != 0 || forceInverterModels;
        return ReadLegacyCurve(f, FirstInverter(watt), cut);
    case 788:
        ReadLegacyRatings(f, FirstInverter(watt));
        return TLegacyRead::Read;
    case 789: {
        // The smallest old inverter record: no table points.
        constexpr int32_t kMinRecord = 4 * 4 + 2 + 4 + 4 + 6 * 4 + 2 * kLegacyText;
        if (BinRemaining(f) < 8) {
            return cut ? TLegacyRead::CutShort : TLegacyRead::Read;
        }
        BinReadShort(f);
        const bool useModels = BinReadInt(f) != 0 || forceInverterModels;
        const int32_t count = BinReadShort(f);
        // Only whole records replace the list.
        if (const TLegacyRead fits = ListFits(f, count, kMinRecord, cut);
            fits != TLegacyRead::Read) {
            return fits;
        }
        std::vector<Tinv> inverters;
        inverters.reserve(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            Tinv inverter(watt.fixedInverterEfficiency, -1.0);
            if (const TLegacyRead curve = ReadLegacyCurve(f, inverter, cut);
                curve != TLegacyRead::Read) {
                return curve;
            }
            if (BinRemaining(f) < 6 * 4 + 2 * kLegacyText) {
                return cut ? TLegacyRead::CutShort : TLegacyRead::Damaged;
            }
            ReadLegacyRatings(f, inverter);
            inverters.push_back(std::move(inverter));
        }
        watt.useInverterModels = useModels;
        watt.inverters = std::move(inverters);
        return TLegacyRead::Read;
    }
    case 790:
        watt.dialogYear = ShortOr(f, watt.dialogYear);
        watt.dialogMonth = ShortOr(f, watt.dialogMonth);
        watt.dialogDay = ShortOr(f, watt.dialogDay);
        return TLegacyRead::Read;
    case 1904: {
        watt.defaultInverterRating = BinReadDoubleOr(f, watt.defaultInverterRating);
        if (BinRemaining(f) < 12) {
            return cut ? TLegacyRead::CutShort : TLegacyRead::Read;
        }
        BinReadDouble(f);
        const int32_t n = BinReadInt(f);
        if (const TLegacyRead fits = ListFits(f, n, 8, cut); fits != TLegacyRead::Read) {
            return fits;
        }
        state.ratings.clear();
        for (int32_t i = 0; i < n; ++i) {
            state.ratings.push_back(BinReadDouble(f));
        }
        return TLegacyRead::Read;
    }
    default:
        return TLegacyRead::Read; // 0, 775, 1902, 1903, 1905 and unknown tags: discarded
    }
}

// Reads the sections; false for a damaged one. A block cut off (the file
// ends inside a section or its header) keeps what it held.
bool ReadLegacySections(Twatt& watt, TLegacyState& state, HBINFILE file, int32_t version,
                        bool forceInverterModels) {
    while (!BinEof(file)) {
        if (BinRemaining(file) < 4) {
            return true; // a header cut off
        }
        const int16_t tag = BinReadShort(file);
        const int32_t stored = static_cast<uint16_t>(BinReadShort(file));
        if (tag < 0 || tag > kLastLegacyTag || tag == kEndSectionTagLegacy) {
            return true;
        }
        const int32_t length = tag == kLongTag && stored == kLongStored ? kLongLength : stored;
        const bool cut = length > BinRemaining(file);
        const int32_t next = BinTell(file) + (cut ? BinRemaining(file) : length);
        TLegacyRead read = TLegacyRead::Read;
        {
            const bool failedBefore = BinFailed(file);
            TBinReadLimit limit(file, next);
            read = ReadLegacySection(watt, state, file, tag, version, forceInverterModels, cut);
            if (!failedBefore && BinFailed(file)) {
                if (BinFailedBeyondSection(file)) {
                    return false;
                }
                BinClearError(file); // a section shorter than its fields
            }
        }
        if (read == TLegacyRead::Damaged) {
            return false;
        }
        if (cut || read == TLegacyRead::CutShort) {
            return true;
        }
        BinSeek(file, next, BIN_BEGIN);
    }
    return true;
}

} // namespace

bool Twatt::ReadLegacyDocument(HBINFILE file, int32_t version, double documentModuleArea,
                               bool forceInverterModels) {
    const int32_t start = version <= 4 ? 0 : BinTell(file);
    BinSeek(file, start, BIN_BEGIN);
    {
        Twatt probe;
        TLegacyState state;
        if (!ReadLegacySections(probe, state, file, version, forceInverterModels)) {
            BinSetError(file);
            return false;
        }
    }
    BinSeek(file, start, BIN_BEGIN);

    dialogYear = dialogMonth = dialogDay = -1;
    totalModuleArea = documentModuleArea;
    CopyModuleAreasToConditions();
    TLegacyState state;
    ReadLegacySections(*this, state, file, version, forceInverterModels);
    for (Tinv& inverter : inverters) {
        inverter.DeriveOutputLimit();
    }
    if (dialogYear < 0 || dialogMonth < 0 || dialogDay < 0) {
        dialogYear = calcYear;
        dialogMonth = calcMonth;
        dialogDay = calcDay;
    }
    RecordFileConditions();
    for (std::size_t i = 0; i < inverters.size(); ++i) {
        inverters[i].NominalAcVoltage =
            i < state.ratings.size() ? state.ratings[i] : defaultInverterRating;
    }
    return true;
}
