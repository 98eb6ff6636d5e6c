#pragma once
// The plain two-dimensional view of the model-view charts: it draws a graph
// model into a rectangle of any canvas. Background, plot area (the frame) with
// x grid lines, x labels and title, up to eight y axes with ticks, labels and
// rotated titles, the series as bars, a step line and lines, the frame outline
// and the view's overlay items, in that order. The overlapped-bar and 3D views
// derive from it and replace single drawing steps.
//
// Geometry is logical, 640 x 400 units; a drawing maps x by (right - left) /
// 639 and y by (bottom - top) / 399 from the rectangle's corner, in doubles,
// and truncates a pixel toward zero only when it reaches the canvas. Font
// sizes scale by the mean of both, (width + height) / 1038.

#include "core/canvas.h"
#include "core/color.h"
#include "core/logfont.h"
#include "core/rect.h"
#include "graphs/graphitem.h"
#include "graphs/graphmodel.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Design space of the view: a logical x of 639 is the right edge, y 399 the bottom.
constexpr double kGraphViewWidth = 639.0;
constexpr double kGraphViewHeight = 399.0;
// Axis 7 above this maximum is the output-control rate without a step line.
constexpr double kGraphStepLineMax = 1000.0;
// A value of exactly this is a gap: the line joins its neighbours and starts
// at its first value that is none, and no bar stands for it.
constexpr double kGraphGapValue = 1e-10;

class Tgraph_view {
public:
    // How one series is drawn.
    struct t_keiretsu {
        int32_t style = 1;           // 1 line, 2 bar, any other value not drawn
        int32_t sen_pattern = 0;     // line: 0 solid, else dotted; bar: pen style of the outline
        int32_t sen_width = 1;       // pen width of the line or bar outline
        TColor sen_color = 0x0000FF; // line colour
        int32_t bou_pattern = 0;     // brush style of the bars
        TColor bou_color = 0xFF0000; // fill colour of the bars
    };
    // One y axis.
    struct t_y_jiku {
        int32_t x = 0; // logical x of axes 2 to 7 (0 and 1 stand on the frame's sides)
        double min = 0.0;
        double max = 100.0;
        double haba = 20.0; // tick step, in values
        TColor font_color = 0xFF0000;
        int32_t font_size = 14;
        int32_t style = 2; // 1 grid lines, 2 short ticks, any other value labels only
        TColor sen_color = 0x000000;
        int32_t sen_width = 1;
        int32_t sen_style = 0;
        int32_t decimal = 1; // label decimals where the automatic rule does not apply
        std::string title;
        TColor title_color = 0xFF0000;
        int32_t title_size = 14;
        std::string title_font_name; // the UI face
        std::vector<t_keiretsu> keiretsu = std::vector<t_keiretsu>(kGraphKeiCount);
    };

    // The model is not owned and must outlive the view.
    explicit Tgraph_view(Tgraph_model* model);
    virtual ~Tgraph_view();
    Tgraph_view(const Tgraph_view&) = delete;
    Tgraph_view& operator=(const Tgraph_view&) = delete;

    // The whole chart into the pixel rectangle; true.
    virtual bool Draw(TCanvas& canvas, int left, int top, int right, int bottom);
    // Reads the settings file: false, with nothing changed, for an empty path;
    // a missing file gives every setting its default and no items (true).
    virtual bool LoadFile(const std::string& path);
    // LoadFile and SaveFile of file_name.
    virtual bool Load();
    // Writes the settings into the file, keeping its other sections and keys:
    // false for an empty path, for an existing file that cannot be read and
    // when the file cannot be written.
    virtual bool SaveFile(const std::string& path);
    virtual bool Save();
    // The item operations give 0 (or false) for an item that does not exist.
    virtual int SetItemText(int item, const std::string& text);
    virtual bool SetXLabels(const std::vector<std::string>& labels);
    // The background colour, or the background picture (.BMP, .JPG, .JPEG):
    // false, with nothing drawn, when the picture cannot be drawn.
    virtual bool DrawBackground(TCanvas& canvas, const TRect& rect);
    // Plot area, x grid lines, x labels and unit, x title, then DrawYAxes.
    virtual bool DrawPlotArea(TCanvas& canvas);
    virtual bool DrawYAxes(TCanvas& canvas);
    // Bars, the step line of axis 7 series 0, then lines.
    virtual bool DrawSeries(TCanvas& canvas);
    virtual bool DrawLineSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei);
    virtual bool DrawBarSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei,
                               int barIndex);
    virtual bool DrawItems(TCanvas& canvas);
    virtual int DrawItem(TCanvas& canvas, int item);
    // How much of the bars and lines the series of the last Draw drew the
    // box, in logical units, covers: the device area of its overlaps, 0 when
    // it covers none (known only while the view holds a legend).
    double SeriesCoveredBy(const TRect& box) const;
    bool CoversSeries(const TRect& box) const { return SeriesCoveredBy(box) > 0.0; }
    // Whether the box, in logical units, covers a text of the last Draw
    // besides the legends: a label or title of the axes, or a text item
    // (known only while the view holds a legend).
    bool CoversLabels(const TRect& box) const;
    // The boxes of the legends drawn so far while DrawItems draws the items,
    // in logical units: a later legend keeps off them.
    bool OverlapsPlacedLegend(const TRect& box) const;
    void AddPlacedLegend(const TRect& box) {
        if (placingLegends_) {
            legendBoxes_.push_back(box);
        }
    }
    // The top of the room above the plot area that this drawing gives the
    // legends, logical units: the plot area's top where it gives none. A
    // legend that finds no free place in the plot area gets that room: the
    // area's top comes down for the drawing by the legend's height (never
    // below half of the area's height), and the bars and lines are drawn in
    // what is left.
    int LegendRoomTop() const { return std::min(legendRoomTop_, waku_rect.top); }
    // Each side that is not -1; 1.
    virtual int SetFrameRect(int left, int top, int right, int bottom);
    virtual bool SetAxisX(int jiku, int x);
    virtual int SetItemRect(int item, int left, int top, int right, int bottom);
    // Makes a text item the unit title of an axis (-1: none): each drawing
    // places it beside the axis' labels from their and its drawn extents, and
    // widens the frame's margin when an axis at the frame leaves no room for
    // both. Loading settings unbinds every item.
    bool SetAxisUnitItem(int jiku, int item);
    // Makes a horizontal text item follow another on its line (leader -1:
    // none): each drawing starts it no nearer than two spaces after the
    // other's drawn end, and sets it a size smaller at a time until it ends
    // within the drawing. Loading settings unbinds every item.
    bool SetItemFollows(int item, int leader);
    // Line and bar colour.
    virtual bool SetSeriesColor(int jiku, int kei, TColor color);
    virtual int ClearItemLegendRows(int item);
    virtual int AddItemLegendRow(int item, int jiku, int kei, const std::string& text);
    virtual bool SetViewAngles(double rotation, double tilt);
    virtual bool ResetXLabels(const std::vector<std::string>& labels);
    virtual bool SetAxisRange(int jiku, double min, double max, double haba);
    virtual bool SetSeriesPattern(int jiku, int kei, int8_t pattern);
    virtual bool SetSeriesWidth(int jiku, int kei, int width);
    virtual void SetBackColor(TColor color);
    virtual void SetFrameFillColor(TColor color);
    virtual void SetFrameLineColor(TColor color);
    virtual bool SetAxisLineColor(int jiku, TColor color);
    virtual void SetXGridColor(TColor color);
    virtual int SetItemColor(int item, TColor color);
    virtual bool SetAxisTitle(int jiku, const std::string& text);
    virtual bool SetXTitle(const std::string& text);
    virtual bool SetAxisTitleColor(int jiku, TColor color);
    virtual void SetXTitleColor(TColor color);
    virtual bool SetAxisTitleSize(int jiku, int size);
    virtual void SetXTitleSize(int size);
    virtual bool SetAxisTitleFont(int jiku, std::string face);
    virtual bool SetXTitleFont(std::string face);
    // The canvas pen of a line series.
    virtual void MakeSeriesPen(TCanvas& canvas, const t_keiretsu& style);

    // The settings read from and written into a parsed file (what LoadFile and
    // SaveFile do between opening and writing it).
    void LoadFrom(const Platform::Ini::TProfile& ini);
    void SaveTo(Platform::Ini::TProfile& ini);
    // The in-memory copy of the settings file: kept while the path stays the
    // same (a second LoadFile of it reads the copy), replaced for another path.
    Platform::Ini::TProfile& OpenSettingsFile(const std::string& path);

    // Reads every axis' maximum from the model; changes nothing (the ranges
    // come from the settings and SetAxisRange).
    void AutoScale();
    // The used bar series that hold values, and the longest of their lists.
    void CountBarSeries(int& count, int& length);
    // Bold label font of that size times the mean scale, the UI face and charset.
    void MakeLabelFont(LOGFONT& font, int size) const;
    // Frame height per value; 0.0 for a range of 0.
    double GetYScale(double range) const;
    double ValueToY(double value, double min, double yScale) const;
    // Logical distance of neighbouring points of an n-point series, and the
    // first point's x.
    double GetPointPitch(int count) const;
    double GetFirstPointX(double pitch) const;

    // Logical units to pixels of the current drawing (not yet truncated).
    double XPx(double x) const { return x * scale_h + draw_rect.left; }
    double YPx(double y) const { return y * scale_v + draw_rect.top; }

    Tgraph_model* model;
    // The file of Load and Save; no operation of the view sets it.
    std::string file_name;
    bool auto_scale_flg = true;
    bool sen_naka_flg = false;  // labels and points in the middle of their intervals
    double view_rotation = 0.0; // kept for the 3D view
    double view_tilt = 0.0;
    double scale_h = 0.0; // pixels per logical unit, set by each Draw
    double scale_v = 0.0;
    double scale_m = 0.0;
    TRect draw_rect{0, 0, 640, 400};
    bool back_file_flg = false;
    TColor back_color = 0xF0FBFF;
    std::string back_file_path;
    TRect waku_rect{80, 30, 550, 350}; // the plot area, logical
    TColor waku_sen_color = 0x000000;
    int32_t waku_sen_width = 1;
    int32_t waku_sen_style = 0;
    TColor waku_haikei_color = 0xF0CAA6;
    int32_t waku_haikei_style = 0;
    // The x labels; the last entry is the unit text.
    std::vector<std::string> x_jiku;
    TColor memori_x_font_color = 0xFF0000;
    int32_t memori_x_font_size = 14;
    TColor memori_x_sen_color = 0xFFFFFF;
    int32_t memori_x_sen_width = 1;
    int32_t memori_x_sen_style = 2;
    std::string x_title;
    TColor x_title_color = 0xFF0000;
    int32_t x_title_size = 14;
    std::string x_title_font_naem; // the UI face
    std::vector<t_y_jiku> y_jiku;
    // Overlay items in drawing order, owned; each keeps its box in logical units.
    std::vector<std::unique_ptr<Tgraph_item>> items;

protected:
    Tgraph_item* Item(int item) const;
    // The pen of the plot area's outline, over a clear brush.
    void MakeFramePen(TCanvas& canvas);
    // The pen of a y axis' line and the font of its labels, over a clear brush.
    void MakeAxisPen(TCanvas& canvas, const t_y_jiku& axis);
    // What every DrawBarSeries starts from.
    struct TBarSeriesStart {
        const std::vector<double>* values = nullptr; // null: nothing to draw
        int count = 0;                               // as CountBarSeries
        int length = 0;
        double yScale = 0.0; // frame height per value of the axis; 0.0 for a range of 0
    };
    // Sets the canvas pen and brush of a bar series; values stays null when no
    // bar series holds values or the series has none.
    TBarSeriesStart BeginBarSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei);
    // Bars of that logical width keep the black outline only when it leaves
    // most of each bar its colour; narrower ones are outlined in their own
    // colour, so that a run of them reads as bars rather than as black.
    void FitBarOutline(TCanvas& canvas, const t_keiretsu& style, double width) const;
    // Every how many x label places a label is drawn, so that each two drawn
    // side by side keep a gap: 1 when all fit at that pitch (device pixels)
    // in the canvas font; the first label is always drawn.
    int XLabelStride(TCanvas& canvas, double pitch) const;
    // Whether the label of place k is drawn at that stride: every stride-th
    // place from the first; but where the labels count whole numbers one by
    // one (the days of a month, the hours of a day), those whose number is a
    // multiple of the least of 1, 2, 5, 10, 20, 50, ... not below the stride,
    // so that the round ones stand (10, 20 and 30 of a month).
    bool XLabelShown(int k, int stride) const;
    // The step line of the output-control rate, then the line series (the
    // second pass of DrawSeries, shared by the overlapped view).
    void DrawLinePasses(TCanvas& canvas);
    // An axis title or the x title: a short-lived text item whose box is
    // shifted by the drawing origin.
    void DrawTitle(TCanvas& canvas, const std::string& text, TColor color, int size,
                   const std::string& face, int direct, int alignV, int alignH, double left,
                   double top, double right, double bottom);

private:
    // Where the series the last Draw drew lie: the device boxes of their bars
    // and line segments, for a legend to stay clear of them.
    void RecordSeriesBoxes(TCanvas& canvas);
    std::vector<TRect> seriesBoxes_;
    std::vector<TRect> labelBoxes_; // device pixels, as drawn
    std::vector<TRect> legendBoxes_;
    // The widest label of a used axis in device pixels, with the label font.
    int WidestAxisLabel(TCanvas& canvas, int jiku);
    // The frame's margins made wide enough for the unit titles of axes 0 and 1.
    void FitUnitTitleMargins(TCanvas& canvas);
    // The room above the plot area for the legends that find no free place in
    // it, found by trial drawings of the series and the items.
    void FitLegendRoom(TCanvas& canvas);
    int legendRoomTop_ = std::numeric_limits<int>::max();
    // A bound unit title drawn beside its axis' labels.
    void DrawUnitTitle(TCanvas& canvas, int index);
    std::vector<int> unitItems_ = std::vector<int>(kGraphJikuCount, -1);
    // A following text item drawn after its leader's end: false, with nothing
    // drawn, for an item that follows none.
    bool DrawFollowingItem(TCanvas& canvas, int index);
    std::vector<std::pair<int, int>> followers_; // (item, the item it follows)
    // The outer edge of each axis' labels in the last drawing, logical units;
    // NaN for an axis not drawn (and after the items of that drawing).
    std::vector<double> labelEdges_ =
        std::vector<double>(kGraphJikuCount, std::numeric_limits<double>::quiet_NaN());
    bool placingLegends_ = false;

    std::unique_ptr<Platform::Ini::TProfile> settings_;
    std::string settingsPath_;
};

// Tick and label offset from an axis line, logical units.
constexpr int kGraphAxisTick = 6;
// Below this range an axis puts every tick at its bottom.
constexpr double kGraphAxisMinRange = 0.0004;
// More ticks than this cannot be told apart on an axis of 400 units; a tiny
// step in a settings file would otherwise keep the drawing busy for hours.
constexpr int kGraphAxisMaxTicks = 2000;
// Label decimals beyond what a double holds; a larger count from a settings
// file would only make texts of zeros, the size of the count.
constexpr int kGraphLabelMaxDecimals = 20;

// Label decimals: the axis' own below a range of 0 or from 50 up, else from the
// range, one less when both the minimum and the step fall on tens of them.
int GraphAxisDecimals(const Tgraph_view::t_y_jiku& axis, double range);

// A label cut to at most 2 decimals: with d > 2 decimals its last d - 2
// characters go (no second rounding).
std::string TrimLabelDecimals(const std::string& label, int decimals);

// The whole text a decimal number (blanks around it allowed).
bool GraphViewNumber(const std::string& text, double& value);
// An x label as drawn: a stored number without decimals, regrouped with the
// thousands separators; any other text as stored.
std::string GraphXLabelText(const std::string& stored);
// An axis title as a turned title draws it: one run. Ideographic spaces that
// spread a title's characters for vertical writing ("電　気　料　金") go, those
// at either end too; a run of them beside a character of another script
// becomes one blank.
std::string GraphTurnedTitleText(const std::string& title);
