#pragma once
// Which plan pages of the tariff dialog each of the ten utilities offers and
// under which names: the residential tabs with their captions, the band and
// price titles, capacity units, the industrial captions, the summer items and
// the peak titles, and which industrial price edits take input. Data only;
// the prices themselves come from the tariff record.

#include <string>
#include <utility>
#include <vector>

namespace TariffDialog {

// A control and its text.
using TText = std::pair<std::string, std::string>;

// The 22 residential tabs in page order with their designed captions.
const std::vector<TText>& ResidentialTabs();

struct TCompanyPages {
    std::vector<TText> Tabs;   // the tabs shown, with their captions
    std::vector<TText> Labels; // titles and units that replace the designed ones
    std::string SeasonTab;     // caption of the industrial seasonal tab
    std::string SeasonTimeTab; // caption of the industrial seasonal time-of-use tab
    bool SummerItems = true;   // the industrial summer items are shown
    bool NightSummerEnabled = false; // Edt_kiji_yakan_kaki takes input
    bool DaySummerEnabled = true;    // Edt_kiji_day_kaki takes input
};

// The row of a utility 0..9; another index gives no tabs.
TCompanyPages CompanyPages(int company);

// Every label that some utility retitles (they return to their designed
// captions before a utility's row applies).
const std::vector<std::string>& RetitledLabels();

// The industrial controls shown only with seasons.
const std::vector<std::string>& SummerItems();

} // namespace TariffDialog
