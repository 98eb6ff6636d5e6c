/*
 * Works out the irradiance on the module plane of one PV array at a time and writes it into the
 * array itself: four plane values and, for an arch, four vectors with one entry per row. Calc
 * tries the arch rows first and falls back to a single plane; both ask Plane, which chooses
 * between the sun and the hourly database. A measured plane total bypasses Calc and is stored
 * directly. The sun's irradiance cache is shared state tied to one time, so the constructor and
 * SetTime empty it.
 */
#include "iv/calcsolar.h"

#include "document/kage.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "model/sun.h"

#include <algorithm>
#include <functional>

namespace IV {

namespace {

// std::less orders pointers to unrelated objects consistently, which the built-in < does not
// promise; the sort and the binary search must both use this same order.
bool PointerLess(const Tbuttai* a, const Tbuttai* b) {
    return std::less<const Tbuttai*>()(a, b);
}

// Rows of the arch: the free layout's row count, else the vertical count.
int ArchRowCount(const Tpanel& panel) {
    return panel.ArrayShape == PANEL_NINI ? panel.FreeRowCount : panel.ModuleNumberVertical;
}

void ClearRows(Tpanel& panel) {
    panel.RowGlobal.clear();
    panel.RowDirect.clear();
    panel.RowDiffuse.clear();
    panel.RowReflected.clear();
}

} // namespace

TCalcSolar::TCalcSolar(const TButtaiManager& objects, Tsun& sun, const Ttime& time,
                       const Tsetubi& site)
    : sun_(sun), time_(time.GetTotalSeconds()), site_(site) {
    for (Tbuttai* object : objects.Elements()) {
        objects_.push_back(object);
    }
    std::sort(objects_.begin(), objects_.end(), PointerLess);
    sun_.ClearIrradianceCache();
}

TCalcSolar::TCalcSolar(Tkage& document)
    : TCalcSolar(document.GetCadManager().GetButtaiManager(), document.GetSun(), document.GetTime(),
                 document.GetSetubi()) {}

Tpanel* TCalcSolar::FindArray(const Tbuttai* object) const {
    // The type is read before the list is searched, so the pointer must be null or point to a live
    // object. The search may stop at a neighbouring entry, hence the equality test after it.
    if (!object || object->GetCadType() != CAD_PANEL) {
        return nullptr;
    }
    const auto it = std::lower_bound(objects_.begin(), objects_.end(), object, PointerLess);
    if (it == objects_.end() || *it != object) {
        return nullptr;
    }
    // The list holds the document's own (writable) objects.
    return static_cast<Tpanel*>(const_cast<Tbuttai*>(*it));
}

void TCalcSolar::SetTime(const Ttime& time) {
    time_.SetTotalSeconds(time.GetTotalSeconds());
    sun_.ClearIrradianceCache();
}

TCalcSolar::TPlane TCalcSolar::Plane(TSource source, double tilt, double azimuth,
                                     double measured) const {
    TPlane p;
    // The hourly branch ignores measured; only the sun takes it.
    if (source == TSource::Hourly) {
        p.global = stepSky_ ? site_.PlaneIrradiance(*stepSky_, p.direct, p.diffuse, p.reflected,
                                                    tilt, azimuth)
                            : site_.CalcPlaneIrradiance(p.direct, p.diffuse, p.reflected, time_,
                                                        tilt, azimuth, sun_.GetAltitude(),
                                                        site_.GetTimeConfig());
        return p;
    }
    const TGa_dt r = sun_.GetIrradiance(time_, tilt, azimuth, site_, measured);
    p.global = r.total;
    p.direct = r.beam;
    p.diffuse = r.diffuse;
    p.reflected = r.reflected;
    return p;
}

bool TCalcSolar::CalcArchRows(Tpanel& panel, TSource source, double measured) const {
    const bool freeRows = panel.ArrayShape == PANEL_NINI;
    const int n = ArchRowCount(panel);
    const int modules = freeRows ? panel.GetModuleCount() : n;
    // Without rows (or modules to weigh them by) there is nothing to divide by.
    if (n <= 0 || modules <= 0) {
        return false;
    }
    // A row takes the tilt at the middle of its segment of the arch. From 0 to 180 degrees with 6
    // rows d is 30, so row 0 gets Tilt + 75 and row 5 gets Tilt - 75.
    const double d = (panel.ArchTiltEnd - panel.ArchTiltStart) / n;
    const double azimuth = panel.GetDirection() + panel.GetAzimuthOffset();
    ClearRows(panel);
    TPlane sum;
    for (int i = 0; i < panel.ModuleNumberVertical; ++i) {
        const double tilt = panel.Tilt + 90.0 - (panel.ArchTiltStart + d / 2.0 + i * d);
        TPlane p = Plane(source, tilt, azimuth, measured);
        // Clamped before it is stored and summed, so a negative hourly part cannot lower the
        // average of the other rows.
        if (source == TSource::Hourly) {
            p.global = std::max(p.global, 0.0);
            p.direct = std::max(p.direct, 0.0);
            p.diffuse = std::max(p.diffuse, 0.0);
            p.reflected = std::max(p.reflected, 0.0);
        }
        panel.RowGlobal.push_back(p.global);
        panel.RowDirect.push_back(p.direct);
        panel.RowDiffuse.push_back(p.diffuse);
        panel.RowReflected.push_back(p.reflected);
        // The free layout keeps its row counts from the top row down.
        double w = 1.0;
        if (freeRows) {
            // With 4 rows, i = 0 reads entry 3 and i = 3 entry 0. An index outside the table
            // weighs 0: the row's values are stored but leave the average alone.
            const int row = n - 1 - i;
            w = row >= 0 && row < Tpanel::kMaxRows
                    ? panel.FreeRowModules[static_cast<std::size_t>(row)]
                    : 0.0;
        }
        sum.global += w * p.global;
        sum.direct += w * p.direct;
        sum.diffuse += w * p.diffuse;
        sum.reflected += w * p.reflected;
    }
    // A plain arch weighs its rows equally; the free layout weighs them by modules: rows of 3 and
    // 1 modules at 0.8 and 0.4 give (2.4 + 0.4) / 4 = 0.7.
    panel.PlaneGlobal = sum.global / modules;
    panel.PlaneDirect = sum.direct / modules;
    panel.PlaneDiffuse = sum.diffuse / modules;
    panel.PlaneReflected = sum.reflected / modules;
    return true;
}

void TCalcSolar::CalcSinglePlane(Tpanel& panel, TSource source, double measured) const {
    const double tilt =
        panel.RoofMaterialChecked ? panel.Tilt - panel.RoofMaterialTilt : panel.GetSurfaceTilt();
    const TPlane p = Plane(source, tilt, panel.GetAzimuth(), measured);
    panel.PlaneGlobal = p.global;
    panel.PlaneDirect = p.direct;
    panel.PlaneDiffuse = p.diffuse;
    panel.PlaneReflected = p.reflected;
}

// True when the arch rows were computed.
bool TCalcSolar::Calc(Tpanel& panel, TSource source, double measured) const {
    if (panel.PerRowIrradiance()) {
        if (CalcArchRows(panel, source, measured)) {
            return true;
        }
        // An arch without rows counts as one plane; no stale rows stay behind.
        ClearRows(panel);
    }
    CalcSinglePlane(panel, source, measured);
    return false;
}

void TCalcSolar::CalcArray(const Tbuttai* object) {
    if (Tpanel* panel = FindArray(object)) {
        Calc(*panel, TSource::Model, -1.0);
    }
}

void TCalcSolar::CalcArrayFromHorizontal(const Tbuttai* object, double horizontal) {
    if (Tpanel* panel = FindArray(object)) {
        Calc(*panel, TSource::Model, horizontal);
    }
}

void TCalcSolar::CalcArrayFromPlaneTotal(const Tbuttai* object, double total) {
    Tpanel* panel = FindArray(object);
    if (!panel) {
        return;
    }
    panel->PlaneGlobal = panel->PlaneDirect = total;
    panel->PlaneDiffuse = panel->PlaneReflected = 0.0;
    if (panel->PerRowIrradiance()) {
        // The max keeps a negative count from turning into a huge unsigned size.
        const std::size_t n = static_cast<std::size_t>(std::max(ArchRowCount(*panel), 0));
        panel->RowGlobal.assign(n, total);
        panel->RowDirect.assign(n, total);
        panel->RowDiffuse.assign(n, 0.0);
        panel->RowReflected.assign(n, 0.0);
    }
}

void TCalcSolar::CalcArrayScaled(const Tbuttai* object, double factor,
                                 const Meteo::TStepSky* sky) {
    Tpanel* panel = FindArray(object);
    if (!panel) {
        return;
    }
    const TSource source = site_.IsHourlyDB() ? TSource::Hourly : TSource::Model;
    // Resets stepSky_ on every way out, exceptions included, so that a later call does not read a
    // sky its caller may have dropped.
    struct TSkyFor {
        const Meteo::TStepSky*& held;
        ~TSkyFor() { held = nullptr; }
    } skyFor{stepSky_};
    stepSky_ = sky;
    const bool rows = Calc(*panel, source, -1.0);
    // Hourly arch rows were clamped one by one in CalcArchRows; a single plane gets only its
    // global value clamped.
    if (!rows && panel->PlaneGlobal < 0.0) {
        panel->PlaneGlobal = 0.0;
    }
    panel->PlaneGlobal *= factor;
    panel->PlaneDirect *= factor;
    panel->PlaneDiffuse *= factor;
    panel->PlaneReflected *= factor;
    // Only rows computed by this call are scaled. When Calc returns false the vectors are empty or
    // hold values of an earlier call, which must not be multiplied again.
    if (rows) {
        for (std::vector<double>* v :
             {&panel->RowGlobal, &panel->RowDirect, &panel->RowDiffuse, &panel->RowReflected}) {
            for (double& x : *v) {
                x *= factor;
            }
        }
    }
}

} // namespace IV
