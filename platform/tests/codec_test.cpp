/*
 * Checks the conversions between UTF-8 and the Windows code pages against byte strings written out
 * by hand. FromUtf8 and ToUtf8 are the base: the test of the first character not held compares its
 * answers with what they write and read back, and the lengths and cuts count the bytes of the page
 * named. Calls that name no page use the process-wide ANSI page, which the last test changes and
 * puts back.
 */
#include "platform/codec.h"

#include <gtest/gtest.h>

namespace platform_codec_test_file {

using namespace Platform::Codec;

TEST(Codec, CodePageFollowsLocale) {
    EXPECT_EQ(CodePageForLocale("JPN"), TCodePage::Cp932);
    EXPECT_EQ(CodePageForLocale("KOR"), TCodePage::Cp949);
    EXPECT_EQ(CodePageForLocale("TWN"), TCodePage::Cp950);
    EXPECT_EQ(CodePageForLocale("USA"), TCodePage::Cp1252);
    EXPECT_EQ(CodePageForLocale("ENG"), TCodePage::Cp1252);
}

TEST(Codec, RoundTripsThroughCodePages) {
    struct Case {
        TCodePage page;
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {TCodePage::Cp932, "日本語", "\x93\xFA\x96\x7B\x8C\xEA"},
        // The characters plain Shift-JIS gets wrong: wave dash, circled one, 髙, backslash.
        {TCodePage::Cp932, "～①髙\\", "\x81\x60\x87\x40\xFB\xFC\x5C"},
        {TCodePage::Cp932, "ｱ", "\xB1"},
        {TCodePage::Cp1252, "café €", "caf\xE9 \x80"},
        {TCodePage::Cp949, "한국", "\xC7\xD1\xB1\xB9"},
        {TCodePage::Cp950, "中文", "\xA4\xA4\xA4\xE5"},
    };
    // Both directions run on the same pair, so a row needs a text with one spelling in each
    // encoding. The half-width ｱ shows the change in size: three bytes of UTF-8, one byte in
    // CP932.
    for (const Case& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8, c.page), c.bytes) << c.utf8;
        EXPECT_EQ(ToUtf8(c.bytes, c.page), c.utf8) << c.utf8;
    }
}

TEST(Codec, InvalidInputIsReplacedNotFatal) {
    // A lone lead byte, an invalid trail, an undefined byte of CP1252.
    EXPECT_EQ(ToUtf8("A\x82", TCodePage::Cp932), "A\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8("\x82 B", TCodePage::Cp932), "\xEF\xBF\xBD B");
    // The pair goes as a whole and gives one U+FFFD, whereas the blank above cannot be a trail
    // byte and is kept. The literal is split because a B straight after \x80 would be read as
    // another hexadecimal digit.
    EXPECT_EQ(ToUtf8("\x85\x80" "B", TCodePage::Cp932), "\xEF\xBF\xBD" "B");
    EXPECT_EQ(ToUtf8("x\x81y", TCodePage::Cp1252).substr(0, 1), "x");
    // Characters the code page lacks and broken UTF-8 become '?'.
    EXPECT_EQ(FromUtf8("a€b", TCodePage::Cp932), "a?b");
    // Broken UTF-8 is counted by the byte: the two bytes left of a three-byte character give two
    // marks. A whole character the page lacks gives one, so the six bytes of 日本 below give two as
    // well.
    EXPECT_EQ(FromUtf8("a\xE6\x97" "b", TCodePage::Cp932), "a??b");
    EXPECT_EQ(FromUtf8("日本", TCodePage::Cp1252), "??");
    EXPECT_EQ(SanitizeUtf8("ok\xC0\xAF"), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The first character a code page cannot hold is the one its writer turns
// into "?": checked against the writer itself over each character.
TEST(Codec, TheFirstCharacterNotHeldIsTheOneWrittenAsAQuestionMark) {
    struct Case {
        TCodePage page;
        std::string utf8;
        std::string notHeld;
    };
    const Case cases[] = {
        {TCodePage::Cp1252, "plain ? text", ""},
        {TCodePage::Cp1252, "Résumé €", ""},
        {TCodePage::Cp1252, "Résumé 太陽光", "太"},
        {TCodePage::Cp1252, "山田邸", "山"},
        {TCodePage::Cp932, "山田邸 太陽光 <&>", ""},
        {TCodePage::Cp932, "Müller é 太陽", "ü"},
        {TCodePage::Cp932, "太陽 😀", "😀"},
        {TCodePage::Utf8, "Müller 太陽 😀", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstCharacterNotHeld(c.utf8, c.page), c.notHeld) << c.utf8;
        // The oracle: the writer keeps the text up to that character.
        const std::size_t at = c.notHeld.empty() ? c.utf8.size() : c.utf8.find(c.notHeld);
        // A character the page lacks would come back as "?", so equality shows that everything
        // before the cut is held. In "Résumé 太陽光" the cut is at byte 9, each é taking two bytes.
        EXPECT_EQ(ToUtf8(FromUtf8(c.utf8.substr(0, at), c.page), c.page), c.utf8.substr(0, at));
        if (!c.notHeld.empty()) {
            EXPECT_EQ(FromUtf8(c.notHeld, c.page), "?");
        }
    }
}

TEST(Codec, LengthsCountEncodedBytes) {
    // Three kanji of two bytes and three letters of one: 3 * 2 + 3 = 9.
    EXPECT_EQ(EncodedLength("日本語abc", TCodePage::Cp932), 9u);
    EXPECT_EQ(EncodedLength("ｱｲ", TCodePage::Cp932), 2u);
    EXPECT_EQ(EncodedLength("café", TCodePage::Cp1252), 4u);
}

TEST(Codec, TruncationNeverSplitsACharacter) {
    // Two kanji fill four bytes; the fifth could only hold half of the next, so the result stays
    // one byte under the limit.
    EXPECT_EQ(TruncateEncoded("日本語", 5, TCodePage::Cp932), "日本");
    EXPECT_EQ(TruncateEncoded("日本語", 6, TCodePage::Cp932), "日本語");
    EXPECT_EQ(TruncateEncoded("a日", 2, TCodePage::Cp932), "a");
    EXPECT_EQ(TruncateEncoded("abcdef", 3, TCodePage::Cp1252), "abc");
    EXPECT_EQ(TruncateEncoded("", 3, TCodePage::Cp932), "");
    // Here the limit counts UTF-8 bytes: 日 takes three and the fourth is left unused.
    EXPECT_EQ(TruncateUtf8("日本", 4), "日");
    EXPECT_EQ(TruncateUtf8("日本", 6), "日本");
}

TEST(Codec, AnsiCodePageIsProcessWide) {
    const TCodePage saved = AnsiCodePage();
    SetAnsiCodePage(TCodePage::Cp932);
    EXPECT_EQ(FromUtf8("日"), "\x93\xFA");
    SetAnsiCodePage(TCodePage::Cp1252);
    EXPECT_EQ(FromUtf8("é"), "\xE9");
    // Reached even when a check above fails, since EXPECT does not leave the test; an ASSERT there
    // could leave later tests with the wrong page.
    SetAnsiCodePage(saved);
}

}  // namespace platform_codec_test_file
