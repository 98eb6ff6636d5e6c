// The collision walks before a simulation: sun-tracking PV arrays stepped
// through the days of a period, and trees in the foliage of each month,
// against the objects they could reach. The model time walks with them and
// is given back unless the user asks to see a collision.

#include "app/calccommands.h"

#include "app/applicationcore.h"
#include "app/calcmessages.h"
#include "document/trackingintersection.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/tree.h"

#include <algorithm>

namespace App {

namespace {

constexpr int kLastMinute = 23 * 60 + 59;

struct TTrackingAngles {
    Tpanel* panel;
    double direction;
    double tilt;
};

std::vector<TTrackingAngles> TrackingArrays(Tkage& document) {
    std::vector<TTrackingAngles> arrays;
    for (unsigned i = 0; i < document.GetObjectCount(); ++i) {
        Tbuttai* object = document.GetObject(i);
        if (object->GetCadType() == CAD_PANEL) {
            auto* panel = static_cast<Tpanel*>(object);
            if (Collisions::IsTracking(*panel)) {
                arrays.push_back({panel, panel->Direction, panel->Tilt});
            }
        }
    }
    return arrays;
}

std::vector<Tbuttai*> Objects(const Tkage& document) {
    std::vector<Tbuttai*> objects;
    for (unsigned i = 0; i < document.GetObjectCount(); ++i) {
        objects.push_back(document.GetObject(i));
    }
    return objects;
}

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

int MinuteOf(const Ttime& time) {
    return time.GetHour() * 60 + time.GetMinute();
}

} // namespace

bool TCalcCommands::Collide(const Tbuttai& a, const Tbuttai& b) const {
    return CollisionTest ? CollisionTest(a, b) : Tbuttai::Intersects(a, b);
}

bool TCalcCommands::SetModelMinute(const Ttime& day, int minute) {
    Tkage& document = *core_.GetDocument();
    Ttime time(day.GetYear(), day.GetMonth(), day.GetDay(), minute / 60, minute % 60, 0);
    document.SetTime(time);
    Tsun& sun = document.GetSun();
    sun.CalcPosition(document.GetSetubi(), document.GetTime());
    document.UpdateTrackingArrays();
    return sun.IsAboveHorizon(false);
}

std::vector<Ttime> TCalcCommands::YieldPeriodDays() const {
    const Twatt& watt = core_.GetWatt();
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

bool TCalcCommands::WalkTrackingCollisions(const std::vector<Ttime>& days, int startMinute,
                                           int endMinute, int step) {
    Tkage& document = *core_.GetDocument();
    const std::vector<TTrackingAngles> arrays = TrackingArrays(document);
    if (arrays.empty()) {
        return false;
    }
    std::vector<const Tbuttai*> tracking;
    for (const TTrackingAngles& array : arrays) {
        tracking.push_back(array.panel);
    }
    std::vector<TTrackingIntersection> candidates;
    TrackingIntersection::CollectTrackingIntersections(Objects(document), tracking, candidates);
    if (candidates.empty()) {
        return false;
    }
    TCadManager& model = document.GetCadManager();
    const Ttime kept = document.GetTime();
    bool found = false;
    for (const Ttime& day : days) {
        for (const TTrackingIntersection& candidate : candidates) {
            for (const int minute : Minutes(startMinute, endMinute, step)) {
                if (!SetModelMinute(day, minute)) {
                    continue; // the arrays do not move at night
                }
                model.MakeObjectPlatesOf(candidate.Panel, &core_.ColorSetting);
                for (const Tbuttai* object : candidate.Objects) {
                    model.MakeObjectPlatesOf(object, &core_.ColorSetting);
                    if (Collide(*candidate.Panel, *object)) {
                        found = true;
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
        if (found) {
            break;
        }
    }
    ShowModelTime();
    auto restore = [&] {
        document.SetTime(kept);
        document.GetSun().CalcPosition(document.GetSetubi(), document.GetTime());
        for (const TTrackingAngles& array : arrays) {
            array.panel->SetDirection(array.direction);
            array.panel->SetTilt(array.tilt);
            model.MakeObjectPlatesOf(array.panel, &core_.ColorSetting);
        }
        ShowModelTime();
    };
    if (found) {
        return AnswerCollision(CalcMessages::Texts().Message.TrackingIntersectError, restore);
    }
    restore();
    return false;
}

bool TCalcCommands::WalkTreeCollisions(const std::vector<Ttime>& days,
                                       const std::vector<int>& startMinutes,
                                       const std::vector<int>& endMinutes, int step, bool sunUp) {
    Tkage& document = *core_.GetDocument();
    TCadManager& model = document.GetCadManager();
    std::vector<TTree> trees;
    std::vector<Tpanel*> fixed;
    for (unsigned i = 0; i < document.GetObjectCount(); ++i) {
        Tbuttai* object = document.GetObject(i);
        if (object->GetCadType() == CAD_TREE) {
            trees.emplace_back(static_cast<const TTree&>(*object));
            trees.back().MonthSource = nullptr;
        } else if (object->GetCadType() == CAD_PANEL &&
                   !Collisions::IsTracking(static_cast<const Tpanel&>(*object))) {
            fixed.push_back(static_cast<Tpanel*>(object));
        }
    }
    for (Tpanel* panel : fixed) {
        model.MakeObjectPlatesOf(panel, &core_.ColorSetting);
    }
    for (std::size_t d = 0; d < days.size(); ++d) {
        const Ttime& day = days[d];
        // The first instant of the range (with sunUp, at which the sun is up).
        bool placed = false;
        for (const int minute : Minutes(startMinutes[d], endMinutes[d], step)) {
            if (SetModelMinute(day, minute) || !sunUp) {
                placed = true;
                break;
            }
        }
        if (!placed) {
            continue;
        }
        for (TTree& tree : trees) {
            tree.UpdateShedState(day.GetMonth());
            tree.MakePlates(0, &core_.ColorSetting);
            for (const Tpanel* panel : fixed) {
                if (Collide(tree, *panel)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool TCalcCommands::CheckTrackingCollisions() {
    return WalkTrackingCollisions(YieldPeriodDays(), 0, kLastMinute, core_.GetWatt().intervalMinutes);
}

bool TCalcCommands::CheckTreeCollisions() {
    Tkage& document = *core_.GetDocument();
    if (document.GetTreeCount() == 0) {
        return false;
    }
    const Twatt& watt = core_.GetWatt();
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
    if (days.empty()) {
        return false;
    }
    const Ttime kept = document.GetTime();
    const std::vector<int> starts(days.size(), 0);
    const std::vector<int> ends(days.size(), kLastMinute);
    const bool found = WalkTreeCollisions(days, starts, ends, watt.intervalMinutes, true);
    auto restore = [&] {
        document.SetTime(kept);
        ShowModelTime();
    };
    ShowModelTime();
    if (found) {
        return AnswerCollision(CalcMessages::Texts().Message.TreeIntersectError, restore);
    }
    restore();
    return false;
}

bool TCalcCommands::CheckSimulationTrackingCollisions() {
    const Tkage& document = *core_.GetDocument();
    const Ttime& now = document.GetTime();
    const std::vector<Ttime> day{Ttime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0)};
    return WalkTrackingCollisions(day, MinuteOf(document.SimStart), MinuteOf(document.SimEnd),
                                  document.SimStep);
}

bool TCalcCommands::CheckLocusTrackingCollisions(const std::vector<Shadow::TCalcTime>& list) {
    const Tkage& document = *core_.GetDocument();
    std::vector<Ttime> days;
    for (const Shadow::TCalcTime& entry : list) {
        days.emplace_back(entry.Start.GetYear(), entry.Start.GetMonth(), entry.Start.GetDay(), 0,
                          0, 0);
    }
    return WalkTrackingCollisions(days, MinuteOf(document.SimStart), MinuteOf(document.SimEnd),
                                  document.SimStep);
}

bool TCalcCommands::CheckLocusTreeCollisions(const std::vector<Shadow::TCalcTime>& list) {
    Tkage& document = *core_.GetDocument();
    if (document.GetTreeCount() == 0) {
        return false;
    }
    // The first entry of each month stands for it.
    std::vector<Ttime> days;
    std::vector<int> starts;
    std::vector<int> ends;
    for (const Shadow::TCalcTime& entry : list) {
        const int month = entry.Start.GetMonth();
        if (std::any_of(days.begin(), days.end(),
                        [month](const Ttime& d) { return d.GetMonth() == month; })) {
            continue;
        }
        days.emplace_back(entry.Start.GetYear(), month, entry.Start.GetDay(), 0, 0, 0);
        starts.push_back(MinuteOf(entry.Start));
        ends.push_back(MinuteOf(entry.End));
    }
    const Ttime kept = document.GetTime();
    const bool found = WalkTreeCollisions(days, starts, ends, document.SimStep, false);
    auto restore = [&] {
        document.SetTime(kept);
        ShowModelTime();
    };
    if (found) {
        ShowModelTime();
        return AnswerCollision(CalcMessages::Texts().Message.TreeIntersectError, restore);
    }
    document.SetTime(kept);
    return false;
}

} // namespace App
