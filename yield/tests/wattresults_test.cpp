/*
 * The byte layout of saved results is pinned down here, along with what a read makes of whole,
 * old, damaged and cut-off files. A Twatt is filled by hand and ResultBytes turns it into bytes. A
 * TYieldScratch then feeds those bytes, or bytes put together by hand for older layouts, to
 * ReadResults with a format version. The outcome is judged by the records, by the state kept
 * beside them such as selectedInverter, and by the cut position reported.
 */
#include "yield/watt.h"

#include "bytesfile.h"
#include "core/tests/recordbytes.h"
#include "yield/seriesfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace yield_wattresults_test_file {

namespace {

using namespace RecordBytes;

// The check sits inside the lambda, so a failed write is reported even though the caller only gets
// the bytes back.
std::string ResultBytes(const Twatt& watt) {
    return BytesWritten([&](HBINFILE f) { EXPECT_TRUE(watt.WriteResults(f)); });
}

// The records differ in time (10:00 and 10:10) and in their values, so a swapped or repeated
// record shows. Record 1 holds 1.5 + 1 = 2.5 for inverter 1 and 3.0 + 1 = 4.0 under index -1.
std::vector<TDataEachTime> TwoRecords() {
    std::vector<TDataEachTime> series(2);
    for (int r = 0; r < 2; ++r) {
        series[r].chCount = kChannelCount;
        series[r].SetInverterCount(2);
        series[r].time = Ttime(1970, 3, 15, 10, 10 * r, 0);
        series[r].SetValue(ChAcEnergy, 1.5 + r, 1);
        series[r].SetValue(ChDcEnergy, 3.0 + r, -1);
    }
    return series;
}

TEST(WattResultsTest, EmptyFileBytesAndReadBack) {
    const Twatt watt;
    const std::string bytes = ResultBytes(watt);
    // Tags 264 and 24 are each followed by a byte length, 6 and 8, and that many bytes. Tag 21 is
    // followed by a zero word and a 32-bit record count. That makes 10 + 12 + 8 = 30 bytes, the
    // size SaveReplacesTheFileWhole expects on disk.
    EXPECT_EQ(bytes, Le16(264) + Le16(6) + Le16(0) + Le16(46) + Le16(0) + Le16(24) + Le16(8) +
                         Le32(0) + Le32(0) + Le16(21) + Le16(0) + Le32(0));
    Twatt read;
    // Starts away from -1, so the check below proves that a successful read resets the selection.
    read.selectedInverter = 1;
    TYieldScratch file(bytes);
    ASSERT_TRUE(read.ReadResults(file, 8));
    EXPECT_TRUE(read.results.empty());
    EXPECT_EQ(read.selectedInverter, -1);
    EXPECT_EQ(read.items.data.chCount, 0);
}

TEST(WattResultsTest, RecordsRoundTrip) {
    Twatt watt;
    watt.results = TwoRecords();
    const std::string bytes = ResultBytes(watt);
    Twatt read;
    TYieldScratch file(bytes);
    ASSERT_TRUE(read.ReadResults(file, 8));
    ASSERT_EQ(read.results.size(), 2u);
    EXPECT_EQ(read.results[1].GetValue(ChAcEnergy, 1), 2.5);
    EXPECT_EQ(read.results[0].chCount, kChannelCount);
    EXPECT_EQ(read.items.data.chCount, kChannelCount);
    EXPECT_EQ(read.resultStart.GetTotalSeconds(), watt.results[0].time.GetTotalSeconds());
    EXPECT_EQ(read.resultEnd.GetTotalSeconds(), watt.results[1].time.GetTotalSeconds());
    // Writing the read records again must give the same bytes, which also covers the values not
    // compared one by one above.
    EXPECT_TRUE(ResultBytes(read) == bytes);
}

TEST(WattResultsTest, OldRecordsAreInverterZero) {
    // With two channels and a flag byte a record takes 4 + 4 + 4 + 1 = 13 bytes. The number of
    // channels comes from the third value after the length in the header, here 2.
    const std::string records = Le32(3600) + F32(1.0f) + F32(2.5f) + std::string(1, '\1') +
                                Le32(7200) + F32(3.0f) + F32(4.0f) + std::string(1, '\0');
    Twatt read;
    TYieldScratch file(Le16(264) + Le16(6) + Le16(0) + Le16(46) + Le16(2) + Le16(20) + Le16(0) +
                       records);
    ASSERT_TRUE(read.ReadResults(file, 5));
    ASSERT_EQ(read.results.size(), 2u);
    EXPECT_EQ(read.results[0].GetValue(0, 0), 1.0);
    EXPECT_EQ(read.results[1].GetValue(0, 0), 3.0);
    EXPECT_TRUE(read.results[0].missing);
    EXPECT_EQ(read.results[1].time.GetTotalSeconds(), 7200);
    EXPECT_EQ(read.results[1].chCount, 2);

    // Version 3 records have no flag byte.
    Twatt three;
    // One channel and no flag makes 8 bytes a record. Expecting a flag byte here would shift the
    // second record by one byte.
    TYieldScratch old(Le16(264) + Le16(6) + Le16(0) + Le16(46) + Le16(1) + Le16(20) + Le16(0) +
                      Le32(60) + F32(9.0f) + Le32(120) + F32(8.0f));
    ASSERT_TRUE(three.ReadResults(old, 3));
    ASSERT_EQ(three.results.size(), 2u);
    EXPECT_EQ(three.results[1].GetValue(0, 0), 8.0);
}

// The old records at the version where they gain their flag byte, each as
// the writer of that version laid them out: three channels (the second, the
// plane's total, is derived from the others and not kept), then from version
// 4 on the missing-data byte.
TEST(WattResultsTest, OldRecordsGainTheirFlagByteAtVersionFour) {
    const std::string header =
        Le16(264) + Le16(6) + Le16(0) + Le16(46) + Le16(3) + Le16(20) + Le16(0);
    // The fractions are exact in binary, so the floats can be compared with double literals
    // without a tolerance.
    const std::string first = Le32(3600) + F32(1.5f) + F32(2.5f) + F32(9.25f);
    const std::string second = Le32(7200) + F32(3.5f) + F32(4.5f) + F32(8.75f);
    struct TCase {
        int version;
        std::string records;
        bool missing0, missing1;
    };
    // The same two records take 16 bytes each at version 3 and 17 at version 4. A flag skipped or
    // read wrongly would spoil the time and values of the second record, which is why both records
    // are checked in full.
    const TCase cases[] = {
        {3, first + second, false, false},
        {4, first + std::string(1, '\1') + second + std::string(1, '\0'), true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.version);
        Twatt read;
        TYieldScratch file(header + c.records);
        int32_t cutAt = -1;
        ASSERT_TRUE(read.ReadResults(file, c.version, &cutAt));
        EXPECT_EQ(cutAt, -1);
        ASSERT_EQ(read.results.size(), 2u);
        EXPECT_EQ(read.results[0].time.GetTotalSeconds(), 3600);
        EXPECT_EQ(read.results[0].GetValue(0, 0), 1.5);
        EXPECT_EQ(read.results[0].GetValue(2, 0), 9.25);
        EXPECT_EQ(read.results[1].time.GetTotalSeconds(), 7200);
        EXPECT_EQ(read.results[1].GetValue(0, 0), 3.5);
        EXPECT_EQ(read.results[1].GetValue(2, 0), 8.75);
        EXPECT_EQ(read.results[0].missing, c.missing0);
        EXPECT_EQ(read.results[1].missing, c.missing1);
    }
}

TEST(WattResultsTest, DamagedFilesLoadNothing) {
    Twatt full;
    full.results = TwoRecords();
    const std::string sound = ResultBytes(full);
    const std::string header = Le16(264) + Le16(6) + Le16(0) + Le16(46) + Le16(2);
    const std::vector<std::string> damaged = {
        header + Le16(21) + Le16(0) + Le32(100000), // series over-counted
        Le16(264) + Le16(6) + Le16(0) + Le16(46) + Le16(-4) + Le16(20) + Le16(0), // bad count
        Le16(264) + Le16(2) + Le16(0),  // header too short
        Le16(24) + Le16(100) + Le32(0), // length past the end
        header + Le16(3),               // a header cut short
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        // The target already holds records and a selection, so a read that fails halfway and has
        // changed something is caught. A refused file must leave these as they were and must also
        // mark the file itself as failed.
        Twatt read;
        read.results = TwoRecords();
        read.selectedInverter = 1;
        TYieldScratch file(damaged[i]);
        EXPECT_FALSE(read.ReadResults(file, 8)) << i;
        EXPECT_TRUE(BinFailed(file)) << i;
        EXPECT_EQ(read.results.size(), 2u) << i;
        EXPECT_EQ(read.selectedInverter, 1) << i;
        EXPECT_EQ(read.items.data.chCount, 0) << i;
        EXPECT_EQ(read.resultStart.GetTotalSeconds(), 0) << i;
    }
}

// A file cut off inside a record keeps the whole records before the cut and
// tells where they end.
TEST(WattResultsTest, CutInsideARecordKeepsTheRecordsBefore) {
    Twatt full;
    full.results = TwoRecords();
    const std::string sound = ResultBytes(full);
    Twatt first;
    first.results = TwoRecords();
    first.results.pop_back();
    // The one-record file is the two-record one up to its second record, but
    // for the count and the last time.
    const auto firstEnds = static_cast<int32_t>(ResultBytes(first).size());
    const std::string header = Le16(264) + Le16(6) + Le16(0) + Le16(46) + Le16(2);
    const std::string oldRecord = Le32(600) + F32(1.0f) + F32(2.0f) + std::string(1, '\0');
    const struct {
        const char* name;
        std::string bytes;
        std::size_t kept;
        int32_t firstSeconds;
        int32_t cutAt;
    } cases[] = {
        {"series", sound.substr(0, sound.size() - 5), 1, full.results[0].time.GetTotalSeconds(),
         firstEnds},
        {"old records", header + Le16(20) + Le16(0) + oldRecord + oldRecord.substr(0, 6), 1, 600,
         static_cast<int32_t>(header.size() + 4 + oldRecord.size())},
        {"whole file", sound, 2, full.results[0].time.GetTotalSeconds(), -1},
    };
    for (const auto& c : cases) {
        Twatt read;
        // A successful read appends to the records already there, so the first one read lands at
        // index 2. A caller that wants only the file's records must start with an empty list.
        read.results = TwoRecords();
        TYieldScratch file(c.bytes);
        // Starts at 0, so the -1 expected for the whole file must have been written by
        // ReadResults.
        int32_t cutAt = 0;
        EXPECT_TRUE(read.ReadResults(file, 8, &cutAt)) << c.name;
        ASSERT_EQ(read.results.size(), 2u + c.kept) << c.name;
        EXPECT_EQ(read.results[2].time.GetTotalSeconds(), c.firstSeconds) << c.name;
        EXPECT_EQ(cutAt, c.cutAt) << c.name;
    }
}

TEST(WattResultsTest, SaveReplacesTheFileWhole) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vsm_watt_results_save_" + std::to_string(::getpid()) + ".wdt")).string();
    Twatt watt;
    watt.results = TwoRecords();
    ASSERT_TRUE(watt.SaveResults(path));
    Twatt empty;
    // The empty file is shorter than the one it replaces. Were the old file merely overwritten
    // from its start, the tail of the two records would remain and the size would exceed 30.
    ASSERT_TRUE(empty.SaveResults(path));
    HBINFILE file = BinOpen(path, "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(BinSize(file), 30);
    Twatt read;
    EXPECT_TRUE(read.ReadResults(file, 8));
    EXPECT_TRUE(read.results.empty());
    BinClose(file);
    std::filesystem::remove(path);
    // A path whose folder does not exist makes the save answer false.
    EXPECT_FALSE(watt.SaveResults("/nonexistent-folder/x.wdt"));
}

} // namespace

}  // namespace yield_wattresults_test_file
