/*
 * Checks the binary form of a result series and of a channel table by writing to a scratch file,
 * rewinding and reading back. A block is a record count, an inverter count and two tables of
 * channel numbers, one per inverter and one for the total, followed by the records; an empty
 * series is the count alone. ReadSeries appends to the vector it is given and follows the stored
 * tables, not a fixed channel list. A damaged block has to leave that vector exactly as it was.
 */
#include "yield/seriesfile.h"

#include "bytesfile.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace yield_seriesfile_test_file {

namespace {

using namespace RecordBytes;

// 151 days is January to May of a year without a leap day, and 37800 seconds is 10.5 hours.
constexpr int32_t kFixtureTime = 151 * 86400 + 37800; // 1970-06-01 10:30

std::string FixtureBytes() {
    std::ifstream in(VSM_TEST_DATA_DIR "/series_two_records.bin", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record, inverter and channel all enter the number, so a value landing in the wrong place
// shows up. The 0.125 is exact in binary and sets inverter values apart from totals, which allows
// comparison with ==. Odd records are flagged as missing.
std::vector<TDataEachTime> SampleSeries(int records, int inverters) {
    std::vector<TDataEachTime> series;
    for (int r = 0; r < records; ++r) {
        TDataEachTime record;
        record.SetInverterCount(inverters);
        record.time = Ttime(1970, 7, 1, 9, 10 * r, 0);
        record.missing = r % 2 == 1;
        for (int c = 0; c < kChannelCount; ++c) {
            for (int j = 0; j < inverters; ++j) {
                record.SetValue(c, r * 1000.0 + j * 100.0 + c + 0.125, j);
            }
            record.SetValue(c, r * 1000.0 + 50.0 + c, -1);
        }
        series.push_back(record);
    }
    return series;
}

class SeriesFileTest : public ::testing::Test {
protected:
    // Rewinds after writing, because reading starts at the current position.
    void Put(const std::string& bytes) {
        BinWriteRaw(file_, bytes.data(), static_cast<int32_t>(bytes.size()));
        file_.Rewind();
    }
    TYieldScratch file_;
};

TEST_F(SeriesFileTest, EmptySeriesIsFourBytes) {
    EXPECT_TRUE(WriteSeries(file_, {}));
    EXPECT_EQ(BinTell(file_), 4);
    file_.Rewind();
    std::vector<TDataEachTime> series = SampleSeries(1, 1);
    EXPECT_EQ(ReadSeries(file_, series), NO_Error);
    // The record already in the vector stays; nothing is appended and nothing is cleared.
    EXPECT_EQ(series.size(), 1u);
    EXPECT_EQ(BinTell(file_), 4);
}

TEST_F(SeriesFileTest, OneRecordOfOneInverterIs156HeaderBytesAnd285) {
    EXPECT_TRUE(WriteSeries(file_, SampleSeries(1, 1)));
    // The header is 4 + 4 bytes of counts, then 4 + 20 x 4 and 4 + 15 x 4 for the tables, 156 in
    // all. The record is a 4 byte time, a 1 byte flag and 35 doubles: 5 + 280 = 285.
    EXPECT_EQ(BinTell(file_), 156 + 285);
    EXPECT_TRUE(WriteSeries(file_, SampleSeries(3, 2)));
    // The second block follows the first without a rewind, so the position starts from 156 + 285 =
    // 441. With two inverters a record holds 20 x 2 + 15 doubles.
    EXPECT_EQ(BinTell(file_), 441 + 156 + 3 * (5 + 8 * (20 * 2 + 15)));
}

TEST_F(SeriesFileTest, RoundTripKeepsEveryHeldChannel) {
    const std::vector<TDataEachTime> written = SampleSeries(4, 3);
    ASSERT_TRUE(WriteSeries(file_, written));
    const int32_t end = BinTell(file_);
    file_.Rewind();
    std::vector<TDataEachTime> read = SampleSeries(1, 1);
    ASSERT_EQ(ReadSeries(file_, read), NO_Error);
    EXPECT_EQ(BinTell(file_), end);
    ASSERT_EQ(read.size(), 5u);
    for (std::size_t r = 0; r < written.size(); ++r) {
        TDataEachTime expected = written[r];
        // chCount is not stored and reads back as 0, so it is cleared in the expected record
        // before the two are compared.
        EXPECT_EQ(read[r + 1].chCount, 0);
        expected.chCount = 0;
        EXPECT_EQ(read[r + 1], expected) << r;
    }
}

TEST_F(SeriesFileTest, FixtureReadsByItsStoredTables) {
    Put(FixtureBytes());
    std::vector<TDataEachTime> series;
    ASSERT_EQ(ReadSeries(file_, series), NO_Error);
    ASSERT_EQ(series.size(), 2u);
    for (int r = 0; r < 2; ++r) {
        const TDataEachTime& record = series[r];
        EXPECT_EQ(record.time.GetTotalSeconds(), kFixtureTime + 600 * r);
        EXPECT_EQ(record.missing, r == 1);
        EXPECT_EQ(record.InverterCount(), 2);
        // Fixture values spell out their place: 200 + 6 for channel 6 of the second inverter, 1000
        // + 39 for a total, plus 0.5 in the second record.
        EXPECT_EQ(record.GetValue(6, 1), 206.0 + 0.5 * r);
        EXPECT_EQ(record.GetValue(44, 0), 144.0 + 0.5 * r);
        // Summed over the inverters: 105 + 205 = 310, and 0.5 from each in the second record.
        EXPECT_EQ(record.GetValue(5, -1), 310.0 + r);
        EXPECT_EQ(record.GetValue(39, -1), 1039.0 + 0.5 * r);
        // A channel kept for the whole system gives its total whichever inverter is asked for.
        EXPECT_EQ(record.GetValue(2, 1), 1002.0 + 0.5 * r);
        // The stored channel 1 is dropped: it is derived.
        EXPECT_EQ(record.GetValue(1, -1), 3007.0 + 1.5 * r);
        EXPECT_EQ(record.GetValue(1, 0), 307.0 + 1.5 * r);
    }
}

TEST_F(SeriesFileTest, ReaderUsesTheTablesAsStored) {
    // One inverter stored by channels 6 and 99 (no such channel), the total by
    // channel 10 only; each record starts from zero.
    const std::string header =
        Le32(2) + Le32(1) + Le32(2) + Le32(6) + Le32(99) + Le32(1) + Le32(10);
    // The value under channel 99 must still be read past, or the total after it would be taken
    // from the wrong bytes. A flag byte of 2 counts as missing just as 1 does.
    const std::string records = Le32(3600) + F64(2.0) + F64(7.0) + F64(21.0) +
                                std::string(1, '\0') + Le32(7200) + F64(3.0) + F64(8.0) +
                                F64(22.0) + std::string(1, '\2');
    Put(header + records);
    std::vector<TDataEachTime> series;
    ASSERT_EQ(ReadSeries(file_, series), NO_Error);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].GetValue(6, 0), 2.0);
    EXPECT_EQ(series[1].GetValue(6, -1), 3.0);
    EXPECT_EQ(series[1].GetValue(10, 0), 22.0);
    EXPECT_EQ(series[1].GetValue(5, 0), 0.0);
    EXPECT_TRUE(series[1].missing);
    EXPECT_FALSE(series[0].missing);
}

TEST_F(SeriesFileTest, DamagedBlocksAreRefusedAndTheSeriesKept) {
    const std::string fixture = FixtureBytes();
    // The tables start after the two 4 byte counts and fill the rest of the 156 byte header.
    const std::string tables = fixture.substr(8, 148);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The huge counts would overflow 32 bit size arithmetic: 0x20000000 table entries of 4 bytes
    // are 2^31 bytes, one more than an int32_t can hold. Sizes must therefore be checked against
    // the file before anything is multiplied or allocated in 32 bits.
    const std::vector<Case> cases = {
        {"no count", ""},
        {"half a count", Le16(2)},
        {"cut in the header", fixture.substr(0, 100)},
        {"cut in the last record", fixture.substr(0, fixture.size() - 1)},
        {"cut in the first record", fixture.substr(0, 156 + 300)},
        {"negative count", Le32(-1) + fixture.substr(4)},
        {"count beyond the file", Le32(3) + fixture.substr(4)},
        {"huge count", Le32(0x7FFFFFFF) + fixture.substr(4)},
        {"negative inverters", Le32(2) + Le32(-2) + tables},
        {"huge inverters", Le32(2) + Le32(0x40000000) + tables},
        {"negative table", Le32(2) + Le32(2) + Le32(-20)},
        {"huge table", Le32(2) + Le32(2) + Le32(0x7FFFFFFF) + tables},
        {"huge total table", Le32(1) + Le32(0) + Le32(0) + Le32(0x20000000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TYieldScratch file(c.bytes);
        std::vector<TDataEachTime> series = SampleSeries(2, 2);
        const std::vector<TDataEachTime> before = series;
        EXPECT_EQ(ReadSeries(file, series), BROKEN_File);
        EXPECT_TRUE(BinFailed(file));
        // Even when the first record is whole and the last is cut, none may be appended.
        EXPECT_EQ(series, before);
    }
    EXPECT_FALSE(GetErrorText(BROKEN_File).empty());
}

TEST_F(SeriesFileTest, WriteErrorsAreReported) {
    // The process id keeps test processes running at the same time off each other's file.
    const std::string name =
        testing::TempDir() + "vsm_series_readonly_" + std::to_string(::getpid()) + ".bin";
    { std::ofstream(name) << "x"; }
    HBINFILE readOnly = BinOpen(name, "rb");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(WriteSeries(readOnly, SampleSeries(2, 1)));
    // An empty series still has its 4 byte count to write, so this fails too.
    EXPECT_FALSE(WriteSeries(readOnly, {}));
    BinClose(readOnly);
    std::remove(name.c_str());
}

TEST_F(SeriesFileTest, ChannelTableRoundTripAndRefusal) {
    const TIndexChannelNameTable table = {ChAcEnergy, ChWindSpeed, ChControlCutback};
    ASSERT_TRUE(WriteChannelTable(file_, table));
    EXPECT_EQ(BinTell(file_), 16);
    file_.Rewind();
    TIndexChannelNameTable read;
    ASSERT_TRUE(ReadChannelTable(file_, read));
    EXPECT_EQ(read, table);

    // Announces three channels but holds one; the table read before must survive the refusal.
    TYieldScratch cut(Le32(3) + Le32(6));
    EXPECT_FALSE(ReadChannelTable(cut, read));
    EXPECT_EQ(read, table);
}

} // namespace

}  // namespace yield_seriesfile_test_file
