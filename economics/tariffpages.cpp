/*
 * Describes, per utility, which residential tabs it has and how tabs, labels and summer controls
 * are titled or enabled. CompanyPages is the source: a switch on the utility's index fills tab and
 * label pairs of control name and text, and a common tail then sets the seasonal tabs and summer
 * flags. RetitledLabels is derived from it by running all ten utilities, so a title added to a
 * case reaches that list by itself. ResidentialTabs and SummerItems are fixed lists of control
 * names that must be kept in step with the cases by hand. Nothing here touches a control; the
 * functions only return data.
 */
#include "economics/tariffpages.h"

#include <set>

namespace TariffDialog {

namespace {
namespace tariffpages_detail {

// Pairs names with texts by position and appends them, keeping what is already in the list. The
// shorter list sets the count, so a missing text silently leaves the last names without a pair
// instead of failing. With kTimeBand and dayNight, Label29 gets 昼間料金 and Label35 gets 昼間:.
void Add(std::vector<TText>& to, const std::vector<std::string>& names,
         const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < names.size() && i < texts.size(); ++i) {
        to.emplace_back(names[i], texts[i]);
    }
}

// The order in these name lists is a contract with the text lists in CompanyPages: moving a name
// here gives its title to another control in every utility that uses the list. Here it runs day
// price, night price, night hours, day hours. The lists are filled during static initialisation,
// so CompanyPages must not be called from a static initialiser of another source file, where they
// may still be empty.
const std::vector<std::string> kTimeBand = {"Label29", "Label15", "Label33", "Label35"};
const std::vector<std::string> kThreeBand = {"Label18", "Label19", "Label20",
                                             "Label30", "Label31", "Label32"};
const std::vector<std::string> kThreeBand2 = {"Label18_2", "Label19_2", "Label20_2",
                                              "Label30_2", "Label31_2", "Label32_2"};
// Prices come first as peak, off-peak, night, but the hour titles run the other way: night,
// off-peak, peak. The texts in the cases follow this reversal.
const std::vector<std::string> kPeakShift = {
    "LabelPeakUnitPriceTitle", "LabelOffPeakUnitPriceTitle", "LabelNightUnitPriceTitle",
    "LabelNightTimeTitle",     "LabelOffPeakTimeTitle",      "LabelPeakTimeTitle"};
const std::vector<std::string> kPeakShiftUnit = {
    "LabelPeakPriceTitlePeakShiftUnit", "LabelDayPriceTitlePeakShiftUnit",
    "LabelNightPriceTitlePeakShiftUnit", "LabelNightTitlePeakShiftUnit",
    "LabelDayTitlePeakShiftUnit", "LabelPeakTitlePeakShiftUnit"};
// The first three take the plain unit and the fourth the price per unit, so the texts must be
// given as kW, kW, kW, 円/kW.
const std::vector<std::string> kHighLoadUnits = {
    "LabelPowerBorderUnitFlexibleHighLoad1", "LabelPowerBorderUnitFlexibleHighLoad2",
    "LabelOverUnitFlexibleHighLoad", "LabelBasicPriceUnitFlexibleHighLoad3"};
// Same order as kTimeBand, which is why utility 8 can pass dayNight for both, and for
// kLowTensionTitles too.
const std::vector<std::string> kHighLoadTitles = {
    "LabelDayPriceTitleFlexibleHighLoad", "LabelNightPriceTitleFlexibleHighLoad",
    "LabelNightSettingTitleFlexibleHighLoad", "LabelDaySettingTitleFlexibleHighLoad"};
const std::vector<std::string> kLowTensionTitles = {
    "LabelDayPriceTitleFlexibleLowTension", "LabelNightPriceTitleFlexibleLowTension",
    "LabelNightTitleFlexibleLowTension", "LabelDayTitleFlexibleLowTension"};

} // namespace tariffpages_detail
} // namespace

// Holds the 22 tab controls with a general title each. Each control name used in the Tabs of
// CompanyPages also stands here, and a new one has to be added in both places. The list is built
// on the first call and lives until the program ends, so the returned reference stays valid.
const std::vector<TText>& ResidentialTabs() {
    static const std::vector<TText> tabs = {
        {"Sht_JuryoA", "従量電灯A"},
        {"Sht_JuryoB", "従量電灯B"},
        {"Sht_JuryoC", "従量電灯C"},
        {"Sht_Jikantai", "時間帯別電灯"},
        {"Sht_Jikantai_2", "時間帯別電灯2"},
        {"Sht_3Jikantai", "３時間帯別電灯"},
        {"Sht_3Jikantai_2", "３時間帯別電灯2"},
        {"TabSheetPeakShift", "ピークシフト電灯"},
        {"TabSheetSeasonLowTension", "低圧電力(季節別)"},
        {"TabSheetFlexibleHighLoad", "高負荷契約"},
        {"TabSheetFlexibleLowTension", "低圧季時別電力"},
        {"TabSheetLowTensionHighLoad", "低圧高負荷契約"},
        {"TabSheetTime3", "時間帯別電灯3"},
        {"TabSheetTime4", "時間帯別電灯4"},
        {"TabSheetTime5", "時間帯別電灯5"},
        {"TabSheetPeakShiftUnit", "ピークシフト電灯2"},
        {"TabSheetTime6", "時間帯別電灯6"},
        {"TabSheetPeakDown", "ピーク抑制型時間帯別電灯"},
        {"TabSheetLowTension", "低圧電力"},
        {"TabSheetTimeLowTension", "低圧時間帯別電力"},
        {"TabSheetSeasonHighLoad", "高負荷率電灯"},
        {"TabSheetPeakLowTension", "低圧季節別時間帯別電力"},
    };
    return tabs;
}

// Builds a fresh value on each call. Labels holds only the controls this utility names, so one
// titled for another utility may be absent: utility 1 has no entry for Label18, though utility 0
// does. Whoever switches utilities must therefore deal with the names in RetitledLabels that the
// new result lacks.
TCompanyPages CompanyPages(int company) {
    using namespace tariffpages_detail;
    TCompanyPages p;
    const std::vector<std::string> dayNight = {"昼間料金", "夜間料金", "夜間:", "昼間:"};
    switch (company) {
    case 0:
        p.Tabs = {{"Sht_JuryoA", "従量電灯A"},
                  {"Sht_JuryoB", "従量電灯B"},
                  {"Sht_JuryoC", "従量電灯C"},
                  {"Sht_Jikantai", "ドリーム8"},
                  {"Sht_3Jikantai", "eタイム3"},
                  {"TabSheetPeakDown", "ピーク抑制型時間帯別電灯"},
                  {"TabSheetLowTension", "低圧電力"},
                  {"TabSheetTimeLowTension", "低圧時間帯別電力"}};
        Add(p.Labels, kTimeBand, dayNight);
        Add(p.Labels, kThreeBand, {"夜間料金", "朝晩料金", "午後料金", "夜間:", "朝晩:", "午後:"});
        break;
    case 1:
        // The order of a utility's tabs is its own and need not follow ResidentialTabs: here
        // TabSheetTime6 comes before TabSheetPeakShift, there after it.
        p.Tabs = {{"Sht_JuryoA", "従量電灯A"},
                  {"Sht_JuryoB", "従量電灯B"},
                  {"Sht_JuryoC", "従量電灯C"},
                  {"Sht_Jikantai", "時間帯別電灯A"},
                  {"Sht_Jikantai_2", "時間帯別電灯B"},
                  {"TabSheetFlexibleLowTension", "低圧季節別時間帯別電力"},
                  {"TabSheetLowTensionHighLoad", "低圧高稼働契約"},
                  {"TabSheetTime6", "時間帯別電灯S"},
                  {"TabSheetPeakShift", "ピークシフト季節別時間帯別電灯"},
                  {"TabSheetSeasonLowTension", "低圧電力"}};
        Add(p.Labels, kTimeBand, dayNight);
        break;
    case 2:
        p.Tabs = {{"Sht_JuryoA", "従量電灯A"},
                  {"Sht_JuryoB", "従量電灯B"},
                  {"Sht_JuryoC", "従量電灯C"},
                  {"Sht_Jikantai", "おトクなナイト8"},
                  {"Sht_Jikantai_2", "おトクなナイト10"},
                  {"Sht_3Jikantai", "電化上手"},
                  {"TabSheetTime3", "朝得プラン"},
                  {"TabSheetTime4", "夜得プラン"},
                  {"TabSheetTime5", "半日お得プラン"},
                  {"TabSheetPeakShiftUnit", "ピークシフトプラン"},
                  {"TabSheetLowTensionHighLoad", "おまとめプラン"},
                  {"TabSheetSeasonLowTension", "低圧電力"},
                  {"TabSheetFlexibleHighLoad", "農業用低圧季節別時間帯別電力"}};
        Add(p.Labels, kTimeBand, dayNight);
        Add(p.Labels, kThreeBand, {"夜間料金", "朝晩料金", "昼間料金", "夜間:", "朝晩:", "午後:"});
        Add(p.Labels, kPeakShiftUnit,
            {"ピーク料金", "昼間料金", "夜間料金", "夜間:", "昼間:", "ピーク時間(夏季):"});
        Add(p.Labels, kHighLoadUnits, {"kW", "kW", "kW", "円/kW"});
        break;
    case 3:
        p.Tabs = {{"Sht_JuryoA", "従量電灯A"},
                  {"Sht_JuryoB", "従量電灯B"},
                  {"Sht_JuryoC", "従量電灯C"},
                  {"Sht_Jikantai", "タイムプラン"},
                  {"Sht_3Jikantai", "Eライフプラン"},
                  {"TabSheetPeakShift", "ピークシフト電灯"},
                  {"TabSheetFlexibleHighLoad", "タイムプラン(低圧季節別時間帯別電力)"}};
        Add(p.Labels, kTimeBand, {"デイタイム", "ナイトタイム", "ナイトタイム:", "デイタイム:"});
        Add(p.Labels, kThreeBand,
            {"ナイトタイム", "ホームタイム", "デイタイム", "ナイトタイム:", "ホームタイム:",
             "デイタイム:"});
        Add(p.Labels, kPeakShift,
            {"ピークタイム", "デイタイム", "ナイトタイム", "ナイトタイム:", "デイタイム:",
             "ピークタイム(夏季):"});
        Add(p.Labels, kHighLoadUnits, {"kW", "kW", "kW", "円/kW"});
        Add(p.Labels, kHighLoadTitles, {"デイタイム", "ナイトタイム", "ナイトタイム:", "デイタイム:"});
        break;
    // The braces are required: without them the later case labels would jump past the
    // initialisation of the local list three, which C++ rejects.
    case 4: {
        p.Tabs = {{"Sht_JuryoA", "従量電灯A"},
                  {"Sht_JuryoB", "従量電灯B"},
                  {"Sht_JuryoC", "従量電灯C"},
                  {"Sht_Jikantai", "エルフナイト8"},
                  {"Sht_3Jikantai", "エルフナイト10"},
                  {"Sht_3Jikantai_2", "エルフナイト10プラス"},
                  {"TabSheetSeasonLowTension", "低圧電力"},
                  {"TabSheetLowTensionHighLoad", "低圧電力Ⅱ"},
                  {"TabSheetPeakLowTension", "低圧季節別時間帯別電力"},
                  {"TabSheetSeasonHighLoad", "高負荷率電灯"}};
        Add(p.Labels, kTimeBand, dayNight);
        const std::vector<std::string> three = {"夜間料金", "朝夕料金", "昼間料金",
                                                "夜間:",    "朝夕:",    "昼間:"};
        Add(p.Labels, kThreeBand, three);
        // The second three-band tab has its own set of labels, so a utility that shows
        // Sht_3Jikantai_2 has to title both sets; utilities 4 and 6 do.
        Add(p.Labels, kThreeBand2, three);
        break;
    }
    case 5:
        // The control name does not tell the plan's title. Utilities 5, 6 and 7 have no
        // Sht_JuryoB, and their 従量電灯B sits on Sht_JuryoC.
        p.Tabs = {{"Sht_JuryoA", "従量電灯A"},         {"Sht_JuryoC", "従量電灯B"},
                  {"Sht_Jikantai", "時間帯別電灯"},    {"Sht_3Jikantai", "はぴeタイム"},
                  {"TabSheetPeakShift", "季時別電灯PS"}, {"TabSheetSeasonLowTension", "低圧電力"}};
        Add(p.Labels, kTimeBand, dayNight);
        Add(p.Labels, kThreeBand,
            {"ナイトタイム", "リビングタイム", "デイタイム", "ナイトタイム:", "リビングタイム:",
             "デイタイム:"});
        Add(p.Labels, kPeakShift,
            {"ピーク料金", "オフピーク料金", "夜間料金", "夜間:", "オフピーク時間:",
             "ピーク時間(夏季):"});
        break;
    case 6: {
        p.Tabs = {{"Sht_JuryoA", "従量電灯A"},
                  {"Sht_JuryoC", "従量電灯B"},
                  {"Sht_Jikantai", "エコノミーナイト"},
                  {"Sht_3Jikantai", "ファミリータイムⅠ"},
                  {"Sht_3Jikantai_2", "ファミリータイムⅡ"},
                  {"TabSheetPeakShift", "電灯ピークシフトプラン"},
                  {"TabSheetSeasonLowTension", "低圧電力"},
                  {"TabSheetFlexibleHighLoad", "低圧季節別時間帯別電力"},
                  {"TabSheetLowTensionHighLoad", "低圧高負荷契約"}};
        Add(p.Labels, kTimeBand, dayNight);
        const std::vector<std::string> three = {"ナイトタイム",  "ファミリータイム",
                                                "デイタイム",    "ナイトタイム:",
                                                "ファミリータイム:", "デイタイム:"};
        Add(p.Labels, kThreeBand, three);
        Add(p.Labels, kThreeBand2, three);
        Add(p.Labels, kPeakShift,
            {"ピーク料金", "オフピーク料金", "夜間料金", "夜間:", "オフピーク時間:",
             "ピーク時間(夏季):"});
        Add(p.Labels, kHighLoadUnits, {"kW", "kW", "kW", "円/kW"});
        break;
    }
    case 7:
        p.Tabs = {{"Sht_JuryoA", "従量電灯A"},
                  {"Sht_JuryoC", "従量電灯B"},
                  {"Sht_Jikantai", "得トクナイト"},
                  {"Sht_3Jikantai", "電化Deナイト"},
                  {"TabSheetPeakShift", "ピークシフト型時間帯別電灯"}};
        Add(p.Labels, kTimeBand, dayNight);
        Add(p.Labels, kThreeBand, {"夜間料金", "朝夕料金", "昼間料金", "夜間:", "朝夕:", "昼間:"});
        Add(p.Labels, kPeakShift,
            {"ピーク料金", "昼間料金", "夜間料金", "夜間:", "昼間:", "ピーク時間(夏季):"});
        break;
    case 8:
        p.Tabs = {{"Sht_JuryoA", "従量電灯A"},
                  {"Sht_JuryoB", "従量電灯B"},
                  {"Sht_JuryoC", "従量電灯C"},
                  {"Sht_Jikantai", "時間帯別電灯"},
                  {"Sht_3Jikantai", "季時別電灯"},
                  {"TabSheetPeakShift", "ピークシフト電灯"},
                  {"TabSheetSeasonLowTension", "低圧電力"},
                  {"TabSheetFlexibleHighLoad", "高負荷率型電灯"},
                  {"TabSheetFlexibleLowTension", "低圧季時別電力"}};
        Add(p.Labels, kTimeBand, dayNight);
        Add(p.Labels, kThreeBand,
            {"ナイトタイム", "リビングタイム", "デイタイム", "ナイトタイム:", "リビングタイム:",
             "デイタイム:"});
        Add(p.Labels, kPeakShift,
            {"ピーク料金", "昼間料金", "夜間料金", "夜間:", "昼間:", "ピーク時間(夏季):"});
        // The only utility whose high-load units are given in kVA; 2, 3 and 6 use kW.
        Add(p.Labels, kHighLoadUnits, {"kVA", "kVA", "kVA", "円/kVA"});
        Add(p.Labels, kHighLoadTitles, dayNight);
        Add(p.Labels, kLowTensionTitles, dayNight);
        break;
    case 9:
        p.Tabs = {{"Sht_JuryoA", "従量電灯"},
                  {"Sht_Jikantai", "時間帯別電灯"},
                  {"Sht_3Jikantai", "Eeらいふ"}};
        Add(p.Labels, kTimeBand, dayNight);
        Add(p.Labels, kThreeBand, {"夜間料金", "生活料金", "昼間料金", "夜間:", "生活:", "昼間:"});
        break;
    default:
        // An index outside 0 to 9 leaves with no tabs or labels. Returning here matters, since the
        // tail below treats every index but 0 as a seasonal utility and would give an unknown one
        // seasonal titles.
        return p;
    }
    // Utility 0 has general and time-of-use titles in place of the seasonal ones, and gets no
    // LblPeak or kiji_peak_title entry. The other branch leaves SummerItems at its default.
    if (company == 0) {
        p.SeasonTab = "一般料金";
        p.SeasonTimeTab = "時間帯別料金";
        p.SummerItems = false;
        p.NightSummerEnabled = true;
        p.DaySummerEnabled = true;
    } else {
        p.SeasonTab = "季節別";
        p.SeasonTimeTab = "季節別時間帯別";
        // Utilities 3 and 5 call the peak period 重負荷時間, and the same flag turns their summer day
        // entry off. Utility 1, for example, gets ピーク時間 with the day entry on; the night entry is
        // off for both kinds.
        const bool heavy = company == 3 || company == 5;
        p.Labels.emplace_back("LblPeak", heavy ? "重負荷時間(夏季)：" : "ピーク時間(夏季)：");
        p.Labels.emplace_back("kiji_peak_title", heavy ? "重負荷時間料金" : "ピーク時間料金");
        p.NightSummerEnabled = false;
        p.DaySummerEnabled = !heavy;
    }
    return p;
}

// The union of the label names over all utilities, each once, in the order first met: utility 0
// gives the four of kTimeBand and the six of kThreeBand, then utility 1 adds LblPeak and
// kiji_peak_title as the 11th and 12th. It is computed on the first call and kept, so CompanyPages
// has to give the same names for an index throughout the run.
const std::vector<std::string>& RetitledLabels() {
    static const std::vector<std::string> labels = [] {
        std::set<std::string> seen;
        std::vector<std::string> list;
        // The bound must match the cases of CompanyPages; a utility added there but not counted
        // here would have its own labels left out without any error.
        for (int c = 0; c < 10; ++c) {
            for (const TText& t : CompanyPages(c).Labels) {
                // insert reports false in second for a name already seen; the set only filters,
                // while the vector keeps the order.
                if (seen.insert(t.first).second) {
                    list.push_back(t.first);
                }
            }
        }
        return list;
    }();
    return labels;
}

// Control names only, with no titles. LblPeak and kiji_peak_title are among them, the two that
// CompanyPages retitles for utilities 1 to 9; utility 0 is the one that clears the SummerItems
// flag.
const std::vector<std::string>& SummerItems() {
    static const std::vector<std::string> items = {
        "Lbl_kaki_title",   "Edt_kaki_tanka_s",         "Lbl_kaki_unit",
        "Lbl_sonotaki_title", "GB_Kaki",                "LblPeak",
        "Pnl_jikan_peak_s", "GB_Kaki2",                 "Lbl_kiji_kaki",
        "Lbl_kiji_sonotaki", "Edt_kiji_yakan_sonotaki", "kiji_yakan_unit_sonotaki",
        "Edt_kiji_day_sonotaki", "kiji_day_unit_sonotaki", "kiji_peak_title",
        "Edt_kiji_peak_kaki", "kiji_peak_unit_kaki"};
    return items;
}

} // namespace TariffDialog
