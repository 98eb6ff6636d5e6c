/*
 * Backs a page on which the electricity tariff, the monthly loads and the selling terms are edited
 * as texts and list positions, working on its own tariff object that goes back to the economics
 * record in Ok. FormShow has to run first: it fills the controls with showCompleted_ off, so that
 * handlers running meanwhile do not store half-filled controls. After that most edits end in
 * UpdateSums, which first takes the controls into the tariff (StoreEnergyPrice) and then works out
 * the energy totals and monthly charges from it. Lists, headers and editable columns are derived
 * from the company, use and plan held in the tariff, so a change is stored there before they are
 * refilled.
 */
#include "economics/loadprice.h"

#include "core/binfile.h"
#include "core/decimaltext.h"
#include "core/gridtext.h"
#include "core/inputcheck.h"
#include "core/numformat.h"
#include "economics/econo.h"
#include "economics/monthlycharges.h"
#include "localisation/transstring.h"
#include "platform/locale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
namespace loadprice_detail {

constexpr int kMonths = 12;

// The shortest text that reads back as the value, without an exponent, as
// the price and charge texts are cut from it.
std::string DefaultNumberText(double value) {
    // %.15g changes to an exponent below 0.0001 and from 1e15 up: 0.00001 comes out as "1e-05".
    // Such a value is printed again with 20 fixed decimals, here "0.00001000000000000000", because
    // the callers format by decimal places.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    if (text.find_first_of("eE") != std::string::npos && std::isfinite(value)) {
        std::snprintf(buffer, sizeof buffer, "%.20f", value);
        text = buffer;
    }
    return text;
}

// The value of a text; false (and the value left) for one that is not a number.
bool ReadValue(const std::string& text, double& value) {
    // The value is assigned after both the parse and the finite test have passed. Callers rely on
    // this: they pass a tariff field directly, and an unreadable or infinite number leaves the
    // field with what it held.
    try {
        const double v = ParseNumber(text);
        if (!std::isfinite(v)) {
            return false;
        }
        value = v;
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// The magnitude is tested before the cast, since converting a double outside the range of int32_t
// is undefined. Decimals are dropped towards zero: "12.9" gives 12 and "-3.7" gives -3.
bool ReadWhole(const std::string& text, int32_t& value) {
    double v = 0.0;
    if (!ReadValue(text, v) || std::fabs(v) > 2147483647.0) {
        return false;
    }
    value = static_cast<int32_t>(std::trunc(v));
    return true;
}

// The plan kinds whose second band has a total of its own.
bool SecondBandTotalShown(int32_t planKind) {
    // UpdateSums asks this for residential use; an industrial tariff goes by SecondBandInUse
    // instead. A kind not listed here gets a blank total under the second column.
    switch (planKind) {
    case 5:
    case 7:
    case 8:
    case 16:
    case 18:
    case 22:
        return true;
    default:
        return false;
    }
}

// Guards the step from grid position to load table, where column 1 is band 0 and kFirstMonthRow is
// month 0. The header rows, the month names and the total row lie outside.
bool InLoadArea(int col, int row) {
    return col >= 1 && col <= 3 && row >= TLoadPricePresenter::kFirstMonthRow &&
           row < TLoadPricePresenter::kTotalRow;
}

} // namespace loadprice_detail
} // namespace

// Turns a typed load into the stored one; an empty text is 0, and false means the text was no
// number and value is untouched.
bool CommitLoadText(const std::string& text, double& value) {
    double x = 0.0;
    if (!text.empty() && !loadprice_detail::ReadValue(text, x)) {
        return false;
    }
    // Cuts to two decimals: 12.345 becomes 12.34. The 0.001 makes up for binary fractions: 0.29 *
    // 100 is slightly below 29, and without it the floor would give 0.28.
    double v = std::floor(x * 100.0 + 0.001) * 0.01;
    // A negative load or one above kMaxLoad becomes 0 instead of being clipped to the limit, and
    // still counts as accepted.
    if (v < 0.0 || v > TLoadPricePresenter::kMaxLoad) {
        v = 0.0;
    }
    value = v;
    return true;
}

TLoadPricePresenter::TLoadPricePresenter(TEcono& econo) : econo_(econo) {
    econo_.GetTariff(energyPrice_);
    moneyFormat_ = DecimalPattern(Currency().DecimalPlaces);
}

const TCurrency& TLoadPricePresenter::Currency() const {
    return econo_.GetCurrency(1);
}

std::string TLoadPricePresenter::PriceText(double value) const {
    // A stored price shows as the number it stands for, rounded to the
    // decimals (a single-precision 0.24 reads 0.2400, not 0.2399).
    return FormatStoredDecimal(value, Currency().DecimalPlaces + 2);
}

void TLoadPricePresenter::LoadCompanyRecord(Tden_company& record, int company) const {
    // Opening the file is just a test of whether it can be read. The handle is closed before Read,
    // which is given the company index alone; without the file the record takes its defaults.
    if (HBINFILE file = BinOpen(Tariff::TariffFileToRead(Tariff::kResidentialFileName), "rb")) {
        BinClose(file);
        record.Read(company);
    } else {
        record.SetDefaults(company);
    }
}

// Starting texts come first, then the company records, then the tariff's values. The records must
// be loaded before ShowEnergyPrice, because filling the capacity list reads companies_.
void TLoadPricePresenter::FormShow() {
    const auto& texts = *Translation::TransString().GetVesmiraIni();
    const auto& trans = Translation::TransString();
    // The grids' fixed texts and starting values.
    c.Load[0][0] = texts.ChUnit.Month;
    c.Load[0][1] = texts.Unit.Unit;
    for (int col = 1; col < kLoadCols; ++col) {
        c.Load[static_cast<std::size_t>(col)][1] = "kWh";
    }
    // The month names start at row 2, below the caption and the unit: month 1 goes to row 2, month
    // 12 to row 13.
    for (int month = 1; month <= loadprice_detail::kMonths; ++month) {
        c.Load[0][static_cast<std::size_t>(month + 1)] = trans.GetMonthName(month);
    }
    c.Load[0][kTotalRow] = texts.ChUnit.Total;
    for (int col = 1; col < kLoadCols; ++col) {
        for (int row = kFirstMonthRow; row < kGridRows; ++row) {
            c.Load[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = "0.00";
        }
    }
    c.Sum[0][0] = texts.ChUnit.TotalEnergy;
    c.Sum[1][0] = texts.ChUnit.ElectricityFare;
    c.Sum[0][1] = "kWh";
    c.Sum[1][1] = Currency().CurrencyName;
    for (int row = kFirstMonthRow; row < kGridRows; ++row) {
        c.Sum[0][static_cast<std::size_t>(row)] = "0.00";
        c.Sum[1][static_cast<std::size_t>(row)] = FormatFixed(0.0, Currency().DecimalPlaces);
    }
    c.Ratios.fill("60");

    // One test of the file decides for the whole set, so the companies come either from the file
    // or from the defaults, not from a mixture.
    if (HBINFILE file = BinOpen(Tariff::TariffFileToRead(Tariff::kResidentialFileName), "rb")) {
        BinClose(file);
        for (int i = 0; i < TEnergyPrice::kCompanyCount; ++i) {
            companies_[static_cast<std::size_t>(i)].Read(i);
        }
    } else {
        for (int i = 0; i < TEnergyPrice::kCompanyCount; ++i) {
            companies_[static_cast<std::size_t>(i)].SetDefaults(i);
        }
    }
    // Must come before the tariff is shown, since it may switch the tariff to residential use at
    // the flat price.
    AdaptToLocale();
    // While this is false, StoreEnergyPrice and UpdateSums return at once. Otherwise a handler
    // called during the filling would write controls that are not filled yet over the tariff.
    showCompleted_ = false;
    ShowEnergyPrice();
    showCompleted_ = true;
    // For a residential plan id the company's list does not contain, ShowEnergyPrice has selected
    // the first entry. Storing the id again makes the tariff name the plan that is shown.
    StoreResidentialPlanId();
    if (!c.Industrial) {
        ShowResidentialHeaders();
    }
    UpdateSums();
    // The grid starts on the first month of the first band. gridCellText_ keeps the cell's text as
    // it was on entry, against which CommitLoadCell detects an edit.
    gridCol_ = 1;
    gridRow_ = kFirstMonthRow;
    gridCellText_ = c.Load[1][kFirstMonthRow];
    c.CurrentCol = 1;
    c.CurrentRow = kFirstMonthRow;
}

void TLoadPricePresenter::AdaptToLocale() {
    // Both the Japanese edition and the yen are needed for the plan choice. Otherwise the tariff
    // is forced to residential use without a plan (id -1), and the plan lists are not filled.
    restricted_ = !Platform::IsJapaneseEdition() || !Currency().IsYen();
    if (!restricted_) {
        return;
    }
    energyPrice_.CustomerKind = 0;
    energyPrice_.ResidentialPlanId = -1;
    c.FlatPrice = true;
}

void TLoadPricePresenter::ShowRatios(const TSellRate& rates) {
    c.Ratios = rates.ShowInControls();
}

// Fills the controls from the tariff. The order matters: company and use decide the plan list, the
// selected plan decides the voltage list, and each list must be filled before an entry in it is
// selected.
void TLoadPricePresenter::ShowEnergyPrice() {
    TEnergyPrice& t = energyPrice_;
    loadFactor_ = t.LoadFactor;
    // A stored factor outside 0 to 1 is shown as no reduction. The page shows the reduction in
    // percent, so a factor of 0.85 reads "15.00".
    if (loadFactor_ < 0.0 || loadFactor_ > 1.0) {
        loadFactor_ = 1.0;
    }
    c.Reduce = FormatFixed((1.0 - loadFactor_) * 100.0, 2);
    ShowLoadCells();
    c.Company = std::clamp(t.CompanyIndex, 0, TEnergyPrice::kCompanyCount - 1);
    ShowPlanTypeCaptions();
    c.Industrial = t.CustomerKind != 0;
    // The page has three plan types; a stored kind other than 0 or 1 is shown as type 2.
    c.PlanType = t.IndustryPlanKind == 0 ? 0 : t.IndustryPlanKind == 1 ? 1 : 2;
    c.SellByYear = t.UseYearlySellPrices != 0;
    c.SellFixed = !c.SellByYear;
    FillPlanList();
    // Both capacities are shown whatever the use: an edit left at its
    // designed text would be stored over the other use's capacity on a switch.
    c.Capacity = std::to_string(t.ContractSize);
    c.CapacityS = std::to_string(t.ContractPower);
    int ratioMode = 0;
    if (!c.Industrial) {
        ShowResidentialPriceMode();
        ShowCapacityInput();
        SelectCapacity();
        c.KWTanka = PriceText(t.PurchasePrice);
        c.UridenTanka = PriceText(t.SellPrice);
        ratioMode = t.ResidentialSellRateKind;
        ShowRatios(t.ResidentialSellRates);
    } else {
        // The plan comes first because FillVoltageList lists the voltages of the selected plan.
        // SelectVoltage then stores the resulting plan index and sets the column headers.
        SelectIndustryPlan();
        FillVoltageList();
        SelectVoltage();
        c.CapacityS = std::to_string(t.ContractPower);
        c.KWTankaS = PriceText(t.IndustryPurchasePrice);
        c.UridenTanka = PriceText(t.IndustrySellPrice);
        ShowIndustryColumnHeader(t.IndustryPlanKind);
        ratioMode = t.IndustrySellRateKind;
        ShowRatios(t.IndustrySellRates);
    }
    // A stored mode other than 1 or 2 falls back to 0.
    c.RatioMode = ratioMode == 1 || ratioMode == 2 ? ratioMode : 0;
    c.SellEnabled = t.SellSurplusAtSellPrice;
}

void TLoadPricePresenter::ShowLoadCells() {
    for (int col = 1; col < kLoadCols; ++col) {
        for (int m = 0; m < loadprice_detail::kMonths; ++m) {
            c.Load[static_cast<std::size_t>(col)][static_cast<std::size_t>(m + kFirstMonthRow)] =
                FormatFixed(energyPrice_.LoadTable.Energy(col - 1, m), 2);
        }
    }
}

void TLoadPricePresenter::StoreCompanyIndex() {
    energyPrice_.CompanyIndex = std::clamp(c.Company, 0, TEnergyPrice::kCompanyCount - 1);
}

// Takes the controls into the tariff. Only the prices, capacity and ratios of the chosen use are
// written, so those of the other use survive a switch; a text that cannot be read keeps the stored
// number.
void TLoadPricePresenter::StoreEnergyPrice() {
    if (!showCompleted_) {
        return;
    }
    using loadprice_detail::ReadValue;
    using loadprice_detail::ReadWhole;
    TEnergyPrice& t = energyPrice_;
    StoreCompanyIndex();
    t.IndustryPlanKind = c.PlanType;
    for (int col = 1; col < kLoadCols; ++col) {
        for (int m = 0; m < loadprice_detail::kMonths; ++m) {
            const std::string& text =
                c.Load[static_cast<std::size_t>(col)][static_cast<std::size_t>(m + kFirstMonthRow)];
            double& load = t.LoadTable.Energy(col - 1, m);
            // A cleared cell means no load. ReadValue would not do here: on a text it cannot read
            // it would leave the old load in place.
            if (text.empty()) {
                load = 0.0;
            } else {
                ReadValue(text, load);
            }
        }
    }
    TSellRate* rates = nullptr;
    if (!c.Industrial) {
        t.CustomerKind = 0;
        // When the plan offers its capacities as a list, the size comes from the text of the
        // selected entry and the capacity edit is ignored. A position outside the list keeps the
        // stored size.
        if (c.CapacityListShown) {
            if (c.CapacityIndex >= 0 && c.CapacityIndex < static_cast<int>(c.CapacityList.size())) {
                ReadWhole(c.CapacityList[static_cast<std::size_t>(c.CapacityIndex)],
                          t.ContractSize);
            }
        } else {
            ReadWhole(c.Capacity, t.ContractSize);
        }
        ReadValue(c.KWTanka, t.PurchasePrice);
        ReadValue(c.UridenTanka, t.SellPrice);
        t.ResidentialSellRateKind = c.RatioMode;
        rates = &t.ResidentialSellRates;
    } else {
        t.CustomerKind = 1;
        ReadWhole(c.CapacityS, t.ContractPower);
        ReadValue(c.KWTankaS, t.IndustryPurchasePrice);
        ReadValue(c.UridenTanka, t.IndustrySellPrice);
        t.IndustrySellRateKind = c.RatioMode;
        rates = &t.IndustrySellRates;
    }
    try {
        rates->ReadControls(c.Ratios);
    } catch (const EConvertError&) {
        // Each ratio edit is checked when it is left; one still unchecked
        // keeps the stored set.
    }
    t.SellSurplusAtSellPrice = c.SellEnabled;
    t.UseYearlySellPrices = c.SellFixed ? 0 : 1;
    double reduce = 0.0;
    // A reduction of 15 gives the factor 0.85. An unreadable text leaves loadFactor_ at its last
    // value, which is then stored.
    if (ReadValue(c.Reduce, reduce)) {
        loadFactor_ = (100.0 - reduce) * 0.01;
    }
    t.LoadFactor = loadFactor_;
}

// Replaces the shown prices and ratios of the current use with those of the company's record. Only
// the controls change here; the tariff takes them at the next StoreEnergyPrice.
void TLoadPricePresenter::LoadCompanyPrices() {
    Tden_company record;
    LoadCompanyRecord(record, c.Company);
    if (!c.Industrial) {
        c.KWTanka = PriceText(record.ResidentialPrice);
        c.UridenTanka = PriceText(record.ResidentialSellPrice);
        ShowRatios(record.ResidentialSellRates);
    } else {
        c.KWTankaS = PriceText(record.IndustryPrice);
        c.UridenTanka = PriceText(record.IndustrySellPrice);
        ShowRatios(record.IndustrySellRates);
    }
}

// ---- utility and use ----

void TLoadPricePresenter::CompanyChange(int company) {
    if (company < 0 || company >= TEnergyPrice::kCompanyCount) {
        return;
    }
    c.Company = company;
    // The index goes into the tariff first, because the plan lists are looked up by
    // energyPrice_.CompanyIndex and would otherwise still be those of the previous company.
    StoreCompanyIndex();
    ShowPlanTypeCaptions();
    FillPlanList();
    PlanChangeOfUse();
    LoadCompanyPrices();
    // Brings the prices just loaded into the tariff and recalculates the charges; the sums made
    // during the plan change still used the previous prices.
    UpdateSums();
}

void TLoadPricePresenter::UseClick(bool industrial) {
    c.Industrial = industrial;
    if (!showCompleted_) {
        return;
    }
    if (!industrial) {
        energyPrice_.CustomerKind = 0;
        FillPlanList();
        // Comes before ShowResidentialPriceMode, which derives the choice between flat price and
        // plan from the stored id. The id therefore has to be matched to the refilled list first.
        StoreResidentialPlanId();
        ShowResidentialPriceMode();
        SelectCapacity();
    } else {
        energyPrice_.CustomerKind = 1;
        ApplyIndustryPlanType();
    }
    LoadCompanyPrices();
}

void TLoadPricePresenter::PlanChangeOfUse() {
    if (!c.Industrial) {
        ResidentialPlanListChange(c.ResidentialPlanIndex);
    } else {
        PlanChange(c.PlanIndex);
    }
}

// ---- residential contract ----

void TLoadPricePresenter::ResidentialRadioButtonClick(bool flatPrice) {
    c.FlatPrice = flatPrice;
    PlanChangeOfUse();
}

void TLoadPricePresenter::ShowResidentialPriceMode() {
    // The plan id also carries the price mode: below 0 means the flat price, any other id a plan.
    ResidentialRadioButtonClick(energyPrice_.ResidentialPlanId < 0);
}

// The residential list also selects the entry of the stored plan. The industrial one stops at its
// first entry; only ShowEnergyPrice goes on to select the stored plan with SelectIndustryPlan.
void TLoadPricePresenter::FillPlanList() {
    if (!c.Industrial) {
        FillResidentialPlanList();
        SelectResidentialPlan();
    } else {
        FillIndustryPlanList();
    }
}

void TLoadPricePresenter::FillResidentialPlanList() {
    if (restricted_) {
        return;
    }
    c.ResidentialPlanList.clear();
    const auto& plans = energyPrice_.GetResidentialPlans();
    if (auto it = plans.find(energyPrice_.CompanyIndex); it != plans.end()) {
        for (const auto& plan : it->second) {
            c.ResidentialPlanList.push_back(plan.PlanName);
        }
    }
}

void TLoadPricePresenter::SelectResidentialPlan() {
    const int count = static_cast<int>(c.ResidentialPlanList.size());
    // The first entry stands when no plan is stored or the stored id is not found; -1 means an
    // empty list.
    c.ResidentialPlanIndex = count > 0 ? 0 : -1;
    if (energyPrice_.ResidentialPlanId == -1) {
        return;
    }
    const auto& plans = energyPrice_.GetResidentialPlans();
    const auto it = plans.find(energyPrice_.CompanyIndex);
    // The list is filled in catalogue order, so a catalogue position serves as a list position. A
    // list shorter than the catalogue, as on a restricted page where it is not filled, has no
    // entry for some positions.
    if (it == plans.end() || count < static_cast<int>(it->second.size())) {
        return;
    }
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        if (it->second[i].PlanId == energyPrice_.ResidentialPlanId) {
            c.ResidentialPlanIndex = static_cast<int>(i);
            return;
        }
    }
}

void TLoadPricePresenter::StoreResidentialPlanId() {
    // No chosen entry counts as the flat price, as a plan id must name a plan.
    energyPrice_.ResidentialPlanId = -1;
    if (c.FlatPrice) {
        return;
    }
    const auto& plans = energyPrice_.GetResidentialPlans();
    const auto it = plans.find(energyPrice_.CompanyIndex);
    if (it == plans.end() || c.ResidentialPlanIndex < 0 ||
        c.ResidentialPlanIndex >= static_cast<int>(it->second.size())) {
        return;
    }
    energyPrice_.ResidentialPlanId =
        it->second[static_cast<std::size_t>(c.ResidentialPlanIndex)].PlanId;
}

void TLoadPricePresenter::ResidentialPlanListChange(int index) {
    c.ResidentialPlanIndex = index;
    if (!showCompleted_) {
        return;
    }
    // The id must be stored first: the headers, the kind of capacity input and the charges are all
    // asked of the tariff. The cell check comes last, as the new plan may have closed the second
    // column.
    StoreResidentialPlanId();
    ShowResidentialHeaders();
    ShowCapacityInput();
    UpdateSums();
    KeepCurrentCellEditable();
}

void TLoadPricePresenter::ShowResidentialHeaders() {
    const auto info = energyPrice_.GetResidentialPlanInfo();
    for (int col = 1; col < kLoadCols; ++col) {
        c.Load[static_cast<std::size_t>(col)][0] =
            info.BandNames[static_cast<std::size_t>(col - 1)];
    }
    c.CapacityCaption = info.CapacityCaption;
    c.CapacityUnit = info.CapacityLabel;
}

void TLoadPricePresenter::ShowCapacityInput() {
    // Plan kind 2 offers fixed capacities in a list; the other kinds use the free edit.
    c.CapacityListShown = energyPrice_.GetResidentialPlanKind() == 2;
    if (c.CapacityListShown) {
        FillCapacityList();
    }
}

void TLoadPricePresenter::FillCapacityList() {
    c.CapacityList.clear();
    // The clamp keeps the index inside the company records even if the tariff holds an index out
    // of range.
    const Tden_company& company =
        companies_[static_cast<std::size_t>(std::clamp(energyPrice_.CompanyIndex, 0, 9))];
    // Limits of 0 or less are left out, so a list position need not match the position in
    // SizeLimit. The capacity is therefore read back from the entry's text.
    for (int32_t current : company.MeteredPlans[1].SizeLimit) {
        if (current > 0) {
            c.CapacityList.push_back(std::to_string(current));
        }
    }
    c.CapacityIndex = c.CapacityList.empty() ? -1 : 0;
}

void TLoadPricePresenter::SelectCapacity() {
    if (!c.CapacityListShown) {
        c.Capacity = std::to_string(energyPrice_.ContractSize);
        return;
    }
    const int count = static_cast<int>(c.CapacityList.size());
    // Selects the first entry that covers the contract size, which expects ascending entries. With
    // 30, 40 and 60, a size of 35 selects 40, while 80 exceeds them all and keeps the last, 60. An
    // empty list gives -1.
    c.CapacityIndex = count - 1;
    for (int i = 0; i < count; ++i) {
        if (static_cast<int32_t>(LeadingNumber(c.CapacityList[static_cast<std::size_t>(i)])) >=
            energyPrice_.ContractSize) {
            c.CapacityIndex = i;
            return;
        }
    }
}

void TLoadPricePresenter::CapacityChange(int index) {
    c.CapacityIndex = index;
    if (showCompleted_) {
        UpdateSums();
    }
}

// ---- industrial contract ----

const std::vector<TEnergyPrice::TIndustryPlanInfo>* TLoadPricePresenter::IndustryCatalogue() const {
    // The result points into the catalogue and is not owned by the caller. It is null for a
    // company without industrial plans, which the callers have to test.
    const auto& plans = energyPrice_.GetIndustryPlans();
    const auto it = plans.find(energyPrice_.CompanyIndex);
    return it == plans.end() ? nullptr : &it->second;
}

void TLoadPricePresenter::ShowPlanTypeCaptions() {
    // Company 0 calls the two types general price and price by time of day; the other companies
    // call them by season, and by season and time of day.
    if (c.Company == 0) {
        c.KisetsuCaption = "一般料金";
        c.KijiCaption = "時間帯別料金";
    } else {
        c.KisetsuCaption = "季節別";
        c.KijiCaption = "季節別時間帯別";
    }
}

void TLoadPricePresenter::ReadPlanType() {
    energyPrice_.IndustryPlanKind = c.PlanType;
}

void TLoadPricePresenter::FillIndustryPlanList() {
    if (restricted_) {
        return;
    }
    c.PlanList.clear();
    c.PlanIndex = -1;
    const int type = energyPrice_.IndustryPlanKind;
    const auto* plans = IndustryCatalogue();
    // Type 0 has no plans to choose from, so the list stays empty and the position -1.
    if ((type != 1 && type != 2) || plans == nullptr) {
        return;
    }
    for (const auto& plan : *plans) {
        // The catalogue has one row for each voltage of a plan. Taking rows without a voltage (-1)
        // or with the first one (0) lists a plan once: a plan with voltages 0, 1 and 2 gives a
        // single entry.
        if (plan.PlanKind == type && (plan.VoltagePosition == -1 || plan.VoltagePosition == 0)) {
            c.PlanList.push_back(plan.PlanName);
        }
    }
    if (!c.PlanList.empty()) {
        c.PlanIndex = 0;
    }
}

void TLoadPricePresenter::SelectIndustryPlan() {
    const auto* plans = IndustryCatalogue();
    if (energyPrice_.IndustryPlanIndex < 0 || plans == nullptr) {
        return;
    }
    for (const auto& plan : *plans) {
        // PlanIndex identifies a catalogue row, that is a plan together with its voltage, while
        // PlanPosition is the place in the list. The bounds are tested because the list may be
        // empty; without a match the selection stays.
        if (plan.PlanKind == energyPrice_.IndustryPlanKind &&
            plan.PlanIndex == energyPrice_.IndustryPlanIndex && plan.PlanPosition >= 0 &&
            plan.PlanPosition < static_cast<int>(c.PlanList.size())) {
            c.PlanIndex = plan.PlanPosition;
            return;
        }
    }
}

void TLoadPricePresenter::FillVoltageList() {
    c.VoltageList.clear();
    const int type = energyPrice_.IndustryPlanKind;
    const auto* plans = IndustryCatalogue();
    if ((type == 1 || type == 2) && plans != nullptr) {
        for (const auto& plan : *plans) {
            // Entries are added in catalogue order, yet SelectVoltage uses VoltagePosition as the
            // list position. The rows of a plan must therefore stand in the catalogue in the order
            // of their voltage positions.
            if (plan.PlanKind == type && plan.PlanPosition == c.PlanIndex &&
                plan.VoltagePosition >= 0) {
                c.VoltageList.push_back(plan.VoltageName);
            }
        }
    }
    c.VoltageEnabled = !c.VoltageList.empty();
    c.VoltageIndex = c.VoltageEnabled ? 0 : -1;
}

void TLoadPricePresenter::SelectVoltage() {
    const auto* plans = IndustryCatalogue();
    if (energyPrice_.IndustryPlanIndex >= 0 && c.VoltageEnabled && plans != nullptr) {
        for (const auto& plan : *plans) {
            if (plan.PlanKind == energyPrice_.IndustryPlanKind &&
                plan.PlanIndex == energyPrice_.IndustryPlanIndex && plan.VoltagePosition >= 0 &&
                plan.VoltagePosition < static_cast<int>(c.VoltageList.size())) {
                c.VoltageIndex = plan.VoltagePosition;
                break;
            }
        }
    }
    // Called even when no stored voltage was found, since it also stores the plan index and sets
    // the headers. Without voltages the position passed is -1.
    VoltageChange(c.VoltageIndex);
}

// The reverse of SelectIndustryPlan and SelectVoltage: finds the catalogue row for the type, the
// plan position and the voltage position, and stores its PlanIndex. Type 0 or a company without
// plans stores -1.
void TLoadPricePresenter::StoreIndustryPlanId() {
    const int type = energyPrice_.IndustryPlanKind;
    const auto* plans = IndustryCatalogue();
    if (type == 0 || plans == nullptr) {
        energyPrice_.IndustryPlanIndex = -1;
        return;
    }
    const int kind = type == 1 ? 1 : 2;
    for (const auto& plan : *plans) {
        if (plan.PlanKind != kind || plan.PlanPosition != c.PlanIndex) {
            continue;
        }
        // A plan without voltages is settled by its position alone, so its first row is taken.
        if (!c.VoltageEnabled || plan.VoltagePosition == c.VoltageIndex) {
            energyPrice_.IndustryPlanIndex = plan.PlanIndex;
            return;
        }
    }
}

void TLoadPricePresenter::ShowIndustryColumnHeader(int type) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->ChUnit;
    c.Load[1][0] = texts.DayTime;
    c.Load[3][0] = texts.NightTime;
    // "---" marks a second band that is not used, and SecondBandHeaderShown tests for exactly this
    // text. For types 0 to 2 the condition has to agree with SecondBandInUse, which opens or
    // closes the column.
    if (type == 0 || type == 1 || c.Company == 0) {
        c.Load[2][0] = "---";
    } else {
        // Companies 3 and 5 call the second band heavy-load time, the others peak time.
        c.Load[2][0] = c.Company == 3 || c.Company == 5 ? "重負荷時間" : "ピーク時間";
    }
}

bool TLoadPricePresenter::SecondBandHeaderShown() const {
    return c.Load[2][0] != "---";
}

void TLoadPricePresenter::UpdateIndustryColumns(int type) {
    ShowIndustryColumnHeader(type);
    UpdateSums();
}

void TLoadPricePresenter::ApplyIndustryPlanType() {
    PlanTypeClick(c.PlanType);
}

void TLoadPricePresenter::PlanTypeClick(int type) {
    c.PlanType = std::clamp(type, 0, 2);
    // Type 0 needs no plan or voltage, so it goes straight to the stored index, headers and sums.
    // It does this even while the page is being filled.
    if (c.PlanType == 0) {
        ReadPlanType();
        StoreIndustryPlanId();
        UpdateIndustryColumns(energyPrice_.IndustryPlanKind);
        KeepCurrentCellEditable();
        UpdateSums();
        return;
    }
    if (showCompleted_) {
        // FillPlanList filters by the plan kind in the tariff, so the new type is stored before
        // the list is refilled.
        ReadPlanType();
        FillPlanList();
        PlanChangeOfUse();
        UpdateSums();
    }
    KeepCurrentCellEditable();
}

void TLoadPricePresenter::PlanChange(int index) {
    c.PlanIndex = index;
    // Refilling resets the voltage to the first one, or to -1 if the plan has none; that fresh
    // position is what VoltageChange receives.
    FillVoltageList();
    VoltageChange(c.VoltageIndex);
}

void TLoadPricePresenter::VoltageChange(int index) {
    c.VoltageIndex = index;
    // The plan index has to be stored before the sums are updated, so that the charges are
    // calculated for the new voltage.
    StoreIndustryPlanId();
    UpdateIndustryColumns(energyPrice_.IndustryPlanKind);
}

// ---- price, capacity, reduction and selling edits ----

void TLoadPricePresenter::PriceEditExit(TPriceEdit edit) {
    // Checks one edit as it is left. The switch points text at the edit and sets either price or
    // capacity, never both; which of the two is set decides the lower limit, the rounding and the
    // parser.
    if (!showCompleted_) {
        return;
    }
    TEnergyPrice& t = energyPrice_;
    std::string* text = nullptr;
    double* price = nullptr;
    int32_t* capacity = nullptr;
    double hi = 10000.0;
    switch (edit) {
    case KWTanka:
        text = &c.KWTanka;
        price = &t.PurchasePrice;
        break;
    case Capacity:
        text = &c.Capacity;
        capacity = &t.ContractSize;
        hi = 1000.0;
        break;
    case UridenTanka:
        text = &c.UridenTanka;
        // Both uses share this selling price edit, so the current use decides which tariff field
        // it belongs to.
        price = c.Industrial ? &t.IndustrySellPrice : &t.SellPrice;
        break;
    case KWTankaS:
        text = &c.KWTankaS;
        price = &t.IndustryPurchasePrice;
        break;
    case CapacityS:
        text = &c.CapacityS;
        capacity = &t.ContractPower;
        hi = 500000.0;
        break;
    }
    const bool whole = capacity != nullptr;
    // The stored value as text, taken before anything is overwritten. It replaces a refused entry
    // and is the fallback for the formatting.
    const std::string current =
        whole ? std::to_string(*capacity) : loadprice_detail::DefaultNumberText(*price);
    // A capacity must be at least 1, while a price may be 0; hi is the upper limit set in the
    // switch.
    if (!CheckInputValue(*text, hi, whole ? 1.0 : 0.0, InputRangeClosed,
                         whole ? InputKindCount : InputKindNumber)) {
        *text = current;
    }
    if (whole) {
        *text = FormatDecimalText(*text, 0, current);
        // The tariff is read from the formatted text, not from what was typed, so it holds the
        // figure the page shows. With two currency decimals a price keeps four.
        loadprice_detail::ReadWhole(*text, *capacity);
    } else {
        *text = FormatDecimalText(*text, Currency().DecimalPlaces + 2, current);
        loadprice_detail::ReadValue(*text, *price);
    }
    UpdateSums();
}

void TLoadPricePresenter::ReduceExit() {
    double rate = 0.0;
    double f = loadFactor_;
    if (loadprice_detail::ReadValue(c.Reduce, rate)) {
        f = (100.0 - rate) * 0.01;
        // A reduction from 0 to below 100 is accepted. 100 would give the factor 0, and a negative
        // reduction a factor above 1; both bring back the previous factor, which is then shown
        // again.
        if (f <= 0.0 || f > 1.0) {
            f = loadFactor_;
        }
    }
    c.Reduce = FormatFixed((1.0 - f) * 100.0, 2);
    loadFactor_ = f;
}

void TLoadPricePresenter::SellEnabledClick(bool checked) {
    c.SellEnabled = checked;
}

void TLoadPricePresenter::SellValueFixedClick(bool fixed) {
    c.SellFixed = fixed;
    c.SellByYear = !fixed;
    energyPrice_.UseYearlySellPrices = fixed ? 0 : 1;
}

void TLoadPricePresenter::RatioModeClick(int mode) {
    c.RatioMode = std::clamp(mode, 0, 2);
}

void TLoadPricePresenter::RatioEditExit(int element) {
    if (!showCompleted_ || element < 0 || element >= kRatioCount) {
        return;
    }
    // -1 stands for a text that is not a number. KeepValidRate sees it before the rate is shown
    // and stored, so both steps use what it leaves in v.
    double v = -1.0;
    if (!loadprice_detail::ReadValue(c.Ratios[static_cast<std::size_t>(element)], v)) {
        v = -1.0;
    }
    TSellRate& rates =
        c.Industrial ? energyPrice_.IndustrySellRates : energyPrice_.ResidentialSellRates;
    rates.KeepValidRate(v, element);
    c.Ratios[static_cast<std::size_t>(element)] = FormatUpToDecimals(v, 1);
    rates.SetByIndex(element, v);
}

// Returns the tariff's own set, not a copy, so changes made through it take effect at once. The
// use is taken from the stored CustomerKind.
TSellValue& TLoadPricePresenter::SellValuesOfUse() {
    return energyPrice_.CustomerKind != 0 ? energyPrice_.IndustrySellPrices
                                          : energyPrice_.ResidentialSellPrices;
}

// ---- the load grid ----

bool TLoadPricePresenter::SecondBandInUse() const {
    // A tariff with two bands uses columns 1 and 3 and leaves the middle one closed. Residential
    // use opens it with three bands, industrial use with plan kind 2 at a company other than 0.
    if (!c.Industrial) {
        return energyPrice_.GetTimeBandCount() == 3;
    }
    return energyPrice_.IndustryPlanKind == 2 && energyPrice_.CompanyIndex != 0;
}

bool TLoadPricePresenter::IsLoadCellEditable(int col, int row) const {
    if (!loadprice_detail::InLoadArea(col, row)) {
        return false;
    }
    return col != 2 || SecondBandInUse();
}

bool TLoadPricePresenter::SelectCell(int col, int row) {
    if (IsLoadCellEditable(col, row)) {
        // The cell being left is committed before the selection moves, so its text is checked and
        // included in the sums.
        CommitLoadCell(col, row);
        UpdateSums();
        c.CurrentCol = col;
        c.CurrentRow = row;
        return true;
    }
    if (row == c.CurrentRow && col != c.CurrentCol) {
        // Moving sideways onto the closed second column jumps over it: from column 1 to 3, or from
        // 3 to 1. The result is still false, as the requested cell was refused, although the
        // selection has moved.
        const int next = col > c.CurrentCol ? col + 1 : col - 1;
        if (IsLoadCellEditable(next, row)) {
            SelectCell(next, row);
        }
    }
    return false;
}

// Load table and cell change together: an accepted text is rewritten with two decimals, a refused
// one alters neither, and the caller restores the cell.
bool TLoadPricePresenter::StoreLoadCell(int col, int row, const std::string& text) {
    double v = 0.0;
    if (!CommitLoadText(text, v)) {
        return false;
    }
    energyPrice_.LoadTable.Energy(col - 1, row - kFirstMonthRow) = v;
    c.Load[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = FormatFixed(v, 2);
    return true;
}

void TLoadPricePresenter::CommitLoadCell(int newCol, int newRow) {
    if (loadprice_detail::InLoadArea(gridCol_, gridRow_)) {
        std::string& cell =
            c.Load[static_cast<std::size_t>(gridCol_)][static_cast<std::size_t>(gridRow_)];
        // An unchanged text is not stored again. A refused one is replaced by the text the cell
        // had on entry.
        if (cell != gridCellText_ && !StoreLoadCell(gridCol_, gridRow_, cell)) {
            cell = gridCellText_;
        }
    }
    gridCol_ = newCol;
    gridRow_ = newRow;
    // Read after the commit, because the new cell may be the old one, as in GridExit; it then
    // remembers the rewritten text.
    gridCellText_ = loadprice_detail::InLoadArea(newCol, newRow)
                        ? c.Load[static_cast<std::size_t>(newCol)][static_cast<std::size_t>(newRow)]
                        : std::string();
}

void TLoadPricePresenter::GridExit() {
    // Passing the current cell as the new one commits it without moving the selection.
    CommitLoadCell(gridCol_, gridRow_);
    UpdateSums();
}

void TLoadPricePresenter::SetEditText(int col, int row, const std::string& text) {
    if (!loadprice_detail::InLoadArea(col, row)) {
        return;
    }
    // The raw text stays in the cell even if it cannot be read yet, so that typing can go on; the
    // check follows when the cell is committed.
    c.Load[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = text;
    if (!showCompleted_) {
        return;
    }
    double x = 0.0;
    if (!text.empty() && !loadprice_detail::ReadValue(text, x)) {
        return;
    }
    // The typed load counts in the sums at once, as a preview. It is put back after UpdateSums,
    // not before, because the store inside UpdateSums reads the cell's text into this same load.
    // CommitLoadCell later stores the checked value.
    double& load = energyPrice_.LoadTable.Energy(col - 1, row - kFirstMonthRow);
    const double kept = load;
    load = x;
    UpdateSums();
    load = kept;
}

void TLoadPricePresenter::Paste(const std::string& text, int left, int top) {
    if (gridCol_ == 0 || gridRow_ < kFirstMonthRow) {
        return;
    }
    const std::vector<std::string> lines = SplitTextLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> values = SplitCommaText(lines[i]);
        for (std::size_t j = 0; j < values.size(); ++j) {
            // Lines run down the rows and comma-separated values across the columns, starting from
            // left and top. Values that fall outside the grid are dropped.
            const int col = left + static_cast<int>(j);
            const int row = top + static_cast<int>(i);
            // The data cells and the total row take what is pasted; the fixed
            // cells never do.
            if (col >= 1 && col < kLoadCols && row >= kFirstMonthRow && row < kGridRows) {
                c.Load[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = values[j];
            }
        }
    }
    // Every load cell as if its text had been typed into it.
    for (int col = 1; col < kLoadCols; ++col) {
        for (int row = kFirstMonthRow; row < kTotalRow; ++row) {
            if (!StoreLoadCell(
                    col, row,
                    c.Load[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)])) {
                // A pasted text that is not a number gives way to the load already stored for that
                // cell.
                c.Load[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] =
                    FormatFixed(energyPrice_.LoadTable.Energy(col - 1, row - kFirstMonthRow), 2);
            }
        }
    }
    if (loadprice_detail::InLoadArea(gridCol_, gridRow_)) {
        // The pasted text becomes the entry text of the current cell. With the old one kept, the
        // next commit would take the paste for an edit.
        gridCellText_ =
            c.Load[static_cast<std::size_t>(gridCol_)][static_cast<std::size_t>(gridRow_)];
    }
    UpdateSums();
}

void TLoadPricePresenter::KeepCurrentCellEditable() {
    // A change of plan can close the second column under the selection. Column 1 is open under
    // every plan, so moving there succeeds.
    if (!IsLoadCellEditable(c.CurrentCol, c.CurrentRow)) {
        SelectCell(1, kFirstMonthRow);
    }
}

void TLoadPricePresenter::UpdateSums() {
    if (!showCompleted_) {
        return;
    }
    // The controls are stored first, so that totals and charges are based on what the page shows.
    StoreEnergyPrice();
    TEnergyPrice& t = energyPrice_;
    const bool second = SecondBandInUse();
    std::array<double, 3> columnTotals{};
    double energyTotal = 0.0;
    for (int m = 0; m < loadprice_detail::kMonths; ++m) {
        // Loads left in an unused second band stay in the table but are not counted. With 100, 30
        // and 50 a month totals 150, or 180 once the band is in use.
        double total = t.LoadTable.Energy(0, m) + t.LoadTable.Energy(2, m);
        if (second) {
            total += t.LoadTable.Energy(1, m);
        }
        c.Sum[0][static_cast<std::size_t>(m + kFirstMonthRow)] = FormatFixed(total, 2);
        energyTotal += total;
        columnTotals[0] += t.LoadTable.Energy(0, m);
        if (second) {
            columnTotals[1] += t.LoadTable.Energy(1, m);
        }
        columnTotals[2] += t.LoadTable.Energy(2, m);
    }
    for (int col = 1; col < kLoadCols; ++col) {
        c.Load[static_cast<std::size_t>(col)][kTotalRow] =
            FormatFixed(columnTotals[static_cast<std::size_t>(col - 1)], 2);
    }
    // For residential use the plan kind, not the band count, decides whether the second column
    // shows a total. Otherwise the cell is cleared, which also removes a total pasted or shown
    // earlier.
    const bool secondTotal =
        c.Industrial ? second : loadprice_detail::SecondBandTotalShown(t.GetResidentialPlanKind());
    if (!secondTotal) {
        c.Load[2][kTotalRow].clear();
    }
    c.Sum[0][kTotalRow] = FormatFixed(energyTotal, 2);

    // Needs the loads and plan stored above; the monthly charges are then read from the load
    // table's Money.
    CalcMonthlyCharges(t, Tariff::PurchaseMode, t.LoadTable);
    const int decimals = Currency().DecimalPlaces;
    double yearly = 0.0;
    for (int m = 0; m < loadprice_detail::kMonths; ++m) {
        const std::string full = loadprice_detail::DefaultNumberText(t.LoadTable.Money(m));
        const std::string shown = FormatDecimalText(full, decimals, FormatFixed(0.0, decimals));
        c.Sum[1][static_cast<std::size_t>(m + kFirstMonthRow)] = shown;
        double value = 0.0;
        // The year adds up the monthly charges as shown, not the full values, so the total row
        // agrees with the figures above it.
        loadprice_detail::ReadValue(shown, value);
        yearly += value;
    }
    c.Sum[1][kTotalRow] = FormatFixed(yearly, decimals);
}

void TLoadPricePresenter::Ok() {
    // The ratio mode and the selling switch change only the controls when clicked, so this last
    // store is what takes them into the tariff before it is handed over.
    StoreEnergyPrice();
    econo_.AdoptTariff(energyPrice_);
}
