// The plan pages of the tariff dialog: the 22 residential layouts and the two
// industrial ones, with their designed captions.
#include "economics/ui/frmden.h"

#include "economics/tariffpages.h"
#include "economics/ui/frmdenbuilder.h"

#include <QComboBox>
#include <QTabWidget>

namespace {
namespace frmdenpages_detail {

// name becomes the widget's object name and caption the text on the tab. addTab hands the page to
// the tab widget, which owns it from then on, so the pointer returned is for filling the page and
// must not be deleted.
QWidget* AddPage(QTabWidget* tabs, const std::string& name, const std::string& caption) {
    auto* page = new QWidget(tabs);
    page->setObjectName(QString::fromStdString(name));
    tabs->addTab(page, QString::fromStdString(caption));
    return page;
}

} // namespace frmdenpages_detail
} // namespace

// Works in two passes. The first adds one empty page per entry of ResidentialTabs(), which fixes
// the order of the tabs; the second fills the pages by name, so the blocks below can change places
// without moving a tab. PageControl1 must exist before the call. An entry added to
// ResidentialTabs() without a block here stays an empty page.
void Tfrm_den::BuildResidentialPages() {
    using frmden_detail::TPageBuilder;
    std::map<std::string, QWidget*> pages;
    for (const TariffDialog::TText& tab : TariffDialog::ResidentialTabs()) {
        // A name listed twice would add two tabs but keep just the later page under that key, and
        // the earlier one would stay empty.
        pages[tab.first] = frmdenpages_detail::AddPage(PageControl1, tab.first, tab.second);
    }
    // at() throws std::out_of_range for a name that ResidentialTabs() does not list. With
    // operator[] a misspelt name would add a null entry to the map and hand a null page to the
    // builder.
    const auto page = [&](const char* name) { return pages.at(name); };
    {
        TPageBuilder b(this, page("Sht_JuryoA"));
        b.Field(nullptr, "最低料金", "edt_min_pay", "円");
        b.TierGrid(nullptr, "電力量料金", "StringGrid1");
    }
    {
        TPageBuilder b(this, page("Sht_JuryoB"));
        b.Courses();
        b.Column(1);
        b.TierGrid(nullptr, "電力量料金", "StringGrid4");
    }
    {
        TPageBuilder b(this, page("Sht_JuryoC"));
        b.Field(nullptr, "基本料金", "edt_amp_tanka", "円/kVA");
        b.TierGrid(nullptr, "電力量料金", "StringGrid2");
    }
    // The two pages share one layout and differ by a suffix: with "_2", edt_yoryo1 becomes
    // edt_yoryo1_2 on the page Sht_Jikantai_2. A control added here appears on both pages. s is a
    // std::string so that the + below joins text; two plain character pointers cannot be added.
    for (const std::string s : {"", "_2"}) {
        TPageBuilder b(this, page(s.empty() ? "Sht_Jikantai" : "Sht_Jikantai_2"));
        // The joined names are held in an array so that the c_str() pointers passed to Basic stay
        // valid during the call. The names joined inside the later calls are temporaries that last
        // until the end of their statement, so a pointer to one must not be kept beyond it.
        const std::string e[5] = {"edt_yoryo1" + s, "edt_yoryo2" + s, "edt_kihon1" + s,
                                  "edt_kihon2" + s, "edt_kihon3" + s};
        b.Basic(e[0].c_str(), e[1].c_str(), e[2].c_str(), e[3].c_str(), e[4].c_str());
        b.Column(1);
        b.TierGrid(("Label29" + s).c_str(), "昼間料金", ("StringGrid3" + s).c_str());
        b.Field(("Label15" + s).c_str(), "夜間料金", ("edt_yakan" + s).c_str(), "円/kWh");
        b.Strip(("pnl_jikan_hour" + s).c_str());
    }
    for (const std::string s : {"", "_2"}) {
        TPageBuilder b(this, page(s.empty() ? "Sht_3Jikantai" : "Sht_3Jikantai_2"));
        // Appends the page's suffix to a base name: in the second pass n("Label20") gives
        // Label20_2. It returns a new string, so a c_str() taken from it holds until the end of
        // the statement that calls it.
        const auto n = [&](const char* base) { return std::string(base) + s; };
        b.Basic(n("edt_3jikan_yoryo1").c_str(), n("edt_3jikan_yoryo2").c_str(),
                n("edt_3jikan_kihon1").c_str(), n("edt_3jikan_kihon2").c_str(),
                n("edt_3jikan_kihon3").c_str());
        b.Column(1);
        b.Title(nullptr, "電力量料金");
        b.Header2();
        b.Field2(n("Label20").c_str(), "昼間料金", n("edt_3jikan_day_summer").c_str(),
                 n("edt_3jikan_day").c_str());
        b.Field2(n("Label19").c_str(), "朝夕料金", n("edt_3jikan_living_summer").c_str(),
                 n("edt_3jikan_living").c_str());
        b.Field2(n("Label18").c_str(), "夜間料金", n("edt_3jikan_night_summer").c_str(),
                 n("edt_3jikan_night").c_str());
        b.Season(n("GB_3jikan_summer").c_str(), "夏期の定義", n("edt_summer_start_month").c_str(),
                 n("edt_summer_end_month").c_str());
        b.Strip(n("pnl_3jikan_hour").c_str());
    }
    {
        TPageBuilder b(this, page("TabSheetPeakShift"));
        b.Basic("EditBasicPowerBorder1", "EditBasicPowerBorder2", "EditBasicPrice1",
                "EditBasicPrice2", "EditBasicUnitPrice");
        b.Field("LabelPeakUnitPriceTitle", "ピーク料金", "EditPeakUnitPrice", "円/kWh");
        b.Field("LabelNightUnitPriceTitle", "夜間料金", "EditNightUnitPrice", "円/kWh");
        b.Column(1);
        b.TierGrid("LabelOffPeakUnitPriceTitle", "オフピーク料金", "StringGridOffPeakUnitPrice");
        b.Season("GB_PeakShiftSummer", "夏期の定義", "EditPeakShiftSummerStart",
                 "EditPeakShiftSummerEnd");
        b.Strip("PanelPeakShift");
    }
    for (const char* s : {"SeasonLowTension", "LowTensionHighLoad"}) {
        // Here s is a character pointer, so the first operand must be a std::string for + to join
        // them. The two pages have the same rows: TabSheetSeasonLowTension holds
        // EditBasicPriceSeasonLowTension, TabSheetLowTensionHighLoad holds
        // EditBasicPriceLowTensionHighLoad.
        TPageBuilder b(this, page((std::string("TabSheet") + s).c_str()));
        const auto n = [&](const char* base) { return std::string(base) + s; };
        b.Field(nullptr, "基本料金", n("EditBasicPrice").c_str(), "円/kW");
        b.Field(nullptr, "夏季料金", n("EditSummerPrice").c_str(), "円/kWh");
        b.Field(nullptr, "その他季料金", n("EditNotSummerPrice").c_str(), "円/kWh");
        b.Season(n("GB_Summer").c_str(), "夏期の定義", n("EditSummerStart").c_str(),
                 n("EditSummerEnd").c_str());
    }
    {
        TPageBuilder b(this, page("TabSheetFlexibleHighLoad"));
        // Four names that the other pages do not pass to Basic. They cannot be built from an
        // index: the last one ends in 3 although it is the fourth, and the third has no number.
        static const char* const units[4] = {
            "LabelPowerBorderUnitFlexibleHighLoad1", "LabelPowerBorderUnitFlexibleHighLoad2",
            "LabelOverUnitFlexibleHighLoad", "LabelBasicPriceUnitFlexibleHighLoad3"};
        b.Basic("EditBasicPowerBorderFlexibleHighLoad1", "EditBasicPowerBorderFlexibleHighLoad2",
                "EditBasicPriceFlexibleHighLoad1", "EditBasicPriceFlexibleHighLoad2",
                "EditBasicPriceFlexibleHighLoad3", units);
        b.Column(1);
        b.Header2();
        b.Field2("LabelDayPriceTitleFlexibleHighLoad", "昼間料金",
                 "EditSummerPriceFlexibleHighLoad", "EditNotSummerPriceFlexibleHighLoad");
        b.Field("LabelNightPriceTitleFlexibleHighLoad", "夜間料金",
                "EditNightPriceFlexibleHighLoad", "円/kWh");
        b.Season("GB_FlexibleHighLoadSummer", "夏期の定義", "EditSummerStartFlexibleHighLoad",
                 "EditSummerEndFlexibleHighLoad");
        b.Strip("PanelFlexibleHighLoad");
    }
    {
        TPageBuilder b(this, page("TabSheetFlexibleLowTension"));
        b.Field(nullptr, "基本料金", "EditBasicPriceFlexibleLowTension", "円/kW");
        b.Header2();
        b.Field2("LabelDayPriceTitleFlexibleLowTension", "昼間時間料金",
                 "EditSummerPriceFlexibleLowTension", "EditNotSummerPriceFlexibleLowTension");
        b.Field("LabelNightPriceTitleFlexibleLowTension", "夜間時間料金",
                "EditNightPriceFlexibleLowTension", "円/kWh");
        b.Season("GB_FlexibleLowTensionSummer", "夏期の定義", "EditSummerStartFlexibleLowTension",
                 "EditSummerEndFlexibleLowTension");
        b.Strip("PanelFlexibleLowTension");
    }
    // One layout for three pages, with the suffix at the end of the names: Time4 gives
    // TabSheetTime4, EditPowerBorder1Time4 and StringGridDayPriceTime4. Time6 has its own block
    // further down, since its day price is a single field with a limit instead of a grid.
    for (const std::string s : {"Time3", "Time4", "Time5"}) {
        TPageBuilder b(this, page(("TabSheet" + s).c_str()));
        const auto n = [&](const char* base) { return std::string(base) + s; };
        b.Basic(n("EditPowerBorder1").c_str(), n("EditPowerBorder2").c_str(),
                n("EditBasicPrice1").c_str(), n("EditBasicPrice2").c_str(),
                n("EditBasicUnitPrice").c_str());
        b.Column(1);
        b.TierGrid(nullptr, "昼間料金", n("StringGridDayPrice").c_str());
        b.Field(nullptr, "夜間料金", n("EditNightPrice").c_str(), "円/kWh");
        // The strip's name ends in an underscore after the suffix, PanelTime3_ for Time3, so n()
        // cannot build it. The strip of Time6 is named the same way.
        b.Strip(("Panel" + s + "_").c_str());
    }
    {
        TPageBuilder b(this, page("TabSheetPeakShiftUnit"));
        b.Basic("EditPowerBorder1PeakShiftUnit", "EditPowerBorder2PeakShiftUnit",
                "EditBasicPrice1PeakShiftUnit", "EditBasicPrice2PeakShiftUnit",
                "EditBasicUnitPricePeakShiftUnit");
        b.Column(1);
        b.Field("LabelPeakPriceTitlePeakShiftUnit", "ピーク料金", "EditPeakPricePeakShiftUnit",
                "円/kWh");
        b.Field("LabelDayPriceTitlePeakShiftUnit", "昼間料金", "EditDayPricePeakShiftUnit",
                "円/kWh");
        b.Field("LabelNightPriceTitlePeakShiftUnit", "夜間料金", "EditNightPricePeakShiftUnit",
                "円/kWh");
        b.Season("GB_PeakShiftUnitSummer", "夏期の定義", "EditSummerStartPeakShiftUnit",
                 "EditSummerEndPeakShiftUnit");
        b.Strip("PanelPeakShiftUnit");
    }
    {
        TPageBuilder b(this, page("TabSheetTime6"));
        b.Basic("EditPowerBorder1Time6", "EditPowerBorder2Time6", "EditBasicPrice1Time6",
                "EditBasicPrice2Time6", "EditBasicUnitPriceTime6");
        b.Column(1);
        b.Field(nullptr, "昼間料金", "EditDayPriceTime6", "円/kWh");
        // This field holds a consumption, not a price: its unit text says that the day price
        // applies to the kWh above it.
        b.Field(nullptr, "昼間料金の適用", "EditDayPriceLimitTime6", "kWh超過分");
        b.Field(nullptr, "夜間料金", "EditNightPriceTime6", "円/kWh");
        b.Strip("PanelTime6_");
    }
    {
        TPageBuilder b(this, page("TabSheetPeakDown"));
        b.Basic("EditPowerBorder1PeakDown", "EditPowerBorder2PeakDown", "EditBasicPrice1PeakDown",
                "EditBasicPrice2PeakDown", "EditBasicUnitPricePeakDown");
        b.Field(nullptr, "ピーク料金(冬季)", "EditPeakPricePeakDown", "円/kWh");
        b.Field(nullptr, "夜間料金", "EditNightPricePeakDown", "円/kWh");
        // Winter is the season defined on this page, where the other season boxes of the
        // residential pages define summer. The two grids below follow from it: one for the winter
        // day price, one for the rest of the year.
        b.Season("GB_PeakDownWinter", "冬期の定義", "EditWinterStartPeakDown",
                 "EditWinterEndPeakDown");
        b.Column(1);
        b.TierGrid(nullptr, "昼間料金(冬季)", "StringGridWinterPricePeakDown");
        b.TierGrid(nullptr, "昼間料金(その他季)", "StringGridNotWinterPricePeakDown");
        b.Strip("PanelPeakDown");
    }
    {
        TPageBuilder b(this, page("TabSheetLowTension"));
        b.Field(nullptr, "基本料金", "EditBasicPriceLowTension", "円/kW");
        b.Field(nullptr, "電力量料金", "EditUnitPriceLowTension", "円/kWh");
    }
    {
        TPageBuilder b(this, page("TabSheetTimeLowTension"));
        b.Field(nullptr, "基本料金", "EditBasicPriceTimeLowTension", "円/kW");
        b.Field(nullptr, "昼間料金", "EditDayPriceTimeLowTension", "円/kWh");
        b.Field(nullptr, "夜間料金", "EditNightPriceTimeLowTension", "円/kWh");
        b.Strip("PanelTimeLowTension");
    }
    {
        TPageBuilder b(this, page("TabSheetSeasonHighLoad"));
        b.Basic("EditPowerBorder1SeasonHighLoad", "EditPowerBorder2SeasonHighLoad",
                "EditBasicPrice1SeasonHighLoad", "EditBasicPrice2SeasonHighLoad",
                "EditBasicUnitPriceSeasonHighLoad");
        b.Column(1);
        b.Field(nullptr, "夏季料金", "EditSummerPriceSeasonHighLoad", "円/kWh");
        b.Field(nullptr, "その他季料金", "EditNotSummerPriceSeasonHighLoad", "円/kWh");
        b.Season("GB_SeasonHighLoadSummer", "夏期の定義", "EditSummerStartSeasonHighLoad",
                 "EditSummerEndSeasonHighLoad");
    }
    {
        TPageBuilder b(this, page("TabSheetPeakLowTension"));
        // nullptr takes the place of the unit label names so that the argument after it can be
        // given. This page passes kW there; the other pages leave it to the default.
        b.Basic("EditPowerBorder1PeakLowTension", "EditPowerBorder2PeakLowTension",
                "EditBasicPrice1PeakLowTension", "EditBasicPrice2PeakLowTension",
                "EditBasicUnitPricePeakLowTension", nullptr, "kW");
        b.Column(1);
        b.Field(nullptr, "ピーク時間料金", "EditPeakPricePeakLowTension", "円/kWh");
        b.Field(nullptr, "その他時間料金", "EditNotPeakPricePeakLowTension", "円/kWh");
        b.Season("GB_PeakLowTensionSummer", "夏期の定義", "EditSummerStartPeakLowTension",
                 "EditSummerEndPeakLowTension");
        b.Strip("PanelPeakLowTension");
    }
}

// Builds the two industrial pages, each with a plan list and a voltage list above its price
// fields. The panel must already have a QVBoxLayout as its layout, because the cast below is not
// checked at run time. The four combo box members are set here, so code that reads them has to run
// after this call.
void Tfrm_den::BuildIndustryPanel(QWidget* panel) {
    using frmden_detail::TPageBuilder;
    PageControl2 = new QTabWidget(panel);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    static_cast<QVBoxLayout*>(panel->layout())->addWidget(PageControl2);
    // Puts the two labelled lists on a page and stores them in the members for its kind. kind 1
    // takes the plain names with cmb_plan and cmb_denatsu; another value takes the names ending in
    // 2 with cmb_plan2 and cmb_denatsu2. The last argument of MakeCombo tells the voltage list
    // (true) from the plan list (false).
    const auto planRows = [&](QWidget* page, QGridLayout* grid, int kind) {
        grid->addWidget(MakeLabel(page, kind == 1 ? "Lbl_plan" : "Lbl_plan2", "契約種別"), 0, 0);
        QComboBox* plans = MakeCombo(page, kind == 1 ? "cmb_plan" : "cmb_plan2", kind, false);
        grid->addWidget(plans, 0, 1);
        grid->addWidget(MakeLabel(page, kind == 1 ? "Lbl_denatsu" : "Lbl_denatsu2", "供給電圧"), 1,
                        0);
        QComboBox* voltages =
            MakeCombo(page, kind == 1 ? "cmb_denatsu" : "cmb_denatsu2", kind, true);
        grid->addWidget(voltages, 1, 1);
        (kind == 1 ? cmb_plan : cmb_plan2) = plans;
        (kind == 1 ? cmb_denatsu : cmb_denatsu2) = voltages;
    };
    {
        QWidget* page = frmdenpages_detail::AddPage(PageControl2, "Sht_kisetsubetsu", "季節別");
        auto* outer = new QVBoxLayout(page);
        auto* plans = new QGridLayout();
        outer->addLayout(plans);
        planRows(page, plans, 1);
        // The page's own layout is outer, and a widget can have just one, so the price fields go
        // on a child widget that the builder gets in place of the page.
        auto* holder = new QWidget(page);
        holder->setObjectName(QStringLiteral("Pnl_kisetsubetsu_prices"));
        outer->addWidget(holder);
        outer->addStretch(1);
        TPageBuilder b(this, holder);
        b.Field(nullptr, "基本料金", "Edt_kihon_s", "円/kW");
        b.Field("Lbl_kaki_title", "夏季料金", "Edt_kaki_tanka_s", "円/kWh", "Lbl_kaki_unit");
        b.Field("Lbl_sonotaki_title", "その他季料金", "Edt_sonotaki_tanka_s", "円/kWh");
        b.Season("GB_Kaki", "夏季の定義", "Edt_summer_start", "Edt_summer_end");
    }
    {
        QWidget* page =
            frmdenpages_detail::AddPage(PageControl2, "Sht_kijibetsu", "季節別時間帯別");
        auto* outer = new QVBoxLayout(page);
        auto* plans = new QGridLayout();
        outer->addLayout(plans);
        planRows(page, plans, 2);
        auto* holder = new QWidget(page);
        holder->setObjectName(QStringLiteral("Pnl_kijibetsu_prices"));
        outer->addWidget(holder);
        outer->addStretch(1);
        TPageBuilder b(this, holder);
        b.Field(nullptr, "基本料金", "Edt_kihon_s2", "円/kW");
        b.Header2("夏季", "その他季", "Lbl_kiji_kaki", "Lbl_kiji_sonotaki");
        b.Field2("Lbl_kiji_yakan_title", "夜間料金", "Edt_kiji_yakan_kaki",
                 "Edt_kiji_yakan_sonotaki", nullptr, "kiji_yakan_unit_sonotaki");
        b.Field2("Lbl_kiji_day_title", "昼間料金", "Edt_kiji_day_kaki", "Edt_kiji_day_sonotaki",
                 nullptr, "kiji_day_unit_sonotaki");
        // nullptr in the place of the second edit leaves the other season without a peak price
        // field, so code that reads the prices must not look for one.
        b.Field2("kiji_peak_title", "ピーク時間料金", "Edt_kiji_peak_kaki", nullptr,
                 "kiji_peak_unit_kaki");
        b.Season("GB_Kaki2", "夏季の定義", "Edt_summer_start2", "Edt_summer_end2");
        b.Strip("pnl_jikan_hour_s");
    }
}
