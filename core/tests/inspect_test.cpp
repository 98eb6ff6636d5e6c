/*
 * Tests objects that publish named properties, and the functions that compare, set and print those
 * properties over a group of objects. The small classes below register a getter and usually a
 * setter for each property in their constructors, and the tests then reach the fields by name.
 * Setting a value reports refusals in a list and does not let an exception escape. The remaining
 * tests cover the object list with its change notice and optional ownership, and the text forms of
 * colours and enums.
 */
#include "core/inspect.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace core_inspect_test_file {

using namespace Inspector;

namespace {

// A shape with a name and a width; a wall adds a colour, a kind and a flag; a
// tree has a name, a width that refuses negative values and a read-only age.
class TShape : public TInspectable {
public:
    std::string name = "shape";
    double width = 1.0;
    TShape() {
        // Both lambdas capture this, so a published entry stays tied to the object being
        // constructed and must not be used after that object is gone.
        PublishString(
            "Name", [this] { return name; }, [this](const std::string& v) { name = v; });
        PublishFloat(
            "Width", [this] { return width; }, [this](double v) { width = v; });
    }
    std::string ClassName() const override { return "TShape"; }
};

class TWall : public TShape {
public:
    TColor color = 0x0000FF;
    int64_t kind = 1;
    bool visible = true;
    // The base constructor has already run, so Name and Width hold positions 0 and 1 and the three
    // entries added here follow as 2, 3 and 4.
    TWall() {
        PublishColor(
            "Color", [this] { return color; }, [this](TColor v) { color = v; });
        // The property value is the ordinal, an index into this name list: the default 1 reads as
        // wkWood. Reordering the names changes what stored ordinals mean.
        PublishEnum(
            "Kind", "TWallKind", {"wkBrick", "wkWood", "wkGlass"}, [this] { return kind; },
            [this](int64_t v) { kind = v; });
        PublishBool(
            "Visible", [this] { return visible; }, [this](bool v) { visible = v; });
    }
    std::string ClassName() const override { return "TWall"; }
};

class TTree : public TInspectable {
public:
    std::string name = "tree";
    double width = 2.0;
    TTree() {
        // Published in lower case on purpose of the comparison tests: asking for "Name" must still
        // find it, because lookup ignores case.
        PublishString(
            "name", [this] { return name; }, [this](const std::string& v) { name = v; });
        PublishFloat(
            "Width", [this] { return width; },
            [this](double v) {
                if (v < 0) {
                    // The exception's text becomes the Reason of the refusal. It is thrown before
                    // the assignment, so a refused value leaves width as it was.
                    throw std::invalid_argument("negative width");
                }
                width = v;
            });
        // With no setter given, the property has no writer, and an attempt to set it counts as a
        // refusal.
        PublishInteger("Age", [] { return int64_t{12}; });
    }
    std::string ClassName() const override { return "TTree"; }
};

TEST(Inspect, DeclarationIndexCountsInheritedFirst) {
    TWall wall;
    EXPECT_EQ(wall.DeclarationIndex("Name"), 0);
    EXPECT_EQ(wall.DeclarationIndex("Width"), 1);
    EXPECT_EQ(wall.DeclarationIndex("kind"), 3);
    EXPECT_EQ(wall.DeclarationIndex("Height"), -1);
    EXPECT_EQ(wall.FindProperty("COLOR")->TypeName, "TColor");
    EXPECT_EQ(wall.FindProperty("Visible")->TypeName, "bool");
}

TEST(Inspect, CompareAcrossTwoClasses) {
    TWall wall;
    TTree tree;
    const std::vector<TInspectable*> both = {&wall, &tree};
    EXPECT_EQ(CompareProperty(both, "Color"), pmMissing); // the tree has none
    EXPECT_EQ(CompareProperty(both, "Name"), pmDifferent);
    EXPECT_EQ(CompareProperty(both, "Width"), pmDifferent);
    tree.width = 1.0;
    EXPECT_EQ(CompareProperty(both, "Width"), pmEqual);
    EXPECT_EQ(CompareProperty({&wall}, "Color"), pmEqual);
    // An empty selection has no such property, so the answer is pmMissing and not pmEqual.
    EXPECT_EQ(CompareProperty({}, "Name"), pmMissing);
}

TEST(Inspect, ApplyGoesToEveryObject) {
    TWall a;
    TWall b;
    TShape c;
    const auto refusals = ApplyProperty({&a, &b, &c}, "Width", TPropertyValue(4.5));
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(a.width, 4.5);
    EXPECT_EQ(b.width, 4.5);
    EXPECT_EQ(c.width, 4.5);
}

TEST(Inspect, RefusingObjectIsReportedAndTheRestGetTheValue) {
    TShape first;
    TTree tree;
    TShape last;
    // The setter of the middle object throws on -3. Position is the zero-based index in the list
    // passed in, and the objects on both sides still receive the value.
    const auto refusals = ApplyProperty({&first, &tree, &last}, "Width", TPropertyValue(-3.0));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].Position, 1);
    EXPECT_EQ(refusals[0].Reason, "negative width");
    EXPECT_EQ(first.width, -3.0);
    EXPECT_EQ(tree.width, 2.0);
    EXPECT_EQ(last.width, -3.0);
}

TEST(Inspect, FirstObjectRefusingStopsTheCopy) {
    TTree tree;
    TShape other;
    // The first object acts as a gate: when it refuses, the others are not tried, so other keeps
    // 1.0. A refusal further down the list does not have this effect.
    const auto refusals = ApplyProperty({&tree, &other}, "Width", TPropertyValue(-1.0));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].Position, 0);
    EXPECT_EQ(other.width, 1.0);
}

TEST(Inspect, ReadOnlyAndWrongTypeAreRefusals) {
    TTree tree;
    EXPECT_FALSE(tree.FindProperty("Age")->HasWriter());
    EXPECT_EQ(ApplyProperty({&tree}, "Age", TPropertyValue(int64_t{3})).size(), 1u);
    EXPECT_EQ(ApplyProperty({&tree}, "Width", TPropertyValue(std::string("x"))).size(), 1u);
    EXPECT_EQ(tree.width, 2.0);
}

TEST(Inspect, PropertyTexts) {
    TWall wall;
    EXPECT_EQ(PropertyText(*wall.FindProperty("Visible"), TPropertyValue(true)), "True");
    EXPECT_EQ(PropertyText(*wall.FindProperty("Kind"), TPropertyValue(int64_t{2})), "wkGlass");
    // An ordinal outside the name list is printed as a number, so a bad value still gets a text.
    EXPECT_EQ(PropertyText(*wall.FindProperty("Kind"), TPropertyValue(int64_t{-1})), "-1");
    EXPECT_EQ(PropertyText(*wall.FindProperty("Width"), TPropertyValue(0.1)), "0.1");
    EXPECT_EQ(PropertyText(*wall.FindProperty("Color"), TPropertyValue(int64_t{255})), "255");
}

TEST(Inspect, ObjectListNotifiesEveryChange) {
    TdkObjectList list;
    std::vector<int> seen;
    list.OnChange = [&](TdkObjectList* sender) { seen.push_back(sender->Count()); };
    TShape a;
    TShape b;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&b), 1);
    list.Delete(0);
    list.Assign({&a, &b});
    list.Clear();
    // Assign accounts for two entries, 0 when the old content goes and then a single 2 once both
    // objects are in. A handler therefore sees the list empty for a moment.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 0, 2, 0}));
    EXPECT_EQ(a.width, 1.0); // not owned: untouched
}

TEST(Inspect, OwningObjectListDeletesWhatItRemoves) {
    struct TCounted : TShape {
        // The counter belongs to the test and is held by reference, so it outlives the objects and
        // can still be read after the list has deleted them.
        explicit TCounted(int& alive) : alive_(alive) { ++alive_; }
        ~TCounted() override { --alive_; }
        int& alive_;
    };
    int alive = 0;
    {
        // Passing true hands ownership to the list: Delete frees the removed object, and leaving
        // this block frees the other two.
        TdkObjectList list(true);
        list.Add(new TCounted(alive));
        list.Add(new TCounted(alive));
        list.Add(new TCounted(alive));
        list.Delete(1);
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

TEST(Inspect, ColorDisplayValues) {
    EXPECT_EQ(ColorDisplayValue(ColorRGB(255, 128, 0)), "#FF8000");
    const struct {
        std::string text;
        bool ok;
        TColor color;
    } cases[] = {
        {"ff8000", true, ColorRGB(255, 128, 0)},
        {"#ff8000", true, ColorRGB(255, 128, 0)},
        {"#FF80", false, 0},
        {"#GG0000", false, 0},
        {"12#456", false, 0},
        {"00ff00A", true, ColorRGB(0, 255, 0)},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A recognisable start value shows that a failed parse does not touch the output.
        TColor color = 0x123456;
        EXPECT_EQ(ParseColorDisplayValue(c.text, color), c.ok);
        EXPECT_EQ(color, c.ok ? c.color : TColor{0x123456});
    }
}

TEST(Inspect, HlsRoundTripAndContrast) {
    int h = 0;
    int l = 0;
    int s = 0;
    ColorToHLS(ColorRGB(255, 0, 0), h, l, s);
    EXPECT_EQ(h, 0);
    // All three parts use a scale up to 240. Pure red has a luminance halfway between its largest
    // and smallest channel, which is 120, at full saturation.
    EXPECT_EQ(l, 120);
    EXPECT_EQ(s, 240);
    ColorToHLS(ColorRGB(255, 255, 255), h, l, s);
    EXPECT_EQ(l, 240);
    EXPECT_EQ(s, 0);
    for (TColor c : {ColorRGB(255, 0, 0), ColorRGB(0, 128, 255), ColorRGB(10, 200, 30)}) {
        ColorToHLS(c, h, l, s);
        const TColor back = ColorFromHLS(h, l, s);
        for (int shift : {0, 8, 16}) {
            // The HLS steps are coarser than the 256 channel levels, so a round trip may shift a
            // channel slightly. Each byte is compared separately to keep the tolerance per
            // channel.
            EXPECT_NEAR(static_cast<int>((back >> shift) & 0xFF),
                        static_cast<int>((c >> shift) & 0xFF), 2);
        }
    }
    // White gets a mid-luminance text colour, black a light one.
    ColorToHLS(ContrastColor(ColorRGB(255, 255, 255)), h, l, s);
    EXPECT_NEAR(l, 120, 2);
    ColorToHLS(ContrastColor(ColorRGB(0, 0, 0)), h, l, s);
    EXPECT_NEAR(l, 120, 2);
}

TEST(Inspect, EnumDisplayValues) {
    const std::vector<std::string> names = {"North", "South"};
    EXPECT_EQ(EnumDisplayValue(names, 1), "South");
    EXPECT_EQ(EnumDisplayValue(names, -2), "-2");
    int64_t ordinal = 7;
    EXPECT_TRUE(ParseEnumDisplayValue(names, "south", ordinal));
    EXPECT_EQ(ordinal, 1);
    EXPECT_FALSE(ParseEnumDisplayValue(names, "East", ordinal));
    // The failed lookup keeps the ordinal found before it.
    EXPECT_EQ(ordinal, 1);
}

} // namespace

}  // namespace core_inspect_test_file
