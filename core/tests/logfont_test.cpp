#include "core/logfont.h"
#include "platform/codec.h"

#include "scratchfile.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

namespace core_logfont_test_file {

namespace {

namespace Codec = Platform::Codec;

TEST(LogFontTest, RoundTripKeepsWhatSixteenBitsHold) {
    LOGFONT lf;
    lf.lfHeight = -12;
    lf.lfWidth = 7;
    lf.lfEscapement = -900;
    lf.lfOrientation = 450;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 0;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = ANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lf.lfFaceName = "Arial";
    TLogFont16 record;
    LogFontTo16(record, lf);
    LOGFONT back;
    LogFontFrom16(back, LogFont16FromBytes(LogFont16ToBytes(record)));
    EXPECT_EQ(back, lf);

    lf.lfHeight = 70000;
    LogFontTo16(record, lf);
    LogFontFrom16(back, record);
    EXPECT_NE(back.lfHeight, 70000);
    EXPECT_EQ(back.lfHeight, 70000 - 65536);
}

TEST(LogFontTest, RecordLayoutIsLittleEndianAndPacked) {
    LOGFONT lf;
    lf.lfHeight = -12;
    lf.lfWeight = 700;
    lf.lfCharSet = 128;
    lf.lfPitchAndFamily = FF_ROMAN;
    lf.lfFaceName = "Arial";
    TLogFont16 record;
    LogFontTo16(record, lf);
    const TLogFont16Bytes b = LogFont16ToBytes(record);
    EXPECT_EQ(b[0], 0xF4);
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_EQ(b[8], 0xBC);
    EXPECT_EQ(b[9], 0x02);
    EXPECT_EQ(b[13], 128);
    EXPECT_EQ(b[17], 0x10);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[18])), "Arial");
    EXPECT_EQ(b[49], 0);
}

TEST(LogFontTest, FaceNameIsStoredInTheAnsiCodePageAndNeverSplit) {
    LOGFONT lf;
    TLogFont16 record;
    LOGFONT back;
    {
        const PlatformTest::TCodePageScope cp932(Codec::TCodePage::Cp932);
        lf.lfFaceName = "ＭＳ Ｐゴシック";
        LogFontTo16(record, lf);
        EXPECT_EQ(std::string(record.faceName.data()), Codec::FromUtf8("ＭＳ Ｐゴシック"));
        LogFontFrom16(back, record);
        EXPECT_EQ(back.lfFaceName, "ＭＳ Ｐゴシック");

        // 16 double-byte characters are 32 bytes: 15 fit before the closing 0.
        lf.lfFaceName = "あいうえおかきくけこさしすせそた";
        LogFontTo16(record, lf);
        LogFontFrom16(back, record);
        EXPECT_EQ(back.lfFaceName, "あいうえおかきくけこさしすせそ");
        EXPECT_EQ(record.faceName[30], '\0');
    }

    // A stored name without its 0 is read to the end of the field.
    record.faceName.fill('A');
    LogFontFrom16(back, record);
    EXPECT_EQ(back.lfFaceName, std::string(32, 'A'));
}

TEST(LogFontTest, FileReadChecksWhatIsLeft) {
    TScratchFile file;
    LOGFONT lf;
    lf.lfHeight = -16;
    lf.lfFaceName = "Tahoma";
    TLogFont16 record;
    LogFontTo16(record, lf);
    ASSERT_TRUE(WriteLogFont16(file, record));
    BinWriteChar(file, 'x');
    file.Rewind();
    EXPECT_EQ(BinSize(file), 51);

    TLogFont16 read;
    ASSERT_TRUE(ReadLogFont16(file, read));
    LOGFONT back;
    LogFontFrom16(back, read);
    EXPECT_EQ(back, lf);
    EXPECT_FALSE(BinFailed(file));

    TLogFont16 untouched;
    untouched.height = 99;
    EXPECT_FALSE(ReadLogFont16(file, untouched));
    EXPECT_EQ(untouched.height, 99);
    EXPECT_TRUE(BinFailed(file));
}

} // namespace

}  // namespace core_logfont_test_file
