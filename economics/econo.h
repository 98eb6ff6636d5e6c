#pragma once
// The economics model of a project: its tariff, its cost record, the default
// and the project currency, the three result series of the last economy run
// with the payback period, and the economy settings of the summary sheet.
// Dialogs work on copies of the tariff and the cost record and write them
// back; the economy run fills the series.

#include "core/binfile.h"
#include "core/currency.h"
#include "economics/companytariff.h"
#include "economics/cost.h"
#include "economics/energyprice.h"
#include "yield/coveredperiod.h"
#include "yield/resultrow.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Twatt;

class TEcono {
public:
    // Payback period when the savings do not reach the costs within 1200 months.
    static constexpr int32_t kNoPayback = 1212;
    // Payback period of a project without initial cost, shown as "---".
    static constexpr int32_t kNoInitialCost = -1;
    // The run priced covers part of its period (kPaybackNeedsWholeYear).
    static constexpr int32_t kNeedsWholeYear = kPaybackNeedsWholeYear;
    static constexpr int32_t kLastMonth = 1200;

    // Series kinds of SetSeriesHeader.
    enum TSeriesKind : int32_t {
        MonthlySeriesKind = 0,
        CostRecoverySeriesKind = 1,
        ChargeSeriesKind = 2,
        ReportSeriesKind = 3
    };

    TEcono();

    // The conversion factors a new model starts with in this edition: litres
    // of crude oil and kg of CO2 per kWh.
    static double DefaultCrudeOilFactor();
    static double DefaultCo2Factor();

    // The tariff to its defaults in the project currency, the summary
    // settings to theirs (other conversion factors in edition 19), no payback.
    // The cost record, the currencies and the series are left as they are.
    void SetDefaults();

    // Copies of the tariff and the cost record, out and in.
    void GetTariff(TEnergyPrice& out) const { out.Assign(Tariff); }
    void SetTariff(const TEnergyPrice& tariff) { Tariff.Assign(tariff); }
    // Takes over a tariff from a document or the load dialog with its values
    // brought into range; the plan catalogues, the result tables and the
    // generation stay the model's.
    void AdoptTariff(const TEnergyPrice& tariff);
    void GetSystemCost(TSystemCost& out) const { out.Assign(SystemCost); }
    void SetSystemCost(const TSystemCost& cost) { SystemCost.Assign(cost); }

    // Fractions per year; a rate outside -100 < rate < 100 is ignored.
    double GetPriceIncreaseRate() const { return Tariff.PriceIncreaseRate; }
    void SetPriceIncreaseRate(double rate);
    double GetDeteriorationRate() const { return Tariff.DeteriorationRate; }
    void SetDeteriorationRate(double rate);
    int32_t GetReservedOption() const { return Tariff.ReservedOption; }

    // Record 1 (the project's) for any index but 0, which is the default
    // currency kept in the settings file.
    TCurrency& GetCurrency(int32_t index) { return Currencies[index == 0 ? 0 : 1]; }
    const TCurrency& GetCurrency(int32_t index) const { return Currencies[index == 0 ? 0 : 1]; }
    // Writes the record; with fewer decimals than it had, the tariff and the
    // cost record are re-expressed at the new precision first.
    void SetCurrency(const std::string& name, const std::string& prefix, const std::string& suffix,
                     int32_t decimals, int32_t index);
    void ChangeDecimals(int32_t newDecimals, int32_t oldDecimals);
    // The project currency becomes the default one.
    void CopyDefaultCurrency();

    // The payback period in months, 0 for a negative one.
    int32_t GetPaybackMonths() const;
    // The load summed over the first 12 rows of the monthly series.
    double GetAnnualLoad() const;
    // The cost-recovery series at that month; 0 outside its rows.
    double GetCumulativeCost(int32_t month) const;
    double GetCumulativeSavings(int32_t month) const;
    // The last month the cost-recovery graph shows: the payback period
    // stretched by half, rounded up to whole 5 years, at most 1200 months.
    int32_t GetPaybackAxisMonth() const;
    double GetPaybackAxisCost() const { return GetCumulativeCost(GetPaybackAxisMonth()); }
    double GetPaybackAxisSavings() const { return GetCumulativeSavings(GetPaybackAxisMonth()); }

    // The largest value of one channel over the first 12 rows; 0 when none
    // exceeds 0.
    double MaxMonthlyGeneration() const;
    double MaxMonthlyLoad() const;
    double MaxMonthlyChargeReduction() const;
    double MaxSellCharge() const;
    double MaxBuyCharge() const;
    double MaxChargeReduction() const;

    // The channel count, names and units of a row of the series kind, with
    // money units in the money scale; values and time stay. Another kind
    // changes nothing.
    void SetSeriesHeader(Tch& row, int32_t kind, int32_t scaleKind) const;
    // The six-channel header of the economy report.
    void SetReportSeriesHeader(Tch& row) const;

    // ---- the economy run ----
    // An hour of the result as the allocation reads it: its AC energy
    // (carried only by a result of more than 6 channels) and its clock.
    struct THourEnergy {
        double energy = 0.0;
        bool carries = false;
        int32_t year = 0;
        int32_t month = 0;
        int32_t hour = 0;
    };
    // What every allocation of a run reads: the hours of the yield result
    // and the utility's tables, taken once for the whole run.
    struct TRunInput {
        bool HasResult = false;
        std::vector<THourEnergy> Hours;
        TCompanyPowerPrice Tables;
        int32_t CalcPeriod = 0; // the yield object's calculation period setting
        // The tariff file of the customer's kind that did not hold the
        // utility whole; "" when it did or no file was there.
        std::string DamagedTariffFile;
        // The settings folder's tariff file of the customer's kind that
        // stands there and could not be read, with the errno why; "" when it
        // was read or is absent. The run then priced without it.
        std::string UnreadableTariffFile;
        int UnreadableTariffError = 0;
        // What the records of the result cover.
        TCoveredPeriod Covered;
    };
    TRunInput CollectRunInput(const Twatt& watt) const;

    // The whole run: the first year's tables, the monthly and charge series,
    // the cost recovery over 1200 months and the payback period, in the
    // money scales of the three graphs.
    void RunEconomy(const Twatt& watt, const int32_t& monthlyScale,
                    const int32_t& costRecoveryScale, const int32_t& chargeScale);
    // The tariff's monthly tables for the year of operation (0 the first):
    // each hour's AC energy over the plan's bands, the sold share, the self
    // use set off against the load, then the charges. No result: nothing changes.
    void AllocateMonthlyEnergy(const Twatt& watt, int32_t year);
    void AllocateMonthlyEnergy(const TRunInput& input, int32_t year);
    // What priced the money: a plan of a tariff file, the flat prices of the
    // load and price settings (the customer's contract is a price per kWh), or
    // the flat built-in prices standing in for a plan no tariff file holds.
    enum class TPriceSource { TariffPlan, LoadSettings, BuiltIn };
    TPriceSource PriceSourceOf(const TCompanyPowerPrice& tables) const;
    // The built-in prices stand in for the customer's plan.
    bool UsesBuiltInPrices(const TCompanyPowerPrice& tables) const;
    // What shows the money of the last run names its prices with this text:
    // "" for a tariff file's plan; with the damaged tariff file the built-in
    // or the load settings' prices stood in for.
    std::string PriceNotice() const;
    // The warning of a run whose tariff file was damaged, with its path and
    // the prices used instead; "" otherwise.
    std::string DamagedTariffWarning() const;
    // The period the priced result covers when it is no whole year: a
    // stopped run's records or the months run (PartYearText), "" for a year.
    std::string PeriodNotice() const;
    // What every money figure of the last run is shown with: the period
    // notice and the price notice, "; " between; "" when neither applies.
    std::string MoneyNotice() const;
    // The same with the period in the short words of an axis title.
    std::string ShortMoneyNotice() const;
    // The 12 rows of January to December of the start year.
    void BuildMonthlySeries(int32_t scale);
    void BuildChargeSeries(int32_t scale);
    // Months 0 to 1200 of cumulative cost and savings, and PaybackMonths.
    void BuildCostRecoverySeries(const Twatt& watt, int32_t scale);
    void BuildCostRecoverySeries(const TRunInput& input, int32_t scale);
    // The band (0..2) of each hour of the day under the tariff's plan; -1 none.
    std::array<int, 24> BandsOfHours(const TCompanyPowerPrice& tables) const;
    // The sale of the month (1..12) in the year of operation (1 the first).
    double SaleOfMonth(int month, int32_t yearNumber) const;
    // Purchase without PV - purchase with PV + the first year's sale.
    double ChargeReductionOfMonth(int month) const;

    // ---- the results file (.edt) ----
    // The monthly series, the payback period, the cost-recovery and the
    // charge series at the current position; false when the file failed.
    bool WriteResults(HBINFILE file) const;
    // Sections up to the end of the file, a tag outside 0..4096 or a negative
    // length; each is read within its own length. A series of fewer than one
    // row stays as it is.
    void ReadResults(HBINFILE file);

    // ---- the settings file (SETTING.SET) and the currency sections ----
    // The summary-sheet settings inside section 11: the show flags, the two
    // factors and the three notes, closed by an end section.
    bool WriteSummarySettings(HBINFILE file) const;
    void ReadSummarySettings(HBINFILE file);
    // Currency record 0 or 1 as the content of settings section 48 and
    // document section 18; the reader stops after an end section, at a
    // negative length or at the end of the file (or of its read limit).
    bool WriteCurrency(HBINFILE file, int32_t index) const;
    void ReadCurrency(HBINFILE file, int32_t index);

    // ---- the document (section 5: cost record and tariff) ----
    // A quotation too large for the 16-bit sections goes into a top-level
    // section of its own after section 5, which older programs pass over.
    static constexpr int32_t kLongQuotationSectionTag = 5005;
    struct TEconomyLayout {
        bool LegacyRows = true;      // the rows also as older programs read them
        bool QuotationInside = true; // the quotation in its 16-bit section
        bool Fits = true;            // the cost record fits its 16-bit section
    };
    TEconomyLayout EconomyLayout() const;
    // The cost record and the tariff as the content of section 5; false (and
    // nothing to be kept) when the cost record does not fit even without the
    // older programs' copies of its rows and the quotation.
    bool WriteEconomySection(HBINFILE file);
    // From the current position (from the file's start for document versions
    // up to 4) to the read limit: the cost record is added to, the tariff is
    // adopted with its range checks and marked LoadedFromSettings, so that
    // the settings file read after the document keeps its prices.
    void ReadEconomySection(HBINFILE file);
    bool HasLongQuotation() const;
    bool WriteLongQuotation(HBINFILE file) const;
    // The section's bytes up to the read limit become the quotation.
    void ReadLongQuotation(HBINFILE file);

    TEnergyPrice Tariff;
    TSystemCost SystemCost;
    std::array<TCurrency, 2> Currencies;
    std::vector<Tch> MonthlySeries;      // generation, load, charge reduction
    std::vector<Tch> CostRecoverySeries; // elapsed years, cumulative cost, savings
    std::vector<Tch> ChargeSeries;       // selling charge, purchase charge, reduction
    int32_t PaybackMonths = 0;
    // What priced the last economy run: what shows its money names it.
    TPriceSource PriceSource = TPriceSource::TariffPlan;
    // The damaged tariff file of the last run (its path), "" for none.
    std::string DamagedTariffFile;
    // The user's tariff file the last run could not read (its path and the
    // errno why), "" for none.
    std::string UnreadableTariffFile;
    int UnreadableTariffError = 0;
    // What the records of the last run's result covered.
    TCoveredPeriod PricedPeriod;
    bool TotalLoadFlag = true;
    bool CostDownFlag = true;
    bool CostReturnFlag = true;
    bool NoteFlag = true;
    double CrudeOilFactor = 0.257; // litres per kWh
    double Co2Factor = 0.579;      // kg-CO2 per kWh
    std::array<std::string, 3> Notes;
    std::array<std::string, 3> DefaultNotes;

private:
    int BandOfHour(const TCompanyPowerPrice& tables, int hour, int32_t planKind) const;
    // The hours of a run as every allocation of it reads them: each hour's
    // band (3 for none) and the runs of hours of one month; taken again when
    // the bands of the hours change.
    struct TAllocationRows;
    void AllocateMonthlyEnergy(const TRunInput& input, int32_t year, TAllocationRows& rows);
};
