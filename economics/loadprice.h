#pragma once
// The rules of the load and price dialog (負荷電力量　（税込み）), without its
// widgets: a working copy of the project's tariff, the ten utilities' tariff
// records, and the state of every control the dialog shows (texts, checks,
// list contents and selections, the two grids' cells). The dialog copies what
// the user does into the controls, calls the handler of the event and shows
// the controls again; OK hands the working tariff to the project's economics.
//
// Prices per kWh are shown with the currency's decimals + 2, cut, never
// rounded; loads in kWh with two decimals, cut. The load grid has the months
// in rows 2..13 and the total in row 14, the time bands in columns 1..3
// (column 2 the second band, in use only under condition B); the sum grid
// the month's energy (column 0) and charge (column 1).

#include "core/currency.h"
#include "economics/companytariff.h"
#include "economics/energyprice.h"

#include <array>
#include <string>
#include <vector>

class TEcono;

class TLoadPricePresenter {
public:
    static constexpr int kLoadCols = 4;
    static constexpr int kSumCols = 2;
    static constexpr int kGridRows = 15;
    static constexpr int kFirstMonthRow = 2;
    static constexpr int kTotalRow = 14;
    static constexpr int kRatioCount = TSellRate::kValueCount;
    static constexpr double kMaxLoad = 100000000.0;

    // The price and capacity edits, by the handler and Tag that check them.
    enum TPriceEdit { KWTanka, Capacity, UridenTanka, KWTankaS, CapacityS };

    struct TControls {
        // Top row.
        int Company = 5;         // Cmb_ECom
        bool Industrial = false; // RBtn_sangyo checked, else RBtn_katei
        // Residential contract.
        bool FlatPrice = false; // RBtn_KWTanka checked, else RadioButtonSelectPlan
        std::string KWTanka = "10";
        std::vector<std::string> ResidentialPlanList;
        int ResidentialPlanIndex = -1;
        bool CapacityListShown = false; // PanelComboBoxCapacity in place of Edt_Capacity
        std::string Capacity = "10";
        std::vector<std::string> CapacityList;
        int CapacityIndex = -1;
        std::string CapacityCaption;
        std::string CapacityUnit = "A";
        // Industrial contract.
        int PlanType = 0; // RBtn_KWTanka_s, RBtn_kisetsu, RBtn_kiji
        std::string KisetsuCaption;
        std::string KijiCaption;
        std::string KWTankaS = "10";
        std::string CapacityS = "500";
        std::vector<std::string> PlanList;
        int PlanIndex = -1;
        std::vector<std::string> VoltageList;
        int VoltageIndex = -1;
        bool VoltageEnabled = true;
        // Selling.
        bool SellEnabled = false; // CB_UridenTanka
        bool SellFixed = false;   // RBtn_SellValue_fixed
        bool SellByYear = false;  // RBtn_SellValue_year
        std::string UridenTanka = "10";
        int RatioMode = 0; // U_Year_RB, U_Season_RB, U_Month_RB
        // 0 annual, 1..4 spring..winter, 5..16 January..December.
        std::array<std::string, kRatioCount> Ratios;
        std::string Reduce; // LblEdt_reduce, per cent
        // The grids, [column][row].
        std::array<std::array<std::string, kGridRows>, kLoadCols> Load;
        std::array<std::array<std::string, kGridRows>, kSumCols> Sum;
        // The load grid's current cell.
        int CurrentCol = 1;
        int CurrentRow = kFirstMonthRow;
    };

    explicit TLoadPricePresenter(TEcono& econo);

    // Everything the dialog shows when it opens: the tariff records, the
    // edition's restrictions, the working tariff in the controls, the sums.
    void FormShow();

    // Outside the Japanese edition or with a currency other than the yen:
    // residential use at a flat price only, no second band.
    bool Restricted() const { return restricted_; }
    bool ShowCompleted() const { return showCompleted_; }

    // ---- handlers ----
    void CompanyChange(int company);
    void UseClick(bool industrial);
    void ResidentialRadioButtonClick(bool flatPrice);
    void ResidentialPlanListChange(int index);
    void CapacityChange(int index);
    // RBtn_KWTanka_sClick for 0, RBtn_PlanTypeClick for 1 and 2.
    void PlanTypeClick(int type);
    void PlanChange(int index);
    void VoltageChange(int index);
    // The edit lost the focus with the text now in the controls.
    void PriceEditExit(TPriceEdit edit);
    void ReduceExit();
    void SellEnabledClick(bool checked);
    void SellValueFixedClick(bool fixed);
    void RatioModeClick(int mode);
    void RatioEditExit(int element);

    // ---- the load grid ----
    bool IsLoadCellEditable(int col, int row) const;
    // A move to the cell; false when refused (the current column then steps
    // past the refused one when the move stays in its row).
    bool SelectCell(int col, int row);
    void GridExit();
    // While a cell is typed into: the sums follow the text, the stored load stays.
    void SetEditText(int col, int row, const std::string& text);
    void CommitLoadCell(int newCol, int newRow);
    // Clipboard text into the load grid from (left, top); values beyond the
    // grid are dropped, then every load cell is committed.
    void Paste(const std::string& text, int left, int top);
    void UpdateSums();
    // Condition B: the second band (column 2) is in use.
    bool SecondBandInUse() const;
    // When the current cell may not be edited, column 1 of January becomes current.
    void KeepCurrentCellEditable();

    // The per-year sell prices the 設定 button edits: those of the use in force.
    TSellValue& SellValuesOfUse();

    // OK: the focused edit's check has run; the controls go into the working
    // tariff, which the project's economics adopt.
    void Ok();

    // ---- what the controls' enabling and visibility follow ----
    bool KWTankaEnabled() const { return c.FlatPrice; }
    bool PlanListEnabled() const { return !c.FlatPrice; }
    bool FlatPanelShown() const { return c.PlanType == 0; } // kWTanka_edt_pnl_s
    bool SellChoiceEnabled() const { return c.SellEnabled; }
    bool SellPriceEnabled() const { return c.SellEnabled && c.SellFixed; }
    bool SellYearButtonEnabled() const { return c.SellEnabled && c.SellByYear; }
    bool SecondBandHeaderShown() const;

    const TEnergyPrice& WorkingTariff() const { return energyPrice_; }
    TEnergyPrice& WorkingTariff() { return energyPrice_; }
    const TCurrency& Currency() const;
    double LoadFactor() const { return loadFactor_; }
    const std::string& MoneyFormat() const { return moneyFormat_; }
    int GridCol() const { return gridCol_; }
    int GridRow() const { return gridRow_; }

    TControls c;

private:
    void AdaptToLocale();
    void ShowEnergyPrice();
    void StoreEnergyPrice();
    void StoreCompanyIndex();
    void LoadCompanyPrices();
    void LoadCompanyRecord(Tden_company& record, int company) const;
    std::string PriceText(double value) const;
    void ShowRatios(const TSellRate& rates);

    // Residential contract.
    void ShowResidentialPriceMode();
    void FillPlanList();
    void FillResidentialPlanList();
    void SelectResidentialPlan();
    void StoreResidentialPlanId();
    void ShowResidentialHeaders();
    void ShowCapacityInput();
    void FillCapacityList();
    void SelectCapacity();
    void PlanChangeOfUse();

    // Industrial contract.
    void ShowPlanTypeCaptions();
    void ReadPlanType();
    void FillIndustryPlanList();
    void SelectIndustryPlan();
    void FillVoltageList();
    void SelectVoltage();
    void StoreIndustryPlanId();
    void ShowIndustryColumnHeader(int type);
    void UpdateIndustryColumns(int type);
    void ApplyIndustryPlanType();
    const std::vector<TEnergyPrice::TIndustryPlanInfo>* IndustryCatalogue() const;

    // The grid.
    void ShowLoadCells();
    bool StoreLoadCell(int col, int row, const std::string& text);

    TEcono& econo_;
    TEnergyPrice energyPrice_;
    std::array<Tden_company, 10> companies_;
    double loadFactor_ = 1.0;
    std::string moneyFormat_;
    bool restricted_ = false;
    bool showCompleted_ = false;
    int gridCol_ = 1;
    int gridRow_ = kFirstMonthRow;
    std::string gridCellText_;
};

// A load text committed: the value cut to hundredths (floor(x x 100 + 0.001)
// x 0.01), 0 outside 0..100000000, 0 for an empty text; false for a text
// that is not a number.
bool CommitLoadText(const std::string& text, double& value);
