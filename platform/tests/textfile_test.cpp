#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
    // A single-byte text with a stray NUL stays a single-byte text; the NUL
    // reads as U+FFFD.
    const std::string stray("DeleteTopLine A\0x\n", 18);
    EXPECT_EQ(FormOf(stray).Encoding, TEncoding::Utf8);
    EXPECT_EQ(Read(stray).Lines, Lines{"DeleteTopLine A\xEF\xBF\xBDx"});
}

// Where a text's NUL bytes fall does not mistake one form for another: a
// single-byte text with a NUL just after a line end (LF and NUL make one
// UTF-16 unit of a line end) is no UTF-16, and a UTF-16 text of one
// character a line or of line ends only (two units make one UTF-32 unit
// of an unassigned plane) is no UTF-32.
TEST(TextFile, NulBytesDoNotMistakeOneFormForAnother) {
    const struct {
        const char* what;
        std::string bytes;
        TEncoding encoding;
        Lines lines;
    } cases[] = {
        {"a NUL after an LF at an even place", std::string("OpenVsm ab.vsm\n\0SaveVsm\nMinimize\n", 33),
         TEncoding::Utf8, {"OpenVsm ab.vsm", "\xEF\xBF\xBDSaveVsm", "Minimize"}},
        {"a NUL before an LF at an odd place",
         std::string("OpenVsm ab.vsm\0\nSaveVsm\nMinimize 1\nMinimize\n", 44), TEncoding::Utf8,
         {"OpenVsm ab.vsm\xEF\xBF\xBD", "SaveVsm", "Minimize 1", "Minimize"}},
        {"a NUL after the last line end", std::string("a,12\nb,34\nc,56\nd,7\n\0", 20),
         TEncoding::Utf8, {"a,12", "b,34", "c,56", "d,7", "\xEF\xBF\xBD"}},
        {"UTF-16 LE, one character a line", Wide(U"1\n2\n3\n4\n", TEncoding::Utf16Le, false),
         TEncoding::Utf16Le, {"1", "2", "3", "4"}},
        {"UTF-16 LE, line ends only", Wide(U"\r\n\r\n", TEncoding::Utf16Le, false),
         TEncoding::Utf16Le, {"", ""}},
        {"UTF-16 BE, one character a line", Wide(U"1\n2\n", TEncoding::Utf16Be, false),
         TEncoding::Utf16Be, {"1", "2"}},
        {"UTF-32 LE outside the basic plane", Wide(U"\U0001F600\n\U00020000\n", TEncoding::Utf32Le, false),
         TEncoding::Utf32Le, {"\xF0\x9F\x98\x80", "\xF0\xA0\x80\x80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const TCodePage page : {TCodePage::Cp1252, TCodePage::Cp932}) {
            const TText text = Read(c.bytes, page);
            EXPECT_EQ(text.Form.Encoding, c.encoding);
            EXPECT_EQ(text.Lines, c.lines);
        }
    }
}

// The lines of a text read piece by piece, from a source that gives at most
// the chunk's bytes at a time.
struct TPieces {
    std::string_view Bytes;
    std::size_t Given = 0;
    std::ptrdiff_t operator()(char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, Bytes.size() - Given);
        std::copy_n(Bytes.data() + Given, n, buffer);
        Given += n;
        return static_cast<std::ptrdiff_t>(n);
    }
};

Lines Streamed(std::string_view bytes, TCodePage page, std::size_t chunk, TForm* form = nullptr) {
    TLineReader reader(TPieces{bytes}, page, chunk);
    Lines lines;
    std::string line;
    while (reader.Next(line)) {
        lines.push_back(line);
    }
    EXPECT_FALSE(reader.Failed());
    if (form) {
        *form = reader.Form();
    }
    return lines;
}

// Read piece by piece, every text gives the form and the lines the whole
// text gives, whatever the pieces cut: a CR LF, a character of UTF-8 or of
// the code page, a unit of UTF-16 or UTF-32, a surrogate pair.
TEST(TextFile, ReadPieceByPieceGivesTheLinesOfTheWholeText) {
    const std::u32string texts[] = {U"結果\r\nOpenVsm 移動.vsm\r\n\U0001F600\n", U"a\rb\r\r\nc",
                                    U"x\r\n\r\n\ny\r", U"\U0001F600\U0001F601\r\U0001F602"};
    // Each text repeated past the first 64 KiB, whose form the reader tells
    // before it splits lines, so that the pieces after them cut everywhere.
    const auto longer = [](std::string_view mark, std::string_view body) {
        std::string bytes(mark);
        while (bytes.size() < TLineReader::kFormProbe + 64) {
            bytes += body;
        }
        return bytes;
    };
    std::vector<std::string> cases = {
        std::string(TLineReader::kFormProbe + 1, '\r'),
        longer("", "a\r\nb\r\n"),
        longer("", "a\rb\rc"),
        longer("", "a\r\n\rb\n\r\n\nc\r"),
        longer("\xEF\xBB\xBF", "結果.csv\r\n移動\r"),
        longer("", "結果.csv\n移動\r"),
        longer("", "\x93\xFA\x96\x7B\x8C\xEA\rb\r\n\x93\xFA"),
        longer("", "caf\xE9\r\n\xE9t\xE9"),
        longer("\xEF\xBB\xBF", "a\xFF\n"),
        longer("", std::string("DeleteTopLine A\0x\n", 18)),
        std::string("\xFF\xFE\x00\xD8" "A\0B", 7), // damaged UTF-16
        "",
        "a\r\nb",
    };
    for (const std::u32string& text : texts) {
        std::u32string repeated;
        while (repeated.size() < TLineReader::kFormProbe / 2 + 64) {
            repeated += text;
        }
        for (const TEncoding e :
             {TEncoding::Utf16Le, TEncoding::Utf16Be, TEncoding::Utf32Le, TEncoding::Utf32Be}) {
            cases.push_back(Wide(repeated, e, true));
            cases.push_back(Wide(repeated, e, false));
        }
    }
    for (const std::string& bytes : cases) {
        for (const TCodePage page : {TCodePage::Cp1252, TCodePage::Cp932}) {
            const TText whole = Read(bytes, page);
            for (const std::size_t chunk : {1, 2, 3, 5, 4096}) {
                SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 40)) + " (" +
                             std::to_string(bytes.size()) + " bytes) in pieces of " +
                             std::to_string(chunk));
                TForm form;
                EXPECT_EQ(Streamed(bytes, page, chunk, &form), whole.Lines);
                EXPECT_EQ(form, whole.Form);
            }
        }
    }
}

// A long text is read only as far as the lines taken need, a line longer
// than the limit is cut there, and a source that fails ends the lines.
TEST(TextFile, PieceByPieceReadsOnlyWhatTheLinesNeed) {
    std::string big;
    for (int i = 0; big.size() < 4 * TLineReader::kFormProbe; ++i) {
        big += "row " + std::to_string(i) + "\r\n";
    }
    TPieces pieces{big};
    {
        TLineReader reader(std::ref(pieces), TCodePage::Cp1252, 4096);
        std::string line;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(reader.Next(line));
            EXPECT_EQ(line, "row " + std::to_string(i));
        }
        EXPECT_EQ(reader.BytesRead(), TLineReader::kFormProbe);
        EXPECT_EQ(pieces.Given, TLineReader::kFormProbe);
    }

    // The limit cuts a long first line; the next line follows it.
    const std::string header = std::string(5000, 'x') + "\r\nnext\r\n";
    TLineReader cut(TPieces{header}, TCodePage::Cp1252, 7);
    std::string line;
    ASSERT_TRUE(cut.Next(line, 1023));
    EXPECT_EQ(line, std::string(1023, 'x'));
    ASSERT_TRUE(cut.Next(line, 1023));
    EXPECT_EQ(line, "next");
    EXPECT_FALSE(cut.Next(line, 1023));
    // A line of just the limit is whole.
    TLineReader exact(TPieces{"abc\ndef"}, TCodePage::Cp1252, 2);
    ASSERT_TRUE(exact.Next(line, 3));
    EXPECT_EQ(line, "abc");
    ASSERT_TRUE(exact.Next(line, 3));
    EXPECT_EQ(line, "def");
    EXPECT_FALSE(exact.Next(line, 3));

    // UTF-8 past the first 64 KiB whose character the probe cuts is UTF-8.
    std::string straddling(TLineReader::kFormProbe - 1, 'a');
    straddling += "ü\r\n";
    TForm form;
    EXPECT_EQ(Streamed(straddling, TCodePage::Cp1252, 4096, &form),
              Lines{std::string(TLineReader::kFormProbe - 1, 'a') + "ü"});
    EXPECT_EQ(form.Encoding, TEncoding::Utf8);

    int calls = 0;
    TLineReader failing(
        [&calls](char* buffer, std::size_t) -> std::ptrdiff_t {
            if (calls++ > 0) {
                return -1;
            }
            std::copy_n("a\nb", 3, buffer);
            return 3;
        },
        TCodePage::Cp1252);
    ASSERT_TRUE(failing.Next(line));
    EXPECT_EQ(line, "a");
    ASSERT_TRUE(failing.Next(line));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(failing.Next(line));
    EXPECT_TRUE(failing.Failed());
}

} // namespace

} // namespace platform_textfile_test_file
