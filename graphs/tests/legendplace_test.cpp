// The one placement of a graph's legend, case by case: what stands in its
// way (a series, another legend, a label), where it goes, and a footprint
// judged by the test's own sums of the boxes it meets.
#include "graphs/legendplace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace graphs_legendplace_test_file {

namespace {

constexpr int kMargin = 3;
constexpr int kShadow = 2;

// The test's own sum of the area two boxes share.
long Shared(const TRect& a, const TRect& b) {
    const long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

TRect Footprint(const TRect& box) {
    return TRect(box.left - kMargin, box.top - kMargin, box.right + kMargin + kShadow,
                 box.bottom + kMargin + kShadow);
}

struct TScene {
    TRect area{100, 100, 500, 400};
    int roomTop = 100; // no room above unless given
    std::vector<TRect> series;
    std::vector<TRect> legends; // placed before
    std::vector<TRect> labels;
};

TRect Place(const TScene& scene, const TRect& own) {
    TLegendField field;
    field.area = scene.area;
    field.roomTop = scene.roomTop;
    field.reach = TRect(0, 0, 600, 500);
    field.step = 5;
    field.overlapsLegend = [&](const TRect& f) {
        return std::any_of(scene.legends.begin(), scene.legends.end(),
                           [&](const TRect& l) { return FootprintMeets(f, l); });
    };
    field.coversLabels = [&](const TRect& f) {
        return std::any_of(scene.labels.begin(), scene.labels.end(),
                           [&](const TRect& l) { return FootprintMeets(f, l); });
    };
    field.seriesCovered = [&](const TRect& f) { return FootprintCovered(f, scene.series); };
    return PlaceLegendClear(field, own, kMargin, kShadow);
}

long Covered(const TRect& footprint, const std::vector<TRect>& boxes) {
    long covered = 0;
    for (const TRect& box : boxes) {
        covered += Shared(footprint, box);
    }
    return covered;
}

enum class TWhere { Own, InArea, InRoom };

// A legend that must take the room above the plot (bars over the whole
// area), a second legend wanted where the first one stands, a legend over
// an axis label inside the plot, and one with no free place anywhere: the
// corner that covers least of the bars and neither the label nor the other
// legend. Each lands where its footprint covers what the case allows.
TEST(LegendPlace, EachLegendKeepsOffWhatStandsInItsWay) {
    const TRect wholeArea(100, 100, 500, 400);
    const struct {
        const char* name;
        TScene scene;
        TWhere where;
        long seriesAllowed; // of the footprint's area; -1: the least a corner may cover
        TRect own = TRect(380, 110, 460, 140); // 80 x 30 at the top right
    } cases[] = {
        {"nothing in its way", {wholeArea, 100, {}, {}, {}}, TWhere::Own, 0},
        {"bars over the whole plot, room above it",
         {wholeArea, 50, {TRect(100, 100, 500, 400)}, {}, {}},
         TWhere::InRoom, 0},
        {"a legend placed at its place before",
         {wholeArea, 100, {}, {TRect(380, 110, 460, 140)}, {}},
         TWhere::InArea, 0},
        {"an axis label inside the plot", {wholeArea, 100, {}, {}, {TRect(370, 105, 470, 125)}},
         TWhere::InArea, 0},
        {"no place free: bars over the plot, twice over its top half and three times in its "
         "middle, a label at the bottom left and a legend at the bottom right",
         {wholeArea,
          100,
          {TRect(100, 100, 500, 400), TRect(100, 100, 500, 250), TRect(200, 150, 400, 300)},
          {TRect(420, 370, 480, 390)},
          {TRect(110, 370, 150, 385)}},
         TWhere::InArea,
         -1,
         TRect(250, 200, 330, 230)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRect& own = c.own;
        const TRect placed = Place(c.scene, own);
        ASSERT_EQ(placed.Width(), own.Width());
        ASSERT_EQ(placed.Height(), own.Height());
        const TRect f = Footprint(placed);
        const TRect& area = c.scene.area;
        EXPECT_EQ(Covered(f, c.scene.legends), 0) << placed.left << "," << placed.top;
        EXPECT_EQ(Covered(f, c.scene.labels), 0) << placed.left << "," << placed.top;
        switch (c.where) {
        case TWhere::Own:
            EXPECT_EQ(placed, own);
            break;
        case TWhere::InArea:
            EXPECT_FALSE(placed == own);
            EXPECT_TRUE(f.left > area.left && f.right < area.right && f.top > area.top &&
                        f.bottom < area.bottom)
                << placed.left << "," << placed.top;
            break;
        case TWhere::InRoom:
            EXPECT_TRUE(f.left > area.left && f.right < area.right && f.top >= c.scene.roomTop &&
                        f.bottom < area.top)
                << placed.left << "," << placed.top;
            break;
        }
        if (c.seriesAllowed >= 0) {
            EXPECT_EQ(Covered(f, c.scene.series), c.seriesAllowed);
        } else {
            // The least of the four corners that neither the label nor the
            // legend stops, by the test's own sums.
            long least = -1;
            for (const TRect& corner :
                 {TRect(area.right - 2 - kMargin - kShadow - 80, area.top + 2 + kMargin,
                        area.right - 2 - kMargin - kShadow, area.top + 2 + kMargin + 30),
                  TRect(area.left + 2 + kMargin, area.top + 2 + kMargin, area.left + 2 + kMargin + 80,
                        area.top + 2 + kMargin + 30),
                  TRect(area.right - 2 - kMargin - kShadow - 80, area.bottom - 2 - kMargin - kShadow - 30,
                        area.right - 2 - kMargin - kShadow, area.bottom - 2 - kMargin - kShadow),
                  TRect(area.left + 2 + kMargin, area.bottom - 2 - kMargin - kShadow - 30,
                        area.left + 2 + kMargin + 80, area.bottom - 2 - kMargin - kShadow)}) {
                const TRect cf = Footprint(corner);
                if (Covered(cf, c.scene.legends) == 0 && Covered(cf, c.scene.labels) == 0) {
                    const long covered = Covered(cf, c.scene.series);
                    least = least < 0 ? covered : std::min(least, covered);
                }
            }
            ASSERT_GE(least, 0);
            EXPECT_EQ(Covered(f, c.scene.series), least);
        }
    }
}

} // namespace

} // namespace graphs_legendplace_test_file
