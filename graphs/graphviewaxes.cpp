// The y axes of the plain view: ticks or grid lines, labels with their
// decimals, the top label and the rotated title of every used axis.

#include "graphs/graphview.h"

#include "core/drawfunc.h"
#include "core/numformat.h"
#include "graphs/chartshapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int64_t AxisTrunc64(double value) {
    if (!(value == value)) {
        return 0;
    }
    constexpr double kLow = -9.2e18;
    constexpr double kHigh = 9.2e18;
    return static_cast<int64_t>(std::clamp(value, kLow, kHigh));
}

} // namespace

int GraphAxisDecimals(const Tgraph_view::t_y_jiku& axis, double range) {
    if (!(range > 0.0) || range >= 50.0) {
        return axis.decimal;
    }
    int d = static_cast<int>(1.0 - std::log10(range * 0.1 * 0.2));
    const double unit = std::pow(10.0, d);
    const int64_t a = AxisTrunc64(unit * axis.min + 0.5);
    const int64_t b = AxisTrunc64(unit * axis.haba + 0.5);
    if (a % 10 == 0 && b % 10 == 0) {
        --d;
    }
    return d;
}

namespace {

// The value with d decimals, read back, regrouped with the thousands
// separators and cut to 2 decimals.
std::string AxisLabel(double value, int decimals) {
    const int d = std::clamp(decimals, 0, kGraphLabelMaxDecimals);
    return TrimLabelDecimals(FormatNumber(LeadingNumber(FormatFixed(value, d)), d), d);
}

} // namespace

std::string TrimLabelDecimals(const std::string& label, int decimals) {
    if (decimals <= 2) {
        return label;
    }
    const std::size_t cut = static_cast<std::size_t>(decimals - 2);
    return label.size() > cut ? label.substr(0, label.size() - cut) : std::string();
}

void Tgraph_view::MakeAxisPen(TCanvas& canvas, const t_y_jiku& axis) {
    canvas.Pen.Color = axis.sen_color;
    canvas.Pen.Width = axis.sen_width;
    canvas.Pen.Style = static_cast<TPenStyle>(axis.sen_style);
    MakeLabelFont(canvas.Font.Log, axis.font_size);
    canvas.Brush.Style = bsClear;
}

bool Tgraph_view::DrawYAxes(TCanvas& canvas) {
    const TRect& w = waku_rect;
    for (int a = kGraphJikuCount - 1; a >= 0; --a) {
        if (!model->IsJikuUsed(a)) {
            continue;
        }
        const t_y_jiku& axis = y_jiku[a];
        MakeAxisPen(canvas, axis);

        const int x = a == 0 ? w.left : a == 1 ? w.right : axis.x;
        auto line = [&](double x1, double y1, double x2, double y2) {
            canvas.MoveTo(ChartTrunc(XPx(x1)), ChartTrunc(YPx(y1)));
            canvas.LineTo(ChartTrunc(XPx(x2)), ChartTrunc(YPx(y2)));
        };
        if (a >= 2) {
            line(x, w.top, x, w.bottom);
        }
        // Even axes: ticks to the right, labels on the left; odd axes the other way.
        const bool odd = a % 2 == 1;
        const double tickEnd = odd ? x - kGraphAxisTick : x + kGraphAxisTick;
        // A label beside the axis, vertically centred on y; returns its width.
        auto label = [&](const std::string& text, bool rightSide, double y) {
            const TSize size = canvas.TextExtent(text);
            const double left =
                rightSide ? XPx(x + kGraphAxisTick) : XPx(x - kGraphAxisTick) - size.cx;
            TextOutFormat(canvas, ChartTrunc(left), ChartTrunc(YPx(y) - size.cy / 2),
                          axis.font_color, "%s", text.c_str());
            return static_cast<int>(size.cx);
        };
        // The title stands clear of the widest label of the axis.
        int widest = 0;
        auto title = [&](int labelWidth) {
            widest = std::max(widest, labelWidth);
            constexpr double kTitleGap = 2.0;
            const double gap =
                kGraphAxisTick + kTitleGap + (scale_h != 0.0 ? widest / scale_h : 0.0);
            const double side = odd ? x + gap : x - gap;
            DrawTitle(canvas, axis.title, axis.title_color, axis.title_size, axis.title_font_name,
                      2, odd ? 0 : 2, 1, side, w.top, side, w.bottom);
        };

        if (a == kGraphJikuCount - 1 && axis.max > kGraphStepLineMax) {
            // The rate's axis without its step line: the minimum and "---" only.
            line(x, w.bottom, x - kGraphAxisTick, w.bottom);
            label(FormatFixed(axis.min, 0), true, w.bottom);
            line(x, w.top, x - kGraphAxisTick, w.top);
            title(label("---", true, w.top));
            continue;
        }

        const double range = axis.max - axis.min;
        const double yScale =
            std::fabs(range) >= kGraphAxisMinRange ? (static_cast<double>(w.bottom) - w.top) / range : 0.0;
        const int decimals = GraphAxisDecimals(axis, range);
        // A step that is not positive would never reach the top: no ticks then.
        if (axis.haba > 0.0 && std::isfinite(axis.haba)) {
            for (int i = 0; i < kGraphAxisMaxTicks; ++i) {
                const double v = i * axis.haba;
                if (!(v < range)) {
                    break;
                }
                const int y = ChartTrunc(w.bottom - v * yScale);
                if (axis.style == 1 && i > 0) {
                    line(w.left, y, w.right, y);
                } else if (axis.style == 2) {
                    line(x, y, tickEnd, y);
                }
                widest = std::max(widest, label(AxisLabel(axis.min + v, decimals), odd, y));
            }
        }
        if (axis.style == 2) {
            line(x, w.top, tickEnd, w.top);
        }
        title(label(AxisLabel(axis.max, decimals), odd, w.top));
    }
    return true;
}
