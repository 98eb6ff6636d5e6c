#include "iv/iv.h"

#include "ivtestfile.h"

namespace iv_ivsectionold_test_file {

using namespace IvTest;

namespace {

class IvSectionOldTest : public TIvFile {};

std::string Shorts(std::initializer_list<int16_t> values) {
    std::string s;
    for (int16_t v : values) {
        s += Le16(v);
    }
    return s;
}

std::string Floats(std::initializer_list<float> values) {
    std::string s;
    for (float v : values) {
        s += F32(v);
    }
    return s;
}

// Record 513 of a single-inverter document with the kind and boost factor.
std::string SingleSizes(int16_t series, int16_t strings, int16_t kind, double boost) {
    return Old(513, Shorts({series, strings, 0, 0, kind}) + F64(boost) + Le16(1));
}

// Record 513 of a multi-inverter document: counts of the first inverters.
std::string MultiSizes(int16_t inverters, int16_t strings, int16_t series,
                       std::initializer_list<std::pair<int16_t, int16_t>> counts) {
    std::string s = Shorts({series, strings, 0, 0, 0}) + F64(0.95) + Le16(0) + Le16(inverters);
    int n = 0;
    for (auto [r, c] : counts) {
        s += Le16(r) + Le16(c);
        ++n;
    }
    for (; n < 10; ++n) {
        s += Le16(0) + Le16(0);
    }
    return Old(513, s);
}

std::string Header() {
    return Old(0, Le16(4)) + Old(257, std::string(16, '\x7f')); // the document's own records
}

} // namespace

TEST_F(IvSectionOldTest, SingleInverterDocumentWithTheLongShadeRecord) {
    // 200 strings of 400 modules: the flags record holds 80006 bytes, stored as 14470.
    std::string flags = Le16(80) + Le16(200) + Le16(400);
    std::string cells(80000, '\0');
    cells[1 * 400 + 5] = 1;
    cells[199 * 400 + 399] = 2;
    flags += cells;
    ASSERT_EQ(flags.size(), 80006u);
    const std::string bytes = Header() + SingleSizes(400, 200, 2, 0.9) + Le16(515) + Le16(14470) +
                              flags + Old(535, Shorts({0, 0})) +
                              Old(514, Floats({1, 42, 3, 4, 5, 6, 7, 8, 9, 10})) + Old(1, "");
    TIV iv;
    iv.Answers.resize(2);
    ASSERT_TRUE(iv.ReadOld(WriteRaw(bytes)));
    EXPECT_EQ(iv.InverterCount, 1);
    EXPECT_EQ(iv.StringCount, 200);
    EXPECT_EQ(iv.SeriesCount, 400);
    ASSERT_EQ(iv.Syst.Inverters.size(), 1u);
    const TivInv& inv = iv.Syst.Inverters[0];
    EXPECT_EQ(inv.StringCount, 200);
    EXPECT_EQ(inv.SeriesCount, 400);
    EXPECT_EQ(inv.MpptKind, 3);
    EXPECT_EQ(inv.BoostFactor, 0.9);
    EXPECT_TRUE(iv.Kind3Legacy);
    EXPECT_EQ(iv.ShadeDensity, 80);
    EXPECT_TRUE(iv.Syst.At(0, 1, 5).Shaded);
    EXPECT_TRUE(iv.Syst.At(0, 199, 399).Shaded);
    EXPECT_FALSE(iv.Syst.At(0, 1, 6).Shaded);
    // The records after the long one are found.
    EXPECT_EQ(iv.ShowMaxPowerPoint, 0);
    EXPECT_FALSE(iv.AutoRange);
    EXPECT_EQ(iv.Temperature, 42.0);
    // The answers were emptied; one empty answer keeps the calculator usable.
    EXPECT_EQ(iv.Answers.size(), 1u);
}

TEST_F(IvSectionOldTest, SingleInverterShadeRatesSplitByHalfTheStrings) {
    // 3 strings of 2 modules: record 545 holds string 0, record 546 strings 1 and 2.
    const std::string bytes =
        Header() + SingleSizes(2, 3, 0, 0.8) +
        Old(515, Shorts({100, 3, 2}) + std::string(6, '\0')) + Old(545, Floats({0.1f, 0.2f})) +
        Old(546, Floats({0.3f, 0.4f, 0.5f, 0.6f})) +
        Old(517, Floats({0, 0, 0, 0, 0, 0.65f, 2.5f}) + Le16(0) + Floats({0, 0})) +
        Old(519, Shorts({0, 1, 0})) +
        Old(520, Floats({1, 2, 3, 4, 5, 6}) + Shorts({1, 0, 1, 2, 1, 2, 0, 1, 0, 0, 0, 0})) +
        Old(529, Floats({300, 8, 250, 7.5, 1875})) + Old(1, "") + Old(519, Shorts({1, 1, 1}));
    TIV iv;
    ASSERT_TRUE(iv.ReadOld(WriteRaw(bytes)));
    EXPECT_EQ(iv.Syst.Inverters.at(0).MpptKind, 1);
    EXPECT_FLOAT_EQ(iv.Syst.At(0, 0, 1).ShadeRate, 0.2f);
    EXPECT_FLOAT_EQ(iv.Syst.At(0, 1, 0).ShadeRate, 0.3f);
    EXPECT_FLOAT_EQ(iv.Syst.At(0, 2, 1).ShadeRate, 0.6f);
    EXPECT_FLOAT_EQ(iv.Irradiance, 0.65f);
    EXPECT_EQ(iv.AuxValue, 2.5);
    // Reading stops at record 1: the later 519 is not read.
    EXPECT_EQ(iv.UseBypassDiode, 0);
    EXPECT_EQ(iv.UseBlockingDiode, 1);
    EXPECT_EQ(iv.UseTemperature, 0);
    EXPECT_EQ(iv.VoltMax, 2.0);
    EXPECT_EQ(iv.PowerMax, 6.0);
    EXPECT_TRUE(iv.ShowIv);
    EXPECT_FALSE(iv.ShowPv);
    EXPECT_EQ(iv.PickCount, 2);
    EXPECT_EQ(iv.PickModule[0], 1);
    EXPECT_EQ(iv.PickString[0], 2);
    EXPECT_EQ(iv.PickModule[1], 0);
    EXPECT_EQ(iv.PickString[1], 1);
    EXPECT_EQ(iv.PickInverter[1], 0);
    ASSERT_EQ(iv.Answers.size(), 1u);
    EXPECT_EQ(iv.Answers[0].Pmax, 1875.0);
}

TEST_F(IvSectionOldTest, MultiInverterDocumentWithShadeRatesInTwoRecords) {
    // 2 inverters x 1 string x 4001 modules: 8000 rates in 545, the last two in 546.
    std::string flags = Le16(90) + std::string(8002, '\0');
    flags[2 + 4001 + 3999] = 1; // position (1, 0, 3999)
    std::string first;
    for (int i = 0; i < 8000; ++i) {
        first += F32(i == 4000 ? 0.25f : 0.0f);
    }
    const std::string bytes =
        Header() + MultiSizes(2, 1, 4001, {{1, 4001}, {1, 3000}}) + Old(515, flags) +
        Old(545, first) + Old(546, Shorts({1, 0, 3999}) + Floats({0.5f, 0.75f})) +
        Old(520,
            Floats({0, 1, 0, 1, 0, 1}) + Shorts({1, 1, 0, 1, 7, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    TIV iv;
    iv.DefaultMpptKind = 2;
    ASSERT_TRUE(iv.ReadOld(WriteRaw(bytes)));
    EXPECT_EQ(iv.InverterCount, 2);
    ASSERT_EQ(iv.Syst.Inverters.size(), 2u);
    EXPECT_EQ(iv.Syst.Inverters[1].SeriesCount, 3000);
    EXPECT_EQ(iv.Syst.Inverters[1].MpptKind, 1);
    EXPECT_EQ(iv.Syst.Inverters[1].BoostFactor, 0.95);
    EXPECT_FALSE(iv.WiringDirection);
    EXPECT_TRUE(iv.Syst.At(1, 0, 3999).Shaded);
    EXPECT_EQ(iv.Syst.At(0, 0, 4000).ShadeRate, 0.25);
    EXPECT_EQ(iv.Syst.At(1, 0, 3999).ShadeRate, 0.5);
    EXPECT_EQ(iv.Syst.At(1, 0, 4000).ShadeRate, 0.75);
    EXPECT_EQ(iv.PickCount, 1);
    EXPECT_EQ(iv.PickModule[0], 7);
    EXPECT_EQ(iv.PickInverter[0], 1);
}

TEST_F(IvSectionOldTest, DamagedOldRecordsChangeNothing) {
    const std::string sizes = SingleSizes(2, 2, 0, 0.9);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"length beyond the file", Header() + Le16(514) + Le16(400) + Floats({1, 2})},
        {"sizes between the two layouts", Header() + Old(513, std::string(12, '\0'))},
        {"tree beyond any configuration", Header() + MultiSizes(400, 1000, 1000, {}) + Old(1, "")},
        {"negative counts", Header() + SingleSizes(-2, 2, 0, 0.9)},
        {"flag grid beyond its record", Header() + sizes + Old(515, Shorts({50, 100, 100}))},
        {"rates beyond their record", Header() + sizes +
                                          Old(515, Shorts({50, 4, 2}) + std::string(8, '\0')) +
                                          Old(545, Floats({0.5f}))},
        {"rest of the rates from outside the tree",
         Header() + MultiSizes(2, 1, 1, {{1, 1}, {1, 1}}) + Old(546, Shorts({5, 0, 0}))},
        {"negative pick count",
         Header() + sizes +
             Old(520, Floats({0, 1, 0, 1, 0, 1}) + Shorts({1, 1, 0, -1}) + std::string(16, '\0'))},
        {"short answer", Header() + Old(529, Floats({1, 2}))},
    };
    for (const auto& [what, bytes] : cases) {
        TIV iv;
        iv.Temperature = 31.0;
        iv.InverterCount = 3;
        iv.Answers.resize(2);
        iv.Syst.SetSize(1, 1, 1);
        EXPECT_FALSE(iv.ReadOld(WriteRaw(bytes))) << what;
        EXPECT_TRUE(BinFailed(file_)) << what;
        EXPECT_EQ(iv.Temperature, 31.0) << what;
        EXPECT_EQ(iv.InverterCount, 3) << what;
        EXPECT_EQ(iv.Answers.size(), 2u) << what;
        EXPECT_EQ(iv.Syst.Inverters.size(), 1u) << what;
    }
}

}  // namespace iv_ivsectionold_test_file
