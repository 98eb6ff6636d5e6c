/*
 * Moves the model's clock in steps of whole minutes and tests objects for intersection at the
 * moments where it stops. The clock is shared state: the helpers change it in place, and SunUpNow
 * recomputes the sun from it. The tree checks look at one sunny moment per month or period, while
 * the tracking check walks on to the end of its window. In each of them the moving parts get new
 * plates after the clock is set and before Intersects is asked.
 */
#include "document/timewindow.h"

#include "document/cadmanager.h"
#include "model/cadtype.h"
#include "model/panel.h"

#include <algorithm>

namespace TimeWindow {

namespace {

// A search for sunrise gives up after a year: at a pole, or when the clock
// has reached its end and stands still.
constexpr int kSearchMinutes = 366 * 24 * 60;

// Recomputes the model's sun for the site and the clock before asking, so a call also leaves the
// sun at the clock's present moment.
bool SunUpNow(TCadManager& model) {
    model.GetSun().CalcPosition(model.GetSetubi(), model.GetTime());
    return model.GetSun().IsAboveHorizon(false);
}

// The sum may pass 59, as 50 + 15 = 65 does; the searches count on SetMinute to carry the excess
// into the hour and the day.
void AddMinutes(Ttime& time, int step) {
    time.SetMinute(time.GetMinute() + step);
}

// Steps the model time until the sun is up; false when it does not rise.
bool StepUntilSunUp(TCadManager& model, int step) {
    Ttime& time = model.GetTime();
    // The starting moment itself is tested too, so a step of 60 gives at most 527040 / 60 + 1 =
    // 8785 tests.
    for (int waited = 0; waited <= kSearchMinutes; waited += step) {
        if (SunUpNow(model)) {
            return true;
        }
        const int32_t before = time.GetTotalSeconds();
        AddMinutes(time, step);
        if (time.GetTotalSeconds() == before) {
            return false;
        }
    }
    return false;
}

// Leaves the year and the seconds of the clock as they are.
void SetClock(Ttime& time, int month, int day, int hour, int minute) {
    time.SetMonth(month);
    time.SetDay(day);
    time.SetHour(hour);
    time.SetMinute(minute);
}

// The month source is lent to the tree only while its plates are made. It holds a reference to the
// model, and clearing it keeps that reference from staying behind in the tree.
void Rebuild(TTree& tree, TCadManager& model) {
    tree.MonthSource = [&model] { return model.GetTime().GetMonth(); };
    tree.MakePlates(0, nullptr);
    tree.MonthSource = nullptr;
}

// The type is tested first because the cast to Tpanel is valid only for an object of that kind.
bool IsFixedPanel(const Tbuttai* o) {
    return o->GetCadType() == CAD_PANEL &&
           static_cast<const Tpanel*>(o)->TrackingType == PANEL_TUIBI_NASI;
}

// Not the opposite of IsFixedPanel: both answer false for an object that is no array.
bool IsTrackingPanel(const Tbuttai* o) {
    return o->GetCadType() == CAD_PANEL &&
           static_cast<const Tpanel*>(o)->TrackingType != PANEL_TUIBI_NASI;
}

} // namespace

bool IsSunUpBetween(TCadManager& model, int month, int day, int startHour, int startMinute,
                    int endHour, int endMinute, int step) {
    if (step < 1) {
        return false;
    }
    Ttime& time = model.GetTime();
    const Ttime saved = time;
    SetClock(time, month, day, startHour, startMinute);
    bool up = SunUpNow(model);
    if (!up) {
        // Built after the clock was set, so the end falls on the day asked for. The end is
        // inclusive: from 4:00 to 6:00 with a step of 45 the moments are 4:00, 4:45 and 5:30, and
        // 6:15 is past it.
        const Ttime end(time.GetYear(), time.GetMonth(), time.GetDay(), endHour, endMinute, 0);
        while (!(end < time)) {
            if (SunUpNow(model)) {
                up = true;
                break;
            }
            // A clock that no longer advances would never pass the end, and the loop would not
            // finish.
            const int32_t before = time.GetTotalSeconds();
            AddMinutes(time, step);
            if (time.GetTotalSeconds() == before) {
                break;
            }
        }
    }
    // Only the clock goes back. The sun keeps the position of the last moment tested.
    time = saved;
    return up;
}

bool TreesHitFixedPanels(TCadManager& model, TTreeFixedPanelCheck check) {
    if (check.Step < 1) {
        return false;
    }
    Ttime& time = model.GetTime();
    for (const int month : check.Months) {
        for (TTree& tree : check.Trees) {
            // Set again for each tree, since the search for the tree before has moved the clock on
            // from midnight.
            SetClock(time, month, check.Day, 0, 0);
            if (!StepUntilSunUp(model, check.Step)) {
                continue; // no sunrise to look at
            }
            Rebuild(tree, model);
            for (const Tbuttai* o : model.Elements()) {
                if (IsFixedPanel(o) && Tbuttai::Intersects(tree, *o)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool TreesCollideInPeriods(TCadManager& model, TTreePeriodCheck check) {
    if (check.Step < 1) {
        return false;
    }
    Ttime& time = model.GetTime();
    const Ttime saved = time;
    // The six lists are read in parallel, entry i of each making up one period; the shortest list
    // sets the count and surplus entries are ignored.
    const std::size_t periods =
        std::min({check.Months.size(), check.Days.size(), check.StartHours.size(),
                  check.StartMinutes.size(), check.EndHours.size(), check.EndMinutes.size()});
    for (std::size_t i = 0; i < periods; ++i) {
        // StepUntilSunUp knows no end time and would run on past a dark period to a later sunrise.
        // Asking first makes sure that its search stops inside the period.
        if (!IsSunUpBetween(model, check.Months[i], check.Days[i], check.StartHours[i],
                            check.StartMinutes[i], check.EndHours[i], check.EndMinutes[i],
                            check.Step)) {
            continue;
        }
        SetClock(time, check.Months[i], check.Days[i], check.StartHours[i], check.StartMinutes[i]);
        if (!StepUntilSunUp(model, check.Step)) {
            continue;
        }
        for (TTree& tree : check.Trees) {
            Rebuild(tree, model);
        }
        for (std::size_t k = 0; k < check.Trees.size(); ++k) {
            // Starting at k + 1 tests each pair once and no tree against itself.
            for (std::size_t l = k + 1; l < check.Trees.size(); ++l) {
                if (Tbuttai::Intersects(check.Trees[k], check.Trees[l])) {
                    return true;
                }
            }
        }
        for (TTree& tree : check.Trees) {
            Rebuild(tree, model);
            for (const Tbuttai* o : model.Elements()) {
                // The model's own trees are left out because the checked trees are copies of them,
                // and a copy would hit its original.
                if (o->GetCadType() != CAD_TREE && !IsTrackingPanel(o) &&
                    Tbuttai::Intersects(tree, *o)) {
                    return true;
                }
            }
        }
    }
    time = saved;
    return false;
}

bool TrackingPanelCollides(TCadManager& model, TTrackingPanelCheck check) {
    if (check.Step < 1 || !check.Panel) {
        return false;
    }
    // The walk builds the plates of the model's objects below: whatever holds
    // plates of theirs takes fresh ones (no paint comes in between).
    model.RenewPlateGeneration();
    for (Tbuttai* o : check.Objects) {
        if (o->GetCadType() == CAD_TREE) {
            o->MakePlates(0, nullptr);
        }
    }
    Ttime& time = model.GetTime();
    // Fixed before the clock moves. It also keeps the date to which the clock returns for each
    // object.
    const Ttime end(time.GetYear(), time.GetMonth(), time.GetDay(), check.EndHour, check.EndMinute,
                    0);
    for (Tbuttai* object : check.Objects) {
        if (!IsSunUpBetween(model, time.GetMonth(), time.GetDay(), check.StartHour,
                            check.StartMinute, check.EndHour, check.EndMinute, check.Step)) {
            return false;
        }
        // The walk for the object before may have left the clock beyond the window, so the start
        // is set up afresh from the date in end.
        time.SetYear(end.GetYear());
        time.SetMonthDay(end.GetMonth(), end.GetDay());
        time.SetHour(check.StartHour);
        time.SetMinute(check.StartMinute);
        if (!StepUntilSunUp(model, check.Step)) {
            return false;
        }
        while (!(end < time)) {
            // Called for the sun position it computes, not for its answer: the arrays are aimed
            // next, and their plates are built after that. The walk does not stop at sunset.
            SunUpNow(model);
            model.UpdateTrackingPanels();
            check.Panel->MakePlates(0, nullptr);
            // Other objects do not follow the sun and keep the plates they have.
            if (IsTrackingPanel(object)) {
                object->MakePlates(0, nullptr);
            }
            if (Tbuttai::Intersects(*check.Panel, *object)) {
                return true;
            }
            const int32_t before = time.GetTotalSeconds();
            AddMinutes(time, check.Step);
            if (time.GetTotalSeconds() == before) {
                break;
            }
        }
    }
    return false;
}

} // namespace TimeWindow
