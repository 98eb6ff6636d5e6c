// Texts a file kept as one edition gave them, shown in the current edition's
// words: found by the key whose current text stands in their place, against
// the built-in texts and every language file of the language folder.

#include "localisation/editiontexts.h"
#include "localisation/transstring.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace localisation_editiontexts_test_file {

namespace {

using LocalisationTest::TScratchFolder;
using LocalisationTest::WriteBytes;
using Translation::ShownStoredText;

const std::string kBom = "\xEF\xBB\xBF";

// A program folder with an English and a Japanese language file; the
// translation object reads the one setting.ini names.
class EditionTexts : public ::testing::Test {
protected:
    EditionTexts() {
        std::filesystem::create_directories(program_.Path() / "Lang");
        WriteBytes(program_.File("Lang/english.ini"),
                   "[Report]\nTime=Time\nMaxTime=Time of maximum\n[Quantity]\nTime=Time\n"
                   "[ChName]\nkoritu=PV Efficiency\nsysksu=Performance ratio\n"
                   "[TotalPrint]\nDefaultFreeTitle=[Title]\nDefaultFreeWords=[Words]\\n[more]\n");
        WriteBytes(program_.File("Lang/japanese.ini"),
                   kBom + "[Report]\nTime=時刻\nMaxTime=最大値の時刻\n[Quantity]\nTime=時間\n"
                          "[ChName]\nkoritu=変換効率\nsysksu=システム出力係数\n"
                          "[TotalPrint]\nDefaultFreeTitle=[タイトル]\n"
                          "DefaultFreeWords=[言葉]\\n[続き]\n");
    }
    ~EditionTexts() override { Translation::ResetTransString(); }
    void Edition(const std::string& file) {
        WriteBytes(program_.File("setting.ini"), "[Language]\nDirectory=Lang/\nFile=" + file + "\n");
        Translation::ResetTransString(
            std::make_unique<Translation::TTransString>(program_.Path().string() + "/"));
    }
    const Dovuvaz_VesmiraIni& Texts() const { return *Translation::TransString().GetVesmiraIni(); }
    TScratchFolder program_;
};

TEST_F(EditionTexts, AnEditionsTextOfTheKeyReadsInTheCurrentOne) {
    Edition("japanese.ini");
    const Dovuvaz_VesmiraIni& t = Texts();
    ASSERT_EQ(t.Report.Time, "時刻");
    ASSERT_EQ(t.Quantity.Time, "時間");
    const struct {
        const char* name;
        std::string stored;
        std::string current;
        std::string shown;
    } cases[] = {
        // One English text of two keys: each place gets its own key's Japanese.
        {"the report's time", "Time", t.Report.Time, "時刻"},
        {"the quantity's time", "Time", t.Quantity.Time, "時間"},
        {"the English file's text", "Time of maximum", t.Report.MaxTime, "最大値の時刻"},
        {"the built-in text", "terms of Max", t.Report.MaxTime, "最大値の時刻"},
        {"a placeholder", "[Title]", t.TotalPrint.DefaultFreeTitle, "[タイトル]"},
        // The file holds the line break as CR LF, the tables as "\n".
        {"two lines", "[Words]\r\n[more]", "[言葉]\r\n[続き]", "[言葉]\r\n[続き]"},
        {"the current text", "時刻", t.Report.Time, "時刻"},
        {"typed by the user", "Hour of the day", t.Report.Time, "Hour of the day"},
        {"another key's text", "[Title]", t.Report.Time, "[Title]"},
        {"no key has the current text", "Time", "Zeit", "Time"},
        {"empty", "", t.Report.Time, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownStoredText(c.stored, c.current), c.shown) << c.name;
    }
}

// Both channels are "PV Efficiency" in the built-in texts; the English file
// calls the second "Performance ratio". A file that the English edition saved
// with the built-in names keeps them there (they are its own words, of the
// first channel), and the Japanese edition names each channel.
TEST_F(EditionTexts, ATextOfTheEditionInEffectStaysAsItIs) {
    Edition("english.ini");
    EXPECT_EQ(ShownStoredText("PV Efficiency", Texts().ChName.sysksu), "PV Efficiency");
    EXPECT_EQ(ShownStoredText("システム出力係数", Texts().ChName.sysksu), "Performance ratio");
    Edition("japanese.ini");
    EXPECT_EQ(ShownStoredText("PV Efficiency", Texts().ChName.sysksu), "システム出力係数");
    EXPECT_EQ(ShownStoredText("PV Efficiency", Texts().ChName.koritu), "変換効率");
}

TEST_F(EditionTexts, TheJapaneseEditionsTextsReadInEnglishAndAChangedFileIsReadAgain) {
    Edition("english.ini");
    EXPECT_EQ(ShownStoredText("時刻", Texts().Report.Time), "Time");
    EXPECT_EQ(ShownStoredText("時間", Texts().Quantity.Time), "Time");
    EXPECT_EQ(ShownStoredText("[タイトル]", Texts().Report.Time), "[タイトル]"); // not its text
    EXPECT_EQ(ShownStoredText("[タイトル]", Texts().TotalPrint.DefaultFreeTitle), "[Title]");
    WriteBytes(program_.File("Lang/japanese.ini"), kBom + "[Report]\nTime=時刻表示\n");
    EXPECT_EQ(ShownStoredText("時刻表示", Texts().Report.Time), "Time");
    EXPECT_EQ(ShownStoredText("時刻", Texts().Report.Time), "時刻");
}

// The language files are read once and kept while each thing their texts
// depend on is as it was: a file rewritten with as many bytes at a later
// time, one rewritten with other bytes at the same time, and a file without
// a byte-order mark read in another ANSI code page are each read again.
TEST_F(EditionTexts, TheKeptTextsFollowEachFilesSizeTimeAndTheCodePage) {
    namespace fs = std::filesystem;
    Edition("english.ini");
    const std::string japanese = program_.File("Lang/japanese.ini");
    WriteBytes(japanese, kBom + "[Report]\nTime=時刻\n");
    ASSERT_EQ(ShownStoredText("時刻", Texts().Report.Time), "Time");
    const fs::file_time_type read = fs::last_write_time(japanese);

    WriteBytes(japanese, kBom + "[Report]\nTime=日時\n");
    fs::last_write_time(japanese, read + std::chrono::seconds(5));
    EXPECT_EQ(ShownStoredText("日時", Texts().Report.Time), "Time") << "same size, later time";
    EXPECT_EQ(ShownStoredText("時刻", Texts().Report.Time), "時刻");

    WriteBytes(japanese, kBom + "[Report]\nTime=時刻表示\n");
    fs::last_write_time(japanese, read + std::chrono::seconds(5));
    EXPECT_EQ(ShownStoredText("時刻表示", Texts().Report.Time), "Time") << "other size, same time";

    // Shift-JIS bytes: Western text in the Western code page, 時刻 in the
    // Japanese one.
    WriteBytes(japanese, "[Report]\nTime=\x8E\x9E\x8D\x8F\n");
    {
        LocalisationTest::TCodePageScope western(Platform::Codec::TCodePage::Cp1252);
        ASSERT_EQ(ShownStoredText("時刻", Texts().Report.Time), "時刻");
    }
    LocalisationTest::TCodePageScope japaneseEdition(Platform::Codec::TCodePage::Cp932);
    EXPECT_EQ(ShownStoredText("時刻", Texts().Report.Time), "Time") << "another code page";
}

} // namespace

} // namespace localisation_editiontexts_test_file
