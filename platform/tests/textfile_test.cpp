#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform_textfile_test_file {

namespace {

using namespace Platform::TextFile;
using Platform::Codec::TCodePage;
using Lines = std::vector<std::string>;

// The bytes of the characters in a wide form, written here unit by unit.
std::string Wide(const std::u32string& text, TEncoding encoding, bool mark) {
    const bool little = encoding == TEncoding::Utf16Le || encoding == TEncoding::Utf32Le;
    const bool utf32 = encoding == TEncoding::Utf32Le || encoding == TEncoding::Utf32Be;
    std::string bytes;
    auto unit = [&](char32_t value, int width) {
        for (int k = 0; k < width; ++k) {
            const int shift = 8 * (little ? k : width - 1 - k);
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    if (mark) {
        unit(0xFEFF, utf32 ? 4 : 2);
    }
    for (const char32_t c : text) {
        if (utf32) {
            unit(c, 4);
        } else if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10), 2);
            unit(0xDC00 + ((c - 0x10000) & 0x3FF), 2);
        } else {
            unit(c, 2);
        }
    }
    return bytes;
}

// Every form a file reaches the program in, read through the one reader:
// the form it is told to be and its lines in UTF-8.
TEST(TextFile, EveryFormEditorsWriteIsReadLineByLine) {
    const TForm utf8{TEncoding::Utf8, TCodePage::Cp1252, false};
    const TForm utf8Marked{TEncoding::Utf8, TCodePage::Cp1252, true};
    auto form = [](TEncoding encoding, bool marked, TCodePage page = TCodePage::Cp1252) {
        return TForm{encoding, page, marked};
    };
    // A Japanese text that opens with no ASCII character, a character
    // outside the basic plane, then a command line in ASCII.
    const std::u32string japanese = U"結果\r\nOpenVsm 移動.vsm\r\n\U0001F600\n";
    const Lines japaneseLines = {"結果", "OpenVsm 移動.vsm", "\xF0\x9F\x98\x80"};
    const std::u32string ascii = U"MoveFile a b\rCatText c d\r";
    const Lines asciiLines = {"MoveFile a b", "CatText c d"};
    const struct {
        const char* what;
        std::string bytes;
        TCodePage page;
        TForm form;
        Lines lines;
    } cases[] = {
        {"LF", "a\nb\n", TCodePage::Cp1252, utf8, {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", TCodePage::Cp1252, utf8, {"a", "b"}},
        {"CR alone", "a\rb\rc", TCodePage::Cp1252, utf8, {"a", "b", "c"}},
        {"all three and empty lines", "a\r\n\rb\n\r\n\nc\r", TCodePage::Cp1252, utf8,
         {"a", "", "b", "", "", "c"}},
        {"CR before CR LF", "a\r\r\nb", TCodePage::Cp1252, utf8, {"a", "", "b"}},
        {"one line end", "\r", TCodePage::Cp1252, utf8, {""}},
        {"empty", "", TCodePage::Cp1252, utf8, {}},
        {"UTF-8 mark, ASCII", "\xEF\xBB\xBFSetArrayTilt ALL 7\r", TCodePage::Cp932,
         form(TEncoding::Utf8, true, TCodePage::Cp932),
         {"SetArrayTilt ALL 7"}},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", TCodePage::Cp1252, utf8Marked, {}},
        {"UTF-8 without mark, Japanese", "結果.csv\n移動\r", TCodePage::Cp932,
         form(TEncoding::Utf8, false, TCodePage::Cp932), {"結果.csv", "移動"}},
        {"UTF-8 without mark, accented", "ergebnis_ü.csv\r\n", TCodePage::Cp1252, utf8,
         {"ergebnis_ü.csv"}},
        {"UTF-8 with mark, Japanese", "\xEF\xBB\xBF結果\r\n", TCodePage::Cp932,
         form(TEncoding::Utf8, true, TCodePage::Cp932), {"結果"}},
        {"CP932 with Japanese", "\x93\xFA\x96\x7B\x8C\xEA\rb\r", TCodePage::Cp932,
         form(TEncoding::CodePage, false, TCodePage::Cp932), {"日本語", "b"}},
        {"CP1252 with an accent", "caf\xE9\r\n\xE9t\xE9", TCodePage::Cp1252,
         form(TEncoding::CodePage, false), {"café", "été"}},
        {"UTF-8 with an invalid byte, kept as UTF-8 by its mark", "\xEF\xBB\xBF" "a\xFF\n",
         TCodePage::Cp1252, utf8Marked, {"a\xEF\xBF\xBD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TText text = Read(c.bytes, c.page);
        EXPECT_EQ(text.Form, c.form);
        EXPECT_EQ(text.Lines, c.lines);
        EXPECT_FALSE(text.Form.IsWide());
    }

    const struct {
        TEncoding encoding;
        const char* name;
    } wide[] = {{TEncoding::Utf16Le, "UTF-16"},
                {TEncoding::Utf16Be, "UTF-16"},
                {TEncoding::Utf32Le, "UTF-32"},
                {TEncoding::Utf32Be, "UTF-32"}};
    for (const auto& w : wide) {
        for (const bool mark : {true, false}) {
            for (const bool startsJapanese : {true, false}) {
                SCOPED_TRACE(std::string(w.name) + (w.encoding == TEncoding::Utf16Le ||
                                                            w.encoding == TEncoding::Utf32Le
                                                        ? " LE"
                                                        : " BE") +
                             (mark ? " with its mark" : " without a mark") +
                             (startsJapanese ? ", Japanese first" : ", ASCII"));
                const std::string bytes =
                    Wide(startsJapanese ? japanese : ascii, w.encoding, mark);
                for (const TCodePage page : {TCodePage::Cp1252, TCodePage::Cp932}) {
                    const TText text = Read(bytes, page);
                    EXPECT_EQ(text.Form.Encoding, w.encoding);
                    EXPECT_EQ(text.Form.Marked, mark);
                    EXPECT_EQ(text.Form.MarkSize(), mark ? (w.name[4] == '1' ? 2u : 4u) : 0u);
                    EXPECT_TRUE(text.Form.IsWide());
                    EXPECT_EQ(text.Form.Name(), w.name);
                    EXPECT_EQ(text.Lines, startsJapanese ? japaneseLines : asciiLines);
                }
            }
        }
    }
}

TEST(TextFile, SingleByteLinesStayTheBytesOfTheirForm) {
    const std::string cp932 = "\x93\xFA\x96\x7B\r\x8C\xEA\r\n";
    EXPECT_EQ(RawLines(cp932, FormOf(cp932, TCodePage::Cp932)),
              (Lines{"\x93\xFA\x96\x7B", "\x8C\xEA"}));
    const std::string marked = "\xEF\xBB\xBF結\nb";
    EXPECT_EQ(RawLines(marked, FormOf(marked)), (Lines{"結", "b"}));
    EXPECT_EQ(FormOf(cp932, TCodePage::Cp932).Name(), "CP932");
    EXPECT_EQ(FormOf("caf\xE9", TCodePage::Cp1252).Name(), "CP1252");
    EXPECT_EQ(FormOf("ü").Name(), "UTF-8");
}

TEST(TextFile, DamagedWideTextsDecodeWithoutFailing) {
    // A lone surrogate, half a unit at the end, a UTF-32 unit out of range.
    EXPECT_EQ(Decode(std::string("\xFF\xFE\x00\xD8" "A\0B", 7),
                     TForm{TEncoding::Utf16Le, TCodePage::Cp1252, true}),
              "\xEF\xBF\xBD" "A\xEF\xBF\xBD");
    EXPECT_EQ(Decode(std::string("\xFF\xFE\0\0\0\0\x11\0A", 9),
                     TForm{TEncoding::Utf32Le, TCodePage::Cp1252, true}),
              "\xEF\xBF\xBD\xEF\xBF\xBD");
    // A single-byte text with a stray NUL stays a single-byte text.
    const std::string stray("DeleteTopLine A\0x\n", 18);
    EXPECT_EQ(FormOf(stray).Encoding, TEncoding::Utf8);
    EXPECT_EQ(Read(stray).Lines, Lines{std::string("DeleteTopLine A\0x", 17)});
}

} // namespace

} // namespace platform_textfile_test_file
