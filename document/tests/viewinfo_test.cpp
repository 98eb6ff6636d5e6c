/*
 * Checks the view record: how its setters fold, clamp or ignore input, when OnChange fires, how
 * the window in x and y is moved and resized, and what survives a write and a read. Each test
 * builds its own record, so none depends on another. The file tests write to a scratch file and
 * rewind it before reading, because both directions share one file position.
 */
#include "document/viewinfo.h"

#include "core/sections.h"
#include "core/tests/scratchfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace document_viewinfo_test_file {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Direction, elevation and the four bounds start out as NaN or unset, and one NaN among them is
// enough to keep the record invalid. The time is no part of that test: it starts at 0 seconds.
TEST(ViewInfo, NewRecordIsUnsetAndBecomesValidWithAllSixValues) {
    TViewInfo v;
    EXPECT_FALSE(v.IsValid());
    EXPECT_TRUE(std::isnan(v.GetDirection()));
    EXPECT_EQ(v.GetTime().GetTotalSeconds(), 0);
    v.SetDirection(10);
    v.SetElevation(20);
    v.SetBounds(0, 0, 1, kNaN);
    EXPECT_FALSE(v.IsValid());
    v.SetBounds(0, 0, 1, 1);
    EXPECT_TRUE(v.IsValid());
}

// A value beyond half a turn moves by 360: 190 - 360 = -170 and 540 - 360 = 180. Both ends of the
// range are kept as they are, so 180 and -180 stay distinct although they point the same way.
TEST(ViewInfo, DirectionIsFoldedIntoHalfTurns) {
    const struct {
        double in, out;
    } cases[] = {{190, -170}, {-540, -180}, {540, 180}, {180, 180}, {-180, -180}, {45, 45}};
    for (const auto& c : cases) {
        TViewInfo v;
        v.SetDirection(c.in);
        EXPECT_DOUBLE_EQ(v.GetDirection(), c.out) << c.in;
    }
}

// At 1e300 a step of 360 is lost in rounding, so folding by repeated subtraction would never
// finish. Infinity cannot be folded at all and leaves the earlier 30 in place.
TEST(ViewInfo, HugeAndInfiniteDirectionsEnd) {
    TViewInfo v;
    v.SetDirection(1e300);
    EXPECT_GE(v.GetDirection(), -180);
    EXPECT_LE(v.GetDirection(), 180);
    v.SetDirection(30);
    v.SetDirection(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(v.GetDirection(), 30);
}

TEST(ViewInfo, ElevationIsClampedAndNotANumberIgnoredWithoutCallback) {
    TViewInfo v;
    int calls = 0;
    v.OnChange = [&](void*) { ++calls; };
    v.SetElevation(-5);
    EXPECT_EQ(v.GetElevation(), 0);
    v.SetElevation(95);
    EXPECT_EQ(v.GetElevation(), 90);
    EXPECT_EQ(calls, 2);
    v.SetElevation(kNaN);
    v.SetDirection(kNaN);
    EXPECT_EQ(v.GetElevation(), 90);
    EXPECT_EQ(calls, 2);
    v.SetDirection(12);
    EXPECT_EQ(calls, 3);
}

// SetWindow takes a centre and a size: centre 10, 20 with size 60 reaches 30 to each side, so x
// runs from -20 to 40 and y from -10 to 50.
TEST(ViewInfo, WindowOperationsDoNotCallBack) {
    TViewInfo v;
    int calls = 0;
    v.OnChange = [&](void*) { ++calls; };
    v.SetWindow(10, 20, 60);
    EXPECT_EQ(v.GetXMin(), -20);
    EXPECT_EQ(v.GetYMin(), -10);
    EXPECT_EQ(v.GetXMax(), 40);
    EXPECT_EQ(v.GetYMax(), 50);
    v.SetCenterX(0);
    v.SetCenterY(0);
    EXPECT_EQ(v.GetXMin(), -30);
    EXPECT_EQ(v.GetYMax(), 30);
    v.SetBounds(0, 0, 10, 4);
    // The size is applied around the present centre: the bounds 0..10 and 0..4 have it at 5, 2, so
    // a size of 6 starts at 2 and -1.
    v.SetSize(6);
    EXPECT_EQ(v.GetXMin(), 2);
    EXPECT_EQ(v.GetYMin(), -1);
    EXPECT_EQ(v.GetWidth(), 6);
    EXPECT_EQ(calls, 0);
}

// The width of 60 is kept and the height follows from the rectangle: 60 * 300 / 600 = 30, hence
// -15 to 15 in place of -18.6 to 18.6.
TEST(ViewInfo, FitToRectTakesTheRectanglesAspect) {
    TViewInfo v;
    v.SetBounds(-30, -18.6, 30, 18.6);
    v.SetDirection(30);
    const TViewInfo fit = TViewInfo::FitToRect(v, {0, 0, 600, 300});
    EXPECT_DOUBLE_EQ(fit.GetYMin(), -15);
    EXPECT_DOUBLE_EQ(fit.GetYMax(), 15);
    EXPECT_DOUBLE_EQ(fit.GetXMin(), -30);
    EXPECT_DOUBLE_EQ(fit.GetDirection(), 30);
}

TEST(ViewInfo, RecordRoundTrip) {
    TScratchFile file;
    TViewInfo v;
    v.SetDirection(-45);
    v.SetElevation(35);
    v.SetBounds(-1, -2, 3, 4);
    v.GetTime().SetTotalSeconds(32400);
    v.Write(file);
    file.Rewind();
    TViewInfo r;
    r.Read(file);
    EXPECT_TRUE(r.IsValid());
    EXPECT_EQ(r.GetDirection(), -45);
    EXPECT_EQ(r.GetElevation(), 35);
    EXPECT_EQ(r.GetXMin(), -1);
    EXPECT_EQ(r.GetYMax(), 4);
    EXPECT_EQ(r.GetTime().GetTotalSeconds(), 32400);
    EXPECT_EQ(r.GetTime().GetHour(), 9);
}

TEST(ViewInfo, FrontOffsetIsStoredOnlyWhenSet) {
    TViewInfo v;
    v.SetDirection(10);
    v.SetElevation(0);
    v.SetBounds(-1, -2, 3, 4);
    TScratchFile file;
    v.Write(file); // without the offset, as older records are
    // Position after the first record, which is also its length because the file started empty.
    const int32_t plain = BinTell(file);
    v.SetFrontOffset(-2.5);
    v.Write(file);
    EXPECT_EQ(BinTell(file) - plain, plain + 8 + 8); // tag and length, then the value
    file.Rewind();
    TViewInfo r;
    r.SetFrontOffset(7);
    r.Read(file); // a record without it leaves the value alone
    EXPECT_EQ(r.GetFrontOffset(), 7.0);
    r.Read(file);
    EXPECT_EQ(r.GetFrontOffset(), -2.5);
    EXPECT_EQ(TViewInfo().GetFrontOffset(), 0.0);
}

// Tags 4 to 7 carry the bounds. The unknown tag 99 must not upset the reading, and the angles,
// which have no tag here, stay NaN and keep the record invalid.
TEST(ViewInfo, ReadStoresValuesUnfoldedAndLeavesAbsentTags) {
    TScratchFile file;
    TWriteRecord record(file);
    record.Begin(4);
    BinWriteDouble(file, -5);
    record.Next(5);
    BinWriteDouble(file, -6);
    record.Next(6);
    BinWriteDouble(file, 5);
    record.Next(7);
    BinWriteDouble(file, 6);
    record.Next(99);
    BinWriteInt(file, 7);
    record.End();
    file.Rewind();
    TViewInfo r;
    r.Read(file);
    EXPECT_TRUE(std::isnan(r.GetDirection()));
    EXPECT_TRUE(std::isnan(r.GetElevation()));
    EXPECT_EQ(r.GetXMin(), -5);
    EXPECT_EQ(r.GetYMax(), 6);
    EXPECT_FALSE(r.IsValid());
}

} // namespace

}  // namespace document_viewinfo_test_file
