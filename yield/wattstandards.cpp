// The yield user standards kept by the program settings file.
#include "yield/watt.h"

using namespace PvTemprature;

// Moves the yield standards between a Twatt and numbered sections of the settings file, one
// section per call, with the section number choosing the members. Sections 26, 27, 32, 33, 43 and
// 44 are both written and read, and their field order must agree in the two switches. Sections 22,
// 24 and 25 are only read, and their values go into the same standards. Both functions answer
// false for an unknown section and for a failed read or write.
bool WriteWattStandard(Twatt& watt, int32_t section, HBINFILE file) {
    switch (section) {
    case 26:
        return BinWriteInt(file, watt.stdIntervalMinutes);
    case 27:
        return BinWriteInt(file, watt.stdShadowLinked) && BinWriteInt(file, watt.stdDisplayMode);
    case 32:
        return BinWriteInt(file, watt.showCadWindow ? 1 : 0);
    case 33:
        watt.stdJisCoefficients.Write(file);
        return !BinFailed(file);
    case 43:
        // Writing makes sure each standard slot holds its selected formula.
        watt.WritePvTemp(file, true);
        return !BinFailed(file);
    case 44:
        watt.WriteLossFactors(file, true);
        return !BinFailed(file);
    default:
        return false;
    }
}

namespace {

// Old section 22: the install mode of the standard without wind, with its
// coefficients when the mode is the free one.
bool ReadOldStandardInstallMode(Twatt& watt, HBINFILE file) {
    const int32_t mode = BinReadInt(file);
    // Three monthly values are made in either case, but they are filled and used only when the
    // mode is TheOthers.
    std::vector<Tmonthly_val> values(3);
    if (mode == TheOthers) {
        for (Tmonthly_val& value : values) {
            value.Read(file);
        }
    }
    // Checked before the first assignment, so a section that ends early leaves the standard
    // selection as it was.
    if (BinFailed(file)) {
        return false;
    }
    // The selection is set first, then the coefficients that belong to it: those from the file for
    // the free mode, the mode's own ones otherwise.
    watt.pvTempSelection[1] = {Simple, mode, GCG};
    if (mode == TheOthers) {
        watt.SetLegacySimpleCoefficients(values, true, false);
    } else {
        watt.SetSimplePvTempCalc(TSimpleParam(mode), true, false);
    }
    return true;
}

} // namespace

bool ReadWattStandard(Twatt& watt, int32_t section, HBINFILE file) {
    // The simple sections below read into locals, ask this, and then assign, so a failed read
    // never reaches a member.
    auto sound = [file] { return !BinFailed(file); };
    switch (section) {
    case 22:
        return ReadOldStandardInstallMode(watt, file);
    case 24: {
        const double value = BinReadDouble(file);
        if (!sound()) {
            return false;
        }
        // Index 1 is the entry that sections 24 and 25 change; the old single number is spread
        // through SetAnnual.
        watt.lossFactors[1].AnnualIrrVar.SetAnnual(value);
        return true;
    }
    case 25: {
        const double value = BinReadDouble(file);
        if (!sound()) {
            return false;
        }
        watt.lossFactors[1].IrrEffect.SetAnnual(value);
        return true;
    }
    case 26: {
        const int32_t value = BinReadInt(file);
        if (!sound()) {
            return false;
        }
        watt.stdIntervalMinutes = value;
        return true;
    }
    case 27: {
        const int32_t linked = BinReadInt(file);
        const int32_t display = BinReadInt(file);
        if (!sound()) {
            return false;
        }
        // Both numbers must have been read before either is stored, so the pair never mixes an old
        // and a new value.
        watt.stdShadowLinked = linked;
        watt.stdDisplayMode = display;
        return true;
    }
    case 32: {
        const int32_t show = BinReadInt(file);
        if (!sound()) {
            return false;
        }
        watt.showCadWindow = show != 0;
        return true;
    }
    case 33:
        return watt.stdJisCoefficients.Read(file);
    case 43:
        return watt.ReadPvTemp(file, true);
    case 44:
        return watt.ReadLossFactors(file, true);
    default:
        return false;
    }
}
