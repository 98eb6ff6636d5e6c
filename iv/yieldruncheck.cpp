/*
 * Decides whether a yield run may start by testing the document rule by rule; a rule gives
 * nothing, a finding that refuses, or one that asks. CheckYieldRun takes the rules in a fixed
 * order and ends at the first refusal, while CheckYieldRule does the work of a single rule. The
 * two collision rules walk the shared document through instants of the period, so time, sun and
 * tracking angles are kept before a walk and put back after it. Shapes are compared by their
 * plates, which have to be rebuilt whenever the angles have changed.
 */
#include "iv/yieldruncheck.h"

#include "core/colorsetting.h"
#include "document/cadmanager.h"
#include "document/collisions.h"
#include "document/kage.h"
#include "document/trackingintersection.h"
#include "iv/iv.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/meteokind.h"
#include "model/build.h"
#include "model/house.h"
#include "model/section.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "model/tree.h"
#include "objectdialogs/panelentry.h"
#include "objectdialogs/planarrays.h"
#include "roofplan/moduleplace.h"
#include "weather/stationdistance.h"
#include "yield/watt.h"

#include <cmath>

namespace RunCheck {

namespace {

// A factor this close to 1 leaves the module as it is in the run (no refit).
constexpr double kUnscaled = 0.0004;
// 1439, counted from midnight; Minutes includes its end value.
constexpr int kLastMinute = 23 * 60 + 59;

// Both ends count: 0 to 1439 in steps of 60 gives 0, 60 and so on up to 1380, 24 instants. A step
// below 1 would keep the loop from ending, so it gives the start alone. With a valid step, a start
// past the end gives an empty list.
std::vector<int> Minutes(int start, int end, int step) {
    std::vector<int> minutes;
    if (step < 1) {
        minutes.push_back(start);
        return minutes;
    }
    for (int m = start; m <= end; m += step) {
        minutes.push_back(m);
    }
    return minutes;
}

// A subject can bring its own intersection test; without one the model's test is used.
bool Collide(const TSubject& subject, const Tbuttai& a, const Tbuttai& b) {
    return subject.Collide ? subject.Collide(a, b) : Tbuttai::Intersects(a, b);
}

// The model at the day's minute with the sun and the tracking arrays
// following it; false when the sun is below the horizon.
bool SetModelMinute(Tkage& document, const Ttime& day, int minute) {
    // The order matters: the sun is calculated from the document's time, and the arrays are turned
    // after the sun has moved. Minute 615 becomes 10:15:00. Callers that compare or show shapes
    // rebuild the plates themselves.
    document.SetTime(
        Ttime(day.GetYear(), day.GetMonth(), day.GetDay(), minute / 60, minute % 60, 0));
    Tsun& sun = document.GetSun();
    sun.CalcPosition(document.GetSetubi(), document.GetTime());
    document.UpdateTrackingArrays();
    return sun.IsAboveHorizon(false);
}

// The pointers refer to the document's own objects, so the list must not outlive a change to them.
std::vector<Tbuttai*> Objects(const Tkage& document) {
    std::vector<Tbuttai*> objects;
    for (unsigned i = 0; i < document.GetObjectCount(); ++i) {
        objects.push_back(document.GetObject(i));
    }
    return objects;
}

// The scene's plates and the overlap list, rebuilt from the model.
void MakeScene(const TSubject& subject) {
    static const TColorSetting kDefaultColours;
    subject.Document.GetCadManager().MakeScenePlates(
        subject.Colors ? *subject.Colors : kDefaultColours, false);
}

// For refusals that have no instant to report; the collision rules build their findings themselves
// because they add the time found.
TFinding Refusal(TRule rule, std::string text) {
    return {rule, TVerdict::Refuse, std::move(text), std::nullopt};
}

// The modules of every roof plan in input by the module rule: those that
// cannot run refuse, those in a margin ask; one line a host and face.
std::optional<TFinding> ModulePlacementFinding(Tkage& document) {
    // Texts of all hosts are gathered before anything is decided, so a refusal names every host
    // concerned and not just the first.
    std::string cannotRun;
    std::string margin;
    // The line break goes between entries only, and an empty text adds nothing, so a host without
    // findings leaves no blank line.
    auto add = [](std::string& text, const std::string& more) {
        if (!more.empty()) {
            text += (text.empty() ? "" : "\n") + more;
        }
    };
    for (unsigned i = 0; i < document.GetObjectCount(); ++i) {
        Tbuttai* object = document.GetObject(i);
        // Stays null for other kinds of object and for a host whose plan is not in input; both are
        // skipped below. The type is tested before each cast.
        TFusezu* plan = nullptr;
        if (object->GetCadType() == CAD_HOUSE) {
            auto* house = static_cast<THouse*>(object);
            plan = ObjectDialogs::InPlanInput(*house) ? &house->Plan : nullptr;
        } else if (object->GetCadType() == CAD_BUILDING) {
            auto* building = static_cast<Tbuild*>(object);
            plan = ObjectDialogs::InPlanInput(*building) ? &building->Plan : nullptr;
        } else if (object->GetCadType() == CAD_SECTION) {
            auto* section = static_cast<Cad::TSection*>(object);
            plan = section->IsPlanInput() ? &section->GetPlan() : nullptr;
        }
        if (!plan) {
            continue;
        }
        const std::vector<TFaceModulePlaces> places = SurveyModulePlaces(*plan);
        const std::string host = object->Name.empty() ? object->GetDefaultName() : object->Name;
        add(cannotRun, ModulesCannotRunText(host, places));
        add(margin, ModulesInMarginText(host, places));
    }
    // A refusal takes precedence: when some modules cannot run, the margin text is dropped and not
    // asked about.
    if (!cannotRun.empty()) {
        return Refusal(TRule::ModulePlacement, std::move(cannotRun));
    }
    if (!margin.empty()) {
        return TFinding{TRule::ModulePlacement, TVerdict::Ask, std::move(margin), std::nullopt};
    }
    return std::nullopt;
}

// Modes 0 and 1 concern one month. Modes 2 and 3 try the selected months in order and stop at the
// first with a fault, whose text stays in the output argument. With no month selected they pass.
bool ModuleFitsPeriod(const TSubject& subject, std::string& fault) {
    const Twatt& watt = subject.Watt;
    switch (watt.calcMode) {
    case 0:
    case 1:
        fault = ModuleFitFault(subject.Document, watt, watt.calcMonth);
        return fault.empty();
    case 2:
    case 3:
        for (int month = 1; month <= 12; ++month) {
            if (watt.monthSelected[static_cast<std::size_t>(month - 1)]) {
                fault = ModuleFitFault(subject.Document, watt, month);
                if (!fault.empty()) {
                    return false;
                }
            }
        }
        return true;
    default:
        return false;
    }
}

// The days and ranges of the tree walk: the selected months' first days, or
// the one day of a day or month run.
std::vector<Ttime> TreeWalkDays(const Twatt& watt) {
    // FindTreeCollision hands the trees only the month of each day, so one day a month is enough.
    // With April and July selected the list is 1 April and 1 July; with no month selected it is
    // empty and the walk finds nothing.
    std::vector<Ttime> days;
    if (watt.calcMode == 2 || watt.calcMode == 3) {
        for (int m = 1; m <= 12; ++m) {
            if (watt.monthSelected[static_cast<std::size_t>(m - 1)]) {
                days.emplace_back(watt.calcYear, m, 1, 0, 0, 0);
            }
        }
    } else {
        days.emplace_back(watt.calcYear, watt.calcMonth, watt.calcDay, 0, 0, 0);
    }
    return days;
}

std::string FarStationText(const Tkage& document, const Twatt& watt) {
    // With any of these weather sources in use, the distance of the station is not examined.
    if (watt.useMeasuredFile || watt.useHaspFile || watt.useJwaFile) {
        return {};
    }
    // A copy, so restoring the station below does not alter the document's settings. It has to
    // happen before FarStationOf, which judges this copy.
    Tsetubi site = document.GetSetubi();
    if (Meteo::IsInCategory(site.meteoDB, 1) && site.selectedStation.hourlyNo < 0) {
        site.RestoreStationByPlaceName();
    }
    const auto far = Meteo::FarStationOf(site);
    return far ? Meteo::FarStationText(*far) : std::string();
}

} // namespace

// An empty result means the rule has nothing to report. The call is not read-only: the output
// control rule updates the capacities in the run's settings, and the overlap and tracking rules
// rebuild the scene's plates.
std::optional<TFinding> CheckYieldRule(const TSubject& subject, TRule rule) {
    const auto& texts = Translation::Texts();
    Tkage& document = subject.Document;
    Twatt& watt = subject.Watt;
    switch (rule) {
    case TRule::Wiring:
        if (!IsWiringComplete(document, subject.IV)) {
            return Refusal(rule, texts.MainForm.Imperfect);
        }
        break;
    case TRule::Tilt:
        for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
            if (!ObjectDialogs::IsPanelTiltAccepted(*document.GetPanel(i))) {
                return Refusal(rule, ObjectDialogs::PanelEntryFaultText(
                                         ObjectDialogs::TPanelEntryFault::Tilt));
            }
        }
        break;
    case TRule::OutputControl:
        // The capacities are refreshed from the document before the target is tested; otherwise
        // the test would work with those of an earlier state.
        watt.UpdateControlCapacities(
            [&document](int inverter) { return document.GetSystemCapacityOf(inverter); });
        if (std::string fault = watt.OutputControlTargetFault(); !fault.empty()) {
            return Refusal(rule, std::move(fault));
        }
        break;
    case TRule::Overlap: {
        // Overlaps of tracking arrays and of trees with their foliage depend
        // on the date: the period's walks look for them (an evergreen tree's
        // at the walk's first instant).
        TCadManager& model = document.GetCadManager();
        // The query below answers from the scene's overlap list, so the scene has to be rebuilt
        // first.
        MakeScene(subject);
        if (model.HasFixedPanelNonTreeIntersection()) {
            return Refusal(rule, texts.Message.ArrayIntersectError);
        }
        break;
    }
    case TRule::ModulePlacement:
        // The finding is passed on with its own verdict, which can be a refusal or a question.
        if (auto finding = ModulePlacementFinding(document)) {
            return finding;
        }
        break;
    case TRule::ModuleFit:
        if (std::string fault; !ModuleFitsPeriod(subject, fault)) {
            return Refusal(rule, std::move(fault));
        }
        break;
    case TRule::TrackingCollision:
        // Used here only to learn whether there are tracking arrays; without them the rebuilding
        // of the scene is spared.
        if (KeepModelInstant(document).Tracking.empty()) {
            break;
        }
        // The walk's candidates come from the plates of the model as it is.
        MakeScene(subject);
        // Covers each day the run calculates, from midnight to 23:59 at the run's own interval.
        if (const auto at = FindTrackingCollision(subject, YieldPeriodDays(watt), 0, kLastMinute,
                                                  watt.intervalMinutes)) {
            return TFinding{rule, TVerdict::Refuse, texts.Message.TrackingIntersectError, at};
        }
        break;
    case TRule::TreeCollision: {
        if (document.GetTreeCount() == 0) {
            break;
        }
        // Days, starts and ends are read by the same index, so the three lists must have equal
        // length. The range is the whole day, and the final argument makes the walk take the first
        // instant with the sun up.
        const std::vector<Ttime> days = TreeWalkDays(watt);
        const std::vector<int> starts(days.size(), 0);
        const std::vector<int> ends(days.size(), kLastMinute);
        if (const auto at =
                FindTreeCollision(subject, days, starts, ends, watt.intervalMinutes, true)) {
            return TFinding{rule, TVerdict::Refuse, texts.Message.TreeIntersectError, at};
        }
        break;
    }
    case TRule::FarStation:
        // A station far from the site gives the site weather it does not have.
        if (std::string far = FarStationText(document, watt); !far.empty()) {
            return TFinding{rule, TVerdict::Ask, std::move(far), std::nullopt};
        }
        break;
    }
    return std::nullopt;
}

// The design stage takes the first list, the period stage the second, any other stage both.
// Questions are collected and do not stop the check; a refusal does, so there is at most one and
// it comes last. If ModulePlacement asks and TreeCollision refuses, the result holds two findings
// and FarStation is not tested. A refusal among the design rules also keeps the period rules, with
// their long walks, from starting.
std::vector<TFinding> CheckYieldRun(const TSubject& subject, TStage stage) {
    static constexpr TRule kDesign[] = {TRule::Wiring, TRule::Tilt, TRule::OutputControl,
                                        TRule::Overlap, TRule::ModulePlacement};
    static constexpr TRule kPeriod[] = {TRule::ModuleFit, TRule::TrackingCollision,
                                        TRule::TreeCollision, TRule::FarStation};
    std::vector<TFinding> findings;
    auto check = [&](const auto& rules) {
        for (const TRule rule : rules) {
            if (auto finding = CheckYieldRule(subject, rule)) {
                findings.push_back(std::move(*finding));
                if (findings.back().Verdict == TVerdict::Refuse) {
                    return false;
                }
            }
        }
        return true;
    };
    if (stage != TStage::Period && !check(kDesign)) {
        return findings;
    }
    if (stage != TStage::Design) {
        check(kPeriod);
    }
    return findings;
}

// The pointer leads into the caller's vector and holds only while that vector lives unchanged;
// null means no refusal.
const TFinding* FindRefusal(const std::vector<TFinding>& findings) {
    for (const TFinding& finding : findings) {
        if (finding.Verdict == TVerdict::Refuse) {
            return &finding;
        }
    }
    return nullptr;
}

// Complete means that each inverter has at least one module assigned to an array, that is with an
// ArrayIndex of 0 or more. One such module is enough: the other strings and modules of the
// inverter may be unassigned.
bool IsWiringComplete(const Tkage& document, const TIV& iv) {
    if (iv.InverterCount < 1 || iv.StringCount < 1 || iv.SeriesCount < 1) {
        return false;
    }
    std::vector<Tpanel> copies;
    copies.reserve(document.GetPanelCount());
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        copies.push_back(*document.GetPanel(i));
    }
    // The addresses are taken once the copies are all in place; a vector that grew afterwards
    // could move its elements and leave the pointers dangling.
    std::vector<const Tpanel*> panels;
    for (const Tpanel& panel : copies) {
        panels.push_back(&panel);
    }
    // The wiring rebuilt on a copy: the check leaves the system as it was.
    TIV wired = iv;
    wired.MapPanelCells(panels);
    for (int i = 0; i < iv.InverterCount; ++i) {
        // The rebuilt tree may hold fewer inverters than the count says. A missing one counts as
        // not wired, and the test keeps the index below in range.
        if (i >= static_cast<int>(wired.Syst.Inverters.size())) {
            return false;
        }
        bool hasWiredString = false;
        for (const TivStr& string : wired.Syst.Inverters[static_cast<std::size_t>(i)].Strings) {
            for (const Tivmodule& module : string.Modules) {
                hasWiredString = hasWiredString || module.ArrayIndex >= 0;
            }
        }
        if (!hasWiredString) {
            return false;
        }
    }
    return true;
}

// Tries the diode fit for each panel's module with its currents scaled by the month's factor, and
// returns the text of the first failure. An empty text means there is none.
std::string ModuleFitFault(const Tkage& document, const Twatt& watt, int month) {
    const std::vector<Tmonthly_val> factors = watt.GetLossFactors(false);
    // A list without a third entry counts as factor 1, so nothing is scaled.
    const double f = factors.size() > 2 ? factors[2].Get(month) : 1.0;
    // A factor of 1.0003 ends here without a fit; 0.95 goes on, and an Ipm of 10 is then tried as
    // 9.5.
    if (std::fabs(f - 1.0) <= kUnscaled) {
        return {};
    }
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        // A copy: the scaling and the fit must not reach the panel's own module.
        Tpvmodule module = document.GetPanel(i)->Module;
        module.Ipm *= f;
        module.UsedIsc *= f;
        if (std::string fault; !module.FitDiodeParameters(&fault)) {
            return fault;
        }
    }
    return {};
}

// Mode 0 gives one day, mode 1 each day of the month, mode 2 the representative day of each
// selected month, mode 3 all days of the selected months. With January and April selected, mode 2
// gives 2 days and mode 3 gives 31 + 30 = 61. An unknown mode or an empty selection gives no days,
// and a walk over them finds nothing.
std::vector<Ttime> YieldPeriodDays(const Twatt& watt) {
    const int year = watt.calcYear;
    std::vector<Ttime> days;
    auto add = [&](int month, int day) { days.emplace_back(year, month, day, 0, 0, 0); };
    switch (watt.calcMode) {
    case 0:
        add(watt.calcMonth, watt.calcDay);
        break;
    case 1:
        for (int d = 1; d <= Ttime::DaysInMonth(year, watt.calcMonth); ++d) {
            add(watt.calcMonth, d);
        }
        break;
    case 2:
    case 3:
        for (int m = 1; m <= 12; ++m) {
            if (!watt.monthSelected[static_cast<std::size_t>(m - 1)]) {
                continue;
            }
            if (watt.calcMode == 2) {
                add(m, Ttime(year, m, 1, 0, 0, 0).GetRepresentativeDay());
            } else {
                for (int d = 1; d <= Ttime::DaysInMonth(year, m); ++d) {
                    add(m, d);
                }
            }
        }
        break;
    default:
        break;
    }
    return days;
}

// Takes down what a walk changes, for RestoreModelInstant to put back. The panels are held by
// pointer, so they must still exist when the state is restored.
TModelInstant KeepModelInstant(Tkage& document) {
    TModelInstant kept;
    kept.Time = document.GetTime();
    const Tsun& sun = document.GetSun();
    // The values are assigned by position; their order has to follow that of the members.
    kept.Sun = {sun.Azimuth,     sun.GetAltitude(), sun.GetSinAltitude(),
                sun.Declination, sun.HourAngle,     sun.Latitude};
    for (unsigned i = 0; i < document.GetObjectCount(); ++i) {
        Tbuttai* object = document.GetObject(i);
        if (object->GetCadType() == CAD_PANEL) {
            auto* panel = static_cast<Tpanel*>(object);
            // Fixed arrays are left out, so callers can also read an empty list as a document
            // without tracking arrays.
            if (Collisions::IsTracking(*panel)) {
                kept.Tracking.push_back({panel, panel->Direction, panel->Tilt});
            }
        }
    }
    return kept;
}

// The sun is put back from the kept values and not calculated anew, so it returns exactly even if
// it did not match the document's time.
void RestoreModelInstant(Tkage& document, const TModelInstant& kept, const TColorSetting* colors) {
    document.SetTime(kept.Time);
    Tsun& sun = document.GetSun();
    sun.Azimuth = kept.Sun.Azimuth;
    sun.SetAltitude(kept.Sun.Altitude);
    sun.SetSinAltitude(kept.Sun.SinAltitude);
    sun.Declination = kept.Sun.Declination;
    sun.HourAngle = kept.Sun.HourAngle;
    sun.Latitude = kept.Sun.Latitude;
    TCadManager& model = document.GetCadManager();
    for (const TModelInstant::TAngles& array : kept.Tracking) {
        array.Panel->SetDirection(array.Direction);
        array.Panel->SetTilt(array.Tilt);
        // Comes after both angles are set, since the plates still show the last instant of the
        // walk.
        model.MakeObjectPlatesOf(array.Panel, colors);
    }
}

// Leaves the model at the instant; a caller that wants the former state back has to take
// KeepModelInstant first. Seconds are dropped, so 10:15:30 becomes minute 615, 10:15:00. The move
// is made even when the sun is below the horizon.
void MoveModelTo(Tkage& document, const Ttime& instant, const TColorSetting* colors) {
    const Ttime day(instant.GetYear(), instant.GetMonth(), instant.GetDay(), 0, 0, 0);
    SetModelMinute(document, day, instant.GetHour() * 60 + instant.GetMinute());
    TCadManager& model = document.GetCadManager();
    // The list is taken after the move and serves only to name the arrays whose plates need
    // rebuilding.
    for (const TModelInstant::TAngles& array : KeepModelInstant(document).Tracking) {
        model.MakeObjectPlatesOf(array.Panel, colors);
    }
}

// Returns the first hit in the order of the walk: day, then candidate, then minute. If the first
// candidate collides at 15:00 and the second at 9:00 of the same day, the answer is 15:00. The
// plates must match the model when the call begins, because the candidates are chosen from them.
std::optional<Ttime> FindTrackingCollision(const TSubject& subject, const std::vector<Ttime>& days,
                                           int startMinute, int endMinute, int step) {
    Tkage& document = subject.Document;
    const TModelInstant kept = KeepModelInstant(document);
    if (kept.Tracking.empty()) {
        return std::nullopt;
    }
    std::vector<const Tbuttai*> tracking;
    for (const TModelInstant::TAngles& array : kept.Tracking) {
        tracking.push_back(array.Panel);
    }
    std::vector<TTrackingIntersection> candidates;
    TrackingIntersection::CollectTrackingIntersections(Objects(document), tracking, candidates);
    // Nothing has been moved up to here, so this return needs no restoring.
    if (candidates.empty()) {
        return std::nullopt;
    }
    TCadManager& model = document.GetCadManager();
    std::optional<Ttime> found;
    for (const Ttime& day : days) {
        for (const TTrackingIntersection& candidate : candidates) {
            for (const int minute : Minutes(startMinute, endMinute, step)) {
                if (!SetModelMinute(document, day, minute)) {
                    continue; // the arrays do not move at night
                }
                model.MakeObjectPlatesOf(candidate.Panel, subject.Colors);
                for (const Tbuttai* object : candidate.Objects) {
                    // The other object is rebuilt as well, as it may be an array that has turned
                    // with the sun.
                    model.MakeObjectPlatesOf(object, subject.Colors);
                    if (Collide(subject, *candidate.Panel, *object)) {
                        found = document.GetTime();
                        break;
                    }
                }
                // The loops are left one by one instead of by a return, so that the model is
                // restored after a hit too.
                if (found) {
                    break;
                }
            }
            if (found) {
                break;
            }
        }
        if (found) {
            break;
        }
    }
    // The time found was copied before this sets the document's time back.
    RestoreModelInstant(document, kept, subject.Colors);
    return found;
}

// Tests the trees against the fixed arrays at one instant a day. Both minute lists need an entry
// for each day. Without sunUp the first minute of the range is taken, whether the sun is up or
// not.
std::optional<Ttime> FindTreeCollision(const TSubject& subject, const std::vector<Ttime>& days,
                                       const std::vector<int>& startMinutes,
                                       const std::vector<int>& endMinutes, int step, bool sunUp) {
    Tkage& document = subject.Document;
    TCadManager& model = document.GetCadManager();
    std::vector<TTree> trees;
    std::vector<Tpanel*> fixed;
    for (unsigned i = 0; i < document.GetObjectCount(); ++i) {
        Tbuttai* object = document.GetObject(i);
        if (object->GetCadType() == CAD_TREE) {
            // The walk works on copies, so the shed state and plates it sets do not touch the
            // document's trees. The month of a copy comes from UpdateShedState below.
            trees.emplace_back(static_cast<const TTree&>(*object));
            trees.back().MonthSource = nullptr;
        } else if (object->GetCadType() == CAD_PANEL &&
                   !Collisions::IsTracking(static_cast<const Tpanel&>(*object))) {
            fixed.push_back(static_cast<Tpanel*>(object));
        }
    }
    if (trees.empty() || days.empty()) {
        return std::nullopt;
    }
    const TModelInstant kept = KeepModelInstant(document);
    // Once is enough: these arrays do not follow the sun, so their plates hold for all the days.
    for (Tpanel* panel : fixed) {
        model.MakeObjectPlatesOf(panel, subject.Colors);
    }
    std::optional<Ttime> found;
    for (std::size_t d = 0; d < days.size() && !found; ++d) {
        const Ttime& day = days[d];
        // The first instant of the range (with sunUp, at which the sun is up).
        bool placed = false;
        for (const int minute : Minutes(startMinutes[d], endMinutes[d], step)) {
            // The model has to be moved first in this condition. With the operands swapped, a walk
            // without sunUp would skip the call and report the document's old time.
            if (SetModelMinute(document, day, minute) || !sunUp) {
                placed = true;
                break;
            }
        }
        // The range is empty, or the sun is not up at any of its minutes; the day is passed over.
        if (!placed) {
            continue;
        }
        for (TTree& tree : trees) {
            // The month's state is set before the plates are made, so that they show the tree as
            // it is in that month.
            tree.UpdateShedState(day.GetMonth());
            tree.MakePlates(0, subject.Colors);
            for (const Tpanel* panel : fixed) {
                if (Collide(subject, tree, *panel)) {
                    found = document.GetTime();
                    break;
                }
            }
            if (found) {
                break;
            }
        }
    }
    // Reached with or without a hit, since the loops end through the found value and not by a
    // return.
    RestoreModelInstant(document, kept, subject.Colors);
    return found;
}

} // namespace RunCheck
