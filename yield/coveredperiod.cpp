#include "yield/coveredperiod.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/watt.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The last month a run of selected months was asked for; 12 when none is
// recorded as selected.
int LastSelectedMonth(const Twatt& watt) {
    const std::array<bool, 12>& months = watt.GetResultMonths();
    for (int month = 12; month >= 1; --month) {
        if (months[static_cast<std::size_t>(month - 1)]) {
            return month;
        }
    }
    return 12;
}

// Midnight after the last day of the period asked, in the records' year.
Ttime AskedEnd(const Twatt& watt, const Ttime& first) {
    const int year = first.GetYear();
    switch (watt.GetResultCalcMode()) {
    case 0:
        return Ttime(Ttime(year, first.GetMonth(), first.GetDay(), 0, 0, 0).GetTotalSeconds() +
                     86400);
    case 1:
        return Ttime(Ttime(year, first.GetMonth(), Ttime::DaysInMonth(year, first.GetMonth()), 0,
                           0, 0)
                         .GetTotalSeconds() +
                     86400);
    case 2: {
        const int month = LastSelectedMonth(watt);
        const int day = Ttime(year, month, 1, 0, 0, 0).GetRepresentativeDay();
        return Ttime(Ttime(year, month, day, 0, 0, 0).GetTotalSeconds() + 86400);
    }
    default: {
        const int month = LastSelectedMonth(watt);
        return Ttime(Ttime(year, month, Ttime::DaysInMonth(year, month), 0, 0, 0).GetTotalSeconds() +
                     86400);
    }
    }
}

// The last record that is a step of the run: a run of selected months keeps a
// zero record at midnight of every day of the months it passes over (of
// their representative day in a run of those days), the months after its
// last selected one among them.
const TDataEachTime& LastRunRecord(const Twatt& watt) {
    const std::vector<TDataEachTime>& records = watt.results;
    if (watt.GetResultCalcMode() == 2 || watt.GetResultCalcMode() == 3) {
        const std::array<bool, 12>& months = watt.GetResultMonths();
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            const int month = Ttime(it->time.GetTotalSeconds()).GetMonth();
            if (month >= 1 && month <= 12 && months[static_cast<std::size_t>(month - 1)]) {
                return *it;
            }
        }
    }
    return records.back();
}

std::string StepText(const Ttime& t) {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    return Localisation::FormatText(ini.Common.MonDayHourMin_d_d_d_d, t.GetMonth(), t.GetDay(),
                                    t.GetHour(), t.GetMinute());
}

} // namespace

TCoveredPeriod CoveredPeriod(const Twatt& watt) {
    TCoveredPeriod period;
    const std::vector<TDataEachTime>& records = watt.results;
    if (records.empty()) {
        return period;
    }
    period.records = true;
    period.first = Ttime(records.front().time.GetTotalSeconds());
    period.last = Ttime(records.back().time.GetTotalSeconds());
    period.calcMode = watt.GetResultCalcMode();
    period.months = watt.GetResultMonths();
    // A result that recorded no month asked for ran to the year's end (as
    // its asked end says): every month was asked for.
    if (std::none_of(period.months.begin(), period.months.end(), [](bool asked) { return asked; })) {
        period.months.fill(true);
    }
    // A run still going has not stopped: its records end where it is now.
    if (watt.RunInProgress()) {
        return period;
    }
    // The records' own step: a whole last day ends within one step of midnight.
    // The shortest gap between two records: a run of selected months keeps
    // one record a day in the months it passes over. Records without a step
    // between them are no run's series: nothing to tell.
    int step = 0;
    for (std::size_t k = 1; k < records.size(); ++k) {
        const int gap = records[k].time.GetTotalSeconds() - records[k - 1].time.GetTotalSeconds();
        if (gap > 0 && (step == 0 || gap < step)) {
            step = gap;
        }
    }
    if (step <= 0) {
        return period;
    }
    period.step = step;
    const int end = AskedEnd(watt, period.first).GetTotalSeconds();
    // Records of whole days start within one step of midnight: their last day
    // ends within one step of the next. Records of a day's data hours alone
    // are told by their days.
    const int firstOfDay = period.first.GetHour() * 3600 + period.first.GetMinute() * 60 +
                           period.first.GetSecond();
    const Ttime last(LastRunRecord(watt).time.GetTotalSeconds());
    const int lastDayEnd =
        Ttime(last.GetYear(), last.GetMonth(), last.GetDay(), 0, 0, 0).GetTotalSeconds() + 86400;
    period.cut = firstOfDay < step ? last.GetTotalSeconds() + step < end : lastDayEnd < end;
    return period;
}

std::string CutPeriodText(const Twatt& watt) {
    return CutPeriodText(CoveredPeriod(watt));
}

bool CoversWholeYear(const TCoveredPeriod& period) {
    if (period.cut) {
        return false;
    }
    if (!period.records) {
        return true;
    }
    // A run of one day or of one month covers one month (a day stands for
    // its month); twelve representative days stand for the year when every
    // month's day was run, and pass over the months not asked for as a run
    // of selected months does.
    switch (period.calcMode) {
    case 0:
    case 1:
        return false;
    case 2:
    case 3:
        return std::all_of(period.months.begin(), period.months.end(),
                           [](bool asked) { return asked; });
    default:
        return true;
    }
}

double CoveredShareOfMonth(const TCoveredPeriod& period, int month) {
    if (month < 1 || month > 12 || CoversWholeYear(period)) {
        return 1.0;
    }
    if (!period.cut) {
        switch (period.calcMode) {
        case 0:
        case 1:
            return month == period.first.GetMonth() ? 1.0 : 0.0;
        case 2:
        case 3:
            return period.months[static_cast<std::size_t>(month - 1)] ? 1.0 : 0.0;
        default:
            return 1.0;
        }
    }
    if ((period.calcMode == 2 || period.calcMode == 3) &&
        !period.months[static_cast<std::size_t>(month - 1)]) {
        return 0.0;
    }
    const Ttime& last = period.last;
    if (month < period.first.GetMonth() || month > last.GetMonth()) {
        return 0.0;
    }
    if (month < last.GetMonth()) {
        return 1.0;
    }
    // The last record's month: its days (its day for a run of days) up to
    // the end of the last record's step.
    const int year = last.GetYear();
    const bool days = period.calcMode == 0 || period.calcMode == 2;
    const double from =
        Ttime(year, month, days ? last.GetDay() : 1, 0, 0, 0).GetTotalSeconds();
    const double length = 86400.0 * (days ? 1 : Ttime::DaysInMonth(year, month));
    const double end = static_cast<double>(last.GetTotalSeconds()) + period.step;
    return std::clamp((end - from) / length, 0.0, 1.0);
}

std::string CutPeriodShortText(const TCoveredPeriod& period) {
    if (!period.cut) {
        return {};
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    return Localisation::FormatText(ini.CutRun.RecordsTo, StepText(period.last));
}

std::string CutPeriodText(const TCoveredPeriod& period) {
    if (!period.cut) {
        return {};
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    return Localisation::FormatText(ini.CutRun.Records, StepText(period.first),
                                    StepText(period.last));
}

std::string PartYearText(const TCoveredPeriod& period) {
    if (period.cut) {
        return CutPeriodText(period);
    }
    if (CoversWholeYear(period)) {
        return {};
    }
    std::string months;
    for (int month = 1; month <= 12; ++month) {
        if (CoveredShareOfMonth(period, month) > 0.0) {
            months += (months.empty() ? "" : ", ") +
                      Translation::TransString().GetMonthName(month);
        }
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    if (period.calcMode == 0) {
        return Localisation::FormatText(
            ini.CutRun.DayRun, Localisation::FormatText(ini.Common.MonDay_d_d,
                                                        period.first.GetMonth(),
                                                        period.first.GetDay()));
    }
    return Localisation::FormatText(ini.CutRun.MonthsRun, months);
}

std::string PartYearShortText(const TCoveredPeriod& period) {
    if (period.cut) {
        return CutPeriodShortText(period);
    }
    if (period.calcMode == 0 || CoversWholeYear(period)) {
        return PartYearText(period);
    }
    // Three months or more in a row go as their first and last.
    const auto& names = Translation::TransString();
    const auto& ini = *names.GetVesmiraIni();
    std::string months;
    for (int month = 1; month <= 12;) {
        if (CoveredShareOfMonth(period, month) <= 0.0) {
            ++month;
            continue;
        }
        int last = month;
        while (last < 12 && CoveredShareOfMonth(period, last + 1) > 0.0) {
            ++last;
        }
        const auto add = [&months](const std::string& text) {
            months += (months.empty() ? "" : ", ") + text;
        };
        if (last - month >= 2) {
            add(Localisation::FormatText(ini.CutRun.MonthSpan, names.GetMonthName(month),
                                         names.GetMonthName(last)));
        } else {
            for (int m = month; m <= last; ++m) {
                add(names.GetMonthName(m));
            }
        }
        month = last + 1;
    }
    return Localisation::FormatText(ini.CutRun.MonthsRun, months);
}

std::string ViewPeriodText(const Twatt& watt, bool yearView) {
    const int mode = watt.GetResultCalcMode();
    return yearView && (mode == 2 || mode == 3) ? PartYearText(CoveredPeriod(watt))
                                                : CutPeriodText(watt);
}
