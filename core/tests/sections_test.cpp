/*
 * Pins the byte layout of tagged sections and the way the readers treat sound, short and damaged
 * blocks. Writer tests close the file and compare its raw bytes; reader tests lay down bytes by
 * hand, open them and run a handler for the sections found. The 32-bit form has an 8-byte header
 * and ends at tag 1 with length 0, while the 16-bit form has a 4-byte header and an end tag chosen
 * by the caller. The file's error flag is checked beside the results, since it tells damage from a
 * file that merely stops.
 */
#include "core/sections.h"

#include "core/recordread.h"
#include "core/tests/recordbytes.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <vector>

namespace core_sections_test_file {

namespace fs = std::filesystem;

namespace {

// Gives each test one file name, which it may write and open several times. The process id keeps
// test processes that run at the same time apart.
class SectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = (fs::temp_directory_path() /
                 ("vsm_sec_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    void TearDown() override { fs::remove(name_); }
    std::string ReadRaw() {
        std::string bytes;
        Platform::Files::ReadWholeFile(name_, bytes);
        return bytes;
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test opens it. Opening also truncates, so a loop over cases starts each one
    // with nothing left of the last.
    void WriteRaw(const std::string& bytes) { std::ofstream(name_, std::ios::binary) << bytes; }

    std::string name_;
};

using RecordBytes::Le16;
using RecordBytes::Le32;

}  // namespace

TEST_F(SectionsTest, EmptyBlockIsTheEndSection) {
    HBINFILE f = BinOpen(name_, "wb");
    TWriteRecord w(f);
    EXPECT_EQ(w.End(), 8);
    BinClose(f);
    EXPECT_EQ(ReadRaw(), Le32(1) + Le32(0));
}

TEST_F(SectionsTest, WriterChainsAndPatchesLengths) {
    HBINFILE f = BinOpen(name_, "wb");
    TWriteRecord w(f);
    w.Begin(2);
    BinWriteInt(f, 0x11111111);
    w.Next(3);
    BinWriteDouble(f, 2.0);
    // Two sections and the end: (8 + 4) + (8 + 8) + 8 = 36.
    EXPECT_EQ(w.End(), 36);
    BinClose(f);
    std::string d2(8, '\0');
    const double two = 2.0;
    std::memcpy(d2.data(), &two, 8);
    // The lengths 4 and 8 can be known only once the payloads are written, so Next and End must go
    // back and fill them in. The file is closed before it is read so that no bytes are still
    // waiting in a buffer.
    EXPECT_EQ(ReadRaw(), Le32(2) + Le32(4) + Le32(0x11111111) + Le32(3) + Le32(8) + d2 + Le32(1) +
                             Le32(0));
}

TEST_F(SectionsTest, NestedBlockLengthCoversItsEndSection) {
    HBINFILE f = BinOpen(name_, "wb");
    int32_t outer;
    BinBeginSection(f, 5, outer);
    TWriteRecord inner(f);
    inner.Begin(7);
    BinWriteShort(f, 1);
    inner.End();
    // The inner block must be ended first: its end section counts towards the outer length, which
    // is measured here.
    BinEndSection(f, outer);
    BinWriteEndSection(f);
    BinClose(f);
    const std::string raw = ReadRaw();
    // Inner section (8 + 2) plus the inner end section (8).
    EXPECT_EQ(raw.substr(4, 4), Le32(18));

    f = BinOpen(name_, "rb");
    std::vector<int32_t> seen;
    EXPECT_EQ(ReadRecord(f,
                         [&](HBINFILE file, int32_t tag, int32_t) {
                             seen.push_back(tag);
                             if (tag == 5) {
                                 // The inner end section stops only this inner call. The outer
                                 // loop then goes on behind section 5 and meets its own end
                                 // section, so the tags seen are 5 and 7.
                                 ReadRecord(file, [&](HBINFILE, int32_t t, int32_t) {
                                     seen.push_back(t);
                                 });
                             }
                         }),
              TReadResult::Ok);
    BinClose(f);
    EXPECT_EQ(seen, (std::vector<int32_t>{5, 7}));
}

// A reader has to move on by the stored length and not by what the handler consumed. Otherwise a
// handler that reads too much, too little or nothing would shift every later section.
TEST_F(SectionsTest, ReaderSkipsUnknownLongerAndShorterSections) {
    // Tags 2, 9, 3, end; section 2 holds 12 bytes but its reader reads 20.
    WriteRaw(Le32(2) + Le32(12) + Le32(10) + Le32(11) + Le32(12) + Le32(9) + Le32(4) + Le32(99) +
             Le32(3) + Le32(4) + Le32(33) + Le32(1) + Le32(0) + "trailing");
    HBINFILE f = BinOpen(name_, "rb");
    std::map<int32_t, int32_t> values;
    const TReadResult r = ReadRecord(f, [&](HBINFILE file, int32_t tag, int32_t) {
        if (tag == 2) {
            // Five reads want 20 bytes where 12 are stored; the last two would otherwise run into
            // the header of section 9.
            for (int i = 0; i < 5; ++i) {
                values[2] = BinReadInt(file);
            }
        } else if (tag == 3) {
            values[3] = BinReadInt(file);
        }
    });
    EXPECT_EQ(r, TReadResult::Ok);
    EXPECT_EQ(values[3], 33);                  // the next section is still found
    EXPECT_EQ(values.count(9), 0u);
    // The sections take 20 + 12 + 12 bytes and the end section 8, which makes 52. The trailing
    // text stays unread for whoever reads the file next.
    EXPECT_EQ(BinTell(f), 13 * 4);             // positioned after the end section
    BinClose(f);
}

TEST_F(SectionsTest, ASectionShorterThanItsReaderIsNoDamage) {
    // Section 2 holds 4 bytes, its reader reads 8; the checked reader keeps the
    // record. A length beyond the file still refuses it.
    struct Case {
        const char* what;
        std::string bytes;
        bool sound;
    };
    // In the second case section 3 claims 400 bytes while only 4 are left in the file.
    const Case cases[] = {
        {"short", Le32(2) + Le32(4) + Le32(7) + Le32(3) + Le32(4) + Le32(8) + Le32(1) + Le32(0),
         true},
        {"beyond the file", Le32(2) + Le32(4) + Le32(7) + Le32(3) + Le32(400) + Le32(8), false},
    };
    for (const Case& c : cases) {
        WriteRaw(c.bytes);
        HBINFILE f = BinOpen(name_, "rb");
        std::map<int32_t, int32_t> values;
        const bool sound = ReadRecordChecked(f, [&](HBINFILE file, int32_t tag, int32_t) {
            values[tag] = BinReadInt(file);
            if (tag == 2) {
                // The second read starts where the 4 bytes of section 2 end. It must yield 0 and
                // not 3, the tag of the next section.
                values[20] = BinReadInt(file); // beyond the section: zero
            }
        });
        EXPECT_EQ(sound, c.sound) << c.what;
        // In the short case the overrun leaves no error flag behind, so later reads from the same
        // file are not taken for failed ones.
        EXPECT_EQ(BinFailed(f), !c.sound) << c.what;
        EXPECT_EQ(values[2], 7) << c.what;
        EXPECT_EQ(values[20], 0) << c.what;
        if (c.sound) {
            EXPECT_EQ(values[3], 8) << c.what;
            // 12 + 12 + 8 = 32, just behind the end section.
            EXPECT_EQ(BinTell(f), 32) << c.what;
        }
        BinClose(f);
    }
    // A handler that flags damage itself is still heard.
    WriteRaw(Le32(2) + Le32(4) + Le32(7) + Le32(1) + Le32(0));
    HBINFILE f = BinOpen(name_, "rb");
    // The second read overruns the section as before and is forgiven, but the handler's own
    // BinSetError has to survive that and refuse the record.
    EXPECT_FALSE(ReadRecordChecked(f, [](HBINFILE file, int32_t, int32_t) {
        BinReadInt(file);
        BinReadInt(file);
        BinSetError(file);
    }));
    BinClose(f);
}

TEST_F(SectionsTest, CorruptLengthEndsTheBlockKeepingWhatWasRead) {
    struct Case {
        const char* what;
        std::string bytes;
        TReadResult result;
    };
    // Each case starts with a sound section 2 holding 7, so what differs is only how the block
    // goes on. A tag with no length behind it counts as a bad length; a file that stops exactly
    // between two sections is EndOfFile.
    const Case cases[] = {
        {"negative", Le32(2) + Le32(4) + Le32(7) + Le32(3) + Le32(-8) + Le32(0), TReadResult::BadLength},
        {"beyond the end", Le32(2) + Le32(4) + Le32(7) + Le32(3) + Le32(1000) + Le32(0),
         TReadResult::BadLength},
        {"truncated header", Le32(2) + Le32(4) + Le32(7) + Le32(3), TReadResult::BadLength},
        {"no end section", Le32(2) + Le32(4) + Le32(7), TReadResult::EndOfFile},
    };
    for (const Case& c : cases) {
        WriteRaw(c.bytes);
        HBINFILE f = BinOpen(name_, "rb");
        int32_t value = 0;
        int calls = 0;
        EXPECT_EQ(ReadRecord(f,
                             [&](HBINFILE file, int32_t tag, int32_t) {
                                 ++calls;
                                 if (tag == 2) {
                                     value = BinReadInt(file);
                                 }
                             }),
                  c.result)
            << c.what;
        EXPECT_EQ(value, 7) << c.what;
        // The handler runs for section 2 alone: a section whose length is bad is never handed out.
        EXPECT_EQ(calls, 1) << c.what;
        // EndOfFile leaves the error flag clear, so a caller that looks only at the flag does not
        // notice the missing end section.
        EXPECT_EQ(BinFailed(f), c.result == TReadResult::BadLength) << c.what;
        BinClose(f);
    }
}

TEST_F(SectionsTest, SixteenBitSectionsAndTheLongSectionRule) {
    HBINFILE f = BinOpen(name_, "wb");
    int32_t pos;
    BinBeginSection16(f, 515, pos);
    // The length field has 16 bits, so 80006 is stored as 80006 - 65536 = 14470.
    const std::vector<char> payload(80006, 'p');
    BinWriteStream(f, payload);
    BinEndSection16(f, pos);
    BinBeginSection16(f, 20, pos);
    BinWriteShort(f, 77);
    BinEndSection16(f, pos);
    BinClose(f);
    const std::string raw = ReadRaw();
    EXPECT_EQ(raw.substr(0, 4), Le16(515) + Le16(14470));

    f = BinOpen(name_, "rb");
    int32_t length = 0;
    // Tag 20 is reached only if the search steps over the full 80006 bytes. The stored 14470 is
    // read as that size because it stands under tag 515.
    ASSERT_TRUE(FindSection16(f, 20, &length));
    EXPECT_EQ(length, 2);
    EXPECT_EQ(BinReadShort(f), 77);
    BinSeek(f, 0, BIN_BEGIN);
    EXPECT_FALSE(FindSection16(f, 21));
    BinClose(f);

    // The same size under another tag cannot be skipped by its length.
    WriteRaw(Le16(600) + Le16(14470) + std::string(80006, 'p') + Le16(20) + Le16(2) + Le16(77));
    // Here the search trusts 14470 and lands amid the payload, where "pp" reads as tag and length
    // 28784. Hopping on by that length runs past the end of the file without meeting tag 20.
    f = BinOpen(name_, "rb");
    EXPECT_FALSE(FindSection16(f, 20));
    BinClose(f);

    // A payload of 32768 bytes or more reads as a negative length: the search stops.
    WriteRaw(Le16(30) + Le16(static_cast<int16_t>(-32768)) + Le16(20) + Le16(0));
    // A negative length gives no place to go on from, so the search gives up with the error flag
    // set, although tag 20 follows directly.
    f = BinOpen(name_, "rb");
    EXPECT_FALSE(FindSection16(f, 20));
    EXPECT_TRUE(BinFailed(f));
    BinClose(f);
}

TEST_F(SectionsTest, AWantedSixteenBitBlockOf32KBOrMoreIsFound) {
    // 40,000 bytes store a length field that reads -25536; the search skips a
    // small block before it and stops at the tag.
    const std::string block = Le16(40) + Le16(2) + Le16(5) + std::string(40000 - 6, 'b');
    WriteRaw(Le16(7) + Le16(2) + Le16(1) + Le16(12) + Le16(static_cast<int16_t>(40000 - 65536)) +
             block + Le16(13) + Le16(0));
    HBINFILE f = BinOpen(name_, "rb");
    int32_t length = 0;
    ASSERT_TRUE(FindSection16(f, 12, &length));
    // The length handed back is unwrapped: -25536 + 65536 = 40000. This is possible for the wanted
    // section because the search need not skip it.
    EXPECT_EQ(length, 40000);
    // The small section takes 6 bytes and the header of section 12 another 4, so the file stands
    // at the first payload byte.
    EXPECT_EQ(BinTell(f), 10);
    EXPECT_FALSE(BinFailed(f));
    EXPECT_EQ(BinReadShort(f), 40);
    BinClose(f);
    // Looking past it for another tag still stops at its length.
    f = BinOpen(name_, "rb");
    // Tag 13 is really there, behind the 40000 bytes, but reaching it would mean skipping by a
    // negative length.
    EXPECT_FALSE(FindSection16(f, 13));
    EXPECT_TRUE(BinFailed(f));
    BinClose(f);
}

TEST_F(SectionsTest, NestedSixteenBitBlockEndsAtItsOwnTag) {
    WriteRaw(Le16(3) + Le16(14) + Le16(40) + Le16(2) + Le16(5) + Le16(41) + Le16(2) + Le16(6) +
             Le16(99) + Le16(0) + Le16(4) + Le16(0));
    HBINFILE f = BinOpen(name_, "rb");
    ASSERT_TRUE(FindSection16(f, 3));
    std::map<int, int> got;
    // The end tag is an argument here, 99 in this block. Section 4 behind it belongs to the outer
    // level and must not reach the handler.
    EXPECT_EQ(ReadRecord16(f, 99,
                           [&](HBINFILE file, int32_t tag, int32_t) { got[tag] = BinReadShort(file); }),
              TReadResult::Ok);
    EXPECT_EQ(got, (std::map<int, int>{{40, 5}, {41, 6}}));
    // 4 bytes of outer header, two sections of 6 and the 4-byte end tag.
    EXPECT_EQ(BinTell(f), 20);
    BinClose(f);
}

TEST_F(SectionsTest, SoundRecordReportsADamagedSection) {
    WriteRaw(Le32(2) + Le32(4) + Le32(7) + Le32(3) + Le32(4) + Le32(-5) + Le32(1) + Le32(0));
    struct Case {
        const char* what;
        bool refuseNegative;
        TReadResult result;
    };
    for (const Case& c : {Case{"sound", false, TReadResult::Ok},
                          Case{"damaged", true, TReadResult::BadLength}}) {
        HBINFILE f = BinOpen(name_, "rb");
        std::vector<int32_t> values;
        // This handler returns its verdict: false turns the result into BadLength and sets the
        // error flag, even though the section's length is fine.
        EXPECT_EQ(ReadSoundRecord(f,
                                  [&](HBINFILE file, int32_t, int32_t) {
                                      values.push_back(BinReadInt(file));
                                      return !(c.refuseNegative && values.back() < 0);
                                  }),
                  c.result)
            << c.what;
        EXPECT_EQ(values, (std::vector<int32_t>{7, -5})) << c.what;
        EXPECT_EQ(BinFailed(f), c.result == TReadResult::BadLength) << c.what;
        BinClose(f);
    }
}

// Blocks read one after another from one file: each is judged by its own
// reads, whatever an earlier block left in the file's error flag.
TEST_F(SectionsTest, CheckedRecordJudgesEachBlockByItsOwnReads) {
    const std::string damaged = Le32(2) + Le32(4) + Le32(-1) + Le32(1) + Le32(0);
    const std::string sound = Le32(2) + Le32(4) + Le32(5) + Le32(1) + Le32(0);
    // Two damaged blocks in a row matter: at the second one the flag is already set, so comparing
    // it before and after the call would show no change.
    WriteRaw(damaged + damaged + sound);
    HBINFILE f = BinOpen(name_, "rb");
    // The handler flags a negative value as damage, as a count check does.
    const auto handler = [](HBINFILE file, int32_t, int32_t) {
        if (BinReadInt(file) < 0) {
            BinSetError(file);
        }
    };
    bool complete = false;
    EXPECT_FALSE(ReadRecordChecked(f, handler, &complete));
    // Complete tells that the end section was reached, apart from whether the contents were sound.
    // A caller can then read the next block from the right place.
    EXPECT_TRUE(complete);
    EXPECT_FALSE(ReadRecordChecked(f, handler, &complete)) << "a second damaged block";
    // The sound block passes although the flag from the earlier blocks is set, and passing does
    // not wipe that flag.
    EXPECT_TRUE(ReadRecordChecked(f, handler, &complete));
    EXPECT_TRUE(BinFailed(f)) << "the flag stays for the file's reader";
    BinClose(f);
}

}  // namespace core_sections_test_file
