/*
 * Edits and queries a chart's configuration: its series, its axes, the plot rectangle and the view
 * angles. Series and axes are kept in a list per direction, and a series refers to its axis by
 * position in that list, not by axis id, with an order number among the series of that axis. Axes
 * are therefore added first and series assigned to them afterwards, while ClearAxes detaches the
 * series again. Setters ignore values out of range and keep the old state, and lookups report a
 * missing id through their result or a default.
 */
#include "graphs/graphconfig.h"

#include <algorithm>

namespace {

// Lookups scan the whole list: a later record of the same id wins.
template <typename TList, typename TId> auto* GraphConfigLast(TList& list, TId id) {
    // The pointer type follows the list's constness, so one template serves both getters and
    // setters. The result points into the list, is null for an unknown id, and must not be kept
    // across an insertion.
    decltype(&list.front()) found = nullptr;
    for (auto& entry : list) {
        if (entry.id == id) {
            found = &entry;
        }
    }
    return found;
}

bool GraphConfigAngleKept(float radians) {
    // A little slack so that 45.00 degrees typed in survives the conversion.
    return radians >= 0.0f && radians <= kGraphConfigMaxAngle + 1e-6f;
}

} // namespace

void TGraphConfig::SetCalcMode(int32_t value) {
    if (value >= 0 && value <= 3) {
        calcMode = value;
    }
}

void TGraphConfig::SetAlignAxes(int32_t value) {
    if (value == 0 || value == 1) {
        alignAxes = value;
    }
}

void TGraphConfig::SetAzimuth(float radians) {
    if (GraphConfigAngleKept(radians)) {
        azimuth = radians;
    }
}

void TGraphConfig::SetElevation(float radians) {
    if (GraphConfigAngleKept(radians)) {
        elevation = radians;
    }
}

void TGraphConfig::SetPlotRect(const TGraphRect& rect) {
    // One negative coordinate refuses the whole rectangle, so no partial update is stored.
    if (std::any_of(rect.begin(), rect.end(), [](int32_t v) { return v < 0; })) {
        return;
    }
    plotRect = rect;
}

// Adding an id that exists detaches it and resets its kind to 0 but keeps its colour. The value -1
// for axis and order means not assigned.
void TGraphConfig::AddSeries(int dir, int id) {
    bool found = false;
    for (TDataSeries& s : SeriesOf(dir)) {
        if (s.id == id) {
            s.axis = -1;
            s.order = -1;
            s.kind = 0;
            found = true;
        }
    }
    if (!found) {
        TDataSeries blank;
        blank.id = id;
        SeriesOf(dir).push_back(blank);
    }
}

// The order number comes from the axis's running seriesCount: on an axis with count 0 the first
// two series get 0 and 1, leaving the count at 2. A repeated assignment draws a new number, so
// numbers stay gapless only when each series is assigned once after the axes are rebuilt.
void TGraphConfig::AssignSeriesToAxis(int dir, int id, int axisIndex) {
    std::vector<TDataAxis>& axes = AxesOf(dir);
    if (axisIndex < 0 || axisIndex >= static_cast<int>(axes.size())) {
        return;
    }
    TDataAxis& axis = axes[static_cast<std::size_t>(axisIndex)];
    auto assign = [&] {
        bool found = false;
        for (TDataSeries& s : SeriesOf(dir)) {
            if (s.id == id) {
                s.axis = axisIndex;
                s.order = axis.seriesCount++;
                found = true;
            }
        }
        return found;
    };
    // An unknown id is created and assigned on the second try. The axis reference stays valid
    // because AddSeries grows the series list, not the axis list.
    if (!assign()) {
        AddSeries(dir, id);
        assign();
    }
}

bool TGraphConfig::FindSeriesAxis(int dir, int id, int& axis) const {
    const TDataSeries* s = GraphConfigLast(SeriesOf(dir), id);
    // An unassigned series also yields -1; the return value tells it from an unknown id.
    axis = s ? s->axis : -1;
    return s != nullptr;
}

void TGraphConfig::SetSeriesColor(int dir, int id, TColor color) {
    // AddSeries is called just for unknown ids, since on an existing one it would wipe axis, order
    // and kind.
    if (!GraphConfigLast(SeriesOf(dir), id)) {
        AddSeries(dir, id);
    }
    for (TDataSeries& s : SeriesOf(dir)) {
        if (s.id == id) {
            s.color = color;
        }
    }
}

bool TGraphConfig::GetSeriesColor(int dir, int id, TColor& color) const {
    const TDataSeries* s = GraphConfigLast(SeriesOf(dir), id);
    color = s ? s->color : kGraphConfigNoColor;
    return s != nullptr;
}

void TGraphConfig::SetSeriesKind(int dir, int id, int kind) {
    // The check keeps an existing series on its axis, which AddSeries would undo.
    if (!GraphConfigLast(SeriesOf(dir), id)) {
        AddSeries(dir, id);
    }
    for (TDataSeries& s : SeriesOf(dir)) {
        if (s.id == id) {
            s.kind = kind;
        }
    }
}

bool TGraphConfig::GetSeriesKind(int dir, int id, int& kind) const {
    const TDataSeries* s = GraphConfigLast(SeriesOf(dir), id);
    kind = s ? s->kind : -1;
    return s != nullptr;
}

// Takes the first match, unlike the id lookups, and leaves id untouched when nothing matches.
bool TGraphConfig::FindSeriesAt(int dir, int axisIndex, int order, int& id) const {
    for (const TDataSeries& s : SeriesOf(dir)) {
        if (s.axis == axisIndex && s.order == order) {
            id = s.id;
            return true;
        }
    }
    return false;
}

bool TGraphConfig::GetSeriesOrder(int id, int& order) const {
    const TDataSeries* s = GraphConfigLast(verticalSeries, id);
    if (!s) {
        return false;
    }
    order = s->order;
    return true;
}

void TGraphConfig::SwapSeriesOrder(int axisIndex, int a, int b) {
    const int n = static_cast<int>(verticalSeries.size());
    // The bound is the number of all vertical series, not those on this axis. Refusing negatives
    // keeps unassigned series, whose order is -1, out of the swap.
    if (a < 0 || a >= n || b < 0 || b >= n) {
        return;
    }
    for (TDataSeries& s : verticalSeries) {
        if (s.axis != axisIndex) {
            continue;
        }
        if (s.order == a) {
            s.order = b;
        } else if (s.order == b) {
            s.order = a;
        }
    }
}

TDataAxis* TGraphConfig::FindAxis(int dir, int id) {
    return GraphConfigLast(AxesOf(dir), id);
}

const TDataAxis* TGraphConfig::FindAxis(int dir, int id) const {
    return GraphConfigLast(AxesOf(dir), id);
}

void TGraphConfig::AddAxis(int dir, int id) {
    // An axis that exists keeps its title, range and position.
    if (FindAxis(dir, id)) {
        return;
    }
    std::vector<TDataAxis>& axes = AxesOf(dir);
    TDataAxis axis;
    axis.id = id;
    if (dir == 1) {
        const int k = static_cast<int>(axes.size());
        int x = 0;
        // Axes alternate sides, each 30 beyond the outermost so far, except the first, which sits
        // on the plot's left edge. With plot edges 140 and 490, four axes land at 140, 520, 110
        // and 550.
        if (k % 2 == 0) {
            x = plotRect[0];
            for (int i = 0; i <= k - 2; ++i) {
                x = std::min(x, axes[static_cast<std::size_t>(i)].position);
            }
            if (k >= 2) {
                x -= 30;
            }
        } else {
            x = plotRect[2];
            for (int i = 0; i <= k - 1; ++i) {
                x = std::max(x, axes[static_cast<std::size_t>(i)].position);
            }
            x += 30;
        }
        axis.position = x;
    }
    axes.push_back(axis);
}

// Titles and ranges are set on existing axes only; a missing axis is not created and gives false.
bool TGraphConfig::SetAxisTitle(int dir, int id, const std::string& text) {
    TDataAxis* axis = FindAxis(dir, id);
    if (axis) {
        axis->title = text;
    }
    return axis != nullptr;
}

std::string TGraphConfig::GetAxisTitle(int dir, int id) const {
    const TDataAxis* axis = FindAxis(dir, id);
    return axis ? axis->title : std::string();
}

bool TGraphConfig::SetAxisMin(int dir, int id, double value) {
    TDataAxis* axis = FindAxis(dir, id);
    if (axis) {
        axis->min = value;
    }
    return axis != nullptr;
}

bool TGraphConfig::SetAxisMax(int dir, int id, double value) {
    TDataAxis* axis = FindAxis(dir, id);
    if (axis) {
        axis->max = value;
    }
    return axis != nullptr;
}

double TGraphConfig::GetAxisMin(int dir, int id) const {
    const TDataAxis* axis = FindAxis(dir, id);
    // A missing axis reads as 0, the same as a real minimum of 0, so use FindAxis to tell them
    // apart.
    return axis ? axis->min : 0.0;
}

double TGraphConfig::GetAxisMax(int dir, int id) const {
    const TDataAxis* axis = FindAxis(dir, id);
    return axis ? axis->max : 0.0;
}

void TGraphConfig::ClearAxes(int dir) {
    AxesOf(dir).clear();
    // Stored axis indices would point at nothing, or at the wrong axis once new ones are added, so
    // they are reset; colours and kinds survive.
    for (TDataSeries& s : SeriesOf(dir)) {
        s.axis = -1;
        s.order = -1;
    }
}

void TGraphConfig::SetAxisPosition(int index, int x) {
    if (index >= 0 && index < GetAxisCount()) {
        verticalAxes[static_cast<std::size_t>(index)].position = x;
    }
}

bool TGraphConfig::GetAxisPosition(int index, int& x) const {
    if (index < 0 || index >= GetAxisCount()) {
        x = 0;
        return false;
    }
    x = verticalAxes[static_cast<std::size_t>(index)].position;
    return true;
}

void TGraphConfig::AddNondisplaySeries(int id, TColor color, double lower, double upper) {
    TNondisplaySeries entry;
    entry.id = id;
    entry.color = color;
    entry.lower = lower;
    entry.upper = upper;
    // Duplicates are not checked: a repeated id appends another record, and the getters use the
    // newest.
    nondisplaySeries.push_back(entry);
}

TColor TGraphConfig::GetNondisplayColor(int id, TColor defaultColor) const {
    const TNondisplaySeries* entry = GraphConfigLast(nondisplaySeries, id);
    return entry ? entry->color : defaultColor;
}

double TGraphConfig::GetNondisplayLower(int id) const {
    const TNondisplaySeries* entry = GraphConfigLast(nondisplaySeries, id);
    return entry ? entry->lower : 0.0;
}

double TGraphConfig::GetNondisplayUpper(int id) const {
    const TNondisplaySeries* entry = GraphConfigLast(nondisplaySeries, id);
    return entry ? entry->upper : 0.0;
}

// Replaces the plot rectangle and each vertical axis position, so it has to run after the axes are
// added and is3D is set. Five or more axes get a narrower plot to leave room at the sides.
void TGraphConfig::ResetLayout() {
    const bool many = GetAxisCount() > 4;
    int step = 0;
    if (!is3D) {
        step = many ? 68 : 74;
        plotRect = many ? TGraphRect{220, 100, 430, 340} : TGraphRect{140, 90, 490, 370};
    } else {
        step = 64;
        plotRect = many ? TGraphRect{180, 100, 450, 340} : TGraphRect{140, 90, 490, 370};
    }
    for (int i = 0; i < GetAxisCount(); ++i) {
        // Even indices go left and odd ones right, a full step per pair: four axes in 2D, with
        // step 74, land at 140, 490, 66 and 564. The factor before step is even, so the cast drops
        // no fraction.
        const double x =
            i % 2 == 1 ? plotRect[2] + (i - 1) * step * 0.5 : plotRect[0] - i * step * 0.5;
        verticalAxes[static_cast<std::size_t>(i)].position = static_cast<int32_t>(x);
    }
}
