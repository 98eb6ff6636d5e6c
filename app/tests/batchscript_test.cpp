#include "app/batchscript.h"

#include "platform/codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_batchscript_test_file {

namespace {

using Words = std::vector<std::string>;
using Codec = Platform::Codec::TCodePage;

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
        EXPECT_THROW(App::SplitBatchWords(open), App::TBatchFailure) << open;
    }
}

TEST(BatchScript, LinesEndWithLfOrCrLfAndAreDecodedFromTheCodePage) {
    const struct {
        std::string bytes;
        Words lines;
    } cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}}, {"a\r\n", {"a"}}, {"a\n\nb\n", {"a", "", "b"}},
        {"a\rb\r", {"a\rb\r"}},         {"\n", {""}},     {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(App::SplitRawLines(c.bytes), c.lines);
    }
    const Codec page = Platform::Codec::AnsiCodePage();
    Platform::Codec::SetAnsiCodePage(Codec::Cp932);
    EXPECT_EQ(App::SplitBatchLines("OpenVsm \x95\xfb\x88\xca.vsm\r\n"), Words{"OpenVsm 方位.vsm"});
    Platform::Codec::SetAnsiCodePage(Codec::Cp1252);
    EXPECT_EQ(App::SplitBatchLines("OpenVsm caf\xe9.vsm"), Words{"OpenVsm café.vsm"});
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
    for (const std::string bad :
         {"", "abc", "12,5", "30x", " 30", "30 ", "0x10", "inf", "nan", "1e999", "+-1", "+"}) {
        EXPECT_THROW(App::ParseBatchNumber(bad), App::TBatchFailure) << "[" << bad << "]";
    }
    EXPECT_EQ(App::ParseBatchInteger("007"), 7);
    EXPECT_EQ(App::ParseBatchInteger("-3"), -3);
    for (const std::string bad : {"", "3.0", "1e2", "x", "99999999999", "3 ", "\t3"}) {
        EXPECT_THROW(App::ParseBatchInteger(bad), App::TBatchFailure) << "[" << bad << "]";
    }
    const App::TBatchRange range = App::ParseBatchRange("2-4");
    EXPECT_EQ(range.First, 2);
    EXPECT_EQ(range.Last, 4);
    for (const std::string bad : {"2", "-1-2", "2-", "a-b", "2-4-6"}) {
        EXPECT_THROW(App::ParseBatchRange(bad), App::TBatchFailure) << bad;
    }
    try {
        App::ParseBatchNumber("3O");
        FAIL();
    } catch (const App::TBatchFailure& failure) {
        EXPECT_STREQ(failure.what(), "'3O' is not a valid number");
    }
}

} // namespace

}  // namespace app_batchscript_test_file
