#include "document/kage.h"

#include "model/build.h"

#include <gtest/gtest.h>

#include <cmath>

namespace document_kageprojection_test_file {

namespace {

// Ten pixels a metre with the origin at (100, 200).
class TFixedDrawer : public TDocumentDrawer {
public:
    double GetScaleX() const override { return 10.0; }
    double GetScaleY() const override { return -10.0; }
    TPoint2 GetOrigin() const override { return {100.0, 200.0}; }
};

void SetPlanView(Tkage& doc, double direction) {
    doc.SetViewAzimuth(direction);
    doc.SetViewElevation(90);
    doc.GetCadManager().GetView().SetBounds(0, 0, 64, 48);
}

TEST(KageProjection, WorldToScreenTurnsByTheDocumentsViewAndMapsByTheDrawer) {
    Tkage doc;
    SetPlanView(doc, 0);
    const TPoint3 p(5, 7, 3);
    EXPECT_TRUE(std::isnan(doc.WorldToScreen(p).x)); // no drawer yet
    const TFixedDrawer drawer;
    doc.SetDrawer(&drawer);
    // Plan: (x, y) straight onto the view plane, whatever the height.
    TPoint2 s = doc.WorldToScreen(p);
    EXPECT_DOUBLE_EQ(s.x, 150.0);
    EXPECT_DOUBLE_EQ(s.y, 130.0);
    // Front view from the south: the height becomes the view y.
    doc.SetViewElevation(0);
    s = doc.WorldToScreen(p);
    EXPECT_DOUBLE_EQ(s.x, 150.0);
    EXPECT_DOUBLE_EQ(s.y, 200.0 - 10.0 * (3 + 24));
    // A quarter turn about the window centre (32, 24).
    SetPlanView(doc, 90);
    s = doc.WorldToScreen(p);
    EXPECT_NEAR(s.x, 100.0 + 10.0 * (32 - (-7 + 24)), 1e-9);
    EXPECT_NEAR(s.y, 200.0 - 10.0 * (24 - (5 - 32)), 1e-9);
}

TEST(KageProjection, DirectionMarkHitsTheArrowInTheUpperRightCorner) {
    Tkage doc;
    SetPlanView(doc, 0);
    doc.SetAzimuth(0);
    const TRect wide(0, 0, 640, 480); // scale 1, centre (608, 32)
    const struct {
        double x, y;
        bool hit;
    } cases[] = {
        {608, 32, true},   {623, 32, true},    {623.1, 32, false},
        {593, 32, true},   {592.9, 32, false}, {608, 2, true},
        {608, 1.9, false}, {608, 61.9, true},  {608, 62, false}, // the lower edge is open
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doc.HitDirectionMark(c.x, c.y, wide), c.hit) << c.x << "," << c.y;
    }
    // A small client keeps half-sizes of at least ten pixels.
    const TRect small(0, 0, 64, 48); // centre (60.8, 3.2)
    EXPECT_TRUE(doc.HitDirectionMark(50.8, 3.2, small));
    EXPECT_FALSE(doc.HitDirectionMark(50.7, 3.2, small));
    // A site turned by a quarter turn lays the arrow across.
    doc.SetAzimuth(90);
    EXPECT_TRUE(doc.HitDirectionMark(608 - 30, 32, wide));
    EXPECT_FALSE(doc.HitDirectionMark(608, 2, wide));
}

TEST(KageProjection, FrontOffsetFollowsViewPointsAndIsClearedByFitting) {
    Tkage doc;
    Tbuild building;
    building.SetDefaultShape();
    doc.AddObject(&building);
    doc.GetObject(0)->MakePlates(0, nullptr);
    doc.SetViewElevation(0);
    doc.GetCadManager().GetView().SetFrontOffset(3.5);
    doc.StoreViewPoint(2);
    EXPECT_EQ(doc.CopyViewPoint(2).GetFrontOffset(), 3.5);
    doc.FitViewToModel(40);
    EXPECT_EQ(doc.GetCadManager().GetView().GetFrontOffset(), 0.0);
    doc.RecallViewPoint(2);
    EXPECT_EQ(doc.GetCadManager().GetView().GetFrontOffset(), 3.5);
}

} // namespace

}  // namespace document_kageprojection_test_file
