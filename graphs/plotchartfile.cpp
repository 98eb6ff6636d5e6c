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
#include "graphs/plotrecordfields.h"
#include "platform/files.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

// These numbers are the file format, shared by Write and PlotFileRecord. A changed number makes
// the record in existing files count as unknown, and its values are then silently not loaded.
constexpr int16_t kPlotTagColors = 330;
constexpr int16_t kPlotTagChartRect = 80;
constexpr int16_t kPlotTagPlotRect = 81;
// Only read, as are kPlotTagOldAngles and kPlotTagOldLabels; Write puts out records 83, 79 and the
// single label records instead.
constexpr int16_t kPlotTagOldOffsets = 82;
constexpr int16_t kPlotTagAxisOffset = 83;
constexpr int16_t kPlotTagXSource = 40;
constexpr int16_t kPlotTagXRange = 35;
constexpr int16_t kPlotTagChannels = 41;
constexpr int16_t kPlotTagRangeFloat = 36;
constexpr int16_t kPlotTagRangeDouble = 59;
constexpr int16_t kPlotTagAxisTitle = 39;
constexpr int16_t kPlotTagKinds = 46;
constexpr int16_t kPlotTagBrushes = 47;
constexpr int16_t kPlotTagStyles = 42;
constexpr int16_t kPlotTagWidths = 71;
constexpr int16_t kPlotTagStyleIndexes = 43;
constexpr int16_t kPlotTagSlotColors = 66;
constexpr int16_t kPlotTagSteps = 49;
constexpr int16_t kPlotTagShowValues = 73;
constexpr int16_t kPlotTagGrid = 44;
constexpr int16_t kPlotTagLog = 56;
constexpr int16_t kPlotTagExpLabels = 68;
constexpr int16_t kPlotTagLabel0 = 37;
constexpr int16_t kPlotTagLabel1 = 38;
constexpr int16_t kPlotTagGridMode = 57;
constexpr int16_t kPlotTagXLog = 58;
constexpr int16_t kPlotTagShowUnits = 69;
constexpr int16_t kPlotTagTimes = 34;
constexpr int16_t kPlotTagElapsed = 52;
constexpr int16_t kPlotTagSpare = 55;
constexpr int16_t kPlotTag3D = 74;
constexpr int16_t kPlotTagBarLayout = 78;
constexpr int16_t kPlotTagStep = 51;
constexpr int16_t kPlotTagAngles = 79;
constexpr int16_t kPlotTagOldAngles = 22;
constexpr int16_t kPlotTagAlignAxes = 284;
constexpr int16_t kPlotTagOldLabels = 322;
constexpr int16_t kPlotTagTextItem = 323;
constexpr int16_t kPlotTagPictureItem = 324;
constexpr int16_t kPlotTagHidden = 65;
constexpr int16_t kPlotTagEnd = 325;

// The .ksk file around the records.
constexpr int16_t kKskVersionTag = 0;
// SaveToFile writes this number and KeepOtherVersionBeside compares against it. ReadFile does not
// check it: the version record falls to the default case of PlotFileRecord and is stepped over.
constexpr int16_t kKskVersion = 1280;
// Stands after record 325, where the record loop has already stopped, so reading never reaches it.
constexpr int16_t kKskEndTag = 1;
// A plot with more axes saves only its first six here, and loading such a file leaves the settings
// that further axes' records would hold as they were.
constexpr int kKskAxes = 6;

constexpr int kOldLabelCount = 6;
// One stored hidden series: channel, colour, two doubles.
constexpr int32_t kHiddenEntryBytes = 24;

// ---- writing ----

void PlotFileRect(HBINFILE file, int16_t tag, const std::array<int32_t, 4>& r) {
    PlotRecordRect(file, tag, r[0], r[1], r[2], r[3]);
}

void PlotFileGetRect(HBINFILE file, std::array<int32_t, 4>& r) {
    PlotRecordGetRect(file, r[0], r[1], r[2], r[3]);
}

// Axis i and one int16 of each of its slots.
template <typename Field>
void PlotFileSlots(HBINFILE file, int16_t tag, int axis, const Tjiku& a, Field field) {
    // The 12 bytes are the axis index and five slots of 2 bytes each. The length is a literal, as
    // are the 14 and 22 in Write, so a change in the number of slots must change all of them.
    PlotRecordHeader(file, tag, 12);
    PlotRecordShort(file, axis);
    for (const TjikuSeries& s : a.series) {
        PlotRecordShort(file, field(s));
    }
}

void PlotFileAxisShort(HBINFILE file, int16_t tag, int axis, int32_t value) {
    PlotRecordHeader(file, tag, 4);
    PlotRecordShort(file, axis);
    PlotRecordShort(file, value);
}

// ---- reading ----

void PlotFileGetTime(HBINFILE file, Ttime& time) {
    // A record cut short leaves the remaining times unchanged instead of reading past its end.
    if (BinRemaining(file) >= 4) {
        time.SetTotalSeconds(BinReadLong(file));
    }
}

// The index at the head of a per-axis or per-item record; -1 when the record
// is too short to hold one.
int PlotFileIndex(HBINFILE file) {
    // The callers' range checks refuse -1, so a record too short for an index is ignored like one
    // with an unknown index.
    return BinRemaining(file) >= 2 ? BinReadShort(file) : -1;
}

template <typename Field> void PlotFileGetSlots(HBINFILE file, Tjiku& a, Field field) {
    for (TjikuSeries& s : a.series) {
        // Slots for which the record holds no value keep the one they had.
        if (BinRemaining(file) < 2) {
            return;
        }
        field(s, BinReadShort(file));
    }
}

// What the record loop leaves for the steps after it.
struct TPlotReadState {
    // The first angle record of a set, old or new, wins; later ones are ignored.
    bool anglesSet = false;
    // Tells PlotFileRecords that axes 2 and 3 still hold offsets from the chart's left edge and
    // need converting.
    bool oldOffsets = false;
};

// Write leaves out invisible texts and items and an empty hidden-series list. Reading therefore
// has to start from everything hidden and the list empty, or what the plot held before would
// survive the load. Titles start visible, since their records are always written for the axes
// saved.
void PlotFileResetLabels(Tgraph_plot& plot) {
    for (std::size_t i = 0; i < plot.titles.size(); ++i) {
        TText& t = *plot.titles[i];
        t.Init();
        t.visible = 1;
        // Titles 0 and 1 are the plot's own labels; from 2 on they belong to the value axes and
        // get direction 1.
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
    // Gives null for an index outside this plot's axes, and the record is then dropped: records of
    // axes 6 and 7 have no effect on a plot of six axes.
    auto axisAt = [&](int index) -> Tjiku* {
        return index >= 0 && index < axisCount ? &plot.axes[static_cast<std::size_t>(index)]
                                               : nullptr;
    };
    switch (tag) {
    case kPlotTagColors:
        PlotRecordGetColor(file, plot.gridColor);
        PlotRecordGetColor(file, plot.fillColor);
        PlotRecordGetColor(file, plot.plotColor);
        PlotRecordGetColor(file, plot.labelColor);
        PlotRecordGetColor(file, plot.frameColor);
        break;
    case kPlotTagChartRect:
        PlotFileGetRect(file, plot.chartRectPx);
        break;
    case kPlotTagPlotRect:
        PlotFileGetRect(file, plot.plotRect);
        break;
    case kPlotTagOldOffsets:
        if (Tjiku* a = axisAt(2)) {
            PlotRecordGetShort(file, a->position);
        }
        if (Tjiku* a = axisAt(3)) {
            PlotRecordGetShort(file, a->position);
        }
        state.oldOffsets = true;
        break;
    case kPlotTagAxisOffset:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotRecordGetShort(file, a->position);
        }
        // Record 83 already holds offsets in the form the plot uses, so the conversion after the
        // loop must not run on them.
        state.oldOffsets = false;
        break;
    case kPlotTagXSource:
        PlotRecordGetShort(file, plot.xSource);
        break;
    case kPlotTagXRange:
        PlotRecordGetFloat(file, plot.xMin);
        PlotRecordGetFloat(file, plot.xMax);
        break;
    case kPlotTagChannels:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) { s.channel = v; });
            // The count follows the slots in the same record, so it can only be read after them.
            PlotRecordGetShort(file, a->seriesCount);
        }
        break;
    case kPlotTagRangeFloat:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotRecordGetFloat(file, a->min);
            PlotRecordGetFloat(file, a->max);
        }
        break;
    case kPlotTagRangeDouble:
        // Write puts this record after the float one of the same axis, so the double values
        // replace the rounded ones.
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotRecordGetDouble(file, a->min);
            PlotRecordGetDouble(file, a->max);
        }
        break;
    case kPlotTagAxisTitle: {
        const int index = PlotFileIndex(file);
        // Axis titles follow the two plot labels: the title of axis 0 is titles[2], that of axis 5
        // is titles[7]. The bound is checked because a plot may have fewer titles than that.
        if (axisAt(index) && static_cast<std::size_t>(index) + 2 < plot.titles.size()) {
            TText& title = *plot.titles[static_cast<std::size_t>(index) + 2];
            ReadPlotText(file, title, end);
            title.visible = 1;
        }
        break;
    }
    case kPlotTagKinds:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) { s.kind = v; });
        }
        break;
    case kPlotTagBrushes:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) { s.brushStyle = v; });
        }
        break;
    case kPlotTagStyles:
        // Older files hold style + 6 x width in one value; files written now
        // hold a plain style, and their record 71 follows with the width.
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) {
                // An old value of 14 gives style 2 and width 2. A plain style 3 gives style 3 and
                // width 0, raised to 1, until record 71 sets the stored width. Record 71 must
                // therefore come after this one in the file.
                s.lineStyle = v % 6;
                s.width = std::max(1, v / 6);
            });
        }
        break;
    case kPlotTagWidths:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) { s.width = v; });
        }
        break;
    case kPlotTagStyleIndexes:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a, [](TjikuSeries& s, int16_t v) { s.styleIndex = v; });
        }
        break;
    case kPlotTagSlotColors:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            for (TjikuSeries& s : a->series) {
                PlotRecordGetColor(file, s.color);
            }
        }
        break;
    case kPlotTagSteps:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            for (TjikuSeries& s : a->series) {
                PlotRecordGetShort(file, s.stepCount);
                PlotRecordGetShort(file, s.stepUnit);
            }
        }
        break;
    case kPlotTagShowValues:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotFileGetSlots(file, *a,
                             [](TjikuSeries& s, int16_t v) { s.showValue = v != 0 ? 1 : 0; });
        }
        break;
    case kPlotTagGrid:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotRecordGetShort(file, a->grid);
        }
        break;
    case kPlotTagLog:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotRecordGetFlag(file, a->yLog);
        }
        break;
    case kPlotTagExpLabels:
        if (Tjiku* a = axisAt(PlotFileIndex(file))) {
            PlotRecordGetFlag(file, a->expLabels);
        }
        break;
    case kPlotTagLabel0:
    case kPlotTagLabel1: {
        const std::size_t index = tag == kPlotTagLabel0 ? 0 : 1;
        if (index < plot.titles.size()) {
            ReadPlotText(file, *plot.titles[index], end);
            plot.titles[index]->visible = 1;
        }
        break;
    }
    case kPlotTagOldLabels:
        // The labels have no index or length of their own; each starts where the read of the one
        // before it stopped, so none can be skipped.
        for (std::size_t i = 0; i < kOldLabelCount && i < plot.titles.size(); ++i) {
            ReadPlotText(file, *plot.titles[i], end);
            plot.titles[i]->visible = 1;
        }
        break;
    case kPlotTagGridMode:
        PlotRecordGetShort(file, plot.xGridMode);
        break;
    case kPlotTagXLog:
        PlotRecordGetFlag(file, plot.xLog);
        break;
    case kPlotTagShowUnits:
        PlotRecordGetFlag(file, plot.showUnits);
        break;
    case kPlotTagTimes:
        PlotFileGetTime(file, plot.timeStart);
        PlotFileGetTime(file, plot.timeEnd);
        PlotFileGetTime(file, plot.elapsedStart);
        PlotFileGetTime(file, plot.elapsedEnd);
        break;
    case kPlotTagElapsed:
        PlotRecordGetFlag(file, plot.elapsedMode);
        break;
    case kPlotTagSpare:
        PlotRecordGetFlag(file, plot.spareFlag);
        break;
    case kPlotTag3D:
        PlotRecordGetShort(file, plot.is3D);
        break;
    case kPlotTagBarLayout:
        PlotRecordGetShort(file, plot.barLayout);
        break;
    case kPlotTagStep:
        PlotRecordGetShort(file, plot.stepUnit);
        PlotRecordGetShort(file, plot.stepCount);
        break;
    case kPlotTagAngles:
        if (!state.anglesSet) {
            PlotRecordGetFloat(file, plot.azimuth);
            PlotRecordGetFloat(file, plot.elevation);
            state.anglesSet = true;
        }
        break;
    case kPlotTagOldAngles:
        if (!state.anglesSet) {
            int32_t h = 0;
            int32_t v = 0;
            PlotRecordGetShort(file, h);
            PlotRecordGetShort(file, v);
            // A stored 60 becomes 60 x pi / 360 = 0.5236 radians, which is 30 degrees; one unit is
            // half a degree.
            plot.azimuth = static_cast<float>(h * std::numbers::pi / 360.0);
            plot.elevation = static_cast<float>(v * std::numbers::pi / 360.0);
            state.anglesSet = true;
        }
        break;
    case kPlotTagAlignAxes:
        PlotRecordGetShort(file, plot.alignAxes);
        break;
    case kPlotTagTextItem: {
        const int k = PlotFileIndex(file);
        if (k >= 0 && static_cast<std::size_t>(k) < plot.texts.size()) {
            TTextGx& text = *plot.texts[static_cast<std::size_t>(k)];
            // The pictures argument is false in the trial read and true in the read that fills the
            // plot itself.
            ReadPlotTextEx(file, text, end, pictures);
            text.visible = 1;
        }
        break;
    }
    case kPlotTagPictureItem: {
        const int k = PlotFileIndex(file);
        if (k >= 0 && static_cast<std::size_t>(k) < plot.items.size()) {
            Titem& item = *plot.items[static_cast<std::size_t>(k)];
            ReadPlotItem(file, item, end, pictures);
            item.visible = 1;
        }
        break;
    }
    case kPlotTagHidden: {
        // Without room for the count, the list stays empty, as PlotFileResetLabels left it.
        if (BinRemaining(file) < 4) {
            break;
        }
        // The count is held to the entries the record can hold.
        const int32_t stored = BinReadLong(file);
        // BinRemaining counts only to the end of this record, thanks to the read limit. With 48
        // bytes left, a stored count of 100 becomes 2 and a negative one becomes 0, so a bad count
        // cannot cause a huge allocation.
        const int32_t count = std::clamp(stored, 0, BinRemaining(file) / kHiddenEntryBytes);
        plot.nondisplaySeries.assign(static_cast<std::size_t>(count), TNondisplaySeries());
        for (TNondisplaySeries& s : plot.nondisplaySeries) {
            // The order of the four fields must match the one in Write.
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
        // A record head is a 16-bit tag and a 16-bit length; fewer than 4 bytes left over count as
        // damage.
        if (end - position < 4) {
            return false;
        }
        const TPlotRecordHead head = PlotRecordHeadAt(file, position);
        // Tested before the length, so the length of the end record does not matter. Reaching end
        // without a record 325 is accepted as well.
        if (head.Tag == kPlotTagEnd) {
            break;
        }
        if (head.Length < 0 || head.Next > end) {
            return false;
        }
        // The cast loses nothing, because Next was just found to be no greater than end, itself
        // 32-bit.
        const auto next = static_cast<int32_t>(head.Next);
        {
            // The limit keeps a field read from running into the next record. Its block must close
            // before the seek below, so that the narrower limit no longer holds there.
            TBinReadLimit limit(file, next);
            PlotFileRecord(plot, file, head.Tag, next, pictures, state);
        }
        position = next;
        // The next record is found from the stored length and not from where reading stopped, so
        // records longer or shorter than expected do not throw the loop off.
        BinSeek(file, position, BIN_BEGIN);
    }
    // These steps need the final plot rectangle, so they wait until the records are done, whatever
    // order those came in.
    const std::array<int32_t, 4>& area = plot.plotRect;
    if (plot.axes.size() > 1) {
        // Axis 1 stands at the right edge of the plot area, whatever its record 83 said: an area
        // from 60 to 560 gives 500.
        plot.axes[1].position = area[2] - area[0];
    }
    if (state.oldOffsets) {
        for (std::size_t i = 2; i < 4 && i < plot.axes.size(); ++i) {
            // Turns an offset from the chart's left edge into one from the plot area's: 590 with
            // the area starting at 60 becomes 530.
            plot.axes[i].position -= area[0];
        }
    }
    return true;
}

} // namespace

bool Tgraph_plot::Write(HBINFILE file, int16_t tag, int axisCountWritten) const {
    // Stays true only while each nested record fits. Writing goes on after a failure, and the
    // caller learns of it from the result, so it has to drop the output itself, as SaveToFile
    // does.
    bool fits = true;
    int32_t section = 0;
    if (tag > 0) {
        BinBeginSection16(file, tag, section);
    }
    PlotRecordColors(file, kPlotTagColors,
                     {gridColor, fillColor, plotColor, labelColor, frameColor});
    PlotFileRect(file, kPlotTagChartRect, chartRectPx);
    PlotFileRect(file, kPlotTagPlotRect, plotRect);
    // Asking for more axes than the plot has writes those it has, and a negative number writes
    // none.
    const int count = std::clamp(axisCountWritten, 0, static_cast<int>(axes.size()));
    for (int i = 0; i < count; ++i) {
        PlotFileAxisShort(file, kPlotTagAxisOffset, i, axes[static_cast<std::size_t>(i)].position);
    }
    PlotRecordShortRecord(file, kPlotTagXSource, xSource);
    PlotRecordHeader(file, kPlotTagXRange, 8);
    BinWriteFloat(file, xMin);
    BinWriteFloat(file, xMax);
    for (int i = 0; i < count; ++i) {
        const Tjiku& a = axes[static_cast<std::size_t>(i)];
        // The 14 bytes are the axis index, five channels and the series count, 2 bytes each.
        PlotRecordHeader(file, kPlotTagChannels, 14);
        PlotRecordShort(file, i);
        for (const TjikuSeries& s : a.series) {
            PlotRecordShort(file, s.channel);
        }
        PlotRecordShort(file, a.seriesCount);
        // The float range must precede the double one: the reader applies both, and the later one
        // stands.
        PlotRecordHeader(file, kPlotTagRangeFloat, 10);
        PlotRecordShort(file, i);
        BinWriteFloat(file, a.min);
        BinWriteFloat(file, a.max);
        PlotRecordHeader(file, kPlotTagRangeDouble, 18);
        PlotRecordShort(file, i);
        BinWriteDouble(file, a.min);
        BinWriteDouble(file, a.max);
        // The length of a text is not known beforehand, so the record is written through
        // PlotRecordNested, which reports whether it fitted. An axis without a title still gets a
        // record, holding only its index.
        const bool titleFits = PlotRecordNested(file, kPlotTagAxisTitle, [&] {
            PlotRecordShort(file, i);
            const std::size_t index = static_cast<std::size_t>(i) + 2;
            return index >= titles.size() || WritePlotText(file, *titles[index]);
        });
        // The new result stands in a variable of its own, so the record is written even when an
        // earlier one failed.
        fits = titleFits && fits;
        PlotFileSlots(file, kPlotTagKinds, i, a, [](const TjikuSeries& s) { return s.kind; });
        PlotFileSlots(file, kPlotTagBrushes, i, a,
                      [](const TjikuSeries& s) { return s.brushStyle; });
        // The plain style goes out before the width of record 71, because reading a style also
        // sets a width.
        PlotFileSlots(file, kPlotTagStyles, i, a, [](const TjikuSeries& s) { return s.lineStyle; });
        PlotFileSlots(file, kPlotTagWidths, i, a, [](const TjikuSeries& s) { return s.width; });
        PlotFileSlots(file, kPlotTagStyleIndexes, i, a,
                      [](const TjikuSeries& s) { return s.styleIndex; });
        // The 22 bytes are the axis index and five colours of 4 bytes; the step record below has
        // the same size, with two 16-bit values for each slot.
        PlotRecordHeader(file, kPlotTagSlotColors, 22);
        PlotRecordShort(file, i);
        for (const TjikuSeries& s : a.series) {
            PlotRecordColor(file, s.color);
        }
        PlotRecordHeader(file, kPlotTagSteps, 22);
        PlotRecordShort(file, i);
        for (const TjikuSeries& s : a.series) {
            PlotRecordShort(file, s.stepCount);
            PlotRecordShort(file, s.stepUnit);
        }
        PlotFileSlots(file, kPlotTagShowValues, i, a,
                      [](const TjikuSeries& s) { return s.showValue != 0 ? 1 : 0; });
        PlotFileAxisShort(file, kPlotTagGrid, i, a.grid);
        PlotFileAxisShort(file, kPlotTagLog, i, a.yLog != 0 ? 1 : 0);
        PlotFileAxisShort(file, kPlotTagExpLabels, i, a.expLabels != 0 ? 1 : 0);
    }
    for (int16_t labelTag : {kPlotTagLabel0, kPlotTagLabel1}) {
        const std::size_t index = labelTag == kPlotTagLabel0 ? 0 : 1;
        const bool labelFits = PlotRecordNested(file, labelTag, [&] {
            return index >= titles.size() || WritePlotText(file, *titles[index]);
        });
        fits = labelFits && fits;
    }
    PlotRecordShortRecord(file, kPlotTagGridMode, xGridMode);
    PlotRecordShortRecord(file, kPlotTagXLog, xLog != 0 ? 1 : 0);
    PlotRecordShortRecord(file, kPlotTagShowUnits, showUnits != 0 ? 1 : 0);
    // Four times of 4 bytes, in the order the reader takes them.
    PlotRecordHeader(file, kPlotTagTimes, 16);
    BinWriteLong(file, timeStart.GetTotalSeconds());
    BinWriteLong(file, timeEnd.GetTotalSeconds());
    BinWriteLong(file, elapsedStart.GetTotalSeconds());
    BinWriteLong(file, elapsedEnd.GetTotalSeconds());
    PlotRecordShortRecord(file, kPlotTagElapsed, elapsedMode != 0 ? 1 : 0);
    PlotRecordShortRecord(file, kPlotTagSpare, spareFlag != 0 ? 1 : 0);
    PlotRecordShortRecord(file, kPlotTag3D, is3D);
    PlotRecordShortRecord(file, kPlotTagBarLayout, barLayout);
    PlotRecordHeader(file, kPlotTagStep, 4);
    PlotRecordShort(file, stepUnit);
    PlotRecordShort(file, stepCount);
    PlotRecordHeader(file, kPlotTagAngles, 8);
    BinWriteFloat(file, azimuth);
    BinWriteFloat(file, elevation);
    PlotRecordShortRecord(file, kPlotTagAlignAxes, alignAxes);
    // Runs to the longer of the two lists, so each access needs its own bounds check. The stored
    // index k puts an element back in its own place even when invisible ones before it were left
    // out.
    for (std::size_t k = 0; k < texts.size() || k < items.size(); ++k) {
        if (k < texts.size() && texts[k]->visible) {
            const bool textFits = PlotRecordNested(file, kPlotTagTextItem, [&] {
                PlotRecordShort(file, static_cast<int32_t>(k));
                return WritePlotTextEx(file, *texts[k]);
            });
            fits = textFits && fits;
        }
        if (k < items.size() && items[k]->visible) {
            const bool itemFits = PlotRecordNested(file, kPlotTagPictureItem, [&] {
                PlotRecordShort(file, static_cast<int32_t>(k));
                return WritePlotItem(file, *items[k]);
            });
            fits = itemFits && fits;
        }
    }
    // No record means an empty list, since reading clears the list first.
    if (!nondisplaySeries.empty()) {
        const bool hiddenFits = PlotRecordNested(file, kPlotTagHidden, [&] {
            BinWriteLong(file, static_cast<int32_t>(nondisplaySeries.size()));
            for (const TNondisplaySeries& s : nondisplaySeries) {
                BinWriteLong(file, s.id);
                PlotRecordColor(file, s.color);
                BinWriteDouble(file, s.upper);
                BinWriteDouble(file, s.lower);
            }
            return true;
        });
        fits = hiddenFits && fits;
    }
    // Ends the record loop of the reader, which is needed where other data follow, as the end
    // record of a .ksk file does.
    PlotRecordHeader(file, kPlotTagEnd, 0);
    if (tag > 0) {
        // EndPlotRecord16 stands first in the condition, so the section is closed even when fits
        // is already false.
        fits = EndPlotRecord16(file, section) && fits;
    }
    return fits && !BinFailed(file);
}

bool Tgraph_plot::Read(HBINFILE file, int16_t tag) {
    // Kept so that a failed read puts the file back where the caller had it.
    const int32_t start = BinTell(file);
    int32_t end = BinSize(file);
    if (tag > 0) {
        int32_t length = 0;
        if (!FindSection16(file, tag, &length)) {
            BinSeek(file, start, BIN_BEGIN);
            return false;
        }
        // After a successful search the file stands at the section's payload, so adding the length
        // gives its end.
        end = BinTell(file) + length;
    }
    const int32_t payload = BinTell(file);
    TBinReadLimit limit(file, end);
    // A trial read first, so that a damaged set changes nothing.
    {
        // The trial has the same number of axes and fills a plot of its own, without pictures.
        // Only a damaged record structure makes it fail; a record with an unknown index or missing
        // values does not.
        Tgraph_plot trial(nullptr, static_cast<int>(axes.size()));
        if (!PlotFileRecords(trial, file, end, false)) {
            BinSeek(file, start, BIN_BEGIN);
            return false;
        }
    }
    // The trial moved the file position, so the second pass must go back to the payload, not to
    // start, which lies before the section head.
    BinSeek(file, payload, BIN_BEGIN);
    // The result needs no check: the same bytes with the same end have just passed the length
    // tests.
    PlotFileRecords(*this, file, end, true);
    return true;
}

namespace {

// A graph settings file of another format version at the path (a later
// edition's, whose records this one does not know, or an older one) is kept
// beside itself as <name>.v<version> before it is written anew, for the
// edition that wrote it. False when the copy cannot be made: nothing is then
// written. Any other file there is the one the user chose to replace.
bool KeepOtherVersionBeside(const std::string& fileName) {
    const Platform::Files::TWriteTarget target = Platform::Files::ResolveWriteTarget(fileName);
    std::string bytes;
    // Six bytes are the whole version record: tag, length and value. A file that is absent,
    // unreadable or shorter has no version to keep, and saving goes on.
    if (target.Path.empty() || !Platform::Files::ReadFile(target.Path, bytes).IsRead() ||
        bytes.size() < 6) {
        return true;
    }
    const auto word = [&bytes](std::size_t at) {
        // Low byte first: the bytes 00 05 give 0x0500 = 1280. Without the unsigned casts a byte of
        // 0x80 or more would be sign-extended and spoil the other half.
        return static_cast<int16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    // Only a file that begins with tag 0 and length 2 counts as a settings file, and one of the
    // present version needs no copy.
    if (word(0) != kKskVersionTag || word(2) != 2 || word(4) == kKskVersion) {
        return true;
    }
    // An empty result of KeepCopyBeside means that no copy was made. A file of version 1290 gets
    // the suffix .v1290.
    return !Platform::Files::KeepCopyBeside(target.Path, ".v" + std::to_string(word(4)), bytes)
                .empty();
}

} // namespace

bool Tgraph_plot::SaveToFile(const std::string& fileName) const {
    // Must come before the new file is committed, while the previous content is still at the path.
    if (!KeepOtherVersionBeside(fileName)) {
        return false;
    }
    HBINFILE file = BinCreateForSave(fileName);
    if (!file) {
        return false;
    }
    PlotRecordShortRecord(file, kKskVersionTag, kKskVersion);
    // The tag of -1 writes the records without a section around them, matching the -1 that
    // ReadFile passes to Read.
    const bool fits = Write(file, -1, kKskAxes);
    PlotRecordHeader(file, kKskEndTag, 0);
    // From here each path ends in BinDiscard or BinCommit; a set with a record that did not fit is
    // dropped even when all writes succeeded.
    if (!fits || BinFailed(file)) {
        BinDiscard(file);
        return false;
    }
    return BinCommit(file);
}

bool Tgraph_plot::LoadFromFile(const std::string& fileName) {
    return ReadFile(fileName) == TFileRead::Read;
}

Tgraph_plot::TFileRead Tgraph_plot::ReadFile(const std::string& fileName) {
    HBINFILE file = BinOpen(fileName, "rb");
    if (!file) {
        return TFileRead::NotOpened;
    }
    // Closes the file on return, whichever result Read gives.
    TBinFileCloser closer(file);
    // With a tag of -1 no section is searched for, so a false from Read can only mean a damaged
    // record set.
    return Read(file, -1) ? TFileRead::Read : TFileRead::Damaged;
}
