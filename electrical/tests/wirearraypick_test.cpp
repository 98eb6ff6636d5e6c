// Picking the array to wire in a 3D view, without the window.
#include "electrical/wirearraypick.h"

#include "cadview/caddrawer.h"
#include "core/colorsetting.h"
#include "core/unitconverter.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/wiringcontrol.h"

#include <gtest/gtest.h>

#include <vector>

namespace electrical_wirearraypick_test_file {

using namespace WireArrayPick;

namespace {

TViewInfo View(double direction, double elevation) {
    TViewInfo v;
    v.SetDirection(direction);
    v.SetElevation(elevation);
    return v;
}

// A 4 x 2 array of 1 x 2 m modules at the position; validModule false leaves
// the wiring model without it.
Tpanel Array(const char* name, double x, bool validModule = true) {
    Tpanel p;
    p.SetDefaultShape();
    p.Name = name;
    p.ModuleNumberHorizontal = 4;
    p.ModuleNumberVertical = 2;
    p.Module.Valid = validModule;
    p.Module.Model = std::string(name) + "-250";
    p.Module.LongSide = 2000;
    p.Module.ShortSide = 1000;
    p.ModuleWidth = 2.0;
    p.ModuleHeight = 1.0;
    p.UpdateArraySize();
    p.SetPosition({x, 0.0, 0.0});
    return p;
}

// The document's arrays as the configuration dialog hands them over.
TwiringControl WiringOf(const Tkage& doc) {
    std::vector<Tpanel> copies;
    for (const Tpanel* p : doc.GetCadManager().Panels) {
        copies.push_back(*p);
    }
    TwiringControl w;
    w.SetSize(1, 10, 4);
    w.LoadFromPanels(copies.data(), static_cast<int>(copies.size()));
    return w;
}

// A plan view of the document: its plates put into the view as painting does.
class PickScene : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalUnitConverter();
        GlobalUnitConverter().SetMetric();
        view.SetDirection(0);
        view.SetElevation(90);
        view.SetBounds(-10, -20, 50, 20);
        drawer.SetColorSetting(&colours);
    }
    void Prepare() {
        plates = doc.GetCadManager().MakeScenePlates(colours, false, nullptr);
        drawer.LoadView(doc.GetCadManager().GetAzimuth(), view);
        drawer.FitViewToRect();
        MakeDrawingOrder(plates, drawer.GetView());
    }
    // The screen point over the middle of the object's first plate.
    TPoint2 Over(const Tbuttai& object) const {
        const Tplate& plate = object.Plates.front();
        TPoint3 sum(0, 0, 0);
        for (int i = 0; i < plate.GetPointCount(); ++i) {
            const TPoint3& p = plate.points[static_cast<std::size_t>(i)];
            sum = TPoint3(sum.x + p.x, sum.y - p.y, sum.z + p.z);
        }
        const double n = plate.GetPointCount();
        return drawer.WorldToScreen(TPoint3(sum.x / n, sum.y / n, sum.z / n));
    }

    TColorSetting colours;
    Tkage doc;
    TViewInfo view;
    TCadDrawer drawer{nullptr, TRect(0, 0, 600, 400)};
    std::vector<Tplate*> plates;
};

} // namespace

TEST(WireArrayPick, RotateViewByDrag) {
    struct Case {
        double direction, elevation, dx, dy;
        double newDirection, newElevation;
    };
    const TRect client(0, 0, 360, 180);
    const Case cases[] = {
        {0, 30, 1, 0, -0.5, 30},        // each pixel to the right lowers the direction
        {0, 30, 10, 0, -5, 30},         // by 0.5 degree on 360 pixels
        {0, 30, 0, 2, 0, 32},           // 180 pixels turn the elevation by 180
        {0, 89, 0, 10, 0, 90},          // stops at 90
        {0, 5, 0, -20, 0, 0},           // and at 0
        {179.5, 30, -1, 0, 180, 30},    // 180 stays
        {179.5, 30, -2, 0, -179.5, 30}, // beyond it wraps
        {-179.5, 30, 3, 0, 179, 30},    {10, 30, 0.3, 0, 9.85, 30}, // to 0.01 degree
    };
    for (const Case& c : cases) {
        const TPoint2 r = RotateViewByDrag(client, View(c.direction, c.elevation), c.dx, c.dy);
        EXPECT_NEAR(r.x, c.newDirection, 1e-9) << c.direction << " " << c.dx;
        EXPECT_NEAR(r.y, c.newElevation, 1e-9) << c.elevation << " " << c.dy;
    }
    // Nothing to turn by in an empty client rectangle.
    const TPoint2 kept = RotateViewByDrag(TRect(0, 0, 0, 0), View(12, 34), 5, 5);
    EXPECT_EQ(kept.x, 12);
    EXPECT_EQ(kept.y, 34);
}

TEST_F(PickScene, EmptyGroundShowsItsPointToTheCentimetre) {
    Prepare();
    // The plan view maps pixels to ground points affinely: find the pixel over
    // (1.234, -5.678).
    const TPoint3 o = drawer.ScreenToWorld(TPoint2(0, 0), 0);
    const TPoint3 ex = drawer.ScreenToWorld(TPoint2(1, 0), 0);
    const TPoint3 ey = drawer.ScreenToWorld(TPoint2(0, 1), 0);
    const double a = ex.x - o.x, b = ey.x - o.x, c = ex.y - o.y, d = ey.y - o.y;
    const double det = a * d - b * c;
    const double tx = 1.234 - o.x, ty = -5.678 - o.y;
    const TPoint2 mouse((d * tx - b * ty) / det, (a * ty - c * tx) / det);
    const TPoint3 check = drawer.ScreenToWorld(mouse, 0);
    ASSERT_NEAR(check.x, 1.234, 1e-9);
    ASSERT_NEAR(check.y, -5.678, 1e-9);

    const TPointedInfo pointed = PointedInfoAt({}, {}, drawer, mouse);
    EXPECT_EQ(pointed.Object, nullptr);
    EXPECT_EQ(pointed.Plate, nullptr);
    EXPECT_EQ(HintText(pointed, GlobalUnitConverter()), "X:1.230\nY:-5.680\nZ:0.000");
}

TEST_F(PickScene, ArraysShowNameAndModuleBuildingsTheirName) {
    const Tpanel array = Array("South", 0.0);
    doc.AddObject(&array);
    Tbuild building;
    building.SetDefaultShape();
    building.Name = "House A";
    building.SetPosition({30.0, 0.0, 0.0});
    doc.AddObject(&building);
    Prepare();
    const auto& objects = doc.GetCadManager().Elements();
    ASSERT_EQ(objects.size(), 2u);

    const TPointedInfo onArray = PointedInfoAt(objects, {}, drawer, Over(*objects[0]));
    ASSERT_EQ(onArray.Object, objects[0]);
    ASSERT_NE(onArray.Plate, nullptr);
    const std::string hint = HintText(onArray, GlobalUnitConverter());
    EXPECT_EQ(hint.substr(0, 2), "X:");
    EXPECT_NE(hint.find("\nZ:"), std::string::npos);
    EXPECT_EQ(hint.substr(hint.size() - std::string("\nSouth\nSouth-250").size()),
              "\nSouth\nSouth-250");

    const TPointedInfo onBuilding = PointedInfoAt(objects, {}, drawer, Over(*objects[1]));
    ASSERT_EQ(onBuilding.Object, objects[1]);
    const std::string buildingHint = HintText(onBuilding, GlobalUnitConverter());
    EXPECT_EQ(buildingHint.substr(buildingHint.rfind('\n')), "\nHouse A");
    // The point lies on the plate under the mouse: its screen point is the mouse's.
    const TPoint2 back = drawer.WorldToScreen(onBuilding.Point);
    EXPECT_NEAR(back.x, Over(*objects[1]).x, 1.0);
    EXPECT_NEAR(back.y, Over(*objects[1]).y, 1.0);
}

TEST_F(PickScene, ThePickedArrayNamesItsPanelOfTheModel) {
    struct Case {
        bool firstValid;
        int panelOfSecond, panelOfThird;
    };
    // With the first array left out of the model, its position among the
    // document's arrays is not its panel: the second array is panel 0.
    const Case cases[] = {{true, 1, 2}, {false, 0, 1}};
    for (const Case& c : cases) {
        Tkage document;
        for (int k = 0; k < 3; ++k) {
            const Tpanel a = Array(k == 0   ? "A"
                                   : k == 1 ? "B"
                                            : "C",
                                   20.0 * k, k > 0 || c.firstValid);
            document.AddObject(&a);
        }
        Tbuild building;
        building.SetDefaultShape();
        document.GetCadManager().Insert(0, new Tbuild(building));
        const TwiringControl w = WiringOf(document);
        const TButtaiManager& objects = document.GetCadManager();
        const Tbuttai* second = objects.At(2);
        EXPECT_EQ(ArrayPosition(objects, second), 1);
        EXPECT_EQ(ArrayPosition(objects, objects.At(0)), -1); // a building
        EXPECT_EQ(PanelOfPickedArray(w, objects, second), c.panelOfSecond);
        EXPECT_EQ(PanelOfPickedArray(w, objects, objects.At(3)), c.panelOfThird);
        EXPECT_EQ(w.GetPanelName(c.panelOfSecond), "B");
        EXPECT_EQ(PanelOfPickedArray(w, objects, objects.At(1)), c.firstValid ? 0 : -1);
        EXPECT_EQ(PanelOfPickedArray(w, objects, nullptr), -1);
    }
}

TEST(WireArrayPick, SavedViewComesBackInOrder) {
    TViewInfo view;
    view.SetDirection(-30);
    view.SetElevation(40);
    view.SetBounds(-10, -5, 30, 35);
    view.SetFrontOffset(1.5);
    const TSavedView saved(view);
    view.SetDirection(120);
    view.SetElevation(5);
    view.SetBounds(100, 100, 101, 102);
    view.SetFrontOffset(-3);
    std::vector<std::pair<double, double>> fired;
    view.OnChange = [&](void*) { fired.emplace_back(view.GetDirection(), view.GetElevation()); };
    saved.Restore(view);
    // Direction first, then elevation, each telling the view.
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0], (std::pair{-30.0, 5.0}));
    EXPECT_EQ(fired[1], (std::pair{-30.0, 40.0}));
    EXPECT_DOUBLE_EQ(view.GetCenterX(), 10);
    EXPECT_DOUBLE_EQ(view.GetCenterY(), 15);
    EXPECT_DOUBLE_EQ(view.GetWidth(), 40);
    EXPECT_DOUBLE_EQ(view.GetFrontOffset(), 1.5);
}

}  // namespace electrical_wirearraypick_test_file
