#pragma once
// Collision checks over a window of the day: whether trees or tracking PV
// arrays would collide with other objects at the times the sun is up. They
// use the document's model time as their clock; on a hit they leave it at the
// first colliding moment so that the caller can show it. The step is a whole
// number of minutes; a step below 1 finds nothing.

#include "model/tree.h"

#include <vector>

class TCadManager;
class Tpanel;

struct TTreeFixedPanelCheck {
    std::vector<TTree> Trees; // copies of the document's trees
    std::vector<int> Months;
    int Day = 1;
    int Step = 1;
};

struct TTreePeriodCheck {
    std::vector<TTree> Trees;
    std::vector<int> Months, Days, StartHours, StartMinutes, EndHours, EndMinutes;
    int Step = 1;
};

struct TTrackingPanelCheck {
    Tpanel* Panel = nullptr; // the document's array under test
    std::vector<Tbuttai*> Objects;
    int Step = 1;
    int StartHour = 0, StartMinute = 0, EndHour = 23, EndMinute = 59;
};

namespace TimeWindow {

// Always restores the model time.
bool IsSunUpBetween(TCadManager& model, int month, int day, int startHour, int startMinute,
                    int endHour, int endMinute, int step);
// Each tree copy at the first sunny moment of the day of each month (searched
// into the following days, for a year at most) against the fixed arrays.
bool TreesHitFixedPanels(TCadManager& model, TTreeFixedPanelCheck check);
// Restores the model time when it finds nothing.
bool TreesCollideInPeriods(TCadManager& model, TTreePeriodCheck check);
// Aims the document's tracking arrays while it steps the window.
bool TrackingPanelCollides(TCadManager& model, TTrackingPanelCheck check);

} // namespace TimeWindow
