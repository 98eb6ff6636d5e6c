#include "economics/tariffbindings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace economics_tariffbindings_test_file {

namespace {

using namespace TariffDialog;

// Where a getter reaches into a record: the byte offset of its field, -1
// without a getter. The offsets name the fields independently of how the
// table is written.
long OffsetOf(const void* field, const TRecord& record) {
    return static_cast<long>(static_cast<const char*>(field) -
                             reinterpret_cast<const char*>(&record));
}
template <class TGetter> long Offset(const TGetter& get, TRecord& record) {
    return get ? OffsetOf(get(record), record) : -1;
}

// One line a binding: its control, kind, exit, the numbers that qualify it and
// the fields it reaches.
std::string Dump(const std::vector<TBinding>& bindings) {
    auto record = std::make_unique<TRecord>();
    std::ostringstream out;
    for (const TBinding& b : bindings) {
        out << b.Control << " kind " << static_cast<int>(b.Kind) << " exit "
            << static_cast<int>(b.Exit) << " band " << b.BandKind << " rate " << b.RateIndex
            << (b.IndustryRate ? " industry" : "") << (b.Stored ? "" : " shown") << " tag "
            << b.Tag << " real " << Offset(b.Real, *record) << " whole "
            << Offset(b.Whole, *record) << " seasons " << Offset(b.Seasons, *record)
            << " hours " << Offset(b.Hours, *record) << " courses "
            << Offset(b.Courses, *record);
        if (b.Tiers) {
            const TTiers tiers = b.Tiers(*record);
            out << " tiers " << OffsetOf(tiers.Bounds, *record) << ' '
                << OffsetOf(tiers.Prices, *record);
        }
        out << '\n';
    }
    return out.str();
}

TEST(TariffBindings, TheTableBindsTheSameControlsToTheSameFields) {
    // The dump of the table as it stood when it was first written out row by
    // row; the record's layout is that of companytariff.h.
    std::ifstream file(std::string(VSM_TEST_DATA_DIR) + "/tariff/bindings.txt", std::ios::binary);
    ASSERT_TRUE(file) << "no stored dump";
    std::stringstream stored;
    stored << file.rdbuf();
    std::istringstream expected(stored.str());
    std::istringstream actual(Dump(Bindings()));
    std::string want;
    std::string got;
    int line = 0;
    while (std::getline(expected, want)) {
        ++line;
        ASSERT_TRUE(std::getline(actual, got)) << "the table ends before line " << line;
        ASSERT_EQ(got, want) << "line " << line;
    }
    EXPECT_FALSE(std::getline(actual, got)) << "the table goes on after line " << line;
}

} // namespace

} // namespace economics_tariffbindings_test_file
