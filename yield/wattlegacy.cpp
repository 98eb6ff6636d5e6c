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

// Reads the range values, efficiency table and flag of an old inverter record;
// false for a negative or impossible table length.
bool ReadLegacyCurve(HBINFILE f, Tinv& inverter) {
    inverter.DcVoltageMin = BinReadFloat(f);
    inverter.DcVoltageMax = BinReadFloat(f);
    inverter.MpptVoltageMin = BinReadFloat(f);
    inverter.MpptVoltageMax = BinReadFloat(f);
    const int32_t n = BinReadShort(f);
    if (n < 0 || n > (BinRemaining(f) / 4 - 1) / 2) {
        return false;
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
    inverter.FromDatabase = BinReadInt(f) != 0;
    return true;
}

void ReadLegacyRatings(HBINFILE f, Tinv& inverter) {
    inverter.NominalAcPower = BinReadFloat(f);
    inverter.MaxAcPower = BinReadFloat(f);
    inverter.NominalDcVoltage = BinReadFloat(f);
    inverter.NominalAcVoltage = BinReadFloat(f);
    inverter.AcVoltageMin = BinReadFloat(f);
    inverter.AcVoltageMax = BinReadFloat(f);
    inverter.Maker = BinReadFixedString(f, kLegacyText);
    inverter.Model = BinReadFixedString(f, kLegacyText);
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

// One section; false when it is damaged.
bool ReadLegacySection(Twatt& watt, TLegacyState& state, HBINFILE f, int16_t tag, int32_t length,
                       int32_t version, bool forceInverterModels) {
    switch (tag) {
    case 768:
        SkipBytes(f, 6 * 2 + 12 * 4 + 2);
        watt.intervalMinutes = BinReadShort(f);
        return true;
    case 769:
        WattOld::ApplyRunMode(watt, BinReadShort(f));
        return true;
    case 771:
        watt.fixedInverterEfficiency = BinReadFloat(f);
        watt.lossFactors[0].OtherInclinedIrr.SetAnnual(BinReadFloat(f));
        return true;
    case 772:
        watt.useMeasuredFile = BinReadShort(f) != 0;
        watt.userFileText = BinReadTerminatedString(f, kLegacyText);
        if (version > 3) {
            watt.useHaspFile = BinReadChar(f) != 0;
        }
        return true;
    case 774: {
        const double b1 = BinReadFloat(f);
        const double b2 = BinReadFloat(f);
        const double b3 = BinReadFloat(f);
        WattOld::ApplySimpleCoefficients(watt, b1, b2, b3);
        return true;
    }
    case 781:
        watt.calcYear = BinReadShort(f);
        watt.calcMonth = BinReadShort(f);
        watt.calcDay = BinReadShort(f);
        for (bool& selected : watt.monthSelected) {
            selected = version > 3 ? BinReadShort(f) != 0 : true;
        }
        return true;
    case 783:
        watt.calcMode = BinReadShort(f);
        return true;
    case 786:
        watt.averageDayPattern = BinReadShort(f);
        return true;
    case 787:
        watt.useInverterModels = BinReadInt(f) != 0 || forceInverterModels;
        return ReadLegacyCurve(f, FirstInverter(watt));
    case 788:
        ReadLegacyRatings(f, FirstInverter(watt));
        return true;
    case 789: {
        // The smallest old inverter record: no table points.
        constexpr int32_t kMinRecord = 4 * 4 + 2 + 4 + 4 + 6 * 4 + 2 * kLegacyText;
        BinReadShort(f);
        const bool useModels = BinReadInt(f) != 0 || forceInverterModels;
        const int32_t count = BinReadShort(f);
        if (count < 0 || count > BinRemaining(f) / kMinRecord) {
            return false;
        }
        std::vector<Tinv> inverters;
        inverters.reserve(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            Tinv inverter(watt.fixedInverterEfficiency, -1.0);
            if (!ReadLegacyCurve(f, inverter)) {
                return false;
            }
            ReadLegacyRatings(f, inverter);
            inverters.push_back(std::move(inverter));
        }
        watt.useInverterModels = useModels;
        watt.inverters = std::move(inverters);
        return true;
    }
    case 790:
        watt.dialogYear = BinReadShort(f);
        watt.dialogMonth = BinReadShort(f);
        watt.dialogDay = BinReadShort(f);
        return true;
    case 1904: {
        watt.defaultInverterRating = BinReadDouble(f);
        BinReadDouble(f);
        const int32_t n = BinReadInt(f);
        if (n < 0 || n > BinRemaining(f) / 8) {
            return false;
        }
        state.ratings.clear();
        for (int32_t i = 0; i < n; ++i) {
            state.ratings.push_back(BinReadDouble(f));
        }
        return true;
    }
    default:
        (void)length; // 0, 775, 1902, 1903, 1905 and unknown tags: discarded
        return true;
    }
}

bool ReadLegacySections(Twatt& watt, TLegacyState& state, HBINFILE file, int32_t version,
                        bool forceInverterModels) {
    while (!BinEof(file)) {
        if (BinRemaining(file) < 4) {
            return false;
        }
        const int16_t tag = BinReadShort(file);
        const int32_t stored = static_cast<uint16_t>(BinReadShort(file));
        if (tag < 0 || tag > kLastLegacyTag || tag == kEndSectionTagLegacy) {
            return true;
        }
        const int32_t length = tag == kLongTag && stored == kLongStored ? kLongLength : stored;
        if (length > BinRemaining(file)) {
            return false;
        }
        const int32_t next = BinTell(file) + length;
        {
            TBinReadLimit limit(file, next);
            if (!ReadLegacySection(watt, state, file, tag, length, version, forceInverterModels) ||
                BinFailed(file)) {
                return false;
            }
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
