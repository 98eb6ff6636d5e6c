/*
 * Checks that a report object built from bytes keeps them in its owner until it is released, and
 * that version lookups agree with each other.
 */
#include "core/reportobject.h"
#include "core/version.h"

#include <gtest/gtest.h>

#include <cstring>

namespace core_reportobject_test_file {

namespace {

TEST(ReportObjectTest, RecordOwnsItsBytes) {
    const ReportObject r = MakeReportObject({1, 2, 3, 4, 5});
    ASSERT_NE(r.Owner, nullptr);
    EXPECT_EQ(r.Size, 5);
    EXPECT_EQ(r.Status, kReportObjectOk);
    const uint8_t expected[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(std::memcmp(r.Data, expected, 5), 0);
    // Data points into the owner's own vector, not at a copy, so the record may be read only
    // before ReleaseReportObject.
    EXPECT_EQ(r.Data, static_cast<TReportBytes*>(r.Owner)->bytes.data());
    ReleaseReportObject(r);

    const ReportObject none = MakeReportObjectStatus(kReportObjectLocusPending);
    EXPECT_EQ(none.Data, nullptr);
    EXPECT_EQ(none.Size, 0);
    EXPECT_EQ(none.Status, 64);
    ReleaseReportObject(none); // no owner: nothing happens
}

TEST(VersionTest, FileVersionHasFourPartsOfTheProjectVersion) {
    const std::string v = GetFileVersion();
    int dots = 0;
    for (const char c : v) {
        dots += c == '.';
    }
    EXPECT_EQ(dots, 3) << v;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(v.rfind("4.4.", 0), 0u) << v;
    EXPECT_EQ(GetVersionString("ProductVersion"), v);
    EXPECT_EQ(GetVersionString("ProductName"), "Vesmira");
    EXPECT_EQ(GetVersionString("NoSuchKey"), "");
    EXPECT_EQ(GetVersionString(""), "");
}

} // namespace

}  // namespace core_reportobject_test_file
