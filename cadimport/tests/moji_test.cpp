/*
 * Writes a text record to a file and reads it back, then feeds the reader short hand-made records.
 * A record is a run of numbered sections closed by an end section; the sections built here carry
 * the text under 3, the position under 4 and the font under 5. Whatever a record leaves out must
 * come back as a default, and a record that breaks off is reported by the result of Read, not by a
 * message.
 */
#include "cadimport/moji.h"
#include "cadimport/tests/cadtestfile.h"
#include "core/programstate.h"
#include "core/tests/recordingsink.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

namespace cadimport_moji_test_file {

namespace {

using namespace CadTest;
namespace Codec = Platform::Codec;

TEST(MojiRecord, RoundTripWithAJapaneseFace) {
    // Sets Shift-JIS as the code page for the whole test, so the Japanese layer, text and face
    // name are written and read back in the same page.
    const PlatformTest::TCodePageScope cp932(Codec::TCodePage::Cp932);
    TMoji text;
    text.Kind = 0;
    text.LayerName = "寸法";
    text.Color = 0x00FF00;
    text.Text = "屋根 10%";
    text.Position.Set(1.5, -2.25);
    text.Font.lfFaceName = "ＭＳ ゴシック";
    text.Font.lfCharSet = SHIFTJIS_CHARSET;
    text.Font.lfEscapement = -450;
    text.Font.lfHeight = -16;
    text.Height = 0.3f;
    const std::string bytes = Written([&](HBINFILE f) { text.Write(f); });
    // Only the first eight bytes of a font section with a 60-byte body are searched for, so the
    // check does not depend on the font's contents.
    EXPECT_NE(bytes.find(Section(5, std::string(60, '\0')).substr(0, 8)), std::string::npos);
    EXPECT_NE(bytes.find(Codec::FromUtf8("ＭＳ ゴシック")), std::string::npos);

    TMoji back;
    TRecordingSink sink;
    ReadBytes(bytes, [&](HBINFILE f) { back.Read(f); });
    EXPECT_TRUE(sink.Shown().empty());
    EXPECT_EQ(back.Font, text.Font);
    EXPECT_EQ(back.Text, text.Text);
    EXPECT_EQ(back.LayerName, "寸法");
    EXPECT_EQ(back.Position.y, -2.25);
    EXPECT_EQ(back.Height, 0.3f);
    EXPECT_EQ(back.Kind, 0);
}

TEST(MojiRecord, TextAndEndOnlyGivesTheDefaultFont) {
    TMoji back;
    // A value set beforehand shows that Read clears the record first: the file holds no height,
    // and -1 comes back rather than 4.
    back.Height = 4.0f;
    ReadBytes(Section(3, std::string("abc") + '\0') + EndSection(),
              [&](HBINFILE f) { back.Read(f); });
    EXPECT_EQ(back.Text, "abc");
    EXPECT_EQ(back.Height, -1.0f);
    EXPECT_EQ(back.Font.lfHeight, 12);
    EXPECT_EQ(back.Font.lfWeight, 400);
    EXPECT_EQ(back.Font.lfPitchAndFamily, 16);
    // The default face is taken from the program's state, so the test follows that setting instead
    // of naming a font.
    EXPECT_EQ(back.Font.lfFaceName, ProgramState().FontName);
    EXPECT_EQ(back.Kind, -1);
}

TEST(MojiRecord, ARecordEndingBeforeItsEndSaysSoAndKeepsWhatWasRead) {
    // The reader of the whole list reports it, once (the plan's underlay).
    TRecordingSink sink;
    TMoji back;
    TReadResult result = TReadResult::Ok;
    // Both sections are complete but no end section follows, so the reader meets the end of the
    // file where the next section should start.
    ReadBytes(Section(3, std::string("cut") + '\0') + Section(4, F32(2.0f) + F32(3.0f)),
              [&](HBINFILE f) { result = back.Read(f); });
    EXPECT_EQ(result, TReadResult::EndOfFile);
    EXPECT_TRUE(sink.Shown().empty());
    EXPECT_EQ(back.Text, "cut");
    EXPECT_EQ(back.Position.x, 2.0);
}

} // namespace

}  // namespace cadimport_moji_test_file
