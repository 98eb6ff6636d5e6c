#include "geometry/clip.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace geometry_clip_test_file {

namespace {

Tbuttai* OwnerA() {
    static int object;
    return reinterpret_cast<Tbuttai*>(&object);
}

Tbuttai* OwnerB() {
    static int object;
    return reinterpret_cast<Tbuttai*>(&object);
}

// A plate with the given view points; x y z as given, world points the same.
Tplate ViewPlate(const std::vector<TPoint3>& pts) {
    return MakeWorldPlate(pts);
}

// Clockwise rectangle in the plane z = const.
Tplate Rect(double x1, double y1, double x2, double y2, double z) {
    return ViewPlate({{x1, y1, z}, {x1, y2, z}, {x2, y2, z}, {x2, y1, z}});
}

// The clip plate of the tests: serial 7, its own attributes and link fields.
void MarkClip(Tplate& clip) {
    clip.serial = 7;
    clip.kind = 4;
    clip.objectKind = 4;
    clip.objectIndex = 3;
    clip.plateIndex = 2;
    clip.color = 0x112233;
    clip.shadeColor = 0x445566;
    clip.inShadow = true;
    clip.owner = OwnerA();
    clip.linkRole = 0;
    clip.linkKey1 = 9;
    clip.linkKey2 = 1;
    clip.hostSerial = 4;
}

void MarkWindow(Tplate& window) {
    window.serial = 8;
    window.kind = 9;
    window.color = 0x778899;
    window.owner = OwnerB();
}

// Area of the view polygon in x and y.
double Area2D(const Tplate& plate) {
    double sum = 0.0;
    const int n = plate.GetPointCount();
    for (int i = 0; i < n; ++i) {
        const TPoint3& p = plate.GetViewPoint(i);
        const TPoint3& q = plate.GetViewPoint((i + 1) % n);
        sum += p.x * q.y - q.x * p.y;
    }
    return std::fabs(sum) / 2.0;
}

double TotalArea(Tplate* const* pieces, int count) {
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        sum += Area2D(*pieces[k]);
    }
    return sum;
}

void ExpectTracedAttributes(const Tplate& piece, const Tplate& clip) {
    EXPECT_EQ(piece.kind, clip.kind);
    EXPECT_EQ(piece.serial, clip.serial);
    EXPECT_EQ(piece.objectKind, clip.objectKind);
    EXPECT_EQ(piece.objectIndex, clip.objectIndex);
    EXPECT_EQ(piece.plateIndex, clip.plateIndex);
    EXPECT_EQ(piece.color, clip.color);
    EXPECT_EQ(piece.shadeColor, clip.shadeColor);
    EXPECT_EQ(piece.inShadow, clip.inShadow);
    EXPECT_EQ(piece.owner, clip.owner);
    EXPECT_EQ(piece.linkRole, -1);
    EXPECT_EQ(piece.linkKey1, -1);
    EXPECT_EQ(piece.linkKey2, -1);
    EXPECT_EQ(piece.hostSerial, -1);
    for (int k = 0; k < piece.GetPointCount(); ++k) {
        const TPoint3& v = piece.GetViewPoint(k);
        EXPECT_NEAR(v.z, clip.GetZAt(v.x, v.y), 1e-9); // in the clip plate's plane
        EXPECT_EQ(piece.points[static_cast<std::size_t>(k)].x, 0.0);
    }
}

struct TClipFixture : ::testing::Test {
    TClipContext context;
    TClipPieces pieces;

    int Clip(Tplate& window, Tplate& clip, bool swap) {
        return ClipPlates(context, window, clip, pieces, swap);
    }
};

// ---- the main cases ----

struct TClipCase {
    std::string name;
    Tplate window;
    Tplate clip;
    bool swap;
    int result;
    int sunCount;
    int shadowCount;
    std::vector<int> sunPoints; // point counts of the pieces
    std::vector<int> shadowPoints;
    double sunArea;
    double shadowArea;
};

std::vector<TClipCase> ClipCases() {
    std::vector<TClipCase> cases;
    // Corner overlap, the window in front.
    cases.push_back({"corner overlap",
                     Rect(1, 1, 3, 3, 1),
                     Rect(0, 0, 2, 2, 0),
                     false,
                     1,
                     1,
                     1,
                     {6},
                     {4},
                     3.0,
                     1.0});
    cases.push_back({"corner overlap with exchange",
                     Rect(1, 1, 3, 3, 1),
                     Rect(0, 0, 2, 2, 0),
                     true,
                     1,
                     1,
                     1,
                     {6},
                     {4},
                     3.0,
                     1.0});
    // The window covers the whole clip plate.
    cases.push_back({"full cover",
                     Rect(-1, -1, 3, 3, 1),
                     Rect(0, 0, 2, 2, 0),
                     false,
                     1,
                     0,
                     1,
                     {},
                     {4},
                     0.0,
                     4.0});
    // A window inside the clip plate, in front of it.
    cases.push_back({"window inside",
                     Rect(1, 1, 2, 2, 1),
                     Rect(0, 0, 4, 4, 0),
                     false,
                     -2,
                     0,
                     1,
                     {},
                     {4},
                     0.0,
                     1.0});
    cases.push_back({"window inside with exchange",
                     Rect(1, 1, 2, 2, 1),
                     Rect(0, 0, 4, 4, 0),
                     true,
                     -2,
                     2,
                     0,
                     {},
                     {},
                     16.0,
                     0.0});
    // Boxes touching along a line.
    cases.push_back({"touching boxes",
                     Rect(2, 0, 4, 2, 1),
                     Rect(0, 0, 2, 2, 0),
                     false,
                     0,
                     0,
                     0,
                     {},
                     {},
                     0.0,
                     0.0});
    // Far apart.
    cases.push_back(
        {"apart", Rect(5, 5, 6, 6, 1), Rect(0, 0, 2, 2, 0), true, 0, 0, 0, {}, {}, 0.0, 0.0});
    // The clip boundary passes through the window's right edge at its vertex
    // (2, 1.6) and crosses it properly at (2, 0.5).
    cases.push_back({"clip vertex on a window edge",
                     Rect(0, 0, 2, 2, 1),
                     ViewPlate({{1, 0.5, 0}, {1, 1.5, 0}, {2, 1.6, 0}, {3, 1.5, 0}, {3, 0.5, 0}}),
                     false,
                     1,
                     1,
                     1,
                     {4},
                     {4},
                     1.05,
                     1.05});
    // A triangle window whose hypotenuse the clip boundary touches at (2, 2)
    // from inside, the clip crossing the window's left edge twice.
    cases.push_back({"touch from inside",
                     ViewPlate({{0, 0, 1}, {0, 4, 1}, {4, 0, 1}}),
                     ViewPlate({{-1, 1.8, 0}, {2, 2, 0}, {1.5, 0.5, 0}, {-1, 1, 0}}),
                     false,
                     1,
                     1,
                     1,
                     {4},
                     {4},
                     0.0,
                     0.0});
    // The same triangle touched at (2, 2) from outside: no crossing, no overlap.
    cases.push_back({"touch from outside",
                     ViewPlate({{0, 0, 1}, {0, 4, 1}, {4, 0, 1}}),
                     ViewPlate({{2, 2, 0}, {2.5, 3.5, 0}, {3.5, 2.5, 0}}),
                     false,
                     0,
                     0,
                     0,
                     {},
                     {},
                     0.0,
                     0.0});
    return cases;
}

TEST_F(TClipFixture, CasesGiveTheirCodesPiecesAndAreas) {
    for (TClipCase& c : ClipCases()) {
        SCOPED_TRACE(c.name);
        MarkWindow(c.window);
        MarkClip(c.clip);
        const Tplate clipBefore = c.clip;
        const double clipArea = Area2D(c.clip);
        pieces.sunCount = pieces.shadowCount = 99;
        const int r = Clip(c.window, c.clip, c.swap);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(context.GetFault(), TClipFault::None);
        ASSERT_EQ(pieces.sunCount, c.sunCount);
        ASSERT_EQ(pieces.shadowCount, c.shadowCount);
        for (std::size_t k = 0; k < c.sunPoints.size(); ++k) {
            EXPECT_EQ(pieces.sun[k]->GetPointCount(), c.sunPoints[k]);
        }
        for (std::size_t k = 0; k < c.shadowPoints.size(); ++k) {
            EXPECT_EQ(pieces.shadow[k]->GetPointCount(), c.shadowPoints[k]);
        }
        if (c.result == 1) {
            // Lit and shadowed parts make up the clip plate.
            EXPECT_NEAR(TotalArea(pieces.sun, pieces.sunCount) +
                            TotalArea(pieces.shadow, pieces.shadowCount),
                        clipArea, 1e-9);
        }
        if (c.sunArea > 0.0 || c.shadowArea > 0.0) {
            EXPECT_NEAR(TotalArea(pieces.sun, pieces.sunCount), c.sunArea, 1e-9);
            EXPECT_NEAR(TotalArea(pieces.shadow, pieces.shadowCount), c.shadowArea, 1e-9);
        }
        for (int k = 0; k < pieces.shadowCount; ++k) {
            EXPECT_EQ(pieces.shadow[k]->owner, OwnerA());
        }
        // Nothing but the edge equations of the clip plate changes.
        ExpectOutline(c.clip, ViewXY(clipBefore));
    }
}

TEST_F(TClipFixture, TracedPiecesCarryTheClipPlatesAttributes) {
    Tplate window = Rect(1, 1, 3, 3, 1);
    // A tilted clip plate: the pieces must lie in its plane.
    Tplate clip = ViewPlate({{0, 0, 0}, {0, 2, 0.5}, {2, 2, 0.5}, {2, 0, 0}});
    MarkWindow(window);
    MarkClip(clip);
    ASSERT_EQ(Clip(window, clip, false), 1);
    ASSERT_EQ(pieces.sunCount, 1);
    ASSERT_EQ(pieces.shadowCount, 1);
    ExpectTracedAttributes(*pieces.sun[0], clip);
    ExpectTracedAttributes(*pieces.shadow[0], clip);
    // The shadow piece is the common square, clockwise.
    EXPECT_TRUE(pieces.shadow[0]->IsClockwise(false));
    EXPECT_EQ(pieces.shadow[0]->GetMinX(), 1.0);
    EXPECT_EQ(pieces.shadow[0]->GetMaxX(), 2.0);
    EXPECT_EQ(pieces.shadow[0]->GetMinY(), 1.0);
    EXPECT_EQ(pieces.shadow[0]->GetMaxY(), 2.0);
}

TEST_F(TClipFixture, FullCoverReturnsACompleteCopyOfTheClipPlate) {
    Tplate window = Rect(-1, -1, 3, 3, 1);
    Tplate clip = Rect(0, 0, 2, 2, 0);
    MarkWindow(window);
    MarkClip(clip);
    ASSERT_EQ(Clip(window, clip, false), 1);
    ASSERT_EQ(pieces.shadowCount, 1);
    const Tplate& piece = *pieces.shadow[0];
    EXPECT_EQ(piece.linkRole, 0); // the link fields come along
    EXPECT_EQ(piece.linkKey1, 9);
    EXPECT_EQ(piece.linkKey2, 1);
    EXPECT_EQ(piece.hostSerial, 4);
    EXPECT_EQ(piece.serial, 7);
    ExpectOutline(piece, ViewXY(clip));
}

TEST_F(TClipFixture, ClipPlateInFrontIsAPlateChange) {
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap);
        // The clip square lies nearer the light than the covering window.
        Tplate window = Rect(-1, -1, 3, 3, 0);
        Tplate clip = Rect(0, 0, 2, 2, 1);
        MarkWindow(window);
        MarkClip(clip);
        EXPECT_EQ(Clip(window, clip, swap), -1);
        if (swap) {
            EXPECT_EQ(window.serial, 7);
            EXPECT_EQ(clip.serial, 8);
            EXPECT_EQ(window.owner, OwnerA());
            EXPECT_EQ(window.linkKey1, 9);
            EXPECT_EQ(clip.linkKey1, -1);
            EXPECT_EQ(window.GetMaxX(), 2.0);
            EXPECT_EQ(clip.GetMaxX(), 3.0);
        } else {
            EXPECT_EQ(window.serial, 8);
            EXPECT_EQ(clip.serial, 7);
            EXPECT_EQ(window.GetMaxX(), 3.0);
        }
    }
    // Crossing plates: the clip is in front at a crossing.
    Tplate window = Rect(1, 1, 3, 3, 0);
    Tplate clip = Rect(0, 0, 2, 2, 1);
    MarkWindow(window);
    MarkClip(clip);
    EXPECT_EQ(Clip(window, clip, true), -1);
    EXPECT_EQ(window.serial, 7);
}

TEST_F(TClipFixture, WindowInsideTheClipPlate) {
    // Without exchange: the window's outline, laid on the tilted clip plane.
    Tplate window = Rect(1, 1, 2, 2, 5);
    Tplate clip = ViewPlate({{0, 0, 0}, {0, 4, 2}, {4, 4, 2}, {4, 0, 0}});
    MarkWindow(window);
    MarkClip(clip);
    ASSERT_EQ(Clip(window, clip, false), -2);
    ASSERT_EQ(pieces.shadowCount, 1);
    const Tplate& piece = *pieces.shadow[0];
    ExpectOutline(piece, ViewXY(window));
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(piece.GetViewPoint(k).z, piece.GetViewPoint(k).y * 0.5, 1e-12);
    }
    EXPECT_EQ(piece.serial, 7);
    EXPECT_EQ(piece.owner, OwnerA());
    EXPECT_EQ(piece.kind, 9); // the rest stays the window's
    EXPECT_EQ(piece.color, 0x778899u);

    // With exchange: two halves across the window that make up the clip plate.
    ASSERT_EQ(Clip(window, clip, true), -2);
    ASSERT_EQ(pieces.sunCount, 2);
    EXPECT_EQ(pieces.shadowCount, 0);
    EXPECT_NEAR(Area2D(*pieces.sun[0]) + Area2D(*pieces.sun[1]), 16.0, 1e-9);
    for (int k = 0; k < 2; ++k) {
        EXPECT_GT(pieces.sun[k]->GetMaxX(), pieces.sun[k]->GetMinX());
    }

    // The clip plate nearer the light than the window inside it.
    Tplate low = Rect(1, 1, 2, 2, -1);
    MarkWindow(low);
    EXPECT_EQ(Clip(low, clip, false), -1);
}

TEST_F(TClipFixture, SameSerialOrSeparateBoxesReportNoPieces) {
    Tplate window = Rect(1, 1, 3, 3, 1);
    Tplate clip = Rect(0, 0, 2, 2, 0);
    window.serial = clip.serial = 3;
    pieces.sunCount = pieces.shadowCount = 12;
    EXPECT_EQ(Clip(window, clip, true), 0);
    EXPECT_EQ(pieces.sunCount, 0);
    EXPECT_EQ(pieces.shadowCount, 0);

    Tplate away = Rect(2, 0, 4, 2, 1); // touching along x = 2
    pieces.sunCount = pieces.shadowCount = 12;
    EXPECT_EQ(Clip(away, clip, false), 0);
    EXPECT_EQ(pieces.sunCount, 0);
    EXPECT_EQ(pieces.shadowCount, 0);
}

TEST_F(TClipFixture, TouchesStoreTheRecordsTheyShould) {
    Tplate triangle = ViewPlate({{0, 0, 1}, {0, 4, 1}, {4, 0, 1}});
    MarkWindow(triangle);
    // From outside at one point: neither half is stored.
    Tplate outside = ViewPlate({{2, 2, 0}, {2.5, 3.5, 0}, {3.5, 2.5, 0}});
    MarkClip(outside);
    EXPECT_EQ(Clip(triangle, outside, false), 0);
    EXPECT_EQ(context.crossingCount, 0);

    // From inside at one point: two records at (2, 2) that cancel, besides the
    // two crossings of the left edge.
    Tplate inside = ViewPlate({{-1, 1.8, 0}, {2, 2, 0}, {1.5, 0.5, 0}, {-1, 1, 0}});
    MarkClip(inside);
    EXPECT_EQ(Clip(triangle, inside, false), 1);
    ASSERT_EQ(context.crossingCount, 4);
    int cancelled = 0;
    for (int k = 0; k < context.crossingCount; ++k) {
        const Tkoten& rec = context.crossings[static_cast<std::size_t>(k)];
        if (rec.valid == 0) {
            ++cancelled;
            EXPECT_NEAR(rec.point.x, 2.0, 1e-12);
            EXPECT_NEAR(rec.point.y, 2.0, 1e-12);
        }
    }
    EXPECT_EQ(cancelled, 2);
    ASSERT_EQ(pieces.shadowCount, 1);
    // The shadow reaches the touching point; the clip left of x = 0 stays lit.
    EXPECT_NEAR(pieces.shadow[0]->GetMaxX(), 2.0, 1e-12);
    ASSERT_EQ(pieces.sunCount, 1);
    EXPECT_NEAR(pieces.sun[0]->GetMaxX(), 0.0, 1e-12);

    // Passing through the window boundary at a clip vertex: one record there.
    Tplate square = Rect(0, 0, 2, 2, 1);
    MarkWindow(square);
    Tplate through = ViewPlate({{1, 0.5, 0}, {1, 1.5, 0}, {2, 1.6, 0}, {3, 1.5, 0}, {3, 0.5, 0}});
    MarkClip(through);
    EXPECT_EQ(Clip(square, through, false), 1);
    ASSERT_EQ(context.crossingCount, 2);
    EXPECT_NEAR(context.crossings[0].point.y + context.crossings[1].point.y, 2.1, 1e-12);
}

TEST_F(TClipFixture, ShadowPieceAboveTheWindowIsAPlateChange) {
    // The window is level with the clip plate at both crossings but dips
    // below it at the centre of the shadow piece.
    Tplate window = ViewPlate({{1, 1, -1.1}, {1.2, 3, 1.1}, {3, 1.2, 1.1}});
    Tplate clip = Rect(0, 0, 2, 2, 0);
    MarkWindow(window);
    MarkClip(clip);
    EXPECT_EQ(Clip(window, clip, false), -1);
    // Lifted a little everywhere, the window is in front.
    Tplate lifted = ViewPlate({{1, 1, -0.9}, {1.2, 3, 1.3}, {3, 1.2, 1.3}});
    MarkWindow(lifted);
    EXPECT_EQ(Clip(lifted, clip, false), 1);
}

TEST(ClipSnapping, NearVerticesMoveOnlyWhenOffInBothAxes) {
    Tplate clip = Rect(0, 0, 2, 2, 0);
    // (2.0003, 2.0002) is near the clip corner (2, 2) in both axes; (0, 2.0003)
    // agrees in x and is left alone.
    Tplate window = ViewPlate({{1, 1, 1}, {0, 2.0003, 1}, {2.0003, 2.0002, 1}, {3, 1, 1}});
    EXPECT_TRUE(SnapWindowVertices(window, clip));
    EXPECT_EQ(window.GetViewPoint(2).x, 2.0);
    EXPECT_EQ(window.GetViewPoint(2).y, 2.0);
    EXPECT_EQ(window.GetViewPoint(2).z, 1.0);
    EXPECT_EQ(window.GetViewPoint(1).x, 0.0);
    EXPECT_EQ(window.GetViewPoint(1).y, 2.0003);

    // Through ClipPlates: only with exchange.
    TClipContext context;
    TClipPieces pieces;
    Tplate moved = ViewPlate({{1, 1, 1}, {1, 3, 1}, {2.0003, 2.0002, 1}, {3, 1.5, 1}});
    moved.serial = 1;
    clip.serial = 2;
    ClipPlates(context, moved, clip, pieces, false);
    EXPECT_EQ(moved.GetViewPoint(2).x, 2.0003);
    ClipPlates(context, moved, clip, pieces, true);
    EXPECT_EQ(moved.GetViewPoint(2).x, 2.0);
    EXPECT_EQ(moved.GetViewPoint(2).y, 2.0);
}

TEST(ClipClassify, SegmentRelations) {
    struct Case {
        TPoint2 p1, p2, q1, q2;
        int code;
        TPoint2 meet;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, 1, {1, 1}},      // proper crossing
        {{0, 0}, {2, 0}, {1, 0}, {1, 1}, 2, {1, 0}},      // clip edge starts on the window edge
        {{0, 0}, {2, 0}, {1, 1}, {1, 0}, 3, {1, 0}},      // clip edge ends on it
        {{0, 0}, {1, 0}, {1, -1}, {1, 1}, 4, {1, 0}},     // window edge ends on the clip edge
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, 5, {1, 0}},      // window end = clip start
        {{0, 0}, {1, 0}, {1, 1}, {1, 0}, 6, {1, 0}},      // both end together
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, 7, {2, 0}},      // overlap, clip start on the window edge
        {{0, 0}, {2, 0}, {3, 0}, {1, 0}, 8, {2, 0}},      // overlap, only the clip end on it
        {{0, 0}, {2, 0}, {-1, 0}, {3, 0}, 7, {2, 0}},     // the clip edge covers it, same way
        {{0, 0}, {2, 0}, {3, 0}, {-1, 0}, 8, {2, 0}},     // and against it
        {{0, 0}, {2, 0}, {2, 0}, {3, 0}, 5, {2, 0}},      // on one line, meeting end to start
        {{0, 0}, {2, 0}, {3, 0}, {2, 0}, 6, {2, 0}},      // on one line, meeting end to end
        {{0, 0}, {1, 0}, {0, 0}, {0, 1}, 0, {0, 0}},      // a meeting at the window start
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, 0, {0, 0}},      // parallel apart
        {{0, 0}, {1e-10, 0}, {0, -1}, {0, 1}, 0, {0, 0}}, // a point-like edge
    };
    for (const Case& c : cases) {
        TPoint2 meet(99, 99);
        const int code = ClassifySegmentPair(c.p1, c.p2, c.q1, c.q2, meet);
        EXPECT_EQ(code, c.code) << c.p1.x << "," << c.p1.y << " " << c.q1.x << "," << c.q1.y;
        if (c.code != 0 && code == c.code) {
            EXPECT_NEAR(meet.x, c.meet.x, 1e-12);
            EXPECT_NEAR(meet.y, c.meet.y, 1e-12);
        }
    }
}

TEST_F(TClipFixture, WindowInsideAClipPlateOfTheSameBox) {
    // A thin window sharing part of the clip's right edge and its lower left
    // corner: both boxes are x 0..1, y 1..4.
    Tplate window = ViewPlate({{1, 4, 1}, {1, 3, 1}, {0, 1, 1}});
    Tplate clip = ViewPlate({{0, 3, 0}, {1, 4, 0}, {1, 1, 0}, {0, 1, 0}});
    MarkWindow(window);
    MarkClip(clip);
    EXPECT_EQ(Clip(window, clip, false), -2);
    EXPECT_EQ(context.GetFault(), TClipFault::None);
    ASSERT_EQ(pieces.shadowCount, 1);
    EXPECT_NEAR(Area2D(*pieces.shadow[0]), 0.5, 1e-12);
}

TEST_F(TClipFixture, AWindowThatCannotBeCutAcrossStillCastsItsShadow) {
    // Thirty vertices near the top of the right side: every trial cut leaves
    // one piece with almost all of them, so the clip plate is not split.
    std::vector<TPoint3> pts = {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}};
    for (int k = 1; k <= 30; ++k) {
        pts.emplace_back(4, 4 - 0.01 * k, 0);
    }
    pts.emplace_back(4, 0, 0);
    Tplate clip = ViewPlate(pts);
    Tplate window = Rect(1, 1, 2, 2, 1);
    MarkWindow(window);
    MarkClip(clip);
    EXPECT_EQ(Clip(window, clip, true), -2);
    EXPECT_EQ(context.GetFault(), TClipFault::SplitFailed);
    EXPECT_EQ(pieces.sunCount, 0);
    ASSERT_EQ(pieces.shadowCount, 1);
    ExpectOutline(*pieces.shadow[0], ViewXY(window));
    EXPECT_EQ(pieces.shadow[0]->owner, OwnerA());
}

TEST_F(TClipFixture, AWindowCollapsedBySnappingOverlapsNothing) {
    // Every vertex of the tiny window lies within 0.0004 of the clip vertex (2, 2).
    Tplate clip = ViewPlate({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {2, 2, 0}, {4, 0, 0}});
    Tplate window = ViewPlate({{2.0001, 2.0001, 1}, {2.0001, 2.0003, 1}, {2.0003, 2.0001, 1}});
    MarkWindow(window);
    MarkClip(clip);
    EXPECT_EQ(Clip(window, clip, true), 0);
    EXPECT_EQ(context.GetFault(), TClipFault::WindowCollapsed);
    EXPECT_EQ(pieces.sunCount, 0);
    EXPECT_EQ(pieces.shadowCount, 0);
}

// ---- the piece cap ----

// A comb of n teeth hanging from a spine above the clip strip: the strip is
// cut into n shadow pieces and n + 1 sun pieces.
Tplate Comb(int n) {
    std::vector<TPoint3> pts = {{0, 4, 1}, {2.0 * n - 1, 4, 1}};
    for (int k = n - 1; k >= 0; --k) {
        pts.emplace_back(2.0 * k + 1, 0, 1);
        pts.emplace_back(2.0 * k, 0, 1);
        if (k > 0) {
            pts.emplace_back(2.0 * k, 3, 1);
            pts.emplace_back(2.0 * k - 1, 3, 1);
        }
    }
    return ViewPlate(pts);
}

TEST(ClipCap, PiecesBeyondTheCapAreCountedAsDropped) {
    TClipContext context;
    TClipPieces pieces;
    {
        Tplate comb = Comb(10);
        Tplate strip = Rect(-1, 1, 20, 2, 0);
        comb.serial = 1;
        ASSERT_EQ(ClipPlates(context, comb, strip, pieces, false), 1);
        EXPECT_EQ(pieces.shadowCount, 10);
        EXPECT_EQ(pieces.sunCount, 11);
        EXPECT_EQ(context.GetDroppedPieces(), 0);
        EXPECT_FALSE(context.IsTruncated());
    }
    const int n = 600;
    Tplate comb = Comb(n);
    Tplate strip = Rect(-1, 1, 2.0 * n, 2, 0);
    comb.serial = 1;
    ASSERT_EQ(ClipPlates(context, comb, strip, pieces, false), 1);
    // Tracing stops once an array is full; the stored pieces stay the answer.
    EXPECT_EQ(std::max(pieces.sunCount, pieces.shadowCount), kMaxClipPieces);
    EXPECT_LT(pieces.sunCount + pieces.shadowCount, 2 * n + 1);
    EXPECT_TRUE(context.IsTruncated());
    EXPECT_EQ(context.GetFault(), TClipFault::None);
    for (int k = 0; k < pieces.shadowCount; ++k) {
        ASSERT_NEAR(Area2D(*pieces.shadow[k]), 1.0, 1e-9);
    }
    // The context is reused as it is: a small call after the large one.
    Tplate window = Rect(1, 1, 3, 3, 1);
    Tplate clip = Rect(0, 0, 2, 2, 0);
    window.serial = 1;
    ASSERT_EQ(ClipPlates(context, window, clip, pieces, false), 1);
    EXPECT_EQ(pieces.sunCount, 1);
    EXPECT_EQ(pieces.shadowCount, 1);
    EXPECT_EQ(context.GetDroppedPieces(), 0);
    EXPECT_FALSE(context.IsTruncated());
}

// ---- faults ----

TEST(ClipFaults, BoundariesRunningAlongOneLineBalance) {
    // The clip boundary runs along the window edge x = 1 from (1, 1) to (1, 3)
    // and on beyond it: the departure at (1, 3) pairs with the arrival at
    // (1, 1), and the tracing answers the pair itself.
    TClipContext context;
    TClipPieces pieces;
    Tplate window = MakeViewPlate({{1, 3}, {3, 4}, {4, 2}, {3, 0}, {1, 1}});
    Tplate clip = MakeViewPlate({{1, 4}, {4, 2}, {1, 0}});
    window.serial = 1;
    window.owner = OwnerB();
    clip.owner = OwnerA();
    EXPECT_EQ(ClipPlates(context, window, clip, pieces, false), 1);
    EXPECT_EQ(context.GetFault(), TClipFault::None);
    EXPECT_EQ(context.GetTraceFault(), TClipFault::None);
    EXPECT_FALSE(context.WasResolvedByLibrary());
    // Lit: the two corners of the triangle left of the window's slanted edges,
    // 3/7 m2 each, by integrating the gap between the edges.
    EXPECT_NEAR(TotalArea(pieces.sun, pieces.sunCount), 6.0 / 7.0, 1e-9);
    EXPECT_NEAR(TotalArea(pieces.shadow, pieces.shadowCount), 6.0 - 6.0 / 7.0, 1e-9);
    for (int k = 0; k < pieces.shadowCount; ++k) {
        ExpectTracedAttributes(*pieces.shadow[k], clip);
    }
    // The same pair with the clip boundary running the other way along x = 1.
    Tplate flipped = MakeViewPlate({{1, 3}, {3, 4}, {4, 2}, {3, 0}, {1, 1}});
    Tplate around = MakeViewPlate({{1, 0}, {-2, 2}, {1, 4}});
    flipped.serial = 1;
    EXPECT_EQ(ClipPlates(context, flipped, around, pieces, false), 0);
    EXPECT_EQ(context.GetFault(), TClipFault::None);
    EXPECT_EQ(pieces.shadowCount, 0);
}

TEST(ClipFaults, GridAlignedEdgesGiveBalancedPieces) {
    // Edges on the 0.25 m grid running along each other: the traced pieces
    // once came out as 10.58 m2 lit on an 8 m2 face; the true overlap is 0.26 m2.
    TClipContext context;
    TClipPieces pieces;
    Tplate window = ViewPlate({{0.25, -1, 1},
                               {0, -2, 1},
                               {0, -3.25, 1},
                               {-0.5, -3, 1},
                               {-0.75, -1.25, 1},
                               {-2.75, -0.75, 1},
                               {-1.5, -0.5, 1},
                               {-0.5, -0.5, 1},
                               {-0.5, 0, 1},
                               {0, -0.25, 1},
                               {0.25, 0, 1}});
    Tplate clip = ViewPlate(
        {{0.25, -0.5, 0}, {-3, -0.5, 0}, {-2.75, 2.75, 0}, {-1.25, 1.75, 0}, {-0.5, 3, 0}});
    window.serial = 1;
    const int r = ClipPlates(context, window, clip, pieces, false);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(context.GetFault(), TClipFault::None);
    const double lit = TotalArea(pieces.sun, pieces.sunCount);
    const double shade = TotalArea(pieces.shadow, pieces.shadowCount);
    EXPECT_NEAR(lit + shade, Area2D(clip), 1e-9);
    EXPECT_NEAR(shade, 0.26, 5e-3);
}

TEST(ClipFaults, ATraceWithoutItsPartnerFailsVisibly) {
    TClipContext context;
    TClipPieces pieces;
    Tplate window = Rect(1, 1, 3, 3, 1);
    Tplate clip = Rect(0, 0, 2, 2, 0);
    window.serial = 1;
    ASSERT_EQ(FindCrossings(context, window, clip, false), 1);
    BuildClipLists(context, window, clip);
    // Lose the window entry of the first crossing.
    context.windowEntryOf[0] = -1;
    EXPECT_EQ(TraceClipPieces(context, window, clip, pieces.sun, pieces.shadow, pieces.sunCount,
                              pieces.shadowCount, false),
              0);
    EXPECT_EQ(context.GetFault(), TClipFault::MissingPartner);
    EXPECT_EQ(pieces.sunCount, 0);
    EXPECT_EQ(pieces.shadowCount, 0);
}

TEST(ClipFaults, ATraceThatNeverReturnsStopsAtTheStepLimit) {
    TClipContext context;
    TClipPieces pieces;
    Tplate window = Rect(1, 1, 3, 3, 1);
    Tplate clip = Rect(0, 0, 2, 2, 0);
    window.serial = 1;
    ASSERT_EQ(FindCrossings(context, window, clip, false), 1);
    BuildClipLists(context, window, clip);
    // A window list without its crossing entries: once on it, the walk circles
    // it and never comes back to the clip list.
    for (int32_t k = 0; k < context.windowCount; ++k) {
        context.windowList[static_cast<std::size_t>(k)].isCrossing = 0;
    }
    EXPECT_EQ(TraceClipPieces(context, window, clip, pieces.sun, pieces.shadow, pieces.sunCount,
                              pieces.shadowCount, false),
              0);
    EXPECT_EQ(context.GetFault(), TClipFault::StepLimit);
}

// ---- property: convex pairs against an independent clipper ----

using Poly = std::vector<TPoint2>;

double PolyArea(const Poly& p) {
    double sum = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const TPoint2& a = p[i];
        const TPoint2& b = p[(i + 1) % p.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::fabs(sum) / 2.0;
}

// Sutherland-Hodgman: the subject clipped by a convex clockwise window.
Poly ConvexIntersection(const Poly& subject, const Poly& window) {
    Poly out = subject;
    for (std::size_t i = 0; i < window.size() && !out.empty(); ++i) {
        const TPoint2 a = window[i];
        const TPoint2 b = window[(i + 1) % window.size()];
        // Inside of a clockwise polygon: right of each edge.
        const auto side = [&](const TPoint2& p) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        Poly in = out;
        out.clear();
        for (std::size_t k = 0; k < in.size(); ++k) {
            const TPoint2 p = in[k];
            const TPoint2 q = in[(k + 1) % in.size()];
            const double sp = side(p);
            const double sq = side(q);
            if (sp <= 0.0) {
                out.push_back(p);
            }
            if ((sp < 0.0) != (sq < 0.0) && sp != sq) {
                const double t = sp / (sp - sq);
                out.emplace_back(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y));
            }
        }
    }
    return out;
}

// A random convex polygon, clockwise: points on an ellipse at sorted angles.
Poly RandomConvex(std::mt19937& rng) {
    std::uniform_real_distribution<double> centre(-2.0, 2.0);
    std::uniform_real_distribution<double> radius(0.5, 3.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
    std::uniform_int_distribution<int> count(3, 9);
    const double cx = centre(rng);
    const double cy = centre(rng);
    const double rx = radius(rng);
    const double ry = radius(rng);
    std::vector<double> angles(static_cast<std::size_t>(count(rng)));
    for (double& a : angles) {
        a = angle(rng);
    }
    std::sort(angles.begin(), angles.end(), std::greater<>());
    Poly p;
    for (double a : angles) {
        p.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return p;
}

Tplate PlateOf(const Poly& p, double z) {
    std::vector<TPoint3> pts;
    for (const TPoint2& q : p) {
        pts.emplace_back(q.x, q.y, z);
    }
    return ViewPlate(pts);
}

TEST(ClipProperty, ConvexPairsMatchAnIndependentClipper) {
    // Pieces drop vertices within 0.0004 of each other: slivers of that width
    // may go, nothing more.
    constexpr double tol = 2e-3;
    std::mt19937 rng(20240611);
    TClipContext context;
    TClipPieces pieces;
    int overlapping = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        const Poly wp = RandomConvex(rng);
        const Poly cp = RandomConvex(rng);
        if (PolyArea(wp) < 0.05 || PolyArea(cp) < 0.05) {
            continue;
        }
        Tplate window = PlateOf(wp, 1.0);
        Tplate clip = PlateOf(cp, 0.0);
        window.serial = 1;
        const double common = PolyArea(ConvexIntersection(cp, wp));
        const int r = ClipPlates(context, window, clip, pieces, false);
        SCOPED_TRACE(trial);
        ASSERT_EQ(context.GetFault(), TClipFault::None);
        const double lit = TotalArea(pieces.sun, pieces.sunCount);
        const double shadow = TotalArea(pieces.shadow, pieces.shadowCount);
        switch (r) {
        case 1:
            ++overlapping;
            EXPECT_NEAR(lit + shadow, PolyArea(cp), tol);
            EXPECT_NEAR(shadow, common, tol);
            break;
        case -2:
            EXPECT_NEAR(shadow, PolyArea(wp), tol);
            EXPECT_NEAR(common, PolyArea(wp), tol);
            break;
        case 0:
            EXPECT_NEAR(common, 0.0, tol);
            break;
        default:
            ADD_FAILURE() << "result " << r;
        }
    }
    EXPECT_GT(overlapping, 300);
}

TEST(ClipTest, TestClipPlatesAnswersOverlap) {
    TClipContext context;
    Tplate a = Rect(1, 1, 3, 3, 1);
    Tplate b = Rect(0, 0, 2, 2, 0);
    a.serial = 1;
    EXPECT_NE(TestClipPlates(context, a, b), 0);
    EXPECT_NE(TestClipPlates(context, b, a), 0); // a plate change counts too
    Tplate far = Rect(5, 5, 6, 6, 1);
    far.serial = 1;
    EXPECT_EQ(TestClipPlates(context, far, b), 0);
}

} // namespace

}  // namespace geometry_clip_test_file
