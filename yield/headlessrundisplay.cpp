#include "yield/headlessrundisplay.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <unistd.h>

std::string THeadlessRunDisplay::ProgressText(const Ttime& time) {
    return Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->Common.MonDayHourMinCalculating_d_d_d_d,
        time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute());
}

THeadlessRunDisplay::THeadlessRunDisplay(std::FILE* out)
    : out_(out), updatingLine_(out && ::isatty(::fileno(out)) == 1) {}

void THeadlessRunDisplay::Open(const TRunDisplaySettings&, const Ttime&) {
    shownMonth_ = -1;
    shownHour_ = -1;
    lineOpen_ = false;
    if (out_) {
        std::fprintf(out_, "%s\n",
                     Translation::TransString().GetVesmiraIni()->Watt.Calculating.c_str());
    }
}

void THeadlessRunDisplay::StartDay(const Ttime&) {}

void THeadlessRunDisplay::ShowStepProgress(const Ttime& time) {
    if (!out_) {
        return;
    }
    if (updatingLine_) {
        // The line is rewritten in place, once per simulated hour.
        const long hour = static_cast<long>(time.GetYear()) * 10000L * 100L +
                          time.GetMonth() * 10000L + time.GetDay() * 100L + time.GetHour();
        if (hour == shownHour_) {
            return;
        }
        shownHour_ = hour;
        std::fprintf(out_, "\r%s\x1b[K", ProgressText(time).c_str());
        std::fflush(out_);
        lineOpen_ = true;
        return;
    }
    // A line per step or per day would bury the log: the first step of each
    // month.
    const int month = time.GetYear() * 12 + time.GetMonth();
    if (month == shownMonth_) {
        return;
    }
    shownMonth_ = month;
    std::fprintf(out_, "%s\n", ProgressText(time).c_str());
}

void THeadlessRunDisplay::Pause(const Ttime& time) {
    // Never waits; the step is shown as in the other modes.
    ShowStepProgress(time);
}

void THeadlessRunDisplay::Close() {
    if (!out_) {
        return;
    }
    if (lineOpen_) {
        std::fputc('\n', out_);
        lineOpen_ = false;
    }
    std::fflush(out_);
}
