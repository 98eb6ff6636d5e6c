/*
 * Checks the DXF text produced by the header, table, block and entity writers, and the conversions
 * of reals, colours, names and texts beneath them. Each writer runs inside a callback that gets an
 * open file. Written then returns the bytes for exact comparison, while Groups returns them as
 * pairs of group code and value, the code still padded to three places. Settings supplies the
 * locale, which picks the code page, and the length of one drawing unit in metres. The later tests
 * start from the model's own line, text, face and layer, which divide by that unit before they are
 * written.
 */
#include "cadimport/cad3dface.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "cadimport/dxfentities.h"
#include "cadimport/dxfwriter.h"
#include "cadimport/moji.h"
#include "cadimport/tests/dxftestgroups.h"
#include "platform/codec.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

namespace cadimport_dxfwriter_test_file {

namespace {

using DxfTest::Groups;
using DxfTest::Settings;
using DxfTest::TGroups;
using DxfTest::Written;
using Platform::Codec::TCodePage;

// The locale decides the $DWGCODEPAGE value and nothing else here: JPN gives ANSI_932, ENG
// ANSI_1252 and KOR ANSI_949. The bytes are compared whole, so an added variable or a changed
// order fails too.
TEST(DxfWriter, HeaderIsTheVersionAndTheCodePageOfTheTexts) {
    for (const auto& [locale, page] : std::vector<std::pair<std::string, std::string>>{
             {"JPN", "ANSI_932"}, {"ENG", "ANSI_1252"}, {"KOR", "ANSI_949"}}) {
        DxfSettings s = Settings();
        s.Locale = locale;
        EXPECT_EQ(Written([&](HBINFILE f) { TDXF_HEADER::Write(f, s); }),
                  "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\n" + page +
                      "\n  0\nENDSEC\n");
    }
}

// Code 0 is written as two blanks and a digit, 10 with one blank and 999 with none, each followed
// by the value on its own line. An empty value still takes a line; without it a reader would take
// the next code for the value. A comment is an ordinary group 999.
TEST(DxfWriter, GroupCodesAreRightAlignedInThreePlaces) {
    const DxfSettings s = Settings();
    EXPECT_EQ(Written([&](HBINFILE f) {
                  DxfWriteText(f, 0, "", s);
                  DxfWriteInt(f, 10, -7);
                  DxfWriteText(f, 999, "Vesmira 4.4.0.1", s);
                  DxfWriteComment(f, "x", s);
              }),
              "  0\n\n 10\n-7\n999\nVesmira 4.4.0.1\n999\nx\n");
}

// A layer record that nobody has filled in must already be a valid entry: layer 0, flags 0, colour
// 7 and a continuous line. Write reports 1 for the one entry written.
TEST(DxfWriter, LayerEntryOfTheResetRecord) {
    TDXF_TABLE_LAYER layer;
    int result = 0;
    const TGroups groups = Groups([&](HBINFILE f) { result = layer.Write(f, Settings()); });
    EXPECT_EQ(result, 1);
    const TGroups expected = {
        {"  0", "LAYER"}, {"  2", "0"}, {" 70", "0"}, {" 62", "7"}, {"  6", "CONTINUOUS"}};
    EXPECT_EQ(groups, expected);
}

TEST(DxfWriter, BlockHeaderAndEndOfModule3) {
    TDXF_BLOCK block;
    block.Name = "Module3";
    block.BasePoint = TPoint3(0.0, 0.0, 0.0);
    // The block name appears twice, under code 2 and again under code 3 after the base point.
    const TGroups header = Groups([&](HBINFILE f) { block.Write(f, Settings()); });
    const TGroups expected = {{"  0", "BLOCK"},    {"  8", "0"},        {"  2", "Module3"},
                              {" 70", "0"},        {" 10", "0.000000"}, {" 20", "0.000000"},
                              {" 30", "0.000000"}, {"  3", "Module3"}};
    EXPECT_EQ(header, expected);
    const TGroups end = Groups([](HBINFILE f) { TDXF_BLOCK::WriteEnd(f); });
    EXPECT_EQ(end, (TGroups{{"  0", "ENDBLK"}, {"  8", "0"}}));

    // The base point is not divided by the drawing unit.
    block.BasePoint = TPoint3(1.5, -2.0, 3.0);
    // A unit of 0.001 would turn 1.5 into 1500 if the division applied here. Indexes 4 to 6 are
    // the groups 10, 20 and 30 of the list above.
    const TGroups moved = Groups([&](HBINFILE f) { block.Write(f, Settings(0.001)); });
    EXPECT_EQ(moved[4].second, "1.500000");
    EXPECT_EQ(moved[5].second, "-2.000000");
    EXPECT_EQ(moved[6].second, "3.000000");
}

TEST(DxfWriter, RealsHaveSixDecimalsAndKeepTheirSign) {
    EXPECT_EQ(DxfRealText(0.0000004), "0.000000");
    // Just above half of the last decimal place, so it rounds up to 0.000001, whereas 0.0000004
    // above falls to zero.
    EXPECT_EQ(DxfRealText(0.0000005001), "0.000001");
    EXPECT_EQ(DxfRealText(-1.5), "-1.500000");
    EXPECT_EQ(DxfRealText(1e20), "100000000000000000000.000000");
    // 1e308 has 309 digits before the point; the point and six decimals add 7. A fixed buffer
    // sized for ordinary coordinates would not hold this.
    EXPECT_EQ(DxfRealText(1e308).size(), 309u + 7u);
    // A process locale with a decimal comma does not reach the file.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The second locale is tried only if the first is not installed. On a machine with neither,
    // the checks inside are skipped and the test still passes.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        EXPECT_EQ(DxfRealText(-1.5), "-1.500000");
        EXPECT_EQ(Written([](HBINFILE f) { DxfWriteReal(f, 40, 2.25); }), " 40\n2.250000\n");
    }
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

// The red channel is the lowest byte of a colour, as 0x7F0000FF giving 1 (red) shows. The flag
// wtob matters for white, which becomes 255 with it and 7 without, but black gives 0 either way.
// Colours outside the table go to a near one: (1, 2, 1) becomes 0 and (0, 128, 0) becomes 3, the
// same as full green. By-block and by-layer are special values with the fixed numbers 0 and 256.
TEST(DxfWriter, NearestColourNumbers) {
    struct Case {
        TColor color;
        bool wtob;
        int32_t number;
    };
    const Case cases[] = {
        {ColorRGB(255, 0, 0), true, 1},
        {ColorRGB(0, 0, 255), true, 5},
        {ColorRGB(128, 128, 128), true, 8},
        {ColorRGB(0, 128, 0), true, 3},
        {ColorRGB(0, 255, 0), true, 3},
        {ColorRGB(0, 0, 0), true, 0},
        {ColorRGB(0, 0, 0), false, 0},
        {ColorRGB(255, 255, 255), true, 255},
        {ColorRGB(255, 255, 255), false, 7},
        {ColorRGB(255, 255, 0), true, 2},
        {ColorRGB(1, 2, 1), true, 0},
        {0x7F0000FF, true, 1}, // higher bits ignored
        {kColorByBlock, true, 0},
        {kColorByLayer, true, 256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RGBToDxfColor(c.color, c.wtob), c.number) << std::hex << c.color << " " << c.wtob;
    }
}

// The number need not come back unchanged, because several numbers can share one colour. It may
// only be the same or a lower one, and it must stand for the same colour.
TEST(DxfWriter, EveryColourOfTheTableMapsToANumberOfTheSameColour) {
    for (bool wtob : {true, false}) {
        for (int32_t i = 1; i <= 255; ++i) {
            const TColor color = DxfColorToRGB(i, wtob);
            const int32_t number = RGBToDxfColor(color, wtob);
            EXPECT_LE(number, i) << i;
            // Only the low 24 bits are compared, since the number may come back as 0, which is
            // also the number of the by-block value.
            EXPECT_EQ(DxfColorToRGB(number, wtob) & 0xFFFFFF, color) << i;
        }
    }
}

// A blank becomes an underscore and a listed punctuation mark a hyphen, one for one, so three
// blanks give three underscores and the 28 marks give 28 hyphens. The ampersand, tilde, hyphen and
// underscore stay. Names that differ only in replaced characters become equal: "a.b" and "a/b"
// both give "a-b".
TEST(DxfWriter, DxfNamesReplaceBlanksAndPunctuation) {
    struct Case {
        const char* label;
        const char* name;
    };
    const Case cases[] = {
        {"a/b c.d", "a-b_c-d"},
        {"R&D~1", "R&D~1"},
        {"   ", "___"},
        {"", ""},
        {"x-y_z", "x-y_z"},
        {"!\"#$%'()*+,./:;<=>?@[\\]^`{|}", "----------------------------"},
        {"屋根 面(1)", "屋根_面-1-"},
        // 表 and ソ end in the byte 0x5C in Shift-JIS; they are characters, not backslashes.
        {"表ソ\\", "表ソ-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToDxfName(c.label), c.name) << c.label;
    }
}

// A character the page holds is written in that page, and one it lacks as \U+ with four hex
// digits. A character beyond four hex digits, or a byte that is not valid UTF-8, becomes one
// question mark. Line feed, carriage return and NUL become blanks, because a value must stay on
// its single line.
TEST(DxfWriter, TextsAreWrittenInTheLocalesCodePageWithEscapesForTheRest) {
    EXPECT_EQ(DxfEncodeText("屋根", TCodePage::Cp932),
              Platform::Codec::FromUtf8("屋根", TCodePage::Cp932));
    EXPECT_EQ(DxfEncodeText("é屋", TCodePage::Cp1252), "\xE9\\U+5C4B");
    // The literal is split before the b because a hex escape takes every hex digit that follows,
    // and b is one.
    EXPECT_EQ(DxfEncodeText("a\xF0\x9F\x98\x80"
                            "b",
                            TCodePage::Cp1252),
              "a?b");
    EXPECT_EQ(DxfEncodeText("a\xFF"
                            "b",
                            TCodePage::Cp1252),
              "a?b");
    // The length 7 is given so that the string keeps the NUL and the d after it; built from the
    // pointer alone it would end at the NUL.
    EXPECT_EQ(DxfEncodeText(std::string("a\nb\rc\0d", 7), TCodePage::Cp1252), "a b c d");

    DxfSettings japanese = Settings();
    japanese.Locale = "JPN";
    const std::string bytes = Written([&](HBINFILE f) { DxfWriteText(f, 1, "屋根", japanese); });
    EXPECT_EQ(bytes, "  1\n" + Platform::Codec::FromUtf8("屋根", TCodePage::Cp932) + "\n");
}

// The limit counts encoded bytes, not characters, and the cut falls between characters. A value of
// exactly 506 bytes is left whole.
TEST(DxfWriter, LongValuesAreCutAtACharacterWithin506Bytes) {
    EXPECT_EQ(DxfEncodeText(std::string(600, 'a'), TCodePage::Cp1252).size(), 506u);
    EXPECT_EQ(DxfEncodeText(std::string(506, 'a'), TCodePage::Cp1252).size(), 506u);
    std::string wide;
    for (int i = 0; i < 300; ++i) {
        wide += "屋";
    }
    // Each character takes two bytes in this page, so 253 of them fill the 506 bytes exactly.
    EXPECT_EQ(DxfEncodeText(wide, TCodePage::Cp932).size(), 506u);
    // The leading single byte shifts the pairs: 1 + 252 * 2 = 505, and a 253rd character would
    // need byte 507. The result therefore stops one byte short instead of keeping half a
    // character.
    const std::string odd = DxfEncodeText("a" + wide, TCodePage::Cp932);
    EXPECT_EQ(odd.size(), 505u);
    // Decoding back proves that no half character was left at the end. The factor 3 is the length
    // of the character in UTF-8.
    EXPECT_EQ(Platform::Codec::ToUtf8(odd, TCodePage::Cp932), "a" + wide.substr(0, 252 * 3));
    // An escape is never cut either: 72 of 7 bytes fit.
    EXPECT_EQ(DxfEncodeText(wide, TCodePage::Cp1252).size(), 72u * 7u);
    const std::string line = Written([&](HBINFILE f) { DxfWriteText(f, 1, wide, Settings()); });
    // The code line "  1" with its line feed makes 4 bytes, the 72 escapes make 504, and the
    // closing line feed 1.
    EXPECT_EQ(line.size(), 4u + 504u + 1u);
}

// These records hold values that are already in drawing units, so the numbers appear in the file
// as set. The order of the groups is part of the check.
TEST(DxfEntities, WritersPutTheGroupsInOrder) {
    const DxfSettings s = Settings();
    TDXF_ENTITIES_LINE line;
    line.LayerName = "L";
    line.Color = ColorRGB(255, 0, 0);
    line.Start.Set(1.0, 2.0);
    line.End.Set(3.0, -4.0);
    EXPECT_EQ(Groups([&](HBINFILE f) { line.WriteDxf(f, s); }), (TGroups{{"  0", "LINE"},
                                                                         {"  8", "L"},
                                                                         {" 62", "1"},
                                                                         {" 10", "1.000000"},
                                                                         {" 20", "2.000000"},
                                                                         {" 11", "3.000000"},
                                                                         {" 21", "-4.000000"}}));

    // No colour is set on this text, so the 256 below shows that a fresh record is by layer. The
    // rotation is written as a whole number, unlike the reals around it.
    TDXF_ENTITIES_TEXT text;
    text.LayerName = "T";
    text.Position.Set(5.0, 6.0);
    text.Height = 0.25;
    text.Text = "abc";
    text.Rotation = 45;
    EXPECT_EQ(Groups([&](HBINFILE f) { text.WriteDxf(f, s); }), (TGroups{{"  0", "TEXT"},
                                                                         {"  8", "T"},
                                                                         {" 62", "256"},
                                                                         {" 10", "5.000000"},
                                                                         {" 20", "6.000000"},
                                                                         {" 40", "0.250000"},
                                                                         {"  1", "abc"},
                                                                         {" 50", "45"}}));

    TDXF_ENTITIES_3DFACE face;
    face.LayerName = "F";
    face.Color = kColorByBlock;
    for (int i = 0; i < 4; ++i) {
        // Every coordinate gets a value of its own, so a swapped axis or corner shows up.
        face.Corners[static_cast<std::size_t>(i)] = TPoint3(i, 10 + i, 20 + i);
    }
    const TGroups faceGroups = Groups([&](HBINFILE f) { face.WriteDxf(f, s); });
    // Three leading groups and 4 corners of 3 coordinates make 15. The assertion stops the test
    // here, because the indexes below would otherwise run past the end.
    ASSERT_EQ(faceGroups.size(), 15u);
    EXPECT_EQ(faceGroups[0], (std::pair<std::string, std::string>{"  0", "3DFACE"}));
    EXPECT_EQ(faceGroups[2].second, "0");
    const char* codes[] = {" 10", " 20", " 30", " 11", " 21", " 31",
                           " 12", " 22", " 32", " 13", " 23", " 33"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(faceGroups[3 + static_cast<std::size_t>(i)].first, codes[i]);
        // The remainder picks the axis and the quotient the corner. For i = 7 that is y of corner
        // 2, with code 22 and the value 1 * 10 + 2 = 12.
        EXPECT_EQ(faceGroups[3 + static_cast<std::size_t>(i)].second,
                  DxfRealText((i % 3) * 10 + i / 3));
    }

    TDXF_ENTITIES_INSERT insert;
    insert.LayerName = "0";
    insert.BlockName = "Module3";
    insert.Point = TPoint3(0.0, 0.0, 0.0);
    // An insert has no colour group; the block name follows the layer directly.
    EXPECT_EQ(Groups([&](HBINFILE f) { insert.WriteDxf(f, s); }), (TGroups{{"  0", "INSERT"},
                                                                           {"  8", "0"},
                                                                           {"  2", "Module3"},
                                                                           {" 10", "0.000000"},
                                                                           {" 20", "0.000000"},
                                                                           {" 30", "0.000000"}}));
}

TEST(DxfEntities, ModelItemsWriteInDrawingUnitsOnlyWhileTheUnitIsPositive) {
    TSen line;
    // Kind must be 0 for a line or text to be written at all, as the end of this test shows for
    // Kind 1.
    line.Kind = 0;
    line.LayerName = "Roof";
    line.Color = ColorRGB(0, 0, 255);
    line.Start.Set(0.001, 0.002);
    line.End.Set(0.003, -0.004);
    // Coordinates in metres are divided by the unit: 0.001 / 0.001 gives 1 and -0.004 / 0.001
    // gives -4.
    EXPECT_EQ(Groups([&](HBINFILE f) { line.WriteDxf(f, Settings(0.001)); }),
              (TGroups{{"  0", "LINE"},
                       {"  8", "Roof"},
                       {" 62", "5"},
                       {" 10", "1.000000"},
                       {" 20", "2.000000"},
                       {" 11", "3.000000"},
                       {" 21", "-4.000000"}}));

    TMoji text;
    text.Kind = 0;
    text.LayerName = "Roof";
    text.Text = "5.000";
    text.Position.Set(1.0, 2.0);
    text.Height = 0.3f;
    // The escapement is in tenths of a degree and the file takes whole degrees. 455 gives 45 and,
    // further down, -455 gives -45: the fraction is dropped toward zero, where rounding down would
    // give -46.
    text.Font.lfEscapement = 455;
    const TGroups t = Groups([&](HBINFILE f) { text.WriteDxf(f, Settings(0.001)); });
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[3].second, "1000.000000");
    EXPECT_EQ(t[4].second, "2000.000000");
    // The expected value starts from the float as well. 0.3f is slightly more than 0.3 once
    // widened to double, and the enlarged difference would show in the six decimals.
    EXPECT_EQ(t[5].second, DxfRealText(0.3f / 0.001));
    EXPECT_EQ(t[6].second, "5.000");
    EXPECT_EQ(t[7], (std::pair<std::string, std::string>{" 50", "45"}));
    text.Font.lfEscapement = -455;
    EXPECT_EQ(Groups([&](HBINFILE f) { text.WriteDxf(f, Settings()); })[7].second, "-45");

    T3Dface face;
    face.LayerName = "F";
    face.Color = kColorByLayer;
    for (int i = 0; i < 4; ++i) {
        // The fourth corner is (1.5, -1.5, 2), which a unit of 0.5 doubles to (3, -3, 4). Its
        // groups start at index 3 + 3 * 3 = 12.
        face.SetCorner(i, TPoint3(0.5 * i, -0.5 * i, 2.0));
    }
    const TGroups g = Groups([&](HBINFILE f) { face.WriteDxf(f, Settings(0.5)); });
    ASSERT_EQ(g.size(), 15u);
    EXPECT_EQ(g[2].second, "256");
    EXPECT_EQ(g[12].second, "3.000000");  // x of the fourth corner
    EXPECT_EQ(g[13].second, "-3.000000"); // its y
    EXPECT_EQ(g[14].second, "4.000000");  // its z

    TLayer layer;
    layer.Name = "屋根";
    layer.Color = ColorRGB(255, 0, 0);
    bool written = false;
    DxfSettings japanese = Settings();
    japanese.Locale = "JPN";
    const TGroups l = Groups([&](HBINFILE f) { written = layer.WriteDxf(f, japanese); });
    EXPECT_TRUE(written);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[1].second, Platform::Codec::FromUtf8("屋根", TCodePage::Cp932));
    EXPECT_EQ(l[3].second, "7"); // the layer's own colour is not written

    // Nothing while the unit is not positive; lines and texts of other kinds never.
    for (double unit : {0.0, -0.001}) {
        EXPECT_EQ(Written([&](HBINFILE f) {
                      line.WriteDxf(f, Settings(unit));
                      text.WriteDxf(f, Settings(unit));
                      face.WriteDxf(f, Settings(unit));
                      // A layer reports through its result that it wrote nothing, so a caller
                      // counting the table's entries can leave it out.
                      EXPECT_FALSE(layer.WriteDxf(f, Settings(unit)));
                  }),
                  "");
    }
    // The unit is now the default one, which wrote this text above, so only Kind can keep the
    // output empty.
    line.Kind = 1;
    text.Kind = 1;
    EXPECT_EQ(Written([&](HBINFILE f) {
                  line.WriteDxf(f, Settings());
                  text.WriteDxf(f, Settings());
              }),
              "");
}

} // namespace

} // namespace cadimport_dxfwriter_test_file
