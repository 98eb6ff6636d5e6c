// The counted lists of the tariff files: a count is taken when the rest of
// its section holds exactly that many items of the item's real size, and
// refused (the block damaged, nothing of the section read) one item past it.
#include "economics/tariffrecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace economics_tariffcountlimits_test_file {

namespace {

using Tariff::Records::TReader;

// The bytes of a section's content built by the writer functions.
std::string Bytes(const std::function<void(HBINFILE)>& write) {
    HBINFILE f = BinOpenMemory();
    write(f);
    std::string bytes(BinMemoryBytes(f));
    BinClose(f);
    return bytes;
}

// Reads content as section 5 with read, and tells whether the block was
// marked damaged.
bool ReadDamages(const std::string& content, const std::function<void(TReader&)>& read) {
    HBINFILE f = BinOpenBytes(content);
    bool damaged = false;
    TReader reader(f, 5, &damaged);
    read(reader);
    BinClose(f);
    return damaged;
}

struct TCountCase {
    const char* what;
    int32_t count;  // the count written
    int32_t stored; // the items whose bytes follow
    bool damaged;
    int32_t read; // the items that reach the record's places
};

// count, then stored items of (int32 limit i + 1, double price (i + 1) / 2).
std::string PairBytes(int32_t count, int32_t stored) {
    return Bytes([&](HBINFILE f) {
        BinWriteInt(f, count);
        for (int32_t i = 0; i < stored; ++i) {
            BinWriteInt(f, i + 1);
            BinWriteDouble(f, (i + 1) / 2.0);
        }
    });
}

} // namespace

TEST(TariffCountLimits, PairListsAreCountedInWholePairs) {
    // Ten places; a pair is an int32 and a double, 12 bytes.
    const TCountCase cases[] = {
        {"exactly the places", 10, 10, false, 10},
        {"one past the places, all stored", 11, 11, false, 10},
        {"one pair past the bytes", 11, 10, true, 0},
        {"one past the bytes of three", 4, 3, true, 0},
        {"none", 0, 0, false, 0},
        {"negative", -1, 2, true, 0},
    };
    for (const TCountCase& c : cases) {
        std::array<int32_t, 10> limits{};
        std::array<double, 10> prices{};
        limits.fill(-7);
        const bool damaged = ReadDamages(PairBytes(c.count, c.stored),
                                         [&](TReader& r) { r.Pairs(5, limits, prices); });
        EXPECT_EQ(damaged, c.damaged) << c.what;
        for (int32_t i = 0; i < 10; ++i) {
            const bool read = i < c.read;
            EXPECT_EQ(limits[static_cast<std::size_t>(i)], read ? i + 1 : -7) << c.what << " " << i;
            EXPECT_EQ(prices[static_cast<std::size_t>(i)], read ? (i + 1) / 2.0 : 0.0)
                << c.what << " " << i;
        }
    }
    // A section one byte short of its last pair is refused whole.
    std::string cut = PairBytes(3, 3);
    cut.pop_back();
    std::array<int32_t, 3> limits{};
    std::array<double, 3> prices{};
    EXPECT_TRUE(ReadDamages(cut, [&](TReader& r) { r.Pairs(5, limits, prices); }));
    EXPECT_EQ(limits, (std::array<int32_t, 3>{}));
}

TEST(TariffCountLimits, CountedValuesAreCountedByTheirOwnSize) {
    // The season starts are int32 (4 bytes), the industrial prices doubles (8).
    const TCountCase cases[] = {
        {"exactly the places", 4, 4, false, 4},
        {"one past the places, all stored", 5, 5, false, 4},
        {"one past the bytes", 5, 4, true, 0},
        {"one past the bytes of two", 3, 2, true, 0},
    };
    for (const TCountCase& c : cases) {
        const std::string ints = Bytes([&](HBINFILE f) {
            BinWriteInt(f, c.count);
            for (int32_t i = 0; i < c.stored; ++i) {
                BinWriteInt(f, 20 + i);
            }
        });
        std::array<int32_t, 4> starts{1, 1, 1, 1};
        EXPECT_EQ(ReadDamages(ints, [&](TReader& r) { r.Counted(5, starts); }), c.damaged)
            << c.what;
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(starts[static_cast<std::size_t>(i)], i < c.read ? 20 + i : 1)
                << c.what << " " << i;
        }
        // The same counts over doubles: twice the bytes per value, so the int32
        // bytes above hold only half as many.
        const std::string doubles = Bytes([&](HBINFILE f) {
            BinWriteInt(f, c.count);
            for (int32_t i = 0; i < c.stored; ++i) {
                BinWriteDouble(f, 1.5 + i);
            }
        });
        std::array<double, 4> prices{};
        EXPECT_EQ(ReadDamages(doubles, [&](TReader& r) { r.Counted(5, prices); }), c.damaged)
            << c.what;
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(prices[static_cast<std::size_t>(i)], i < c.read ? 1.5 + i : 0.0)
                << c.what << " " << i;
        }
        std::array<double, 4> fromInts{};
        const bool fits = static_cast<int64_t>(c.count) * 8 <= static_cast<int64_t>(c.stored) * 4;
        EXPECT_EQ(ReadDamages(ints, [&](TReader& r) { r.Counted(5, fromInts); }), !fits)
            << c.what;
    }
}

TEST(TariffCountLimits, BandPricesAreCountedAsBandsTimesSeasons) {
    struct Case {
        const char* what;
        int32_t bands, seasons, stored;
        bool damaged;
    };
    const Case cases[] = {
        {"3 x 4 exactly", 3, 4, 12, false},
        {"3 x 4 one short", 3, 4, 11, true},
        {"4 x 4 with 12 stored", 4, 4, 12, true},
        {"3 x 5 exactly, the fifth season dropped", 3, 5, 15, false},
    };
    for (const Case& c : cases) {
        const std::string content = Bytes([&](HBINFILE f) {
            BinWriteInt(f, c.bands);
            BinWriteInt(f, c.seasons);
            for (int32_t i = 0; i < c.stored; ++i) {
                BinWriteDouble(f, 10.0 + i);
            }
        });
        std::array<std::array<double, 4>, 3> prices{};
        EXPECT_EQ(ReadDamages(content, [&](TReader& r) { r.BandPrices(5, prices); }), c.damaged)
            << c.what;
        for (int32_t b = 0; b < 3; ++b) {
            for (int32_t s = 0; s < 4; ++s) {
                const double expected = c.damaged ? 0.0 : 10.0 + b * c.seasons + s;
                EXPECT_EQ(prices[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)],
                          expected)
                    << c.what << " " << b << "," << s;
            }
        }
    }
}

TEST(TariffCountLimits, PlanListsAreCountedByTheirSmallestRecord) {
    // The smallest plan record is its end section alone (8 bytes).
    struct Case {
        const char* what;
        int32_t count, stored;
        bool damaged;
        int32_t lastCount;
    };
    const Case cases[] = {
        {"two empty records exactly", 2, 2, false, 2},
        {"three in two places", 3, 3, false, 2},
        {"one record past the bytes", 3, 2, true, 0},
    };
    for (const Case& c : cases) {
        const std::string content = Bytes([&](HBINFILE f) {
            BinWriteInt(f, c.count);
            for (int32_t i = 0; i < c.stored; ++i) {
                BinWriteEndSection(f);
            }
        });
        std::array<TLowTensionPlan, 2> plans{};
        int32_t lastCount = -1;
        const bool damaged = ReadDamages(content, [&](TReader& r) {
            r.Plans(5, plans, 0, [](auto& v, TLowTensionPlan& p) { Tariff::Records::VisitPlan(v, p); });
            lastCount = r.LastCount();
        });
        EXPECT_EQ(damaged, c.damaged) << c.what;
        EXPECT_EQ(lastCount, c.lastCount) << c.what;
    }
}

} // namespace economics_tariffcountlimits_test_file
