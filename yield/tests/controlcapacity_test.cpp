/*
 * Checks TCapacity, which keeps PV, inverter and user capacities per inverter and returns one of
 * them, or their sum, for a chosen target. Update fills the first two from a list of inverters and
 * a callback, while SetUserCapacities and ApplyUserCapacities handle the user's own values. The
 * record test compares the bytes of Write with bytes put together by hand, and then reads good and
 * bad records through scratch files.
 */
#include "yield/controlcapacity.h"

#include "bytesfile.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace yield_controlcapacity_test_file {

namespace {

using namespace PowerControl;
using namespace RecordBytes;

// The tests pass -1.0 for a rating that is not known.
Tinv InverterRated(double rated, double maximum) {
    Tinv inverter(0.945, -1.0);
    inverter.NominalAcPower = rated;
    inverter.MaxAcPower = maximum;
    return inverter;
}

// The lambda keeps its own copy of the list, so it stays usable after the argument is gone. The
// index is not checked: the list needs an entry for each inverter.
TPvCapacityOf PvList(std::vector<double> pv) {
    return [pv](int i) { return pv[static_cast<std::size_t>(i)]; };
}

TEST(ControlCapacityTest, InverterCapacityIsTheLargerRating) {
    TCapacity c;
    c.Update({InverterRated(5.5, -1.0), InverterRated(5.5, 5.9), InverterRated(-1.0, 4.0)}, true,
             PvList({6.0, 4.0, 3.0}));
    EXPECT_EQ(c.GetInverterCount(), 3);
    EXPECT_TRUE(c.GetHasInverterRatings());
    EXPECT_EQ(c.InverterCapacities, (std::vector<double>{5.5, 5.9, 4.0}));
    EXPECT_EQ(c.GetContractCapacity(0), 5.5); // min(6.0, 5.5)
    EXPECT_EQ(c.GetContractCapacity(1), 4.0); // min(4.0, 5.9)
    // Index -1 asks for the sum over all inverters. The third adds min(3.0, 4.0) = 3.0, which
    // makes 12.5.
    EXPECT_EQ(c.GetCapacity(TargetContract, -1), 5.5 + 4.0 + 3.0);
    EXPECT_EQ(c.GetCapacity(TargetInverter, -1), 5.5 + 5.9 + 4.0);
    EXPECT_EQ(c.GetCapacity(TargetPv, -1), 13.0);
    EXPECT_EQ(c.GetCapacity(TargetUser, -1), 0.0);
}

TEST(ControlCapacityTest, UnknownRatingsLeaveThePvCapacity) {
    const TPvCapacityOf pv = PvList({6.0, 4.0});
    for (bool useRatings : {false, true}) {
        TCapacity c;
        // One inverter without any rating is enough to drop the ratings of all: the first has 5.5
        // and still counts for nothing. The contract capacity is then the PV capacity alone, and
        // the inverter target gives 0.
        c.Update({InverterRated(5.5, 5.0), InverterRated(-1.0, -1.0)}, useRatings, pv);
        EXPECT_FALSE(c.GetHasInverterRatings());
        EXPECT_TRUE(c.InverterCapacities.empty());
        EXPECT_EQ(c.GetContractCapacity(0), 6.0);
        EXPECT_EQ(c.GetCapacity(TargetContract, 1), 4.0);
        EXPECT_EQ(c.GetCapacity(TargetInverter, 0), 0.0);
    }
}

TEST(ControlCapacityTest, UserCapacitiesCompleteAndApplied) {
    struct Case {
        std::vector<double> user;
        bool complete;
    };
    // Complete means a known capacity for each of the three inverters. Entries beyond the third do
    // not matter, so a trailing -1.0 is accepted.
    const Case cases[] = {
        {{}, false}, {{5.0, -1.0, 5.0}, false}, {{5.0, 5.0}, false}, {{5.0, 5.0, 5.0}, true},
        {{5.0, 5.0, 5.0, -1.0}, true},
    };
    for (const Case& k : cases) {
        TCapacity c;
        c.Update(std::vector<Tinv>(3, InverterRated(5.0, -1.0)), true, PvList({5, 5, 5}));
        c.SetUserCapacities(k.user);
        EXPECT_EQ(c.HasUserCapacities(), k.complete) << k.user.size();
    }
    TCapacity c;
    c.InverterCount = 2;
    c.SetUserCapacities({2.0, 3.0, 4.0});
    c.ApplyUserCapacities();
    // Applying cuts the list to InverterCount, here from three values to two; the user's own list
    // keeps all three.
    EXPECT_EQ(c.AppliedUserCapacities, (std::vector<double>{2.0, 3.0}));
    EXPECT_EQ(c.GetCapacity(TargetUser, 1), 3.0);
    EXPECT_EQ(c.GetCapacity(TargetUser, 5), 0.0);
    std::vector<double> out{9.0};
    c.GetUserCapacities(out);
    // The earlier content of out is replaced, not added to: three entries, not four.
    EXPECT_EQ(out.size(), 3u);
}

TEST(ControlCapacityTest, RatioOfPvToControlledCapacity) {
    struct Case {
        double pv;
        double controlled;
        bool acceptable;
    };
    // 50 / 5 = 10 is still accepted and 55 / 5 = 11 is not. 5 / 0.9 is only about 5.6 but is
    // refused because the controlled capacity itself is too small, while 1.0 is enough. NaN is
    // refused as well.
    const Case cases[] = {
        {5.0, 0.9, false}, {55.0, 5.0, false}, {50.0, 5.0, true}, {1.0, 1.0, true},
        {5.0, std::nan(""), false},
    };
    for (const Case& k : cases) {
        TCapacity c;
        c.Update({InverterRated(k.controlled, -1.0)}, true, PvList({k.pv}));
        EXPECT_EQ(c.IsRatioAcceptable(TargetInverter), k.acceptable) << k.pv << "/" << k.controlled;
        EXPECT_EQ(c.IsRatioAcceptable(TargetContract), k.acceptable);
        EXPECT_TRUE(c.IsRatioAcceptable(TargetPv));
        c.SetUserCapacities({k.controlled});
        EXPECT_EQ(c.IsRatioAcceptable(TargetUser), k.acceptable);
    }
    TCapacity none;
    none.InverterCount = 2;
    EXPECT_TRUE(none.IsRatioAcceptable(TargetInverter)); // no list to judge
    none.SetUserCapacities({5.0});                       // the second inverter has none
    none.PvCapacities = {5.0, 5.0};
    EXPECT_FALSE(none.IsRatioAcceptable(TargetUser));
}

TEST(ControlCapacityTest, RecordRoundTripsAndRefusesBadLists) {
    TCapacity c;
    c.Update({InverterRated(5.5, -1.0), InverterRated(4.0, 4.5)}, true, PvList({6.0, 4.0}));
    c.SetUserCapacities({3.0, -1.0});
    c.AppliedUserCapacities = {2.5};
    const std::string bytes = BytesWritten([&](HBINFILE f) { c.Write(f); });
    // Section 2 holds a leading number and four lists, PV, inverter, user and applied, each with
    // its count in front. Section 3 holds the inverter count. The second inverter is written as
    // 4.5, the larger of its two ratings.
    EXPECT_EQ(bytes, Section(2, Le32(1) + Le32(2) + F64(6.0) + F64(4.0) + Le32(2) + F64(5.5) +
                                    F64(4.5) + Le32(2) + F64(3.0) + F64(-1.0) + Le32(1) + F64(2.5)) +
                         Section(3, Le32(2)) + EndSection());
    TCapacity read;
    TYieldScratch file(bytes);
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read, c);

    // Four zeros; with one more they make a leading number and four empty lists. Section 2 of the
    // last bad record is thus well formed, and the refusal comes from the count of -1 in section
    // 3.
    const std::string lists = Le32(0) + Le32(0) + Le32(0) + Le32(0);
    // The record with 401 entries carries all the bytes it announces, so it is refused for its
    // count and not for missing data.
    const std::string bad[] = {
        Section(2, Le32(1) + Le32(3) + F64(1.0)) + EndSection(),     // count beyond the bytes
        Section(2, Le32(1) + Le32(401) + std::string(401 * 8, '\0') + Le32(0) + Le32(0) + Le32(0)) +
            EndSection(),                                            // more than 400 inverters
        Section(2, Le32(0) + Le32(-2) + Le32(0) + Le32(0) + Le32(0)) + EndSection(),
        Section(2, Le32(0) + Le32(0)) + EndSection(),                // lists cut off
        Section(2, lists + Le32(0)) + Section(3, Le32(-1)) + EndSection(),
    };
    for (const std::string& b : bad) {
        TCapacity kept = c;
        TYieldScratch f(b);
        EXPECT_FALSE(kept.Read(f));
        // A refused Read changes nothing, even when section 2 was read in full before section 3
        // failed.
        EXPECT_EQ(kept, c);
    }
}

} // namespace

}  // namespace yield_controlcapacity_test_file
