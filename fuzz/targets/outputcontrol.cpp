// Output-power control records: a pattern, a schedule, a pattern model, the
// controlled capacities, the whole control record of the yield settings and
// an .ocp file. The first input byte chooses the reader. A refused read must
// leave its object exactly as it was, and whatever was read must answer its
// queries and write again.

#include "fuzz/fuzztarget.h"

#include "yield/outputpowercontrol.h"

namespace FuzzOutputControl {

using namespace PowerControl;

// The values double as the first input byte, which Read reduces modulo kKindCount: byte 8 gives 8
// % 6 = 2, kModel. A new reader goes before kKindCount, and adding one changes what existing
// inputs above the old range select.
enum TKind { kPattern, kSchedule, kModel, kCapacity, kControl, kOcpFile, kKindCount };

template <class T> std::string Stored(const T& object) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { object.Write(f); });
}
// Being no template, this overload wins for a whole control, whose Write takes a second argument.
// False gives the record that control.Read is tried on, true the form used for the .ocp seed.
std::string Stored(const TOutputPowerControl& control) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { control.Write(f, false); });
}

// Runs read on the object in place and compares the bytes Write gives before and after, so a
// refused read that changed something Write does not store would pass unnoticed. The last Stored
// call drops its result; it is there to run the writer on whatever the object now holds.
template <class T, class TRead> void Checked(T& object, TRead read) {
    const std::string before = Stored(object);
    if (!read(object)) {
        VSM_FUZZ_CHECK(Stored(object) == before);
    }
    Stored(object);
}

// A control away from the defaults, so that a refused read has something to keep.
TOutputPowerControl Sample() {
    TOutputPowerControl control;
    control.SetReferenceYear(2024);
    control.Enabled = true;
    control.SetTarget(TargetUser);
    control.Capacity.InverterCount = 2;
    control.Capacity.PvCapacities = {5.0, 4.0};
    control.Capacity.InverterCapacities = {4.5, 4.0};
    control.Capacity.HasInverterRatings = true;
    control.SetUserCapacities({3.0, 2.0});
    TPattern half;
    half.Id = 3;
    half.Color = 0x00FF00;
    half.SetRate(PatternTimeOf(11, 30), 50.0);
    std::vector<TPattern> patterns;
    // The list is fetched, extended and set back whole, because SetPatterns takes the full list
    // and not one addition.
    control.GetPatterns(patterns);
    patterns.push_back(half);
    control.SetPatterns(patterns);
    control.SetPatternIdOfDay(Ttime(2016, 5, 5, 0, 0, 0), 3);
    // Sample adds pattern 3 but none with id 9, so this day tries an id that was not set up here.
    control.SetPatternIdOfDay(Ttime(2016, 5, 6, 0, 0, 0), 9);
    // Applied last, after the patterns and both days are in place.
    control.Apply();
    return control;
}

// The queries every model must answer after any read.
void Exercise(const TPatternModel& model) {
    // Holds after a refused read as well, since the callers come here whether or not the read
    // succeeded.
    VSM_FUZZ_CHECK(model.GetPatternCount() >= 1);
    const Ttime day(2016, 5, 5, 12, 0, 0);
    model.GetRateAt(day);
    model.GetColorOfDay(day);
    TPatternChart chart;
    DrawPatternChart(model.GetPatternById(model.GetPatternIdOfDay(day)), chart);
    // RemoveUnusedDays changes the model, which is const here, so it works on a copy.
    TPatternModel copy = model;
    copy.RemoveUnusedDays();
}

void Exercise(const TOutputPowerControl& control) {
    Exercise(control.Model);
    Exercise(control.AppliedModel);
    const Ttime step(1970, 5, 5, 12, 0, 0);
    // The sample has two inverters, so 0 and 1 are real indexes while -1 and 2 lie outside them.
    // After an accepted read the count may differ, and the queries must still answer.
    for (int inverter = -1; inverter < 3; ++inverter) {
        control.LimitPower(4.0, step, inverter);
        control.GetControlledCapacity(inverter);
    }
    control.GetMaxAppliedRate(Ttime(2016, 5, 5, 4, 0, 0), Ttime(2016, 5, 5, 20, 0, 0));
    control.IsRatioAcceptable();
    control.Capacity.HasUserCapacities();
    TOutputPowerControl applied = control;
    applied.Apply();
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data, ".ocp");
    HBINFILE file = input.Open();
    switch (selector % kKindCount) {
    case kPattern: {
        // Held by value, as the control that Sample returns is gone after this statement.
        TPattern pattern = Sample().GetPatternById(3);
        Checked(pattern, [&](TPattern& p) { return p.Read(file); });
        pattern.GetRateAt(PatternTimeOf(12, 0));
        break;
    }
    case kSchedule: {
        TSchedule schedule = Sample().Model.GetSchedule();
        Checked(schedule, [&](TSchedule& s) { return s.Read(file); });
        break;
    }
    case kModel: {
        TPatternModel model = Sample().Model;
        Checked(model, [&](TPatternModel& m) { return m.Read(file); });
        Exercise(model);
        break;
    }
    case kCapacity: {
        TCapacity capacity = Sample().Capacity;
        Checked(capacity, [&](TCapacity& c) { return c.Read(file); });
        // The capacities are asked for every target number from 0 to 3, whichever target the
        // sample itself uses.
        for (int target = 0; target < 4; ++target) {
            capacity.IsRatioAcceptable(static_cast<TControlTarget>(target));
            capacity.GetCapacity(static_cast<TControlTarget>(target), -1);
        }
        capacity.ApplyUserCapacities();
        break;
    }
    case kControl: {
        TOutputPowerControl control = Sample();
        Checked(control, [&](TOutputPowerControl& c) { return c.Read(file); });
        Exercise(control);
        break;
    }
    // Reached for kOcpFile alone, as the modulo leaves no other value. LoadFromFile opens the file
    // by its path, so the handle opened above is not used.
    default: {
        TOutputPowerControl control = Sample();
        const TOutputPowerControl before = control;
        if (control.LoadFromFile(input.Path())) {
            // Only the year and the patterns with their schedule come from a file.
            VSM_FUZZ_CHECK(control.Enabled == before.Enabled && control.Target == before.Target &&
                           control.Capacity == before.Capacity &&
                           control.AppliedModel == before.AppliedModel);
        } else {
            // The whole objects are compared, not their written bytes as in Checked, so members
            // that Write leaves out count too.
            VSM_FUZZ_CHECK(control == before);
        }
        Exercise(control);
        break;
    }
    }
}

// The kind is below kKindCount, so Read's modulo gives it back unchanged and each seed reaches the
// reader it was written for.
std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

void Seeds(const Fuzz::TSeedSink& seed) {
    const TOutputPowerControl control = Sample();
    seed("pattern", Kind(kPattern) + Stored(control.GetPatternById(3)));
    seed("schedule", Kind(kSchedule) + Stored(control.Model.GetSchedule()));
    seed("model", Kind(kModel) + Stored(control.Model));
    seed("capacity", Kind(kCapacity) + Stored(control.Capacity));
    seed("control", Kind(kControl) + Stored(control));
    seed("ocp", Kind(kOcpFile) + Fuzz::WrittenBytes([&](HBINFILE f) { control.Write(f, true); }));
}

} // namespace FuzzOutputControl

VSM_FUZZ_TARGET(outputcontrol, FuzzOutputControl::Read, FuzzOutputControl::Seeds)
