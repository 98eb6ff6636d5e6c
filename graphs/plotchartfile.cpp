// The graph-plot record set of a plot chart: the records of its colours,
// rectangles, horizontal axis and value axes, its labels and items
// (plotelementfile.h), its time axis, 3D view and hidden series, in 16-bit
// tagged records, and the .ksk file that holds one set.
//
// Readers of older files also take record 22 (3D angles in 1/360 of pi),
// 82 (offsets of axes 2 and 3 from the chart's left edge) and 322 (six
// labels back to back); record 42 still holds style and width together in
// files of that age. Unknown records are stepped over by their length.

#include "graphs/plotchart.h"

#include "core/sections.h"
#include "graphs/plotelementfile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int16_t kTagColors = 330;
constexpr int16_t kTagChartRect = 80;
constexpr int16_t kTagPlotRect = 81;
constexpr int16_t kTagOldOffsets = 82;
constexpr int16_t kTagAxisOffset = 83;
constexpr int16_t kTagXSource = 40;
constexpr int16_t kTagXRange = 35;
constexpr int16_t kTagChannels = 41;
constexpr int16_t kTagRangeFloat = 36;
constexpr int16_t kTagRangeDouble = 59;
constexpr int16_t kTagAxisTitle = 39;
constexpr int16_t kTagKinds = 46;
constexpr int16_t kTagBrushes = 47;
constexpr int16_t kTagStyles = 42;
constexpr int16_t kTagWidths = 71;
constexpr int16_t kTagStyleIndexes = 43;
constexpr int16_t kTagSlotColors = 66;
constexpr int16_t kTagSteps = 49;
constexpr int16_t kTagShowValues = 73;
constexpr int16_t kTagGrid = 44;
constexpr int16_t kTagLog = 56;
constexpr int16_t kTagExpLabels = 68;
constexpr int16_t kTagLabel0 = 37;
constexpr int16_t kTagLabel1 = 38;
constexpr int16_t kTagGridMode = 57;
constexpr int16_t kTagXLog = 58;
constexpr int16_t kTagShowUnits = 69;
constexpr int16_t kTagTimes = 34;
constexpr int16_t kTagElapsed = 52;
constexpr int16_t kTagSpare = 55;
constexpr int16_t kTag3D = 74;
constexpr int16_t kTagBarLayout = 78;
constexpr int16_t kTagStep = 51;
constexpr int16_t kTagAngles = 79;
constexpr int16_t kTagOldAngles = 22;
constexpr int16_t kTagAlignAxes = 284;
constexpr int16_t kTagOldLabels = 322;
constexpr int16_t kTagTextItem = 323;
constexpr int16_t kTagPictureItem = 324;
constexpr int16_t kTagHidden = 65;
constexpr int16_t kTagEnd = 325;

// The .ksk file around the records.
constexpr int16_t kKskVersionTag = 0;
constexpr int16_t kKskVersion = 1280;
constexpr int16_t kKskEndTag = 1;
constexpr int kKskAxes = 6;

constexpr int kOldLabelCount = 6;
// One stored hidden series: channel, colour, two doubles.
constexpr int32_t kHiddenEntryBytes = 24;

// ---- writing ----

void PlotFileShort(HBINFILE file, int32_t value) {
    BinWriteShort(file, static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)));
}

void PlotFileHeader(HBINFILE file, int16_t tag, int32_t length) {
    BinWriteShort(file, tag);
    PlotFileShort(file, length);
}

void PlotFileShortRecord(HBINFILE file, int16_t tag, int32_t value) {
    PlotFileHeader(file, tag, 2);
    PlotFileShort(file, value);
}

void PlotFileRect(HBINFILE file, int16_t tag, const std::array<int32_t, 4>& r) {
    PlotFileHeader(file, tag, 8);
    for (int32_t v : r) {
        PlotFileShort(file, v);
    }
}

// Axis i and one int16 of each of its slots.
template <typename Field>
void PlotFileSlots(HBINFILE file, int16_t tag, int axis, const Tjiku& a, Field field) {
    PlotFileHeader(file, tag, 12);
    PlotFileShort(file, axis);
    for (const TjikuSeries& s : a.series) {
        PlotFileShort(file, field(s));
    }
}

void PlotFileAxisShort(HBINFILE file, int16_t tag, int axis, int32_t value) {
    PlotFileHeader(file, tag, 4);
    PlotFileShort(file, axis);
    PlotFileShort(file, value);
}

// ---- reading ----

void PlotFileGetShort(HBINFILE file, int32_t& field) {
    if (BinRemaining(file) >= 2) {
        field = BinReadShort(file);
    }
}

void PlotFileGetFlag(HBINFILE file, uint8_t& field) {
    if (BinRemaining(file) >= 2) {
        field = BinReadShort(file) != 0 ? 1 : 0;
    }
}

void PlotFileGetLong(HBINFILE file, int32_t& field) {
    if (BinRemaining(file) >= 4) {
        field = BinReadLong(file);
    }
}

void PlotFileGetColor(HBINFILE file, TColor& field) {
    if (BinRemaining(file) >= 4) {
        field = static_cast<TColor>(BinReadLong(file));
    }
}

void PlotFileGetFloat(HBINFILE file, float& field) {
    if (BinRemaining(file) >= 4) {
        field = static_cast<float>(BinReadFloat(file));
    }
}

void PlotFileGetFloatAsDouble(HBINFILE file, double& field) {
    if (BinRemaining(file) >= 4) {
        field = BinReadFloat(file);
    }
}

void PlotFileGetDouble(HBINFILE file, double& field) {
    if (BinRemaining(file) >= 8) {
        field = BinReadDouble(file);
    }
}

void PlotFileGetTime(HBINFILE file, Ttime& time) {
    if (BinRemaining(file) >= 4) {
        time.SetTotalSeconds(BinReadLong(file));
    }
}

// The index at the head of a per-axis or per-item record; -1 when the record
// is too short to hold one.
int PlotFileIndex(HBINFILE file) {
    return BinRemaining(file) >= 2 ? BinReadShort(file) : -1;
}

template <typename Field> void PlotFileGetSlots(HBINFILE file, Tjiku& a, Field field) {
    for (TjikuSeries& s : a.series) {
        if (BinRemaining(file) < 2) {
            return;
        }
        field(s, BinReadShort(file));
    }
}

// What the record loop leaves for the steps after it.
struct TPlotReadState {
    bool anglesSet = false;
    bool oldOffsets = false;
};

void PlotFileResetLabels(Tgraph_plot& plot) {
    for (std::size_t i = 0; i < plot.titles.size(); ++i) {
        TText& t = *plot.titles[i];
        t.Init();
        t.visible = 1;
        if (i >= 2) {
            t.direction = 1;
        }
    }
    for (const auto& t : plot.texts) {
        t->Init();
        t->backPicture.reset();
        t->visible = 0;
    }
    for (const auto& item : plot.items) {
        item->Init();
        item->backPicture.reset();
        item->picture.reset();
        item->visible = 0;
    }
    plot.nondisplaySeries.clear();
}

// One record of the set, the file at its payload and reads limited to it.
void PlotFileRecord(Tgraph_plot& plot, HBINFILE file, int16_t tag, int32_t end, bool pictures,
                    TPlotReadState& state) {
    const int axisCount = static_cast<int>(plot.axes.size());
    auto axisAt = [&](int index) -> Tjiku* {
        return index >= 0 && index < axisCount ? &plot.axes[static_cast<std::size_t>(index)]
                                               : nullptr;
    };
    switch (tag) {
    case kTagColors:
        PlotFileGetColor(file, plot.gridColor);
        PlotFileGetColor(file, plot.fillColor);
        PlotFileGetColor(file, plot.plotColor);
        PlotFileGetColor(file, plot.labelColor);
        PlotFileGetColor(file, plot.frameColor);
        break;
    case kTagChartRect:
        for (int32_t& v : plot.chartRectPx) {
            PlotFileGetShort(file, v);
        }
        break;
    case kTagPlotRect:
        for (int32_t& v : plot.plotRect) {
            PlotFileGetShort(file, v);
        }
        break;
    case kTagOldOffsets:
        if (Tjiku* a = axisAt(2)) {
            PlotFileGetShort(file, a->position);
        }
        if (Tjiku* a = axisAt(3)) {
            PlotFileGetShort(file, a->position);
        }
        state.oldOffsets = true;
        break;
    case kTagAxisOffset:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetShort(file, a->position);
        }
        state.oldOffsets = false;
        break;
    case kTagXSource:
        PlotFileGetShort(file, plot.xSource);
        break;
    case kTagXRange:
        PlotFileGetFloat(file, plot.xMin);
        PlotFileGetFloat(file, plot.xMax);
        break;
    case kTagChannels:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) { s.channel = v; });
            PlotFileGetShort(file, a->seriesCount);
        }
        break;
    case kTagRangeFloat:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetFloatAsDouble(file, a->min);
            PlotFileGetFloatAsDouble(file, a->max);
        }
        break;
    case kTagRangeDouble:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetDouble(file, a->min);
            PlotFileGetDouble(file, a->max);
        }
        break;
    case kTagAxisTitle: {
        const int index = PlotFileIndex(file);
        if (axisAt(index) && static_cast<std::size_t>(index) + 2 < plot.titles.size()) {
            TText& title = *plot.titles[static_cast<std::size_t>(index) + 2];
            ReadPlotText(file, title, end);
            title.visible = 1;
        }
        break;
    }
    case kTagKinds:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) { s.kind = v; });
        }
        break;
    case kTagBrushes:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) { s.brushStyle = v; });
        }
        break;
    case kTagStyles:
        // Older files hold style + 6 x width in one value; files written now
        // hold a plain style, and their record 71 follows with the width.
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) {
                s.lineStyle = v % 6;
                s.width = std::max(1, v / 6);
            });
        }
        break;
    case kTagWidths:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) { s.width = v; });
        }
        break;
    case kTagStyleIndexes:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) { s.styleIndex = v; });
        }
        break;
    case kTagSlotColors:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            for (TjikuSeries& s : a->series) {
                PlotFileGetColor(file, s.color);
            }
        }
        break;
    case kTagSteps:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            for (TjikuSeries& s : a->series) {
                PlotFileGetShort(file, s.stepCount);
                PlotFileGetShort(file, s.stepUnit);
            }
        }
        break;
    case kTagShowValues:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a,
                             [](TjikuSeries& s, int16_t v) { s.showValue = v != 0 ? 1 : 0; });
        }
        break;
    case kTagGrid:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetShort(file, a->grid);
        }
        break;
    case kTagLog:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetFlag(file, a->yLog);
        }
        break;
    case kTagExpLabels:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetFlag(file, a->expLabels);
        }
        break;
    case kTagLabel0:
    case kTagLabel1: {
        const std::size_t index = tag == kTagLabel0 ? 0 : 1;
        if (index < plot.titles.size()) {
            ReadPlotText(file, *plot.titles[index], end);
            plot.titles[index]->visible = 1;
        }
        break;
    }
    case kTagOldLabels:
        for (std::size_t i = 0; i < kOldLabelCount && i < plot.titles.size(); ++i) {
            ReadPlotText(file, *plot.titles[i], end);
            plot.titles[i]->visible = 1;
        }
        break;
    case kTagGridMode:
        PlotFileGetShort(file, plot.xGridMode);
        break;
    case kTagXLog:
        PlotFileGetFlag(file, plot.xLog);
        break;
    case kTagShowUnits:
        PlotFileGetFlag(file, plot.showUnits);
        break;
    case kTagTimes:
        PlotFileGetTime(file, plot.timeStart);
        PlotFileGetTime(file, plot.timeEnd);
        PlotFileGetTime(file, plot.elapsedStart);
        PlotFileGetTime(file, plot.elapsedEnd);
        break;
    case kTagElapsed:
        PlotFileGetFlag(file, plot.elapsedMode);
        break;
    case kTagSpare:
        PlotFileGetFlag(file, plot.spareFlag);
        break;
    case kTag3D:
        PlotFileGetShort(file, plot.is3D);
        break;
    case kTagBarLayout:
        PlotFileGetShort(file, plot.barLayout);
        break;
    case kTagStep:
        PlotFileGetShort(file, plot.stepUnit);
        PlotFileGetShort(file, plot.stepCount);
        break;
    case kTagAngles:
        if (!state.anglesSet) {
            PlotFileGetFloat(file, plot.azimuth);
            PlotFileGetFloat(file, plot.elevation);
            state.anglesSet = true;
        }
        break;
    case kTagOldAngles:
        if (!state.anglesSet) {
            int32_t h = 0;
            int32_t v = 0;
            PlotFileGetShort(file, h);
            PlotFileGetShort(file, v);
            plot.azimuth = static_cast<float>(h * std::numbers::pi / 360.0);
            plot.elevation = static_cast<float>(v * std::numbers::pi / 360.0);
            state.anglesSet = true;
        }
        break;
    case kTagAlignAxes:
        PlotFileGetShort(file, plot.alignAxes);
        break;
    case kTagTextItem: {
        const int k = PlotFileIndex(file);
        if (k >= 0 && static_cast<std::size_t>(k) < plot.texts.size()) {
            TTextGx& text = *plot.texts[static_cast<std::size_t>(k)];
            ReadPlotTextEx(file, text, end, pictures);
            text.visible = 1;
        }
        break;
    }
    case kTagPictureItem: {
        const int k = PlotFileIndex(file);
        if (k >= 0 && static_cast<std::size_t>(k) < plot.items.size()) {
            Titem& item = *plot.items[static_cast<std::size_t>(k)];
            ReadPlotItem(file, item, end, pictures);
            item.visible = 1;
        }
        break;
    }
    case kTagHidden: {
        if (BinRemaining(file) < 4) {
            break;
        }
        // The count is held to the entries the record can hold.
        const int32_t stored = BinReadLong(file);
        const int32_t count = std::clamp(stored, 0, BinRemaining(file) / kHiddenEntryBytes);
        plot.nondisplaySeries.assign(static_cast<std::size_t>(count), TNondisplaySeries());
        for (TNondisplaySeries& s : plot.nondisplaySeries) {
            s.id = BinReadLong(file);
            s.color = static_cast<TColor>(BinReadLong(file));
            s.upper = BinReadDouble(file);
            s.lower = BinReadDouble(file);
        }
        break;
    }
    default:
        break;
    }
}

// The records from the file position up to record 325 or end. False, with
// the plot partly read, when a record's length is below 0 or passes end.
bool PlotFileRecords(Tgraph_plot& plot, HBINFILE file, int32_t end, bool pictures) {
    PlotFileResetLabels(plot);
    TPlotReadState state;
    int32_t position = BinTell(file);
    while (position < end) {
        if (end - position < 4) {
            return false;
        }
        BinSeek(file, position, BIN_BEGIN);
        const int16_t tag = BinReadShort(file);
        const int32_t length = SectionLength16(tag, BinReadShort(file));
        if (tag == kTagEnd) {
            break;
        }
        const int64_t next = static_cast<int64_t>(position) + 4 + length;
        if (length < 0 || next > end) {
            return false;
        }
        {
            TBinReadLimit limit(file, static_cast<int32_t>(next));
            PlotFileRecord(plot, file, tag, static_cast<int32_t>(next), pictures, state);
        }
        position = static_cast<int32_t>(next);
        BinSeek(file, position, BIN_BEGIN);
    }
    const std::array<int32_t, 4>& area = plot.plotRect;
    if (plot.axes.size() > 1) {
        plot.axes[1].position = area[2] - area[0];
    }
    if (state.oldOffsets) {
        for (std::size_t i = 2; i < 4 && i < plot.axes.size(); ++i) {
            plot.axes[i].position -= area[0];
        }
    }
    return true;
}

} // namespace

bool Tgraph_plot::Write(HBINFILE file, int16_t tag, int axisCountWritten) const {
    bool fits = true;
    int32_t section = 0;
    if (tag > 0) {
        BinBeginSection16(file, tag, section);
    }
    PlotFileHeader(file, kTagColors, 20);
    BinWriteLong(file, static_cast<int32_t>(gridColor));
    BinWriteLong(file, static_cast<int32_t>(fillColor));
    BinWriteLong(file, static_cast<int32_t>(plotColor));
    BinWriteLong(file, static_cast<int32_t>(labelColor));
    BinWriteLong(file, static_cast<int32_t>(frameColor));
    PlotFileRect(file, kTagChartRect, chartRectPx);
    PlotFileRect(file, kTagPlotRect, plotRect);
    const int count = std::clamp(axisCountWritten, 0, static_cast<int>(axes.size()));
    for (int i = 0; i < count; ++i) {
        PlotFileAxisShort(file, kTagAxisOffset, i, axes[static_cast<std::size_t>(i)].position);
    }
    PlotFileShortRecord(file, kTagXSource, xSource);
    PlotFileHeader(file, kTagXRange, 8);
    BinWriteFloat(file, xMin);
    BinWriteFloat(file, xMax);
    for (int i = 0; i < count; ++i) {
        const Tjiku& a = axes[static_cast<std::size_t>(i)];
        PlotFileHeader(file, kTagChannels, 14);
        PlotFileShort(file, i);
        for (const TjikuSeries& s : a.series) {
            PlotFileShort(file, s.channel);
        }
        PlotFileShort(file, a.seriesCount);
        PlotFileHeader(file, kTagRangeFloat, 10);
        PlotFileShort(file, i);
        BinWriteFloat(file, a.min);
        BinWriteFloat(file, a.max);
        PlotFileHeader(file, kTagRangeDouble, 18);
        PlotFileShort(file, i);
        BinWriteDouble(file, a.min);
        BinWriteDouble(file, a.max);
        int32_t title = 0;
        BinBeginSection16(file, kTagAxisTitle, title);
        PlotFileShort(file, i);
        if (static_cast<std::size_t>(i) + 2 < titles.size()) {
            fits = WritePlotText(file, *titles[static_cast<std::size_t>(i) + 2]) && fits;
        }
        fits = EndPlotRecord16(file, title) && fits;
        PlotFileSlots(file, kTagKinds, i, a, [](const TjikuSeries& s) { return s.kind; });
        PlotFileSlots(file, kTagBrushes, i, a, [](const TjikuSeries& s) { return s.brushStyle; });
        PlotFileSlots(file, kTagStyles, i, a, [](const TjikuSeries& s) { return s.lineStyle; });
        PlotFileSlots(file, kTagWidths, i, a, [](const TjikuSeries& s) { return s.width; });
        PlotFileSlots(file, kTagStyleIndexes, i, a,
                      [](const TjikuSeries& s) { return s.styleIndex; });
        PlotFileHeader(file, kTagSlotColors, 22);
        PlotFileShort(file, i);
        for (const TjikuSeries& s : a.series) {
            BinWriteLong(file, static_cast<int32_t>(s.color));
        }
        PlotFileHeader(file, kTagSteps, 22);
        PlotFileShort(file, i);
        for (const TjikuSeries& s : a.series) {
            PlotFileShort(file, s.stepCount);
            PlotFileShort(file, s.stepUnit);
        }
        PlotFileSlots(file, kTagShowValues, i, a,
                      [](const TjikuSeries& s) { return s.showValue != 0 ? 1 : 0; });
        PlotFileAxisShort(file, kTagGrid, i, a.grid);
        PlotFileAxisShort(file, kTagLog, i, a.yLog != 0 ? 1 : 0);
        PlotFileAxisShort(file, kTagExpLabels, i, a.expLabels != 0 ? 1 : 0);
    }
    for (int16_t labelTag : {kTagLabel0, kTagLabel1}) {
        const std::size_t index = labelTag == kTagLabel0 ? 0 : 1;
        int32_t label = 0;
        BinBeginSection16(file, labelTag, label);
        if (index < titles.size()) {
            fits = WritePlotText(file, *titles[index]) && fits;
        }
        fits = EndPlotRecord16(file, label) && fits;
    }
    PlotFileShortRecord(file, kTagGridMode, xGridMode);
    PlotFileShortRecord(file, kTagXLog, xLog != 0 ? 1 : 0);
    PlotFileShortRecord(file, kTagShowUnits, showUnits != 0 ? 1 : 0);
    PlotFileHeader(file, kTagTimes, 16);
    BinWriteLong(file, timeStart.GetTotalSeconds());
    BinWriteLong(file, timeEnd.GetTotalSeconds());
    BinWriteLong(file, elapsedStart.GetTotalSeconds());
    BinWriteLong(file, elapsedEnd.GetTotalSeconds());
    PlotFileShortRecord(file, kTagElapsed, elapsedMode != 0 ? 1 : 0);
    PlotFileShortRecord(file, kTagSpare, spareFlag != 0 ? 1 : 0);
    PlotFileShortRecord(file, kTag3D, is3D);
    PlotFileShortRecord(file, kTagBarLayout, barLayout);
    PlotFileHeader(file, kTagStep, 4);
    PlotFileShort(file, stepUnit);
    PlotFileShort(file, stepCount);
    PlotFileHeader(file, kTagAngles, 8);
    BinWriteFloat(file, azimuth);
    BinWriteFloat(file, elevation);
    PlotFileShortRecord(file, kTagAlignAxes, alignAxes);
    for (std::size_t k = 0; k < texts.size() || k < items.size(); ++k) {
        if (k < texts.size() && texts[k]->visible) {
            int32_t record = 0;
            BinBeginSection16(file, kTagTextItem, record);
            PlotFileShort(file, static_cast<int32_t>(k));
            fits = WritePlotTextEx(file, *texts[k]) && fits;
            fits = EndPlotRecord16(file, record) && fits;
        }
        if (k < items.size() && items[k]->visible) {
            int32_t record = 0;
            BinBeginSection16(file, kTagPictureItem, record);
            PlotFileShort(file, static_cast<int32_t>(k));
            fits = WritePlotItem(file, *items[k]) && fits;
            fits = EndPlotRecord16(file, record) && fits;
        }
    }
    if (!nondisplaySeries.empty()) {
        int32_t record = 0;
        BinBeginSection16(file, kTagHidden, record);
        BinWriteLong(file, static_cast<int32_t>(nondisplaySeries.size()));
        for (const TNondisplaySeries& s : nondisplaySeries) {
            BinWriteLong(file, s.id);
            BinWriteLong(file, static_cast<int32_t>(s.color));
            BinWriteDouble(file, s.upper);
            BinWriteDouble(file, s.lower);
        }
        fits = EndPlotRecord16(file, record) && fits;
    }
    PlotFileHeader(file, kTagEnd, 0);
    if (tag > 0) {
        fits = EndPlotRecord16(file, section) && fits;
    }
    return fits && !BinFailed(file);
}

bool Tgraph_plot::Read(HBINFILE file, int16_t tag) {
    const int32_t start = BinTell(file);
    int32_t end = BinSize(file);
    if (tag > 0) {
        int32_t length = 0;
        if (!FindSection16(file, tag, &length)) {
            BinSeek(file, start, BIN_BEGIN);
            return false;
        }
        end = BinTell(file) + length;
    }
    const int32_t payload = BinTell(file);
    TBinReadLimit limit(file, end);
    // A trial read first, so that a damaged set changes nothing.
    {
        Tgraph_plot trial(nullptr, static_cast<int>(axes.size()));
        if (!PlotFileRecords(trial, file, end, false)) {
            BinSeek(file, start, BIN_BEGIN);
            return false;
        }
    }
    BinSeek(file, payload, BIN_BEGIN);
    PlotFileRecords(*this, file, end, true);
    return true;
}

bool Tgraph_plot::SaveToFile(const std::string& fileName) const {
    HBINFILE file = BinCreateForSave(fileName);
    if (!file) {
        return false;
    }
    PlotFileShortRecord(file, kKskVersionTag, kKskVersion);
    const bool fits = Write(file, -1, kKskAxes);
    PlotFileHeader(file, kKskEndTag, 0);
    if (!fits || BinFailed(file)) {
        BinDiscard(file);
        return false;
    }
    return BinCommit(file);
}

bool Tgraph_plot::LoadFromFile(const std::string& fileName) {
    HBINFILE file = BinOpen(fileName, "rb");
    if (!file) {
        return false;
    }
    TBinFileCloser closer(file);
    return Read(file, -1);
}
