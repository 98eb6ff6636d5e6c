/*
 * Exports the first answer of a small hand-filled calculator to scratch files and compares the
 * text byte for byte, then drives the export into its failures. The calculator needs no run: its
 * answer and counts are set directly, and UpdateSysInf supplies the maker and model for the head
 * line from the arrays. Messages are gathered in a recording sink, whose count tells a refusal
 * without a message from a reported failure.
 */
#include "iv/iv.h"

#include "iv/tests/ivdocument.h"
#include "iv/tests/ivoutput.h"
#include "localisation/transstring.h"
#include "localisation/formattext.h"

#include <fstream>
#include <iterator>

namespace iv_ivcsv_test_file {

using namespace IvTest;

namespace {

// Binary mode keeps the CR LF line ends as written, so they can be compared; a file that cannot be
// opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TIV Calculator() {
    TIV iv;
    iv.StringCount = 2;
    iv.SeriesCount = 4;
    // Each point is a load resistance and a voltage. The points with 0 and -1 ohm are left out of
    // the file, and 2 ohm at 30 V becomes 15 A and 450 W.
    TivAns a = Answer({Point(0.0, 0.0), Point(2.0, 30.0), Point(-1.0, 5.0), Point(8.0, 40.0)});
    a.Pmax = 450.0;
    a.Voc = 40.0;
    a.Isc = 15.0;
    a.Vpm = 30.0;
    a.Ipm = 15.0;
    iv.Answers = {a};
    return iv;
}

} // namespace

TEST(IvCsvTest, GoldenFileLeavesOutPointsWithoutLoadResistance) {
    TRecordingSink sink;
    TIV iv = Calculator();
    const Tpanel a = GridArray(2, 1, "maker", "one");
    const Tpanel b = GridArray(2, 1, "maker", "two");
    // The two arrays share the maker but not the model, so the head line shows the maker plain and
    // the first model with etc appended.
    iv.UpdateSysInf({&a, &b});
    TScratchPath file;
    ASSERT_TRUE(iv.SaveCsv(file.Path(), 0));
    EXPECT_EQ(ReadAll(file.Path()),
              "Manufacturer,maker,Model,oneetc,Number of Modules,Para:2 x Seri:4, ,\r\n"
              "Max Power,   450.00,[ W ]\r\n"
              "Open-circuit Voltage,  40.00,[ V ]\r\n"
              "Short-circuit Current,  15.00,[ A ]\r\n"
              "Max Power Voltage,  30.00,[ V ]\r\n"
              "Max Power Current,  15.00,[ A ]\r\n"
              "Resistence(ohm),Voltage(V),Current(A),Power(W)\r\n"
              "2.000000,30.000000,15.000000,450.000000\r\n"
              "8.000000,40.000000,5.000000,200.000000\r\n");
    EXPECT_TRUE(sink.texts.empty());
}

TEST(IvCsvTest, LongMakerAndModelAreWrittenWhole) {
    TIV iv = Calculator();
    const std::string maker(400, 'm');
    const std::string model(400, 'n');
    const Tpanel a = GridArray(2, 1, maker, model);
    iv.UpdateSysInf({&a});
    TScratchPath file;
    ASSERT_TRUE(iv.SaveCsv(file.Path(), 0));
    const std::string text = ReadAll(file.Path());
    const std::string first = text.substr(0, text.find("\r\n"));
    EXPECT_EQ(first, "Manufacturer," + maker + ",Model," + model +
                         ",Number of Modules,Para:2 x Seri:4, ,");
}

TEST(IvCsvTest, FailuresAreReportedAndNothingElseHappens) {
    TRecordingSink sink;
    TIV iv = Calculator();
    // No answer 1: nothing happens at all.
    TScratchPath missing;
    EXPECT_FALSE(iv.SaveCsv(missing.Path(), 1));
    EXPECT_FALSE(std::filesystem::exists(missing.Path()));
    EXPECT_TRUE(sink.texts.empty());
    // A file that cannot be created.
    EXPECT_FALSE(iv.SaveCsv("/nonexistent-folder/x/out.csv", 0));
    // The sink is not emptied between the parts, so its count runs 0, 1, 2 through this test.
    ASSERT_EQ(sink.texts.size(), 1u);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    EXPECT_EQ(sink.texts[0],
              Localisation::FormatText(texts.SaveFileNotWritable,
                                       std::string("/nonexistent-folder/x/out.csv"),
                                       texts.ReasonNoFolder));
    // An answer without points: no file is made.
    iv.Answers[0].Curve.clear();
    TScratchPath empty;
    EXPECT_FALSE(iv.SaveCsv(empty.Path(), 0));
    ASSERT_EQ(sink.texts.size(), 2u);
    EXPECT_EQ(sink.texts[1], "No data");
    EXPECT_FALSE(std::filesystem::exists(empty.Path()));
}

// The CSV is written as every file of the program: through a symbolic link
// (the link kept), never over a read-only file, and a failed export keeps the
// file that stood there.
TEST(IvCsvTest, TheCsvFollowsTheWritersRuleAndAFailureKeepsTheOldFile) {
    namespace fs = std::filesystem;
    TRecordingSink sink;
    TIV iv = Calculator();
    TScratchPath folder("_folder");
    fs::create_directories(folder.Path() + "/real");
    const std::string target = folder.Path() + "/real/curve.csv";
    const std::string link = folder.Path() + "/curve.csv";
    std::ofstream(target, std::ios::binary) << "the user's old curve";
    // The link's target is relative and is resolved from the folder that holds the link.
    fs::create_symlink("real/curve.csv", link);
    ASSERT_TRUE(iv.SaveCsv(link, 0));
    EXPECT_TRUE(fs::is_symlink(link));
    // rfind from position 0 finds the text only at the very start, so this tests a prefix.
    EXPECT_EQ(ReadAll(target).rfind("Manufacturer,", 0), 0u);

    const std::string old = folder.Path() + "/old.csv";
    std::ofstream(old, std::ios::binary) << "the user's old curve";
    fs::permissions(old, fs::perms::owner_read);
    EXPECT_FALSE(iv.SaveCsv(old, 0));
    EXPECT_EQ(ReadAll(old), "the user's old curve");
    // Writing is allowed again, so that the next failure comes from the empty curve and not from
    // the file's permissions.
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write);
    iv.Answers[0].Curve.clear();
    EXPECT_FALSE(iv.SaveCsv(old, 0));
    EXPECT_EQ(ReadAll(old), "the user's old curve");
    EXPECT_EQ(sink.texts.size(), 2u);
    fs::remove_all(folder.Path());
}

}  // namespace iv_ivcsv_test_file
