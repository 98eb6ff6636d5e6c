#pragma once
// The rules of the I-V parameters dialog: the nineteen edits (sixteen of the
// selected array's module data, shown only, and the PV temperature, the
// irradiance and its direct share of the calculator) with their formats and
// checks, the settings backup that Cancel writes back, and the module lists of
// the maker and model choices.
//
// Only what the user changed is stored: an edit whose text is still the one
// shown is never parsed back (the shown texts are rounded), and the module
// data come from the database, never from their texts.

#include "iv/iv.h"

#include <array>
#include <string>
#include <vector>

class Tpv;
class Tpvmodule;

namespace IvParameters {

enum TParameterEdit : int {
    Voc,
    Isc,
    Vpm,
    Ipm,
    Pmax,
    CellCount,
    Dn,
    Df,
    Dfs,
    Dfb,
    Io,
    Ios,
    Iob,
    Il,
    Rs,
    Rp,
    Temperature,
    Irradiance,
    DirectRatio,
};
constexpr int kEdits = 19;
constexpr int kModuleEdits = 16;
using TTexts = std::array<std::string, kEdits>;

// The component name of the edit ("IV_Voc_edt", ...).
const char* EditName(TParameterEdit edit);
// The edits typed as whole numbers (cell count and direct share).
bool IsIntegerEdit(TParameterEdit edit);
// Only the last three are typed into.
inline bool IsEditable(TParameterEdit edit) {
    return edit >= Temperature;
}

// The "0.000E+0" form: three decimals and an exponent without leading zeros.
std::string FormatExponent(double value);
// The texts shown for the module and the calculator; Rp shows its absolute
// value (the sign stays with the record).
TTexts ShowTexts(const Tpvmodule& module, const TIV& iv);

// Every text converts (whole numbers where IsIntegerEdit), the module values
// are not negative, the temperature is at least -100 degC, the irradiance
// within 0..10 kW/m2 and the direct share within 0..100 %.
bool CheckInput(const TTexts& texts);

// The calculator's settings that the dialog edits.
struct TParameterSettings {
    explicit TParameterSettings(const TIV& iv);
    void Restore(TIV& iv) const;

    double Temperature = 0.0;
    double Irradiance = 0.0;
    double DirectRatio = 0.0;
    int32_t UseBypassDiode = 0;
    int32_t UseBlockingDiode = 0;
    int32_t UseTemperature = 0;
    int32_t FitFlag = 0;
    bool UseCadIrradiance = false;
};

// The calculator takes the editable texts that differ from the shown ones
// (texts must pass CheckInput). Returns whether a value was taken.
bool StoreChangedSettings(TIV& iv, const TTexts& texts, const TTexts& shown);

// The makers of the database in order, each once.
std::vector<std::string> MakerList(const Tpv& database);
// The models of the maker's valid records, in database order.
std::vector<std::string> ModelList(const Tpv& database, const std::string& maker);

} // namespace IvParameters
