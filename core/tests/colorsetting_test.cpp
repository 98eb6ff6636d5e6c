/*
 * Checks channel-wise colour shifting, the defaults of TColorSetting and the way its colours are
 * stored in binary files. The file tests write to a shared scratch file, rewind it and read it
 * back, either raw through Records() or with the TColorSetting readers. A tagged section is a run
 * of tag, length and payload, closed by tag 1 with length 0; the old form is a bare row of
 * colours. The global EditionCode decides whether tags 24 and 25 are written.
 */
#include "core/colorsetting.h"
#include "core/programstate.h"
#include "core/sections.h"

#include "scratchfile.h"

#include <gtest/gtest.h>

#include <map>

namespace core_colorsetting_test_file {

namespace {

// One row of the table: shifting color by the signed delta must give expected.
struct TShiftCase {
    TColor color;
    int delta;
    TColor expected;
};

class ShiftColorTest : public ::testing::TestWithParam<TShiftCase> {};

TEST_P(ShiftColorTest, ClampsEveryChannel) {
    const TShiftCase& c = GetParam();
    EXPECT_EQ(ShiftColor(c.color, c.delta), c.expected);
}

// Each channel is cut to 0..255 on its own: 10, 200, 30 plus 64 gives 74, 255 (from 264) and 94.
// In the last row the top byte is dropped and red is the low byte, so 0x30 minus 32 leaves 0x10
// while 0x20 and 0x10 end at 0.
INSTANTIATE_TEST_SUITE_P(
    Channels, ShiftColorTest,
    ::testing::Values(TShiftCase{ColorRGB(255, 128, 255), -64, ColorRGB(191, 64, 191)},
                      TShiftCase{ColorRGB(128, 0, 0), -64, ColorRGB(64, 0, 0)},
                      TShiftCase{ColorRGB(255, 255, 255), 64, ColorRGB(255, 255, 255)},
                      TShiftCase{ColorRGB(10, 200, 30), 64, ColorRGB(74, 255, 94)},
                      TShiftCase{0x80000005u, 0, 0x00000005u}, // a system colour's top byte
                      TShiftCase{0xFF102030u, -32, ColorRGB(0x10, 0x00, 0x00)}));

TEST(ColorSettingTest, DerivedColours) {
    EXPECT_EQ(DarkenColor32(ColorRGB(191, 64, 191)), ColorRGB(159, 32, 159));
    EXPECT_EQ(DarkenColor64(ColorRGB(64, 255, 64)), ColorRGB(0, 191, 0));
    EXPECT_EQ(LightenColor64(ColorRGB(0, 0, 0)), ColorRGB(64, 64, 64));
}

TEST(ColorSettingTest, Defaults) {
    const TColorSetting s;
    EXPECT_EQ(s.GraphBack, ColorRGB(210, 255, 210));
    EXPECT_EQ(s.GraphScale, ColorRGB(0, 0, 128));
    EXPECT_EQ(s.CadBack, ColorRGB(0, 0, 255));
    EXPECT_EQ(s.BuildWallShade, ColorRGB(192, 192, 192));
    // This is 255, 128, 255 darkened by 64, and PanelFrame below is this shade darkened by a
    // further 32: 191 to 159 and 64 to 32.
    EXPECT_EQ(s.PanelShade, ColorRGB(191, 64, 191));
    EXPECT_EQ(s.PanelFrame, ColorRGB(159, 32, 159));
    EXPECT_EQ(s.FreeShade, ColorRGB(0, 191, 0));
    EXPECT_EQ(s.ReflectAreaShade, ColorRGB(128, 128, 128));
    EXPECT_EQ(s.Sun, 32255u);
    EXPECT_EQ(s.SunFrame, 65535u);
    EXPECT_EQ(s.TreeTrunkShade, ColorRGB(64, 0, 0));
    EXPECT_EQ(s.GetSkylineColor(), ColorRGB(255, 255, 255));
    EXPECT_EQ(s.GetSectionColor(), ColorRGB(170, 204, 255));
    EXPECT_EQ(s.Intersect, ColorRGB(0, 0, 255));
    EXPECT_EQ(s.UnstoredA, ColorRGB(64, 255, 64));
}

class ColorFileTest : public ::testing::Test {
protected:
    // EditionCode is global and would otherwise carry over into the next test.
    void TearDown() override { EditionCode = 0; }

    // The tags of a section, in order, with their colours.
    std::vector<std::pair<int32_t, int32_t>> Records() {
        // Parses the bytes without the TColorSetting readers, so a mistake shared by writer and
        // reader still shows. It rewinds the file itself and expects exactly one section in it.
        std::vector<std::pair<int32_t, int32_t>> records;
        file_.Rewind();
        for (;;) {
            const int32_t tag = BinReadInt(file_);
            const int32_t length = BinReadInt(file_);
            // Tag 1 is the end mark, which is why colour tags start at 2.
            if (tag == 1) {
                EXPECT_EQ(length, 0);
                break;
            }
            EXPECT_EQ(length, 4);
            records.emplace_back(tag, BinReadInt(file_));
            // Without this exit, a file that lacks the end mark could keep the loop running for
            // ever.
            if (BinFailed(file_)) {
                ADD_FAILURE() << "section without an end";
                break;
            }
        }
        EXPECT_TRUE(BinEof(file_));
        return records;
    }

    TScratchFile file_;
};

TEST_F(ColorFileTest, GraphSectionRoundTrip) {
    TColorSetting s;
    s.GraphAuxLine = 1;
    s.GraphFrame = 7;
    s.WriteGraphColors(file_);
    // A record takes 12 bytes, four each for tag, length and colour. Seven records and the 8-byte
    // end mark make 92.
    EXPECT_EQ(BinTell(file_), 7 * 12 + 8);
    const auto records = Records();
    ASSERT_EQ(records.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(records[i].first, i + 2);
    }
    EXPECT_EQ(records[0].second, 1);
    EXPECT_EQ(records[6].second, 7);

    file_.Rewind();
    TColorSetting read;
    EXPECT_TRUE(read.ReadGraphColors(file_));
    EXPECT_EQ(read.GraphAuxLine, 1u);
    EXPECT_EQ(read.GraphFrame, 7u);
    EXPECT_EQ(read.Graph, s.Graph);
}

TEST_F(ColorFileTest, CadSectionLeavesOutTheReflectionColoursExceptInEdition6) {
    TColorSetting s;
    s.ReflectArea = 0x111111;
    s.SetSectionColor(0x333333);
    s.WriteCadColors(file_);
    auto records = Records();
    // Tags 2 to 37 are 36 numbers; without 24 and 25, 34 records remain.
    ASSERT_EQ(records.size(), 34u);
    for (const auto& [tag, color] : records) {
        EXPECT_NE(tag, 24);
        EXPECT_NE(tag, 25);
    }
    EXPECT_EQ(records.front().first, 2);
    EXPECT_EQ(records.back().first, 37);

    TColorSetting read;
    // A value that is neither the default nor the one in s, so it shows that a missing tag leaves
    // the field as it was.
    read.ReflectArea = 0x222222;
    file_.Rewind();
    EXPECT_TRUE(read.ReadCadColors(file_));
    EXPECT_EQ(read.ReflectArea, 0x222222u);
    EXPECT_EQ(read.GetSectionColor(), 0x333333u);

    EditionCode = 6;
    // The new section is longer than the one it overwrites, 440 bytes against 416, so no old bytes
    // remain behind its end mark.
    file_.Rewind();
    s.WriteCadColors(file_);
    records = Records();
    ASSERT_EQ(records.size(), 36u);
    std::map<int32_t, int32_t> byTag(records.begin(), records.end());
    EXPECT_EQ(byTag[24], 0x111111);
    EXPECT_EQ(byTag[30], static_cast<int32_t>(s.GetSkylineColor()));
    EXPECT_EQ(byTag[33], 0x333333);
    EXPECT_EQ(byTag[18], static_cast<int32_t>(s.DirectionMark));
    EXPECT_EQ(byTag[34], static_cast<int32_t>(s.BuildRoof));
    file_.Rewind();
    EXPECT_TRUE(read.ReadCadColors(file_));
    EXPECT_EQ(read.ReflectArea, 0x111111u);
}

TEST_F(ColorFileTest, OlderSectionsKeepTheColoursTheyLack) {
    TWriteRecord record(file_);
    record.Begin(3);
    BinWriteInt(file_, 0x0A0B0C);
    // The reader has to step over a tag it does not know by its length and still find tag 12
    // behind it.
    record.Next(99); // unknown
    BinWriteInt(file_, 5);
    record.Next(12);
    BinWriteInt(file_, 0x010203);
    BinWriteInt(file_, 0x777777); // a longer payload: the rest is skipped
    record.Next(13);
    BinWriteInt(file_, 0x040506);
    record.End();

    file_.Rewind();
    TColorSetting read;
    // Set away from the default to show that a missing tag keeps the current value and does not
    // reset it.
    read.BuildRoof = 0x123456;
    EXPECT_TRUE(read.ReadCadColors(file_));
    EXPECT_EQ(read.BuildWall, 0x0A0B0Cu);
    EXPECT_EQ(read.HouseWall, 0x010203u);
    EXPECT_EQ(read.HouseWallShade, 0x040506u);
    EXPECT_EQ(read.BuildRoof, 0x123456u);
    EXPECT_EQ(read.HouseRoof, TColorSetting().HouseRoof);
}

TEST_F(ColorFileTest, DamagedSectionChangesNothing) {
    // The first record is intact, and only the second has a bad length. The reader must therefore
    // hold back the colours it has read until the whole section proves good.
    BinWriteInt(file_, 2);
    BinWriteInt(file_, 4);
    BinWriteInt(file_, 0x00ABCDEF);
    BinWriteInt(file_, 3);
    BinWriteInt(file_, -4);
    file_.Rewind();
    TColorSetting read;
    EXPECT_FALSE(read.ReadGraphColors(file_));
    EXPECT_EQ(read.GraphAuxLine, TColorSetting().GraphAuxLine);
}

TEST_F(ColorFileTest, OldUntaggedForms) {
    // Seven graph colours, then 24 CAD colours, without tags. The rising values make position
    // visible: 216 is the seventeenth CAD colour.
    for (int i = 0; i < 7; ++i) {
        BinWriteInt(file_, 100 + i);
    }
    for (int i = 0; i < 24; ++i) {
        BinWriteInt(file_, 200 + i);
    }
    file_.Rewind();
    TColorSetting read;
    // The old form has no place for BuildRoof, so reading it must leave this value alone.
    const TColor roof = read.BuildRoof;
    EXPECT_TRUE(read.ReadGraphColorsOld(file_));
    EXPECT_EQ(read.GraphAuxLine, 100u);
    EXPECT_EQ(read.GraphFourth, 103u);
    EXPECT_EQ(read.GraphFrame, 106u);
    // Goes on where the graph colours ended, 28 bytes into the file, so the two reads must keep
    // this order.
    EXPECT_TRUE(read.ReadCadColorsOld(file_));
    EXPECT_EQ(read.CadBack, 200u);
    EXPECT_EQ(read.PanelFrame, 205u);
    EXPECT_EQ(read.Memo, 209u);
    EXPECT_EQ(read.DirectionMark, 216u);
    EXPECT_EQ(read.SunFrame, 218u);
    EXPECT_EQ(read.TreeLeaf, 219u);
    EXPECT_EQ(read.GetSkylineColor(), 223u);
    EXPECT_EQ(read.BuildRoof, roof);
    EXPECT_TRUE(BinEof(file_));

    file_.Rewind();
    // Leaves only 20 bytes, five of the 24 colours. The read fails, and even CadBack, the first in
    // the row, keeps its default.
    BinSeek(file_, -20, BIN_END);
    TColorSetting shortRead;
    EXPECT_FALSE(shortRead.ReadCadColorsOld(file_));
    EXPECT_EQ(shortRead.CadBack, TColorSetting().CadBack);
}

} // namespace

namespace {

// Settings files hold the graph and the CAD colours one after the other: a
// damaged second section is refused too, not read as black.
TEST_F(ColorFileTest, SecondDamagedSectionIsRefusedToo) {
    // One 8-byte block for each of the two reads below, made of a tag and its bad length.
    for (int block = 0; block < 2; ++block) {
        BinWriteInt(file_, 2);
        BinWriteInt(file_, -4); // a negative length: the next block starts after it
    }
    file_.Rewind();
    TColorSetting read;
    EXPECT_FALSE(read.ReadGraphColors(file_));
    EXPECT_FALSE(read.ReadCadColors(file_));
    EXPECT_EQ(read.GraphAuxLine, TColorSetting().GraphAuxLine);
    // The default of CadBack is blue, so a reader that stored zero in spite of the error would
    // show here.
    EXPECT_EQ(read.CadBack, TColorSetting().CadBack);
}

} // namespace

}  // namespace core_colorsetting_test_file
