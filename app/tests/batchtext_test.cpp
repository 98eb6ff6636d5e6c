/*
 * Checks the commands that edit text files: deleting lines, joining files, moving a file and
 * building a table from a study. Those that rewrite text read lines with any line end and write CR
 * LF, and they work on bytes without converting the code page. CatText and CreateTable use up
 * their inputs, so the checks look closely at the order: an input may go only after the output is
 * written.
 */
#include "app/batchtext.h"

#include "app/tests/appfixture.h"

namespace app_batchtext_test_file {

namespace {

using namespace AppTest;
namespace Text = App::BatchText;

class BatchText : public TAppFixture {
protected:
    // The cause of the failure the call ends with; empty when it succeeds.
    template <typename F> static std::string Failure(F&& call) {
        // Only TBatchFailure is turned into text. An exception of another type passes through and
        // fails the test, so it cannot be mistaken for an expected failure.
        try {
            call();
        } catch (const App::TBatchFailure& failure) {
            return failure.what();
        }
        return "";
    }
};

TEST_F(BatchText, DeleteLinesRemovesTheRangeOrRewritesTheFileUnchanged) {
    const std::string file = Work("lines.csv");
    Put(file, "1\n2\n3\n4\n5\n6\n");
    // Lines are counted from 1 and both ends belong to the range: 3 to 5 out of six leaves 1, 2
    // and 6.
    Text::DeleteSomeLines({3, 5}, file);
    EXPECT_EQ(Bytes(file), "1\r\n2\r\n6\r\n");
    // The reversed range is accepted even though the file now has just three lines, so its ends
    // are not checked against the file.
    Text::DeleteSomeLines({5, 3}, file);
    EXPECT_EQ(Bytes(file), "1\r\n2\r\n6\r\n");
    Text::DeleteTopLine(file);
    EXPECT_EQ(Bytes(file), "2\r\n6\r\n");

    // Lines outside the file and an empty file change nothing.
    EXPECT_NE(Failure([&] { Text::DeleteSomeLines({2, 3}, file); }), "");
    EXPECT_NE(Failure([&] { Text::DeleteSomeLines({0, 1}, file); }), "");
    EXPECT_EQ(Bytes(file), "2\r\n6\r\n");
    Put(Work("empty.csv"), "");
    EXPECT_NE(Failure([&] { Text::DeleteTopLine(Work("empty.csv")); }), "");
    EXPECT_EQ(Failure([&] { Text::DeleteTopLine(Work("missing.csv")); }),
              "cannot read the file " + Work("missing.csv"));
    EXPECT_NE(Failure([&] { Text::DeleteTopLine(root_ + "/work"); }), "");
    // Bytes of the code page stay as they were.
    Put(file, "\x95\xfb\x88\xca,\xff\x80\r\nx\n");
    Text::DeleteSomeLines({2, 2}, file);
    EXPECT_EQ(Bytes(file), "\x95\xfb\x88\xca,\xff\x80\r\n");
}

TEST_F(BatchText, CatTextJoinsTheInputsAndDeletesThemOnlyOnceTheOutputIsWritten) {
    Put(Work("A"), "a1\na2\n");
    Put(Work("B"), "b1\r\n");
    Text::CatText(Work("C"), {Work("A"), Work("B")});
    EXPECT_EQ(Bytes(Work("C")), "a1\r\na2\r\nb1\r\n");
    EXPECT_FALSE(Exists(Work("A")));
    EXPECT_FALSE(Exists(Work("B")));

    // An input that cannot be read: nothing written, nothing deleted.
    Put(Work("A"), "a1\n");
    // B is gone since the first CatText, so the second input cannot be read. A was readable and
    // comes first, yet it keeps even its LF line end.
    EXPECT_NE(Failure([&] { Text::CatText(Work("D"), {Work("A"), Work("B")}); }), "");
    EXPECT_EQ(Bytes(Work("A")), "a1\n");
    EXPECT_FALSE(Exists(Work("D")));
    // An output that cannot be written: the inputs stay.
    EXPECT_NE(Failure([&] { Text::CatText(Work("no/such/folder"), {Work("A")}); }), "");
    EXPECT_TRUE(Exists(Work("A")));
    // The output among the inputs is kept.
    Put(Work("B"), "b1\n");
    // A is both input and output, so its lines must be read before it is written. It is then left
    // out of the deletion, which would otherwise destroy the result.
    Text::CatText(Work("A"), {Work("A"), Work("B")});
    EXPECT_EQ(Bytes(Work("A")), "a1\r\nb1\r\n");
    EXPECT_FALSE(Exists(Work("B")));
}

TEST_F(BatchText, MoveFileNeverReplacesATarget) {
    Put(Work("from"), "x");
    Put(Work("taken"), "y");
    EXPECT_THROW(Text::MoveFile(Work("from"), Work("taken")), App::TBatchFailure);
    EXPECT_EQ(Bytes(Work("taken")), "y");
    EXPECT_TRUE(Exists(Work("from")));
    Text::MoveFile(Work("from"), Work("to"));
    EXPECT_EQ(Bytes(Work("to")), "x");
    EXPECT_FALSE(Exists(Work("from")));
    EXPECT_THROW(Text::MoveFile(Work("missing"), Work("elsewhere")), App::TBatchFailure);
    EXPECT_FALSE(Exists(Work("elsewhere")));
}

// A yield study's CSV lines: line n holds "L<n>,F<n>_1,F<n>_2,...".
std::vector<std::string> StudyLines(int count) {
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) {
        const std::string id = std::to_string(n);
        // The L entry is field 1, so F<n>_4 is field 5. The names carry their origin, which lets a
        // table cell be traced back to its line and field.
        lines.push_back("L" + id + ",F" + id + "_1,F" + id + "_2,F" + id + "_3,F" + id + "_4");
    }
    return lines;
}

TEST_F(BatchText, CreateTableReadsTwentyFourBlocksOfThirtyLines) {
    std::vector<std::string> lines = StudyLines(720);
    // Commas inside quotes must not split a field. The table's first line shows both fields joined
    // by a comma and without their quotes.
    lines[1] = "\"Site, roof\",\"4,5 kW\"";
    std::string input;
    for (const std::string& line : lines) {
        input += line + "\n";
    }
    Put(Work("study.csv"), input);
    Text::CreateTable(Work("table.csv"), Work("study.csv"));
    EXPECT_FALSE(Exists(Work("study.csv")));

    const std::vector<std::string> table = Text::LoadLines(Work("table.csv")).Lines;
    // Four lines from the start of the study, the fixed header and one row for each of the 24
    // blocks make 29.
    ASSERT_EQ(table.size(), 29u);
    EXPECT_EQ(table[0], "Site, roof,4,5 kW");
    EXPECT_EQ(table[1], "L2,F2_1");
    EXPECT_EQ(table[2], "F3_1,F4_1");
    EXPECT_EQ(table[3], "F3_2,F4_2");
    // The fixed header in the code page of the locale (Japanese here).
    EXPECT_EQ(table[4], "\x95\xfb\x88\xca\x8a\x70/\x8c\x58\x8e\xce\x8a\x70,5,10,15,20,25");
    EXPECT_EQ(table[5], "F4_4,F5_1,F11_1,F17_1,F23_1,F29_1");
    EXPECT_EQ(table[6], "F34_4,F35_1,F41_1,F47_1,F53_1,F59_1");
    EXPECT_EQ(table[28], "F694_4,F695_1,F701_1,F707_1,F713_1,F719_1");
}

TEST_F(BatchText, CreateTableOnTooFewLinesOrFieldsFailsAndKeepsTheInput) {
    const std::vector<std::string> short719 = StudyLines(719);
    EXPECT_EQ(Failure([&] { Text::BuildOrientationTable(short719, "h"); }),
              "the table needs 720 lines and the file has 719");
    std::vector<std::string> narrow = StudyLines(720);
    narrow[304] = "L304,F304_1";
    EXPECT_EQ(Failure([&] { Text::BuildOrientationTable(narrow, "h"); }), "line 305 has no field 5");

    Put(Work("short.csv"), "a,b\n");
    // The failure has to come before the output is written and the input deleted, or the study
    // would be lost without a table to replace it.
    EXPECT_NE(Failure([&] { Text::CreateTable(Work("table.csv"), Work("short.csv")); }), "");
    EXPECT_TRUE(Exists(Work("short.csv")));
    EXPECT_FALSE(Exists(Work("table.csv")));
}

} // namespace

}  // namespace app_batchtext_test_file
