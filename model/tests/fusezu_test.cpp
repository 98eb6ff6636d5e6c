#include "model/fusezu.h"

#include "model/build.h"
#include "model/section.h"
#include "model/site.h"
#include "model/tests/buildtestfile.h"

#include <gtest/gtest.h>

namespace model_fusezu_test_file {

using namespace BuildTest;

namespace {

class RoofPlanRecord : public TRecordFile {};

// A plan record of a later roof-plan layout: sections this plan does not
// read, one of them with a nested block.
const std::string kPlanRecord =
    Section(2, Le32(1) + Dbl(3.5)) + Section(5, Section(2, Le32(7)) + End()) + End();

} // namespace

TEST(RoofPlan, EmptyPlanHasNoRoofs) {
    const TFusezu plan;
    EXPECT_EQ(plan.GetYaneCount(), 0);
    EXPECT_EQ(plan.GetYane(0), nullptr);
    EXPECT_EQ(plan.GetYane(-1), nullptr);
}

TEST_F(RoofPlanRecord, EmptyPlanIsWrittenAsItsEndSection) {
    TFusezu plan;
    int32_t written = 0;
    RoundTrip([&](HBINFILE out) { written = plan.Write(out); });
    EXPECT_EQ(ReadRaw(), End());
    EXPECT_EQ(written, 8);
    TFusezu read;
    HBINFILE in = OpenRead();
    ASSERT_EQ(read.Read(in), TReadResult::Ok);
    EXPECT_TRUE(read == plan);
    EXPECT_EQ(BinRemaining(in), 0);
}

TEST_F(RoofPlanRecord, StoredPlansAreCarriedThroughTheirOwnersUnchanged) {
    WriteRaw(kPlanRecord + "rest");
    TFusezu plan;
    HBINFILE in = OpenRead();
    ASSERT_EQ(plan.Read(in), TReadResult::Ok);
    EXPECT_EQ(BinRemaining(in), 4);
    EXPECT_EQ(plan.GetYaneCount(), 0);

    Tbuild b;
    b.SetDefaultShape();
    b.Plan = plan;
    Tsikiti site;
    site.SetPlan(plan);
    Cad::TSection section;
    section.SetPlan(plan);

    HBINFILE file = RoundTrip([&](HBINFILE out) {
        b.Write(out);
        site.Write(out);
        section.Write(out);
    });
    Tbuild b2;
    Tsikiti site2;
    Cad::TSection section2;
    ASSERT_EQ(b2.Read(file, nullptr), TReadResult::Ok);
    ASSERT_EQ(site2.Read(file), TReadResult::Ok);
    ASSERT_EQ(section2.Read(file), TReadResult::Ok);
    EXPECT_TRUE(b2.Plan == plan);
    EXPECT_TRUE(site2.GetPlan() == plan);
    EXPECT_TRUE(section2.GetPlan() == plan);
    RoundTrip([&](HBINFILE out) { section2.GetPlan().Write(out); });
    EXPECT_EQ(ReadRaw(), kPlanRecord);
}

TEST_F(RoofPlanRecord, PlanCutOffByTheEndOfTheFileIsClosed) {
    WriteRaw(Section(2, Le32(1)));
    TFusezu plan;
    ASSERT_EQ(plan.Read(OpenRead()), TReadResult::EndOfFile);
    RoundTrip([&](HBINFILE out) { plan.Write(out); });
    EXPECT_EQ(ReadRaw(), Section(2, Le32(1)) + End());

    WriteRaw(Section(2, "") + Le32(3) + Le32(500));
    TFusezu damaged = plan;
    HBINFILE in = OpenRead();
    EXPECT_EQ(damaged.Read(in), TReadResult::BadLength);
    EXPECT_TRUE(BinFailed(in));
    EXPECT_TRUE(damaged == plan);
}

}  // namespace model_fusezu_test_file
