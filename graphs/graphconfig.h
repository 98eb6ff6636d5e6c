#pragma once
// A working copy of one chart's settings: the series it shows, on which axis
// and in which order, their colours and drawing kinds, the range, title and
// position of every axis, the plot rectangle, the grid style, the 3D switch
// with its angles, and the series the chart keeps without drawing them. The
// settings dialogs and the automatic ranges read it from a chart, change it
// and write it back (graphconfigtransfer.cpp); it is never stored by itself.
//
// Direction arguments: 1 the vertical (value) lists, any other value the
// horizontal lists. An axis's id equals its index in its list; callers add
// axes in the order 0, 1, 2, ... Vertical axes with an even index stand left
// of the plot (0 at its left edge), odd ones right of it (1 at its right edge).

#include "core/canvas.h"
#include "graphs/chartmodel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Tgraph;
class Tgraph_plot;
class TGraphPlotEconomy;
class Twatt;

// The button-face colour the colour getter answers for a missing series.
constexpr TColor kGraphConfigNoColor = 0xFF00000F;
// The largest 3D angle a configuration keeps: 45 degrees, in radians.
constexpr float kGraphConfigMaxAngle = 0.785398163f;

struct TDataSeries {
    int32_t id = -1;
    int32_t axis = -1;
    int32_t order = -1;
    TColor color = 0;
    int32_t kind = 0; // 0 line, 1 bar, 2 line with shadow
    bool operator==(const TDataSeries&) const = default;
};

struct TDataAxis {
    int32_t id = 0;
    std::string title;
    double max = 0.0;
    double min = 0.0;
    int32_t seriesCount = 0;
    int32_t position = 0; // vertical axes: x in the chart's 640 x 400 layout space
    bool operator==(const TDataAxis&) const = default;
};

// Left, Top, Right, Bottom.
using TGraphRect = std::array<int32_t, 4>;

class TGraphConfig {
public:
    TGraphConfig() = default;
    TGraphConfig(const TGraphConfig&) = delete;
    TGraphConfig& operator=(const TGraphConfig&) = delete;
    bool operator==(const TGraphConfig&) const = default;

    int32_t GetCalcMode() const { return calcMode; }
    void SetCalcMode(int32_t value); // 0..3, else ignored
    int32_t GetAlignAxes() const { return alignAxes; }
    void SetAlignAxes(int32_t value); // 0 or 1, else ignored
    float GetAzimuth() const { return azimuth; }
    float GetElevation() const { return elevation; }
    // Radians; an angle below 0 or above 45 degrees is ignored.
    void SetAzimuth(float radians);
    void SetElevation(float radians);
    // Ignored when one side is negative.
    void SetPlotRect(const TGraphRect& rect);
    const TGraphRect& GetPlotRect() const { return plotRect; }
    // The names the power graph dialog uses.
    void SetPlotArea(const TGraphRect& rect) { SetPlotRect(rect); }
    const TGraphRect& GetPlotArea() const { return GetPlotRect(); }

    // Every record of the id detached (axis and order -1, kind 0, colour
    // kept), or a blank one appended. The old axis's count stays.
    void AddSeries(int dir, int id);
    // The series gets the axis and the axis's next order (added first when
    // missing); an index outside the axis list does nothing. Assigning twice
    // counts twice.
    void AssignSeriesToAxis(int dir, int id, int axisIndex);
    void SetSeriesAxis(int dir, int id, int axisIndex) { AssignSeriesToAxis(dir, id, axisIndex); }
    // True when the series exists; axis its axis (maybe -1), else -1.
    bool FindSeriesAxis(int dir, int id, int& axis) const;
    void SetSeriesColor(int dir, int id, TColor color);
    // False and kGraphConfigNoColor for a missing series.
    bool GetSeriesColor(int dir, int id, TColor& color) const;
    void SetSeriesKind(int dir, int id, int kind);
    void SetSeriesDrawKind(int dir, int id, int kind) { SetSeriesKind(dir, id, kind); }
    // False and -1 for a missing series.
    bool GetSeriesKind(int dir, int id, int& kind) const;
    // The first series with the axis and order; false (id unchanged) when none.
    bool FindSeriesAt(int dir, int axisIndex, int order, int& id) const;
    // Vertical list only.
    bool GetSeriesOrder(int id, int& order) const;
    // Vertical series of the axis with order a get b and those with b get a;
    // nothing unless both lie below the number of vertical series.
    void SwapSeriesOrder(int axisIndex, int a, int b);

    // A new axis (nothing when the id exists); vertical axes get a position
    // beside those before them.
    void AddAxis(int dir, int id);
    bool SetAxisTitle(int dir, int id, const std::string& text);
    std::string GetAxisTitle(int dir, int id) const;
    bool SetAxisMin(int dir, int id, double value);
    bool SetAxisMax(int dir, int id, double value);
    double GetAxisMin(int dir, int id) const;
    double GetAxisMax(int dir, int id) const;
    // The axes gone, every series of the direction detached.
    void ClearAxes(int dir);
    void SetAxisPosition(int index, int x);
    bool GetAxisPosition(int index, int& x) const;
    int GetAxisCount() const { return static_cast<int>(verticalAxes.size()); }

    void AddNondisplaySeries(int id, TColor color, double lower, double upper);
    TColor GetNondisplayColor(int id, TColor defaultColor) const;
    double GetNondisplayLower(int id) const;
    double GetNondisplayUpper(int id) const;
    bool HasNondisplaySeries() const { return !nondisplaySeries.empty(); }

    // The standard layout of the vertical axes and plot rectangle.
    void ResetLayout();
    void LayoutAxes() { ResetLayout(); }

    // ---- transfer to and from power and I-V charts (graphconfigtransfer.cpp) ----
    // The configuration into the chart, its calculation mode into the result.
    void ApplyTo(Tgraph& chart, Twatt& watt) const;
    // The whole configuration from the chart and the result.
    void ReadFrom(const Tgraph& chart, const Twatt& watt);

    int32_t calcMode = 0;
    std::vector<TDataSeries> verticalSeries;
    std::vector<TDataAxis> verticalAxes;
    std::vector<TDataSeries> horizontalSeries;
    std::vector<TDataAxis> horizontalAxes;
    int32_t alignAxes = 0;
    float azimuth = 0.0f;
    float elevation = 0.0f;
    TGraphRect plotRect{0, 0, 0, 0};
    std::vector<TNondisplaySeries> nondisplaySeries;
    bool is3D = false;

protected:
    std::vector<TDataSeries>& SeriesOf(int dir) {
        return dir == 1 ? verticalSeries : horizontalSeries;
    }
    const std::vector<TDataSeries>& SeriesOf(int dir) const {
        return dir == 1 ? verticalSeries : horizontalSeries;
    }
    std::vector<TDataAxis>& AxesOf(int dir) { return dir == 1 ? verticalAxes : horizontalAxes; }
    const std::vector<TDataAxis>& AxesOf(int dir) const {
        return dir == 1 ? verticalAxes : horizontalAxes;
    }
    TDataAxis* FindAxis(int dir, int id);
    const TDataAxis* FindAxis(int dir, int id) const;
    // The value axes and their series from the chart (the first steps of both readers).
    void ReadAxesFrom(const Tgraph& chart);
    // The value axes of the chart from the configuration.
    void WriteAxesTo(Tgraph& chart) const;
    // The plot area and the value axes' positions from the chart (the last
    // steps of both readers).
    void ReadPlotAreaFrom(const Tgraph& chart);
};

// The power and I-V charts.
class TWattGraphConfig : public TGraphConfig {};

// The economy charts: with the horizontal axis, without the calculation
// mode, the hidden series and the title styling.
class TEcoGraphConfig : public TGraphConfig {
public:
    void ApplyToPlot(TGraphPlotEconomy& chart) const;
    void ReadFromPlot(const TGraphPlotEconomy& chart);
};
