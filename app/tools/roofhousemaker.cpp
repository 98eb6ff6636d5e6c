// The roof house: a detached house made as a user makes one, through the
// house dialog's working state in roof-plan input, the roof-plan editor's
// operations (the roof drawn, its shapes chosen, a chimney and a dormer
// placed, the modules laid automatically) and the circuit configuration's
// working state (sizes typed, automatic wiring, OK, its system check clean);
// then priced as a designer prices it: the equipment extracted into the
// initial costs and the prices the databases lack typed, the household's
// load and the electricity prices in the load dialog's working state.
#include "app/tools/samplemaker.h"
#include "app/tools/samplesite.h"

#include "app/applicationcore.h"
#include "document/cadmanager.h"
#include "document/documentdialogs.h"
#include "electrical/circuitsizes.h"
#include "electrical/circuitwork.h"
#include "economics/econo.h"
#include "economics/equipmentextractor.h"
#include "economics/initialcosttable.h"
#include "economics/loadprice.h"
#include "equipment/inverterdatabase.h"
#include "equipment/moduledatabase.h"
#include "iv/iv.h"
#include "iv/singlediode.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/tree.h"
#include "objectdialogs/houseentries.h"
#include "objectdialogs/planarrays.h"
#include "roofplan/fusezu.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/planinputs.h"
#include "weather/hourlydb.h"
#include "yield/watt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace App::Samples {

namespace {
namespace roofhouse_detail {

constexpr double kPi = 3.14159265358979323846;

// The roof outline on the plan (metres, x east, y north, overhangs
// included): a 15 m x 11 m main roof and, at its west end, an 8 m x 9 m wing
// to the north. The main rectangle is the larger piece of the outline, so
// the wing is the northern one.
const std::vector<TPoint2> kRoofOutline = {{0.0, 0.0},  {15.0, 0.0}, {15.0, 11.0}, {8.0, 11.0},
                                           {8.0, 20.0}, {0.0, 20.0}, {0.0, 0.0}};

// The facing of a roof face from its azimuth: south, west or another.
enum class TFacing { South, West, Other };
TFacing FacingOf(const TYanemen& face) {
    const double degrees = face.azimuth * 180.0 / kPi;
    if (face.tilt <= 0.0) {
        return TFacing::Other;
    }
    if (std::fabs(degrees) < 10.0) {
        return TFacing::South;
    }
    if (std::fabs(degrees - 90.0) < 10.0) {
        return TFacing::West;
    }
    return TFacing::Other;
}

// The coldest air temperature of the bundled TMY3 year.
bool ColdestHour(const std::string& dataFolder, double& coldest) {
    using namespace SimulationSetting::Meteo;
    std::unique_ptr<THourlyDatabase> year = CreateHourlyDatabase(9);
    if (!year || !year->Load(dataFolder + "/TMY3/" + std::to_string(kHouseStation) + "TY.csv")) {
        return false;
    }
    coldest = std::numeric_limits<double>::infinity();
    for (const auto& day : year->Days()) {
        for (int hour = 0; hour < 24; ++hour) {
            if (!day.temperature.IsMissing(hour)) {
                coldest = std::min(coldest, day.temperature.values[static_cast<std::size_t>(hour)]);
            }
        }
    }
    return std::isfinite(coldest);
}

// A data sheet's temperature coefficient of the open-circuit voltage of a
// crystalline module (per kelvin), the smallest of those usual; the model's
// own curve rises less in the cold.
constexpr double kDataSheetVocCoefficient = -0.0030;

// The module's open-circuit voltage at a cell temperature (degC) by that
// coefficient.
double DataSheetVocAt(const Tpvmodule& module, double celsius) {
    return module.Voc * (1.0 + kDataSheetVocCoefficient * (celsius - 25.0));
}

// The string of series modules lies in the inverter's voltage window: at the
// coldest hour (cells at the air temperature under full sun) its open-circuit
// voltage under the inverter's highest DC voltage, by the model's curve and by
// a data sheet's coefficient alike, and its MPP voltage under the top of the
// MPPT range; at the reference conditions its MPP voltage above the bottom of
// the range.
bool StringFits(const Tinv& inverter, const TivAns& cold, const Tpvmodule& module, double coldest,
                int series) {
    return inverter.DcVoltageMax > 0.0 && inverter.MpptVoltageMin > 0.0 &&
           inverter.MpptVoltageMax > 0.0 && series * cold.Voc < inverter.DcVoltageMax &&
           series * DataSheetVocAt(module, coldest) < inverter.DcVoltageMax &&
           series * cold.Vpm < inverter.MpptVoltageMax &&
           series * module.Vpm > inverter.MpptVoltageMin;
}

// The first valid crystalline module of 220 to 300 W and 60 cells' voltage
// (short strings of it reach an inverter's MPPT range).
const Tpvmodule* ChooseModule(const Tpv& modules) {
    for (const Tpvmodule& m : modules.Modules) {
        if (m.Valid && m.Pmax >= 220.0 && m.Pmax <= 300.0 && m.CellCount >= 1.0 &&
            m.LongSide >= 1000.0 && m.ShortSide >= 500.0 && m.Vpm >= 25.0) {
            return &m;
        }
    }
    return nullptr;
}

struct TWiringChoice {
    Tinv inverter;
    int series = 0;
    int strings = 0;
};

// The first inverter of the list, and the longest string, that wires every
// module in strings that each stay on one roof face and fit the inverter's
// window at the coldest hour, with about the array's power and an input
// current for all the strings.
bool ChooseWiring(const Tinv_DataBase& inverters, const Tpvmodule& module, double coldest,
                  const std::vector<int>& faceModules, TWiringChoice& choice) {
    Tpvmodule fitted = module;
    if (!fitted.FitDiodeParameters(true)) {
        return false;
    }
    TivAns cold;
    ComputeModuleCurve(cold, fitted, 1.0, coldest, false, 0.0);
    int common = 0;
    int modules = 0;
    for (const int n : faceModules) {
        common = std::gcd(common, n);
        modules += n;
    }
    const double kw = modules * module.Pmax / 1000.0;
    for (const Tinv& inv : inverters.Inverters) {
        // The array's power within 15 % of the inverter's rating, as the
        // system check asks within 20 %.
        if (kw > inv.NominalAcPower * 1.15 || kw < inv.NominalAcPower * 0.85) {
            continue;
        }
        for (int series = common; series >= 2; --series) {
            // The strings' short-circuit currents together within the
            // system check's limit of the inverter's input current.
            const bool carries = inv.MaxDcCurrent > 0.0 &&
                                 (modules / series) * module.Isc <= inv.MaxDcCurrent * 1.2;
            if (common % series == 0 && carries &&
                StringFits(inv, cold, module, coldest, series)) {
                choice = TWiringChoice{inv, series, modules / series};
                // Picked from the inverter database, as the inverter dialog's
                // selection marks it.
                choice.inverter.FromDatabase = true;
                return true;
            }
        }
    }
    return false;
}

// The editor's operations on the house's plan, as the user runs them in the
// roof-plan editor: the roof drawn, a gable main roof with hip wings chosen,
// a chimney and a dormer placed on the south face, the modules laid
// automatically on every face and the arrays of the faces that look neither
// south nor west deleted. False when a step is refused.
bool DrawRoofPlan(TFszEditor& editor) {
    editor.OnEditRoofShape = [](const THouse& house, bool subRoof, THouse& edited,
                                std::string& caption) {
        edited = house;
        if (subRoof) {
            edited.Plan.SetSubRoofShape(HUS_YOSEMUNE);
        } else {
            edited.SetRoofShape(HUS_KIRITUMA);
        }
        caption = "roof shape";
        return true;
    };
    editor.SetInputMode(TPlanCommandState::kRoof);
    editor.points = kRoofOutline;
    if (!editor.AddRoof() || editor.GetRoofCount() != 1) {
        return false;
    }
    editor.SetInputMode(TPlanCommandState::kNone);
    if (!editor.EditRoofShape(false) || !editor.EditRoofShape(true)) {
        return false;
    }
    // The chimney near the east end of the south face, the dormer at its
    // west end.
    if (!editor.AddChimney({11.6, 2.2}, {12.4, 3.0}) || !editor.AddDormer({1.8, 1.6}, {3.4, 3.4})) {
        return false;
    }
    if (!editor.AutoPlaceModules()) {
        return false;
    }
    TFusezu& plan = editor.Plan();
    const TYane* roof = plan.GetYane(0);
    for (TF_Panel* array : plan.GetPanelList()) {
        const TYanemen* face = roof->GetYanemen(array->face_index);
        if (!face || FacingOf(*face) == TFacing::Other) {
            plan.DeleteItem(array);
        }
    }
    editor.Ok();
    return true;
}

// The modules of the plan's arrays by face, south first.
std::vector<int> FaceModules(const THouse& house) {
    int south = 0;
    int west = 0;
    const TYane* roof = house.Plan.GetYane(0);
    for (const TF_Panel* array : house.Plan.GetPanelList()) {
        const TYanemen* face = roof ? roof->GetYanemen(array->face_index) : nullptr;
        if (face && FacingOf(*face) == TFacing::South) {
            south += array->maisu;
        } else if (face && FacingOf(*face) == TFacing::West) {
            west += array->maisu;
        }
    }
    return {south, west};
}

// The unit prices a designer types where the databases hold none (US
// dollars of a residential system of about 9 kW): the module and the
// inverter per piece, the works and the rest of the equipment as one sum each.
constexpr const char* kModulePrice = "115";
constexpr const char* kInverterPrice = "1900";
constexpr const char* kWorksPrice = "7500";      // civil and building works
constexpr const char* kEquipmentPrice = "2600";  // mounting, cables, switchgear
constexpr const char* kOtherPrice = "900";       // permit and inspection

// The cost settings' initial costs as the designer fills them: the default
// list of a new project, the equipment extracted into it (the modules, then
// the inverter), the unit prices the databases lack, the works and the other
// expenses priced. False when a row does not take its text.
bool EnterInitialCosts(TEcono& econo, const IEquipmentExtractor& extractor) {
    using namespace Economy::InitialCost;
    TSystemCost cost;
    econo.GetSystemCost(cost);
    TInitialCostTable table(cost, econo.GetCurrency(1));
    table.Initialize();
    if (extractor.GetModuleCount() != 1 || extractor.GetInverterCount() != 1) {
        return false;
    }
    table.InsertEquipment(1, extractor);
    // Rows 1 and 2 the extracted module and inverter, 3 to 5 the default
    // list's works, equipment and other expenses.
    const bool typed = table.CommitCell(GridAccessor::PriceColumn, 1, kModulePrice) &&
                       table.CommitCell(GridAccessor::PriceColumn, 2, kInverterPrice) &&
                       table.CommitCell(GridAccessor::PriceColumn, 3, kWorksPrice) &&
                       table.CommitCell(GridAccessor::QuantityColumn, 3, "1") &&
                       table.CommitCell(GridAccessor::PriceColumn, 4, kEquipmentPrice) &&
                       table.CommitCell(GridAccessor::QuantityColumn, 4, "1") &&
                       table.CommitCell(GridAccessor::PriceColumn, 5, kOtherPrice) &&
                       table.CommitCell(GridAccessor::QuantityColumn, 5, "1");
    if (!typed) {
        return false;
    }
    table.StoreItems();
    econo.SetSystemCost(cost);
    return table.Sum() > 0.0;
}

// The household's monthly load (kWh, January first) of a house of the region
// with electric heating and air conditioning, and its electricity prices: a
// flat purchase price and the surplus sold at a lower one ($/kWh).
constexpr std::array<const char*, 12> kMonthlyLoad = {"1150", "1000", "900", "800",
                                                      "850",  "1050", "1250", "1250",
                                                      "1000", "800",  "850",  "1100"};
constexpr const char* kPurchasePrice = "0.13";
constexpr const char* kSellPrice = "0.10";

// The load dialog as the designer fills it: a flat price, the months' load
// typed into the first band, the surplus sold at a fixed price, OK.
void EnterLoadAndPrices(TEcono& econo) {
    TLoadPricePresenter dialog(econo);
    dialog.FormShow();
    dialog.ResidentialRadioButtonClick(true);
    dialog.c.KWTanka = kPurchasePrice;
    dialog.PriceEditExit(TLoadPricePresenter::KWTanka);
    for (int month = 0; month < 12; ++month) {
        const int row = TLoadPricePresenter::kFirstMonthRow + month;
        dialog.SelectCell(1, row);
        dialog.SetEditText(1, row, kMonthlyLoad[static_cast<std::size_t>(month)]);
        dialog.CommitLoadCell(1, row + 1);
    }
    dialog.SellEnabledClick(true);
    dialog.SellValueFixedClick(true);
    dialog.c.UridenTanka = kSellPrice;
    dialog.PriceEditExit(TLoadPricePresenter::UridenTanka);
    dialog.Ok();
}

} // namespace roofhouse_detail
} // namespace

using namespace roofhouse_detail;

std::string MakeRoofHouse(TApplicationCore& core, const std::string& dataFolder) {
    Tpv modules;
    Tinv_DataBase inverters;
    if (!ModuleDatabase::LoadFile(dataFolder + "/" + ModuleDatabase::kFileName, false, modules) ||
        !inverters.LoadFile(dataFolder + "/" + Tinv_DataBase::kFileName)) {
        return "cannot read the databases";
    }
    const Tpvmodule* chosen = ChooseModule(modules);
    if (!chosen) {
        return "no module of the database fits";
    }
    const Tpvmodule module = *chosen;
    double coldest = 0.0;
    if (!ColdestHour(dataFolder, coldest)) {
        return "cannot read the TMY3 year";
    }

    Tkage& document = *core.GetDocument();
    Detail::SetGreensboro(document);
    Detail::SetDollars(core);

    // The house dialog: a new house named as the prompt answers, in roof-plan
    // input, its plan drawn in the editor, then OK.
    Tmdl_set_param layout = core.HouseLayoutDefaults;
    layout.maker = module.Maker;
    layout.kata = module.Model;
    layout.mdl_hoko = 0; // portrait
    layout.mdl_xw = module.ShortSide / 1000.0;
    layout.mdl_yw = module.LongSide / 1000.0;
    std::string failed;
    std::vector<int> faceModules;
    document.Dialogs.NamePrompt = [](TObjectDialogKind, const Tkage&) {
        return std::string("Roof house");
    };
    document.Dialogs.HouseDialog = [&](TObjectDialogArgs& args) {
        ObjectDialogs::THouseEntries entries(args.Document, args.Modules, args.Colors);
        entries.AppendNew(args.NewName);
        THouse& house = *entries.Houses().Current();
        house.IsPlanMode = true;
        const auto editor = [&](THouse& edited) {
            TFszEditor plan(edited, args.Modules,
                            Cad::Fusezu::GetHouseInputInfo(core.DefaultPlanSettings, layout,
                                                           args.Document));
            if (!DrawRoofPlan(plan)) {
                return false;
            }
            edited = plan.House();
            return true;
        };
        if (!ObjectDialogs::EditHostPlan(house, args.Modules, editor)) {
            failed = "the roof plan cannot be drawn";
            return 2;
        }
        faceModules = FaceModules(house);
        entries.Houses().Store();
        entries.ApplyPlanArrays();
        entries.Finish();
        return 1;
    };
    const int houseResult = document.EditHouse(-1, &core.ColorSetting, &modules);
    document.Dialogs.HouseDialog = nullptr;
    document.Dialogs.NamePrompt = nullptr;
    if (houseResult != 1) {
        return failed.empty() ? "the house dialog did not end with OK" : failed;
    }

    TWiringChoice wiring;
    if (!ChooseWiring(inverters, module, coldest, faceModules, wiring)) {
        return "no inverter of the list takes the roof's strings";
    }

    // West of the wing: its crown shades the wing's west face in the
    // afternoon.
    auto* tree = new TTree;
    tree->SetDefaultShape();
    tree->Name = "Tree";
    tree->SetPosition({-7.0, 12.5, 0.0});
    tree->SetTreeHeight(11.0);
    document.GetCadManager().Add(tree);

    // The circuit configuration: one inverter, its sizes typed, every array
    // wired automatically in the list's order, then OK.
    TIV& iv = core.GetIV();
    Twatt& watt = core.GetWatt();
    watt.inverters = {wiring.inverter};
    watt.useInverterModels = true;
    document.Dialogs.CircuitDialog = [&](TCircuitDialogArgs& args) {
        TCircuitWork work(iv, args.Document, watt, false);
        work.PrepareList();
        CircuitSizes::TSizeTexts sizes{"1", std::to_string(wiring.series),
                                       std::to_string(wiring.strings)};
        CircuitSizes::InverterEditExit(sizes, work.Wiring, work.Records());
        CircuitSizes::SeriesParallelEditExit(1, sizes, work.Wiring);
        CircuitSizes::SeriesParallelEditExit(2, sizes, work.Wiring);
        work.WorkWatt->useInverterModels = true;
        work.Records() = {wiring.inverter};
        CircuitSizes::AutoWireAll(work.Wiring, work.List.ArrayOrder(work.PanelList()));
        work.UpdateSummary();
        // The system check, as its details show it, warns of nothing.
        const TDiagnosisTree warnings = work.Diagnose();
        if (!warnings.empty()) {
            failed = "the system check warns:";
            for (const TDiagnosisNode& inverter : warnings) {
                for (const TDiagnosisNode& check : inverter.Children) {
                    for (const TDiagnosisNode& line : check.Children) {
                        failed += " " + line.Text;
                    }
                }
            }
            return 2;
        }
        work.ApplyConfiguration();
        work.CopyCellsTo(args.ArrayCells);
        return 1;
    };
    const int wired = document.EditCircuitConfiguration(0);
    document.Dialogs.CircuitDialog = nullptr;
    if (wired != 1 || iv.CircuitModuleCount != wiring.series * wiring.strings) {
        return failed.empty() ? "the modules cannot be wired" : failed;
    }
    Detail::YearRun(watt, wiring.inverter, 1);

    // The program's module database, as the window loads it at start: the
    // extraction finds the arrays' module there.
    core.ModuleDatabase = modules;
    const TEquipmentExtractor extractor(&document, &watt, false,
                                        TEquipmentFolders{dataFolder, dataFolder});
    if (!EnterInitialCosts(core.GetEcono(), extractor)) {
        return "the initial costs cannot be entered";
    }
    EnterLoadAndPrices(core.GetEcono());
    return {};
}

} // namespace App::Samples
