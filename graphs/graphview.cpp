/*
 * Draws a chart from the model into a rectangle of a canvas, with the layout held in logical units
 * and scaled to pixels at each drawing. Draw sets the scales first, then fits the plot frame, and
 * paints background, plot area, series, outline and items in that order. To place legends, the
 * same drawing steps are also run against a recording canvas, whose calls become boxes that
 * legends can be tested against. The frame is changed only for the duration of a drawing and put
 * back at its end. The setters just store values, which the next drawing reads.
 */
#include "graphs/graphview.h"

#include "core/drawfunc.h"
#include "core/numformat.h"
#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "graphs/chartpicture.h"
#include "graphs/chartshapes.h"
#include "graphs/graphitemlegend.h"
#include "graphs/legendplace.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

bool GraphViewJikuOk(int jiku) {
    return jiku >= 0 && jiku < kGraphJikuCount;
}

bool GraphViewKeiOk(int jiku, int kei) {
    return GraphViewJikuOk(jiku) && kei >= 0 && kei < kGraphKeiCount;
}

// The logical offset of the drawing origin (0 where a scale is 0).
double GraphViewShift(int origin, double scale) {
    // An origin of 100 pixels at a scale of 0.5 gives 200 logical units, which scale back to 100
    // pixels.
    return scale != 0.0 ? origin / scale : 0.0;
}

// A side moved by a shift and back, in 64 bits so that no box overflows.
int32_t GraphViewMoved(int32_t side, int64_t by) {
    const int64_t v = static_cast<int64_t>(side) + by;
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Compares the text from the last dot on, in upper case, so "a.jpeg" passes. A name without a dot
// fails.
bool GraphViewPictureExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string ext = path.substr(dot);
    for (char& c : ext) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return ext == ".BMP" || ext == ".JPG" || ext == ".JPEG";
}

} // namespace

// The whole text must be a number, apart from white space after it: "12 " passes and "12kg" does
// not.
bool GraphViewNumber(const std::string& text, double& value) {
    const std::size_t used = ReadNumberPrefix(text, value);
    if (used == 0) {
        return false;
    }
    for (std::size_t i = used; i < text.size(); ++i) {
        if (!std::isspace(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

// Only a label that reads wholly as a number is reformatted; other labels, empty ones included,
// are shown as stored.
std::string GraphXLabelText(const std::string& stored) {
    double number = 0.0;
    return !stored.empty() && GraphViewNumber(stored, number) ? FormatNumber(number, 0) : stored;
}

// Reduces runs of ideographic spaces (three bytes each in UTF-8) for a turned title. A run at the
// start or the end disappears: at the start there is no text before it, and at the end no
// character follows to write the blank.
std::string GraphTurnedTitleText(const std::string& title) {
    static constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    std::string out;
    out.reserve(title.size());
    bool pending = false; // a run of ideographic spaces after the text so far
    for (std::size_t i = 0; i < title.size();) {
        if (title.compare(i, kIdeographicSpace.size(), kIdeographicSpace) == 0) {
            pending = true;
            i += kIdeographicSpace.size();
            continue;
        }
        // One byte on each side is enough for the test, since every byte of a non-ASCII UTF-8
        // character is 0x80 or above. "A", a run and "B" give "A B".
        const unsigned char c = static_cast<unsigned char>(title[i]);
        // Between two characters of the wide scripts the run goes; beside a
        // narrow character or a blank it stays as one blank.
        if (pending && !out.empty() &&
            (c < 0x80 || static_cast<unsigned char>(out.back()) < 0x80) && out.back() != ' ' &&
            c != ' ') {
            out += ' ';
        }
        pending = false;
        out += title[i++];
    }
    return out;
}

Tgraph_view::Tgraph_view(Tgraph_model* graphModel)
    : model(graphModel), x_title_font_naem(ProgramState().FontName), y_jiku(kGraphJikuCount) {
    // Seventeen entries, of which the last takes the place of the unit: 16 label positions and 15
    // intervals.
    for (int label = 4; label <= 20; ++label) {
        x_jiku.push_back(std::to_string(label));
    }
    for (t_y_jiku& axis : y_jiku) {
        axis.title_font_name = ProgramState().FontName;
    }
    y_jiku[1].style = 1;
    y_jiku[1].sen_color = 0xFFFFFF;
    y_jiku[1].sen_style = 2;
    y_jiku[2].x = 15;
    y_jiku[3].x = 600;
}

Tgraph_view::~Tgraph_view() = default;

// Gives null for an index outside the list; the item setters below turn that into a result of 0.
// The sign is tested before the cast, as a negative index would become a huge unsigned one.
Tgraph_item* Tgraph_view::Item(int item) const {
    return item >= 0 && static_cast<std::size_t>(item) < items.size() ? items[item].get() : nullptr;
}

// The scales and draw_rect must be set before the other steps, since those convert logical
// positions with them. scale_m, made from width and height together, sizes the label font, so it
// follows both directions.
bool Tgraph_view::Draw(TCanvas& canvas, int left, int top, int right, int bottom) {
    scale_h = (right - left) / kGraphViewWidth;
    scale_v = (bottom - top) / kGraphViewHeight;
    scale_m = (right - left + bottom - top) / (kGraphViewWidth + kGraphViewHeight);
    draw_rect = TRect(left, top, right, bottom);
    // The margins fitted to the unit titles hold for this drawing only.
    const TRect frame = waku_rect;
    // Both fits may change waku_rect, so they come before anything is placed by it.
    FitUnitTitleMargins(canvas);
    FitLegendRoom(canvas);
    DrawBackground(canvas, draw_rect);
    DrawPlotArea(canvas);
    DrawSeries(canvas);
    // Recorded again although FitLegendRoom has done so, because that may have moved the frame's
    // top after its last trial. It must precede DrawItems, so that the boxes match the frame the
    // legends are placed against.
    RecordSeriesBoxes(canvas);
    // The outline goes over the series.
    MakeFramePen(canvas);
    canvas.Rectangle(ChartTrunc(XPx(waku_rect.left)), ChartTrunc(YPx(waku_rect.top)),
                     ChartTrunc(XPx(waku_rect.right)), ChartTrunc(YPx(waku_rect.bottom)));
    DrawItems(canvas);
    // Without this the next drawing would start from the already reduced frame and shrink it
    // further.
    waku_rect = frame;
    legendRoomTop_ = std::numeric_limits<int>::max();
    return true;
}

// Lowers the top of the plot until each legend finds a free place or the limit is reached. Every
// round is a full trial on a recording canvas, after which the legends' drawnClear flags tell
// which of them found no place.
void Tgraph_view::FitLegendRoom(TCanvas& canvas) {
    legendRoomTop_ = std::numeric_limits<int>::max();
    std::vector<const Tgraph_item_legend*> legends;
    for (const auto& item : items) {
        if (const auto* legend = dynamic_cast<const Tgraph_item_legend*>(item.get())) {
            legends.push_back(legend);
        }
    }
    if (legends.empty() || !(scale_h > 0.0) || !(scale_v > 0.0)) {
        return;
    }
    constexpr int kRoomGap = 2;
    // At most the upper half of the plot may be given up: a frame from 100 to 500 can have its top
    // lowered to 300 and no further.
    const int lowest = waku_rect.top + (waku_rect.bottom - waku_rect.top) / 2;
    // Each round gives the room the first legend without a free place needs;
    // the legends after it may find one beside it there.
    for (std::size_t round = 0; round < legends.size(); ++round) {
        TMeasuredRecordingBackend trial(canvas.Handle());
        TCanvas shapes(&trial);
        RecordSeriesBoxes(shapes);
        DrawItems(shapes);
        const auto unplaced =
            std::find_if(legends.begin(), legends.end(),
                         [](const Tgraph_item_legend* l) { return !l->drawnClear; });
        if (unplaced == legends.end()) {
            return;
        }
        // A footprint 40 high under a frame top of 100 moves the top to 144, with a gap of 2 above
        // and below the legend.
        const int top = waku_rect.top + (*unplaced)->DrawnFootprintHeight() + 2 * kRoomGap;
        // Room made in earlier rounds is kept when this one would go too far.
        if (top > lowest) {
            return;
        }
        // Keeps the top from before the first move, so the room reaches from there down to the new
        // top. Its largest int value means that no room was made.
        legendRoomTop_ = std::min(legendRoomTop_, waku_rect.top);
        waku_rect.top = top;
    }
}

// DrawItems empties the list before and after its pass, so boxes of an earlier drawing do not
// count.
bool Tgraph_view::OverlapsPlacedLegend(const TRect& box) const {
    return std::any_of(legendBoxes_.begin(), legendBoxes_.end(),
                       [&box](const TRect& placed) { return FootprintMeets(box, placed); });
}

// Replays the drawing on a recorder that measures text with the real canvas, and keeps two lists
// of pixel boxes: texts a legend should not cover, and shapes of the series. Without a legend both
// lists stay empty and the extra drawing is saved.
void Tgraph_view::RecordSeriesBoxes(TCanvas& canvas) {
    seriesBoxes_.clear();
    labelBoxes_.clear();
    const bool legend = std::any_of(items.begin(), items.end(), [](const auto& item) {
        return item && item->item_kind == "LEGEND";
    });
    if (!legend) {
        return;
    }
    TMeasuredRecordingBackend recorder(canvas.Handle());
    TCanvas shapes(&recorder);
    // The texts of the axes and of the items other than legends, as this
    // drawing draws them.
    DrawPlotArea(shapes);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && items[i]->item_kind != "LEGEND") {
            DrawUnitTitle(shapes, static_cast<int>(i));
        }
    }
    for (const TCanvasCall& call : recorder.calls) {
        if (call.kind == TCanvasCall::Text && !call.text.empty()) {
            labelBoxes_.push_back(RecordedTextBox(recorder, call));
        }
    }
    // The label pass must be gone before the series are recorded, or grid lines and the plot's own
    // rectangle would count as series shapes.
    recorder.Clear();
    DrawSeries(shapes);
    for (const TCanvasCall& call : recorder.calls) {
        // Only rectangles and two-point lines give boxes; other recorded calls are passed over.
        if (call.kind == TCanvasCall::Rectangle) {
            seriesBoxes_.push_back(call.rect);
        } else if (call.kind == TCanvasCall::Line && call.points.size() == 2) {
            seriesBoxes_.push_back(RecordedLineBox(call));
        }
    }
}

// The box comes in logical units while the recorded boxes are pixels, so it is converted with the
// same truncation as the drawing uses.
double Tgraph_view::SeriesCoveredBy(const TRect& box) const {
    const TRect px(ChartTrunc(XPx(box.left)), ChartTrunc(YPx(box.top)), ChartTrunc(XPx(box.right)),
                   ChartTrunc(YPx(box.bottom)));
    return FootprintCovered(px, seriesBoxes_);
}

bool Tgraph_view::CoversLabels(const TRect& box) const {
    const TRect px(ChartTrunc(XPx(box.left)), ChartTrunc(YPx(box.top)), ChartTrunc(XPx(box.right)),
                   ChartTrunc(YPx(box.bottom)));
    return std::any_of(labelBoxes_.begin(), labelBoxes_.end(),
                       [&px](const TRect& label) { return FootprintMeets(px, label); });
}

void Tgraph_view::MakeFramePen(TCanvas& canvas) {
    canvas.Pen.Color = waku_sen_color;
    canvas.Pen.Width = waku_sen_width;
    canvas.Pen.Style = static_cast<TPenStyle>(waku_sen_style);
    // With a clear brush the rectangle is an outline only; a filled one would paint over the
    // series already drawn.
    canvas.Brush.Style = bsClear;
}

// Fills with the plain colour or draws the picture, never both. With the picture chosen, a name of
// another type or a failed load gives false and paints nothing.
bool Tgraph_view::DrawBackground(TCanvas& canvas, const TRect& rect) {
    if (!back_file_flg) {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = back_color;
        canvas.FillRect(rect);
        return true;
    }
    if (!GraphViewPictureExtension(back_file_path)) {
        return false;
    }
    const std::unique_ptr<IChartPicture> picture =
        ChartImageLoader().Load(Platform::Files::NativePath(back_file_path));
    if (!picture) {
        return false;
    }
    picture->Draw(canvas, rect);
    return true;
}

// Runs both for the real drawing and for the recording of label boxes. The fill has no outline
// here, as Draw adds that after the series.
bool Tgraph_view::DrawPlotArea(TCanvas& canvas) {
    const TRect& w = waku_rect;
    canvas.Pen.Style = psClear;
    canvas.Brush.Color = waku_haikei_color;
    canvas.Brush.Style = static_cast<TBrushStyle>(waku_haikei_style);
    canvas.Rectangle(ChartTrunc(XPx(w.left)), ChartTrunc(YPx(w.top)), ChartTrunc(XPx(w.right)),
                     ChartTrunc(YPx(w.bottom)));

    int tallest = 0;
    const int n = static_cast<int>(x_jiku.size());
    // With 17 entries and a plot 600 wide there are 15 intervals of 40, 14 inner grid lines and 16
    // label places. Below three entries no grid, label or unit is drawn, which also keeps the
    // divisor n - 2 above zero.
    if (n >= 3) {
        // n - 2 intervals, n - 1 label positions; the last entry is the unit.
        const double interval = (static_cast<double>(w.right) - w.left) / (n - 2);
        canvas.Pen.Color = memori_x_sen_color;
        canvas.Pen.Width = memori_x_sen_width;
        canvas.Pen.Style = static_cast<TPenStyle>(memori_x_sen_style);
        // The lines at both edges are left out, since the frame's outline runs there.
        for (int k = 1; k <= n - 3; ++k) {
            const int x = ChartTrunc(XPx(w.left + k * interval));
            canvas.MoveTo(x, ChartTrunc(YPx(w.top)));
            canvas.LineTo(x, ChartTrunc(YPx(w.bottom)));
        }
        // The font must be set before XLabelStride, which measures the labels with whatever font
        // the canvas holds.
        MakeLabelFont(canvas.Font.Log, memori_x_font_size);
        const double labelTop = YPx(w.bottom + 5.0);
        const int stride = XLabelStride(canvas, interval * scale_h);
        for (int k = 0; k <= n - 2; ++k) {
            if (!XLabelShown(k, stride)) {
                continue;
            }
            const std::string label = GraphXLabelText(x_jiku[k]);
            // With sen_naka_flg a label stands in the middle of its interval instead of under the
            // grid line.
            const double centre = w.left + k * interval + (sen_naka_flg ? interval / 2 : 0.0);
            const TSize size = canvas.TextExtent(label);
            TextOutFormat(canvas, ChartTrunc(XPx(centre) - size.cx / 2.0), ChartTrunc(labelTop),
                          memori_x_font_color, "%s", label.c_str());
            tallest = std::max(tallest, static_cast<int>(size.cy));
        }
        // The unit goes one text line below the labels, centred on the right edge, so it does not
        // run into the last label.
        const std::string& unit = x_jiku[n - 1];
        const TSize size = canvas.TextExtent(unit);
        TextOutFormat(canvas, ChartTrunc(XPx(w.right) - size.cx / 2.0),
                      ChartTrunc(labelTop + size.cy), memori_x_font_color, "%s", unit.c_str());
    }

    // tallest is in pixels and is scaled back to logical units: 24 pixels at a scale of 2 lower
    // the title by 12. It is 0 when no labels were drawn.
    const double titleTop = w.bottom + 5.0 + (scale_v != 0.0 ? tallest / scale_v : 0.0);
    DrawTitle(canvas, x_title, x_title_color, x_title_size, x_title_font_naem, 0, 0, 1, w.left,
              titleTop, w.right, titleTop);
    if (auto_scale_flg) {
        AutoScale();
    }
    DrawYAxes(canvas);
    return true;
}

// Finds how many places apart labels must be so that the widest fits with its gap. A widest label
// of 30, a gap of 4 and a pitch of 20 give 34 / 20, rounded up to 2. The unit entry is not
// measured, as it stands on its own line.
int Tgraph_view::XLabelStride(TCanvas& canvas, double pitch) const {
    const int places = static_cast<int>(x_jiku.size()) - 1;
    int widest = 0;
    for (int k = 0; k < places; ++k) {
        widest =
            std::max(widest, static_cast<int>(canvas.TextExtent(GraphXLabelText(x_jiku[k])).cx));
    }
    // A gap of half an average character between two labels.
    const double gap = std::max(2.0, canvas.TextExtent("0").cx / 2.0);
    // Written as a negation so that a NaN pitch also ends here; 1 shows every label.
    if (!(pitch > 0.0) || widest == 0) {
        return 1;
    }
    const double stride = std::ceil((widest + gap) / pitch);
    // The clamp is done in double, so a huge quotient from a tiny pitch is cut down before the
    // cast to int. The inner max keeps the upper bound from falling below 1, which std::clamp
    // requires.
    return static_cast<int>(std::clamp(stride, 1.0, static_cast<double>(std::max(places, 1))));
}

// Decides whether place k gets its label. When the labels are whole numbers rising by one, those
// divisible by a round step are shown; otherwise every stride-th place is. Labels 4 to 19 with a
// stride of 3 use step 5 and show 5, 10 and 15.
bool Tgraph_view::XLabelShown(int k, int stride) const {
    if (stride <= 1) {
        return true;
    }
    const int places = static_cast<int>(x_jiku.size()) - 1;
    std::vector<long long> numbers;
    for (int i = 0; i < places; ++i) {
        double v = 0.0;
        // One label that is empty, not whole or out of sequence, such as 7 after 5, sends the
        // entire axis to the plain rule. The limit of 1e15 keeps the conversion to long long
        // exact.
        if (x_jiku[static_cast<std::size_t>(i)].empty() ||
            !GraphViewNumber(x_jiku[static_cast<std::size_t>(i)], v) || v != std::floor(v) ||
            !(std::fabs(v) < 1e15) ||
            (!numbers.empty() && static_cast<long long>(v) != numbers.back() + 1)) {
            numbers.clear();
            break;
        }
        numbers.push_back(static_cast<long long>(v));
    }
    if (numbers.empty()) {
        return k % stride == 0;
    }
    long long step = 1;
    // Tries 1, 2, 5, 10, 20, 50 and so on until one reaches the stride: 3 gives 5 and 12 gives 20.
    // The break leaves only the inner loop; the outer one ends by its own condition.
    for (long long decade = 1; step < stride; decade *= 10) {
        for (long long m : {1LL, 2LL, 5LL}) {
            if (m * decade >= stride) {
                step = m * decade;
                break;
            }
        }
    }
    return numbers[static_cast<std::size_t>(k)] % step == 0;
}

// Draws a title through a temporary text item, so titles and text items share one way of drawing.
// A direct other than 0 means turned text, whose ideographic spaces are reduced first.
void Tgraph_view::DrawTitle(TCanvas& canvas, const std::string& text, TColor color, int size,
                            const std::string& face, int direct, int alignV, int alignH,
                            double left, double top, double right, double bottom) {
    Tgraph_item_text title;
    title.SetFontDirect(direct);
    title.SetAlignV(alignV);
    title.SetAlignH(alignH);
    title.SetText(direct != 0 ? GraphTurnedTitleText(text) : text);
    title.SetColor(color);
    title.SetFontSize(size);
    title.SetFontName(face);
    if (direct != 0 && bottom > top) {
        // A turned title longer than its axis is set a size smaller at a time
        // until it stands within the axis.
        const LOGFONT before = canvas.Font.Log;
        // The axis length is turned into pixels, the unit in which the text is measured: 200 units
        // at a scale of 0.5 leave 100 pixels.
        const double room = (bottom - top) * scale_v;
        // The requested size is tried first, so a title that fits keeps it. If none fits, the
        // title stays at size 2, the last one tried.
        for (int smaller = size; smaller > 1; --smaller) {
            title.SetFontSize(smaller);
            canvas.Font.Log = title.DrawFont((scale_h + scale_v) / 2);
            if (canvas.TextExtent(title.text).cx <= room) {
                break;
            }
        }
        // The trial fonts were put on the canvas only for measuring, so the caller's font is
        // restored.
        canvas.Font.Log = before;
    }
    // The item's Draw receives only the scales, so the drawing origin is added to the box in
    // logical units.
    const double dx = GraphViewShift(draw_rect.left, scale_h);
    const double dy = GraphViewShift(draw_rect.top, scale_v);
    title.SetRect(ChartTrunc(left + dx), ChartTrunc(top + dy), ChartTrunc(right + dx),
                  ChartTrunc(bottom + dy));
    title.Draw(canvas, scale_h, scale_v);
}

void Tgraph_view::AutoScale() {
    for (int j = 0; j < kGraphJikuCount; ++j) {
        model->GetMaxValue(j);
    }
}

// Each index is offered to DrawFollowingItem first, and only when that declines does DrawUnitTitle
// take it, so an item is not drawn by both.
bool Tgraph_view::DrawItems(TCanvas& canvas) {
    // The legends of one drawing keep off each other.
    legendBoxes_.clear();
    placingLegends_ = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!DrawFollowingItem(canvas, static_cast<int>(i))) {
            DrawUnitTitle(canvas, static_cast<int>(i));
        }
    }
    // NaN differs from every real coordinate, whereas 0 could be taken for an edge. The reset
    // keeps edges of this drawing out of the next.
    std::fill(labelEdges_.begin(), labelEdges_.end(), std::numeric_limits<double>::quiet_NaN());
    placingLegends_ = false;
    legendBoxes_.clear();
    return true;
}

// Gives 1 when the item reports that it was drawn, and 0 for a missing item or a failed drawing.
int Tgraph_view::DrawItem(TCanvas& canvas, int index) {
    Tgraph_item* item = Item(index);
    if (!item) {
        return 0;
    }
    // Drawn at its box moved by the drawing origin; it keeps its own box (as
    // fitted by the drawing) in logical units.
    const double dx = GraphViewShift(draw_rect.left, scale_h);
    const double dy = GraphViewShift(draw_rect.top, scale_v);
    const TRect own = item->item_rect;
    const TRect moved(ChartTrunc(own.left + dx), ChartTrunc(own.top + dy),
                      ChartTrunc(own.right + dx), ChartTrunc(own.bottom + dy));
    item->item_rect = moved;
    const bool drawn = item->Draw(canvas, scale_h, scale_v);
    const TRect after = item->item_rect;
    // Each side goes back by the whole-number distance it was moved, not by dx or dy, so
    // truncation cannot make the box drift over repeated drawings. A left side of 10 moved to 210
    // and fitted to 215 is stored as 15.
    item->item_rect =
        TRect(GraphViewMoved(after.left, static_cast<int64_t>(own.left) - moved.left),
              GraphViewMoved(after.top, static_cast<int64_t>(own.top) - moved.top),
              GraphViewMoved(after.right, static_cast<int64_t>(own.right) - moved.right),
              GraphViewMoved(after.bottom, static_cast<int64_t>(own.bottom) - moved.bottom));
    return drawn ? 1 : 0;
}

void Tgraph_view::MakeLabelFont(LOGFONT& font, int size) const {
    const TProgramState& state = ProgramState();
    // Starting from an empty LOGFONT drops whatever the canvas font had before, such as the angle
    // of a turned title.
    font = LOGFONT();
    font.lfHeight = ChartTrunc(size * scale_m);
    font.lfWeight = FW_BOLD;
    font.lfCharSet = state.FontCharset;
    font.lfPitchAndFamily = FF_ROMAN;
    font.lfFaceName = state.FontName;
}

// A result of 0 stands both for a missing item and for one that refuses the text.
int Tgraph_view::SetItemText(int item, const std::string& text) {
    Tgraph_item* i = Item(item);
    return i && i->SetText(text) ? 1 : 0;
}

// The last entry is drawn as the unit, not as a label, so a caller must add it after the labels.
bool Tgraph_view::SetXLabels(const std::vector<std::string>& labels) {
    x_jiku = labels;
    return true;
}

// Ends in the same state as SetXLabels. The argument must be a vector other than x_jiku, which is
// emptied before the labels are read.
bool Tgraph_view::ResetXLabels(const std::vector<std::string>& labels) {
    x_jiku.clear();
    x_jiku.insert(x_jiku.end(), labels.begin(), labels.end());
    return true;
}

// A side given as -1 keeps its value, so (-1, 50, -1, -1) moves only the top. It follows that -1
// itself cannot be set as a position.
int Tgraph_view::SetFrameRect(int left, int top, int right, int bottom) {
    if (left != -1) {
        waku_rect.left = left;
    }
    if (top != -1) {
        waku_rect.top = top;
    }
    if (right != -1) {
        waku_rect.right = right;
    }
    if (bottom != -1) {
        waku_rect.bottom = bottom;
    }
    return 1;
}

bool Tgraph_view::SetAxisX(int jiku, int x) {
    if (!GraphViewJikuOk(jiku)) {
        return false;
    }
    y_jiku[jiku].x = x;
    return true;
}

// Only the axis is checked; the item index is stored as given.
bool Tgraph_view::SetAxisUnitItem(int jiku, int item) {
    if (jiku < 0 || jiku >= kGraphJikuCount) {
        return false;
    }
    unitItems_[static_cast<std::size_t>(jiku)] = item;
    return true;
}

// The old entry is removed before a new one is added, so an item has at most one leader. A
// negative leader only removes the entry, and the leader's own index is not checked.
bool Tgraph_view::SetItemFollows(int item, int leader) {
    if (!Item(item)) {
        return false;
    }
    std::erase_if(followers_, [item](const std::pair<int, int>& f) { return f.first == item; });
    if (leader >= 0) {
        followers_.emplace_back(item, leader);
    }
    return true;
}

int Tgraph_view::SetItemRect(int item, int left, int top, int right, int bottom) {
    Tgraph_item* i = Item(item);
    return i ? i->SetRect(left, top, right, bottom) : 0;
}

// Sets both colours of the series, so they are equal after the call.
bool Tgraph_view::SetSeriesColor(int jiku, int kei, TColor color) {
    if (!GraphViewKeiOk(jiku, kei)) {
        return false;
    }
    y_jiku[jiku].keiretsu[kei].sen_color = color;
    y_jiku[jiku].keiretsu[kei].bou_color = color;
    return true;
}

int Tgraph_view::ClearItemLegendRows(int item) {
    Tgraph_item* i = Item(item);
    return i && i->ClearLegendRows() ? 1 : 0;
}

int Tgraph_view::AddItemLegendRow(int item, int jiku, int kei, const std::string& text) {
    Tgraph_item* i = Item(item);
    return i && i->AddLegendRow(jiku, kei, text) ? 1 : 0;
}

bool Tgraph_view::SetViewAngles(double rotation, double tilt) {
    view_rotation = rotation;
    view_tilt = tilt;
    return true;
}

// The three values are stored as passed, without comparing min with max.
bool Tgraph_view::SetAxisRange(int jiku, double min, double max, double haba) {
    if (!GraphViewJikuOk(jiku)) {
        return false;
    }
    y_jiku[jiku].min = min;
    y_jiku[jiku].max = max;
    y_jiku[jiku].haba = haba;
    return true;
}

bool Tgraph_view::SetSeriesPattern(int jiku, int kei, int8_t pattern) {
    if (!GraphViewKeiOk(jiku, kei)) {
        return false;
    }
    y_jiku[jiku].keiretsu[kei].sen_pattern = pattern;
    return true;
}

bool Tgraph_view::SetSeriesWidth(int jiku, int kei, int width) {
    if (!GraphViewKeiOk(jiku, kei)) {
        return false;
    }
    y_jiku[jiku].keiretsu[kei].sen_width = width;
    return true;
}

// Shows only while no background picture is chosen, as DrawBackground reads it in that case alone.
void Tgraph_view::SetBackColor(TColor color) {
    back_color = color;
}

// Painted with the brush style in waku_haikei_style, so that style decides how much of the colour
// is seen.
void Tgraph_view::SetFrameFillColor(TColor color) {
    waku_haikei_color = color;
}

void Tgraph_view::SetFrameLineColor(TColor color) {
    waku_sen_color = color;
}

bool Tgraph_view::SetAxisLineColor(int jiku, TColor color) {
    if (!GraphViewJikuOk(jiku)) {
        return false;
    }
    y_jiku[jiku].sen_color = color;
    return true;
}

// Applies to the vertical lines inside the plot, not to its outline, which has its own colour.
void Tgraph_view::SetXGridColor(TColor color) {
    memori_x_sen_color = color;
}

int Tgraph_view::SetItemColor(int item, TColor color) {
    Tgraph_item* i = Item(item);
    return i && i->SetColor(color) ? 1 : 0;
}

bool Tgraph_view::SetAxisTitle(int jiku, const std::string& text) {
    if (!GraphViewJikuOk(jiku)) {
        return false;
    }
    y_jiku[jiku].title = text;
    return true;
}

bool Tgraph_view::SetXTitle(const std::string& text) {
    x_title = text;
    return true;
}

bool Tgraph_view::SetAxisTitleColor(int jiku, TColor color) {
    if (!GraphViewJikuOk(jiku)) {
        return false;
    }
    y_jiku[jiku].title_color = color;
    return true;
}

void Tgraph_view::SetXTitleColor(TColor color) {
    x_title_color = color;
}

// A title drawn turned may come out smaller than this, since DrawTitle reduces it to the length of
// its axis.
bool Tgraph_view::SetAxisTitleSize(int jiku, int size) {
    if (!GraphViewJikuOk(jiku)) {
        return false;
    }
    y_jiku[jiku].title_size = size;
    return true;
}

// The x title is drawn level, so DrawTitle uses this size without reducing it.
void Tgraph_view::SetXTitleSize(int size) {
    x_title_size = size;
}

bool Tgraph_view::SetAxisTitleFont(int jiku, std::string face) {
    if (!GraphViewJikuOk(jiku)) {
        return false;
    }
    y_jiku[jiku].title_font_name = std::move(face);
    return true;
}

// Changes the title alone: the labels of the x axis take their face from the program state in
// MakeLabelFont.
bool Tgraph_view::SetXTitleFont(std::string face) {
    x_title_font_naem = std::move(face);
    return true;
}
