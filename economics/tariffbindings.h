#pragma once
// How the tariff dialog's controls show and store a utility's tariff record,
// described once as a table of bindings (control name, field, text form) that
// drives both directions. The controls are held here as texts, grids of texts
// and hour strips of band codes, so the rules run without a window.
//
// Text forms:
//   price   "#0.00": at least one integer digit, two decimals, halves away
//           from zero; read back strictly (optional sign, digits, one point;
//           no comma, no exponent).
//   whole   a 32-bit integer in plain digits.
//   ratio   "#0.#": at most one decimal, no trailing zero; read as a price.
//   end     the last month of a summer held as the first month of the next
//           season: shown as that month minus one, "12" when it is below 2;
//           a typed end month e is stored as e + 1, and 12 as 1 (January
//           starts the next season), which both the show rule and the charges
//           read as a summer ending in December.

#include "economics/companytariff.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace TariffDialog {

using TRecord = TCompanyPowerPrice;

std::string FormatPrice(double value);
std::string FormatRatio(double value);
std::string FormatWhole(int32_t value);
std::string FormatEndMonth(int32_t nextSeasonStart);
// Strict readers: false (and the value untouched) for any other text.
bool ParseDecimal(const std::string& text, double& value);
bool ParseWhole(const std::string& text, int32_t& value);
int32_t NextSeasonStartOf(int32_t endMonth);

// A grid's cells, [row][column].
using TGridTexts = std::vector<std::vector<std::string>>;
// Tier grids: 4 rows of 6 columns; the course grid: 11 rows of 3 columns.
TGridTexts MakeTierGrid();
TGridTexts MakeCourseGrid();

// An hour-band editor: the band code each hour shows and the selector pressed.
struct THourStrip {
    std::array<int32_t, 24> Codes{};
    int Pressed = 0; // index of the pressed selector
    bool operator==(const THourStrip&) const = default;
};

// The texts and states of the dialog's controls by control name.
struct TView {
    std::map<std::string, std::string> Edits;
    std::map<std::string, TGridTexts> Grids;
    std::map<std::string, THourStrip> Strips;
};

enum class TBindingKind {
    Price,        // "#0.00"
    Whole,        // plain digits
    Ratio,        // "#0.#"
    EndMonth,     // see above
    OtherSeasons, // one price edit for seasons 0, 2 and 3 of a three-band price
    LoopedTiers,  // tier grid storing row by row, empty cells as 0
    FixedTiers,   // tier grid storing cell by cell, no empty cell
    Courses,      // the course grid of the ampere plan
    Hours,        // an hour strip
};

// What the commit of a control does on leaving it.
enum class TExit {
    None,
    Residential, // prices, charges, borders and limits: 0 to below 100000
    SeasonMonth, // 1..12
    CommonPrice, // buying and selling 0..1000, fuel adjustment -1000..1000
    Ratio,       // sell ratios 0..100
    Industry,    // industrial plan prices
};

struct TTiers {
    std::array<int32_t, 3>* Bounds = nullptr;
    std::array<double, 3>* Prices = nullptr;
};

struct TBinding {
    const char* Control = "";
    TBindingKind Kind = TBindingKind::Price;
    TExit Exit = TExit::None;
    std::function<double*(TRecord&)> Real;
    std::function<int32_t*(TRecord&)> Whole;
    std::function<std::array<double, 4>*(TRecord&)> Seasons;
    std::function<TTiers(TRecord&)> Tiers;
    std::function<Tariff::THourBands*(TRecord&)> Hours;
    std::function<TMeteredLightingPlan*(TRecord&)> Courses;
    int BandKind = 0;       // hour strips: 1..15, 16 the industrial editor
    int RateIndex = -1;     // sell ratios: 0 annual, 1..4 seasons, 5..16 months
    bool IndustryRate = false;
    bool Stored = true;     // false: shown only
    int Tag = 0;            // common prices: 0 buying and selling, 1 fuel
};

// Every bound control in the order they are shown.
const std::vector<TBinding>& Bindings();
// The binding of a control; nullptr for a control without one.
const TBinding* FindBinding(const std::string& control);

// The band code shown for a stored code: the code of the selector it picks,
// -1 when it picks none (the hour then keeps what it shows).
int32_t ShownBandCode(int bandKind, int32_t stored);
constexpr int kIndustryBandKind = 16;

// One selector of an hour strip: its panel, the label beside it with its
// designed text, its band code and colour (0 night, 1 day, 2 the third band).
struct TSelector {
    const char* Panel;
    const char* Label;
    const char* Caption;
    int32_t Code;
    int Colour;
};
struct TStripInfo {
    const char* Name; // the control name of the strip in the view
    int BandKind;
    std::vector<TSelector> Selectors;
};
const std::vector<TStripInfo>& Strips();
const TStripInfo* FindStrip(const std::string& name);

// Writes the record into every bound control of the view.
void ShowRecord(const TRecord& record, TView& view);
// Reads every stored control of the view into the record: all or nothing.
// False, with the record unchanged and the first control that failed named,
// when a text does not convert.
bool StoreRecord(const TView& view, TRecord& record, std::string* failed = nullptr);

// The tier and border checks of a record (the first plans of the metered,
// time-of-use and three-band layouts).
bool ValidateRecord(const TRecord& record);

} // namespace TariffDialog
