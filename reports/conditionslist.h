#pragma once
// The rows of the calculation-conditions list: the main conditions of a power
// calculation (site and weather data, system size and wiring, inverter,
// temperature and shading settings, output power control, the shadow
// judgement) as caption and value texts, each row mapped to its condition
// so that a click on its caption opens the dialog where it is set.

#include <string>
#include <vector>

class TIV;
class Tkage;
class Twatt;

namespace Report {

// Conditions 0 to 20; 17 (output power control) only in the Japanese edition.
inline constexpr int kConditionCount = 21;
inline constexpr int kOutputControlCondition = 17;

struct TConditionRow {
    int condition = 0;
    std::string caption;
    std::string value;
};

// The rows in condition order, for the edition of the locale code.
std::vector<TConditionRow> BuildConditionRows(const Twatt& watt, const Tkage& document,
                                              const TIV& iv, const std::string& locale);
// One condition's value (empty for a number outside 0 to 20).
std::string ConditionValue(int condition, const Twatt& watt, const Tkage& document, const TIV& iv);
// The caption of condition 1 by the weather database kind: region, country,
// state or prefecture.
std::string RegionCaption(int meteoDB);
// The caption of a condition from the program string table; condition 1
// takes RegionCaption.
std::string ConditionCaption(int condition, int meteoDB);
std::string PvTempFormulaText(int formula);
std::string PvInstallModeText(int installMode);
// "---" for the centre-point basis (0), else the area pattern's text.
std::string ShadowPatternText(int basis, int pattern);
std::string OutputControlText(bool enabled);

// The dialogs the captions open.
enum class TConditionDialog { Site, Circuit, Parameters, PowerSettings, OutputControl, Shadow };
TConditionDialog ConditionDialogOf(int condition);

// The window's height for rows grid rows (the header row included): the row
// height and the line width per row, one row more, and 4 pixels.
int ConditionsListHeight(int rows, int rowHeight = 24, int lineWidth = 1);

} // namespace Report
