#include "iv/systemstep.h"

#include "core/progress.h"
#include "document/capacity.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "iv/sweepqueue.h"
#include "model/buttaimanager.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "platform/locale.h"
#include "weather/hourly.h"
#include "yield/calkion.h"
#include "yield/timeseries.h"
#include "yield/watt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <utility>

namespace {

constexpr double kStepThreshold = 0.0004;
constexpr double kNightIrradiance = 0.0001;
constexpr double kZeroVoltage = 4e-9;

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

double CellArea(const Tpanel& array) {
    return array.ModuleWidth * array.ModuleHeight;
}

// Rows that get a module temperature of their own.
int TemperatureRowCount(const Tpanel& array) {
    switch (array.ArrayShape) {
    case PANEL_KUKEI:
    case PANEL_HISI:
        return std::max(array.ModuleNumberVertical, 0);
    case PANEL_NINI:
        return std::max(array.FreeRowCount, 0);
    default:
        return 0;
    }
}

// The document's own array i, writable.
Tpanel* ArrayOf(TSystemStepContext& ctx, const Tkage& document, unsigned i) {
    return ctx.Solar->FindArray(document.GetPanel(i));
}

// The tree's module positions and their distinct arrays and rows, for the
// sweeps' light tables.
void PrepareSweepPositions(TSystemStepContext& ctx, const TIV& iv, unsigned arrays) {
    ctx.SweepPositions.clear();
    ctx.SweepPositionEntries.clear();
    ctx.SweepStringFirst.clear();
    ctx.SweepInverterStrings.clear();
    ctx.SweepEntries.clear();
    ctx.ShadeRatesStale = true;
    std::map<std::pair<int, int>, int> entries;
    for (const TivInv& inv : iv.Syst.Inverters) {
        ctx.SweepInverterStrings.push_back(static_cast<int>(ctx.SweepStringFirst.size()));
        for (const TivStr& str : inv.Strings) {
            ctx.SweepStringFirst.push_back(static_cast<int>(ctx.SweepPositions.size()));
            for (const Tivmodule& pos : str.Modules) {
                ctx.SweepPositions.push_back({pos.ArrayIndex, pos.Row});
                int entry = -1;
                if (pos.ArrayIndex >= 0 && static_cast<unsigned>(pos.ArrayIndex) < arrays) {
                    const auto [it, added] = entries.try_emplace(
                        {pos.ArrayIndex, pos.Row}, static_cast<int>(ctx.SweepEntries.size()));
                    if (added) {
                        ctx.SweepEntries.push_back({pos.ArrayIndex, pos.Row});
                    }
                    entry = it->second;
                }
                ctx.SweepPositionEntries.push_back(entry);
            }
        }
    }
}

void Prepare(TSystemStepContext& ctx, TIV& iv, Tkage& document) {
    ctx.Solar.emplace(document);
    PrepareIvSystem(iv, document, &ctx.Notices);
    ctx.InverterCount = std::clamp<int>(iv.InverterCount, 0, kMaxSystemInverters);
    ctx.BaseModules.clear();
    for (const TivInv& inv : iv.Syst.Inverters) {
        for (const TivStr& str : inv.Strings) {
            ctx.BaseModules.push_back(str.Module);
        }
    }
    ctx.Scaled = false;

    const unsigned arrays = document.GetPanelCount();
    ctx.ArrayPlacedArea.assign(arrays, 0.0);
    ctx.ArrayHasCell.assign(arrays, 0);
    ctx.WiredAreas.clear();
    for (unsigned a = 0; a < arrays; ++a) {
        const Tpanel& array = *document.GetPanel(a);
        const int placed = Capacity::CountPlaced(array);
        ctx.ArrayPlacedArea[a] = CellArea(array) * placed;
        ctx.ArrayHasCell[a] = placed > 0 ? 1 : 0;
        const int cells = std::min(array.GetModuleCount(), Tpanel::kMaxModules);
        for (int c = 0; c < cells; ++c) {
            const Tmodule& cell = array.Cell(c);
            if (!Capacity::IsPlaced(cell) || cell.CircuitIndex < 0 ||
                cell.CircuitIndex >= ctx.InverterCount) {
                continue;
            }
            // One entry for the whole array and one for the cell's row.
            for (const int row : {-1, cell.Row}) {
                auto it = std::find_if(ctx.WiredAreas.begin(), ctx.WiredAreas.end(),
                                       [&](const TSystemStepContext::TWiredArea& w) {
                                           return w.Array == static_cast<int>(a) && w.Row == row &&
                                                  w.Inverter == cell.CircuitIndex;
                                       });
                if (it == ctx.WiredAreas.end()) {
                    ctx.WiredAreas.push_back({static_cast<int>(a), row, cell.CircuitIndex, 0.0});
                    it = ctx.WiredAreas.end() - 1;
                }
                it->Area += CellArea(array);
            }
        }
    }
    ctx.WiredAreaOrder.resize(ctx.WiredAreas.size());
    for (std::size_t k = 0; k < ctx.WiredAreas.size(); ++k) {
        ctx.WiredAreaOrder[k] = static_cast<int>(k);
    }
    std::stable_sort(ctx.WiredAreaOrder.begin(), ctx.WiredAreaOrder.end(), [&](int x, int y) {
        return ctx.WiredAreas[At(x)].Array < ctx.WiredAreas[At(y)].Array;
    });
    ctx.WiredAreaFirst.assign(arrays + 1, ctx.WiredAreaOrder.size());
    for (std::size_t k = ctx.WiredAreaOrder.size(); k-- > 0;) {
        ctx.WiredAreaFirst[At(ctx.WiredAreas[At(ctx.WiredAreaOrder[k])].Array)] = k;
    }
    for (unsigned a = arrays; a-- > 0;) {
        ctx.WiredAreaFirst[a] = std::min(ctx.WiredAreaFirst[a], ctx.WiredAreaFirst[a + 1]);
    }
    // The positions of the tree's inverters on placed cells; the rest of the
    // tree gives no light to average.
    ctx.WiredPositions.clear();
    const int treeInverters = std::min<int>(ctx.InverterCount, static_cast<int>(iv.Syst.Inverters.size()));
    for (int i = 0; i < treeInverters; ++i) {
        for (const TivStr& str : iv.Syst.Inverters[At(i)].Strings) {
            for (const Tivmodule& pos : str.Modules) {
                if (pos.ArrayIndex < 0 || static_cast<unsigned>(pos.ArrayIndex) >= arrays ||
                    pos.CellIndex < 0 || pos.CellIndex >= Tpanel::kMaxModules) {
                    continue;
                }
                const Tpanel& array = *document.GetPanel(static_cast<unsigned>(pos.ArrayIndex));
                if (!Capacity::IsPlaced(array.Cell(pos.CellIndex))) {
                    continue;
                }
                ctx.WiredPositions.push_back({i, pos.ArrayIndex, pos.Row, CellArea(array), 0});
            }
        }
    }
    ctx.WiredInverterFirst.assign(At(ctx.InverterCount) + 1, ctx.WiredPositions.size());
    ctx.WiredInverterAreas.assign(At(ctx.InverterCount), 0.0);
    for (std::size_t k = ctx.WiredPositions.size(); k-- > 0;) {
        ctx.WiredInverterFirst[At(ctx.WiredPositions[k].Inverter)] = k;
    }
    for (int i = ctx.InverterCount; i-- > 0;) {
        ctx.WiredInverterFirst[At(i)] =
            std::min(ctx.WiredInverterFirst[At(i)], ctx.WiredInverterFirst[At(i) + 1]);
    }
    for (const TSystemStepContext::TWiredPosition& pos : ctx.WiredPositions) {
        ctx.WiredInverterAreas[At(pos.Inverter)] += pos.Area;
    }
    ctx.PositionLights.clear();
    for (TSystemStepContext::TWiredPosition& pos : ctx.WiredPositions) {
        auto it = std::find_if(ctx.PositionLights.begin(), ctx.PositionLights.end(),
                               [&](const TSystemStepContext::TPositionLight& l) {
                                   return l.Array == pos.Array && l.Row == pos.Row;
                               });
        if (it == ctx.PositionLights.end()) {
            ctx.PositionLights.push_back({pos.Array, pos.Row});
            it = ctx.PositionLights.end() - 1;
        }
        pos.Light = static_cast<int>(it - ctx.PositionLights.begin());
    }
    PrepareSweepPositions(ctx, iv, arrays);
    ctx.SystemCapacity = document.GetSystemCapacity();
    ctx.InverterCapacity.assign(At(ctx.InverterCount), 0.0);
    for (int i = 0; i < ctx.InverterCount; ++i) {
        ctx.InverterCapacity[At(i)] = document.GetSystemCapacityOf(i);
    }
    document.GetOrientationGroups(ctx.EstimateSets);
    for (auto* v : {&ctx.Direct, &ctx.Diffuse, &ctx.Reflected, &ctx.TemperatureSum, &ctx.Correction,
                    &ctx.DcPower, &ctx.MppVoltage, &ctx.DcCurrent, &ctx.EndVoltage}) {
        v->assign(At(ctx.InverterCount), 0.0);
    }
    ctx.Prepared = true;
}

// The strings' copies scaled by f, from the prepared ones when f changed.
void ScaleStrings(TSystemStepContext& ctx, TIV& iv, double f) {
    if (ctx.Scaled && ctx.ScaledFactor == f) {
        return;
    }
    std::size_t k = 0;
    for (TivInv& inv : iv.Syst.Inverters) {
        for (TivStr& str : inv.Strings) {
            if (k < ctx.BaseModules.size()) {
                str.Module = ctx.BaseModules[k];
            }
            ++k;
        }
    }
    ScaleModuleCurrents(iv.Syst, ctx.InverterCount, f, ctx.Notices);
    ctx.ScaledFactor = f;
    ctx.Scaled = true;
}

// The irradiance of a position's cell: the row's when the array has rows.
struct TLight {
    double global, direct, diffuse, reflected;
};
TLight LightAt(const Tpanel& array, int row) {
    const auto r = static_cast<std::size_t>(row);
    if (array.PerRowIrradiance() && row >= 0 && r < array.RowGlobal.size() &&
        r < array.RowDirect.size() && r < array.RowDiffuse.size() &&
        r < array.RowReflected.size()) {
        return {array.RowGlobal[r], array.RowDirect[r], array.RowDiffuse[r], array.RowReflected[r]};
    }
    return {array.PlaneGlobal, array.PlaneDirect, array.PlaneDiffuse, array.PlaneReflected};
}

// One inverter's light sums over its wired positions, in their order.
TInverterLightSums SumInverterLight(const TSystemStepContext& ctx,
                                    const TSystemStepContext::TPositionLight* lights, int i) {
    TInverterLightSums sums;
    const std::size_t last = ctx.WiredInverterFirst[At(i) + 1];
    double direct = 0.0;
    double diffuse = 0.0;
    double reflected = 0.0;
    double temperature = 0.0;
    for (std::size_t k = ctx.WiredInverterFirst[At(i)]; k < last; ++k) {
        const TSystemStepContext::TWiredPosition& pos = ctx.WiredPositions[k];
        const TSystemStepContext::TPositionLight& l = lights[At(pos.Light)];
        const double m = pos.Area;
        direct += m * l.Direct;
        diffuse += m * l.Diffuse;
        reflected += m * l.Reflected;
        temperature += m * l.Temperature;
    }
    sums.Direct = direct;
    sums.Diffuse = diffuse;
    sums.Reflected = reflected;
    sums.Temperature = temperature;
    return sums;
}

// The inverter's means of the step's light into its channels.
void SetInverterLight(TDataEachTime& step, int i, double area, const TInverterLightSums& sums) {
    step.SetValue(ChDirectIrr, area > 0.0 ? sums.Direct / area : 0.0, i);
    step.SetValue(ChDiffuseIrr, area > 0.0 ? sums.Diffuse / area : 0.0, i);
    step.SetValue(ChReflectedIrr, area > 0.0 ? sums.Reflected / area : 0.0, i);
    step.SetValue(ChPvTemperature, area > 0.0 ? sums.Temperature / area : 0.0, i);
}

// In inverter order, a begun sweep whose kept inputs equal an earlier
// inverter's of the step takes that one's results when the step ends, as one
// context's kept sweeps give them (a sweep is a pure function of its
// inputs); the others go on on the workers. The key picks the leader; its
// task compares the inputs, and a follower whose inputs differ after all
// sweeps itself at the end.
void PostRestSweeps(TSweepQueue& queue, TSystemStepHalf& half) {
    half.Tasks.clear();
    const int n = static_cast<int>(half.Slots.size());
    for (int i = 0; i < n; ++i) {
        TInverterSweepSlot& slot = half.Slots[At(i)];
        if (!slot.Swept || !slot.Sweep.Active()) {
            continue;
        }
        if (!half.Aborted && slot.HasKey) {
            for (int j = 0; j < i && slot.Leader < 0; ++j) {
                const TInverterSweepSlot& other = half.Slots[At(j)];
                if (other.Leads && other.HasKey && other.Key == slot.Key) {
                    slot.Leader = j;
                }
            }
            if (slot.Leader >= 0) {
                continue;
            }
        }
        slot.Leads = true;
        slot.Begins = false;
        half.Tasks.push_back(&slot);
    }
    queue.Post(half.Tasks, half.Pending);
}

// The inverter whose begun sweep of the step claimed key first, else -1 with
// the key now claimed by inverter.
int ClaimKey(TSystemStepHalf& half, std::uint64_t key, int inverter) {
    while (half.ClaimLocked.exchange(true, std::memory_order_acquire)) {
        while (half.ClaimLocked.load(std::memory_order_relaxed)) {
            std::this_thread::yield();
        }
    }
    int leader = -1;
    for (std::size_t k = 0; k < half.ClaimKeys.size() && leader < 0; ++k) {
        if (half.ClaimKeys[k] == key) {
            leader = half.ClaimInverters[k];
        }
    }
    if (leader < 0) {
        half.ClaimKeys.push_back(key); // room for every slot
        half.ClaimInverters.push_back(inverter);
    }
    half.ClaimLocked.store(false, std::memory_order_release);
    return leader;
}

} // namespace

void TInverterSweepSlot::Run() {
    if (Whole) {
        Point = InverterOperatingPoint(*Iv, Mpp, *Document, Inverter, WindowMin);
        return;
    }
    if (!Begins) {
        Sweep.SolveRest();
        // The followers' inputs against this sweep's, here beside the run:
        // they are large and were written on other threads.
        for (int j = Inverter + 1; j < SlotCount; ++j) {
            TInverterSweepSlot& follower = Slots[j];
            if (follower.Leader == Inverter) {
                follower.Shares = follower.Sweep.SameInputs(Sweep);
            }
        }
        return;
    }
    if (!Step) {
        Sweep.KeepOnAfterAbort(KeepOn);
        BeginInverterSweep(Sweep, *Iv, Mpp, *Document, Inverter, WindowMin, Point);
        Sweep.SolveToFirstPoint();
        HasKey = Sweep.HasKeptInputs();
        Key = HasKey ? Sweep.InputKey() : 0;
        return;
    }
    if (Step->SumsLater) {
        Sums = SumInverterLight(*Step->Context, Step->PositionLights.data(), Inverter);
        HasSums = true;
    }
    // From the step's light table: counted down also when the sweep throws
    // (the step then ends with the failure).
    {
        struct TBegun {
            std::atomic<int>* count;
            ~TBegun() { --*count; }
        } begun{Step->BegunSweeps};
        Sweep.KeepOnAfterAbort(KeepOn);
        BeginInverterSweep(Sweep, *Iv, Mpp, *Document, Inverter, WindowMin, Point);
        Sweep.SolveToFirstPoint();
    }
    if (!Sweep.Active()) {
        return;
    }
    // A sweep whose inputs an inverter of the step begun before it has bit
    // for bit takes that one's results when the step ends (a sweep is a pure
    // function of its inputs; the key only picks the one to compare with);
    // any other goes on here. Which of equal sweeps leads changes no result.
    HasKey = Sweep.HasKeptInputs();
    Key = HasKey ? Sweep.InputKey() : 0;
    if (!Step->Aborted && HasKey) {
        Leader = ClaimKey(*Step, Key, Inverter);
        if (Leader >= 0) {
            Shares = Sweep.SameInputs(Slots[Leader].Sweep);
            if (Shares) {
                return;
            }
        }
    }
    Leads = Leader < 0;
    Sweep.SolveRest();
}

TSystemStepContext::TSystemStepContext() = default;
TSystemStepContext::~TSystemStepContext() = default;

void TSystemStepContext::Reset() {
    Prepared = false;
    Notices = TPrepareNotices();
    Solar.reset();
    Scaled = false;
    Sweeps.reset();
}

void ScaleModuleCurrents(TivSyst& syst, int count, double f, TPrepareNotices& notices) {
    if (std::fabs(f - 1.0) <= kStepThreshold) {
        return;
    }
    const int inverters = std::min<int>(count, static_cast<int>(syst.Inverters.size()));
    for (int e = 0; e < inverters; ++e) {
        for (TivStr& str : syst.Inverters[At(e)].Strings) {
            Tpvmodule& m = str.Module;
            m.Isc *= f;
            m.UsedIsc *= f; // the fit reads this one
            m.Ipm *= f;
            if (!m.FitDiodeParameters(notices.RefitFailureShown)) {
                notices.RefitFailureShown = true;
            }
        }
    }
}

namespace {

// What the electrical half reads of the step's first half.
struct TStepInputs {
    double gmax = 0.0;
    double savedTemperature = 0.0;
};

// Steps 1 to 14 of the system step.
// Steps 1 to 14 of the system step; with later, the inverters' light sums
// of steps 9 to 11 wait for the step's end (the positions' light is kept in
// later for them).
TStepInputs CalcStepInputs(TSystemStepContext& ctx, TIV& iv, Tkage& document, Twatt& watt,
                           TDataEachTime& step, bool monthlyDatabase, double monthlyMeanAir,
                           const TCalkion& airCurve, double& totalArea,
                           std::vector<double>& inverterAreas, TSystemStepHalf* later = nullptr) {
    if (!ctx.Prepared) {
        Prepare(ctx, iv, document);
    }
    const int n = ctx.InverterCount;
    const Ttime& time = document.GetTime();
    const int month = time.GetMonth();
    const Tsetubi& site = document.GetSetubi();
    Tsun& sun = document.GetSun();
    const TLossFactor& factors = watt.lossFactors[0];
    const double f0 = factors.AnnualIrrVar.Get(month);
    const double f1 = factors.OtherInclinedIrr.Get(month);
    const bool measured = watt.useMeasuredFile;
    const int measuredKind = watt.GetMeasuredMode();
    const bool hourly = site.IsHourlyDB();

    // 1. The irradiance channels start at 0 unless measured plane values fill them.
    if (!measured || measuredKind == 1) {
        for (int i = -1; i < n; ++i) {
            step.SetValue(ChDirectIrr, 0.0, i);
            step.SetValue(ChDiffuseIrr, 0.0, i);
            step.SetValue(ChReflectedIrr, 0.0, i);
        }
    }
    // 2.
    const double savedTemperature = iv.Temperature;
    double area = 0.0, directSum = 0.0, diffuseSum = 0.0, reflectedSum = 0.0, tSum = 0.0;
    double gmax = 0.0;

    // 3, 4. The sun's position first: the hourly horizontal value needs it.
    ctx.Solar->SetTime(time);
    sun.CalcPosition(site, time);
    ctx.Horizontal.valid = false;
    // The hourly database's sky of the step, shared by every plane it asks for.
    Meteo::TStepSky& sky = ctx.Horizontal.sky;
    if (!measured) {
        double horizontal = 0.0;
        if (hourly) {
            double b = 0.0, d = 0.0, r = 0.0;
            const double altitude = sun.GetAltitude();
            sky = site.StepSky(time, altitude, site.GetTimeConfig());
            horizontal = Tsetubi::PlaneIrradiance(sky, b, d, r, 0.0, 0.0);
            ctx.Horizontal.valid = true;
            ctx.Horizontal.seconds = time.GetTotalSeconds();
            ctx.Horizontal.altitude = altitude;
            ctx.Horizontal.diffuse = d;
        } else {
            horizontal = sun.GetIrradiance(time, 0.0, 0.0, site, -1.0).total;
        }
        step.SetValue(ChHorizontalIrr, horizontal, -1);
    }
    if (hourly) {
        // Value by value, as the night step does: an hour without a
        // temperature reads the day's curve (a measured one stays), one
        // without a wind speed is calm.
        const double hourlyAir = site.GetHourlyAirTemperature(time);
        if (hourlyAir != MissingValue::Temperature()) {
            step.SetValue(ChAirTemperature, hourlyAir, -1);
        } else if (!measured) {
            step.SetValue(ChAirTemperature, airCurve.GetTemperature(time), -1);
        }
        const double hourlyWind = site.GetHourlyWindSpeed(time);
        step.SetValue(ChWindSpeed, hourlyWind == MissingValue::WindSpeed() ? 0.0 : hourlyWind, -1);
    } else if (!measured) {
        step.SetValue(ChAirTemperature, airCurve.GetTemperature(time), -1);
        step.SetValue(ChWindSpeed, 0.0, -1);
    }
    const double air = step.GetValue(ChAirTemperature, -1);
    const double wind = step.GetValue(ChWindSpeed, -1);
    // 5.
    if (!measured) {
        const double h = step.GetValue(ChHorizontalIrr, -1);
        step.SetValue(ChYearlyVariationCorrection, h * f0 - h, -1);
    }
    auto pvTemperature = [&](double g) {
        return watt.CalcPvTemperature(month, air, g, wind, hourly, monthlyDatabase);
    };

    // 6. Every array's plane irradiance and module temperature.
    const unsigned arrays = document.GetPanelCount();
    for (unsigned a = 0; a < arrays && a < ctx.ArrayPlacedArea.size(); ++a) {
        Tpanel* array = ArrayOf(ctx, document, a);
        if (!array) {
            continue;
        }
        if (measured) {
            ctx.Solar->CalcArrayMeasured(array, step, measuredKind != 0);
        } else {
            ctx.Solar->CalcArrayScaled(array, f0, ctx.Horizontal.valid ? &sky : nullptr);
        }
        const double placed = ctx.ArrayPlacedArea[a];
        area += placed;
        directSum += array->PlaneDirect * placed;
        diffuseSum += array->PlaneDiffuse * placed;
        reflectedSum += array->PlaneReflected * placed;
        if (ctx.ArrayHasCell[a]) {
            gmax = std::max(gmax, array->PlaneGlobal);
        }
        const double t = pvTemperature(array->PlaneGlobal);
        if (array->PerRowIrradiance()) {
            const int rows = TemperatureRowCount(*array);
            array->RowTemperatures.resize(At(rows));
            for (int r = 0; r < rows; ++r) {
                const double g =
                    At(r) < array->RowGlobal.size() ? array->RowGlobal[At(r)] : array->PlaneGlobal;
                array->RowTemperatures[At(r)] = pvTemperature(g);
            }
        }
        array->ModuleTemperature = t;
        tSum += t * placed;
    }
    // 7, 8.
    totalArea = area;
    if (area <= 0.0) {
        step.SetValue(ChPvTemperature, 25.0, -1);
        step.SetValue(ChDirectIrr, 0.0, -1);
        step.SetValue(ChDiffuseIrr, 0.0, -1);
        step.SetValue(ChReflectedIrr, 0.0, -1);
    } else {
        step.SetValue(ChPvTemperature, tSum / area, -1);
        step.SetValue(ChDirectIrr, directSum / area, -1);
        step.SetValue(ChDiffuseIrr, diffuseSum / area, -1);
        step.SetValue(ChReflectedIrr, reflectedSum / area, -1);
    }

    // 9-11. Per inverter over its wired positions on placed cells.
    inverterAreas.assign(At(n), 0.0);
    std::fill(ctx.Direct.begin(), ctx.Direct.end(), 0.0);
    std::fill(ctx.Diffuse.begin(), ctx.Diffuse.end(), 0.0);
    std::fill(ctx.Reflected.begin(), ctx.Reflected.end(), 0.0);
    std::fill(ctx.TemperatureSum.begin(), ctx.TemperatureSum.end(), 0.0);
    ctx.Arrays.resize(arrays);
    for (unsigned a = 0; a < arrays; ++a) {
        ctx.Arrays[a] = document.GetPanel(a);
    }
    for (TSystemStepContext::TPositionLight& l : ctx.PositionLights) {
        const Tpanel& array = *ctx.Arrays[At(l.Array)];
        const TLight light = LightAt(array, l.Row);
        l.Direct = light.direct;
        l.Diffuse = light.diffuse;
        l.Reflected = light.reflected;
        const auto r = At(l.Row);
        const bool ownRow = array.PerRowIrradiance() && l.Row >= 0 &&
                            r < array.RowGlobal.size() && r < array.RowTemperatures.size();
        // The same temperature law on the same light as the array's own.
        l.Temperature = ownRow ? array.RowTemperatures[r]
                               : (light.global == array.PlaneGlobal ? array.ModuleTemperature
                                                                    : pvTemperature(light.global));
    }
    // Summed position by position in the tree's order, as each inverter's
    // means have always been; an inverter's positions follow one another, so
    // its sums stay in registers until the next inverter's begin. The areas
    // are the same sums every step.
    if (later) {
        inverterAreas.assign(ctx.WiredInverterAreas.begin(), ctx.WiredInverterAreas.end());
        later->PositionLights.assign(ctx.PositionLights.begin(), ctx.PositionLights.end());
    }
    const std::size_t positions = later ? 0 : ctx.WiredPositions.size();
    for (std::size_t k = 0; k < positions;) {
        const auto i = At(ctx.WiredPositions[k].Inverter);
        double area = inverterAreas[i];
        double direct = ctx.Direct[i];
        double diffuse = ctx.Diffuse[i];
        double reflected = ctx.Reflected[i];
        double temperature = ctx.TemperatureSum[i];
        for (; k < positions && At(ctx.WiredPositions[k].Inverter) == i; ++k) {
            const TSystemStepContext::TWiredPosition& pos = ctx.WiredPositions[k];
            const TSystemStepContext::TPositionLight& l = ctx.PositionLights[At(pos.Light)];
            const double m = pos.Area;
            area += m;
            direct += m * l.Direct;
            diffuse += m * l.Diffuse;
            reflected += m * l.Reflected;
            temperature += m * l.Temperature;
        }
        inverterAreas[i] = area;
        ctx.Direct[i] = direct;
        ctx.Diffuse[i] = diffuse;
        ctx.Reflected[i] = reflected;
        ctx.TemperatureSum[i] = temperature;
    }
    for (int i = 0; i < n && !later; ++i) {
        SetInverterLight(step, i, inverterAreas[At(i)],
                         {ctx.Direct[At(i)], ctx.Diffuse[At(i)], ctx.Reflected[At(i)],
                          ctx.TemperatureSum[At(i)]});
    }

    // 12. The standard-formula estimate of the Japanese edition.
    iv.StandardEstimate.assign(At(n), 0.0);
    if (Platform::IsJapaneseEdition() && f0 >= kZeroVoltage) {
        const TJisCoefficients& k = watt.jisCoefficients;
        iv.StandardTempRise =
            watt.pvTempCalc[0].GetMeanTemperatureRise(month, watt.pvTempSelection[0]);
        const double t = air + iv.StandardTempRise;
        for (const TPV_dir_Tcf& set : ctx.EstimateSets) {
            if (set.Inverter < 0 || set.Inverter >= n || set.Array < 0 ||
                static_cast<unsigned>(set.Array) >= arrays) {
                continue;
            }
            const Tpanel& array = *document.GetPanel(static_cast<unsigned>(set.Array));
            const double g = LightAt(array, set.Segment).global;
            iv.StandardEstimate[At(set.Inverter)] +=
                set.Capacity * g / f0 * k.annualIrradiationVariation * k.ageing * k.arrayCircuit *
                k.arrayLoadMatching * (1.0 + 0.01 * set.TemperatureCoefficient * (t - 25.0));
        }
    }

    // 13. The irradiance corrections.
    std::fill(ctx.Correction.begin(), ctx.Correction.end(), 0.0);
    const double fit = iv.FitFlag != 0 ? TemperatureFactor(monthlyMeanAir) : 1.0;
    for (unsigned a = 0; a < arrays && a < ctx.ArrayPlacedArea.size(); ++a) {
        Tpanel* array = ArrayOf(ctx, document, a);
        if (!array) {
            continue;
        }
        const double q = f1 * array->LightTransmittance;
        const double f = fit * q;
        const bool rows = array->PerRowIrradiance();
        for (std::size_t k = ctx.WiredAreaFirst[a]; k < ctx.WiredAreaFirst[a + 1]; ++k) {
            const TSystemStepContext::TWiredArea& w = ctx.WiredAreas[At(ctx.WiredAreaOrder[k])];
            if (!rows && w.Row < 0) {
                ctx.Correction[At(w.Inverter)] +=
                    (array->PlaneGlobal * q - array->PlaneGlobal) * w.Area;
            } else if (rows && w.Row >= 0 && At(w.Row) < array->RowGlobal.size()) {
                const double g = array->RowGlobal[At(w.Row)];
                ctx.Correction[At(w.Inverter)] += (g * q - g) * w.Area;
            }
        }
        if (rows) {
            for (auto* v :
                 {&array->RowGlobal, &array->RowDiffuse, &array->RowDirect, &array->RowReflected}) {
                for (double& x : *v) {
                    x *= f;
                }
            }
        }
        if (array->PlaneGlobal < 0.0) {
            array->PlaneGlobal = 0.0;
        }
        array->PlaneGlobal *= f;
        array->PlaneDiffuse *= f;
        array->PlaneDirect *= f;
        array->PlaneReflected *= f;
    }
    // 14.
    double cSum = 0.0, aSum = 0.0;
    for (int i = 0; i < n; ++i) {
        cSum += ctx.Correction[At(i)];
        aSum += inverterAreas[At(i)];
        const double ai = inverterAreas[At(i)];
        step.SetValue(ChOtherInclinedCorrection, ai != 0.0 ? ctx.Correction[At(i)] / ai : 0.0, i);
    }
    step.SetValue(ChOtherInclinedCorrection, aSum != 0.0 ? cSum / aSum : 0.0, -1);

    return {gmax, savedTemperature};
}

} // namespace

int CalcSystemStep(TSystemStepContext& ctx, TIV& iv, Tkage& document, Twatt& watt,
                   TDataEachTime& step, bool monthlyDatabase, double monthlyMeanAir,
                   const TCalkion& airCurve, double& totalArea,
                   std::vector<double>& inverterAreas) {
    const TStepInputs in = CalcStepInputs(ctx, iv, document, watt, step, monthlyDatabase,
                                          monthlyMeanAir, airCurve, totalArea, inverterAreas);
    // 15.
    return CalcElectricalStep(ctx, iv, document, watt, step, totalArea, in.gmax,
                              in.savedTemperature, inverterAreas);
}

namespace {

struct TStepFactors {
    double f2 = 1.0; // irradiance effect
    double f3 = 1.0; // other DC losses
    double f4 = 1.0; // other AC losses
};

TStepFactors FactorsOf(const Twatt& watt, int month) {
    const TLossFactor& factors = watt.lossFactors[0];
    TStepFactors f;
    f.f2 = factors.IrrEffect.Get(month);
    if (f.f2 == 0.0) {
        f.f2 = 1.0; // a damaged record; a factor of 0 would divide by 0
    }
    f.f3 = factors.OtherDc.Get(month);
    f.f4 = factors.OtherAc.Get(month);
    return f;
}

double WindowMinOf(const Twatt& watt, int i) {
    if (watt.useInverterModels && At(i) < watt.inverters.size() &&
        watt.inverters[At(i)].DcVoltageMin > kStepThreshold) {
        return watt.inverters[At(i)].DcVoltageMin;
    }
    return 0.0;
}

// The inverters' points of the step, before they are found.
void ClearPoints(TSystemStepContext& ctx) {
    std::fill(ctx.DcPower.begin(), ctx.DcPower.end(), 0.0);
    std::fill(ctx.MppVoltage.begin(), ctx.MppVoltage.end(), 0.0);
    std::fill(ctx.DcCurrent.begin(), ctx.DcCurrent.end(), 0.0);
    std::fill(ctx.EndVoltage.begin(), ctx.EndVoltage.end(), 0.0);
}

// The one inverter's sweep can wait for another step's: it reads no document
// and no time after its first point.
bool SweepCanWait(const TSystemStepContext& ctx, const TIV& iv) {
    if (ctx.InverterCount != 1 || iv.Syst.Inverters.empty() || iv.GlobalCurveOption ||
        iv.DocCurveOption) {
        return false;
    }
    const int kind = iv.Syst.Inverters[0].MpptKind;
    return kind != ModuleMppt && kind != StringMppt;
}

// The sweeps of several inverters can go on beside the run: none reads the
// strings' shade after its first point, and no live curve is filled (its
// data are the calculator's, one inverter at a time).
bool SweepsCanGoAhead(const TSystemStepContext& ctx, const TIV& iv) {
    if (ctx.Workers <= 1 || ctx.InverterCount <= 1 || iv.GlobalCurveOption || iv.DocCurveOption) {
        return false;
    }
    const std::size_t n = std::min(At(ctx.InverterCount), iv.Syst.Inverters.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (iv.Syst.Inverters[i].MpptKind == StringMppt) {
            return false;
        }
    }
    return true;
}

// An inverter of the step tracks per module (its point reads the document).
bool HasModuleTracker(const TSystemStepContext& ctx, const TIV& iv) {
    const std::size_t n = std::min(At(ctx.InverterCount), iv.Syst.Inverters.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (iv.Syst.Inverters[i].MpptKind == ModuleMppt) {
            return true;
        }
    }
    return false;
}

bool ReadShadeRates(TSystemStepContext& ctx, const TIV& iv);

// The step's module light and shade rates into half's table, from the
// document's arrays and the tree; false when the tree's positions are no
// longer those the run began with (the sweeps then read the document).
bool TakeSweepLight(TSystemStepContext& ctx, const TIV& iv, const Tkage& document,
                    TSystemStepHalf& half) {
    half.Lights.resize(ctx.SweepEntries.size());
    for (std::size_t e = 0; e < ctx.SweepEntries.size(); ++e) {
        const TSystemStepContext::TSweepPosition& p = ctx.SweepEntries[e];
        half.Lights[e] = ArrayLightOf(*document.GetPanel(static_cast<unsigned>(p.Array)), p.Row);
    }
    if (ctx.ShadeRatesStale && !ReadShadeRates(ctx, iv)) {
        return false;
    }
    half.ShadeRates.assign(ctx.ShadeRates.begin(), ctx.ShadeRates.end());
    return true;
}

// The tree's shade rates into the context's, where the tree's positions are
// still those the run began with.
bool ReadShadeRates(TSystemStepContext& ctx, const TIV& iv) {
    const std::size_t positions = ctx.SweepPositions.size();
    ctx.ShadeRates.resize(positions);
    double* rates = ctx.ShadeRates.data();
    const TSystemStepContext::TSweepPosition* kept = ctx.SweepPositions.data();
    std::size_t k = 0;
    bool same = true;
    for (const TivInv& inv : iv.Syst.Inverters) {
        for (const TivStr& str : inv.Strings) {
            const std::size_t count = str.Modules.size();
            if (k + count > positions) {
                return false;
            }
            const Tivmodule* pos = str.Modules.data();
            for (std::size_t m = 0; m < count; ++m, ++k) {
                rates[k] = pos[m].ShadeRate;
                same = same && pos[m].ArrayIndex == kept[k].Array && pos[m].Row == kept[k].Row;
            }
        }
    }
    ctx.ShadeRatesStale = !(same && k == positions);
    return !ctx.ShadeRatesStale;
}

// Every inverter's sweep begun into half's slots, as InverterOperatingPoint
// begins it, and solved to its first point, on the context's workers beside
// this thread; a per-module tracker's point is found whole. With the step's
// light table (no per-module tracker) the sweeps begin from it while the run
// goes on to the next step, and each task goes on with the rest of its sweep
// (see TInverterSweepSlot); else a first point reads the document and the
// strings' shade, which the next step changes, so the step waits for them
// and then hands over the rests. A sweep begun before an abort goes to its end like the step it
// belongs to; begun after it, it stops as the run's own would.
void StartSeveralSweeps(TSystemStepContext& ctx, TIV& iv, const Tkage& document,
                        const Twatt& watt, TSystemStepHalf& half) {
    const int n = ctx.InverterCount;
    if (!ctx.Sweeps) {
        // The begun sweeps of a step keep every thread busy up to one per
        // inverter; the room holds the tasks of every waiting step and of
        // the one beginning.
        ctx.Sweeps = std::make_unique<TSweepQueue>(std::min(ctx.Workers - 1, n - 1),
                                                   (kMaxWaitingSteps + 1) * At(n));
    }
    if (half.Slots.size() != At(n)) {
        half.Slots.clear();
        half.Slots.resize(At(n)); // the sweeps point into their slots: made once
        half.Tasks.reserve(At(n));
        half.ClaimKeys.reserve(At(n));
        half.ClaimInverters.reserve(At(n));
    }
    half.Tasks.clear();
    half.ClaimKeys.clear();
    half.ClaimInverters.clear();
    half.Pending = 0;
    half.BegunSweeps = &ctx.BegunSweeps;
    half.Aborted = Progress::TAbortToken().IsAborted();
    const bool table = !HasModuleTracker(ctx, iv) && TakeSweepLight(ctx, iv, document, half);
    for (int i = 0; i < n; ++i) {
        TInverterSweepSlot& slot = half.Slots[At(i)];
        slot.Point = TInverterPoint();
        slot.Swept = false;
        slot.HasKey = false;
        slot.Leads = false;
        slot.Leader = -1;
        slot.Shares = false;
        slot.Slots = half.Slots.data();
        slot.SlotCount = n;
        slot.Step = nullptr;
        slot.Mpp.Sweep.Light = nullptr;
        slot.HasSums = false;
        if (At(i) >= iv.Syst.Inverters.size()) {
            continue;
        }
        slot.Iv = &iv;
        slot.Document = &document;
        slot.Inverter = i;
        slot.WindowMin = WindowMinOf(watt, i);
        slot.Whole = iv.Syst.Inverters[At(i)].MpptKind == ModuleMppt;
        if (!slot.Whole) {
            slot.Mpp.ShareEqualSweeps = ctx.Mpp.ShareEqualSweeps;
            slot.Mpp.EndSinglePeakSweeps = ctx.Mpp.EndSinglePeakSweeps;
            slot.Mpp.PredictStarts = ctx.Mpp.PredictStarts;
            slot.Mpp.Sweep.ShareEqualStrings = ctx.Mpp.Sweep.ShareEqualStrings;
            slot.Mpp.Sweep.UniformStringPath = ctx.Mpp.Sweep.UniformStringPath;
            slot.Swept = true;
            slot.KeepOn = !half.Aborted;
            slot.Sweep.KeepStringsInTree(!ctx.TreePutBack);
            if (table) {
                slot.Step = &half;
                slot.Light = {half.Lights.data(), ctx.SweepPositionEntries.data(),
                              half.ShadeRates.data(),
                              ctx.SweepStringFirst.data() + ctx.SweepInverterStrings[At(i)]};
                slot.Mpp.Sweep.Light = &slot.Light;
            }
        }
        slot.Begins = true;
        half.Tasks.push_back(&slot);
    }
    if (table) {
        ctx.BegunSweeps += static_cast<int>(half.Tasks.size());
        ctx.Sweeps->Post(half.Tasks, half.Pending);
        return;
    }
    std::atomic<int> begun{0};
    ctx.Sweeps->Post(half.Tasks, begun, true);
    ctx.Sweeps->Wait(begun);
    PostRestSweeps(*ctx.Sweeps, half);
}

// Steps 1 and 2 of the electrical half: every inverter's point into ctx; with
// half, the one inverter's sweep begun, solved to its first point and left
// waiting there (true).
bool StartElectricalStep(TSystemStepContext& ctx, TIV& iv, Tkage& document, Twatt& watt,
                         double gmax, TSystemStepHalf* half) {
    if (!ctx.Prepared) {
        Prepare(ctx, iv, document);
    }
    const int n = ctx.InverterCount;
    const TStepFactors f = FactorsOf(watt, document.GetTime().GetMonth());
    // 1. (A waiting step clears its points when it ends.)
    if (!(ctx.Scaled && ctx.ScaledFactor == f.f2)) {
        WaitForBegunSweeps(ctx);
    }
    ScaleStrings(ctx, iv, f.f2);
    ctx.Mpp.EndSinglePeakSweeps = watt.endSinglePeakSweeps;
    ctx.Mpp.PredictStarts = watt.predictSweepStarts;
    // 2.
    if (half && half->Several) {
        half->Night = gmax <= kNightIrradiance;
        if (!half->Night) {
            StartSeveralSweeps(ctx, iv, document, watt, *half);
        }
        half->Waiting = true;
        return true;
    }
    if (half) {
        half->Night = gmax <= kNightIrradiance;
        half->Point = TInverterPoint();
        if (!half->Night) {
            // InverterOperatingPoint's sweep, in its own context.
            half->Mpp.ShareEqualSweeps = ctx.Mpp.ShareEqualSweeps;
            half->Mpp.EndSinglePeakSweeps = ctx.Mpp.EndSinglePeakSweeps;
            half->Mpp.PredictStarts = ctx.Mpp.PredictStarts;
            half->Mpp.Sweep.ShareEqualStrings = ctx.Mpp.Sweep.ShareEqualStrings;
            half->Mpp.Sweep.UniformStringPath = ctx.Mpp.Sweep.UniformStringPath;
            half->Run.KeepOnAfterAbort();
            BeginInverterSweep(half->Run, iv, half->Mpp, document, 0, WindowMinOf(watt, 0),
                               half->Point);
            half->Run.SolveToFirstPoint();
        }
        half->Waiting = true;
        return true;
    }
    ClearPoints(ctx);
    if (gmax <= kNightIrradiance) {
        iv.SweepVoltage = 0.0;
    } else {
        for (int i = 0; i < n; ++i) {
            const TInverterPoint p =
                InverterOperatingPoint(iv, ctx.Mpp, document, i, WindowMinOf(watt, i));
            ctx.DcPower[At(i)] = p.Power;
            ctx.MppVoltage[At(i)] = p.Voltage;
            ctx.EndVoltage[At(i)] = p.EndVoltage;
        }
    }
    return false;
}

// Steps 3 to 6 of the electrical half, from the points in ctx.
void EndElectricalStep(TSystemStepContext& ctx, TIV& iv, Twatt& watt, TDataEachTime& step,
                       const Ttime& time, double totalArea, double savedTemperature,
                       const std::vector<double>& inverterAreas) {
    const int n = ctx.InverterCount;
    const TStepFactors factors = FactorsOf(watt, time.GetMonth());
    const double f2 = factors.f2;
    const double f3 = factors.f3;
    const double f4 = factors.f4;
    const bool detailed = watt.useInverterModels;
    // 3, 4. The other DC losses act as a voltage drop at unchanged current.
    for (int i = 0; i < n; ++i) {
        double& p = ctx.DcPower[At(i)];
        double& v = ctx.MppVoltage[At(i)];
        if (v > kZeroVoltage) {
            step.SetValue(ChIrrEffectCorrection, p - p / f2, i);
            step.SetValue(ChOtherDcCorrection, p * f3 - p, i);
            v *= f3;
            p *= f3;
        }
        if (v <= kZeroVoltage) {
            p = 0.0;
            v = 0.0;
            ctx.DcCurrent[At(i)] = 0.0;
        } else {
            ctx.DcCurrent[At(i)] = p / v * 1000.0;
        }
    }
    // 5. The writers.
    for (int i = 0; i < n; ++i) {
        step.SetValue(ChDcEnergy, ctx.DcPower[At(i)], i);
    }
    for (int i = 0; i < n; ++i) {
        step.SetValue(ChDcCurrent, ctx.DcCurrent[At(i)], i);
    }
    for (int i = 0; i < n; ++i) {
        const double current = step.GetValue(ChDcCurrent, i);
        if (current > 0.0) {
            step.SetValue(ChDcVoltage, step.GetValue(ChDcEnergy, i) * 1000.0 / current, i);
        }
    }
    ApplyInverterOutput(ctx, step, watt, f4, time);
    auto specific = [&](int channel, int from) {
        for (int i = -1; i < n; ++i) {
            const double capacity = i < 0 ? ctx.SystemCapacity : ctx.InverterCapacity[At(i)];
            step.SetValue(channel, capacity > kStepThreshold ? step.GetValue(from, i) / capacity : 0.0,
                          i);
        }
    };
    specific(ChSpecificDc, ChDcEnergy);
    specific(ChSpecificAc, ChAcEnergy);
    for (int i = -1; i < n; ++i) {
        const double a =
            i < 0 ? totalArea : (At(i) < inverterAreas.size() ? inverterAreas[At(i)] : 0.0);
        const double g = step.GetValue(ChTotalIrr, i);
        if (std::fabs(g) > kStepThreshold && std::fabs(a * 1000.0) > kStepThreshold) {
            step.SetValue(ChPvEfficiency, step.GetValue(ChDcEnergy, i) / (g * a) * 100.0, i);
        }
    }
    for (int i = -1; i < n; ++i) {
        const double g = step.GetValue(ChTotalIrr, i);
        if (std::fabs(g) > kStepThreshold) {
            step.SetValue(ChPerformanceRatio, step.GetValue(ChSpecificAc, i) / g * 100.0, i);
        }
    }
    for (int i = 0; i < n && At(i) < iv.StandardEstimate.size(); ++i) {
        double& e = iv.StandardEstimate[At(i)];
        if (detailed && At(i) < watt.inverters.size()) {
            e = watt.inverters[At(i)].GetOutput(e);
        } else {
            e *= watt.fixedInverterEfficiency;
        }
        step.SetValue(ChJisEnergy, e, i);
    }
    // 6. (Unchanged, it is not written: begun sweeps may read it.)
    if (!SameBits(iv.Temperature, savedTemperature)) {
        iv.Temperature = savedTemperature;
    }
}

// The waiting sweep's point into ctx (it has finished), then the step's end.
void EndWaitingStep(TSystemStepContext& ctx, TIV& iv, Twatt& watt, TDataEachTime& step,
                    TSystemStepHalf& half) {
    if (half.Night) {
        iv.SweepVoltage = 0.0;
    }
    ClearPoints(ctx);
    if (!half.Night && !ctx.DcPower.empty()) {
        ctx.DcPower[0] = half.Point.Power;
        ctx.MppVoltage[0] = half.Point.Voltage;
        ctx.EndVoltage[0] = half.Point.EndVoltage;
    }
    iv.StandardEstimate.swap(half.StandardEstimate);
    EndElectricalStep(ctx, iv, watt, step, half.Time, half.TotalArea, half.SavedTemperature,
                      half.InverterAreas);
    half.Waiting = false;
}

// A waiting step of several inverters to its end: its sweeps solved (helping
// with them), ended in inverter order as when they run one after another,
// the equal ones taking their leaders' results.
void EndSeveralSweeps(TSystemStepContext& ctx, TIV& iv, Twatt& watt, TDataEachTime& step,
                      TSystemStepHalf& half) {
    ClearPoints(ctx);
    if (half.Night) {
        iv.SweepVoltage = 0.0;
    } else {
        ctx.Sweeps->Wait(half.Pending);
        const int n = std::min<int>(ctx.InverterCount, static_cast<int>(half.Slots.size()));
        for (int i = 0; i < n; ++i) {
            TInverterSweepSlot& slot = half.Slots[At(i)];
            if (slot.Swept) {
                if (slot.Leader >= 0 && slot.Shares) {
                    slot.Sweep.TakeResultsOf(half.Slots[At(slot.Leader)].Sweep);
                }
                slot.Sweep.Finish(); // the rest of a follower whose key alone matched
            }
            ctx.DcPower[At(i)] = slot.Point.Power;
            ctx.MppVoltage[At(i)] = slot.Point.Voltage;
            ctx.EndVoltage[At(i)] = slot.Point.EndVoltage;
        }
    }
    if (half.SumsLater) {
        const int n = ctx.InverterCount;
        for (int i = 0; i < n; ++i) {
            const bool made = At(i) < half.Slots.size() && half.Slots[At(i)].HasSums;
            SetInverterLight(step, i, half.InverterAreas[At(i)],
                             made ? half.Slots[At(i)].Sums
                                  : SumInverterLight(ctx, half.PositionLights.data(), i));
        }
    }
    iv.StandardEstimate.swap(half.StandardEstimate);
    EndElectricalStep(ctx, iv, watt, step, half.Time, half.TotalArea, half.SavedTemperature,
                      half.InverterAreas);
    half.Waiting = false;
}

} // namespace

void WaitForBegunSweeps(const TSystemStepContext& ctx) {
    while (ctx.BegunSweeps > 0) {
        std::this_thread::yield();
    }
}

int CalcElectricalStep(TSystemStepContext& ctx, TIV& iv, Tkage& document, Twatt& watt,
                       TDataEachTime& step, double totalArea, double gmax, double savedTemperature,
                       const std::vector<double>& inverterAreas) {
    StartElectricalStep(ctx, iv, document, watt, gmax, nullptr);
    EndElectricalStep(ctx, iv, watt, step, document.GetTime(), totalArea, savedTemperature,
                      inverterAreas);
    return 1;
}

bool BeginSystemStep(TSystemStepContext& ctx, TIV& iv, Tkage& document, Twatt& watt,
                     TDataEachTime& step, bool monthlyDatabase, double monthlyMeanAir,
                     const TCalkion& airCurve, double& totalArea,
                     std::vector<double>& inverterAreas, TSystemStepHalf& half) {
    half.Waiting = false;
    if (!ctx.Prepared) {
        Prepare(ctx, iv, document);
    }
    half.Several = !SweepCanWait(ctx, iv) && SweepsCanGoAhead(ctx, iv);
    // The inverters' light sums go to the tasks of their sweeps where the
    // sweeps begin from a light table.
    half.SumsLater = half.Several && !HasModuleTracker(ctx, iv);
    for (TInverterSweepSlot& slot : half.Slots) {
        slot.HasSums = false;
    }
    half.Context = &ctx;
    const TStepInputs in =
        CalcStepInputs(ctx, iv, document, watt, step, monthlyDatabase, monthlyMeanAir, airCurve,
                       totalArea, inverterAreas, half.SumsLater ? &half : nullptr);
    if (!half.Several && !SweepCanWait(ctx, iv)) {
        CalcElectricalStep(ctx, iv, document, watt, step, totalArea, in.gmax,
                           in.savedTemperature, inverterAreas);
        return false;
    }
    half.Time = document.GetTime();
    half.TotalArea = totalArea;
    half.SavedTemperature = in.savedTemperature;
    half.InverterAreas.assign(inverterAreas.begin(), inverterAreas.end());
    half.StandardEstimate.assign(iv.StandardEstimate.begin(), iv.StandardEstimate.end());
    return StartElectricalStep(ctx, iv, document, watt, in.gmax, &half);
}

void FinishSystemSteps(TSystemStepContext& ctx, TIV& iv, Twatt& watt, TDataEachTime& stepA,
                       TSystemStepHalf& a, TDataEachTime* stepB, TSystemStepHalf* b) {
    if (a.Several) {
        if (a.Waiting) {
            EndSeveralSweeps(ctx, iv, watt, stepA, a);
        }
        if (b && stepB && b->Waiting) {
            EndSeveralSweeps(ctx, iv, watt, *stepB, *b);
        }
        return;
    }
    const bool sweepA = a.Waiting && !a.Night;
    const bool second = b && stepB && b->Waiting;
    const bool sweepB = second && !b->Night;
    if (sweepA && sweepB) {
        FinishSweepsSideBySide(a.Run, b->Run);
    } else if (sweepA) {
        a.Run.Finish();
    }
    if (a.Waiting) {
        EndWaitingStep(ctx, iv, watt, stepA, a);
    }
    if (second) {
        if (sweepB && !sweepA) {
            b->Run.Finish();
        }
        EndWaitingStep(ctx, iv, watt, *stepB, *b);
    }
}

void NoteModuleShade(TSystemStepContext& ctx, int inverter, int string, int module, double rate,
                     int arrayIndex, int row) {
    if (ctx.ShadeRatesStale) {
        return;
    }
    const std::size_t strings = ctx.SweepStringFirst.size();
    const std::size_t i = At(inverter);
    const std::size_t s = i < ctx.SweepInverterStrings.size()
                              ? At(ctx.SweepInverterStrings[i]) + At(string)
                              : strings;
    const std::size_t inverterEnd = i + 1 < ctx.SweepInverterStrings.size()
                                        ? At(ctx.SweepInverterStrings[i + 1])
                                        : strings;
    const std::size_t k = s < inverterEnd ? At(ctx.SweepStringFirst[s]) + At(module) : 0;
    const std::size_t stringEnd =
        s + 1 < strings ? At(ctx.SweepStringFirst[s + 1]) : ctx.SweepPositions.size();
    if (inverter < 0 || string < 0 || module < 0 || s >= inverterEnd || k >= stringEnd ||
        ctx.SweepPositions[k].Array != arrayIndex || ctx.SweepPositions[k].Row != row) {
        ctx.ShadeRatesStale = true;
        return;
    }
    ctx.ShadeRates[k] = rate;
}

void ApplyInverterOutput(TSystemStepContext& ctx, TDataEachTime& step, Twatt& watt, double f4,
                         const Ttime& time) {
    const bool detailed = watt.useInverterModels;
    const bool control = watt.IsOutputControlEnabled();
    for (int i = 0; i < ctx.InverterCount; ++i) {
        double& p = ctx.DcPower[At(i)];
        Tinv* record = At(i) < watt.inverters.size() ? &watt.inverters[At(i)] : nullptr;
        const bool model = detailed && record;
        const bool running =
            record ? record->UpdateRunState(ctx.MppVoltage[At(i)], ctx.DcCurrent[At(i)],
                                            ctx.EndVoltage[At(i)], model)
                   : true;
        if (!running) {
            p = 0.0;
        }
        double ac = model ? record->GetOutput(p) : p * watt.fixedInverterEfficiency;
        p = ac;
        step.SetValue(ChAcBeforeControl, ac, i);
        const double beforeControl = ac;
        if (control) {
            ac = watt.ControlOutputPower(ac, time, i);
        }
        step.SetValue(ChOtherAcCorrection, ac * f4 - ac, i);
        ac *= f4;
        if (control) {
            step.SetValue(ChControlCutback, beforeControl * f4 - ac, i);
        }
        if (ac >= 0.0) {
            step.SetValue(ChAcEnergy, ac, i);
        }
    }
}
