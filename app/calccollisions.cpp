// The collision pre-checks of the window's runs: the yield run's walks are
// rules of the check before a yield run (iv/yieldruncheck.h); the continuous
// display and the locus run walk their own days with the same walks. The
// model time is given back unless the user asks to see a collision.

#include "app/calccommands.h"

#include "app/applicationcore.h"
#include "app/calcmessages.h"
#include "iv/yieldruncheck.h"

#include <algorithm>

namespace App {

namespace {

int MinuteOf(const Ttime& time) {
    return time.GetHour() * 60 + time.GetMinute();
}

} // namespace

std::vector<Ttime> TCalcCommands::YieldPeriodDays() const {
    return RunCheck::YieldPeriodDays(core_.GetWatt());
}

bool TCalcCommands::CheckTrackingCollisions() {
    return !PassesRunRule(RunCheck::TRule::TrackingCollision);
}

bool TCalcCommands::CheckTreeCollisions() {
    return !PassesRunRule(RunCheck::TRule::TreeCollision);
}

bool TCalcCommands::AnswerWalk(const std::optional<Ttime>& found, const std::string& text) {
    if (found) {
        return AnswerCollisionAt(text, *found);
    }
    return false;
}

bool TCalcCommands::CheckSimulationTrackingCollisions() {
    const Tkage& document = *core_.GetDocument();
    const Ttime& now = document.GetTime();
    const std::vector<Ttime> day{Ttime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0)};
    return AnswerWalk(RunCheck::FindTrackingCollision(RunCheckSubject(), day,
                                                      MinuteOf(document.SimStart),
                                                      MinuteOf(document.SimEnd), document.SimStep),
                      CalcMessages::Texts().Message.TrackingIntersectError);
}

bool TCalcCommands::CheckLocusTrackingCollisions(const std::vector<Shadow::TCalcTime>& list) {
    const Tkage& document = *core_.GetDocument();
    std::vector<Ttime> days;
    for (const Shadow::TCalcTime& entry : list) {
        days.emplace_back(entry.Start.GetYear(), entry.Start.GetMonth(), entry.Start.GetDay(), 0, 0,
                          0);
    }
    return AnswerWalk(RunCheck::FindTrackingCollision(RunCheckSubject(), days,
                                                      MinuteOf(document.SimStart),
                                                      MinuteOf(document.SimEnd), document.SimStep),
                      CalcMessages::Texts().Message.TrackingIntersectError);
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
    return AnswerWalk(
        RunCheck::FindTreeCollision(RunCheckSubject(), days, starts, ends, document.SimStep, false),
        CalcMessages::Texts().Message.TreeIntersectError);
}

} // namespace App
