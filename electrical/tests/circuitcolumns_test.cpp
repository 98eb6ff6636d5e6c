// The array list's columns and rows: texts, formats, sort keys and order.
#include "electrical/circuitcolumns.h"
#include "electrical/circuitlist.h"

#include "electrical/tests/wiringtestutil.h"
#include "model/cadtype.h"
#include "platform/codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace electrical_circuitcolumns_test_file {

using namespace CircuitColumns;

namespace {

// Arrays with known ids, plus what a column context needs. Panels points into Arrays, so Arrays
// must not grow or shrink after construction, and a copied fixture would still point into the
// first one. A change made to an element of Arrays is seen through Panels.
struct TFixture {
    explicit TFixture(std::vector<Tpanel> arrays) : Arrays(std::move(arrays)) {
        for (std::size_t i = 0; i < Arrays.size(); ++i) {
            // The ids start at 100 to keep them apart from indexes and creation ranks; code that
            // mixes these up gives a wrong text or order.
            Arrays[i].Id = static_cast<int32_t>(100 + i);
        }
        for (const Tpanel& a : Arrays) {
            Panels.push_back(&a);
        }
        Wiring.SetSize(1, 10, 3);
        // The wiring is loaded from a temporary copy, so the listed arrays stay as the test set
        // them up.
        std::vector<Tpanel> copies = Arrays;
        Wiring.LoadFromPanels(copies.data(), static_cast<int>(copies.size()));
    }
    // Made anew for each call, so a test can change Corners between two cell texts and have the
    // second one use the new state.
    TColumnContext Context() const { return {Panels, Wiring, Corners}; }
    std::vector<std::string> Names(const TCircuitList& list) const {
        std::vector<std::string> n;
        for (const TCircuitList::TListFormItem& item : list.Items()) {
            n.push_back(item.Panel->Name);
        }
        return n;
    }

    std::vector<Tpanel> Arrays;
    std::vector<const Tpanel*> Panels;
    TwiringControl Wiring;
    THouseArrayCorners Corners;
};

// Gives distinct, non-default values to the fields the columns read, so that a column reading the
// wrong field shows up. The pitches differ as well, 0.02 across and 0.01 down.
Tpanel Parallelogram() {
    Tpanel p = wiring_test::MakeArray(4, 3, "P");
    p.ArrayShape = PANEL_HISI;
    p.RhombusDifference = 1;
    p.ModuleWidth = 1.0;
    p.ModuleHeight = 0.5;
    p.PitchHorizontal = 0.02;
    p.PitchVertical = 0.01;
    p.SetPosition(TPoint3(1.25, 2.5, 0.75));
    p.Direction = 12.345;
    p.Tilt = 30.0;
    p.ReflectedLightVisible = true;
    p.ArchChecked = true;
    p.Module.Maker = "Maker";
    return p;
}

} // namespace

// One array of 4 x 3 modules, none of them wired, hence 12 unwired and 0 wired. The height is 3 x
// (0.5 + 0.01) = 1.530, and the direction 12.345 is rounded to two decimals. The creation column
// shows the rank from 1, not the id 100. The last two tags name no column and must give empty
// texts.
TEST(CircuitColumns, CellTextsFormatsAndAlignment) {
    TFixture f({Parallelogram()});
    const Tpanel* p = f.Panels[0];
    struct Case {
        int tag;
        const char* caption;
        const char* text;
        bool right;
    };
    const Case cases[] = {
        {ColName, "名称", "P", false},
        {ColMaker, "メーカー", "Maker", false},
        {ColModel, "型式", "P-model", false},
        {ColUnwired, "未結線枚数", "12", true},
        {ColWired, "結線済枚数", "0", true},
        {ColX, "X座標[m]", "1.250", true},
        {ColY, "Y座標[m]", "2.500", true},
        {ColZ, "Z座標[m]", "0.750", true},
        {ColDirection, "向き[°]", "12.35", true},
        {ColTilt, "傾斜角[°]", "30.00", true},
        {ColShape, "形状", "Parallelogram", false},
        {ColWidth, "横幅[m]", "5.100", true}, // (0.5 x 1 x 2 + 4) x 1.02
        {ColHeight, "縦幅[m]", "1.530", true},
        {ColColumns, "横枚数", "4", true},
        {ColRows, "縦枚数", "3", true},
        {ColReflection, "反射光表示", "ON", false},
        {ColTracking, "追尾形式", "固定", false},
        {ColArch, "アーチ型", "ON", false},
        {ColBipv, "屋根材型", "OFF", false},
        {ColCreation, "作成順", "1", true},
        {20, "", "", true},
        {-1, "", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnCaption(c.tag), c.caption) << c.tag;
        EXPECT_EQ(CellText(c.tag, f.Context(), p), c.text) << c.tag;
        EXPECT_EQ(IsRightAligned(c.tag), c.right) << c.tag;
    }
    // The cell text is rounded to three decimals, so the width is also checked unrounded.
    EXPECT_DOUBLE_EQ(ArrayWidth(*p), 5.1);
}

// The casts let codes without a text, shape 5 and tracking 4, reach the functions. A host of -1
// leaves the shape to speak for itself; a building or section host replaces the shape's text,
// whatever the shape code, but not the tracking text.
TEST(CircuitColumns, CodesWithoutTextShowDashesAndHostsNameTheShape) {
    struct Case {
        int shape;
        int tracking;
        int host;
        const char* shapeText;
        const char* trackingText;
    };
    const Case cases[] = {
        {5, 4, -1, "---", "---"},
        {0, 0, -1, "Rectangle", "固定"},
        {1, 1, -1, "Free", "垂直一軸型"},
        {3, 3, -1, "House Attached", "水平一軸型"},
        {0, 0, CAD_BUILDING, "ビル付属", "固定"},
        {2, 0, CAD_SECTION, "太陽電池設置区画付属", "固定"},
    };
    for (const Case& c : cases) {
        Tpanel p = wiring_test::MakeArray(2, 1);
        p.ArrayShape = static_cast<TArrayShape>(c.shape);
        p.TrackingType = static_cast<TTrackingType>(c.tracking);
        p.HostKind = c.host;
        EXPECT_EQ(ShapeText(p), c.shapeText) << c.shape;
        EXPECT_EQ(TrackingText(p), c.trackingText) << c.tracking;
    }
}

// This shape takes its width from ArrayWidth rather than from the modules, while the height still
// follows from the rows: 2 x (1.0 + 0.5) = 3.000.
TEST(CircuitColumns, HouseAttachedArrayWithoutCornerShowsDashesAndOwnWidth) {
    Tpanel house = wiring_test::MakeArray(3, 2, "H");
    house.ArrayShape = PANEL_BARA;
    house.ArrayWidth = 7.25;
    house.ModuleHeight = 1.0;
    house.PitchVertical = 0.5;
    TFixture f({wiring_test::MakeArray(2, 1, "A"), house});
    // Faces are not copied with an array; give the listed one its own.
    Tpanel& listed = f.Arrays[1];
    // The count and the vector are set together so that they agree. The lowest of the four corner
    // heights, 3.25, lies on the second face, so looking at the first face alone would give 3.500.
    listed.PlateCount = 2;
    listed.Plates.resize(2);
    listed.Plates[0].points = {TPoint3(0, 0, 4.0), TPoint3(1, 0, 3.5)};
    listed.Plates[1].points = {TPoint3(0, 0, 3.25), TPoint3(1, 0, 5.0)};
    const Tpanel* h = f.Panels[1];
    EXPECT_EQ(CellText(ColX, f.Context(), h), "---");
    EXPECT_EQ(CellText(ColY, f.Context(), h), "---");
    EXPECT_EQ(CellText(ColZ, f.Context(), h), "3.250");
    EXPECT_EQ(CellText(ColWidth, f.Context(), h), "7.250");
    EXPECT_EQ(CellText(ColHeight, f.Context(), h), "3.000");
    // A corner is found by the array's own id, never by its rank among others.
    f.Corners[h->Id] = {4.5, -1.5};
    EXPECT_EQ(CellText(ColX, f.Context(), h), "4.500");
    EXPECT_EQ(CellText(ColY, f.Context(), h), "-1.500");
    f.Corners.clear();
    // The only entry belongs to an id that no array has. The house must go back to dashes instead
    // of taking the corner that happens to be there.
    f.Corners[999] = {1.0, 1.0};
    EXPECT_EQ(CellText(ColX, f.Context(), h), "---");
}

// The stranger is a complete record, but it is not among the context's panels. Even columns that
// could be read from the record itself, such as the name, must stay empty.
TEST(CircuitColumns, RowWhoseArrayIsGoneShowsNothing) {
    TFixture f({wiring_test::MakeArray(2, 1, "A")});
    Tpanel stranger = wiring_test::MakeArray(2, 1, "S");
    stranger.Id = 7;
    for (int tag = 0; tag < kColumnCount; ++tag) {
        EXPECT_EQ(CellText(tag, f.Context(), &stranger), "") << tag;
    }
}

// A hidden column returns to its old place, so hiding and showing ColY restores the initial order.
// The name column cannot be hidden.
TEST(CircuitColumns, ShowingAndHidingColumns) {
    std::vector<int> order = InitialColumnOrder();
    HideColumn(order, ColY);
    EXPECT_FALSE(IsShown(order, ColY));
    ShowColumn(order, ColY);
    EXPECT_EQ(order, InitialColumnOrder());
    HideColumn(order, ColName);
    EXPECT_TRUE(IsShown(order, ColName));

    std::vector<int> few{ColName, ColCreation};
    ShowColumn(few, ColY);
    EXPECT_EQ(few, (std::vector<int>{ColName, ColCreation, ColY}));
    // Showing a column that is already there must not add it twice.
    ShowColumn(few, ColY);
    EXPECT_EQ(few.size(), 3u);

    // A column dragged to width 0 leaves the order.
    EXPECT_EQ(ReadColumnOrder({3, 0, 5, 1}, {40, 80, 0, 60}), (std::vector<int>{3, 0, 1}));
}

TEST(CircuitColumns, TextsCompareAsCp932Bytes) {
    EXPECT_LT(CompareText("A", "AB"), 0);
    // Byte order puts capitals before small letters: "B" is 0x42 and "a" is 0x61.
    EXPECT_LT(CompareText("B", "a"), 0);
    EXPECT_EQ(CompareText("同じ", "同じ"), 0);
    // Against the encoded bytes themselves.
    const std::vector<std::string> names{"屋根", "アレイ", "南面", "カーポート", "ｶﾅ", "東", "Ａ"};
    // Takes every ordered pair, each name with itself included, so antisymmetry and equality are
    // covered. The result must be exactly -1, 0 or 1. std::string compares its bytes as unsigned,
    // so bytes from 0x80 up come after ASCII.
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            const std::string x = Platform::Codec::FromUtf8(a, Platform::Codec::TCodePage::Cp932);
            const std::string y = Platform::Codec::FromUtf8(b, Platform::Codec::TCodePage::Cp932);
            const int expected = x < y ? -1 : (y < x ? 1 : 0);
            EXPECT_EQ(CompareText(a, b), expected) << a << " " << b;
        }
    }
    // A full-width letter (CP932 82 60, UTF-8 EF BC A1) before a kanji
    // (CP932 93 8C, UTF-8 E6 9D B1): the UTF-8 bytes would say otherwise.
    EXPECT_LT(CompareText("Ａ棟", "東棟"), 0);
    // Shows that the pair above tells the two orders apart: compared as UTF-8, it comes out the
    // other way round.
    EXPECT_GT(std::string("Ａ棟"), std::string("東棟"));
}

// Two arrays share the name "A"; their Order, the creation index from 0, tells them apart. The
// module counts 3, 1, 2, 4, 5 give a column order different from both the name order and the
// creation order.
TEST(CircuitList, SortIsStableAndDescendingIsTheExactReverse) {
    TFixture f({wiring_test::MakeArray(3, 1, "b"), wiring_test::MakeArray(1, 1, "A"),
                wiring_test::MakeArray(2, 1, "AB"), wiring_test::MakeArray(4, 1, "A"),
                wiring_test::MakeArray(5, 1, "B")});
    TCircuitList list;
    list.Refresh(f.Context(), {});
    EXPECT_EQ(list.SelectedRow(), 0); // the item of Order 0
    using N = std::vector<std::string>;
    list.SortByColumn(ColName, f.Context());
    EXPECT_EQ(f.Names(list), (N{"A", "A", "AB", "B", "b"}));
    // Sorting from creation order, the stable sort keeps Order 1 before Order 3.
    EXPECT_EQ(list.Item(0).Order, 1);
    EXPECT_EQ(list.Item(1).Order, 3);
    list.SortByColumn(ColName, f.Context());
    EXPECT_TRUE(list.SortDescending());
    EXPECT_EQ(f.Names(list), (N{"b", "B", "AB", "A", "A"}));
    // A descending stable sort would keep 1 before 3; the exact reverse puts 3 first.
    EXPECT_EQ(list.Item(3).Order, 3);
    EXPECT_EQ(list.Item(4).Order, 1);
    // Ascending again, from the descending order: equal names keep that order.
    list.SortByColumn(ColName, f.Context());
    EXPECT_FALSE(list.SortDescending());
    EXPECT_EQ(list.Item(0).Order, 3);
    EXPECT_EQ(list.Item(1).Order, 1);
    // Another column always starts ascending; the selection follows its item.
    list.SortByColumn(ColName, f.Context());
    // The selection is still "b", chosen by the first Refresh, though its row has changed with
    // every sort.
    EXPECT_EQ(list.GetSelectedOrder(), 0);
    list.SortByColumn(ColColumns, f.Context());
    EXPECT_FALSE(list.SortDescending());
    // Numeric order of the column counts 1, 2, 3, 4, 5, which puts the selected "b" in row 2.
    EXPECT_EQ(f.Names(list), (N{"A", "AB", "b", "A", "B"}));
    EXPECT_EQ(list.GetSelectedOrder(), 0);
    EXPECT_EQ(list.SelectedRow(), 2);
    list.SortByColumn(ColCreation, f.Context());
    EXPECT_EQ(f.Names(list), (N{"b", "A", "AB", "A", "B"}));
}

// In CP932 a half-width kana is one byte from 0xA1 up, so it sorts after the kanji here, whose
// first byte is 0x93. The expected order is ASCII, full-width letter, katakana, the two kanji
// names and the half-width name last.
TEST(CircuitList, JapaneseNamesSortInCp932Order) {
    const std::vector<std::string> names{"東棟", "アレイ", "ｶｰﾎﾟｰﾄ", "Ａ棟", "南棟", "Roof"};
    std::vector<Tpanel> arrays;
    for (const std::string& n : names) {
        arrays.push_back(wiring_test::MakeArray(1, 1, n));
    }
    TFixture f(arrays);
    TCircuitList list;
    list.Refresh(f.Context(), {});
    list.SortByColumn(ColName, f.Context());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return Platform::Codec::FromUtf8(a, Platform::Codec::TCodePage::Cp932) <
               Platform::Codec::FromUtf8(b, Platform::Codec::TCodePage::Cp932);
    });
    EXPECT_EQ(f.Names(list), expected);
    // UTF-8 order would put the full-width letter after the kanji.
    std::vector<std::string> utf8 = names;
    // Makes sure the names are a real test: if both encodings gave the same order, a plain UTF-8
    // sort would pass too.
    std::sort(utf8.begin(), utf8.end());
    EXPECT_NE(utf8, expected);
}

// The arrays have the ids 100 to 102. Of the saved ids, 55 has no array and is skipped, while 101
// is not saved and goes to the end: 102, 100, 101.
TEST(CircuitList, SavedOrderSkipsDeletedAndAppendsNewArrays) {
    TFixture f({wiring_test::MakeArray(1, 1, "A"), wiring_test::MakeArray(1, 1, "B"),
                wiring_test::MakeArray(1, 1, "C")});
    TCircuitList list;
    list.Refresh(f.Context(), {102, 55, 100});
    EXPECT_EQ(f.Names(list), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(list.RowIds(), (std::vector<int32_t>{102, 100, 101}));
    // The same order as indexes into the panel list, which is what a caller needs to rearrange the
    // arrays. The creation rank below does not follow the rows: the first row is still the third
    // array made.
    EXPECT_EQ(list.ArrayOrder(f.Panels), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(CellText(ColCreation, f.Context(), list.Item(0).Panel), "3");
}

// The selection moves with its row, so the calls chain: array "3" goes to the top, to the bottom,
// up twice to its old place, then down once.
TEST(CircuitList, MovesAndButtons) {
    std::vector<Tpanel> arrays;
    for (const char* n : {"1", "2", "3", "4", "5"}) {
        arrays.push_back(wiring_test::MakeArray(1, 1, n));
    }
    TFixture f(arrays);
    TCircuitList list;
    list.Refresh(f.Context(), {});
    list.SelectRow(2);
    list.MoveTop();
    EXPECT_EQ(f.Names(list), (std::vector<std::string>{"3", "1", "2", "4", "5"}));
    EXPECT_EQ(list.SelectedRow(), 0);
    // In the first row the second and third flags are off, in the last row the fourth and fifth;
    // the first flag stays on while a row is selected.
    EXPECT_EQ(list.Buttons(), (TListButtons{true, false, false, true, true}));
    list.MoveBottom();
    EXPECT_EQ(f.Names(list), (std::vector<std::string>{"1", "2", "4", "5", "3"}));
    EXPECT_EQ(list.Buttons(), (TListButtons{true, true, true, false, false}));
    list.MoveUp();
    list.MoveUp();
    EXPECT_EQ(f.Names(list), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(list.Buttons(), (TListButtons{true, true, true, true, true}));
    list.MoveDown();
    EXPECT_EQ(f.Names(list), (std::vector<std::string>{"1", "2", "4", "3", "5"}));
    // With no row selected a move must be harmless, and all buttons are off.
    list.SelectRow(-1);
    list.MoveTop();
    EXPECT_EQ(list.Buttons(), TListButtons{});

    TFixture one({wiring_test::MakeArray(1, 1, "only")});
    TCircuitList single;
    single.Refresh(one.Context(), {});
    // A single row is first and last at once, so no move is possible, but the selection keeps the
    // first flag on.
    EXPECT_EQ(single.Buttons(), (TListButtons{true, false, false, false, false}));
    TFixture none({});
    TCircuitList empty;
    empty.Refresh(none.Context(), {});
    // Refreshing without arrays must leave no selection behind, hence the default button state.
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Buttons(), TListButtons{});
}

}  // namespace electrical_circuitcolumns_test_file
