/*
 * Exercises the CSV table from both ends: raw bytes are written to a file and the loaded cells
 * compared, or cells are set and the saved bytes compared. Line splitting and field quoting are
 * also called directly, without a file. The fixture gives each test an empty folder and a fixed
 * ANSI code page, which is process-wide state and is put back afterwards. Options on the table
 * decide whether quotes and a trailing comma have a meaning, so a file has to be read with the
 * options it was written with.
 */
#include "core/csv.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"

#include "filesizelimit.h"
#include "recordingsink.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace core_csv_test_file {

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;

class CsvTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("vsm_csv_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run under the same id would bring old files into the test,
        // so it goes first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        name_ = (dir_ / "t.csv").string();
        // Saved before the change, since TearDown restores from it.
        page_ = Platform::Codec::AnsiCodePage();
        Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp1252);
    }
    void TearDown() override {
        Platform::Codec::SetAnsiCodePage(page_);
        fs::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // anything reads it.
    void WriteRaw(const std::string& bytes) { std::ofstream(name_, std::ios::binary) << bytes; }
    std::string ReadRaw() {
        std::string bytes;
        Platform::Files::ReadWholeFile(name_, bytes);
        return bytes;
    }
    // The cells of every row read from the bytes.
    std::vector<V> Load(const std::string& bytes, std::set<TCsv::Option> options = {}) {
        WriteRaw(bytes);
        TCsv csv;
        csv.options = options;
        // An ASSERT cannot be used in a function that returns a value, so a failed load is
        // reported here and the rows are still returned.
        EXPECT_TRUE(csv.LoadFromFile(name_));
        std::vector<V> rows;
        for (int r = 0; r < csv.GetRowCount(); ++r) {
            rows.push_back(csv.rows[static_cast<std::size_t>(r)].cells);
            EXPECT_EQ(csv.GetColCount(r), static_cast<int>(rows.back().size()));
        }
        return rows;
    }

    fs::path dir_;
    std::string name_;
    Platform::Codec::TCodePage page_;
};

TEST_F(CsvTest, ReadingStopsAtTheFirstEmptyLine) {
    // The empty second line ends the reading, so z is not loaded; in the next case the first line
    // is empty and no row results.
    EXPECT_EQ(Load("x,y\r\n\r\nz\r\n"), (std::vector<V>{{"x", "y"}}));
    EXPECT_EQ(Load("\r\nx,y\r\n"), std::vector<V>{});
    EXPECT_EQ(Load(""), std::vector<V>{});
    EXPECT_EQ(Load("a\nb\n"), (std::vector<V>{{"a"}, {"b"}}));
    EXPECT_EQ(Load("a\r\nb"), (std::vector<V>{{"a"}, {"b"}}));  // last line without its end
    EXPECT_EQ(Load("a\rb\r\n"), (std::vector<V>{{"a"}, {"b"}})); // CR alone ends a line
    // The two CRs in a row make an empty line, so c is not reached.
    EXPECT_EQ(Load("a,1\rb,2\r\rc\r"), (std::vector<V>{{"a", "1"}, {"b", "2"}}));
    // An editor's UTF-8, with its mark or without, and UTF-16.
    EXPECT_EQ(Load("caf\xC3\xA9\r\n"), (std::vector<V>{{"café"}}));
    // The literal is split because c, a and f are hex digits and would be taken into the escape
    // before them.
    EXPECT_EQ(Load("\xEF\xBB\xBF" "caf\xC3\xA9\r\n"), (std::vector<V>{{"café"}}));
    // The length is given because the text holds NULs, at which a plain literal would end: two
    // bytes of mark and five characters of two bytes make 12.
    EXPECT_EQ(Load(std::string("\xFF\xFEx\0,\0y\0\r\0\n\0", 12)), (std::vector<V>{{"x", "y"}}));
    // A NUL just after a line end (read as U+FFFD) leaves the other lines as
    // they are; UTF-16
    // without its mark, one character a line or line ends only, is UTF-16.
    EXPECT_EQ(Load(std::string("a,12\n\0b,2\nc,3\n", 14)),
              (std::vector<V>{{"a", "12"}, {"\xEF\xBF\xBD" "b", "2"}, {"c", "3"}}));
    // Split so that the digit after each \0 is not read as part of an octal escape.
    EXPECT_EQ(Load(std::string("1\0\n\0" "2\0\n\0" "3\0\n\0", 12)),
              (std::vector<V>{{"1"}, {"2"}, {"3"}}));
    // Decoded, this is two bare line ends, so the first line is already empty and there are no
    // rows.
    EXPECT_EQ(Load(std::string("\r\0\n\0\r\0\n\0", 8)), std::vector<V>{});
}

TEST_F(CsvTest, CommentLines) {
    // The comment character counts only at the start of a line; later in the line it is ordinary
    // text.
    EXPECT_EQ(Load("#x,y\r\nx,#y\r\n"), (std::vector<V>{{"x", "#y"}}));
    WriteRaw(";skip\r\n#kept\r\n");
    TCsv csv;
    // Setting another character replaces the default, so a line starting with # becomes data.
    csv.commentChar = ';';
    ASSERT_TRUE(csv.LoadFromFile(name_));
    ASSERT_EQ(csv.GetRowCount(), 1);
    EXPECT_EQ(csv.GetCell(0, 0), "#kept");
}

TEST_F(CsvTest, PlainSplitting) {
    EXPECT_EQ(Load("a,,b\r\n"), (std::vector<V>{{"a", "", "b"}}));
    // A comma at the end of the line opens no further cell unless TrailingEmptyField is set, as in
    // the next case.
    EXPECT_EQ(Load("a,b,\r\n"), (std::vector<V>{{"a", "b"}}));
    EXPECT_EQ(Load("a,b,\r\n", {TCsv::TrailingEmptyField}), (std::vector<V>{{"a", "b", ""}}));
    // Without the Quoted option a quote is an ordinary character, so the comma inside still splits
    // and both quotes stay in the cells.
    EXPECT_EQ(Load("\"a,b\"\r\n"), (std::vector<V>{{"\"a", "b\""}}));
    EXPECT_EQ(Load(" a , b \r\n"), (std::vector<V>{{" a ", " b "}}));
}

TEST_F(CsvTest, QuotedSplitting) {
    struct Case {
        const char* line;
        V fields;
    };
    // A quote left open yields no field at all. A stray character in the place of the comma after
    // a closing quote also loses what follows, so "a"x,b gives just a.
    const Case cases[] = {
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"he said \"\"hi\"\"\"", {"he said \"hi\""}},
        {"\"open", {}},
        {"\"a\"x,b", {"a"}},
        {"a,\"b\",c", {"a", "b", "c"}},
        {"x\"a\",b", {"a", "b"}},  // unquoted text before a quote is dropped
        {"\"a\"x", {"a"}},         // one character after the closing quote is ignored
        {"\"\",\"\"", {"", ""}},
        {"a,b,", {"a", "b"}},
        {"\"a\",", {"a"}},
    };
    for (const Case& c : cases) {
        V fields;
        // The return value is the number of fields and has to agree with the list filled in.
        EXPECT_EQ(TCsv::SplitQuotedLine(c.line, false, fields), static_cast<int>(c.fields.size()))
            << c.line;
        EXPECT_EQ(fields, c.fields) << c.line;
    }
    V fields;
    EXPECT_EQ(TCsv::SplitQuotedLine("a,b,", true, fields), 3);
    EXPECT_EQ(fields, (V{"a", "b", ""}));
    // A line that splits into no fields still makes a row, one without cells; it is not an empty
    // line and does not end the reading.
    EXPECT_EQ(Load("\"a,b\",c\r\n\"open\r\n", {TCsv::Quoted}), (std::vector<V>{{"a,b", "c"}, {}}));
}

TEST_F(CsvTest, QuotingOnWrite) {
    struct Case {
        const char* cell;
        const char* written;
    };
    // A cell is enclosed when it holds a quote or a comma, and each inner quote is doubled, so a
    // single quote is written as four. Spaces and # alone call for no quoting.
    const Case cases[] = {
        {"a\"b", "\"a\"\"b\""}, {"a,b", "\"a,b\""}, {"plain", "plain"}, {"", ""},
        {"\"", "\"\"\"\""},     {" #x ", " #x "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TCsv::QuoteField(c.cell), c.written) << c.cell;
    }
    TCsv csv;
    csv.SetCell(0, 0, "a\"b");
    csv.SetCell(1, 0, "a,b");
    ASSERT_TRUE(csv.SaveToFile(name_));
    // Without Quoted the cells go out as they are, so this line would read back as three cells:
    // a"b, a and b.
    EXPECT_EQ(ReadRaw(), "a\"b,a,b\r\n");
    csv.options.insert(TCsv::Quoted);
    ASSERT_TRUE(csv.SaveToFile(name_));
    EXPECT_EQ(ReadRaw(), "\"a\"\"b\",\"a,b\"\r\n");

    TCsv back;
    back.options.insert(TCsv::Quoted);
    ASSERT_TRUE(back.LoadFromFile(name_));
    EXPECT_EQ(back.GetCell(0, 0), "a\"b");
    EXPECT_EQ(back.GetCell(1, 0), "a,b");
}

TEST_F(CsvTest, SetCellGrowsTheTable) {
    TCsv csv;
    // The column comes first, then the row. Setting column 2 of row 3 creates rows 0 to 2 with one
    // empty cell each and pads row 3 to three cells.
    csv.SetCell(2, 3, "v");
    ASSERT_EQ(csv.GetRowCount(), 4);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(csv.rows[static_cast<std::size_t>(r)].cells, V{""}) << r;
    }
    EXPECT_EQ(csv.rows[3].cells, (V{"", "", "v"}));
    EXPECT_EQ(csv.GetColCount(3), 3);
    ASSERT_TRUE(csv.SaveToFile(name_));
    // A row with one empty cell is written as a bare line end. Loading this file would therefore
    // give no rows, as reading stops at the first empty line.
    EXPECT_EQ(ReadRaw(), "\r\n\r\n\r\n,,v\r\n");

    csv.SetCell(1, 0, "w");  // a row with fewer cells
    EXPECT_EQ(csv.rows[0].cells, (V{"", "w"}));
    csv.SetCell(0, 3, "u");  // replacing
    EXPECT_EQ(csv.rows[3].cells, (V{"u", "", "v"}));
    // A negative column or row is ignored and does not grow the table.
    csv.SetCell(-1, 0, "x");
    csv.SetCell(0, -1, "x");
    EXPECT_EQ(csv.GetRowCount(), 4);
}

TEST_F(CsvTest, CellsOutsideTheTable) {
    TCsv csv;
    EXPECT_EQ(csv.GetCell(0, 0), "");
    EXPECT_EQ(csv.GetColCount(0), 0);
    // Row 0 now has two cells, the first of them empty; row 1 does not exist, so its column count
    // below is 0.
    csv.SetCell(1, 0, "b");
    EXPECT_EQ(csv.GetCell(-1, 0), "");
    EXPECT_EQ(csv.GetCell(5, 0), "");
    EXPECT_EQ(csv.GetCell(0, 1), "");
    EXPECT_EQ(csv.GetCell(0, -1), "");
    EXPECT_EQ(csv.GetColCount(-1), 0);
    EXPECT_EQ(csv.GetColCount(1), 0);
}

TEST_F(CsvTest, LookupInt) {
    WriteRaw("A,1,2\r\nB, -5x,7\r\nEmpty\r\nC,42\r\n");
    TCsv csv;
    ASSERT_TRUE(csv.LoadFromFile(name_));
    EXPECT_EQ(csv.LookupInt("A", 2), 2);
    // The leading space is skipped and the number ends at the x, giving -5.
    EXPECT_EQ(csv.LookupInt("B", 1), -5);
    EXPECT_EQ(csv.LookupInt("C", 1), 42);  // the last row is searched too
    // The row is found but has no cell 1, which gives 0; -1 means that no row has the key. A
    // stored -1 would look the same as a missing key.
    EXPECT_EQ(csv.LookupInt("Empty", 1), 0);
    EXPECT_EQ(csv.LookupInt("a", 1), -1);
    EXPECT_EQ(csv.LookupInt("Z", 1), -1);
    // The key must match the first cell exactly, including case and spaces.
    EXPECT_EQ(csv.LookupInt("A ", 1), -1);
}

TEST_F(CsvTest, LoadingReplacesTheTableAndAMissingFileChangesNothing) {
    TCsv csv;
    csv.SetCell(0, 0, "kept");
    // A failed load returns false before touching the table, so the earlier cell is still there.
    EXPECT_FALSE(csv.LoadFromFile((dir_ / "missing.csv").string()));
    EXPECT_FALSE(csv.LoadFromFile(dir_.string()));  // a folder
    EXPECT_EQ(csv.GetCell(0, 0), "kept");
    WriteRaw("x\r\n");
    ASSERT_TRUE(csv.LoadFromFile(name_));
    EXPECT_EQ(csv.GetRowCount(), 1);
    EXPECT_EQ(csv.GetCell(0, 0), "x");
    EXPECT_EQ(csv.fileName, name_);
}

TEST_F(CsvTest, StoredWindowsPathsAreFound) {
    WriteRaw("x,1\r\n");
    TCsv csv;
    // The file on disk is t.csv: the backslash is taken as a separator and the name is matched
    // regardless of case.
    ASSERT_TRUE(csv.LoadFromFile(dir_.string() + "\\T.CSV"));
    EXPECT_EQ(csv.GetCell(1, 0), "1");
}

TEST_F(CsvTest, AppendToFile) {
    TCsv csv;
    csv.SetCell(0, 0, "a");
    csv.SetCell(1, 0, "b");
    ASSERT_TRUE(csv.AppendToFile(name_));  // creates the file
    EXPECT_EQ(ReadRaw(), "a,b\r\n");
    // Appending writes the whole table again after the existing bytes, not just rows added since
    // the last call.
    ASSERT_TRUE(csv.AppendToFile(name_));
    EXPECT_EQ(ReadRaw(), "a,b\r\na,b\r\n");
}

// A write that fails, at its opening or at its bytes, keeps the file as it
// was and says so once, naming the file and why.
TEST_F(CsvTest, FailedWriteKeepsTheFileAndNamesItWithItsReason) {
    // The expected wording comes from the loaded translation, so the checks hold in whichever
    // language is active.
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    WriteRaw("old\r\n");
    ::chmod(name_.c_str(), 0444);
    const std::string missing = (dir_ / "no" / "such" / "folder.csv").string();
    const std::string big = (dir_ / "big.csv").string();
    const struct {
        const char* name;
        std::string path;
        bool append;
        rlim_t limit; // 0: none
        std::string reason;
    } cases[] = {
        {"a read-only file", name_, false, 0, texts.ReasonPermission},
        {"a read-only file appended to", name_, true, 0, texts.ReasonPermission},
        {"a folder that does not exist", missing, false, 0, texts.ReasonNoFolder},
        {"past the file-size limit", big, false, 64, texts.ReasonTooLarge},
    };
    // Each row takes 16 bytes, 3 + 1 + 10 and the line end, so 20 rows make 320 bytes and run well
    // past the limit of 64.
    TCsv csv;
    for (int row = 0; row < 20; ++row) {
        csv.SetCell(0, row, "new");
        csv.SetCell(1, row, "0123456789");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingSink sink;
        std::optional<TFileSizeLimit> limit;
        if (c.limit != 0) {
            limit.emplace(c.limit);
        }
        const bool written = c.append ? csv.AppendToFile(c.path) : csv.SaveToFile(c.path);
        // Lifted straight after the write, before the checks, so that the limit covers only the
        // call under test.
        limit.reset();
        EXPECT_FALSE(written);
        const auto shown = sink.Shown();
        // An EXPECT lets the remaining cases run, and the loop below copes with an empty list.
        EXPECT_EQ(shown.size(), 1u);
        for (const auto& s : shown) {
            EXPECT_EQ(s.type, Message::mtError);
            EXPECT_EQ(s.buttons, (Message::TMsgDlgButtons{Message::mbOK}));
            EXPECT_EQ(s.text, Localisation::FormatText(texts.SaveFileNotWritable, c.path, c.reason));
        }
    }
    ::chmod(name_.c_str(), 0644);
    EXPECT_EQ(ReadRaw(), "old\r\n");
    // The write that broke off at the limit must leave no partial file, and the missing folder
    // must not have been created.
    EXPECT_FALSE(fs::exists(big));
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(CsvTest, FilesAreInTheAnsiCodePage) {
    Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp932);
    TCsv csv;
    csv.SetCell(0, 0, "日本");
    csv.SetCell(1, 0, "ｶﾅ");
    ASSERT_TRUE(csv.SaveToFile(name_));
    // In this code page each of the two kanji takes two bytes and each half-width kana one, so the
    // line is 4 + 1 + 2 bytes and its end.
    EXPECT_EQ(ReadRaw(), "\x93\xfa\x96\x7b,\xb6\xc5\r\n");
    TCsv back;
    ASSERT_TRUE(back.LoadFromFile(name_));
    EXPECT_EQ(back.GetCell(0, 0), "日本");
    EXPECT_EQ(back.GetCell(1, 0), "ｶﾅ");
}

}  // namespace

}  // namespace core_csv_test_file
