// The y axes of the plain view: ticks or grid lines, labels with their
// decimals, the top label and the rotated title of every used axis.

#include "graphs/graphview.h"

#include "core/drawfunc.h"
#include "core/numformat.h"
#include "graphs/chartshapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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

// The label of an axis of one value: a whole number without decimals.
std::string OneValueLabel(const Tgraph_view::t_y_jiku& axis) {
    return AxisLabel(axis.min, axis.min == std::floor(axis.min) ? 0 : axis.decimal);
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

int Tgraph_view::WidestAxisLabel(TCanvas& canvas, int jiku) {
    const t_y_jiku& axis = y_jiku[static_cast<std::size_t>(jiku)];
    const LOGFONT before = canvas.Font.Log;
    MakeLabelFont(canvas.Font.Log, axis.font_size);
    std::vector<std::string> labels;
    if (jiku == kGraphJikuCount - 1 && axis.max > kGraphStepLineMax) {
        labels = {FormatFixed(axis.min, 0), "---"};
    } else if (axis.max == axis.min) {
        labels = {OneValueLabel(axis)};
    } else {
        const double range = axis.max - axis.min;
        const int decimals = GraphAxisDecimals(axis, range);
        if (axis.haba > 0.0 && std::isfinite(axis.haba)) {
            for (int i = 0; i < kGraphAxisMaxTicks; ++i) {
                const double v = i * axis.haba;
                if (!(v < range)) {
                    break;
                }
                labels.push_back(AxisLabel(axis.min + v, decimals));
            }
        }
        labels.push_back(AxisLabel(axis.max, decimals));
    }
    int widest = 0;
    for (const std::string& label : labels) {
        widest = std::max(widest, static_cast<int>(canvas.TextExtent(label).cx));
    }
    canvas.Font.Log = before;
    return widest;
}

namespace {

constexpr double kUnitTitleGap = 2.0;

// A side moved in 64 bits, held within the int range.
int32_t GraphViewSide(int64_t side) {
    return static_cast<int32_t>(std::clamp<int64_t>(side, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The bound unit title of an axis, when it has a text to draw.
Tgraph_item_text* UnitTitleText(Tgraph_item* item) {
    auto* text = dynamic_cast<Tgraph_item_text*>(item);
    return text && !text->text.empty() ? text : nullptr;
}

} // namespace

void Tgraph_view::FitUnitTitleMargins(TCanvas& canvas) {
    if (!model || !(scale_h > 0.0)) {
        return;
    }
    for (int a = 0; a < 2; ++a) {
        Tgraph_item_text* title = UnitTitleText(Item(unitItems_[static_cast<std::size_t>(a)]));
        if (!title || !model->IsJikuUsed(a)) {
            continue;
        }
        const LOGFONT before = canvas.Font.Log;
        canvas.Font.Log = title->DrawFont((scale_h + scale_v) / 2);
        const TSize extent = canvas.TextExtent(title->text);
        canvas.Font.Log = before;
        const double across = (title->font_direct == 0 ? extent.cx : extent.cy) / scale_h;
        const double need = kGraphAxisTick + WidestAxisLabel(canvas, a) / scale_h +
                            kUnitTitleGap + across + kUnitTitleGap;
        // The room reaches to the nearest used axis outside, or to the view's edge.
        const bool left = a == 0;
        double edge = left ? 0.0 : kGraphViewWidth;
        for (int b = left ? 2 : 3; b < kGraphJikuCount; b += 2) {
            const double x = y_jiku[static_cast<std::size_t>(b)].x;
            if (model->IsJikuUsed(b) && (left ? x < waku_rect.left : x > waku_rect.right)) {
                edge = left ? std::max(edge, x) : std::min(edge, x);
            }
        }
        if (left && waku_rect.left - edge < need) {
            const int moved = static_cast<int>(std::ceil(edge + need));
            if (moved < waku_rect.right) {
                waku_rect.left = moved;
            }
        } else if (!left && edge - waku_rect.right < need) {
            const int moved = static_cast<int>(std::floor(edge - need));
            if (moved > waku_rect.left) {
                waku_rect.right = moved;
            }
        }
    }
}

void Tgraph_view::DrawUnitTitle(TCanvas& canvas, int index) {
    const auto bound = std::find(unitItems_.begin(), unitItems_.end(), index);
    Tgraph_item_text* title = bound != unitItems_.end() ? UnitTitleText(Item(index)) : nullptr;
    const int a = static_cast<int>(bound - unitItems_.begin());
    const double edge = title ? labelEdges_[static_cast<std::size_t>(a)] : 0.0;
    if (!title || !model || !model->IsJikuUsed(a) || !std::isfinite(edge)) {
        DrawItem(canvas, index);
        return;
    }
    // Beside the labels, on the side away from the axis: the text ends at the
    // box for an axis with labels on its left and starts there for the others.
    const bool odd = a % 2 == 1;
    const TRect box = title->item_rect;
    const int32_t alignV = title->align_v;
    const int32_t alignH = title->align_h;
    const int x = odd ? static_cast<int>(std::ceil(edge + kUnitTitleGap))
                      : static_cast<int>(std::floor(edge - kUnitTitleGap));
    title->item_rect.left = x;
    title->item_rect.right = x;
    // Room given to the legends above the plot area moves the labels down:
    // the title keeps its place above them.
    const int down = waku_rect.top - LegendRoomTop();
    title->item_rect.top = GraphViewSide(static_cast<int64_t>(box.top) + down);
    title->item_rect.bottom = GraphViewSide(static_cast<int64_t>(box.bottom) + down);
    const int32_t start = 0;
    const int32_t end = 2;
    if (title->font_direct == 0) {
        title->align_h = odd ? start : end;
    } else if (title->font_direct == 1) { // reads down: its codes count from the right
        title->align_v = odd ? end : start;
    } else {
        title->align_v = odd ? start : end;
    }
    DrawItem(canvas, index);
    title->item_rect = box;
    title->align_v = alignV;
    title->align_h = alignH;
}

bool Tgraph_view::DrawFollowingItem(TCanvas& canvas, int index) {
    const auto bound = std::find_if(followers_.begin(), followers_.end(),
                                    [index](const std::pair<int, int>& f) { return f.first == index; });
    if (bound == followers_.end() || !(scale_h > 0.0) || !(scale_v > 0.0)) {
        return false;
    }
    auto* text = UnitTitleText(Item(index));
    auto* leader = UnitTitleText(Item(bound->second));
    // Only a text that starts at its box's left follows; a centred or
    // right-aligned one keeps its place.
    if (!text || !leader || text->font_direct != 0 || leader->font_direct != 0 ||
        text->align_h == 1 || text->align_h == 2) {
        return false;
    }
    const TRect box = text->item_rect;
    const int32_t size = text->font_size;
    const double mean = (scale_h + scale_v) / 2;
    const LOGFONT before = canvas.Font.Log;
    double from = 0.0;
    double to = 0.0;
    leader->HorizontalSpan(canvas, scale_h, scale_v, from, to);
    canvas.Font.Log = text->DrawFont(mean);
    const double gap = canvas.TextExtent("  ").cx / scale_h;
    if (!leader->text.empty() && box.left < to + gap && box.right > from) {
        const int left = static_cast<int>(std::ceil(to + gap));
        text->item_rect.right = GraphViewSide(static_cast<int64_t>(box.right) + left - box.left);
        text->item_rect.left = left;
    }
    // A size smaller at a time until it ends within the drawing.
    const double room = draw_rect.right - draw_rect.left - text->item_rect.left * scale_h;
    for (int smaller = size; smaller > 1; --smaller) {
        text->font_size = smaller;
        canvas.Font.Log = text->DrawFont(mean);
        if (canvas.TextExtent(text->text).cx <= room) {
            break;
        }
    }
    canvas.Font.Log = before;
    DrawItem(canvas, index);
    text->item_rect = box;
    text->font_size = size;
    return true;
}

bool Tgraph_view::DrawYAxes(TCanvas& canvas) {
    const TRect& w = waku_rect;
    std::fill(labelEdges_.begin(), labelEdges_.end(), std::numeric_limits<double>::quiet_NaN());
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
            const double labels = kGraphAxisTick + (scale_h != 0.0 ? widest / scale_h : 0.0);
            labelEdges_[static_cast<std::size_t>(a)] = odd ? x + labels : x - labels;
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
        if (range == 0.0) {
            // An axis of one value (a graph whose values are all that one):
            // its label stands at the bottom, where the series are drawn.
            if (axis.style == 2) {
                line(x, w.bottom, tickEnd, w.bottom);
            }
            title(label(OneValueLabel(axis), odd, w.bottom));
            continue;
        }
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
