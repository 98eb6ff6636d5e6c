#include "app/tools/samplemaker.h"
#include "app/tools/samplesite.h"

#include "app/applicationcore.h"
#include "core/currency.h"
#include "economics/econo.h"
#include "document/cadmanager.h"
#include "equipment/inverterdatabase.h"
#include "equipment/moduledatabase.h"
#include "iv/iv.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "model/tower.h"
#include "model/tree.h"
#include "yield/watt.h"

namespace App::Samples {

namespace {

constexpr int kSeries = 15;
constexpr double kRoofHeight = 6.0;

// The first valid crystalline-sized module whose string of kSeries lies in the
// inverter's MPP range is searched together with the inverter.
bool ChooseEquipment(const Tpv& modules, const Tinv_DataBase& inverters, int modulesPerInverter,
                     Tpvmodule& module, Tinv& inverter) {
    for (const Tinv& inv : inverters.Inverters) {
        const double power = modulesPerInverter * 0.25;
        if (inv.NominalAcPower < power * 0.8 || inv.NominalAcPower > power * 1.3 ||
            inv.MpptVoltageMin <= 0.0 || inv.MpptVoltageMax <= 0.0) {
            continue;
        }
        for (const Tpvmodule& m : modules.Modules) {
            if (!m.Valid || m.Pmax < 220.0 || m.Pmax > 300.0 || m.CellCount < 1.0 ||
                m.LongSide < 1000.0 || m.ShortSide < 500.0) {
                continue;
            }
            const double v = m.Vpm * kSeries;
            if (v > inv.MpptVoltageMin && v < inv.MpptVoltageMax &&
                m.Voc * kSeries < inv.DcVoltageMax) {
                module = m;
                inverter = inv;
                return true;
            }
        }
    }
    return false;
}

// A portrait array of 5 x 3 modules facing south, one string of the inverter.
Tpanel* RoofArray(const Tpvmodule& module, const char* name, int string, double x, double y) {
    auto* panel = new Tpanel;
    panel->SetDefaultShape();
    panel->Name = name;
    panel->ArrayShape = PANEL_KUKEI;
    // The orientation the sizes below mean: a module looked up again in the
    // database (as the I-V run does) keeps its size.
    panel->ModuleOrientation = TATE;
    panel->ModuleNumberHorizontal = 5;
    panel->ModuleNumberVertical = 3;
    panel->ModuleWidth = module.ShortSide / 1000.0;
    panel->ModuleHeight = module.LongSide / 1000.0;
    panel->SetTilt(20.0);
    panel->Module = module;
    for (int i = 0; i < kSeries; ++i) {
        panel->Cell(i).CircuitIndex = 0;
        panel->Cell(i).StringIndex = string;
        panel->Cell(i).StringPosition = i;
    }
    panel->SetPosition({x, y, kRoofHeight});
    return panel;
}

void MapCells(TIV& iv, const Tkage& document) {
    std::vector<const Tpanel*> arrays;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        arrays.push_back(document.GetPanel(i));
    }
    iv.MapPanelCells(arrays);
    for (TivInv& inv : iv.Syst.Inverters) {
        inv.StringCount = iv.StringCount;
        inv.SeriesCount = iv.SeriesCount;
    }
}

} // namespace

namespace Detail {

void SetGreensboro(Tkage& document) {
    Tsetubi site = document.GetSetubi();
    site.meteoDB = 9;
    site.siteLatitude = site.stationLatitude = kHouseLatitude;
    site.siteLongitude = site.stationLongitude = kHouseLongitude;
    site.selectedStation.hourlyNo = kHouseStation;
    site.placeName = kHouseStationName;
    document.SetSetubi(site);
}

// The samples are US sites of the default edition: its currency, whatever
// string table the writer runs with (the built-in one names the yen, which
// the Western code page cannot hold).
void SetDollars(TApplicationCore& core) {
    TCurrency dollars;
    dollars.CurrencyName = "$";
    core.GetEcono().SetCurrency(dollars.CurrencyName, "", dollars.GetBracketedName(), 2, 1);
    // The cost record starts in the year of the clock, a sample's in its own.
    TSystemCost cost;
    core.GetEcono().GetSystemCost(cost);
    cost.StartYear = kSampleYear;
    core.GetEcono().SetSystemCost(cost);
}

void YearRun(Twatt& watt, const Tinv& inverter, int inverters) {
    watt.inverters.assign(static_cast<std::size_t>(inverters), inverter);
    watt.useInverterModels = true;
    watt.shadowLinked = 1;
    // Calculation runs the whole year.
    watt.calcMode = 3;
    watt.monthSelected.fill(true);
    // The engine takes the year of the clock for its period and the output
    // control's calendar; a sample holds a year of its own, so that it is
    // the same bytes whenever it is made.
    watt.calcYear = watt.dialogYear = kSampleYear;
    watt.GetOutputPowerControl().SetReferenceYear(kSampleYear);
    watt.CommitOutputControl();
}

// The bundled databases' module and inverter for the given inverter size.
std::string FindEquipment(const std::string& dataFolder, int modulesPerInverter, Tpvmodule& module,
                          Tinv& inverter) {
    Tpv modules;
    if (!ModuleDatabase::LoadFile(dataFolder + "/" + ModuleDatabase::kFileName, false, modules)) {
        return "cannot read the module database";
    }
    Tinv_DataBase inverters;
    if (!inverters.LoadFile(dataFolder + "/" + Tinv_DataBase::kFileName)) {
        return "cannot read the inverter database";
    }
    if (!ChooseEquipment(modules, inverters, modulesPerInverter, module, inverter)) {
        return "no module and inverter of the databases fit";
    }
    return {};
}

} // namespace Detail

using namespace Detail;

std::string MakeHouse(TApplicationCore& core, const std::string& dataFolder) {
    Tpvmodule module;
    Tinv inverter;
    if (std::string error = FindEquipment(dataFolder, kHouseModules, module, inverter);
        !error.empty()) {
        return error;
    }

    Tkage& document = *core.GetDocument();
    SetGreensboro(document);
    SetDollars(core);

    // A 14 m x 10 m flat-roofed house (y negated in the stored outline).
    auto* house = new Tbuild;
    house->SetDefaultShape();
    house->Name = "House";
    house->VertexCount = 4;
    house->Vertices[0] = TPoint2(0.0, 0.0);
    house->Vertices[1] = TPoint2(14.0, 0.0);
    house->Vertices[2] = TPoint2(14.0, -10.0);
    house->Vertices[3] = TPoint2(0.0, -10.0);
    house->SetHeight(kRoofHeight);
    document.GetCadManager().Add(house);
    document.GetCadManager().Add(RoofArray(module, "Roof array west", 0, 1.0, 3.0));
    document.GetCadManager().Add(RoofArray(module, "Roof array east", 1, 7.5, 3.0));

    // South-east of the roof: the winter morning sun passes behind them.
    auto* tree = new TTree;
    tree->SetDefaultShape();
    tree->Name = "Tree";
    tree->SetPosition({17.0, -4.0, 0.0});
    tree->SetTreeHeight(9.0);
    document.GetCadManager().Add(tree);
    auto* tower = new Ttetto;
    tower->SetDefaultShape();
    tower->Name = "Tower";
    tower->SetPosition({24.0, -12.0, 0.0});
    tower->SetHeight(24.0);
    tower->SetRadius(3.0);
    tower->SetUpperRadius(3.0);
    document.GetCadManager().Add(tower);

    TIV& iv = core.GetIV();
    iv.InverterCount = 1;
    iv.StringCount = 2;
    iv.SeriesCount = kSeries;
    MapCells(iv, document);
    YearRun(core.GetWatt(), inverter, 1);
    return {};
}

namespace {

constexpr int kRowAcross = 75; // portrait modules along a ground row

// A ground row of kRowAcross x 4 portrait modules tilted 25 degrees, one
// inverter's strings of kSeries.
Tpanel* GroundRow(const Tpvmodule& module, int inverter, int modules, double x, double y) {
    auto* panel = new Tpanel;
    panel->SetDefaultShape();
    panel->Name = "Row " + std::to_string(inverter + 1);
    panel->ArrayShape = PANEL_KUKEI;
    panel->ModuleOrientation = TATE;
    panel->ModuleNumberHorizontal = kRowAcross;
    panel->ModuleNumberVertical = modules / kRowAcross;
    panel->ModuleWidth = module.ShortSide / 1000.0;
    panel->ModuleHeight = module.LongSide / 1000.0;
    panel->SetTilt(25.0);
    panel->Module = module;
    for (int i = 0; i < modules; ++i) {
        panel->Cell(i).CircuitIndex = inverter;
        panel->Cell(i).StringIndex = i / kSeries;
        panel->Cell(i).StringPosition = i % kSeries;
    }
    panel->SetPosition({x, y, 0.0});
    return panel;
}

// A 30 m x 10 m hall, 9 m high, just south of the first row at x.
Tbuild* Hall(double x) {
    auto* hall = new Tbuild;
    hall->SetDefaultShape();
    hall->Name = "Hall";
    hall->VertexCount = 4;
    hall->Vertices[0] = TPoint2(x + 10.0, 18.0);
    hall->Vertices[1] = TPoint2(x + 40.0, 18.0);
    hall->Vertices[2] = TPoint2(x + 40.0, 8.0);
    hall->Vertices[3] = TPoint2(x + 10.0, 8.0);
    hall->SetHeight(9.0);
    return hall;
}

void Wire(TIV& iv, const Tkage& document, int inverters, int strings) {
    iv.InverterCount = inverters;
    iv.StringCount = strings;
    iv.SeriesCount = kSeries;
    MapCells(iv, document);
}

} // namespace

std::string MakeField(TApplicationCore& core, const std::string& dataFolder) {
    const int perArray = kFieldModules / kFieldArrays;
    Tpvmodule module;
    Tinv inverter;
    if (std::string error = FindEquipment(dataFolder, perArray, module, inverter); !error.empty()) {
        return error;
    }
    Tkage& document = *core.GetDocument();
    SetGreensboro(document);
    SetDollars(core);
    // Four columns of rows 10 m apart from south to north, 5 m between columns.
    constexpr int kColumns = 4;
    const int rows = kFieldArrays / kColumns;
    const double pitch = kRowAcross * module.ShortSide / 1000.0 + 5.0;
    for (int a = 0; a < kFieldArrays; ++a) {
        document.GetCadManager().Add(
            GroundRow(module, a, perArray, pitch * (a / rows), 10.0 * (a % rows)));
    }
    document.GetCadManager().Add(Hall(0.0));
    // Trees every 25 m along the west and east edges.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? -8.0 : pitch * kColumns + 3.0;
        for (double y = 0.0; y < 10.0 * rows; y += 25.0) {
            auto* tree = new TTree;
            tree->SetDefaultShape();
            tree->Name = side == 0 ? "West tree" : "East tree";
            tree->SetPosition({x, y, 0.0});
            tree->SetTreeHeight(12.0);
            document.GetCadManager().Add(tree);
        }
    }
    Wire(core.GetIV(), document, kFieldArrays, perArray / kSeries);
    YearRun(core.GetWatt(), inverter, kFieldArrays);
    return {};
}

std::string MakePlant(TApplicationCore& core, const std::string& dataFolder) {
    const int perArray = kPlantModules / kPlantArrays;
    const int strings = perArray / kSeries;
    Tpvmodule module;
    Tinv inverter;
    if (std::string error = FindEquipment(dataFolder, perArray, module, inverter); !error.empty()) {
        return error;
    }
    Tkage& document = *core.GetDocument();
    SetGreensboro(document);
    SetDollars(core);
    // Rows of 75 x 4 portrait modules, tilted 25 degrees, 10 m apart from
    // south to north; each row is one inverter's strings of kSeries.
    for (int row = 0; row < kPlantArrays; ++row) {
        document.GetCadManager().Add(GroundRow(module, row, perArray, 0.0, 10.0 * row));
    }
    // A 30 m x 10 m hall, 9 m high, just south of the first rows.
    document.GetCadManager().Add(Hall(0.0));
    Wire(core.GetIV(), document, kPlantArrays, strings);
    YearRun(core.GetWatt(), inverter, kPlantArrays);
    return {};
}

} // namespace App::Samples
