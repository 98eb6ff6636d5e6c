// The records of layers, items, lines, circles, 3D faces, inserts and block
// headers: exact bytes where the layout is fixed, and round trips.

#include "cadimport/cad3dface.h"
#include "cadimport/cadblock.h"
#include "cadimport/cadcircle.h"
#include "cadimport/cadinsert.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "cadimport/tests/cadtestfile.h"

#include <gtest/gtest.h>

namespace cadimport_cadrecords_test_file {

namespace {

using namespace CadTest;

// The zero is built as a one-character string because appending the literal "\0" would add
// nothing: a C string ends at its first zero.
std::string Z(const std::string& text) {
    return text + std::string(1, '\0');
}

TEST(CadLayerRecord, NewLayerIsNamedZeroShownAndSnapped) {
    // The layer is written untouched, so the bytes pin the constructor's defaults. Tags 5 and 6
    // carry 1 and the other numbers 0; tag 6 is the one the next test reads back as Visible.
    const TLayer layer;
    const std::string expected = Section(2, Le32(0)) + Section(3, Le32(0)) +
                                 Section(4, Z("0")) + Section(5, Le32(1)) + Section(6, Le32(1)) +
                                 Section(7, Le32(0)) + EndSection();
    EXPECT_EQ(Written([&](HBINFILE f) { layer.Write(f); }), expected);
}

// The reader leaves a field alone when its section is absent. Color and Snap therefore keep what
// they held before the call, while Name and Visible take the values from the bytes. A caller that
// reuses a layer object gets a mix of old and new.
TEST(CadLayerRecord, ReadKeepsFieldsWithoutSection) {
    TLayer layer;
    layer.Color = 0x123456;
    const std::string bytes = Section(4, Z("Walls")) + Section(6, Le32(0)) + EndSection();
    TReadResult result{};
    ReadBytes(bytes, [&](HBINFILE f) { result = layer.Read(f); });
    EXPECT_EQ(result, TReadResult::Ok);
    EXPECT_EQ(layer.Name, "Walls");
    EXPECT_EQ(layer.Visible, 0);
    EXPECT_EQ(layer.Snap, 1);
    EXPECT_EQ(layer.Color, 0x123456u);
}

// Builds the part that items share, ending with its own end section. An item's own fields can thus
// reuse the same tag numbers: tag 3 is the kind here and the style in a line's record.
std::string ItemPart(int32_t block, int32_t kind, double color, const std::string& layer) {
    return Section(2, Le32(block)) + Section(3, Le32(kind)) + Section(4, F64(color)) +
           Section(5, Le32(0)) + Section(6, Z(layer)) + EndSection();
}

TEST(CadItemRecord, ColourIsStoredAsDoubleAndTruncatedOnReading) {
    TSen line;
    line.Color = 255;
    line.Kind = 1;
    line.LayerName = "A";
    const std::string bytes = Written([&](HBINFILE f) { line.WriteItemPart(f); });
    // The line was never put in a block, so its block number is written as the default -1.
    EXPECT_EQ(bytes, ItemPart(-1, 1, 255.0, "A"));

    TSen back;
    // 255.9 tells truncation from rounding, which would give 256 and spill into the next colour
    // byte.
    ReadBytes(ItemPart(3, 2, 255.9, "B"), [&](HBINFILE f) { back.ReadItemPart(f); });
    EXPECT_EQ(back.Color, 255u);
    EXPECT_EQ(back.BlockNumber, 3);
    EXPECT_EQ(back.Kind, 2);
    EXPECT_EQ(back.LayerName, "B");
}

// A double holds any 32-bit integer exactly, so these values can come back bit for bit. The reader
// must not turn a negative double straight into an unsigned number, since C++ leaves that
// conversion undefined.
TEST(CadItemRecord, MarkersAndNegativeColoursSurviveTheDouble) {
    for (TColor color : {kColorByLayer, kColorByBlock, TColor(0xFFFFFFFF), TColor(0x00FFFFFF)}) {
        TCircle circle;
        circle.Color = color;
        TCircle back;
        ReadBytes(Written([&](HBINFILE f) { circle.Write(f); }),
                  [&](HBINFILE f) { back.Read(f); });
        EXPECT_EQ(back.Color, color);
    }
}

TEST(CadItemOrder, ColoursCompareSignedAndLayersByUnsignedBytes) {
    TItem a, b;
    a.Color = 0xFFFFFFFF; // -1
    b.Color = 1;
    // Compared as unsigned numbers, 0xFFFFFFFF would be the largest colour and sort last; as -1 it
    // comes before 1.
    EXPECT_TRUE(TItem::LessByColor(a, b));
    EXPECT_FALSE(TItem::LessByColor(b, a));

    a.LayerName = "AB";
    b.LayerName = "ABC";
    // When one name is the beginning of the other, the shorter one sorts first.
    EXPECT_TRUE(TItem::LessByLayer(a, b));
    EXPECT_FALSE(TItem::LessByLayer(b, a));
    a.LayerName = "\xC3\xA9"; // é: a byte above 0x7F in every code page
    b.LayerName = "z";
    // As unsigned bytes 0xC3 is 195 and sorts after "z", which is 122. With a signed char it would
    // be -61 and the order would depend on the platform.
    EXPECT_FALSE(TItem::LessByLayer(a, b));
    EXPECT_TRUE(TItem::LessByLayer(b, a));
}

TEST(CadItemLayer, FindLayerTakesTheFirstExactName) {
    TLayerList layers;
    layers.push_back(std::make_unique<TLayer>());
    // The list may hold empty entries; the search has to step over this one to reach the layers
    // behind it.
    layers.push_back(nullptr);
    layers.push_back(std::make_unique<TLayer>());
    layers.back()->Name = "Roof";
    layers.push_back(std::make_unique<TLayer>());
    layers.back()->Name = "Roof";
    TSen line;
    line.LayerName = "Roof";
    EXPECT_TRUE(line.FindLayer(layers));
    EXPECT_EQ(line.Layer, layers[2].get());
    // The match is case-sensitive. A failed search returns false and leaves the earlier Layer
    // pointer in place, so the return value has to be checked before the pointer is taken as the
    // answer.
    line.LayerName = "roof";
    EXPECT_FALSE(line.FindLayer(layers));
    EXPECT_EQ(line.Layer, layers[2].get());
}

TEST(CadLineRecord, RoundTripAndStyleOutOfRange) {
    TSen line;
    line.Kind = 1;
    line.Color = 0x00FF00;
    line.Style = 4;
    line.Width = 3;
    line.Start.Set(1.25, -2.5);
    line.End.Set(1e-3, 7.0);
    TSen back;
    // Set beforehand to show that reading clears the selection instead of leaving it as it was.
    back.Selected = true;
    ReadBytes(Written([&](HBINFILE f) { line.Write(f); }), [&](HBINFILE f) { back.Read(f); });
    EXPECT_EQ(back.Kind, 1);
    EXPECT_EQ(back.Style, 4);
    EXPECT_EQ(back.Width, 3);
    EXPECT_EQ(back.Start.x, 1.25);
    // Coordinates are stored as floats. 1.25 is exact in binary and returns unchanged, but 1e-3
    // comes back as the nearest float widened to double, so the expected value takes the same
    // detour.
    EXPECT_EQ(back.End.x, static_cast<double>(1e-3f));
    EXPECT_FALSE(back.Selected);

    // Style 4 survived the round trip above; values past the known styles, or negative ones, fall
    // back to 0 instead of being kept.
    for (int32_t style : {9, -1, 6}) {
        TSen odd;
        ReadBytes(Section(3, Le32(style)) + EndSection(), [&](HBINFILE f) { odd.Read(f); });
        EXPECT_EQ(odd.Style, 0) << style;
    }
}

TEST(CadCircleRecord, SecondRadiusTravelsInItsOwnField) {
    TCircle ellipse;
    ellipse.Kind = 2;
    ellipse.Center.Set(3.0, 4.0);
    ellipse.Radius = 5.0;
    ellipse.Radius2 = 2.5;
    ellipse.StartAngle = 0.25;
    ellipse.EndAngle = 1.5;
    ellipse.PointMode = 34;
    const std::string bytes = Written([&](HBINFILE f) { ellipse.Write(f); });
    // Tag 10 follows the point mode, just before the end.
    const std::string tail = Section(9, Le32(34)) + Section(10, F64(2.5)) + EndSection();
    // The sizes are unsigned, so a record shorter than the tail would make the subtraction below
    // wrap round to a huge offset.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    TCircle back;
    ReadBytes(bytes, [&](HBINFILE f) { back.Read(f); });
    EXPECT_EQ(back.Kind, 2);
    EXPECT_EQ(back.Radius, 5.0);
    EXPECT_EQ(back.Radius2, 2.5);
    EXPECT_EQ(back.StartAngle, 0.25);
    EXPECT_EQ(back.PointMode, 34);

    // A record of the older layout, without the second radius.
    TCircle old;
    // Only tag 6, the first radius, is present. The second radius then takes the same value, 4.0,
    // so a record of this layout reads as a plain circle.
    ReadBytes(Section(6, F64(4.0)) + EndSection(), [&](HBINFILE f) { old.Read(f); });
    EXPECT_EQ(old.Radius2, 4.0);
}

TEST(Cad3DfaceRecord, CornersInOrderExtraCornersAndFlagsIgnored) {
    const auto corner = [](float x, float y, float z) { return F32(x) + F32(y) + F32(z); };
    const std::string bytes = Section(3, corner(1, 2, 3)) + Section(3, corner(4, 5, 6)) +
                              Section(3, corner(7, 8, 9)) + Section(3, corner(7, 8, 9)) +
                              Section(3, corner(-1, -1, -1)) + Section(4, Le32(16)) +
                              EndSection();
    T3Dface face;
    // Set to a nonzero value so that the check for 0 below proves the reset.
    face.SetEdgeFlags(5);
    ReadBytes(bytes, [&](HBINFILE f) { face.Read(f); });
    EXPECT_EQ(face.Corner(0).x, 1.0);
    EXPECT_EQ(face.Corner(1).y, 5.0);
    EXPECT_EQ(face.Corner(3).z, 9.0);
    EXPECT_EQ(face.GetEdgeFlags(), 0); // reset, and 16 is ignored
    // 15 is 1 + 2 + 4 + 8, the largest value in the low four bits; 16 above was the first bit
    // beyond them.
    face.SetEdgeFlags(15);
    T3Dface back;
    ReadBytes(Written([&](HBINFILE f) { face.Write(f); }), [&](HBINFILE f) { back.Read(f); });
    EXPECT_EQ(back.GetEdgeFlags(), 15);
    EXPECT_EQ(back.Corner(2).x, 7.0);
}

TEST(CadInsertRecord, RoundTripAndPlacementDefaults) {
    TInsert insert;
    insert.Kind = 1;
    insert.BlockIndex = 2;
    insert.Offset.Set(10.0, -3.0);
    insert.Scale.Set(2.0, 0.5);
    insert.Angle = 33.3;
    TInsert back;
    ReadBytes(Written([&](HBINFILE f) { insert.Write(f); }), [&](HBINFILE f) { back.Read(f); });
    EXPECT_EQ(back.Kind, 1);
    EXPECT_EQ(back.BlockIndex, 2);
    EXPECT_EQ(back.Offset.y, -3.0);
    EXPECT_EQ(back.Scale.y, 0.5);
    // 33.3 has no exact binary form, so plain equality holds only because the angle travels as a
    // full double.
    EXPECT_EQ(back.Angle, 33.3);
    // The record carries the block's index, not the pointer. FindBlock has to run after reading
    // before Block can be used.
    EXPECT_EQ(back.Block, nullptr);

    // A placement holding only its angle starts from no offset, unit scale.
    TInsert partial = insert;
    // Section 3 holds a nested record with its own end, followed by the end of the insert. The
    // target starts as a copy with offset 10, scale 2 and index 2, so the checks show that reading
    // resets those fields, unlike the layer's reader.
    ReadBytes(Section(3, Section(4, F64(90.0)) + EndSection()) + EndSection(),
              [&](HBINFILE f) { partial.Read(f); });
    EXPECT_EQ(partial.Offset.x, 0.0);
    EXPECT_EQ(partial.Scale.x, 1.0);
    EXPECT_EQ(partial.Angle, 90.0);
    EXPECT_EQ(partial.BlockIndex, -1);
}

TEST(CadInsertBlock, FindBlockOnlyWithinTheList) {
    TBlockList blocks;
    blocks.push_back(std::make_unique<TBlock>());
    blocks.push_back(std::make_unique<TBlock>());
    TInsert insert;
    insert.BlockIndex = 1;
    insert.FindBlock(blocks);
    EXPECT_EQ(insert.Block, blocks[1].get());
    // With two blocks the valid indices are 0 and 1, so 2 is the first one outside. The call then
    // keeps the block found before.
    insert.BlockIndex = 2;
    insert.FindBlock(blocks);
    EXPECT_EQ(insert.Block, blocks[1].get());
    TInsert none;
    none.BlockIndex = 0;
    none.FindBlock({});
    EXPECT_EQ(none.Block, nullptr);
}

// Each field is a 16-bit tag, a 16-bit byte count and the data. The name is padded with zeros to a
// fixed 256 bytes, which makes the whole header 6 + 12 + 260 + 6 + 4 = 288 bytes, the last four
// being the end tag with length 0.
std::string BlockHeader(int16_t spare, float x, float y, const std::string& name, int16_t number) {
    std::string nameField = name;
    nameField.resize(256, '\0');
    return Le16(3) + Le16(2) + Le16(spare) + Le16(4) + Le16(8) + F32(x) + F32(y) + Le16(5) +
           Le16(256) + nameField + Le16(6) + Le16(2) + Le16(number) + Le16(1) + Le16(0);
}

TEST(CadBlockRecord, HeaderHasSixteenBitFields) {
    TBlock block;
    block.Name = "0";
    block.Number = 3;
    block.BasePoint.Set(1.5, -2.0);
    const std::string bytes = Written([&](HBINFILE f) { block.Write(f); });
    EXPECT_EQ(bytes, BlockHeader(0, 1.5f, -2.0f, "0", 3));

    TBlock back;
    TReadResult result{};
    const int32_t end = ReadBytes(bytes, [&](HBINFILE f) { result = back.Read(f); });
    EXPECT_EQ(result, TReadResult::Ok);
    // The reader stops right behind the end tag, so whatever follows the header in a file can be
    // read from there.
    EXPECT_EQ(end, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(back.Name, "0");
    EXPECT_EQ(back.Number, 3);
    EXPECT_EQ(back.Spare, 0);
    EXPECT_EQ(back.BasePoint.x, 1.5);
    EXPECT_EQ(back.BasePoint.y, -2.0);
}

TEST(CadBlockRecord, NameThenEndKeepsTheNumberAndOldFieldsAreAccepted) {
    std::string name = "DOOR";
    name.resize(256, '\0');
    TBlock block;
    ReadBytes(Le16(5) + Le16(256) + name + Le16(1) + Le16(0), [&](HBINFILE f) { block.Read(f); });
    EXPECT_EQ(block.Name, "DOOR");
    EXPECT_EQ(block.Number, 0);

    // Field 8 packs two values: a name ended by a zero, then a 16-bit integer. Its length here is
    // 6 + 1 + 2 = 9, so the reader has to find the integer behind the zero, not at a fixed place.
    const std::string layer = "Layer1" + std::string(1, '\0') + Le16(7);
    TBlock old;
    ReadBytes(Le16(0) + Le16(2) + Le16(99) + Le16(8) + Le16(static_cast<int16_t>(layer.size())) +
                  layer + Le16(6) + Le16(2) + Le16(4) + Le16(1) + Le16(0),
              [&](HBINFILE f) { old.Read(f); });
    EXPECT_EQ(old.LayerName, "Layer1");
    EXPECT_EQ(old.SecondInt, 7);
    EXPECT_EQ(old.Number, 4);

    // A name filling all 256 bytes keeps 255 of them.
    TBlock full;
    ReadBytes(Le16(5) + Le16(256) + std::string(256, 'N') + Le16(1) + Le16(0),
              [&](HBINFILE f) { full.Read(f); });
    EXPECT_EQ(full.Name, std::string(255, 'N'));
}

TEST(CadBlockRecord, NegativeLengthIsDamage) {
    TBlock block;
    TReadResult result{};
    // The length is a signed 16-bit number. Taken as unsigned, -6 would ask for 65530 bytes, so
    // the reader reports it instead of reading or skipping by it.
    ReadBytes(Le16(3) + Le16(-6) + Le16(0) + Le16(1) + Le16(0),
              [&](HBINFILE f) { result = block.Read(f); });
    EXPECT_EQ(result, TReadResult::BadLength);
}

TEST(CadBlockCopy, CopiesEveryItem) {
    TBlock block;
    block.Name = "B";
    block.Lines.push_back(std::make_unique<TSen>());
    block.Lines.back()->End.Set(4.0, 0.0);
    block.Circles.push_back(std::make_unique<TCircle>());
    block.Inserts.push_back(std::make_unique<TInsert>());
    const TBlock copy(block);
    ASSERT_EQ(copy.Lines.size(), 1u);
    // The items are held by unique_ptr, so a copy has to make new ones. Different addresses with
    // equal contents show that neither block can change or free the other's lines.
    EXPECT_NE(copy.Lines[0].get(), block.Lines[0].get());
    EXPECT_EQ(copy.Lines[0]->End.x, 4.0);
    EXPECT_EQ(copy.Circles.size(), 1u);
    EXPECT_EQ(copy.Inserts.size(), 1u);
    EXPECT_EQ(copy.Name, "B");
}

} // namespace

}  // namespace cadimport_cadrecords_test_file
