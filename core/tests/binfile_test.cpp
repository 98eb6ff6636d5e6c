#include "core/binfile.h"

#include "core/tests/filesizelimit.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace core_binfile_test_file {

namespace fs = std::filesystem;

namespace {

class BinFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vsm_bin_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        name_ = (dir_ / "f.bin").string();
        saved_ = Platform::Codec::AnsiCodePage();
    }
    void TearDown() override {
        Platform::Codec::SetAnsiCodePage(saved_);
        fs::remove_all(dir_);
    }
    void WriteRaw(const std::string& bytes) { std::ofstream(name_, std::ios::binary) << bytes; }
    std::string ReadRaw() {
        std::string bytes;
        Platform::Files::ReadWholeFile(name_, bytes);
        return bytes;
    }

    fs::path dir_;
    std::string name_;
    Platform::Codec::TCodePage saved_;
};

}  // namespace

TEST_F(BinFileTest, OpenModes) {
    WriteRaw("old content");
    HBINFILE f = BinOpen(name_, "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(BinSize(f), 0);  // "wb" starts a new empty file
    BinWriteChar(f, 'x');
    BinClose(f);

    EXPECT_EQ(BinOpen((dir_ / "missing").string(), "ab"), nullptr);
    EXPECT_EQ(BinOpen((dir_ / "missing").string(), "rb"), nullptr);
    EXPECT_EQ(BinOpen((dir_ / "missing").string(), "rb+"), nullptr);
    EXPECT_EQ(BinOpen(name_, "r+"), nullptr);  // unknown mode
    EXPECT_EQ(BinOpen(name_, "wx"), nullptr);

    // "ab+" creates, positions at the end and gives no read access.
    f = BinOpen((dir_ / "created").string(), "ab+");
    ASSERT_NE(f, nullptr);
    BinWriteInt(f, 7);
    BinSeek(f, 0, BIN_BEGIN);
    EXPECT_EQ(BinReadInt(f), 0);
    EXPECT_TRUE(BinFailed(f));
    BinClose(f);

    f = BinOpen(name_, "ab");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(BinTell(f), 1);
    BinWriteChar(f, 'y');
    BinClose(f);
    EXPECT_EQ(ReadRaw(), "xy");

    // Text modes translate nothing.
    f = BinOpen(name_, "wt");
    BinPrintf(f, "a\nb\r\n");
    BinClose(f);
    EXPECT_EQ(ReadRaw(), "a\nb\r\n");
}

TEST_F(BinFileTest, ReadOnlyFilesAndSharing) {
    WriteRaw("data");
    chmod(name_.c_str(), 0444);
    EXPECT_EQ(BinOpen(name_, "wb"), nullptr);
    EXPECT_EQ(BinOpen(name_, "rb+"), nullptr);
    EXPECT_TRUE(fs::exists(name_));
    HBINFILE r = BinOpen(name_, "rb");
    ASSERT_NE(r, nullptr);
    BinClose(r);
    EXPECT_TRUE(DeleteFileForced(name_));
    EXPECT_FALSE(fs::exists(name_));
    EXPECT_TRUE(DeleteFileForced(name_));

    WriteRaw("data");
    HBINFILE r1 = BinOpen(name_, "rb");
    HBINFILE r2 = BinOpen(name_, "rb");
    EXPECT_NE(r1, nullptr);
    EXPECT_NE(r2, nullptr);  // readers share
    EXPECT_EQ(BinOpen(name_, "rb+"), nullptr);
    EXPECT_EQ(BinOpen(name_, "wb"), nullptr);
    EXPECT_TRUE(fs::exists(name_));  // the refused "wb" did not delete it
    BinClose(r1);
    BinClose(r2);
    HBINFILE w = BinOpen(name_, "rb+");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(BinOpen(name_, "rb"), nullptr);  // a writer is exclusive
    BinClose(w);
}

TEST_F(BinFileTest, ScalarsAreLittleEndianWithStoredWidths) {
    HBINFILE f = BinOpen(name_, "wb+");
    ASSERT_NE(f, nullptr);
    BinWriteChar(f, 'A');
    BinWriteShort(f, -2);
    BinWriteInt(f, 0x01020304);
    BinWriteLong(f, -1);
    BinWriteFloat(f, 0.1);
    BinWriteDouble(f, 0.1);
    EXPECT_EQ(BinTell(f), 1 + 2 + 4 + 4 + 4 + 8);
    BinSeek(f, 0, BIN_BEGIN);
    EXPECT_EQ(BinReadChar(f), 'A');
    EXPECT_EQ(BinReadShort(f), -2);
    EXPECT_EQ(BinReadInt(f), 0x01020304);
    EXPECT_EQ(BinReadLong(f), -1);
    EXPECT_EQ(BinReadFloat(f), 0.1f);
    EXPECT_EQ(BinReadDouble(f), 0.1);
    EXPECT_FALSE(BinFailed(f));
    EXPECT_TRUE(BinEof(f));
    EXPECT_EQ(BinReadInt(f), 0);  // reading at the end gives 0 ...
    EXPECT_TRUE(BinFailed(f));    // ... and marks the file
    BinClose(f);
    EXPECT_EQ(ReadRaw().substr(0, 7), std::string("A\xFE\xFF\x04\x03\x02\x01", 7));
}

TEST_F(BinFileTest, PositionAndEof) {
    WriteRaw("0123456789");
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(BinSeek(f, 4, BIN_BEGIN), 4);
    EXPECT_EQ(BinSeek(f, 2, BIN_CURRENT), 6);
    EXPECT_EQ(BinSeek(f, -1, BIN_END), 9);
    EXPECT_FALSE(BinEof(f));
    EXPECT_EQ(BinTell(f), 9);  // BinEof leaves the position
    EXPECT_EQ(BinRemaining(f), 1);
    EXPECT_EQ(BinSeek(f, -5, BIN_BEGIN), -1);
    BinSeek(f, 0, BIN_END);
    EXPECT_TRUE(BinEof(f));
    BinClose(f);
}

// A memory file takes what a file takes, sections with their patched
// lengths included, and refuses reads.
TEST_F(BinFileTest, AMemoryFileHoldsWhatIsWrittenWithItsSeeks) {
    HBINFILE mem = BinOpenMemory();
    ASSERT_NE(mem, nullptr);
    BinWriteLong(mem, 7);
    BinWriteShort(mem, 0);
    EXPECT_EQ(BinTell(mem), 6);
    EXPECT_EQ(BinSeek(mem, 4, BIN_BEGIN), 4);
    BinWriteShort(mem, 0x0102);
    EXPECT_EQ(BinSeek(mem, 0, BIN_END), 6);
    BinWriteRaw(mem, "ab", 2);
    EXPECT_EQ(BinSize(mem), 8);
    EXPECT_EQ(std::string(BinMemoryBytes(mem)), std::string("\x07\0\0\0\x02\x01" "ab", 8));
    EXPECT_EQ(BinReadLong(mem), 0);
    EXPECT_TRUE(BinFailed(mem));
    EXPECT_EQ(BinSeek(mem, -1, BIN_BEGIN), -1);
    BinMemoryClear(mem);
    EXPECT_EQ(BinTell(mem), 0);
    BinWriteChar(mem, 'z');
    EXPECT_EQ(std::string(BinMemoryBytes(mem)), "z");
    EXPECT_TRUE(BinClose(mem));
}

// What a reader sees of a file, step by step: reads of every kind, seeks
// before, at and far past the end, the read limit, lines ending in a lone CR
// and the error flags.
std::vector<std::string> ReadingSteps(HBINFILE f, int32_t size) {
    std::vector<std::string> seen;
    const auto note = [&](const std::string& what, int64_t value) {
        seen.push_back(what + "=" + std::to_string(value) + " at " + std::to_string(BinTell(f)) +
                       " eof " + std::to_string(BinEof(f)) + " left " +
                       std::to_string(BinRemaining(f)) + " size " + std::to_string(BinSize(f)) +
                       " failed " + std::to_string(BinFailed(f)) +
                       std::to_string(BinFailedBeyondSection(f)));
    };
    note("int", BinReadInt(f));
    note("short", BinReadShort(f));
    note("double", static_cast<int64_t>(BinReadDouble(f) * 1000));
    note("line", static_cast<int64_t>(BinReadTextLine(f).size()));
    note("line", static_cast<int64_t>(BinReadTextLine(f).size()));
    BinRewindLine(f);
    note("rewound", static_cast<int64_t>(BinReadTextLine(f).size()));
    note("seek", BinSeek(f, 5, BIN_CURRENT));
    {
        const TBinReadLimit limit(f, BinTell(f) + 6);
        note("limited", BinReadIntOr(f, -7));
        note("cut", BinReadIntOr(f, -7));
        std::string text;
        note("string", BinReadStringOr(f, text, 9));
        char raw[16];
        note("raw", BinReadRaw(f, raw, sizeof raw));
    }
    note("unlimited", BinReadInt(f));
    BinClearError(f);
    note("end", BinSeek(f, -3, BIN_END));
    char raw[16] = {};
    note("raw", BinReadRaw(f, raw, sizeof raw));
    note("byte", static_cast<unsigned char>(raw[2]));
    note("past", BinSeek(f, size + 1000, BIN_BEGIN));
    note("read", BinReadInt(f));
    note("far", BinSeek(f, 2'000'000'000, BIN_CURRENT));
    note("far", BinSeek(f, 2'000'000'000, BIN_CURRENT));
    note("read", BinReadChar(f));
    note("before", BinSeek(f, -1, BIN_BEGIN));
    note("back", BinSeek(f, 3, BIN_BEGIN));
    note("counted", static_cast<int64_t>(BinReadCountedString(f).size()));
    note("z", static_cast<int64_t>(BinReadZString(f).size()));
    return seen;
}

// A file read from memory (a small one opened for reading only, or bytes
// opened as a file) reads as the stream of the same file opened for reading
// and writing, and so does a large one opened for reading only.
TEST_F(BinFileTest, FilesReadFromMemoryReadAsTheStream) {
    std::string small = std::string("\x10\0\0\0\x02\x01", 6) + std::string(8, '\x40') +
                        "first line\rsecond\r\nthird" + std::string(3, '\0') + "abc\x80\xff";
    std::string large = small + std::string((5 << 20) - small.size(), 'x');
    large[large.size() - 2] = '\r';
    for (const std::string* bytes : {&small, &large}) {
        SCOPED_TRACE(bytes->size());
        WriteRaw(*bytes);
        const auto size = static_cast<int32_t>(bytes->size());
        HBINFILE stream = BinOpen(name_, "rb+");
        ASSERT_NE(stream, nullptr);
        const std::vector<std::string> expected = ReadingSteps(stream, size);
        BinClose(stream);
        HBINFILE readOnly = BinOpen(name_, "rb");
        ASSERT_NE(readOnly, nullptr);
        EXPECT_EQ(ReadingSteps(readOnly, size), expected);
        EXPECT_FALSE(BinWriteInt(readOnly, 1));
        EXPECT_TRUE(BinClose(readOnly));
        HBINFILE memory = BinOpenBytes(*bytes);
        EXPECT_EQ(ReadingSteps(memory, size), expected);
        EXPECT_FALSE(BinWriteInt(memory, 1));
        EXPECT_EQ(BinMemoryBytes(memory), std::string_view());
        EXPECT_TRUE(BinClose(memory));
        EXPECT_TRUE(ReadRaw() == *bytes) << "nothing written";
    }
}

TEST_F(BinFileTest, ZeroTerminatedAndFixedStrings) {
    HBINFILE f = BinOpen(name_, "wb+");
    EXPECT_EQ(BinWriteString(f, "abcdef", 4), 4);      // "abc" and 0
    EXPECT_EQ(BinWriteFixedString(f, "0123456789", 10), 10);
    EXPECT_EQ(BinWriteFixedString(f, "0123456789", 12), 12);
    EXPECT_EQ(BinWriteZString(f, std::string(1200, 'z')), 1001);
    BinClose(f);
    const std::string raw = ReadRaw();
    EXPECT_EQ(raw.substr(0, 4), std::string("abc\0", 4));
    EXPECT_EQ(raw.substr(4, 10), "0123456789");  // fills the field: no terminator
    EXPECT_EQ(raw.substr(14, 12), std::string("0123456789\0\0", 12));
    EXPECT_EQ(raw.size(), 26u + 1001u);

    f = BinOpen(name_, "rb");
    std::string text;
    EXPECT_EQ(BinReadString(f, text, 10), 4);
    EXPECT_EQ(text, "abc");
    // Ten stored characters and no 0 within n = 5: result 0, first n - 1 characters.
    EXPECT_EQ(BinReadString(f, text, 5), 0);
    EXPECT_EQ(text, "0123");
    EXPECT_EQ(BinTell(f), 9);  // the rest stays unread
    BinSeek(f, 4, BIN_BEGIN);
    EXPECT_EQ(BinReadFixedString(f, 10), "0123456789");
    char buffer[12];
    EXPECT_EQ(BinReadBytes(f, buffer, 12), 12);
    EXPECT_STREQ(buffer, "0123456789");
    EXPECT_EQ(BinReadZString(f), std::string(1000, 'z'));
    EXPECT_FALSE(BinFailed(f));
    BinClose(f);
}

TEST_F(BinFileTest, StringsAreInTheAnsiCodePageAndNeverSplit) {
    Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp932);
    HBINFILE f = BinOpen(name_, "wb");
    BinWriteString(f, "日本語", 6);        // 5 bytes allowed: two characters and 0
    BinWriteFixedString(f, "日本語", 5);   // "日本" and one 0
    BinWriteCountedString(f, "太陽");
    BinClose(f);
    EXPECT_EQ(ReadRaw(), std::string("\x93\xFA\x96\x7B\0"
                                     "\x93\xFA\x96\x7B\0"
                                     "\x05\0\0\0\x91\xBE\x97\x7A\0",
                                     19));
    f = BinOpen(name_, "rb");
    std::string text;
    BinReadString(f, text, 100);
    EXPECT_EQ(text, "日本");
    EXPECT_EQ(BinReadFixedString(f, 5), "日本");
    EXPECT_EQ(BinReadCountedString(f), "太陽");
    BinClose(f);
}

TEST_F(BinFileTest, CountedStringLengthsAreChecked) {
    HBINFILE f = BinOpen(name_, "wb+");
    ASSERT_TRUE(BinWriteCountedString(f, ""));
    ASSERT_TRUE(BinWriteCountedString(f, std::string(3000, 'c')));  // longer than the old buffer
    BinSeek(f, 0, BIN_BEGIN);
    EXPECT_EQ(BinReadCountedString(f), "");
    EXPECT_EQ(BinReadCountedString(f), std::string(3000, 'c'));
    EXPECT_FALSE(BinFailed(f));
    BinClose(f);
    EXPECT_EQ(ReadRaw().substr(0, 5), std::string("\x01\0\0\0\0", 5));

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"negative", std::string("\xFF\xFF\xFF\xFF" "abc", 7)},
        {"beyond the end", std::string("\x10\0\0\0" "abc", 7)},
        {"huge", std::string("\xFF\xFF\xFF\x7F", 4)},
    };
    for (const Case& c : cases) {
        WriteRaw(c.bytes);
        f = BinOpen(name_, "rb");
        EXPECT_EQ(BinReadCountedString(f), "") << c.what;
        EXPECT_TRUE(BinFailed(f)) << c.what;
        BinClose(f);
    }
}

TEST_F(BinFileTest, TextLines) {
    WriteRaw("one\r\ntwo\nthree\rfour\r");
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(BinReadTextLine(f), "one");
    EXPECT_EQ(BinReadTextLine(f), "two");
    EXPECT_EQ(BinReadTextLine(f), "three");
    EXPECT_EQ(BinReadTextLine(f), "four");
    EXPECT_TRUE(BinEof(f));  // a lone CR at the end gives its line once
    BinRewindLine(f);
    EXPECT_EQ(BinReadTextLine(f), "four");
    BinClose(f);

    WriteRaw("last line without end");
    f = BinOpen(name_, "rb");
    EXPECT_EQ(BinReadTextLine(f), "last line without end");
    EXPECT_TRUE(BinEof(f));
    BinClose(f);

    WriteRaw("");
    f = BinOpen(name_, "rb");
    std::string line;
    EXPECT_FALSE(BinReadLine(f, line, 100));
    BinClose(f);
    WriteRaw("AB");
    f = BinOpen(name_, "rb");
    EXPECT_TRUE(BinReadLine(f, line, 100));
    EXPECT_EQ(line, "AB");
    BinClose(f);
    WriteRaw("x\r\nyz\n");
    f = BinOpen(name_, "rb");
    EXPECT_TRUE(BinReadLine(f, line, 100));
    EXPECT_EQ(line, "x\r");  // the CR before the LF stays
    EXPECT_TRUE(BinReadLine(f, line, 1));
    EXPECT_EQ(line, "y");
    BinClose(f);
}

TEST_F(BinFileTest, StreamsAndPrintf) {
    HBINFILE f = BinOpen(name_, "wb+");
    EXPECT_EQ(BinPrintf(f, "%d;%s;%.2f", 42, "x", 1.5), 9);
    const std::vector<char> stream{'a', 'b', '\0', 'c'};
    EXPECT_TRUE(BinWriteStream(f, stream));
    BinSeek(f, 9, BIN_BEGIN);
    std::vector<char> back{'>'};
    EXPECT_EQ(BinReadToStream(f, back, 10), 4);  // only four bytes are there
    EXPECT_EQ(back, (std::vector<char>{'>', 'a', 'b', '\0', 'c'}));
    BinClose(f);
    EXPECT_EQ(ReadRaw().substr(0, 9), "42;x;1.50");
}

TEST_F(BinFileTest, SaveReplacesTheTargetOnlyOnCommit) {
    WriteRaw("previous");
    HBINFILE f = BinCreateForSave(name_);
    ASSERT_NE(f, nullptr);
    BinWriteZString(f, "new");
    EXPECT_EQ(ReadRaw(), "previous");  // untouched while the save runs
    BinDiscard(f);
    EXPECT_EQ(ReadRaw(), "previous");

    f = BinCreateForSave(name_);
    BinWriteZString(f, "new");
    EXPECT_TRUE(BinCommit(f));
    EXPECT_EQ(ReadRaw(), std::string("new\0", 4));
    int count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) {
        ++count;
    }
    EXPECT_EQ(count, 1);  // no temporary file left

    // A save with a failed write does not replace the file.
    f = BinCreateForSave(name_);
    BinWriteInt(f, 1);
    BinSetError(f);
    EXPECT_FALSE(BinCommit(f));
    EXPECT_EQ(ReadRaw(), std::string("new\0", 4));
}

// A save whose bytes the stream lost in the flush of a seek (a section's
// length written back past the file-size limit, its signal ignored) fails
// its commit and leaves the file that stood there, whatever the writes after
// the seek did; under the limit the same save is whole.
TEST_F(BinFileTest, ASaveWhoseBytesASeekLostIsNotCommitted) {
    const auto save = [&] {
        HBINFILE f = BinCreateForSave(name_);
        if (!f) {
            return false;
        }
        const std::string text(200, 'x');
        BinWriteInt(f, 0);
        BinWriteString(f, text, 201);
        const int32_t end = BinTell(f);
        BinSeek(f, 0, BIN_BEGIN);
        BinWriteInt(f, end);
        BinSeek(f, end, BIN_BEGIN);
        return BinCommit(f);
    };
    WriteRaw("previous");
    {
        const TFileSizeLimit limit(16);
        EXPECT_FALSE(save());
    }
    EXPECT_EQ(ReadRaw(), "previous");
    int count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) {
        ++count;
    }
    EXPECT_EQ(count, 1); // no temporary file left
    ASSERT_TRUE(save());
    EXPECT_EQ(ReadRaw().size(), 205u);
}

TEST_F(BinFileTest, SectionFieldsTheLimitCutsKeepTheirValues) {
    // 10 bytes of a section: an int, a short, then a double cut after 4 bytes.
    WriteRaw(std::string("\x01\x02\x03\x04\x05\x06"
                         "ab\0d"
                         "tail",
                         14));
    HBINFILE f = BinOpen(name_, "rb");
    {
        TBinReadLimit section(f, 10);
        EXPECT_EQ(BinReadIntOr(f, 7), 0x04030201);
        EXPECT_EQ(BinReadShortOr(f, 7), 0x0605);
        EXPECT_EQ(BinReadDoubleOr(f, 2.5), 2.5); // cut inside
        EXPECT_EQ(BinTell(f), 10);               // at the section's end
        EXPECT_EQ(BinReadShortOr(f, 8), 8);      // every later field is kept
        EXPECT_EQ(BinReadFloatOr(f, 0.1), 0.1);
        EXPECT_FALSE(BinFailed(f));
    }
    std::string text = "kept";
    BinSeek(f, 6, BIN_BEGIN);
    {
        // A text the section ends inside stays as it was.
        TBinReadLimit section(f, 8);
        EXPECT_EQ(BinReadStringOr(f, text, 10), 0);
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(BinTell(f), 8);
        EXPECT_FALSE(BinFailed(f));
    }
    BinSeek(f, 6, BIN_BEGIN);
    {
        TBinReadLimit section(f, 10);
        EXPECT_EQ(BinReadStringOr(f, text, 10), 3);
        EXPECT_EQ(text, "ab");
        EXPECT_EQ(BinReadTerminatedStringOr(f, 4, "kept"), "kept");
        EXPECT_FALSE(BinFailed(f));
    }
    // Without a limit the end of the file is damage, as for the plain reads.
    BinSeek(f, 12, BIN_BEGIN);
    EXPECT_EQ(BinReadIntOr(f, 7), 0);
    EXPECT_TRUE(BinFailedBeyondSection(f));
    BinClose(f);
}

TEST_F(BinFileTest, ReadLimitEndsTheFileForEveryRead) {
    WriteRaw(std::string("\x01\x02\x03\x04\x05\x06\x07\x08" "abc\0tail", 16));
    HBINFILE f = BinOpen(name_, "rb");
    {
        TBinReadLimit section(f, 6);
        EXPECT_EQ(BinSize(f), 6);
        EXPECT_EQ(BinReadInt(f), 0x04030201);
        EXPECT_EQ(BinRemaining(f), 2);
        EXPECT_FALSE(BinFailed(f));
        EXPECT_EQ(BinReadInt(f), 0);  // two bytes left: a short read gives 0
        EXPECT_TRUE(BinFailed(f));
        EXPECT_FALSE(BinFailedBeyondSection(f));  // cut by the limit only
        EXPECT_TRUE(BinEof(f));
        BinClearError(f);
        {
            TBinReadLimit wider(f, 12);  // an inner limit never widens the outer one
            EXPECT_EQ(BinSize(f), 6);
        }
        BinSeek(f, 8, BIN_BEGIN);  // seeking is not limited
        char raw[4] = {'x', 'x', 'x', 'x'};
        EXPECT_EQ(BinReadRaw(f, raw, 4), 0);
        EXPECT_EQ(BinReadZString(f), "");
        EXPECT_TRUE(BinFailed(f));
    }
    BinClearError(f);
    EXPECT_EQ(BinGetReadLimit(f), -1);
    EXPECT_EQ(BinSize(f), 16);
    BinSeek(f, 8, BIN_BEGIN);
    EXPECT_EQ(BinReadZString(f), "abc");
    EXPECT_FALSE(BinFailed(f));
    BinClose(f);
}

}  // namespace core_binfile_test_file
