#pragma once
// The 46 result channels of the yield simulation: their index, the string-table
// key that names them, the fixed names of the channels without a key, and the
// two default unit tables of result rows (table A, Tch) and result items
// (table B, TItemData).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum TChannelName : int32_t {
    ChDirectIrr = 0,             // cnisha
    ChTotalIrr = 1,              // knisha, derived: 0 + 3 + 4
    ChHorizontalIrr = 2,         // hnisha
    ChDiffuseIrr = 3,            // snisha
    ChReflectedIrr = 4,          // jnisha
    ChDcEnergy = 5,              // dcw
    ChAcEnergy = 6,              // acw
    ChDcVoltage = 7,             // dcv
    ChDcCurrent = 8,             // dci
    ChPvTemperature = 9,         // tpv
    ChAirTemperature = 10,       // tair
    ChPvEfficiency = 11,         // koritu
    ChSpecificDc = 12,           // dcwp
    ChSpecificAc = 13,           // acwp
    ChNormalDirectIrr = 14,      // ncnisha
    ChDiffuseHorizontalIrr = 15, // hsnisha
    ChPerformanceRatio = 16,     // sysksu
    ChIdealEnergy = 17,
    ChTemperatureLoss = 18,
    ChSoilingLoss = 19,
    ChDcCableLoss = 20,
    ChInverterLoss = 21,
    ChAcCableLoss = 22,
    ChWindSpeed = 23,
    ChJisEnergy = 37,
    ChYearlyVariationCorrection = 38,
    ChOtherInclinedCorrection = 39,
    ChIrrEffectCorrection = 40,
    ChOtherDcCorrection = 41,
    ChOtherAcCorrection = 42,
    ChAcBeforeControl = 43, // internal: AC energy before output-power control
    ChControlCutback = 44,
    ChReserved = 45,
};

constexpr int32_t kChannelCount = 46;
// Unit texts are fixed fields of 20 bytes in the system's files: at most 19
// bytes of text in the ANSI code page.
constexpr std::size_t kUnitTextBytes = 19;

using TIndexChannelNameTable = std::vector<TChannelName>;

inline bool IsChannel(int32_t channel) {
    return channel >= 0 && channel < kChannelCount;
}

// The key of the channel in the ChName and ChUnit sections; empty for the
// channels that have none (17 to 22, 24 to 37, 43, 45) and outside 0 to 45.
const char* GetChannelKey(int32_t channel);

// The channel's display name: the ChName text of its key, else its fixed text
// (empty for 43, 45 and outside 0 to 45).
std::string GetChannelName(int32_t channel);

// The unit the yield engine shows for the channel (the unit column of the
// channel table), cut to the unit field.
std::string GetChannelTableUnit(int32_t channel);

// Unit table A: the default units of a new Tch, cut to the unit field.
std::string GetChannelUnit(int32_t channel);

// Unit table B: the default units of a new TItemData, cut to the unit field.
std::string GetItemDataUnit(int32_t channel);

// A unit text as a row keeps it: at most 19 bytes in the ANSI code page,
// never half a character.
std::string FitUnitText(const std::string& text);
