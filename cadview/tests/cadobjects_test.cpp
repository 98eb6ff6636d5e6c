/*
 * Exercises the adapters that let a property inspector edit a CAD object: which adapter a kind
 * gets, which rows it publishes, and what a written value leaves behind. A test builds a model
 * object, passes it to CreateCadObject, and from then on works on the adapter's own copy, reached
 * through GetButtai. Edits go in by row name through Write. Results are checked either on the
 * copy, in stored units and signs, or through Read, in the units and signs the user sees. The
 * adapter owns the copy, so it has to outlive the references the tests take to it.
 */
#include "cadview/cadobjects.h"

#include "model/build.h"
#include "model/free.h"
#include "model/fusezu.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/section.h"
#include "model/skyline.h"
#include "model/tower.h"
#include "model/tree.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace cadview_cadobjects_test_file {

namespace {

using Platform::Codec::TCodePage;

using CadInspector::CreateCadObject;
using CadInspector::TCadObjectButtai;
using Inspector::TPropertyValue;

// n counts copies of s, not bytes, so twelve double-byte characters are twelve whatever their
// length in the literal. Zero or a negative n gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) {
        r += s;
    }
    return r;
}

// Keeps the order of Properties(), so comparing the result checks the sequence of rows as well as
// their names. The names are copied out, which lets callers pass a temporary adapter that dies at
// the end of the statement.
std::vector<std::string> RowNames(const Inspector::TInspectable& object) {
    std::vector<std::string> names;
    for (const auto& p : object.Properties()) {
        names.push_back(p.Name);
    }
    return names;
}

// Writes through the published property, as the inspector does.
void Write(TCadObjectButtai& adapter, const std::string& name, const TPropertyValue& value) {
    std::string reason;
    // The assertion covers finding and writing the row, not the setter's verdict: values that the
    // tests expect to be ignored pass here too, so callers must check the stored value afterwards.
    // ASSERT_TRUE leaves only this helper, and the calling test carries on after a failure.
    ASSERT_TRUE(Inspector::WriteProperty(adapter, name, value, reason)) << name << ": " << reason;
}

// Returns what the row shows, which may differ in unit or sign from the stored field. An unknown
// name records a failure and yields a bool, so a following std::get<double> throws instead of
// comparing a made-up number. EXPECT is used because ASSERT needs a function returning void.
TPropertyValue Read(const TCadObjectButtai& adapter, const std::string& name) {
    const Inspector::TPublishedProperty* p = adapter.FindProperty(name);
    EXPECT_NE(p, nullptr) << name;
    return p ? p->Get() : TPropertyValue(false);
}

class CadObjects : public ::testing::Test {
protected:
    // Holds code page 932 from before the test body until after it. The name limit of 20 depends
    // on it: a kanji takes two bytes in this code page, so only ten of them fit.
    PlatformTest::TCodePageScope codePage_{TCodePage::Cp932};
};

TEST_F(CadObjects, FactoryPicksTheAdapterOfTheKind) {
    Tpanel panel;
    Tbuild build;
    Ttetto tower;
    Tpolyhedron poly;
    TTree tree;
    TSkyline skyline;
    Cad::TSection section;
    THouse house;
    // The pointers are to the base type, so the factory has to work out the kind from the object
    // itself.
    const struct {
        const Tbuttai* object;
        const char* className;
    } cases[] = {{&panel, "TCadObjectPanel"},    {&build, "TCadObjectBuild"},
                 {&house, "TCadObjectHouse"},
                 {&tower, "TCadObjectTetto"},    {&poly, "TCadObjectPoly"},
                 {&tree, "TCadObjectTree"},      {&skyline, "TCadObjectSkyline"},
                 {&section, "TCadObjectSection"}};
    for (const auto& c : cases) {
        // An index other than 0 shows that the number is passed through and is not just a default.
        const auto adapter = CreateCadObject(c.object, 7);
        ASSERT_NE(adapter, nullptr) << c.className;
        EXPECT_EQ(adapter->ClassName(), c.className);
        EXPECT_EQ(adapter->GetIndex(), 7);
        EXPECT_NE(adapter->GetButtai(), c.object); // its own copy
    }
    // A null object gives no adapter, so callers have to test the result before using it.
    EXPECT_EQ(CreateCadObject(nullptr, 0), nullptr);
}

TEST_F(CadObjects, RowsInDeclarationOrderCommonFirst) {
    Tbuild build;
    Cad::TSection section;
    TSkyline skyline;
    Tpanel panel;
    // The first rows are shared between kinds but not identical: a section has no Z, and neither a
    // section nor a skyline has ReflectionCheckEnabled. Adding or moving a published row means
    // updating these lists.
    EXPECT_EQ(RowNames(*CreateCadObject(&build, 0)),
              (std::vector<std::string>{"Name", "X", "Y", "Z", "NameVisible", "IsOwnColor",
                                        "ReflectionCheckEnabled", "Direction", "Height",
                                        "ParapetChecked", "ParapetHeight", "ColorMain",
                                        "ColorMainShade", "ColorSub", "ColorSubShade"}));
    EXPECT_EQ(RowNames(*CreateCadObject(&section, 0)),
              (std::vector<std::string>{"Name", "X", "Y", "NameVisible", "IsOwnColor", "ColorMain",
                                        "Direction"}));
    EXPECT_EQ(RowNames(*CreateCadObject(&skyline, 0)),
              (std::vector<std::string>{"Name", "X", "Y", "Z", "NameVisible", "IsOwnColor",
                                        "ColorMain"}));
    // The adapter is kept in a variable here because the property pointers looked up below belong
    // to it.
    const auto p = CreateCadObject(&panel, 0);
    const std::vector<std::string> rows = RowNames(*p);
    // Fatal on purpose, since the indexing and back() below need a filled list.
    ASSERT_EQ(rows.size(), 41u);
    // Position 6 is where a building has ReflectionCheckEnabled; a panel goes on with its module
    // rows there.
    EXPECT_EQ(rows[6], "ModuleMaker");
    EXPECT_EQ(rows[8], "Direction");
    EXPECT_EQ(rows.back(), "RoofMaterialTilt");
    for (const char* readOnly : {"FreeArrayModuleOrder", "FreeArrayJustification", "ArchRadius"}) {
        // A row without a writer is read-only: it can still be read, as ArchRadius is in a later
        // test.
        EXPECT_FALSE(p->FindProperty(readOnly)->HasWriter()) << readOnly;
    }
    const auto* shape = p->FindProperty("ArrayShape");
    EXPECT_EQ(shape->TypeName, "TArrayShape");
    EXPECT_EQ(shape->EnumNames,
              (std::vector<std::string>{"PANEL_KUKEI", "PANEL_NINI", "PANEL_HISI", "PANEL_BARA"}));
}

TEST_F(CadObjects, HouseRowsAndTheirSetters) {
    THouse house;
    house.SetDefaultShape();
    const auto adapter = CreateCadObject(&house, 2);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(RowNames(*adapter),
              (std::vector<std::string>{"Name", "X", "Y", "Z", "NameVisible", "IsOwnColor",
                                        "ReflectionCheckEnabled", "Direction", "RoofShape",
                                        "HouseWidth", "HouseDepth", "EaveHeight", "EaveWidth1",
                                        "EaveWidth2", "RoofTilt", "RoofTiltLeft", "RoofTiltRight",
                                        "ColorMain", "ColorMainShade", "ColorSub",
                                        "ColorSubShade"}));
    EXPECT_EQ(adapter->FindProperty("RoofShape")->TypeName, "TRoofShape");
    // Refers to the adapter's copy, so it shows each later write at once. The local house keeps
    // its starting values and serves as the reference for edits that must be ignored.
    const auto& h = static_cast<const THouse&>(*adapter->GetButtai());
    const double width = h.GetHouseWidth();
    EXPECT_DOUBLE_EQ(std::get<double>(Read(*adapter, "HouseWidth")), width);
    // Angles are stored in radians and shown in degrees; the factor is 180 / pi.
    EXPECT_NEAR(std::get<double>(Read(*adapter, "RoofTilt")), h.RoofTilt * 57.29577951308232,
                1e-12);

    Write(*adapter, "HouseWidth", 10.0);
    // The width in the row is that of the house without its eaves. The roof overhangs by
    // EaveWidth2 on both sides, so a width of 10 needs a roof of 10 plus twice that eave.
    EXPECT_DOUBLE_EQ(h.RoofWidth, 10.0 + 2.0 * h.EaveWidth2);
    Write(*adapter, "HouseWidth", 0.0); // ignored
    EXPECT_DOUBLE_EQ(h.GetHouseWidth(), 10.0);
    // Taken before the write, because h would already show the new state afterwards.
    const double depth = h.GetHouseDepth();
    Write(*adapter, "EaveWidth1", h.EaveWidth1 + 0.25); // the house keeps its depth
    EXPECT_NEAR(h.GetHouseDepth(), depth, 1e-12);
    Write(*adapter, "EaveHeight", 0.001); // below 0.01: ignored
    EXPECT_DOUBLE_EQ(h.EaveHeight, house.EaveHeight);
    Write(*adapter, "RoofTilt", 45.0);
    EXPECT_NEAR(h.RoofTilt, 45.0 * 0.017453292519943295, 1e-15);
    Write(*adapter, "RoofTilt", 90.0); // clamped below the right angle
    // 90 degrees would be 1.5707963 rad; the stored limit lies 0.0004 rad below that. Too steep a
    // roof is clamped, while the negative tilt below is dropped and leaves the old value.
    EXPECT_DOUBLE_EQ(h.RoofTilt, 1.5703963267948966);
    Write(*adapter, "RoofTiltLeft", -5.0); // ignored
    EXPECT_DOUBLE_EQ(h.RoofTiltLeft, house.RoofTiltLeft);
    Write(*adapter, "Direction", 30.0);
    // The house stores its direction with the opposite sign to the one shown.
    EXPECT_DOUBLE_EQ(h.Direction, -30.0);
    Write(*adapter, "RoofShape", TPropertyValue(int64_t{HUS_HOGYO}));
    EXPECT_EQ(h.GetRoofShape(), HUS_HOGYO);

    // While the outline comes from the plan, the plan keeps its shape.
    THouse planned;
    planned.SetDefaultShape();
    // Has to be set before the adapter is created, because the adapter works on a copy of this
    // object.
    planned.IsPlanMode = true;
    const auto fromPlan = CreateCadObject(&planned, 0);
    const int32_t shape = planned.GetRoofShape();
    const auto& p = static_cast<const THouse&>(*fromPlan->GetButtai());
    // Makes sure the mode reached the copy; without it the shape check below would say nothing
    // about plan input.
    ASSERT_TRUE(IsPlanInputMode(&p));
    // Picks a shape that differs from the current one, so that an unchanged shape proves the write
    // was refused.
    Write(*fromPlan, "RoofShape",
          TPropertyValue(int64_t{shape == HUS_HOGYO ? HUS_YOSEMUNE : HUS_HOGYO}));
    EXPECT_EQ(p.GetRoofShape(), shape);
}

// One edit and what the copy holds afterwards.
struct TEditCase {
    // Shown through SCOPED_TRACE, so a failure in the shared loop names its case.
    const char* what;
    // A function instead of a finished object, because the table is filled from an initializer
    // list, which copies its elements, and a unique_ptr cannot be copied.
    std::function<std::unique_ptr<Tbuttai>()> make;
    // Applied in order, and a name may occur more than once: a second Direction shows that a bad
    // value leaves the first one standing.
    std::vector<std::pair<std::string, TPropertyValue>> writes;
    // Gets the copy for stored values and the adapter for shown ones, after all writes are done.
    std::function<void(const Tbuttai&, const TCadObjectButtai&)> check;
};

// Builds a maker for TEditCase that creates a fresh T on each call. setUp is captured by value and
// so outlives the call to Make; left out, it is an empty function and T keeps its defaults.
template <class T>
std::function<std::unique_ptr<Tbuttai>()> Make(std::function<void(T&)> setUp = {}) {
    return [setUp] {
        auto object = std::make_unique<T>();
        if (setUp) {
            setUp(*object);
        }
        return std::unique_ptr<Tbuttai>(std::move(object));
    };
}

// Common start for the panel cases: 4 x 20 = 80 modules, far below the limit of 400. The expected
// numbers further down rest on the 20 rows and the module height of 0.8, so changing either means
// recalculating them.
void RectanglePanel(Tpanel& p) {
    p.ModuleNumberHorizontal = 4;
    p.ModuleNumberVertical = 20;
    p.ModuleWidth = 1.0;
    p.ModuleHeight = 0.8;
}

TEST_F(CadObjects, EditsReachTheCopyAsTheObjectDialogWould) {
    // The cast is unchecked, so it may be used only in cases whose maker creates a Tpanel.
    const auto panelOf = [](const Tbuttai& b) -> const Tpanel& {
        return static_cast<const Tpanel&>(b);
    };
    const std::vector<TEditCase> cases = {
        {"25 ASCII letters keep 20",
         Make<Ttetto>(),
         {{"Name", Repeat("a", 25)}},
         [](const Tbuttai& b, const TCadObjectButtai&) { EXPECT_EQ(b.Name, Repeat("a", 20)); }},
        {"12 double-byte keep 10",
         Make<Ttetto>(),
         {{"Name", Repeat("木", 12)}},
         [](const Tbuttai& b, const TCadObjectButtai&) { EXPECT_EQ(b.Name, Repeat("木", 10)); }},
        {"a straddling character is dropped whole",
         Make<Ttetto>(),
         {{"Name", Repeat("a", 19) + "木"}},
         [](const Tbuttai& b, const TCadObjectButtai&) { EXPECT_EQ(b.Name, Repeat("a", 19)); }},
        {"tree Z -3 stores 0",
         Make<TTree>(),
         {{"Z", -3.0}},
         [](const Tbuttai& b, const TCadObjectButtai&) { EXPECT_EQ(b.Z, 0.0); }},
        {"Y is shown and taken plain",
         Make<TTree>(),
         {{"X", 2.0}, {"Y", 5.0}},
         [](const Tbuttai& b, const TCadObjectButtai& a) {
             EXPECT_EQ(b.X, 2.0);
             // Y is stored negated and turned back on reading; X keeps its sign.
             EXPECT_EQ(b.Y, -5.0);
             EXPECT_EQ(std::get<double>(Read(a, "Y")), 5.0);
         }},
        {"building Direction 30 stores -30",
         Make<Tbuild>(),
         {{"Direction", 30.0}},
         [](const Tbuttai& b, const TCadObjectButtai&) { EXPECT_EQ(b.Direction, -30.0); }},
        {"building Direction 1500 ignored",
         Make<Tbuild>(),
         {{"Direction", 30.0}, {"Direction", 1500.0}},
         [](const Tbuttai& b, const TCadObjectButtai&) { EXPECT_EQ(b.Direction, -30.0); }},
        {"building Direction 400 stores -40",
         Make<Tbuild>(),
         {{"Direction", 400.0}},
         [](const Tbuttai& b, const TCadObjectButtai& a) {
             // 400 is first folded by a full turn to 40 and then negated. It is accepted, unlike
             // the 1500 in the case before, which is dropped.
             EXPECT_EQ(b.Direction, -40.0);
             EXPECT_EQ(std::get<double>(Read(a, "Direction")), 40.0);
         }},
        {"section and tower directions are negated",
         Make<Cad::TSection>(),
         {{"Direction", 15.0}},
         [](const Tbuttai& b, const TCadObjectButtai&) { EXPECT_EQ(b.Direction, -15.0); }},
        {"polyhedron direction as stored",
         Make<Tpolyhedron>(),
         {{"Direction", 15.0}},
         [](const Tbuttai& b, const TCadObjectButtai&) { EXPECT_EQ(b.Direction, 15.0); }},
        {"PV array direction as stored",
         Make<Tpanel>(),
         {{"Direction", -25.0}},
         [](const Tbuttai& b, const TCadObjectButtai&) { EXPECT_EQ(b.Direction, -25.0); }},
        {"colour setters set the own-colour flag",
         Make<Tbuild>(),
         {{"ColorSub", int64_t{0x123456}}},
         [](const Tbuttai& b, const TCadObjectButtai&) {
             EXPECT_EQ(static_cast<const Tbuild&>(b).ColorSub, 0x123456u);
             // The flag is never written here; setting a colour turns it on.
             EXPECT_TRUE(b.IsOwnColor);
         }},
        {"30 per row with 20 rows leave 13",
         Make<Tpanel>(RectanglePanel),
         {{"ModuleNumberHorizontal", int64_t{30}}},
         [&](const Tbuttai& b, const TCadObjectButtai&) {
             EXPECT_EQ(panelOf(b).ModuleNumberHorizontal, 30);
             // 30 x 20 would be 600 modules. The new count per row is kept and the rows give way:
             // 400 / 30 is 13.3, so 13 whole rows remain.
             EXPECT_EQ(panelOf(b).ModuleNumberVertical, 13);
         }},
        {"counts of 0 or less and above 400 ignored",
         Make<Tpanel>(RectanglePanel),
         {{"ModuleNumberHorizontal", int64_t{0}},
          {"ModuleNumberHorizontal", int64_t{401}},
          {"ModuleNumberVertical", int64_t{-2}}},
         [&](const Tbuttai& b, const TCadObjectButtai&) {
             EXPECT_EQ(panelOf(b).ModuleNumberHorizontal, 4);
             EXPECT_EQ(panelOf(b).ModuleNumberVertical, 20);
         }},
        {"free rows refused, rhombus limits rows to 40",
         Make<Tpanel>(RectanglePanel),
         {{"ModuleNumberHorizontal", int64_t{2}},
          {"ModuleNumberVertical", int64_t{100}},
          {"ArrayShape", int64_t{PANEL_NINI}},
          {"ArrayShape", int64_t{PANEL_HISI}}},
         [&](const Tbuttai& b, const TCadObjectButtai&) {
             EXPECT_EQ(panelOf(b).ArrayShape, PANEL_HISI);
             // 2 x 100 = 200 modules are within the total of 400, so the cut from 100 to 40 rows
             // comes from the rhombus shape alone.
             EXPECT_EQ(panelOf(b).ModuleNumberVertical, 40);
         }},
        {"RhombusDifference 1.3 gives 3 half-steps",
         Make<Tpanel>(RectanglePanel),
         {{"RhombusDifference", 1.3}},
         [&](const Tbuttai& b, const TCadObjectButtai& a) {
             // The field counts half-steps: 1.3 / 0.5 = 2.6 is rounded to 3, and the row then
             // shows 3 x 0.5 = 1.5 instead of the number typed.
             EXPECT_EQ(panelOf(b).RhombusDifference, 3);
             EXPECT_EQ(std::get<double>(Read(a, "RhombusDifference")), 1.5);
         }},
        {"PitchHorizontal in mm, 0 to 10 m taken",
         Make<Tpanel>(RectanglePanel),
         {{"PitchHorizontal", 20.0}, {"PitchHorizontal", 12000.0}},
         [&](const Tbuttai& b, const TCadObjectButtai& a) {
             // The row is in millimetres and the field in metres, so 20 becomes 0.02. The second
             // write, 12 m, is beyond the range and leaves the first in place.
             EXPECT_DOUBLE_EQ(panelOf(b).PitchHorizontal, 0.02);
             EXPECT_DOUBLE_EQ(std::get<double>(Read(a, "PitchHorizontal")), 20.0);
         }},
        {"the arch blocks tracking",
         Make<Tpanel>(RectanglePanel),
         {{"ArchChecked", true}, {"TrackingType", int64_t{PANEL_TUIBI_BOTH}}},
         [&](const Tbuttai& b, const TCadObjectButtai&) {
             EXPECT_TRUE(panelOf(b).ArchChecked);
             EXPECT_EQ(panelOf(b).TrackingType, PANEL_TUIBI_NASI);
         }},
        {"the arch can be switched off again, then tracking is open",
         Make<Tpanel>(RectanglePanel),
         {{"ArchChecked", true},
          {"ArchChecked", false},
          {"TrackingType", int64_t{PANEL_TUIBI_BOTH}}},
         [&](const Tbuttai& b, const TCadObjectButtai&) {
             EXPECT_EQ(panelOf(b).TrackingType, PANEL_TUIBI_BOTH);
             // Turning about its middle needs half the depth of 20 rows below it.
             EXPECT_NEAR(b.Z, 8.0, 1e-9);
         }},
        {"relative angles only with the tilt extension",
         Make<Tpanel>(RectanglePanel),
         {{"RelativeTilt", 10.0}, {"TiltExtension", true}, {"RelativeDirection", 20.0}},
         [&](const Tbuttai& b, const TCadObjectButtai&) {
             // Order decides here: the tilt comes before the extension is switched on and is
             // dropped, while the direction comes after it and is kept.
             EXPECT_EQ(panelOf(b).RelativeTilt, 0.0);
             EXPECT_EQ(panelOf(b).RelativeDirection, 20.0);
         }},
        {"tower Kakusu 2 and 11 ignored",
         Make<Ttetto>([](Ttetto& t) { t.Kakusu = 5; }),
         {{"Kakusu", int64_t{2}}, {"Kakusu", int64_t{11}}, {"Kakusu", int64_t{-1}}},
         [](const Tbuttai& b, const TCadObjectButtai&) {
             // Kakusu is unsigned, so -1 has to be rejected before it is converted, or it would
             // turn into a huge count.
             EXPECT_EQ(static_cast<const Ttetto&>(b).Kakusu, 5u);
         }},
        {"tree ShedRate 101 ignored",
         Make<TTree>(),
         {{"ShedRate", int64_t{40}}, {"ShedRate", int64_t{101}}},
         [](const Tbuttai& b, const TCadObjectButtai&) {
             EXPECT_EQ(static_cast<const TTree&>(b).ShedRate, 40);
         }},
        {"polyhedron centre height is fixed with the base",
         Make<Tpolyhedron>([](Tpolyhedron& p) {
             p.Radius = 2.0;
             // With the base fixed the height cannot be set freely, so the 10 must leave Z at 0.
             p.BaseFixChecked = true;
         }),
         {{"CenterHeight", 10.0}},
         [](const Tbuttai& b, const TCadObjectButtai&) { EXPECT_EQ(b.Z, 0.0); }},
    };
    for (const TEditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays alive beside the adapter so that it can be compared after the edits.
        const std::unique_ptr<Tbuttai> original = c.make();
        const std::string before = original->Name;
        const auto adapter = CreateCadObject(original.get(), 0);
        ASSERT_NE(adapter, nullptr);
        for (const auto& [name, value] : c.writes) {
            Write(*adapter, name, value);
        }
        // Runs once, after the last write, so a case sees only the final state and not the steps
        // between.
        c.check(*adapter->GetButtai(), *adapter);
        EXPECT_EQ(original->Name, before); // the document's object is not touched
    }
}

TEST_F(CadObjects, ReadOnlyArchRadiusFollowsTheRows) {
    Tpanel panel;
    RectanglePanel(panel);
    // With no spread between the end tilts there is no curve: the formula below would divide by
    // the sine of 0, and the row has to give 0 instead.
    panel.ArchTiltStart = 0.0;
    panel.ArchTiltEnd = 0.0;
    const auto adapter = CreateCadObject(&panel, 0);
    EXPECT_EQ(std::get<double>(Read(*adapter, "ArchRadius")), 0.0);
    Write(*adapter, "ArchChecked", true);
    Write(*adapter, "ArchTiltEnd", 40.0);
    // The 40 degrees are spread over 20 rows, 2 degrees or about 0.0349 rad for each.
    const double step = 40.0 * 3.141592653589793 / 180.0 / 20.0;
    // Each module is a chord of the arch, so the radius is half its height over the sine of half
    // the step: 0.4 / sin(1 degree), about 22.92. The same adapter gave 0 before, so the row is
    // worked out from the current values.
    EXPECT_NEAR(std::get<double>(Read(*adapter, "ArchRadius")), 0.8 / 2.0 / std::sin(step / 2.0),
                1e-9);
}

TEST_F(CadObjects, OnChangeFollowsThePositionNameAndFlags) {
    TTree tree;
    const auto adapter = CreateCadObject(&tree, 3);
    std::vector<int> indexes;
    // The callback receives the adapter itself and its copy, not the object passed to the factory.
    adapter->OnChange = [&](TCadObjectButtai* data, Tbuttai* copy, int index) {
        EXPECT_EQ(data, adapter.get());
        EXPECT_EQ(copy, adapter->GetButtai());
        indexes.push_back(index);
    };
    // The name is wrapped in std::string because a bare literal could turn into the bool
    // alternative of the value. Each of these six rows has to notify exactly once.
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, TPropertyValue>>{{"Name", std::string("Oak")},
                                                             {"X", 1.0},
                                                             {"Y", 1.0},
                                                             {"Z", 1.0},
                                                             {"NameVisible", true},
                                                             {"ReflectionCheckEnabled", true}}) {
        Write(*adapter, name, value);
    }
    EXPECT_EQ(indexes.size(), 6u);
    Write(*adapter, "IsOwnColor", true);
    Write(*adapter, "TrunkRadius", 1.0);
    // Still six: the own-colour flag and the trunk radius are written without a notification.
    EXPECT_EQ(indexes.size(), 6u);
    EXPECT_TRUE(adapter->GetButtai()->GetReflectionCheckEnabled());
}

} // namespace


// A free shape keeps position and angles in fields of its own (OriginY, DirectionAngle,
// TiltAngle), so the conversions are checked there and not on the common ones.
TEST_F(CadObjects, FreeShapeRowsAndTheirOwnAngles) {
    Tfree shape;
    shape.SetAzimuth(20.0);
    const auto adapter = CreateCadObject(&shape, 3);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->ClassName(), "TCadObjectFree");
    EXPECT_EQ(RowNames(*adapter),
              (std::vector<std::string>{"Name", "X", "Y", "Z", "NameVisible", "IsOwnColor",
                                        "ReflectionCheckEnabled", "Direction", "Tilt",
                                        "ThreeDChecked", "RefScreenChecked", "ColorMain",
                                        "ColorMainShade"}));
    const auto& copy = static_cast<const Tfree&>(*adapter->GetButtai());
    EXPECT_EQ(std::get<double>(Read(*adapter, "Direction")), 20.0);
    // The stored tilt is 0 at this point: the row shows 90 minus the stored angle.
    EXPECT_EQ(std::get<double>(Read(*adapter, "Tilt")), 90.0);
    // Tilt 200 is folded to -160 and stored as 250.
    Write(*adapter, "Tilt", 200.0);
    // 90 - (-160) = 250. The stored angle itself is not folded back into the range of the row.
    EXPECT_EQ(copy.TiltAngle, 250.0);
    EXPECT_EQ(std::get<double>(Read(*adapter, "Tilt")), -160.0);
    // Direction 400 is folded to 40 and stored negated.
    Write(*adapter, "Direction", 400.0);
    EXPECT_EQ(copy.DirectionAngle, -40.0);
    EXPECT_EQ(std::get<double>(Read(*adapter, "Direction")), 40.0);
    Write(*adapter, "Y", 5.0);
    EXPECT_EQ(copy.OriginY, -5.0);
    Write(*adapter, "Z", -1.0);
    // A height below the ground is raised to 0, not ignored.
    EXPECT_EQ(copy.Z, 0.0);
    Write(*adapter, "ThreeDChecked", true);
    Write(*adapter, "RefScreenChecked", true);
    Write(*adapter, "ReflectionCheckEnabled", true);
    EXPECT_TRUE(copy.ThreeD);
    EXPECT_TRUE(copy.RefScreen);
    EXPECT_TRUE(copy.ReflectionCheckEnabled);
    // Checked before the colour is written, so that the flag found set below can only come from
    // the colour setter.
    EXPECT_FALSE(copy.IsOwnColor);
    Write(*adapter, "ColorMainShade", int64_t{0x123456});
    EXPECT_EQ(copy.ColorMainShade, 0x123456u);
    EXPECT_TRUE(copy.IsOwnColor);
    // The document's object is untouched.
    EXPECT_EQ(shape.TiltAngle, 0.0);
}

}  // namespace cadview_cadobjects_test_file
