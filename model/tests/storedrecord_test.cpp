/*
 * Checks that monitor records are carried through reading and writing byte for byte, first as a
 * bare list and then inside a polyhedron. The tests build the input bytes by hand, read them,
 * write the result back through the fixture's file and compare bytes or objects.
 */
#include "core/storedrecord.h"

#include "model/polyhedron.h"
#include "model/tests/buildtestfile.h"

#include <gtest/gtest.h>

namespace model_storedrecord_test_file {

using namespace BuildTest;

namespace {

class StoredMonitors : public TRecordFile {};

// The marker makes records differ, so a swapped or repeated record shows up in the comparison.
std::string MonitorRecord(int32_t marker) {
    return Section(2, Le32(marker)) + Section(4, Dbl(2.0)) + End();
}

} // namespace

TEST_F(StoredMonitors, ListReadsCountAndRecordsAndWritesThemBack) {
    const std::string list = Le32(2) + MonitorRecord(1) + MonitorRecord(2);
    // Four extra bytes follow the list; they must still be unread afterwards, which proves that
    // reading stops at the last record.
    WriteRaw(list + "tail");
    TStoredMonitors monitors;
    HBINFILE in = OpenRead();
    ASSERT_EQ(ReadStoredMonitors(in, monitors), TReadResult::Ok);
    EXPECT_EQ(BinRemaining(in), 4);
    ASSERT_EQ(monitors.size(), 2u);
    int32_t written = 0;
    RoundTrip([&](HBINFILE out) { written = WriteStoredMonitors(out, monitors); });
    EXPECT_EQ(ReadRaw(), list);
    EXPECT_EQ(static_cast<std::size_t>(written), list.size());

    // A count the file cannot hold, and a damaged record, leave the list as it was.
    for (const std::string& bytes : {Le32(-1), Le32(3) + End(), Le32(1) + Le32(2) + Le32(99)}) {
        WriteRaw(bytes);
        in = OpenRead();
        // The inputs are a negative count, a count of 3 with too few bytes behind it, and a
        // section claiming 99 bytes that are not there. The two monitors from the good read must
        // survive each of them.
        EXPECT_EQ(ReadStoredMonitors(in, monitors), TReadResult::BadLength);
        EXPECT_TRUE(BinFailed(in));
        EXPECT_EQ(monitors.size(), 2u);
    }
}

TEST_F(StoredMonitors, PolyhedronKeepsItsMonitorsThroughASave) {
    WriteRaw(Section(3, Dbl(4.0)) + Section(6, Le32(1) + MonitorRecord(7)) + End());
    Tpolyhedron a;
    ASSERT_EQ(a.Read(OpenRead()), TReadResult::Ok);
    ASSERT_EQ(a.Monitors.size(), 1u);
    Tpolyhedron copy(a);
    EXPECT_TRUE(copy.Monitors == a.Monitors);

    HBINFILE in = RoundTrip([&](HBINFILE out) { a.Write(out); });
    Tpolyhedron b;
    // Two monitors are put in beforehand so that a Read that appended would leave three instead of
    // one.
    b.Monitors.emplace_back();
    b.Monitors.emplace_back();
    ASSERT_EQ(b.Read(in), TReadResult::Ok);
    EXPECT_TRUE(b.Monitors == a.Monitors);
    EXPECT_EQ(b.Radius, 4.0);

    // Without monitors no monitor section is written.
    Tpolyhedron plain;
    RoundTrip([&](HBINFILE out) { plain.Write(out); });
    // An empty list would show as the tag, a length of 4 and a count of zero, so the tag and
    // length are searched for.
    EXPECT_EQ(ReadRaw().find(Le32(Tpolyhedron::kTagMonitors) + Le32(4)), std::string::npos);

    // The old record's monitor tag appends one monitor.
    WriteRaw(Le16(7) + MonitorRecord(3) + Le16(1));
    Tpolyhedron old;
    // This monitor must be gone after ReadOld; otherwise the size would be 2.
    old.Monitors.emplace_back();
    ASSERT_TRUE(old.ReadOld(OpenRead()));
    ASSERT_EQ(old.Monitors.size(), 1u);
    // The stored bytes are the whole record with its end mark, without the 16-bit values around
    // it.
    const std::vector<char>& bytes = old.Monitors[0].Bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), MonitorRecord(3));
}

}  // namespace model_storedrecord_test_file
