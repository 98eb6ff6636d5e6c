#pragma once
// The chart of the first chart engine: value axes (Tjiku) with five series
// slots each (TjikuSeries), an X axis of time (seconds since 1970) or of one
// channel, titles, free texts, picture items and an optional 3D box (Tcube).
//
// Four spaces: the 639 x 399 design space of texts and items, the 640 x 400
// layout space of the plot rectangle and axis positions, device pixels, and
// plot space (origin at the plot's top-left, y down; in 3D depth runs from 0 at
// the front to -plotDepth at the back). A point position of 30000 means none.
//
// Points arrive one record at a time (PlotRecord); each slot keeps its current
// and previous pixel so that the series drawing adds only the newest segment
// or bar. Drawing (chartdraw.cpp, charttimeaxis.cpp, chartseries.cpp) runs on
// the canvas abstraction; its origin and clip are those of the canvas drawn on.

#include "core/canvas.h"
#include "core/point.h"
#include "core/ttime.h"
#include "graphs/chartelements.h"
#include "graphs/chartrecord.h"

#include <array>
#include <memory>
#include <vector>

constexpr float kNoPoint = 30000.0f;
constexpr int kSlotsPerAxis = 5;
constexpr int kFreeTexts = 30;
constexpr int kPictureItems = 30;
// Design space of texts and items, layout space of the plot rectangle.
constexpr double kDesignWidth = 639.0;
constexpr double kDesignHeight = 399.0;
// The width of one label character with which X labels are centred and time
// labels placed.
constexpr int kChartLabelCharWidth = 8;

// Dash pattern of a slot's lineStyle (modulo 6).
uint16_t ChartDashPattern(int lineStyle);

struct TNondisplaySeries {
    int32_t id = -1;
    TColor color = 0;
    double lower = 0.0;
    double upper = 0.0;
    bool operator==(const TNondisplaySeries&) const = default;
};

struct TjikuSeries {
    int32_t reserved0 = 0;
    int32_t reserved1 = -1;
    std::array<int32_t, 2> reserved2{};
    int32_t plotHeight = 0;
    int32_t centreX = 0;
    int32_t centreY = 0;
    float azimuth = 0.0f;
    float elevation = 0.0f;
    float depthUnit = 0.0f;
    int32_t dashPattern = 0xFFFF;
    uint8_t is3D = 0;
    int32_t channel = -1;
    TColor color = 0xFF8080;
    int32_t kind = 0;      // 0 line, 1 bar, 2 line with a black shadow
    int32_t lineStyle = 0; // 0 solid, 1..5 dashed, 12 not drawn
    int32_t width = 1;
    int32_t brushStyle = 0;
    int32_t styleIndex = 0;
    int32_t one = 0;
    float barWidth = 1.0f;
    int32_t stepCount = 1;
    int32_t stepUnit = 2;
    int32_t stepSeconds = 1;
    int32_t barLayout = 2;
    uint8_t showValue = 0;
    float depthIndex = 0.0f;
    double x = 1e-10;
    double y = 1e-10;
    double aux1 = 1e-10;
    double aux2 = 1e-10;
    float curX = kNoPoint;
    float curY = kNoPoint;
    float prevX = kNoPoint;
    float prevY = kNoPoint;
    float barOffset = 0.0f;

    // Takes the drawing values; both points cleared; returns the dash pattern.
    int32_t Reset(float barWidth, int32_t stepSeconds, uint8_t is3D, int32_t plotHeight,
                  int32_t centreX, int32_t centreY, float azimuth, float elevation,
                  int32_t barLayout, float depthUnit);
    // The slot's value of the record at xValue; true when the new point is valid.
    bool Update(double xValue, const TChartRecord& record, double xScale, double yScale,
                double xOffset, double yOffset, uint8_t xLog, uint8_t yLog);
    // Sets curX and curY; true when the point is invalid.
    bool ToPixels(double x, double y, double xScale, double yScale, double xOffset, double yOffset,
                  uint8_t xLog, uint8_t yLog);
};

struct Tjiku {
    int32_t seriesCount = 0;
    double scale = 1.0;
    double offset = 0.0;
    double max = 10.0;
    double min = -10.0;
    int32_t grid = 1;
    uint8_t yLog = 0;
    uint8_t expLabels = 0;
    int32_t position = 0;
    std::array<TjikuSeries, kSlotsPerAxis> series;

    Tjiku();
    // Slots with a channel.
    int UsedSlots() const;
};

// The 3D box: corners as (x, depth, height), four corners per face.
class Tcube {
public:
    struct TFace {
        std::array<TPoint3, 4> world;
        std::array<TPoint3, 4> view;
    };
    std::array<TPoint3, 8> corners;
    std::array<TFace, 6> faces;

    Tcube(double x0, double x1, double h0, double h1, double d0, double d1);
    // Modes: 0 back walls, 1 solid box, 2 edges, 3 front and side; other: nothing.
    void Draw(TCanvas& canvas, int height, float azimuth, float elevation, int centreX,
              TColor color, int mode);
};

// The chart projection: (x, depth, height) to (sx, sh), rounded.
struct TChartPoint {
    int sx;
    int sh;
};
TChartPoint ProjectChartPoint(double x, double depth, double height, double azimuth,
                              double elevation, double centreX);
// The unrounded projection with the new depth as z.
TPoint3 ProjectChartPointExact(const TPoint3& p, double azimuth, double elevation, double centreX);

class Tgraph : public Twindow {
public:
    std::array<int32_t, 4> plotRectPx{60, 30, 500, 340};
    int32_t xGridMode = 1;
    std::array<int32_t, 4> chartRectPx{0, 0, 639, 399};
    Ttime viewStart;
    Ttime viewEnd;
    int32_t plotWidth = 0;
    int32_t plotHeight = 0;
    int32_t plotDepth = 0;
    std::array<int32_t, 4> plotRect{60, 30, 500, 340};
    TColor gridColor = 0xFFFFFF;
    TColor plotColor = 0xFFFF00;
    TColor labelColor = 0xA00000;
    TColor frameColor = 0x000000;
    int32_t chartWidth = 0;
    int32_t chartHeight = 0;
    std::vector<std::unique_ptr<TText>> titles;
    std::vector<std::unique_ptr<TTextGx>> texts;
    std::vector<std::unique_ptr<Titem>> items;
    Ttime timeStart;
    Ttime timeEnd;
    Ttime elapsedStart;
    Ttime elapsedEnd;
    float xMax = 10.0f;
    float xMin = -10.0f;
    double xScale = 1.0;
    double xOffset = 0.0;
    double xValue = 0.0;
    int32_t xSource = -3; // -3 the record's time, else that channel
    uint8_t xLog = 0;
    uint8_t showUnits = 1;
    std::vector<Tjiku> axes;
    int32_t axisCount = 0;
    double tickSpacingPx = 1.0;
    int32_t alignAxes = 0;
    float barWidth = 0.0f;
    int32_t stepCount = 2;
    int32_t stepUnit = 1;
    int32_t stepSeconds = 1;
    uint8_t elapsedMode = 0;
    uint8_t spareFlag = 0;
    int32_t is3D = 0;
    int32_t barLayout = 0; // 0 centred, 1 side by side, 2 depth rows (3D), 3 stacked
    float azimuth = 0.35f;
    float elevation = 0.25f;
    float depthUnit = 0.0f;
    int32_t barSeriesCount = 0;
    int32_t lineSeriesCount = 0;
    float stackBase = 0.0f;
    LOGFONT axisFont;
    double fontScale = 1.0;
    std::vector<TNondisplaySeries> nondisplaySeries;

    Tgraph(void* owner, int axisCount);
    ~Tgraph();
    Tgraph(const Tgraph&) = delete;
    Tgraph& operator=(const Tgraph&) = delete;

    // Points.
    bool PlotRecord(const TChartRecord& record);
    bool SetSeriesPoint(int slot, int axis, double x, double y);
    void PrepareBars();

    // Drawing (chartdraw.cpp).
    void Draw(TCanvas& canvas, int left, int top, int right, int bottom, bool forPrint);
    void DrawPlot(TCanvas& canvas, int left, int top, int right, int bottom);
    // Area 0 the design rectangle, 1 chartRectPx, 2 plotRectPx: origin at its
    // top-left corner, clipped to it when asked (on pixel surfaces only). Acts
    // on the chart surface of a drawing call (chartsurface.h); on a canvas
    // without one it does nothing.
    void SetOrigin(TCanvas& canvas, int area, bool clip);
    void DrawXAxis(TCanvas& canvas);
    void DrawValueAxes(TCanvas& canvas);
    void DrawLine3D(TCanvas& canvas, double x1, double y1, double z1, double x2, double y2,
                    double z2);
    void DrawLine2D(TCanvas& canvas, double x1, double y1, double x2, double y2) {
        DrawLine3D(canvas, x1, y1, 0.0, x2, y2, 0.0);
    }
    void DrawLine3DPx(TCanvas& canvas, int x1, int y1, int z1, int x2, int y2, int z2);

    // Time axis (charttimeaxis.cpp).
    void PrepareTimeRange();
    void DrawTimeAxis(TCanvas& canvas);

    // Series (chartseries.cpp).
    void DrawSeries(TCanvas& canvas, int mode);
    void DrawMarker(TCanvas& canvas, int axis, double x, double y);
    void DrawFrontEdges(TCanvas& canvas);

    // The line style of the drawing in progress (0 solid, 6 dotted).
    struct TChartLine {
        int style = 0;
        int width = 1;
        TColor color = 0;
    };
    void SetChartLine(int style, int width, TColor color) { line_ = {style, width, color}; }
    const TChartLine& ChartLine() const { return line_; }

private:
    void DrawXLabel(TCanvas& canvas, double x, TColor color, int k, double spacing, int decimals,
                    const std::string& text);
    void DrawValueLabel(TCanvas& canvas, double y, int axis, int decimals, const std::string& text);
    void DrawExpMantissa(TCanvas& canvas, double y, int axis, const std::string& text);
    void DrawExponentCaption(TCanvas& canvas, int axis, const std::string& text);
    void DrawStyled(TCanvas& canvas, int x1, int y1, int x2, int y2);
    TChartPoint Project(double x, double depth, double height) const;

    void DrawTimeTicks(TCanvas& canvas, bool labels);
    void DrawTimeUnitRow(TCanvas& canvas, int grid, int& tickTop, int kind, int& row,
                         const std::string& unitText);
    void DrawTimeLabel(TCanvas& canvas, int kind, double x, int row, int span,
                       const std::string& unitText, int value, bool elapsed);

    void DrawLineSeries(TCanvas& canvas);
    void DrawSegment(TCanvas& canvas, float lineScale, int axis, int slot);
    void DrawBarSeries(TCanvas& canvas);
    void DrawBar(TCanvas& canvas, int axis, int slot);
    void DrawBar3D(TCanvas& canvas, int axis, int slot);
    void DrawValueLabels(TCanvas& canvas);

    TChartLine line_;
};
