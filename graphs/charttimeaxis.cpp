// The time axis of a chart: six unit levels (seconds to years), each with its
// step, grid form and label form chosen from the design pixels one unit takes;
// only the finest level with room for labels is labelled.

#include "core/drawfunc.h"
#include "core/formatprintf.h"
#include "graphs/chartmodel.h"
#include "graphs/chartsurface.h"
#include "localisation/transstring.h"
#include "platform/codec.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int TimeTrunc(double v) {
    return static_cast<int>(v);
}

// Step, label kind and grid type of a level.
struct TTimeLevel {
    // Units from one tick to the next; 0 leaves the level out.
    int n = 0;
    // 0 and 7 print nothing; 2 and 5 centre the text between ticks, 3 and 6 on the tick; 1 to 3
    // print a bare number, 4 to 6 can add the unit.
    int kind = 0;
    int grid = 1;
};

// Serves seconds and minutes, as each step divides 60. The step grows as v, the design pixels of
// one unit, shrinks: v = 4 gives step 10, so ticks 40 pixels apart.
TTimeLevel SecondLevel(double v) {
    TTimeLevel l;
    l.n = v > 30 ? 1 : v > 15 ? 2 : v > 6 ? 5 : v > 2.4 ? 10 : v > 1.6 ? 15 : v > 1 ? 30 : 60;
    if (v > 639) {
        l.kind = 7, l.grid = 0;
    } else if (v > 150) {
        l.kind = 6, l.grid = 0;
    } else if (v > 50) {
        l.kind = 6, l.grid = 2;
    } else if (v > 5) {
        l.kind = 3, l.grid = 2;
    } else {
        l.kind = v > 2.5 ? 3 : 0, l.grid = 1;
    }
    return l;
}

// Each step divides 24, so ticks repeat at the same hours each day. At v = 3 or less the ticks
// stay but lose their labels, leaving those to the day level.
TTimeLevel HourLevel(double v) {
    TTimeLevel l;
    l.n = v > 30 ? 1 : v > 15 ? 2 : v > 10 ? 3 : v > 4 ? 6 : v > 2 ? 12 : 24;
    if (v > 639) {
        l.kind = 7, l.grid = 0;
    } else if (v > 150) {
        l.kind = 6, l.grid = 0;
    } else if (v > 50) {
        l.kind = 6, l.grid = 2;
    } else if (v > 10) {
        l.kind = 3, l.grid = 2;
    } else {
        l.kind = v > 3 ? 3 : 0, l.grid = 1;
    }
    return l;
}

// Elapsed time has no month level, so its days keep labels down to v = 0.3 with steps up to 100,
// while calendar days lose theirs at 3. Once v is too small (0.3, or 0.4 for the calendar) the
// step becomes 0 and the caller draws no day ticks.
TTimeLevel DayLevel(double v, bool elapsed) {
    TTimeLevel l;
    if (v > 30) {
        l.n = 1;
    } else if (v > 20) {
        l.n = 2;
    } else if (v > 6) {
        l.n = 5;
    } else if (v > 3) {
        l.n = 10;
    } else if (elapsed) {
        l.n = v > 1.5 ? 20 : v > 0.6 ? 50 : v > 0.3 ? 100 : 0;
    } else {
        l.n = v > 2 ? 15 : v > 0.4 ? 30 : 0;
    }
    if (v > 639) {
        l.kind = 7, l.grid = 0;
    } else if (v > 300) {
        l.kind = 6, l.grid = 0;
    } else if (v > 150) {
        l.kind = 5, l.grid = 0;
    } else if (v > 50) {
        l.kind = 5, l.grid = 2;
    } else if (v > 30) {
        l.kind = 2, l.grid = 2;
    } else if (v > 10) {
        l.kind = 3, l.grid = 2;
    } else {
        l.grid = 1;
        l.kind = (v > 3 || (elapsed && v > 0.3)) ? 3 : 0;
    }
    return l;
}

TTimeLevel MonthLevel(double v) {
    TTimeLevel l;
    l.n = v > 32 ? 1 : v > 20 ? 2 : v > 11 ? 3 : v > 5 ? 6 : 12;
    if (v > 639) {
        l.kind = 7, l.grid = 0;
    } else if (v > 300) {
        l.kind = 6, l.grid = 0;
    } else if (v > 150) {
        l.kind = 5, l.grid = 0;
    } else if (v > 48) {
        l.kind = 5, l.grid = 2;
    } else if (v > 32) {
        l.kind = 2, l.grid = 2;
    } else if (v > 20) {
        l.kind = 3, l.grid = 2;
    } else {
        l.kind = v > 10 ? 3 : 0, l.grid = 1;
    }
    return l;
}

TTimeLevel YearLevel(double v) {
    TTimeLevel l;
    l.n = v > 60 ? 1 : v > 30 ? 2 : v > 12 ? 5 : v > 6 ? 10 : v > 3 ? 20 : 50;
    if (v > 639) {
        l.kind = 7, l.grid = 0;
    } else if (v > 300) {
        l.kind = 6, l.grid = 0;
    } else if (v > 150) {
        l.kind = 5, l.grid = 0;
    } else {
        l.grid = 2;
        l.kind = v > 60 ? 5 : 6;
    }
    return l;
}

// A tick of a level: its time in seconds and the value its label shows.
struct TTimeTick {
    int64_t seconds;
    int value;
};

// A calendar or duration value from its seconds.
Ttime TimeOf(int64_t seconds, bool duration) {
    Ttime t;
    t.IsDuration = duration ? 1 : 0;
    t.SetTotalSeconds(
        static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, Ttime::kMaxTotalSeconds)));
    return t;
}

// The work date of the day, month and year levels.
struct TWorkDate {
    // When set, years have 365 days, d counts from 0 and m is unused; otherwise m and d count from
    // 1.
    bool duration = false;
    int y = 1970;
    int m = 1;
    int d = 1;

    // d may pass the month's end, as days are added as seconds to the month's first: day 31 of a
    // 28-day February comes out as 3 March.
    int64_t Seconds() const {
        if (duration) {
            return int64_t{y} * 31536000 + int64_t{d} * 86400;
        }
        int yy = y;
        int mm = m;
        while (mm > 12) {
            mm -= 12;
            ++yy;
        }
        return Ttime(yy, mm, 1, 0, 0, 0).GetTotalSeconds() + (int64_t{d} - 1) * 86400;
    }
    // Days beyond the month's end roll into the next months.
    void Normalize() {
        if (duration) {
            return;
        }
        const Ttime t = TimeOf(Seconds(), false);
        y = t.GetYear();
        m = t.GetMonth();
        d = t.GetDay();
    }
    // A day 1 past a multiple of 30 moves on to day 1 of the month it reaches.
    void MoveOnAtThirty(int n) {
        // With step 10, January gives 1, 11, 21 and 31, and 31 becomes 1 February; left at 31, the
        // next ticks would be 10 and 20 February instead of 11 and 21. Step 1 must keep its day
        // 31, hence the exception.
        if (n != 1 && (d - 1) % 30 == 0) {
            m += (d - 1) / 30;
            d = 1;
            while (m > 12) {
                m -= 12;
                ++y;
            }
            Normalize();
        }
    }
};

// Upper bound of ticks of one level; a plot never holds more.
constexpr size_t kMaxTicks = 20000;

// Begins at the last multiple of the step at or before start, so the first tick may lie left of
// the plot: start 125 with unit 60 and n = 1 gives 60 * (125 / 60) = 120. field picks the value
// shown: 0 seconds, 1 minutes, else hours.
std::vector<TTimeTick> UnitTicks(int64_t start, int64_t end, int64_t unit, int n, bool duration,
                                 int field) {
    std::vector<TTimeTick> ticks;
    const int64_t s = n * unit;
    if (s <= 0) {
        return ticks;
    }
    for (int64_t t = s * (start / s); t <= end && ticks.size() < kMaxTicks; t += s) {
        const Ttime v = TimeOf(t, duration);
        const int value = field == 0 ? v.GetSecond() : field == 1 ? v.GetMinute() : v.GetHour();
        ticks.push_back({t, value});
    }
    return ticks;
}

std::vector<TTimeTick> DayTicks(const Ttime& start, int64_t end, int n, bool elapsed) {
    std::vector<TTimeTick> ticks;
    if (n <= 0) {
        return ticks;
    }
    TWorkDate w{elapsed, start.GetYear(), start.GetMonth(), start.GetDay()};
    if (!elapsed) {
        // Moves the day up to one past a multiple of n: day 7 with step 5 gives 5 * (5 / 5 + 1) +
        // 1 = 11. Step 1 leaves the day as it is. The result can pass the month's end, so it is
        // normalized next.
        w.d = n * ((w.d - 2) / n + 1) + 1;
        w.Normalize();
        w.MoveOnAtThirty(n);
    }
    while (w.Seconds() <= end && ticks.size() < kMaxTicks) {
        ticks.push_back({w.Seconds(), TimeOf(w.Seconds(), elapsed).GetDay()});
        if (elapsed) {
            w.d += n;
            // Elapsed years hold days 0 to 364 and each begins with a fresh tick: with step 50,
            // day 350 is followed by day 0 of the next year.
            if (w.d > 364) {
                w.d = 0;
                ++w.y;
            }
        } else if (n == 1) {
            ++w.d;
            w.Normalize();
        } else {
            w.d += n;
            w.Normalize();
            w.MoveOnAtThirty(n);
        }
    }
    return ticks;
}

std::vector<TTimeTick> MonthTicks(const Ttime& start, const Ttime& end, int n) {
    std::vector<TTimeTick> ticks;
    TWorkDate w{false, start.GetYear(), start.GetMonth(), 1};
    // The rounding of DayTicks, on months: May with step 3 gives 7. November gives 13, which the
    // loop below turns into January of the next year.
    w.m = n * ((w.m - 2) / n + 1) + 1;
    while (w.m > 12) {
        w.m -= 12;
        ++w.y;
    }
    while ((w.y < end.GetYear() || (w.y == end.GetYear() && w.m < end.GetMonth())) &&
           ticks.size() < kMaxTicks) {
        ticks.push_back({w.Seconds(), w.m});
        w.m += n;
        while (w.m > 12) {
            w.m -= 12;
            ++w.y;
        }
    }
    return ticks;
}

std::vector<TTimeTick> YearTicks(const Ttime& start, const Ttime& end, int n, bool elapsed) {
    std::vector<TTimeTick> ticks;
    // Calendar ticks fall on the first of the start's month, and labels count years since the
    // start: from April 2020 with step 5 they are 1 April 2020 with 0 and 1 April 2025 with 5.
    TWorkDate w{elapsed, start.GetYear(), start.GetMonth(), elapsed ? 0 : 1};
    while (w.y <= end.GetYear() && ticks.size() < kMaxTicks) {
        ticks.push_back({w.Seconds(), w.y - start.GetYear()});
        w.y += n;
    }
    return ticks;
}

std::string UnitText(const std::string& text) {
    return Platform::Codec::TruncateEncoded(text, 11);
}

} // namespace

// Works on copies, so DrawTimeTicks can widen the view without changing the stored limits.
void Tgraph::PrepareTimeRange() {
    const int32_t duration = elapsedMode ? 1 : 0;
    const int32_t s = elapsedMode ? elapsedStart.GetTotalSeconds() : timeStart.GetTotalSeconds();
    const int32_t e = elapsedMode ? elapsedEnd.GetTotalSeconds() : timeEnd.GetTotalSeconds();
    viewStart = Ttime();
    viewEnd = Ttime();
    viewStart.IsDuration = duration;
    viewEnd.IsDuration = duration;
    viewStart.SetTotalSeconds(s);
    viewEnd.SetTotalSeconds(e);
}

void Tgraph::DrawTimeAxis(TCanvas& canvas) {
    TChartSurfaceScope scope(canvas);
    DrawTimeTicks(canvas, true);
}

void Tgraph::DrawTimeTicks(TCanvas& canvas, bool labels) {
    const int h = GetTextLineHeight(canvas);
    const auto& texts = Translation::TransString().GetVesmiraIni()->graph;
    const std::string secText = UnitText(texts.Sec);
    const std::string minText = UnitText(texts.Min);
    const std::string hourText = UnitText(texts.Hour);
    const std::string dayText = UnitText(texts.Day);
    const std::string monthText = UnitText(texts.Month);
    const std::string yearText = UnitText(texts.Year);

    PrepareTimeRange();
    SetOrigin(canvas, 2, false);
    // One line above the plot's bottom. A level with text adds 1.5 lines in DrawTimeUnitRow before
    // it prints, so at line height 12 the first labels begin 6 pixels below the plot.
    int row = plotHeight - h;
    // An empty range would make the divisor of xScale zero, so it is shown as one minute. At the
    // clock's upper limit TimeOf clamps the widening away, and the check below then leaves without
    // drawing.
    if (viewEnd.GetTotalSeconds() == viewStart.GetTotalSeconds()) {
        const bool duration = viewEnd.IsDuration != 0;
        viewEnd = TimeOf(int64_t{viewEnd.GetTotalSeconds()} + 60, duration);
    }
    const int64_t start = viewStart.GetTotalSeconds();
    const int64_t end = viewEnd.GetTotalSeconds();
    if (plotWidth <= 0 || end <= start) {
        SetOrigin(canvas, 0, false);
        return;
    }
    // Pixels per second, with xOffset moving start to 0: 100 seconds from 1000 on a 500 pixel plot
    // give 5 and -5000, so second 1050 lands on 250.
    xScale = static_cast<double>(plotWidth) / static_cast<double>(end - start);
    xOffset = -static_cast<double>(start) * xScale;
    // Pixels per second as if the plot were kDesignWidth wide, so the choice of levels follows the
    // time range and not the plot's real width.
    const double d = xScale * kDesignWidth / plotWidth;
    const bool elapsed = elapsedMode != 0;
    bool labelsOn = labels;

    auto level = [&](const TTimeLevel& l, double v, const std::vector<TTimeTick>& ticks,
                     const std::string& captionText, const std::string& labelText) {
        int tickTop = 0;
        DrawTimeUnitRow(canvas, l.grid, tickTop, l.kind, row, captionText);
        for (const TTimeTick& tick : ticks) {
            const double x = tick.seconds * xScale + xOffset;
            SetOrigin(canvas, 2, true);
            if (x > 0 && x < plotWidth) {
                DrawLine3D(canvas, x, tickTop, -plotDepth, x, plotHeight, -plotDepth);
            }
            SetOrigin(canvas, 2, false);
            if (labelsOn) {
                DrawTimeLabel(canvas, l.kind, x, row, TimeTrunc(l.n * v), labelText, tick.value,
                              elapsed);
            }
        }
        // Later levels draw ticks without text, so the calls below must run from seconds up to
        // years.
        if (labelsOn && l.kind > 0) {
            labelsOn = false;
        }
    };

    if (const double v = d; v > 0.2) {
        const TTimeLevel l = SecondLevel(v);
        level(l, v, UnitTicks(start, end, 1, l.n, elapsed, 0), secText, secText);
    }
    if (const double v = d * 60; v > 0.3) {
        const TTimeLevel l = SecondLevel(v);
        level(l, v, UnitTicks(start, end, 60, l.n, elapsed, 1), minText, minText);
    }
    if (const double v = d * 3600; v > 0.5) {
        const TTimeLevel l = HourLevel(v);
        level(l, v, UnitTicks(start, end, 3600, l.n, elapsed, 2), hourText, hourText);
    }
    if (const double v = d * 86400; true) {
        const TTimeLevel l = DayLevel(v, elapsed);
        if (l.n != 0) {
            level(l, v, DayTicks(viewStart, end, l.n, elapsed), dayText, dayText);
        }
    }
    // The start month's length only picks step and form here; MonthTicks places the ticks by the
    // calendar.
    if (const double v = d * 86400 * Ttime::DaysInMonth(viewStart.GetYear(), viewStart.GetMonth());
        !elapsed && v > 1) {
        const TTimeLevel l = MonthLevel(v);
        level(l, v, MonthTicks(viewStart, viewEnd, l.n), monthText, monthText);
    }
    if (const double v = d * 31536000; v > 1) {
        const TTimeLevel l = YearLevel(v);
        level(l, v, YearTicks(viewStart, viewEnd, l.n, elapsed), yearText, "年");
    }
    SetOrigin(canvas, 0, false);
}

void Tgraph::DrawTimeUnitRow(TCanvas& canvas, int grid, int& tickTop, int kind, int& row,
                             const std::string& unitText) {
    const int h = GetTextLineHeight(canvas);
    // Kinds 1 to 3 print bare numbers, so their unit stands once in brackets at the right end of
    // the axis.
    if (showUnits && kind >= 1 && kind <= 3) {
        int x = plotWidth + 2 * h;
        int y = plotHeight;
        if (is3D) {
            const TChartPoint p = Project(x, 0, 0);
            x = p.sx;
            y = plotHeight - p.sh;
        }
        TextOutFormat(canvas, x, y, labelColor, "[%s]", unitText.c_str());
    }
    const int shortTop = TimeTrunc(plotHeight - GetTextAveCharWidth(canvas) * 0.75);
    switch (grid) {
    case 0:
        SetChartLine(0, 1, gridColor);
        tickTop = 0;
        break;
    case 1:
        SetChartLine(0, 1, gridColor);
        tickTop = shortTop;
        break;
    case 2:
        SetChartLine(6, 1, gridColor);
        tickTop = 0;
        break;
    default:
        SetChartLine(6, 1, gridColor);
        tickTop = shortTop;
        break;
    }
    if (kind != 0 && kind != 7) {
        row = TimeTrunc(h * 1.5 + row);
    }
}

void Tgraph::DrawTimeLabel(TCanvas& canvas, int kind, double x, int row, int span,
                           const std::string& unitText, int value, bool elapsed) {
    constexpr int c = kChartLabelCharWidth;
    if (is3D) {
        const TChartPoint p = Project(x, 0, plotHeight - row);
        x = p.sx;
        row = plotHeight - p.sh;
    }
    // A calendar label names the span after its tick, an elapsed value the moment of the tick
    // itself, so the latter is centred on the tick.
    if (elapsed && (kind == 2 || kind == 5)) {
        ++kind;
    }
    auto number = [&] { return std::to_string(value); };
    auto withUnit = [&] {
        if (!showUnits) {
            return number();
        }
        // Compares the unit string itself: only this exact text gives a month's abbreviation in
        // place of number and unit.
        if (unitText == "Month") {
            return Ttime::MonthAbbrev(value);
        }
        return number() + unitText;
    };
    std::string text;
    double at = x;
    auto length = [](const std::string& s) { return AnsiLength(s); };
    switch (kind) {
    case 1:
        if (x < -1 || x > plotWidth - 5) {
            return;
        }
        text = number();
        break;
    case 2:
    case 5:
        text = kind == 2 ? number() : withUnit();
        // Centres the text in the step: with span 60, a text 20 wide begins 20 to the right of the
        // tick. It may begin up to 5 before the plot, which lets a tick left of the plot keep its
        // label.
        at = x + (span - length(text) * c) / 2;
        if (at < -5 || at > plotWidth - 5) {
            return;
        }
        break;
    case 3:
    case 6:
        if (x < -1 || x > plotWidth + 1) {
            return;
        }
        text = kind == 3 ? number() : withUnit();
        at = x - length(text) * c / 2;
        break;
    case 4:
        if (x < -1 || x > plotWidth - 5) {
            return;
        }
        text = showUnits ? number() + unitText : number();
        break;
    default:
        return;
    }
    TextOutFormat(canvas, TimeTrunc(at), row, labelColor, "%s", text.c_str());
}
