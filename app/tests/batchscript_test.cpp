/*
 * Checks the functions that turn a command file into words and values: bytes become lines, a line
 * becomes words, and a word becomes a number, an integer or a range. Text that does not fit is
 * refused with TBatchFailure, whose message quotes it. The functions need no document, but reading
 * lines depends on the process-wide code page, which its test sets and puts back.
 */
#include "app/batchscript.h"

#include "platform/codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_batchscript_test_file {

namespace {

using Words = std::vector<std::string>;
using Codec = Platform::Codec::TCodePage;

// A blank ends a word even when nothing stands before it, so two blanks give an empty word and a
// trailing blank adds one. A quote groups only at the start of a word, where a doubled quote
// inside stands for one. After the closing quote one blank is consumed, and text directly behind
// it starts a new word: "ab"cd gives ab and cd.
TEST(BatchScript, WordsSplitAtEverySingleBlankAndQuotesGroup) {
    const struct {
        std::string line;
        Words words;
    } cases[] = {
        {"SetArrayTilt ALL 30", {"SetArrayTilt", "ALL", "30"}},
        {"a  b", {"a", "", "b"}},
        {"a ", {"a", ""}},
        {" a", {"", "a"}},
        {"a\tb c", {"a\tb", "c"}},
        {"OpenVsm \"my roof.vsm\"", {"OpenVsm", "my roof.vsm"}},
        {"\"a b\"  c", {"a b", "", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"ab\"cd e", {"ab", "cd", "e"}},
        {"a\"b c\"", {"a\"b", "c\""}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(App::SplitBatchWords(c.line), c.words) << "[" << c.line << "]";
    }
    // A quote never closed would take the rest of the line for one name.
    for (const std::string open : {"\"open to the end", "MoveFile \"a b.csv c.csv", "a \"\"\""}) {
        // In the last text the first quote opens the word and the next two stand for one quote
        // character, so nothing closes it.
        EXPECT_THROW(App::SplitBatchWords(open), App::TBatchFailure) << open;
    }
}

// Command files as editors write them, in either edition: any line end, a
// file of UTF-8 with or without its mark, a file in the edition's code page.
TEST(BatchScript, CommandFileLinesEndAtAnyLineEndAndAreUtf8OrTheEditionsCodePage) {
    const struct {
        std::string bytes;
        Codec page;
        Words lines;
    } cases[] = {
        {"a\r\nb\nc", Codec::Cp1252, {"a", "b", "c"}},
        {"a\r\n", Codec::Cp1252, {"a"}},
        {"a\n\nb\n", Codec::Cp1252, {"a", "", "b"}},
        {"MoveFile t m\rMoveFile u n\r", Codec::Cp1252, {"MoveFile t m", "MoveFile u n"}},
        {"a\r\rb", Codec::Cp1252, {"a", "", "b"}},
        {"\n", Codec::Cp1252, {}},
        {"", Codec::Cp1252, {}},
        {"OpenVsm \x95\xfb\x88\xca.vsm\r\n", Codec::Cp932, {"OpenVsm 方位.vsm"}},
        {"OpenVsm caf\xe9.vsm", Codec::Cp1252, {"OpenVsm café.vsm"}},
        {"OutPowerCSV 結果.csv\nMoveFile t.txt 移動.txt\n", Codec::Cp932,
         {"OutPowerCSV 結果.csv", "MoveFile t.txt 移動.txt"}},
        {"OutPowerCSV ergebnis_ü.csv\n", Codec::Cp1252, {"OutPowerCSV ergebnis_ü.csv"}},
        {"\xEF\xBB\xBFOutPowerCSV 結果.csv\r\n", Codec::Cp1252, {"OutPowerCSV 結果.csv"}},
    };
    // The code page is shared state, so it is kept here and restored after the loop. The loop uses
    // EXPECT, which does not leave the function on a failure, so a wrong case still reaches the
    // restore.
    const Codec page = Platform::Codec::AnsiCodePage();
    for (const auto& c : cases) {
        Platform::Codec::SetAnsiCodePage(c.page);
        // Bytes that form valid UTF-8 are taken as such whatever the page is, as the Japanese
        // names under Cp1252 show. The page decides only for the rest: \xe9 before a dot is not
        // valid UTF-8 and becomes é under Cp1252.
        EXPECT_EQ(App::CommandFileLines(c.bytes), c.lines) << c.bytes;
    }
    Platform::Codec::SetAnsiCodePage(page);
}

TEST(BatchScript, NumbersAreReadInTheCLocaleAndAnythingElseFails) {
    const struct {
        std::string text;
        double value;
    } good[] = {{"30", 30}, {"-45", -45}, {"+5", 5}, {"12.5", 12.5}, {"1e2", 100}, {".5", 0.5}};
    for (const auto& c : good) {
        EXPECT_DOUBLE_EQ(App::ParseBatchNumber(c.text), c.value) << c.text;
    }
    // Several of these would pass a plain strtod, such as the leading blank, 0x10, inf and nan, so
    // the whole text has to be checked. 1e999 is beyond the range of a double.
    for (const std::string bad :
         {"", "abc", "12,5", "30x", " 30", "30 ", "0x10", "inf", "nan", "1e999", "+-1", "+"}) {
        EXPECT_THROW(App::ParseBatchNumber(bad), App::TBatchFailure) << "[" << bad << "]";
    }
    // Leading zeros do not make the number octal.
    EXPECT_EQ(App::ParseBatchInteger("007"), 7);
    EXPECT_EQ(App::ParseBatchInteger("-3"), -3);
    for (const std::string bad : {"", "3.0", "1e2", "x", "99999999999", "3 ", "\t3"}) {
        EXPECT_THROW(App::ParseBatchInteger(bad), App::TBatchFailure) << "[" << bad << "]";
    }
    // The minus is the separator, so neither end can carry a sign: -1-2 is refused, as is a third
    // number.
    const App::TBatchRange range = App::ParseBatchRange("2-4");
    EXPECT_EQ(range.First, 2);
    EXPECT_EQ(range.Last, 4);
    for (const std::string bad : {"2", "-1-2", "2-", "a-b", "2-4-6"}) {
        EXPECT_THROW(App::ParseBatchRange(bad), App::TBatchFailure) << bad;
    }
    // EXPECT_THROW would check the type alone. Catching the failure by hand allows its text to be
    // compared, and FAIL reports a call that does not throw.
    try {
        App::ParseBatchNumber("3O");
        FAIL();
    } catch (const App::TBatchFailure& failure) {
        EXPECT_STREQ(failure.what(), "'3O' is not a valid number");
    }
}

} // namespace

}  // namespace app_batchscript_test_file
