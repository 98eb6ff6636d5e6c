// Placeholder signatures and the type-checked formatter.

#include "localisation/dovuvaz_resourcestring_ini.h"
#include "localisation/dovuvaz_vesmira_ini.h"
#include "localisation/formattext.h"
#include "localisation/textreport.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace localisation_formattext_test_file {

namespace {

using Localisation::FormatSignature;
using Localisation::FormatText;

struct TSignatureCase {
    const char* text;
    // One letter per argument: 'd' for whole numbers and characters, 'f' for floating point, 's'
    // for text. A '*' counts as a 'd' of its own, so "%.*f" gives "df". '?' stands for an argument
    // that no placeholder names, as argument 0 of "%1:s only", or that two placeholders want as
    // different types. "!" is the result for an index not below the text's length: "%3:s" has 4
    // bytes and may name argument 3, "%4:s" may not name argument 4.
    const char* signature;
};

TEST(FormatSignature, ListsArgumentTypesInOrder) {
    const TSignatureCase cases[] = {
        {"plain", ""},
        {"100%% sure", ""},
        {"%2d/%2d %02d:%02d...\\nContinue?", "dddd"},
        {"region %s", "s"},
        {"Max Power, %8.2f,[ W ]%s", "fs"},
        {"消費税(%g%%)", "f"},
        {"%x %X %o %u %i %c", "dddddd"},
        {"%e %E %G %a", "ffff"},
        {"%ld %lld %hd %I64d %lf %ls", "ddddfs"},
        {"%-10s|%+5d|% d|%#x", "sddd"},
        {"%*d and %.*f", "dddf"},
        // A '%' that starts no placeholder is text.
        {"(Shadow Density %d[%])", "d"},
        {"%d %", "d"},
        {"下限(%)", ""},
        {"[%/K]", ""},
        {"50% discount", "d"}, // "% d" is a placeholder with the blank flag
        {"%n %p %q", ""},
        // Indexed placeholders address arguments; later ones continue after them.
        {"%1:s before %0:s", "ss"},
        {"%0:d %s", "ds"},
        {"%1:s only", "?s"},
        {"%0:s %0:d", "?"},
        {"%0:s %0:s", "s"},
        // An index a text of its length cannot need matches no signature,
        // without a signature of that many '?' being spelt out.
        {"%3:s", "???s"},
        {"%4:s", "!"},
        {"%999999999:d", "!"},
        {"%0:s %999999999:s %s", "!"},
    };
    for (const TSignatureCase& c : cases) {
        // The text is added to the message because all cases share this one line and a failure
        // would not show which one it was.
        EXPECT_EQ(FormatSignature(c.text), c.signature) << c.text;
    }
}

struct TFormatCase {
    // Holds the finished result, so all calls of a table have run before the first comparison.
    std::string got;
    const char* want;
};

TEST(FormatText, FormatsLikeThePlatformPrint) {
    // Has to stand before the table, whose initialisers already call FormatText. The padding
    // depends on the code page: 影 is 2 bytes in Shift-JIS, so "%6s" puts 4 blanks before it.
    LocalisationTest::TCodePageScope cp932(Platform::Codec::TCodePage::Cp932);
    const TFormatCase cases[] = {
        {FormatText("%2d/%2d %02d:%02d", 3, 7, 9, 5), " 3/ 7 09:05"},
        {FormatText("%4d/%2d/%2d/", 2024, 12, 31), "2024/12/31/"},
        {FormatText("%d INV, %d Parallel, %d Series", 2, 3, 10), "2 INV, 3 Parallel, 10 Series"},
        {FormatText("%s を削除します。", "敷地1"), "敷地1 を削除します。"},
        {FormatText("消費税(%g%%)", 8.0), "消費税(8%)"},
        {FormatText("Max Power, %8.2f,[ W ]%s", 1234.5, std::string("\r\n")),
         "Max Power,  1234.50,[ W ]\r\n"},
        {FormatText("%.2f|%6.3f|%e", 0.125, -1.0, 12345.0), "0.12|-1.000|1.234500e+04"},
        {FormatText("%x|%X|%o|%u|%5.3d|%-4d|%+d", 255, 255, 8, 7u, 7, 7, 7),
         "ff|FF|10|7|  007|7   |+7"},
        {FormatText("%x", -1), "ffffffff"},
        {FormatText("%x", std::int64_t{-1}), "ffffffffffffffff"},
        {FormatText("%c%c", 'A', 0x3042), "Aあ"},
        {FormatText("%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 2.25), "   1|2  |2.2"},
        {FormatText("(Shadow Density %d[%])", 30), "(Shadow Density 30[%])"},
        {FormatText("%d %", 5), "5 %"},
        {FormatText("%1:s, %0:s", "a", "b"), "b, a"},
        {FormatText("%0:s %s %0:s", "a", "b"), "a b a"},
        {FormatText("no placeholders"), "no placeholders"},
        {FormatText("%s", std::string_view("view")), "view"},
        {FormatText("%s", static_cast<const char*>(nullptr)), ""},
        // Widths and precisions of texts count Shift-JIS bytes: 2 per kanji.
        {FormatText("[%6s]", "影"), "[    影]"},
        {FormatText("[%-6s]", "影"), "[影    ]"},
        {FormatText("[%.3s]", "影響"), "[影]"},
        {FormatText("[%.2s]", "ab影"), "[ab]"},
    };
    for (const TFormatCase& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

// Gathers the reports of one test. Because a faulty text is reported once, the memory of reported
// texts is cleared before and after each test; otherwise a text used earlier would stay silent
// here and the counts would be wrong.
class FormatTextFaults : public ::testing::Test {
protected:
    void SetUp() override {
        Localisation::ForgetReportedTexts();
        // The handler keeps a pointer to this fixture, so TearDown has to take it out before the
        // fixture is destroyed.
        Localisation::SetTextReportHandler([this](const std::string& m) { reports.push_back(m); });
    }
    void TearDown() override {
        Localisation::SetTextReportHandler(nullptr);
        Localisation::ForgetReportedTexts();
    }
    std::vector<std::string> reports;
};

// A placeholder is judged on its own: "%d/%d" with the single argument 1 gives "1/%d", the first
// one filled and the second left as written. Numbers are not converted between kinds either, so
// "%.2f" refuses the whole number 3.
TEST_F(FormatTextFaults, PlaceholderWithoutAFittingArgumentStaysAsItIs) {
    const TFormatCase cases[] = {
        {FormatText("region %s", 5), "region %s"}, {FormatText("%d items", "five"), "%d items"},
        {FormatText("%.2f kW", 3), "%.2f kW"},     {FormatText("%d/%d", 1), "1/%d"},
        {FormatText("%s and %s"), "%s and %s"},    {FormatText("%*d", "x", 5), "%*d"},
        {FormatText("%n%p", 1, 2), "%n%p"},        {FormatText("%3:s", "a"), "%3:s"},
    };
    for (const TFormatCase& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
    // Eight calls, seven faulty texts. "%s and %s" lacks two arguments and still adds one report,
    // since the count goes by text and not by placeholder.
    EXPECT_EQ(reports.size(), 7u); // "%n%p" is plain text, nothing is wrong with it
    // The same faulty text is reported once.
    FormatText("region %s", 5);
    EXPECT_EQ(reports.size(), 7u);
}

TEST_F(FormatTextFaults, ExtraArgumentsAreIgnored) {
    EXPECT_EQ(FormatText("%d", 1, 2, "x"), "1");
    EXPECT_TRUE(reports.empty());
}

TEST_F(FormatTextFaults, HugeFieldsAreCut) {
    // Three fields go over the limit: a width, a precision, and a width that comes in through the
    // '*' argument. They share one text, hence the single report below.
    const std::string wide = FormatText("%999999999d|%.999999999f|%*s", 1, 2.0, 100000000, "x");
    const std::size_t w = Localisation::kMaxFieldWidth;
    EXPECT_EQ(wide.size(), w + 1 + (2 + w) + 1 + w); // "2." and w decimals in the middle
    EXPECT_EQ(reports.size(), 1u);
}

} // namespace

namespace {

// Every built-in format text takes arguments of its signature without a fault,
// and arguments of the wrong kinds are caught.
template <class TTable> void ExpectEveryDefaultFormats(std::vector<std::string>& reports) {
    // Runs over the built-in texts of a table type, so a new entry whose stored signature does not
    // fit its text fails here under its section and key.
    for (const Localisation::TStringEntry& e : TTable::Catalogue()) {
        const std::string sig = e.signature;
        if (sig.empty()) {
            continue;
        }
        std::vector<Localisation::TFormatArg> good, bad;
        // For the signature "fs" this builds good = {2.5, "T"} and bad = {"T", 7}. Both lists have
        // the full length, so a fault can come from the kind of an argument but not from a missing
        // one.
        for (char c : sig) {
            good.push_back(c == 'd'   ? Localisation::TFormatArg(7)
                           : c == 'f' ? Localisation::TFormatArg(2.5)
                                      : Localisation::TFormatArg("T"));
            bad.push_back(c == 's' ? Localisation::TFormatArg(7) : Localisation::TFormatArg("T"));
        }
        // Needed for each entry: two entries may share the same text, and the second would then
        // give no report for its wrong arguments.
        Localisation::ForgetReportedTexts();
        reports.clear();
        Localisation::FormatTextArgs(e.text, good);
        EXPECT_TRUE(reports.empty()) << e.section << "/" << e.key;
        Localisation::FormatTextArgs(e.text, bad);
        // All arguments are wrong here, yet one text gives exactly one report.
        EXPECT_EQ(reports.size(), 1u) << e.section << "/" << e.key;
    }
}

// The fixture's own vector is handed over because the installed handler writes into it; another
// vector would stay empty and hide faults.
TEST_F(FormatTextFaults, EveryBuiltInFormatTextTakesItsSignature) {
    ExpectEveryDefaultFormats<Dovuvaz_VesmiraIni>(reports);
    ExpectEveryDefaultFormats<Dovuvaz_resourcestringIni>(reports);
}

} // namespace

}  // namespace localisation_formattext_test_file
