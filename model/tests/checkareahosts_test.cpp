/*
 * Saves the check-area lists of buildings, towers and polyhedra and reads them back, in the
 * sectioned format and in the older tagged one. ExpectAreasSurvive is the shared round trip: it
 * writes a host, reads the file into a second one and compares the lists. The other tests build
 * records byte by byte, so they must follow the record layout exactly. The tests hand data over
 * through the fixture's file, and a new write has to come before the read that checks it.
 */
#include "model/build.h"
#include "model/polyhedron.h"
#include "model/tower.h"

#include "model/tests/buildtestfile.h"

#include <gtest/gtest.h>

namespace model_checkareahosts_test_file {

using namespace BuildTest;

namespace {

Thansha_moni Area(const std::string& name) {
    Thansha_moni area;
    area.Name = name;
    area.CheckOutline = {{0, 0}, {1, 0}, {1, 1}};
    area.HostKind = 0;
    return area;
}

class CheckAreaHosts : public TRecordFile {
protected:
    // The host written, read back into a fresh host, written again.
    template <class Host, class Read> void ExpectAreasSurvive(Host& host, int32_t tag, Read read);
};

// The reader comes in as a callable because the hosts' Read signatures differ: the building's
// takes a second argument.
template <class Host, class Read>
void CheckAreaHosts::ExpectAreasSurvive(Host& host, int32_t tag, Read read) {
    host.Monitors = {Area("a"), Area("b")};
    HBINFILE in = RoundTrip([&](HBINFILE out) { host.Write(out); });
    Host back;
    // The stale entry proves that reading replaces the list; a Read that appended would give 3
    // entries, not 2.
    back.Monitors = {Area("stale")};
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its next host.
    ASSERT_EQ(read(back, in), TReadResult::Ok);
    ASSERT_EQ(back.Monitors.size(), 2u);
    EXPECT_EQ(back.Monitors[1].Name, "b");
    EXPECT_EQ(back.Monitors[1].CheckOutline.size(), 3u);
    // A copy takes the list element by element.
    Host copy(back);
    ASSERT_EQ(copy.Monitors.size(), 2u);
    EXPECT_EQ(copy.Monitors[0].Name, "a");

    // Without areas no check-area section is written.
    host.Monitors.clear();
    RoundTrip([&](HBINFILE out) { host.Write(out); });
    // The bytes searched for are a section holding just a count of 0: tag, length 4, count 0.
    EXPECT_EQ(ReadRaw().find(Le32(tag) + Le32(4) + Le32(0)), std::string::npos);
}

} // namespace

TEST_F(CheckAreaHosts, EveryHostKeepsItsCheckAreasThroughASave) {
    Tbuild building;
    building.SetDefaultShape();
    ExpectAreasSurvive(building, Tbuild::kTagMonitors,
                       [](Tbuild& b, HBINFILE in) { return b.Read(in, nullptr); });
    Ttetto tower;
    tower.SetDefaultShape();
    ExpectAreasSurvive(tower, Ttetto::kTagMonitors,
                       [](Ttetto& t, HBINFILE in) { return t.Read(in); });
    Tpolyhedron polyhedron;
    polyhedron.SetDefaultShape();
    ExpectAreasSurvive(polyhedron, Tpolyhedron::kTagMonitors,
                       [](Tpolyhedron& p, HBINFILE in) { return p.Read(in); });
}

TEST_F(CheckAreaHosts, ADamagedListLeavesTheHostAsItWas) {
    // Section 6 announces 5 entries but ends at once. Section 3 before it is whole, so the checks
    // below also show that nothing read ahead of the failure stays in the host.
    WriteRaw(Section(3, Dbl(4.0)) + Section(6, Le32(5) + End()) + End());
    Tpolyhedron p;
    p.Radius = 1.0;
    HBINFILE in = OpenRead();
    EXPECT_EQ(p.Read(in), TReadResult::BadLength);
    EXPECT_EQ(p.Radius, 1.0);
    EXPECT_TRUE(p.Monitors.empty());
}

TEST_F(CheckAreaHosts, OldRecordsAppendOneAreaPerMonitorTag) {
    const std::string area = Section(2, Le32(1) + RecordBytes::Fixed("m", 101)) + End();
    // Polyhedron and tower: tag 7; the record ends at tag 1.
    WriteRaw(Le16(7) + area + Le16(7) + area + Le16(1));
    Tpolyhedron polyhedron;
    // Each tag 7 appends one area, yet the list must start empty: 2 entries are expected, not 3.
    polyhedron.Monitors = {Area("stale")};
    ASSERT_TRUE(polyhedron.ReadOld(OpenRead()));
    ASSERT_EQ(polyhedron.Monitors.size(), 2u);
    EXPECT_EQ(polyhedron.Monitors[0].Name, "m");
    EXPECT_TRUE(polyhedron.Monitors[0].NameVisible);
    Ttetto tower;
    // The same file is opened again, as the tower shares the polyhedron's tag.
    ASSERT_TRUE(tower.ReadOld(OpenRead()));
    EXPECT_EQ(tower.Monitors.size(), 2u);
    // Building: tag 16.
    WriteRaw(Le16(16) + area + Le16(1));
    Tbuild building;
    ASSERT_TRUE(building.ReadOld(OpenRead(), 8));
    ASSERT_EQ(building.Monitors.size(), 1u);
    EXPECT_EQ(building.Monitors[0].Name, "m");
}

}  // namespace model_checkareahosts_test_file
