/*
 * Drives the CAD view control against a document, with a recording canvas in place of a screen. A
 * bound control reaches the manager through a source function and chains itself into the manager's
 * change handlers, which mark its cached plates or its drawing order dirty. The next fetch or
 * paint then obtains plates again, and the generation number they carry shows whether views share
 * one build. Further tests cover drag copies, zooming, panning and shadows that stay frozen while
 * the model time moves.
 */
#include "cadview/cadviewcontrol.h"
#include "cadview/platecache.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "core/tests/recordingsink.h"
#include "document/kage.h"
#include "document/plategeneration.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace cadview_cadviewcontrol_test_file {

namespace {

// Compares exactly and in order. The size check comes first because the loop indexes both vectors
// with the same counter.
bool SamePoints(const std::vector<TPoint>& a, const std::vector<TPoint>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y) {
            return false;
        }
    }
    return true;
}

// The expected text comes from the loaded language table, so the zoom test does not depend on the
// wording of one language.
const std::string& SizeL() {
    return Translation::TransString().GetVesmiraIni()->Message.msg_sizeL;
}
const std::string& SizeS() {
    return Translation::TransString().GetVesmiraIni()->Message.msg_sizeS;
}

// Shadows with no plates; the maker counts how often it ran.
class TEmptyShadows : public TSceneShadows {
public:
    std::vector<Tplate*>& GetFaceShadowPlates() override { return face; }
    std::vector<Tplate*>& GetModuleShadowPlates() override { return module; }
    // The getters return references, so the lists have to be members that live as long as the
    // shadows object.
    std::vector<Tplate*> face, module;
};

// Holds one document with a building and a control that is not yet bound, so a test can choose
// when binding happens, or bind a counting control of its own instead.
class ViewControl : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.SetHandle(&backend);
        Tbuild building;
        building.SetDefaultShape();
        doc.AddObject(&building);
        control = std::make_unique<TCadViewControl>(&canvas, TRect(0, 0, 400, 300));
        control->SetColorSetting(&colours);
        control->SetViewSetting(&doc.ViewSetting);
        doc.GetCadManager().GetView().SetBounds(-50, -50, 50, 50);
        // These handlers go in before any binding, so that the control finds earlier handlers to
        // chain to, and after the object and bounds are set, so that the setup itself cannot raise
        // the counters.
        doc.GetCadManager().OnObjectsChange = [this](int) { ++objectsBefore; };
        doc.GetCadManager().OnSunChange = [this](int) { ++sunBefore; };
        doc.GetCadManager().GetView().OnChange = [this](void*) { ++viewBefore; };
    }
    void Bind() {
        control->SetCadManagerSource([this] { return &doc.GetCadManager(); });
    }
    TCadManager& model() { return doc.GetCadManager(); }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TColorSetting colours;
    Tkage doc;
    // Declared after the canvas, the colours and the document, so it is destroyed before them. Its
    // destructor puts handlers back into the document's manager, which must still exist then.
    std::unique_ptr<TCadViewControl> control;
    int objectsBefore = 0, sunBefore = 0, viewBefore = 0;
};

// A control that counts its scene-plate builds.
class TCountingControl : public TCadViewControl {
public:
    using TCadViewControl::TCadViewControl;
    // Counts how often this view had to ask for plates. Whether the manager really built a new
    // scene is a separate question, answered by its plate generation.
    int builds = 0;

protected:
    // Passes on to the base class after counting, so the tests still work with real plates.
    Cad::Draw::TPlates BuildScenePlates() override {
        ++builds;
        return TCadViewControl::BuildScenePlates();
    }
};

// A new cache starts dirty: the first fetch raises the count to 1, the second is served from the
// cache, and the fetch after Invalidate raises it to 2.
TEST(PlateCache, AsksItsSourceOnlyWhenDirty) {
    int calls = 0;
    Cad::Draw::TPlateSource source([&calls] {
        ++calls;
        return Cad::Draw::TPlates{};
    });
    // The cache is given the source's address, so the source is declared first and outlives it.
    Cad::Draw::TPlateCache cache(&source);
    EXPECT_TRUE(cache.IsDirty());
    cache.GetPlates();
    cache.GetPlates();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cache.IsDirty());
    cache.Invalidate();
    cache.GetPlates();
    EXPECT_EQ(calls, 2);
}

TEST_F(ViewControl, HandlersChainAndAreRestoredOnDestroyAndRebind) {
    { TCadViewControl unbound(&canvas, TRect(0, 0, 10, 10)); }
    model().OnObjectsChange(0);
    EXPECT_EQ(objectsBefore, 1); // an unbound control touched nothing

    Bind();
    EXPECT_EQ(objectsBefore + sunBefore + viewBefore, 1); // binding fires nothing
    // Fetching cleans the cache, so that the dirty flag seen after the next change must come from
    // the control's handler.
    control->GetScenePlates();
    ASSERT_FALSE(control->IsPlateCacheDirty());
    model().OnObjectsChange(0);
    EXPECT_TRUE(control->IsPlateCacheDirty());
    EXPECT_EQ(objectsBefore, 2); // the earlier handler still runs
    model().GetView().SetDirection(30);
    EXPECT_EQ(viewBefore, 1);
    // A turned view changes the order in which plates are drawn, and that has a dirty flag of its
    // own beside the one for the plates.
    EXPECT_TRUE(control->IsOrderDirty());

    // Another document bound: the first gets its own handlers back.
    Tkage other;
    int otherObjects = 0;
    other.GetCadManager().OnObjectsChange = [&](int) { ++otherObjects; };
    // Binding again must first undo the chain in the old manager. The two calls below reach the
    // fixture's counters once each, taking objects from 2 to 3 and sun from 0 to 1.
    control->SetCadManagerSource([&] { return &other.GetCadManager(); });
    model().OnObjectsChange(0);
    model().OnSunChange(0);
    EXPECT_EQ(objectsBefore, 3);
    EXPECT_EQ(sunBefore, 1);
    // The control has to go before the local document does: its destructor writes to that
    // document's manager, and the fixture would otherwise destroy the control only after the test
    // body has ended.
    control.reset();
    other.GetCadManager().OnObjectsChange(0);
    EXPECT_EQ(otherObjects, 1); // restored on destroy: nothing dangles
}

TEST_F(ViewControl, PlateCacheFollowsTimeSunAndTrees) {
    // With the sun shown, a new model time calls for new plates. With the sun hidden, just the
    // month counts, and only if there is a tree, whose foliage depends on it.
    struct TCase {
        const char* name;
        bool sunVisible;
        bool tree;
        int minutes; // added to the model time
        int months;
        bool rebuilds;
    };
    const TCase cases[] = {
        {"time, sun hidden", false, false, 30, 0, false},
        {"time, sun shown", true, false, 30, 0, true},
        {"same time, sun shown", true, false, 0, 0, false},
        {"time, trees, sun hidden", false, true, 30, 0, false},
        {"month, trees, sun hidden", false, true, 0, 1, true},
        {"month, no trees, sun hidden", false, false, 0, 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tkage d;
        Tbuild building;
        building.SetDefaultShape();
        d.AddObject(&building);
        if (c.tree) {
            TTree tree;
            tree.SetDefaultShape();
            d.AddObject(&tree);
        }
        d.ViewSetting.SunVisible = c.sunVisible;
        d.SetTime(Ttime(2024, 5, 10, 9, 0, 0));
        TCountingControl view(&canvas, TRect(0, 0, 400, 300));
        view.SetColorSetting(&colours);
        view.SetViewSetting(&d.ViewSetting);
        view.SetCadManagerSource([&d] { return &d.GetCadManager(); });
        view.GetScenePlates();
        // The repeated fetch with nothing changed sets the baseline: one build so far, so the
        // final count is 2 where the change matters and 1 where it does not.
        view.GetScenePlates();
        ASSERT_EQ(view.builds, 1);
        Ttime& t = d.GetTime();
        // The time is altered in place through the reference and the test calls no handler, so the
        // next fetch has to notice the difference by itself. Adding 0 gives the case where the
        // time is set but stays the same.
        t.SetMinute(t.GetMinute() + c.minutes);
        t.SetMonth(t.GetMonth() + c.months);
        view.GetScenePlates();
        EXPECT_EQ(view.builds, c.rebuilds ? 2 : 1);
    }
}

// The world points of every plate of a scene, in order.
std::vector<std::vector<TPoint3>> ScenePoints(const std::vector<Tplate*>& plates) {
    // Copies the coordinates instead of keeping plate pointers, so a snapshot can still be
    // compared after the plates have been built again. Just the first GetPointCount points of each
    // plate are taken.
    std::vector<std::vector<TPoint3>> points;
    for (const Tplate* plate : plates) {
        points.emplace_back(plate->points.begin(),
                            plate->points.begin() + plate->GetPointCount());
    }
    return points;
}

// Plates and points must match in order and in number, with 1e-9 allowed for rounding. Two empty
// scenes count as the same.
bool SameScene(const std::vector<std::vector<TPoint3>>& a,
               const std::vector<std::vector<TPoint3>>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) {
            return false;
        }
        for (std::size_t k = 0; k < a[i].size(); ++k) {
            if (a[i][k].Distance(b[i][k]) > 1e-9) {
                return false;
            }
        }
    }
    return true;
}

// The scene a view draws is the document's shared build, fetched with the
// view's own key: each thing the plates depend on besides the objects (the
// month a tree takes its foliage from, the model time the sun is placed for,
// the sun's and the sky's radius) changed alone gives the plates a build from
// scratch gives for the new state, never the ones kept for the old.
TEST_F(ViewControl, TheSharedSceneFollowsEachFieldOfTheViewsKey) {
    // Every case changes one value, so a value missing from the key shows up under its own name.
    struct TCase {
        const char* name;
        bool sunVisible;
        std::function<void(Tkage&)> change;
    };
    const TCase cases[] = {
        {"the month, sun hidden", false, [](Tkage& d) { d.GetTime().SetMonth(1); }},
        {"the month, sun shown", true, [](Tkage& d) { d.GetTime().SetMonth(1); }},
        {"the sun's time", true, [](Tkage& d) { d.GetTime().SetHour(15); }},
        {"the sky's radius", true, [](Tkage& d) { d.ViewSetting.SkyRadius = 120.0; }},
        {"the sun's radius", true, [](Tkage& d) { d.GetCadManager().GetSun().SetRadius(9.0); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tkage d;
        Tbuild building;
        building.SetDefaultShape();
        d.AddObject(&building);
        TTree tree;
        tree.SetDefaultShape();
        tree.SetPosition(TPoint3(12.0, 0.0, 0.0));
        tree.SetShedRate(20);
        tree.SetShedMonth(0, 1); // bare in January
        tree.SetShedMonth(6, 0); // in leaf in July
        d.AddObject(&tree);
        d.ViewSetting.SunVisible = c.sunVisible;
        // July has the tree in leaf, so going to month 1 takes its leaves away, and going from
        // 9:00 to 15:00 moves the sun.
        d.SetTime(Ttime(2024, 7, 10, 9, 0, 0));
        TCadViewControl view(&canvas, TRect(0, 0, 400, 300));
        view.SetColorSetting(&colours);
        view.SetViewSetting(&d.ViewSetting);
        view.SetCadManagerSource([&d] { return &d.GetCadManager(); });
        view.PaintView(&canvas, TRect(0, 0, 400, 300));
        const auto before = ScenePoints(view.GetScenePlates().objectPlates);
        c.change(d);
        view.PaintView(&canvas, TRect(0, 0, 400, 300));
        const auto shown = ScenePoints(view.GetScenePlates().objectPlates);
        // Built last on purpose: this call makes the plates again, so what the view showed has to
        // be copied before it.
        const auto fresh = ScenePoints(d.GetCadManager().MakeScenePlates(colours, c.sunVisible));
        // Without this check a change with no effect on the plates would let the next comparison
        // pass even for a view that kept its old scene.
        EXPECT_FALSE(SameScene(fresh, before)) << "the change shows in the plates";
        EXPECT_TRUE(SameScene(shown, fresh));
    }
}

// The plates the model's objects hold now.
std::set<const Tplate*> LivePlates(TCadManager& model) {
    // Collects addresses, which stay meaningful just until the next build. Extra plates are held
    // through pointers of their own, so they are gathered separately from the Plates array.
    std::set<const Tplate*> live;
    for (Tbuttai* object : model.Elements()) {
        for (int k = 0; k < object->PlateCount; ++k) {
            live.insert(&object->Plates[static_cast<std::size_t>(k)]);
        }
        for (const auto& line : object->ExtraPlates) {
            live.insert(line.get());
        }
    }
    return live;
}

// Plates built again anywhere else (a command's collision refresh, one
// object's build, the yield run's scene, a turn of the tracking arrays, an
// undo): the view's next fetch and paint take the new plates, never those it
// held.
TEST_F(ViewControl, PlatesBuiltAgainElsewhereAreNeverDrawn) {
    // The array becomes object 1, behind the building at 0. The single-object case builds this
    // array, and the tracking case needs it to have something to turn.
    Tpanel tracking;
    tracking.SetDefaultShape();
    tracking.SetPosition({40.0, 0.0, 0.0});
    tracking.TrackingType = PANEL_TUIBI_HOI;
    doc.AddObject(&tracking);
    struct TCase {
        const char* name;
        std::function<void()> rebuild;
    };
    const TCase cases[] = {
        {"scene", [this] { model().MakeScenePlates(colours, false); }},
        {"one object", [this] { model().MakeObjectPlatesAt(1, &colours); }},
        {"yield scene", [this] { model().MakePlatesOf(model().Elements(), colours); }},
        {"tracking turned",
         [this] {
             // The sun is placed first, because the tracking arrays are turned towards the
             // position it has at that moment.
             model().GetSun().CalcPosition(model().GetSetubi(), Ttime(2024, 6, 21, 15, 0, 0));
             model().UpdateTrackingPanels();
         }},
        {"object moved", [this] { model().SetObjectPosition(0, {3.0, 0.0, 0.0}); }},
        {"undo", [this] { doc.Undo(1); }},
    };
    TCountingControl view(&canvas, TRect(0, 0, 400, 300));
    view.SetColorSetting(&colours);
    view.SetViewSetting(&doc.ViewSetting);
    view.SetCadManagerSource([this] { return &doc.GetCadManager(); });
    view.PaintView(&canvas, TRect(0, 0, 400, 300));
    // The counter is shared by the whole program, so it is cleared here to cover just the cases
    // below.
    PlateGeneration::ResetStaleReads();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int builds = view.builds;
        c.rebuild();
        const Cad::Draw::TPlates plates = view.GetScenePlates();
        EXPECT_EQ(view.builds, builds + 1);
        EXPECT_EQ(plates.generation, model().GetPlateGeneration());
        const std::set<const Tplate*> live = LivePlates(model());
        // An empty list would let the loop below pass without having checked a plate.
        ASSERT_FALSE(plates.objectPlates.empty());
        for (const Tplate* plate : plates.objectPlates) {
            // Looks up the address without reading through it, so even a pointer to a plate that
            // no longer exists gives a plain test failure.
            EXPECT_EQ(live.count(plate), 1u);
        }
        // The first rebuild was met by a direct fetch, the second is met by a paint. Each has to
        // obtain new plates, hence two more builds per case.
        c.rebuild();
        view.PaintView(&canvas, TRect(0, 0, 400, 300));
        EXPECT_EQ(view.builds, builds + 2);
    }
    EXPECT_EQ(PlateGeneration::StaleReads(), 0);
}

// Two views of one document (the main frame and the calculation view window
// of a run): one build of the scene serves both, whatever made it due.
TEST_F(ViewControl, TwoViewsOfOneDocumentShareOneBuild) {
    // The sun is shown because the model time matters to the plates just then; hidden, that case
    // would have nothing to rebuild.
    doc.ViewSetting.SunVisible = true;
    doc.SetTime(Ttime(2024, 6, 21, 10, 0, 0));
    TCountingControl first(&canvas, TRect(0, 0, 400, 300));
    // The two views differ in size, so sharing a build must not depend on the window rectangle.
    TCountingControl second(&canvas, TRect(0, 0, 200, 150));
    for (TCountingControl* view : {&first, &second}) {
        view->SetColorSetting(&colours);
        view->SetViewSetting(&doc.ViewSetting);
        view->SetCadManagerSource([this] { return &doc.GetCadManager(); });
    }
    struct TCase {
        const char* name;
        std::function<void()> change;
    };
    const TCase cases[] = {
        {"bound", [] {}},
        {"a command's build", [this] { model().MakeScenePlates(colours, false); }},
        {"the model time, sun shown", [this] { doc.GetTime().SetMinute(30); }},
        {"an object moved", [this] { model().SetObjectPosition(0, {2.0, 0.0, 0.0}); }},
        {"one view invalidated", [&first] { first.InvalidatePlates(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        first.PaintView(&canvas, TRect(0, 0, 400, 300));
        // Noted after the first view has painted and so has met the change. If the second view
        // built the scene again, the number would move on.
        const uint64_t built = model().GetPlateGeneration();
        second.PaintView(&canvas, TRect(0, 0, 200, 150));
        EXPECT_EQ(model().GetPlateGeneration(), built); // the second view built nothing
        const Cad::Draw::TPlates a = first.GetScenePlates();
        const Cad::Draw::TPlates b = second.GetScenePlates();
        EXPECT_EQ(a.generation, built);
        EXPECT_EQ(b.generation, built);
        // Compares the plate pointers, so both views must hold the very same plates and not equal
        // copies.
        EXPECT_EQ(a.objectPlates, b.objectPlates);
    }
    EXPECT_EQ(model().GetPlateGeneration(), first.GetScenePlates().generation);
}

TEST_F(ViewControl, SunChangeRebuildsOnlyWithTrackingArrays) {
    TCountingControl view(&canvas, TRect(0, 0, 400, 300));
    view.SetColorSetting(&colours);
    view.SetViewSetting(&doc.ViewSetting);
    view.SetCadManagerSource([this] { return &doc.GetCadManager(); });
    view.GetScenePlates();
    model().OnSunChange(0);
    EXPECT_FALSE(view.IsPlateCacheDirty());
    Tpanel tracking;
    tracking.SetDefaultShape();
    tracking.TrackingType = PANEL_TUIBI_HOI;
    doc.AddObject(&tracking);
    // Adding the array is a change of its own. This fetch cleans the cache again, so that the
    // dirty flag below stems from the sun alone.
    view.GetScenePlates();
    model().OnSunChange(0);
    EXPECT_TRUE(view.IsPlateCacheDirty());
    // Both sun changes reach the earlier handler, including the one that left the cache clean.
    EXPECT_EQ(sunBefore, 2);
}

TEST_F(ViewControl, DragCopiesRebuildEveryFetchAndNumberFromTheDocument) {
    TCountingControl view(&canvas, TRect(0, 0, 400, 300));
    view.SetColorSetting(&colours);
    view.SetViewSetting(&doc.ViewSetting);
    view.SetCadManagerSource([this] { return &doc.GetCadManager(); });
    const Tbuttai* building = doc.GetObject(0);
    // Two arrays hosted by the building: copying the host has to bring both along.
    for (int i = 0; i < 2; ++i) {
        Tpanel array;
        array.SetDefaultShape();
        array.HostId = building->Id;
        array.HostKind = CAD_BUILDING;
        array.HostItem = i;
        doc.AddObject(&array);
    }
    std::vector<std::string> names = doc.GetObjectNames();
    // The numbers run upwards from this start: the building's copy gets 100 and the arrays' copies
    // get 101 and 102.
    int c = 100;
    view.AddDragCopy(building, names, c);
    const auto& copies = view.GetDragCopies();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].second->Id, 100);
    EXPECT_EQ(copies[1].second->Id, 101);
    EXPECT_EQ(copies[2].second->Id, 102);
    for (int i = 1; i <= 2; ++i) {
        const auto* array = dynamic_cast<const Tpanel*>(copies[static_cast<size_t>(i)].second);
        ASSERT_NE(array, nullptr);
        // The copied array must sit on the copied building, number 100, and not on the original in
        // the document.
        EXPECT_EQ(array->HostId, 100);
        EXPECT_EQ(array->GroupNo, -1);
        // Each pair holds the source first and the copy second. Entry 0 is the building, so entry
        // i belongs to panel i - 1.
        EXPECT_EQ(copies[static_cast<size_t>(i)].first->Id,
                  doc.GetPanel(static_cast<unsigned>(i - 1))->Id);
    }
    EXPECT_NE(copies[1].second->Name, copies[2].second->Name);

    // Copies of the short forms never share an id with the document or with
    // each other.
    view.ClearDragCopies();
    view.AddDragCopy(building);
    view.AddDragCopy(building);
    // Two calls with three copies each. Entries 0 to 2 are the first group and 3 to 5 the second,
    // with its building at 3 and its arrays at 4 and 5.
    ASSERT_EQ(view.GetDragCopies().size(), 6u);
    std::set<int> ids;
    for (const Tbuttai* object : model().Elements()) {
        ids.insert(object->Id);
    }
    for (const auto& [source, copy] : view.GetDragCopies()) {
        // The set already holds the document's ids, and insert reports false for a repeated one,
        // so a single pass finds clashes with the document and among the copies.
        EXPECT_TRUE(ids.insert(copy->Id).second) << copy->Id;
    }
    EXPECT_EQ(view.GetDragCopies()[4].second->Id > 0, true);
    const auto* hosted = dynamic_cast<const Tpanel*>(view.GetDragCopies()[4].second);
    EXPECT_EQ(hosted->HostId, view.GetDragCopies()[3].second->Id);

    const int before = view.builds;
    view.GetScenePlates();
    view.GetScenePlates();
    // While drag copies exist the cache does not spare a build, so two fetches in a row cost two.
    EXPECT_EQ(view.builds, before + 2);
}

TEST_F(ViewControl, WheelZoomsAndShowsTheSizeMessages) {
    Bind();
    TRecordingSink sink;
    model().GetView().SetBounds(-100, -75, 100, 75);
    control->WheelZoom(120, {200, 150});
    // One wheel step of 120 divides the width by 1.12, here from 200 to about 178.57, well inside
    // the limits and so without a message.
    EXPECT_NEAR(model().GetView().GetWidth(), 200 / 1.12, 1e-9);
    EXPECT_TRUE(sink.Shown().empty());

    model().GetView().SetBounds(-24500, -100, 24500, 100);
    control->WheelZoom(-120, {200, 150});
    // The step from 49000 to 49000 x 1.12 = 54880 shows the message yet still takes effect. The
    // next step starts from 54880, shows it again and leaves the width alone.
    EXPECT_NEAR(model().GetView().GetWidth(), 54880, 1e-6);
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, SizeS());
    EXPECT_EQ(sink.Shown()[0].type, Message::mtInformation);
    control->WheelZoom(-120, {200, 150});
    EXPECT_NEAR(model().GetView().GetWidth(), 54880, 1e-6); // refused
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(sink.Shown()[1].text, SizeS());
    // If the callback were lost along the way, later changes of the view would no longer reach the
    // control.
    EXPECT_TRUE(static_cast<bool>(model().GetView().OnChange)); // the callback stays

    model().GetView().SetBounds(0, 0, 0.105, 0.105);
    // Zooming in from a width of 0.105 would lead to about 0.094, and there the other size message
    // appears.
    control->WheelZoom(120, {200, 150});
    ASSERT_EQ(sink.Shown().size(), 3u);
    EXPECT_EQ(sink.Shown()[2].text, SizeL());
}

TEST_F(ViewControl, RightDragAndScrollBarsPan) {
    Bind();
    model().GetView().SetDirection(0);
    model().GetView().SetElevation(90);                // the plan
    model().GetView().SetBounds(-200, -150, 200, 150); // 1 m per pixel
    control->GetDrawer().SetRect(TRect(0, 0, 400, 300));
    control->PanByDrag(10, 5);
    // The scene follows the pointer: 10 pixels to the right lower the left bound by 10, and 5
    // pixels down raise the lower bound by 5.
    EXPECT_NEAR(model().GetView().GetXMin(), -210, 1e-9);
    EXPECT_NEAR(model().GetView().GetYMin(), -145, 1e-9); // screen y runs down

    // Bars of 0..100 starting in the middle: one line click pans one position.
    model().GetView().SetBounds(-200, -150, 200, 150);
    int pos = 51;
    control->ScrollHorizontal(scLineDown, pos, 0, 100, 50);
    // One position is 1/100 of the 400 pixel width, so going from 50 to 51 pans by 4.
    EXPECT_NEAR(model().GetView().GetXMin(), -200 + 4, 1e-9);
    struct TCase {
        TScrollCode code;
        int position;
    };
    for (const TCase& c : {TCase{scEndScroll, 80}, TCase{scPosition, 10}}) {
        const double before = model().GetView().GetXMin();
        // The control writes the middle position back through this argument, so it needs a
        // variable of its own.
        int p = c.position;
        control->ScrollHorizontal(c.code, p, 0, 100, 51);
        EXPECT_EQ(p, 50);                               // back in the middle
        EXPECT_EQ(model().GetView().GetXMin(), before); // never pans
    }
    // thumb tracked from the middle by 5 positions: 5 x 400 / 100 pixels
    const double start = model().GetView().GetXMin();
    for (int p = 51; p <= 55; ++p) {
        // A copy is passed because the call may change its argument, which would upset the loop
        // counter.
        int q = p;
        control->ScrollHorizontal(scTrack, q, 0, 100, p - 1);
    }
    EXPECT_NEAR(model().GetView().GetXMin(), start + 20, 1e-9);
    int v = 51;
    control->ScrollVertical(scLineDown, v, 0, 100, 50);
    // Vertically one position is 300 / 100 = 3 pixels, and scrolling down lowers the bound.
    EXPECT_NEAR(model().GetView().GetYMin(), -150 - 3, 1e-9);
}

TEST_F(ViewControl, FrozenShadowsSurviveTimeChanges) {
    Bind();
    int made = 0;
    // The replacement maker counts its calls and hands back empty lists, so the count tells when
    // shadows are worked out.
    control->GetDrawer().SetSceneShadowMaker(
        [&made](const TCadManager&, std::vector<Tplate*>&, const TColorSetting&,
                const TViewShadowRequest&) {
            ++made;
            return std::make_unique<TEmptyShadows>();
        });
    doc.SetTime(Ttime(2024, 6, 21, 9, 0, 0));
    auto paint = [this] {
        // Clearing first makes the result hold the polygons of this one paint.
        backend.Clear();
        control->PaintView(&canvas, TRect(0, 0, 400, 300));
        return backend.Of(TCanvasCall::Polygon);
    };
    paint();
    EXPECT_EQ(made, 1);
    // Freezing works the shadows out at once, without waiting for a paint. The paints that follow
    // reuse them, so the count stays at 2 until they are released.
    control->CalculateShadows();
    EXPECT_EQ(made, 2);
    const auto frozen = paint();
    ASSERT_FALSE(frozen.empty());
    for (int hour : {12, 15}) {
        doc.GetTime().SetHour(hour);
        const auto drawn = paint();
        EXPECT_EQ(made, 2);
        ASSERT_EQ(drawn.size(), frozen.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_TRUE(SamePoints(drawn[i].points, frozen[i].points))
                << hour << ":00 polygon " << i;
        }
    }
    control->ReleaseShadows();
    const auto live = paint();
    EXPECT_EQ(made, 3);
    // A different number of polygons already counts as movement; otherwise one polygon with other
    // points is enough. The loop left the time at 15:00, while the frozen picture is from 9:00.
    bool moved = live.size() != frozen.size();
    for (size_t i = 0; !moved && i < live.size(); ++i) {
        moved = !SamePoints(live[i].points, frozen[i].points);
    }
    EXPECT_TRUE(moved); // the 15:00 ground shadow lies elsewhere
}

} // namespace

}  // namespace cadview_cadviewcontrol_test_file
