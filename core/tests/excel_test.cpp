/*
 * Tests the conversion of a CSV file into a one-sheet workbook. A test writes its CSV through
 * TExcelFiles, hands both paths to TExcel and calls ConvertCsv, then looks at what is left on
 * disk: the workbook's zip entries, its permissions, and whether the CSV is gone. Cells are
 * checked by searching the sheet's XML for exact fragments, so a change in attribute order or
 * number formatting shows up here. A conversion consumes its source, so a test that converts twice
 * writes the CSV again before the second call.
 */
#include "core/excel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/tests/zipentries.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

namespace core_excel_test_file {

namespace {

namespace fs = std::filesystem;

// The CSV and workbook paths of one test, both removed when the scope ends. The process id and the
// test's name keep parallel runs and neighbouring tests apart. The name comes from
// current_test_info, so an object can only be made while a test is running.
struct TExcelFiles {
    std::string csv, book;
    TExcelFiles() {
        const std::string base = (fs::temp_directory_path() /
                                  ("vsm_excel_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                                     .string();
        csv = base + ".csv";
        book = base + ".xlsx";
    }
    ~TExcelFiles() {
        // Removing a path that does not exist is no error here, which matters because a successful
        // conversion has already deleted the CSV.
        fs::remove(csv);
        fs::remove(book);
    }
    void WriteCsv(const std::string& bytes) const { std::ofstream(csv, std::ios::binary) << bytes; }
};

TEST(ExcelTest, NumericTestAcceptsOnlyDigitsPointsAndInnerMinus) {
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {{"12", true},    {"-1.5", true},   {"12.50", true},   {".5", true},
                 {"1.2.3", false}, {"1-2", false},   {".", false},      {"-", false},
                 {"--1", false},   {"5-", false},    {"+1", false},     {"1e5", false},
                 {" 1", false},    {"1,000", false}, {"12:30", false},  {"3/21", false},
                 {"", false}};
    // A minus counts only in front and a single point may stand anywhere, but at least one digit
    // is needed: ".5" passes while "." and "-" do not. Signs, exponents, blanks and thousands
    // separators that other number parsers accept make the field text.
    for (const auto& c : cases) EXPECT_EQ(TExcel::IsNumeric(c.text), c.numeric) << c.text;
}

TEST(ExcelTest, ConvertsCsvToOneSheetAndRemovesTheSource) {
    TExcelFiles files;
    {
        // The code page must stay in force for the conversion as well as for the writing, since
        // the CSV bytes are Cp932 and the sheet is later expected to hold the same name in UTF-8.
        const PlatformTest::TCodePageScope cp932(Platform::Codec::TCodePage::Cp932);
        files.WriteCsv(Platform::Codec::FromUtf8("名前,12.5,-3\r\n\"a,\"\"b\"\"\",,x-\n\r\nlast,",
                                                 Platform::Codec::TCodePage::Cp932));
        EXPECT_TRUE(TExcel(files.book, files.csv).ConvertCsv());
    }

    EXPECT_FALSE(fs::exists(files.csv));
    const auto entries = ReadZipEntries(files.book);
    ASSERT_TRUE(entries.count("xl/workbook.xml"));
    EXPECT_NE(entries.at("xl/workbook.xml").find("name=\"sheet1\""), std::string::npos);
    // The workbook has one sheet and no leftover second one.
    EXPECT_EQ(entries.count("xl/worksheets/sheet2.xml"), 0u);
    const std::string& sheet = entries.at("xl/worksheets/sheet1.xml");
    // Numbers as number cells, the rest inline texts (the workbook is written
    // row by row); the empty field writes no cell.
    EXPECT_NE(sheet.find("<c r=\"B1\"><v>12.5</v></c>"), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"C1\"><v>-3</v></c>"), std::string::npos);
    EXPECT_EQ(sheet.find("r=\"B2\""), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"A1\" t=\"inlineStr\"><is><t>名前</t></is></c>"),
              std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"A2\" t=\"inlineStr\"><is><t>a,\"b\"</t></is></c>"),
              std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"C2\" t=\"inlineStr\"><is><t>x-</t></is></c>"),
              std::string::npos);
    // The blank third line still takes up a row, so "last" lands in A4 and not in A3.
    EXPECT_NE(sheet.find("<c r=\"A4\" t=\"inlineStr\">"), std::string::npos);
}

// A workbook is made like the CSV files beside it: 0666 less the umask, not
// the 0600 of the unique file it is written to first.
TEST(ExcelTest, AWorkbookGetsThePermissionsOfTheCsvBesideIt) {
    for (const mode_t mask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
        SCOPED_TRACE(mask);
        // The umask belongs to the whole process and acts when a file is created, so it is set
        // before the CSV is written and stays until the workbook exists.
        const mode_t previous = umask(mask);
        // Made anew in each round: its destructor deletes the workbook, so the next mask is tested
        // on a newly created file and not on one that kept its old mode.
        TExcelFiles files;
        files.WriteCsv("a,1\n");
        // The CSV's mode is read before the conversion, which deletes that file.
        struct stat csv {};
        ASSERT_EQ(stat(files.csv.c_str(), &csv), 0);
        const bool converted = TExcel(files.book, files.csv).ConvertCsv();
        umask(previous);
        ASSERT_TRUE(converted);
        struct stat book {};
        ASSERT_EQ(stat(files.book.c_str(), &book), 0);
        EXPECT_EQ(book.st_mode & 0777, csv.st_mode & 0777);
        // The masks 022, 002 and 077 give 0644, 0664 and 0600. The last equals the mode of the
        // unique file, so the first two are the ones that show the permissions being widened.
        EXPECT_EQ(book.st_mode & 0777, 0666 & ~mask);
    }
}

TEST(ExcelTest, OnlyWholeNumbersBecomeNumberCells) {
    TExcelFiles files;
    files.WriteCsv("12.50,1-2,1.2.3,.,-,-5\r\n");
    ASSERT_TRUE(TExcel(files.book, files.csv).ConvertCsv());
    const std::string sheet = ReadZipEntries(files.book).at("xl/worksheets/sheet1.xml");
    // The value is written as a number, not copied as typed: "12.50" becomes 12.5.
    EXPECT_NE(sheet.find("<c r=\"A1\"><v>12.5</v></c>"), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"F1\"><v>-5</v></c>"), std::string::npos);
    for (const char* text : {"1-2", "1.2.3", ".", "-"}) {
        EXPECT_NE(sheet.find(std::string("<is><t>") + text + "</t></is>"), std::string::npos)
            << text;
    }
}

TEST(ExcelTest, AFailureKeepsTheOldWorkbookAndLeavesNoTemporaryFile) {
    TExcelFiles files;
    files.WriteCsv("old\r\n");
    ASSERT_TRUE(TExcel(files.book, files.csv).ConvertCsv());
    // Reading inside a lambda closes the stream before the second conversion starts.
    const std::string old = [&] {
        std::ifstream in(files.book, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // More columns than a sheet holds: refused, the old workbook stays.
    files.WriteCsv(std::string(20000, ',') + "x\r\n");
    // The 20000 commas put "x" in column 20001, past the 16384 columns of an xlsx sheet. The
    // source is deleted on this failure too.
    EXPECT_FALSE(TExcel(files.book, files.csv).ConvertCsv());
    EXPECT_FALSE(fs::exists(files.csv));
    std::ifstream in(files.book, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    const std::string name = fs::path(files.book).filename().string();
    for (const auto& entry : fs::directory_iterator(fs::path(files.book).parent_path())) {
        const std::string other = entry.path().filename().string();
        // A leftover would carry the workbook's name followed by a point and a suffix. The folder
        // is the shared temporary one, so other names are ignored.
        EXPECT_FALSE(other.find(name + ".") != std::string::npos && other != name) << other;
    }
}

TEST(ExcelTest, ReportsAMissingSourceAndAnUnwritableTarget) {
    TExcelFiles files;
    EXPECT_FALSE(TExcel(files.book, files.csv).ConvertCsv());
    EXPECT_FALSE(fs::exists(files.book));

    files.WriteCsv("1,2\r\n");
    // The target's folder does not exist, so the workbook cannot be created, yet the CSV is still
    // consumed.
    EXPECT_FALSE(TExcel("/nonexistent-folder/x.xlsx", files.csv).ConvertCsv());
    EXPECT_FALSE(fs::exists(files.csv));
}

}  // namespace

}  // namespace core_excel_test_file
