// The document's small accessors: display settings, summary flags, the locus
// state reset, the view record's change handler, plate making by object and
// the site under a client point.

#include "document/documentdrawer.h"
#include "document/kage.h"

#include "model/build.h"
#include "model/site.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace document_kageaccess_test_file {

namespace {

TEST(KageAccess, DisplaySettingsAndSummaryFlags) {
    Tkage doc;
    EXPECT_FALSE(doc.IsSunVisible());
    EXPECT_TRUE(doc.IsModuleVisible());
    EXPECT_EQ(doc.GetModuleColorMode(), 0);
    EXPECT_EQ(doc.GetSkyRadius(), 200.0);
    doc.SetSunVisible(true);
    doc.SetModuleVisible(false);
    doc.SetModuleColorMode(2);
    doc.SetSkyRadius(350.0);
    // The document's setters write to this one settings record, so both ways of reading must
    // agree.
    const TViewSetting& setting = doc.GetViewSetting();
    EXPECT_TRUE(setting.SunVisible);
    EXPECT_FALSE(setting.ModulesVisible);
    EXPECT_EQ(setting.ModuleColorMode, 2);
    EXPECT_EQ(setting.SkyRadius, 350.0);
    EXPECT_TRUE(doc.IsSunVisible());
    EXPECT_EQ(doc.GetSkyRadius(), 350.0);
    // The two flag sets start out opposite: summary flags on, command flags off.
    for (bool flag : doc.SummaryFlags) {
        EXPECT_TRUE(flag);
    }
    for (bool flag : doc.CommandFlags) {
        EXPECT_FALSE(flag);
    }
}

TEST(KageAccess, ResetLocusStateClearsTheLociAndKeepsThePeriod) {
    Tkage doc;
    // The fields to be cleared get values that differ from the expected reset state, so one that
    // the reset skipped would show up below.
    doc.Loci.resize(3);
    doc.LociShown = true;
    doc.ReflectionLoci = true;
    doc.CommandFlags = {true, true};
    doc.PeriodStarts.resize(2);
    doc.PeriodEnds.resize(2);
    doc.PeriodSteps = {10, 20};
    doc.PeriodMode = 2;
    doc.PeriodAux = 5;
    doc.SimStep = 15;
    doc.SimStart.SetHour(6);
    doc.ShadeMode = 2;
    doc.PrintTitle = "kept";
    doc.StoreViewPoint(3);

    doc.ResetLocusState();
    EXPECT_TRUE(doc.Loci.empty());
    EXPECT_FALSE(doc.LociShown);
    EXPECT_FALSE(doc.ReflectionLoci);
    EXPECT_FALSE(doc.CommandFlags[0]);
    EXPECT_FALSE(doc.CommandFlags[1]);
    EXPECT_TRUE(doc.PeriodStarts.empty());
    EXPECT_TRUE(doc.PeriodEnds.empty());
    EXPECT_TRUE(doc.PeriodSteps.empty());
    EXPECT_EQ(doc.PeriodMode, 0);
    EXPECT_EQ(doc.PeriodAux, 0);
    // The simulation period, shade mode, print title and stored viewpoints are not locus state and
    // must survive the reset.
    EXPECT_EQ(doc.SimStep, 15);
    EXPECT_EQ(doc.SimStart.GetHour(), 6);
    EXPECT_EQ(doc.ShadeMode, 2);
    EXPECT_EQ(doc.PrintTitle, "kept");
    EXPECT_TRUE(doc.HasViewPoint(3));
}

TEST(KageAccess, ViewChangeHandlerIsReadAndReplaced) {
    Tkage doc;
    TCadManager& model = doc.GetCadManager();
    int calls = 0;
    // The handler runs once per change of the view. It captures the counter by reference, so the
    // counter has to outlive the handler's use.
    model.SetViewChangeHandler([&calls](void*) { ++calls; });
    doc.SetViewAzimuth(30.0);
    EXPECT_EQ(calls, 1);
    // A caller saves the handler, installs its own, and puts it back.
    const std::function<void(void*)> saved = model.GetViewChangeHandler();
    int other = 0;
    model.SetViewChangeHandler([&other](void*) { ++other; });
    doc.SetViewElevation(20.0);
    EXPECT_EQ(other, 1);
    // The first handler stays silent while the other is installed, since setting a handler
    // replaces the old one rather than adding to it.
    EXPECT_EQ(calls, 1);
    model.SetViewChangeHandler(saved);
    doc.SetViewElevation(25.0);
    EXPECT_EQ(calls, 2);
}

// A building whose plate maker records its arguments.
class TRecordingBuilding : public Tbuild {
public:
    // Makes no plates. The result 40 + index lets a test see both that the call got here and which
    // index it carried.
    int MakePlates(int index, const TColorSetting* colours) override {
        lastIndex = index;
        lastColours = colours;
        return 40 + index;
    }
    // -1 means the plate maker has not been called.
    int lastIndex = -1;
    const TColorSetting* lastColours = nullptr;
};

TEST(KageAccess, PlatesOfOneObjectByIndexOrObject) {
    Tkage doc;
    TCadManager& model = doc.GetCadManager();
    auto* first = new TRecordingBuilding();
    auto* second = new TRecordingBuilding();
    // Add lists the very object it is given, so first and second still show what the model passed
    // to them.
    model.Add(first);
    model.Add(second);
    // Any recognisable address will do: the recording building stores the pointer and never reads
    // through it.
    const TColorSetting* colours = reinterpret_cast<const TColorSetting*>(&doc);
    EXPECT_EQ(model.MakeObjectPlatesAt(1, colours), 41);
    EXPECT_EQ(second->lastIndex, 1);
    EXPECT_EQ(second->lastColours, colours);
    // Given the object, the model finds its index itself: first is at 0, so the result is 40 + 0.
    EXPECT_EQ(model.MakeObjectPlatesOf(first, nullptr), 40);
    EXPECT_EQ(first->lastIndex, 0);
    TRecordingBuilding absent;
    // An object the model does not list gives a negative result, and its plate maker is not
    // called, as the untouched -1 shows.
    EXPECT_LT(model.MakeObjectPlatesOf(&absent, nullptr), 0);
    EXPECT_EQ(absent.lastIndex, -1);
    EXPECT_THROW(model.MakeObjectPlatesAt(2, nullptr), std::out_of_range);
}

class TFixedDrawer : public TDocumentDrawer {
public:
    // The Y scale is negative because client Y runs downwards. With the origin at (200, 150), the
    // view point (10, 10) lands at (240, 110).
    double GetScaleX() const override { return 4.0; }
    double GetScaleY() const override { return -4.0; }
    TPoint2 GetOrigin() const override { return {200.0, 150.0}; }
};

Tsikiti* Square(double x1, double y1, double x2, double y2) {
    // Four corners in order round the square, without repeating the first. The new site is handed
    // to the caller, who passes it on to the model.
    auto* site = new Tsikiti();
    for (const TPoint2& p : {TPoint2(x1, y1), TPoint2(x2, y1), TPoint2(x2, y2), TPoint2(x1, y2)}) {
        site->AddPoint(p);
    }
    return site;
}

// The client point of a model point (z 0) in the document's view.
TPoint2 ScreenOf(const Tkage& doc, const TDocumentDrawer& drawer, double x, double y) {
    // A tiny triangle stands in for the point, so that the site's own plate code and view rotation
    // can carry it. Its first corner is the wanted point, which is why view point 0 is read below.
    Tsikiti probe;
    probe.AddPoint({x, y});
    probe.AddPoint({x + 1e-3, y});
    probe.AddPoint({x, y + 1e-3});
    Tplate plate = probe.GetPlate();
    const TViewInfo& view = doc.GetCadManager().GetView();
    // The view keeps its angles in degrees and RotateView takes radians.
    const double k = 3.14159265358979323846 / 180.0;
    plate.RotateView(view.GetDirection() * k, view.GetElevation() * k, view.GetCenterX(),
                     view.GetCenterY());
    const TPoint3& v = plate.GetViewPoint(0);
    return {drawer.GetOrigin().x + drawer.GetScaleX() * v.x,
            drawer.GetOrigin().y + drawer.GetScaleY() * v.y};
}

TEST(KageAccess, SiteUnderAClientPoint) {
    Tkage doc;
    // A turned and tilted view makes the search account for the rotation; undoing scale and origin
    // alone would not give back the model point.
    doc.SetViewAzimuth(25.0);
    doc.SetViewElevation(60.0);
    TCadManager& model = doc.GetCadManager();
    // The line runs along x = y through (2, 2), (7, 7) and (15, 15), so it would be found first,
    // at index 0, if two points were enough.
    auto* line = new Tsikiti(); // two points: never found
    line->AddPoint({-50, -50});
    line->AddPoint({50, 50});
    model.AddSite(line);
    model.AddSite(Square(0, 0, 10, 10));
    model.AddSite(Square(5, 5, 20, 20)); // overlaps the first square
    const TFixedDrawer drawer;
    // The first square has index 1 and the second index 2. (2, 2) lies in the first alone, (7, 7)
    // in the shared part from 5 to 10, (15, 15) in the second alone and (30, -5) in neither.
    EXPECT_EQ(model.FindSiteAt(ScreenOf(doc, drawer, 2, 2), drawer), 1);
    EXPECT_EQ(model.FindSiteAt(ScreenOf(doc, drawer, 7, 7), drawer), 1); // the lower index
    EXPECT_EQ(model.FindSiteAt(ScreenOf(doc, drawer, 15, 15), drawer), 2);
    EXPECT_EQ(model.FindSiteAt(ScreenOf(doc, drawer, 30, -5), drawer), -1);
    EXPECT_EQ(model.FindSiteAt(ScreenOf(doc, drawer, 0.5, 0.5), drawer), 1);
}

} // namespace

}  // namespace document_kageaccess_test_file
