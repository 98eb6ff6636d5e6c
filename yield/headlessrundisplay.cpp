#include "yield/headlessrundisplay.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"

std::string THeadlessRunDisplay::ProgressText(const Ttime& time) {
    return Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->Common.MonDayHourMinCalculating_d_d_d_d,
        time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute());
}

void THeadlessRunDisplay::Open(const TRunDisplaySettings&, const Ttime&) {
    if (out_) {
        std::fprintf(out_, "%s\n",
                     Translation::TransString().GetVesmiraIni()->Watt.Calculating.c_str());
    }
}

void THeadlessRunDisplay::StartDay(const Ttime&) {
    dayShown_ = false;
}

void THeadlessRunDisplay::ShowStepProgress(const Ttime& time) {
    // A line per step would bury the terminal: the first step of each day.
    if (dayShown_ || !out_) {
        return;
    }
    dayShown_ = true;
    std::fprintf(out_, "%s\n", ProgressText(time).c_str());
}

void THeadlessRunDisplay::Pause(const Ttime& time) {
    // Never waits; the step is shown as in the other modes.
    ShowStepProgress(time);
}

void THeadlessRunDisplay::Close() {
    if (out_) {
        std::fflush(out_);
    }
}
