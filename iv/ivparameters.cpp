/*
 * Turns a module record and the calculator's settings into edit texts, checks what was typed and
 * writes the changes back. Names, texts and parsed values share the index order of TParameterEdit,
 * module values first and the editable three last, and the loops rely on that split. The result of
 * ShowTexts serves twice, for display and as the reference StoreChangedSettings compares with, so
 * the caller has to keep it. CheckInput comes before StoreChangedSettings, which tests no ranges
 * itself.
 */
#include "iv/ivparameters.h"

#include "core/numformat.h"
#include "model/pvmodule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace IvParameters {

namespace {

// In the order of TParameterEdit. If kEdits grows without a name added here, the last entry is a
// null pointer and still compiles.
constexpr std::array<const char*, kEdits> kNames{
    "IV_Voc_edt",   "IV_Isc_edt", "IV_Vpm_edt", "IV_Ipm_edt",    "IV_Pmax_edt",
    "IV_maisu_edt", "IV_Dn_edt",  "IV_Df_edt",  "IV_Dfs_edt",    "IV_Dfb_edt",
    "IV_Io_edt",    "IV_Ios_edt", "IV_Iob_edt", "IV_Il_edt",     "IV_Rs_edt",
    "IV_Rp_edt",    "IV_T_edt",   "IV_Is_edt",  "IV_d_rate_edt",
};

constexpr double kLowestTemperature = -100.0;
constexpr double kHighestIrradiance = 10.0;
constexpr int kHighestShare = 100;

// Strips spaces only; a tab stays and makes the integer parse fail.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool ParseInteger(const std::string& text, int& value) {
    const std::string t = Trimmed(text);
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    // from_chars does not take a leading plus, so it is stepped over here.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto result = std::from_chars(begin, end, value);
    // The whole text must be used up: "12.5" stops at the point and is refused, as are an empty
    // text and a number too large for int.
    return begin != end && result.ec == std::errc() && result.ptr == end;
}

bool ParseFloat(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
        // A NaN is refused here because it would pass CheckInput's test for negative module
        // values.
        return std::isfinite(value);
    } catch (const EConvertError&) {
        return false;
    }
}

// One edit's text as a number; false when it does not convert.
bool Value(const TTexts& texts, int edit, double& value) {
    const std::string& text = texts[static_cast<std::size_t>(edit)];
    if (IsIntegerEdit(static_cast<TParameterEdit>(edit))) {
        int n = 0;
        if (!ParseInteger(text, n)) {
            return false;
        }
        value = n;
        return true;
    }
    return ParseFloat(text, value);
}

} // namespace

const char* EditName(TParameterEdit edit) {
    return kNames.at(static_cast<std::size_t>(edit));
}

bool IsIntegerEdit(TParameterEdit edit) {
    return edit == CellCount || edit == DirectRatio;
}

// Rebuilds the text of "%.3e": 1.234e-09 becomes 1.234E-9. For 1.500e+00 the erase stops one short
// of the end, so a single zero remains and the result is 1.500E+0.
std::string FormatExponent(double value) {
    // An infinity or NaN prints without the exponent that the split below needs, so it is shown as
    // zero.
    if (value == 0.0 || !std::isfinite(value)) {
        return "0.000E+0";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3e", value);
    std::string text = buffer;
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    // The C library may write a comma under a decimal-comma locale.
    std::replace(mantissa.begin(), mantissa.end(), ',', '.');
    const char sign = text[e + 1];
    std::string digits = text.substr(e + 2);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return mantissa + "E" + (sign == '-' ? "-" : "+") + digits;
}

TTexts ShowTexts(const Tpvmodule& m, const TIV& iv) {
    TTexts t;
    t[Voc] = FormatFixed(m.Voc, 2);
    t[Isc] = FormatFixed(m.Isc, 3);
    t[Vpm] = FormatFixed(m.Vpm, 2);
    t[Ipm] = FormatFixed(m.Ipm, 3);
    t[Pmax] = FormatFixed(m.Pmax, 2);
    t[CellCount] = FormatFixed(m.CellCount, 0);
    t[Dn] = FormatFixed(m.Dn, 3);
    t[Df] = FormatFixed(m.Df, 2);
    t[Dfs] = FormatFixed(m.Dfs, 2);
    t[Dfb] = FormatFixed(m.Dfb, 2);
    t[Io] = FormatExponent(m.Io);
    t[Ios] = FormatExponent(m.Ios);
    t[Iob] = FormatExponent(m.Iob);
    t[Il] = FormatFixed(m.Il, 3);
    t[Rs] = FormatFixed(m.Rs, 2);
    // With its sign, a negative Rp would make CheckInput refuse a text the user cannot edit.
    t[Rp] = FormatFixed(std::fabs(m.Rp), 2);
    t[Temperature] = FormatFixed(iv.Temperature, 1);
    t[Irradiance] = FormatFixed(iv.Irradiance, 2);
    // The fraction is shown as a whole percentage: 0.853 reads 85, and stays 0.853 as long as that
    // text is left alone.
    t[DirectRatio] = FormatFixed(iv.DirectRatio * 100.0, 0);
    return t;
}

// Everything is converted before any range is tested, so one unreadable text, even in a shown-only
// edit, fails the whole input.
bool CheckInput(const TTexts& texts) {
    std::array<double, kEdits> v{};
    for (int i = 0; i < kEdits; ++i) {
        if (!Value(texts, i, v[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    for (int i = 0; i < kModuleEdits; ++i) {
        if (v[static_cast<std::size_t>(i)] < 0.0) {
            return false;
        }
    }
    return v[Temperature] >= kLowestTemperature && v[Irradiance] >= 0.0 &&
           v[Irradiance] <= kHighestIrradiance && v[DirectRatio] >= 0.0 &&
           v[DirectRatio] <= kHighestShare;
}

// Takes the settings as they stand, so it has to be built before anything is stored. A setting
// added here needs its line in Restore too, or Cancel will not bring it back.
TParameterSettings::TParameterSettings(const TIV& iv)
    : Temperature(iv.Temperature), Irradiance(iv.Irradiance), DirectRatio(iv.DirectRatio),
      UseBypassDiode(iv.UseBypassDiode), UseBlockingDiode(iv.UseBlockingDiode),
      UseTemperature(iv.UseTemperature), FitFlag(iv.FitFlag),
      UseCadIrradiance(iv.UseCadIrradiance) {}

void TParameterSettings::Restore(TIV& iv) const {
    iv.Temperature = Temperature;
    iv.Irradiance = Irradiance;
    iv.DirectRatio = DirectRatio;
    iv.UseBypassDiode = UseBypassDiode;
    iv.UseBlockingDiode = UseBlockingDiode;
    iv.UseTemperature = UseTemperature;
    iv.FitFlag = FitFlag;
    iv.UseCadIrradiance = UseCadIrradiance;
}

bool StoreChangedSettings(TIV& iv, const TTexts& texts, const TTexts& shown) {
    bool stored = false;
    for (int i = Temperature; i < kEdits; ++i) {
        const auto s = static_cast<std::size_t>(i);
        double v = 0.0;
        // An unchanged or unreadable text leaves the calculator's own value in place.
        if (texts[s] == shown[s] || !Value(texts, i, v)) {
            continue;
        }
        switch (static_cast<TParameterEdit>(i)) {
        case Temperature:
            iv.Temperature = v;
            break;
        case Irradiance:
            iv.Irradiance = v;
            break;
        // Only the direct share is left for this branch, typed in percent and stored as a
        // fraction, 85 as 0.85. A further edit added after it would land here as well.
        default:
            iv.DirectRatio = v * 0.01;
            break;
        }
        stored = true;
    }
    return stored;
}

std::vector<std::string> MakerList(const Tpv& database) {
    std::vector<std::string> makers;
    for (const std::string& maker : database.Makers) {
        if (std::find(makers.begin(), makers.end(), maker) == makers.end()) {
            makers.push_back(maker);
        }
    }
    return makers;
}

// Invalid records are skipped, so a position in this list is not one in Modules; unlike the
// makers, a repeated model name stays repeated.
std::vector<std::string> ModelList(const Tpv& database, const std::string& maker) {
    std::vector<std::string> models;
    for (const Tpvmodule& m : database.Modules) {
        if (m.Valid && m.Maker == maker) {
            models.push_back(m.Model);
        }
    }
    return models;
}

} // namespace IvParameters
