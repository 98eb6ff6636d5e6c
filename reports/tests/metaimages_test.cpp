/*
 * Checks the byte stream a list of recorded pages is saved as, both at fixed offsets and by
 * reading it back with the report library's own reader. The stream is an 8-byte page count, then
 * for each page an 8-byte length and its bytes. Saving appends to the string it is given, so the
 * tests start from an empty one unless they test the appending itself.
 */
#include "reports/metaimages.h"

#include "reportlib/engine/metafilepages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace reports_metaimages_test_file {

namespace {

// Copies the bytes because the offset need not be aligned for an int64_t; the caller must leave 8
// bytes after it.
int64_t Int64At(const std::string& s, std::size_t at) {
    int64_t v = 0;
    std::memcpy(&v, s.data() + at, 8);
    return v;
}

// The pages as the report library reads them back.
std::vector<std::string> ReadBack(const std::string& stream) {
    Report::Engine::TMetaImages reader;
    std::string error;
    EXPECT_TRUE(reader.LoadFromStream(stream, &error)) << error;
    std::vector<std::string> pages;
    for (std::size_t i = 0; i < reader.Count(); ++i) {
        pages.push_back(reader.Page(i));
    }
    return pages;
}

TEST(MetaImages, EmptyListIsEightZeroBytes) {
    Report::TMetaImages none;
    std::string empty;
    none.SaveToStream(empty);
    EXPECT_EQ(empty, std::string(8, '\0'));
    EXPECT_TRUE(ReadBack(empty).empty());
}

TEST(MetaImages, CountThenLengthAndBytesPerPageInOrder) {
    Report::TMetaImages images;
    images.Add(std::string(1000, 'a'));
    images.Add(std::string(2500, 'b'));
    EXPECT_EQ(images.Count(), 2u);
    std::string stream;
    images.SaveToStream(stream);
    // 8 for the count, 8 + 1000 and 8 + 2500; the second length therefore starts at 8 + 8 + 1000 =
    // 1016.
    ASSERT_EQ(stream.size(), 3524u);
    EXPECT_EQ(Int64At(stream, 0), 2);
    EXPECT_EQ(Int64At(stream, 8), 1000);
    EXPECT_EQ(Int64At(stream, 1016), 2500);
    EXPECT_EQ(ReadBack(stream),
              (std::vector<std::string>{std::string(1000, 'a'), std::string(2500, 'b')}));
}

TEST(MetaImages, EmptyPageAndRepeatedPageKeepTheirPlaces) {
    // A page without bytes: its length 0, the next page right after it; the
    // same recording added twice is two pages; nothing is sorted.
    const std::string page = "recording";
    Report::TMetaImages images;
    images.Add(page);
    images.Add("");
    images.Add("zzz");
    images.Add(page);
    std::string stream;
    images.SaveToStream(stream);
    // The first page has 9 bytes, so the empty page's length is at 25, the next length at 33 and
    // "zzz" at 41.
    EXPECT_EQ(Int64At(stream, 8 + 8 + page.size()), 0);
    EXPECT_EQ(stream.substr(8 + 8 + page.size() + 8 + 8, 3), "zzz");
    EXPECT_EQ(ReadBack(stream), (std::vector<std::string>{page, "", "zzz", page}));
}

TEST(MetaImages, SavedTwiceWritesTheSameBlockTwice) {
    Report::TMetaImages images;
    images.Add("one");
    images.Add("two");
    std::string first;
    images.SaveToStream(first);
    std::string twice;
    images.SaveToStream(twice);
    images.SaveToStream(twice);
    EXPECT_EQ(twice, first + first);
    EXPECT_EQ(images.Count(), 2u);
    // The second block is read from its own start, since its count and lengths do not depend on
    // what precedes it.
    EXPECT_EQ(ReadBack(twice.substr(first.size())), ReadBack(first));
}

} // namespace

} // namespace reports_metaimages_test_file
