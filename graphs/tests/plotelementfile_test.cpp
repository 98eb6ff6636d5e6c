/*
 * Checks how graph texts, items and extended texts are stored as tagged records and read back.
 * RoundTrip() writes an element, reads it again with the file's size as the end of the holding
 * record, and keeps the reader's final position for comparison. Other tests compare stored bytes
 * with ones built by hand through TPlotBytes, or feed the reader blocks with unusual lengths, tags
 * and ends. Scratch files and the recording picture loader come from PlotFileTest, so pictures are
 * looked for against a temporary program folder.
 */
#include "core/sections.h"
#include "graphs/plotelementfile.h"
#include "graphs/tests/plotfiletesthelp.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

namespace graphs_plotelementfile_test_file {

namespace {

class PlotElementTest : public PlotFileTest {
protected:
    // Writes through the writer and reads the whole file back through the reader.
    template <typename Writer, typename Reader> void RoundTrip(Writer&& write, Reader&& read) {
        // The bytes pass through written.bin and are then put in element.bin, which stays in the
        // scratch folder so that a test can inspect the layout after the read. The reader gets the
        // file size as its end, as if the element filled its holding record exactly.
        const std::string bytes = Written([&](HBINFILE f) { write(f); });
        WriteRaw("element.bin", bytes);
        HBINFILE f = BinOpen(Path("element.bin"), "rb");
        read(f, static_cast<int32_t>(bytes.size()));
        // Taken before the close, while the handle still has a position; a test compares it with
        // the byte count to see that the reader consumed everything.
        position_ = BinTell(f);
        BinClose(f);
    }
    int32_t position_ = 0;
};

// Two checks in one: the fields survive a round trip, and the bytes match a layout built by hand.
// The second is needed because a writer and a reader that shared the same mistake would still
// agree with each other.
TEST_F(PlotElementTest, TextRoundTripAndLayout) {
    TText text(nullptr);
    text.left = 10;
    text.top = -20;
    text.right = 300;
    text.bottom = 40;
    text.pointerDir = 2;
    text.frameStyle = 3;
    text.fillColor = 0x123456;
    text.frameColor = 0x00FF00;
    text.shadowColor = 0x0000FF;
    text.labelText = "発電量\r\n[kWh]";
    // Flags 0 and 11 are the two ends of the twelve 16-bit values in record 342, so a shifted or
    // shortened copy shows.
    text.separator[0] = 1;
    text.separator[11] = 1;
    text.direction = 2;
    text.textColor = 0xFF0000;
    text.textShadowColor = 0x808080;
    text.baseFont.lfHeight = -15;
    text.baseFont.lfFaceName = "Arial";
    // Has to be in force for both the write and the read, since the label's Japanese characters
    // are turned into bytes and back.
    const PlatformTest::TCodePageScope cp932(Platform::Codec::TCodePage::Cp932);
    TText back(nullptr);
    RoundTrip([&](HBINFILE f) { EXPECT_TRUE(WritePlotText(f, text)); },
              [&](HBINFILE f, int32_t end) { ReadPlotText(f, back, end); });
    EXPECT_EQ(back.Rect(), text.Rect());
    EXPECT_EQ(back.pointerDir, 2);
    EXPECT_EQ(back.frameStyle, 3);
    EXPECT_EQ(back.fillColor, 0x123456u);
    EXPECT_EQ(back.frameColor, 0x00FF00u);
    EXPECT_EQ(back.shadowColor, 0x0000FFu);
    EXPECT_EQ(back.labelText, text.labelText);
    EXPECT_EQ(back.separator, text.separator);
    EXPECT_EQ(back.direction, 2);
    EXPECT_EQ(back.textColor, 0xFF0000u);
    EXPECT_EQ(back.textShadowColor, 0x808080u);
    EXPECT_EQ(back.baseFont.lfHeight, -15);
    EXPECT_EQ(back.baseFont.lfFaceName, "Arial");
    // The test sets no workFont; after a read it has to equal the base font that came from the
    // file.
    EXPECT_EQ(back.workFont, back.baseFont);

    // Two blocks, each opened by 336 with its own length and closed by 337.
    const std::string bytes = ReadRaw("element.bin");
    EXPECT_EQ(position_, static_cast<int32_t>(bytes.size()));
    TPlotBytes window;
    // The length is a placeholder, as it is known only once the block is complete. The records
    // that follow take 12 + 8 + 8 + 12 + 4 bytes, which with these 8 makes 52: the stored length
    // counts the opening record too.
    window.S(336).S(4).L(0);
    window.S(338).S(8).S(10).S(-20).S(300).S(40);
    window.S(339).S(4).S(2).S(3);
    window.S(340).S(4).L(0x123456);
    window.S(376).S(8).L(0x00FF00).L(0x0000FF);
    window.S(337).S(0);
    const int32_t windowLength = static_cast<int32_t>(window.b.size());
    TPlotBytes expected;
    expected.S(336).S(4).L(windowLength).Raw(window.b.substr(8));
    // Ends the test here when the file is too short, because the substr() that cuts off the text
    // block throws if its start lies past the end.
    ASSERT_GE(bytes.size(), expected.b.size());
    EXPECT_EQ(bytes.substr(0, expected.b.size()), expected.b);
    // The text block: 336, 341 (1000), 342 (24), 343, 344, 345 (50), 337.
    const std::string textBlock = bytes.substr(expected.b.size());
    // Each term is a payload plus 4 bytes of tag and length: 4 + 4 for the opening record, 1000 +
    // 4 for the label, 24 + 4 for the flags, down to 4 alone for the empty closing record. The sum
    // is 1116.
    EXPECT_EQ(textBlock.size(), 8u + 1004 + 28 + 6 + 12 + 54 + 4);
    EXPECT_EQ(textBlock.substr(8, 4), TPlotBytes().S(341).S(1000).b);
}

// The label has a fixed field of 1000 bytes, of which 999 can carry text. The three inputs lie at
// the limit, one over it and far over it.
TEST_F(PlotElementTest, TextOf999BytesIsKeptAndTheThousandthLost) {
    const std::string longest(999, 'a');
    for (const std::string& stored : {longest, longest + "b", std::string(1200, 'c')}) {
        TText text(nullptr);
        text.labelText = stored;
        TText back(nullptr);
        RoundTrip([&](HBINFILE f) { WritePlotText(f, text); },
                  [&](HBINFILE f, int32_t end) { ReadPlotText(f, back, end); });
        EXPECT_EQ(back.labelText, stored.substr(0, 999));
    }
    // In CP932 a two-byte character that would take the last byte is left out whole.
    const PlatformTest::TCodePageScope cp932(Platform::Codec::TCodePage::Cp932);
    std::string wide;
    // 500 characters of two bytes make 1000, one byte more than fits. The last character would
    // need bytes 999 and 1000, so 499 characters remain, 998 bytes.
    for (int i = 0; i < 500; ++i) {
        wide += "日";
    }
    TText text(nullptr);
    text.labelText = wide;
    TText back(nullptr);
    RoundTrip([&](HBINFILE f) { WritePlotText(f, text); },
              [&](HBINFILE f, int32_t end) { ReadPlotText(f, back, end); });
    EXPECT_EQ(Platform::Codec::EncodedLength(back.labelText), 998u);
}

// An element of this kind is written without record 341, and the reader must then leave the label
// it finds alone instead of clearing it.
TEST_F(PlotElementTest, KindFourIsStoredWithoutItsText) {
    TText text(nullptr);
    text.elementKind = kElementWithoutText;
    text.labelText = "not stored";
    const std::string bytes = Written([&](HBINFILE f) { WritePlotText(f, text); });
    EXPECT_EQ(bytes.find(TPlotBytes().S(341).S(1000).b), std::string::npos);
    WriteRaw("kind4.bin", bytes);
    TText back(nullptr);
    // Preset so that an untouched label can be told from an emptied one.
    back.labelText = "kept";
    HBINFILE f = BinOpen(Path("kind4.bin"), "rb");
    ReadPlotText(f, back, static_cast<int32_t>(bytes.size()));
    BinClose(f);
    EXPECT_EQ(back.labelText, "kept");
}

TEST_F(PlotElementTest, ItemRoundTripKeepsAForeignPicturePath) {
    Titem item(nullptr);
    item.left = 5;
    item.right = 105;
    item.showCaption = 1;
    item.captionX = 40;
    item.captionY = 90;
    item.pictureLeft = 10;
    item.pictureTop = 20;
    item.pictureWidth = 50;
    item.pictureHeight = 60;
    item.keepAspect = 0;
    item.shortText = "caption";
    item.longText = std::string(600, 'x');
    item.extraRectA = {1, 2, 3, 4};
    item.extraRectB = {-5, 6, -7, 8};
    item.colorC = 0x010203;
    item.scalePercent = 75.5f;
    item.flagA = 1;
    item.fontB.lfWeight = 900;
    // One picture beside the program, one in another folder.
    const std::string foreign = (dir_ / "elsewhere" / "photo.png").string();
    // The files only have to exist, since the test loader does not open them. Each temporary
    // stream closes at the end of its statement, so both are on disk before the read.
    std::ofstream(foreign) << "x";
    std::ofstream(Path("back.png")) << "x";
    item.picturePath = foreign;
    // This folder is not where the file is. The picture is found by its file name, back.png, in
    // the program folder, while the stored path stays unchanged.
    item.backPicturePath = "C:\\Pictures\\back.png";
    item.secondPath = "second";
    Titem back(nullptr);
    RoundTrip([&](HBINFILE f) { EXPECT_TRUE(WritePlotItem(f, item)); },
              [&](HBINFILE f, int32_t end) { ReadPlotItem(f, back, end); });
    EXPECT_EQ(back.showCaption, 1);
    EXPECT_EQ(back.captionX, 40);
    EXPECT_EQ(back.captionY, 90);
    EXPECT_EQ(back.pictureLeft, 10);
    EXPECT_EQ(back.pictureTop, 20);
    EXPECT_EQ(back.pictureWidth, 50);
    EXPECT_EQ(back.pictureHeight, 60);
    EXPECT_EQ(back.keepAspect, 0);
    EXPECT_EQ(back.shortText, "caption");
    // The long text is cut as the label of a text is, here from 600 to 499 characters.
    EXPECT_EQ(back.longText, std::string(499, 'x'));
    EXPECT_EQ(back.extraRectA, item.extraRectA);
    EXPECT_EQ(back.extraRectB, item.extraRectB);
    EXPECT_EQ(back.colorC, 0x010203u);
    EXPECT_FLOAT_EQ(back.scalePercent, 75.5f);
    EXPECT_EQ(back.flagA, 1);
    EXPECT_EQ(back.fontB.lfWeight, 900);
    // Paths come back as stored; each picture from where it is.
    EXPECT_EQ(back.picturePath, foreign);
    EXPECT_EQ(back.backPicturePath, "C:\\Pictures\\back.png");
    EXPECT_EQ(back.secondPath, "second");
    EXPECT_TRUE(back.picture);
    EXPECT_EQ(back.pictureLoaded, 1);
    // Asserted before indexing. The order matters too: the background is asked for ahead of the
    // item's own picture.
    ASSERT_EQ(loader_.asked.size(), 2u);
    EXPECT_EQ(loader_.asked[0], Path("back.png"));
    EXPECT_EQ(loader_.asked[1], foreign);
}

// A path whose file does not exist must not reach the loader. The test loader succeeds for every
// path, so a request would leave both a picture and an entry in asked.
TEST_F(PlotElementTest, MissingPictureLeavesTheItemWithout) {
    TTextEx text(nullptr);
    text.backPicturePath = "/nowhere/none.png";
    TTextEx back(nullptr);
    // Starts as loaded, so that the 0 below can only come from the read.
    back.pictureLoaded = 1;
    RoundTrip([&](HBINFILE f) { WritePlotTextEx(f, text); },
              [&](HBINFILE f, int32_t end) { ReadPlotTextEx(f, back, end); });
    EXPECT_EQ(back.pictureLoaded, 0);
    EXPECT_FALSE(back.backPicture);
    EXPECT_TRUE(loader_.asked.empty());
}

// Hand-built blocks: a window block then a text block.
std::string TextBlock(const TPlotBytes& records, bool withStart = true, int32_t statedExtra = 0) {
    TPlotBytes body = records;
    body.S(337).S(0);
    TPlotBytes block;
    if (withStart) {
        // The length covers this record's own 8 bytes, the records and the closing 337. One
        // direction record gives 8 + 6 + 4 = 18; statedExtra makes the block claim more than it
        // holds.
        block.S(336).S(4).L(static_cast<int32_t>(body.b.size()) + 8 + statedExtra);
    }
    return block.Raw(body.b).b;
}

TEST_F(PlotElementTest, DamagedAndShortRecords) {
    // An intact window block goes in front of each text block; its colour shows that it was read
    // whatever follows it.
    const std::string window = TextBlock(TPlotBytes().Rec(340, TPlotBytes().L(0x0000AA)));
    struct TCase {
        const char* name;
        std::string textBlock;
        std::string trailer; // after the text block, inside the holding record
        int flags;           // line flags set
        int32_t direction;
        // False for the last case, where the position only has to stay within the holding record.
        bool atEnd; // the reader ends at the holding record's end
    };
    // In the oversized case the payload is all ones, so a flag read from it would be counted.
    // After tag 0 a direction of 2 follows that must not replace the 1. The last case keeps 14
    // bytes, the opening record's 8 and a 6-byte direction record, then adds a record that claims
    // 200 bytes but holds 2; the direction must stay 2, not become 3.
    const TCase cases[] = {
        {"342 of length 8 sets four flags",
         TextBlock(
             TPlotBytes().Rec(342, TPlotBytes().S(1).S(1).S(1).S(1)).Rec(343, TPlotBytes().S(3))),
         "", 4, 3, true},
        {"a record of length 10001 ends the block at its stated end",
         TextBlock(TPlotBytes()
                       .Rec(343, TPlotBytes().S(2))
                       .S(342)
                       .S(10001)
                       .Raw(std::string(10001, '\1'))),
         "", 0, 2, true},
        {"tag 0 ends the block",
         TextBlock(TPlotBytes()
                       .Rec(343, TPlotBytes().S(1))
                       .Rec(0, TPlotBytes().S(3))
                       .Rec(343, TPlotBytes().S(2))),
         "", 0, 1, true},
        {"a block without 336 ends at the holding record",
         TextBlock(TPlotBytes().Rec(343, TPlotBytes().S(1)), false), "tail", 0, 1, true},
        {"a stated end past the holding record ends there",
         TextBlock(TPlotBytes().Rec(343, TPlotBytes().S(2)), true, 5000), "", 0, 2, true},
        {"a record past the holding record ends the block",
         TextBlock(TPlotBytes().Rec(343, TPlotBytes().S(2))).substr(0, 14) +
             TPlotBytes().S(343).S(200).S(3).b,
         "", 0, 2, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = window + c.textBlock + c.trailer;
        // Bytes beyond the end given to the reader let it read too far; without them the end of
        // the file would stop it and hide the error.
        WriteRaw("damaged.bin", bytes + "after");
        TText back(nullptr);
        HBINFILE f = BinOpen(Path("damaged.bin"), "rb");
        ReadPlotText(f, back, static_cast<int32_t>(bytes.size()));
        const int32_t at = BinTell(f);
        BinClose(f);
        EXPECT_EQ(back.fillColor, 0x0000AAu);
        int flags = 0;
        for (uint8_t flag : back.separator) {
            flags += flag;
        }
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(back.direction, c.direction);
        EXPECT_TRUE(at <= static_cast<int32_t>(bytes.size()));
        if (c.atEnd) {
            EXPECT_EQ(at, static_cast<int32_t>(bytes.size()));
        }
    }
}

} // namespace

} // namespace graphs_plotelementfile_test_file
