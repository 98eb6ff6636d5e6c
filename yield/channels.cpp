/*
 * Answers questions about a result channel's key, name and units from one constant table whose row
 * position is the channel number. The table holds no translated text, only member pointers into
 * the ChName and ChUnit sections, which each lookup applies to Texts() when it is called. Each
 * lookup tests the channel number before it indexes the table, and unit texts pass through
 * FitUnitText on their way out.
 */
#include "yield/channels.h"

#include "localisation/transstring.h"
#include "platform/codec.h"

#include <array>

namespace {

using TNameMember = std::string Dovuvaz_VesmiraIni::_ChName::*;
using TUnitMember = std::string Dovuvaz_VesmiraIni::_ChUnit::*;
using TChNames = Dovuvaz_VesmiraIni::_ChName;
using TChUnits = Dovuvaz_VesmiraIni::_ChUnit;

// One row of the channel table. A channel with a key takes its name from
// ChName and, where it has one, its unit key from ChUnit; the others have
// fixed texts, which are not translated.
struct TChannelRow {
    // Empty, not null, for a channel without a key, so GetChannelKey can hand it out as it is.
    const char* key;
    // Null selects fixedName in GetChannelName.
    TNameMember name;
    // Must be set for channels 0 to 16, because GetItemDataUnit follows it there without a null
    // test.
    TUnitMember ownUnit;   // ChUnit text under the channel's own key (table B)
    // May point at another channel's text: channels 0 to 4, 14 and 15 share knisha's unit, and
    // tair takes tpv's.
    TUnitMember tableUnit; // ChUnit text of the channel table's unit, or null
    // Must not be null even when unused: a std::string cannot be built from a null pointer. The
    // same holds for fixedUnit.
    const char* fixedName;
    const char* fixedUnit; // unit when tableUnit is null
};

// Rows must stay in the order of TChannelName, since nothing in a row states its number; a row
// inserted in the middle would shift the names and units of all later channels. The array size is
// fixed, so a row left out would still compile and leave a last row of null pointers. Channels 43
// and 45 therefore have rows of empty texts to hold their places.
constexpr std::array<TChannelRow, kChannelCount> kChannels = {{
    {"cnisha", &TChNames::cnisha, &TChUnits::cnisha, &TChUnits::knisha, "", ""},
    {"knisha", &TChNames::knisha, &TChUnits::knisha, &TChUnits::knisha, "", ""},
    {"hnisha", &TChNames::hnisha, &TChUnits::hnisha, &TChUnits::knisha, "", ""},
    {"snisha", &TChNames::snisha, &TChUnits::snisha, &TChUnits::knisha, "", ""},
    {"jnisha", &TChNames::jnisha, &TChUnits::jnisha, &TChUnits::knisha, "", ""},
    {"dcw", &TChNames::dcw, &TChUnits::dcw, nullptr, "", "kWh"},
    {"acw", &TChNames::acw, &TChUnits::acw, nullptr, "", "kWh"},
    {"dcv", &TChNames::dcv, &TChUnits::dcv, nullptr, "", "V"},
    {"dci", &TChNames::dci, &TChUnits::dci, nullptr, "", "A"},
    {"tpv", &TChNames::tpv, &TChUnits::tpv, &TChUnits::tpv, "", ""},
    {"tair", &TChNames::tair, &TChUnits::tair, &TChUnits::tpv, "", ""},
    {"koritu", &TChNames::koritu, &TChUnits::koritu, nullptr, "", "%"},
    {"dcwp", &TChNames::dcwp, &TChUnits::dcwp, nullptr, "", "kWh/kWp"},
    {"acwp", &TChNames::acwp, &TChUnits::acwp, nullptr, "", "kWh/kWp"},
    {"ncnisha", &TChNames::ncnisha, &TChUnits::ncnisha, &TChUnits::knisha, "", ""},
    {"hsnisha", &TChNames::hsnisha, &TChUnits::hsnisha, &TChUnits::knisha, "", ""},
    {"sysksu", &TChNames::sysksu, &TChUnits::sysksu, nullptr, "", "%"},
    {"", nullptr, nullptr, nullptr, "理想発電量", "kWh"},
    {"", nullptr, nullptr, nullptr, "温度損失", "kWh"},
    {"", nullptr, nullptr, nullptr, "汚れ等損失", "kWh"},
    {"", nullptr, nullptr, nullptr, "DCケーブル損失", "kWh"},
    {"", nullptr, nullptr, nullptr, "PCS損失", "kWh"},
    {"", nullptr, nullptr, nullptr, "ACケーブル損失", "kWh"},
    {"WindSpeed", &TChNames::WindSpeed, &TChUnits::WindSpeed, nullptr, "", "m/s"},
    {"", nullptr, nullptr, nullptr, "メイン電力量", "kWh"},
    {"", nullptr, nullptr, nullptr, "比較電力量1", "kWh"},
    {"", nullptr, nullptr, nullptr, "比較電力量2", "kWh"},
    {"", nullptr, nullptr, nullptr, "比較電力量3", "kWh"},
    {"", nullptr, nullptr, nullptr, "メイン価格比", "kWh/円"},
    {"", nullptr, nullptr, nullptr, "比較価格比1", "kWh/円"},
    {"", nullptr, nullptr, nullptr, "比較価格比2", "kWh/円"},
    {"", nullptr, nullptr, nullptr, "比較価格比3", "kWh/円"},
    {"", nullptr, nullptr, nullptr, "メイン面積比1", "kWh/㎡"},
    {"", nullptr, nullptr, nullptr, "比較面積比1", "kWh/㎡"},
    {"", nullptr, nullptr, nullptr, "比較面積比2", "kWh/㎡"},
    {"", nullptr, nullptr, nullptr, "比較面積比3", "kWh/㎡"},
    {"", nullptr, nullptr, nullptr, "負荷電力量", "kWh"},
    {"", nullptr, nullptr, nullptr, "発電電力量(JIS)", "kWh"},
    {"IrradiationCorrectionByYearlyVariation", &TChNames::IrradiationCorrectionByYearlyVariation,
     &TChUnits::IrradiationCorrectionByYearlyVariation,
     &TChUnits::IrradiationCorrectionByYearlyVariation, "", ""},
    {"IrradiationCorrectionByOtherInclined", &TChNames::IrradiationCorrectionByOtherInclined,
     &TChUnits::IrradiationCorrectionByOtherInclined,
     &TChUnits::IrradiationCorrectionByOtherInclined, "", ""},
    {"EnergyCorrectionByIrrEffect", &TChNames::EnergyCorrectionByIrrEffect,
     &TChUnits::EnergyCorrectionByIrrEffect, &TChUnits::EnergyCorrectionByIrrEffect, "", ""},
    {"EnergyCorrectionByOtherDc", &TChNames::EnergyCorrectionByOtherDc,
     &TChUnits::EnergyCorrectionByOtherDc, &TChUnits::EnergyCorrectionByOtherDc, "", ""},
    {"EnergyCorrectionByOtherAc", &TChNames::EnergyCorrectionByOtherAc,
     &TChUnits::EnergyCorrectionByOtherAc, &TChUnits::EnergyCorrectionByOtherAc, "", ""},
    {"", nullptr, nullptr, nullptr, "", ""},
    {"PowerControlCutback", &TChNames::PowerControlCutback, &TChUnits::PowerControlCutback,
     &TChUnits::PowerControlCutback, "", ""},
    {"", nullptr, nullptr, nullptr, "", ""},
}};

using Translation::Texts;

} // namespace

// The pointer refers to a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* GetChannelKey(int32_t channel) {
    return IsChannel(channel) ? kChannels[static_cast<std::size_t>(channel)].key : "";
}

std::string GetChannelName(int32_t channel) {
    if (!IsChannel(channel)) {
        return {};
    }
    const TChannelRow& row = kChannels[static_cast<std::size_t>(channel)];
    // The member pointer picks the field of the current ChName section: channel 5 reads its dcw
    // text, while channel 17 has a null pointer and gives its fixed text.
    return row.name ? Texts().ChName.*row.name : std::string(row.fixedName);
}

std::string GetChannelTableUnit(int32_t channel) {
    if (!IsChannel(channel)) {
        return {};
    }
    const TChannelRow& row = kChannels[static_cast<std::size_t>(channel)];
    // Channel 0 gives the knisha text from ChUnit; channel 5 has no tableUnit and gives the fixed
    // "kWh".
    return FitUnitText(row.tableUnit ? Texts().ChUnit.*row.tableUnit : std::string(row.fixedUnit));
}

// Differs from GetChannelTableUnit only above channel 23: channel 44 has a unit in the table but
// gives an empty text here.
std::string GetChannelUnit(int32_t channel) {
    // Table A covers the first 24 channels; the later ones start without a unit.
    if (!IsChannel(channel) || channel > ChWindSpeed) {
        return {};
    }
    return GetChannelTableUnit(channel);
}

std::string GetItemDataUnit(int32_t channel) {
    if (!IsChannel(channel) || channel > ChWindSpeed) {
        return {};
    }
    const TChannelRow& row = kChannels[static_cast<std::size_t>(channel)];
    // Up to channel 16 the unit comes from the channel's own key, so channel 0 reads cnisha's text
    // here where table A reads knisha's. Channels 17 to 23 use the fixed text; that includes wind
    // speed, whose ownUnit is set but not read here.
    if (channel <= ChPerformanceRatio) {
        return FitUnitText(Texts().ChUnit.*row.ownUnit);
    }
    return FitUnitText(row.fixedUnit);
}

// The limit counts bytes of the encoded text, not characters, so a unit with multi-byte characters
// reaches it with fewer than 19 of them.
std::string FitUnitText(const std::string& text) {
    return Platform::Codec::TruncateEncoded(text, kUnitTextBytes);
}
