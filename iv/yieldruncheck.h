#pragma once
// The one check before a yield run, however the run starts: the power menu's
// Calculate, the command files' Calculation and CalcSpecificDay, the
// demonstration's yield step and the design wizard's finished design. It asks
// nothing and shows nothing: it returns what it found, each finding with its
// text from the string tables and whether it refuses the run or asks first,
// and the caller shows it in its own way (message boxes in the window, the
// failed command line in batch mode).
//
// The rules, in the order they are checked; the first refusal ends the check.
// The design stage (before the window's period dialog):
//   1. wiring: the I-V system has inverters, strings and modules per string,
//      and with the wiring of the document's arrays every inverter has a
//      wired string (refuses, `MainForm` / `Imperfect`);
//   2. tilt: every array's tilt is one the array dialog takes
//      (ObjectDialogs::IsPanelTiltAccepted; refuses, `Panel` / `Msg0`);
//   3. output control: the control's capacity table is refreshed from the
//      system, then with the control on its target and its user capacity
//      must be usable (refuses with the control's own text);
//   4. overlap: no PV array without sun tracking overlaps an object other
//      than a tree or a tracking array (the overlap list is rebuilt from the
//      model; refuses, `Message` / `ArrayIntersectError`): trees, evergreen
//      or not, are judged by the tree walk in the months of the period;
//   5. module placement: every module of the roof plan of a house, a
//      building or a PV installation section in plan input by the module
//      rule (roofplan/moduleplace.h): one under a dormer or chimney or off
//      its face refuses, naming the host, the face and how many; one in a
//      margin kept free asks, as a far station does.
// The period stage (the engine's calculation period as it will run):
//   5. module fit: with the light-irradiation factor of every month of the
//      period the module model of every array still fits (refuses with the
//      fit's own text; a period kind the engine does not know refuses
//      without a text);
//   6. tracking walk: sun-tracking arrays stepped through the period's days
//      from 0:00 to 23:59 by the engine's step never meet another object
//      (refuses, `Message` / `TrackingIntersectError`, with the instant);
//   7. tree walk: trees in the foliage of each month of the period never
//      reach a fixed array (refuses, `Message` / `TreeIntersectError`, with
//      the instant);
//   8. far station: the weather station lies near the site (asks: the window
//      asks whether to run, batch mode warns and runs).
//
// The walks change the model time, the sun and the tracking arrays' angles
// while they step and give them back before they return; the instant of a finding lets
// the window show the collision (MoveModelTo).

#include "core/ttime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Tbuttai;
class Tkage;
class Tpanel;
class Twatt;
class TIV;
class TColorSetting;

namespace RunCheck {

enum class TRule {
    Wiring,
    Tilt,
    OutputControl,
    Overlap,
    ModulePlacement,
    ModuleFit,
    TrackingCollision,
    TreeCollision,
    FarStation,
};

enum class TVerdict {
    Refuse, // the run does not start
    Ask,    // the run starts once the user agrees (batch mode: after a warning)
};

enum class TStage {
    Design, // rules 1-5
    Period, // the rules after
    Whole,  // all
};

struct TFinding {
    TRule Rule = TRule::Wiring;
    TVerdict Verdict = TVerdict::Refuse;
    std::string Text;
    // The first colliding instant of a walk.
    std::optional<Ttime> At;
};

// What a run is made of. Collide tells whether two objects with their plates
// made for the model time collide; Tbuttai::Intersects when empty.
struct TSubject {
    Tkage& Document;
    const TIV& IV;
    Twatt& Watt;
    const TColorSetting* Colors = nullptr;
    std::function<bool(const Tbuttai& a, const Tbuttai& b)> Collide;
};

std::vector<TFinding> CheckYieldRun(const TSubject& subject, TStage stage);
// One rule of the check; nothing when it passes.
std::optional<TFinding> CheckYieldRule(const TSubject& subject, TRule rule);

// The refusal among the findings; null when the run may start.
const TFinding* FindRefusal(const std::vector<TFinding>& findings);

// ---- the rules one by one, for the runs that share them ----

// Rule 1. Changes nothing.
bool IsWiringComplete(const Tkage& document, const TIV& iv);
// Rule 5 for one month; the fit's text, empty when every module fits.
std::string ModuleFitFault(const Tkage& document, const Twatt& watt, int month);
// The days of the engine's period in order: the one day, the month's days,
// the representative days or every day of the selected months.
std::vector<Ttime> YieldPeriodDays(const Twatt& watt);

// The model instant a walk gives back: the time, the sun's position as it
// stood (which the document saves, and which a file may hold for another
// clock than the site's now) and the angles of the sun-tracking arrays.
struct TModelInstant {
    Ttime Time;
    struct TSunPosition {
        double Azimuth = 0.0;
        double Altitude = 0.0;
        double SinAltitude = 0.0;
        double Declination = 0.0;
        double HourAngle = 0.0;
        double Latitude = 0.0;
    } Sun;
    struct TAngles {
        Tpanel* Panel = nullptr;
        double Direction = 0.0;
        double Tilt = 0.0;
    };
    std::vector<TAngles> Tracking;
};
TModelInstant KeepModelInstant(Tkage& document);
void RestoreModelInstant(Tkage& document, const TModelInstant& kept, const TColorSetting* colors);
// The model at the instant: time, sun and the tracking arrays following it.
void MoveModelTo(Tkage& document, const Ttime& instant, const TColorSetting* colors);

// The tracking walk over days, each from the start to the end minute by step
// (a step below 1: the start only); the first collision's instant. The model
// is given back.
std::optional<Ttime> FindTrackingCollision(const TSubject& subject, const std::vector<Ttime>& days,
                                           int startMinute, int endMinute, int step);
// Copies of the trees at the months of the days tested against the fixed
// arrays at the first instant of each day's range (start and end minutes by
// step; with sunUp the first at which the sun is up); the first hit's
// instant. The model is given back.
std::optional<Ttime> FindTreeCollision(const TSubject& subject, const std::vector<Ttime>& days,
                                       const std::vector<int>& startMinutes,
                                       const std::vector<int>& endMinutes, int step, bool sunUp);

} // namespace RunCheck
