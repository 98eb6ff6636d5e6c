/*
 * Checks the record of eight integers that ties a report object to its data: its comma text, the
 * parsing of that text, and the functions that change its locus request and status. Records are
 * flattened to arrays so that one comparison covers all eight values. Tables give the texts that
 * are accepted and refused, and random records then go through ToText and back through Parse. The
 * refresh test runs PreparePictureRequest on a fresh record per row, since the call answers
 * whether to request and also rewrites the record.
 */
#include "reportlib/include/folioset.h"
#include "reportlib/referencestatus.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>

namespace reportlib_referencestatus_test_file {

using namespace Report::Custom;

using TFields = std::array<int, 8>;

// The order is that of SetValues and of the text, so the arrays in the tables below can be read
// against the texts beside them.
TFields Fields(const ReferenceStatus& r) {
    return {r.Kind, r.Item, r.SubItem, r.Day, r.Inverter, r.Background, r.LocusRequest, r.Status};
}

TEST(ReferenceStatusTest, DefaultRecordAndText) {
    const ReferenceStatus r;
    EXPECT_EQ(Fields(r), TFields({-1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(r.ToText(), "-1,-1,-1,-1,-1,-1,-1,-1");
    ReferenceStatus set;
    set.SetValues(5, 0, 0, -1, -1, -1, 1, -1);
    EXPECT_EQ(set.ToText(), "5,0,0,-1,-1,-1,1,-1");
}

TEST(ReferenceStatusTest, TextsAreReadByTheCommaTextRules) {
    struct TCase {
        const char* text;
        TFields fields;
    };
    // Commas, blanks and tabs all separate values, and blanks beside a comma add no empty value: "
    // 0 3\t11,30" begins with 0, 3, 11, 30.
    const TCase cases[] = {
        {"5,0,0,-1,-1,-1,1,-1", {5, 0, 0, -1, -1, -1, 1, -1}},
        {"5, 0, 0, -1, -1, -1, 1, -1", {5, 0, 0, -1, -1, -1, 1, -1}},
        {"  0 3\t11,30,2,1,-1,0  ", {0, 3, 11, 30, 2, 1, -1, 0}},
        {"1,2,3,4,5,6,7,8,9", {1, 2, 3, 4, 5, 6, 7, 8}}, // the ninth is ignored
        {"1,2,3,4,5,6,7,8,x", {1, 2, 3, 4, 5, 6, 7, 8}}, // even when it is no number
        {"\"7\",\"1\"", {7, 1, -1, -1, -1, -1, -1, -1}}, // quoted values
        {"11,3", {11, 3, -1, -1, -1, -1, -1, -1}},       // fewer values: the rest -1
        {"", {-1, -1, -1, -1, -1, -1, -1, -1}},          // an empty tag text is bound
        {"-2147483648,2147483647", {INT_MIN, INT_MAX, -1, -1, -1, -1, -1, -1}},
        {"$10,0x1F", {16, 31, -1, -1, -1, -1, -1, -1}},
    };
    for (const TCase& c : cases) {
        ReferenceStatus r;
        std::string error;
        ASSERT_TRUE(r.Parse(c.text, &error)) << c.text << ": " << error;
        EXPECT_EQ(Fields(r), c.fields) << c.text;
    }
}

TEST(ReferenceStatusTest, AValueThatIsNoIntegerRefusesTheTextAndChangesNothing) {
    // An empty place between commas counts as a value, so "5,,0" is refused, and so is the last
    // text, whose closing comma opens an empty eighth value. 2147483648 is one more than INT_MAX.
    // Quotes hold "1 2" together as one value.
    const char* refused[] = {"User",         "5,x", "5,,0",      "5,1.5",
                             "5,2147483648", "5,-", "5,\"1 2\"", "5,0,0,-1,-1,-1,1,"};
    for (const char* text : refused) {
        ReferenceStatus r;
        // The preset values show up a partial write: if "5,x" stored its 5 before failing on x,
        // Kind would no longer be 1.
        r.SetValues(1, 2, 3, 4, 5, 6, 7, 8);
        std::string error;
        EXPECT_FALSE(r.Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(Fields(r), TFields({1, 2, 3, 4, 5, 6, 7, 8})) << text;
    }
    ReferenceStatus r;
    std::string error;
    r.Parse("User", &error);
    EXPECT_EQ(error, "'User' is not a valid integer value");
    // The text that Parse refuses as a record is the tag of a free object. The match is exact in
    // case and in trailing blanks.
    EXPECT_TRUE(IsFreeObjectTag("User"));
    EXPECT_FALSE(IsFreeObjectTag("user"));
    EXPECT_FALSE(IsFreeObjectTag("User "));
}

TEST(ReferenceStatusTest, ALocusAnsweredPendingKeepsThatStatusInItsText) {
    ReferenceStatus r;
    ASSERT_TRUE(r.Parse("5,0,0,-1,-1,-1,1,-1"));
    StorePictureStatus(r, StatusLocusPending);
    EXPECT_EQ(r.ToText(), "5,0,0,-1,-1,-1,1,64");
}

TEST(ReferenceStatusTest, TextAndParseRoundTripOverRandomRecords) {
    std::mt19937 random(99);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    for (int i = 0; i < 500; ++i) {
        ReferenceStatus r;
        // One draw a statement: a call's arguments are in no set order.
        int v[6];
        for (int& value : v) {
            value = any(random);
        }
        // Halved before the sign is turned: -INT_MIN does not fit an int.
        r.SetValues(v[0], v[1], -(v[2] / 2), -1, v[3], 0, v[4], v[5]);
        ReferenceStatus back;
        ASSERT_TRUE(back.Parse(r.ToText())) << r.ToText();
        EXPECT_EQ(back, r);
    }
}

TEST(ReferenceStatusTest, KindsAndTheirTexts) {
    EXPECT_EQ(ObjectIdText(0), "発電量グラフ");
    EXPECT_EQ(ObjectIdText(4), "3D CAD画面");
    EXPECT_EQ(ObjectIdText(7), "I-V特性グラフ");
    EXPECT_EQ(ObjectIdText(11), "物件登録情報");
    EXPECT_EQ(ObjectIdText(13), "ユーザー画像");
    EXPECT_EQ(ObjectIdText(14), "");
    EXPECT_EQ(ObjectIdText(-1), "");
    // The range passes both ends of the named kinds, 0 to 13, so that numbers outside them are
    // checked as well.
    for (int kind = -2; kind < 16; ++kind) {
        EXPECT_EQ(IsLocusKind(kind), kind == 5 || kind == 6) << kind;
    }
    EXPECT_EQ(IntToText(-7), "-7");
    EXPECT_EQ(IntToText(0), "0");
    // INT_MIN has no positive counterpart in an int, so a conversion that first turned the sign
    // would overflow here.
    EXPECT_EQ(IntToText(INT_MIN), "-2147483648");
}

TEST(ReferenceStatusTest, ThePassesOfTheRefresh) {
    struct TCase {
        BoundRefreshMode mode;
        int kind, locusRequest, status;
        bool requested;
        int locusAfter, statusAfter;
    };
    using M = BoundRefreshMode;
    // In the initial pass a locus picture is asked for with request 1 and its status goes back to
    // -1; the ordinary pass leaves it alone. The locus calculation pass skips status 0, asks with
    // request 2 when the status is 64, and asks with request 1 for the other statuses here, 3 and
    // -1.
    const TCase cases[] = {
        // locus pictures
        {M::Initial, 5, 2, 0, true, 1, -1},
        {M::Initial, 6, 1, 64, true, 1, -1},
        {M::Ordinary, 5, 1, 64, false, 1, 64},
        {M::Ordinary, 6, 2, 0, false, 2, 0},
        {M::LocusCalculation, 5, 1, 64, true, 2, 64},
        {M::LocusCalculation, 6, 2, 64, true, 2, 64},
        {M::LocusCalculation, 5, 2, 0, false, 2, 0},
        {M::LocusCalculation, 5, 1, 3, true, 1, 3},
        {M::LocusCalculation, 6, -1, -1, true, 1, -1},
        // other bound pictures: requested in the initial and ordinary passes
        {M::Initial, 0, -1, 0, true, -1, 0},
        {M::Ordinary, 4, -1, 2, true, -1, 2},
        {M::LocusCalculation, 7, -1, 64, false, -1, 64},
    };
    for (const TCase& c : cases) {
        ReferenceStatus r;
        r.SetValues(c.kind, 0, 0, -1, -1, -1, c.locusRequest, c.status);
        EXPECT_EQ(PreparePictureRequest(c.mode, r), c.requested)
            << static_cast<int>(c.mode) << " " << c.kind << " " << c.locusRequest << " "
            << c.status;
        EXPECT_EQ(r.LocusRequest, c.locusAfter) << static_cast<int>(c.mode) << " " << c.kind;
        EXPECT_EQ(r.Status, c.statusAfter) << static_cast<int>(c.mode) << " " << c.kind;
        EXPECT_EQ(r.Kind, c.kind);
    }
}

} // namespace reportlib_referencestatus_test_file
