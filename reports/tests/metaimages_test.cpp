#include "reports/metaimages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace reports_metaimages_test_file {

namespace {

int64_t Int64At(const std::string& s, std::size_t at) {
    int64_t v = 0;
    std::memcpy(&v, s.data() + at, 8);
    return v;
}

TEST(MetaImages, StreamIsCountThenLengthAndBytesPerPage) {
    Report::TMetaImages none;
    std::string empty;
    none.SaveToStream(empty);
    EXPECT_EQ(empty, std::string(8, '\0'));

    Report::TMetaImages images;
    images.Add(std::string(1000, 'a'));
    images.Add("");
    images.Add(std::string(2500, 'b'));
    EXPECT_EQ(images.Count(), 3u);
    std::string stream;
    images.SaveToStream(stream);
    ASSERT_EQ(stream.size(), 8u + 8 + 1000 + 8 + 8 + 2500);
    EXPECT_EQ(Int64At(stream, 0), 3);
    EXPECT_EQ(Int64At(stream, 8), 1000);
    EXPECT_EQ(stream.substr(16, 1000), std::string(1000, 'a'));
    EXPECT_EQ(Int64At(stream, 1016), 0);
    EXPECT_EQ(Int64At(stream, 1024), 2500);
    EXPECT_EQ(stream.substr(1032), std::string(2500, 'b'));
    // Saved twice, the stream is appended twice.
    images.SaveToStream(stream);
    EXPECT_EQ(stream.size(), 2 * 3532u);
}

} // namespace

} // namespace reports_metaimages_test_file
