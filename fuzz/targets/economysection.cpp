// The economy content of the project document (section 5): the cost record
// and the tariff in 16-bit sections. The first input byte chooses the
// document version the reader assumes (9 or 10). Whatever the bytes, the
// adopted tariff lies in its ranges and the reader stays within the file.

#include "fuzz/fuzztarget.h"

#include "core/documentversion.h"
#include "economics/econo.h"

namespace FuzzEconomySection {

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    const int saved = DocumentFormatVersion();
    SetDocumentFormatVersion(selector % 2 == 0 ? 10 : 9);
    TEcono model;
    model.ReadEconomySection(file);
    SetDocumentFormatVersion(saved);
    const TEnergyPrice& t = model.Tariff;
    VSM_FUZZ_CHECK(t.CompanyIndex >= 0 && t.CompanyIndex < TEnergyPrice::kCompanyCount);
    VSM_FUZZ_CHECK(t.CustomerKind == 0 || t.CustomerKind == 1);
    VSM_FUZZ_CHECK(t.IndustryPlanKind >= 0 && t.IndustryPlanKind <= 2);
    VSM_FUZZ_CHECK(t.IndustryPlanIndex >= -1 && t.IndustryPlanIndex < TCompanyPowerPrice::kPlaces);
    VSM_FUZZ_CHECK(t.LoadFactor > 0.0 || t.LoadFactor != t.LoadFactor);
    VSM_FUZZ_CHECK(t.ContractSize >= 0 && t.ContractPower >= 0);
    VSM_FUZZ_CHECK(model.SystemCost.StartMonth == 1 ||
                   model.SystemCost.StartMonth == TSystemCost().StartMonth);
    VSM_FUZZ_CHECK(BinTell(file) >= 0 && BinTell(file) <= BinSize(file));
}

void Seeds(const Fuzz::TSeedSink& seed) {
    TEcono model;
    TSystemCost& cost = model.SystemCost;
    TCost line;
    line.Name = "保守";
    line.Amount = 1200.0;
    line.Interval = TCost::Monthly;
    cost.RunningCosts = {line};
    TInitialCostItem row;
    row.Name = "モジュール";
    row.Amount = "1000000";
    cost.InitialCosts = {row, row};
    cost.LoanUsed = true;
    cost.Loan.SetAmount(500000.0);
    cost.Quotation = std::vector<char>{'Q', 'T'};
    model.Tariff.ResidentialSellPrices.SetValue(11, 8.5);
    model.Tariff.LoadTable.Energy(0, 3) = 250.0;
    seed("document", std::string(1, '\0') +
                         Fuzz::WrittenBytes([&](HBINFILE f) { model.WriteEconomySection(f); }));
    seed("version9", std::string(1, '\1') +
                         Fuzz::WrittenBytes([&](HBINFILE f) { model.WriteEconomySection(f); }));
}

} // namespace FuzzEconomySection

VSM_FUZZ_TARGET(economysection, FuzzEconomySection::Read, FuzzEconomySection::Seeds)
