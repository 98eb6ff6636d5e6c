/*
 * Checks Tinv from a new record through conversion, starting and stopping and the repair of its
 * values to its stored form. FullInverter supplies a record with every compared field set, and
 * ExpectSameRecord compares two of them without the run state and the output cap, which the tests
 * check on their own. The InverterRecord tests pass bytes through a scratch file, so that written,
 * hand-built and damaged records all go through the same Read. In these tests -1 stands for an
 * unset value.
 */
#include "equipment/inverter.h"

#include "core/tests/recordbytes.h"
#include "core/tests/scratchfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace equipment_inverter_test_file {

namespace {

using namespace RecordBytes;

// Every ordered comparison with it is false, so a check such as "p <= 0" alone would let it
// through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sets each field that ExpectSameRecord compares, so that one forgotten in Init, Write or Read
// shows up. OutputLimit and the run flags keep the values of a new record.
Tinv FullInverter() {
    Tinv v;
    v.Maker = "Acme Power";
    v.Model = "AP-5500";
    v.Price = 150000.0;
    v.NominalDcVoltage = 320.0;
    v.DcVoltageMin = 50.0;
    v.DcVoltageMax = 450.0;
    v.NominalAcPower = 5.5;
    v.MaxAcPower = 5.9;
    v.MaxDcCurrent = 28.0;
    v.MpptVoltageMin = 60.0;
    v.MpptVoltageMax = 420.0;
    v.InputType = 1;
    v.NominalAcVoltage = 202.0;
    v.AcVoltageMin = 180.0;
    v.AcVoltageMax = 230.0;
    v.Frequency = "50/60 Hz";
    v.Efficiency = 0.96;
    v.Width = 500.0;
    v.Height = 300.0;
    v.Length = 180.0;
    for (int i = 0; i < Tinv::kStageCount; ++i) {
        // The bounds run 0.5, 1.0 and so on to 4.5.
        v.StagePower[static_cast<std::size_t>(i)] = 0.5 * (i + 1);
    }
    for (int i = 0; i < Tinv::kEfficiencyCount; ++i) {
        // There is one efficiency more than there are bounds, running from 0.85 to 0.94.
        v.StageEfficiency[static_cast<std::size_t>(i)] = 0.85 + 0.01 * i;
    }
    v.StartVoltage = 150.0;
    v.StartCurrent = 0.5;
    v.StopVoltage = 140.0;
    v.StopCurrent = 0.2;
    return v;
}

// Compares exactly, without a tolerance, as storing a value must not change it. A record holding a
// NaN would not even match itself.
void ExpectSameRecord(const Tinv& a, const Tinv& b) {
    EXPECT_EQ(a.Maker, b.Maker);
    EXPECT_EQ(a.Model, b.Model);
    EXPECT_EQ(a.Frequency, b.Frequency);
    // Both arrays must list the fields in the same order, since a failure names only the index:
    // value 12, for example, is Efficiency. A new stored field belongs in both.
    const double av[] = {
        a.Price,        a.NominalDcVoltage, a.DcVoltageMin,   a.DcVoltageMax,   a.NominalAcPower,
        a.MaxAcPower,   a.MaxDcCurrent,     a.MpptVoltageMin, a.MpptVoltageMax, a.NominalAcVoltage,
        a.AcVoltageMin, a.AcVoltageMax,     a.Efficiency,     a.Width,          a.Height,
        a.Length,       a.StartVoltage,     a.StartCurrent,   a.StopVoltage,    a.StopCurrent};
    const double bv[] = {
        b.Price,        b.NominalDcVoltage, b.DcVoltageMin,   b.DcVoltageMax,   b.NominalAcPower,
        b.MaxAcPower,   b.MaxDcCurrent,     b.MpptVoltageMin, b.MpptVoltageMax, b.NominalAcVoltage,
        b.AcVoltageMin, b.AcVoltageMax,     b.Efficiency,     b.Width,          b.Height,
        b.Length,       b.StartVoltage,     b.StartCurrent,   b.StopVoltage,    b.StopCurrent};
    for (std::size_t i = 0; i < std::size(av); ++i) {
        EXPECT_EQ(av[i], bv[i]) << "value " << i;
    }
    EXPECT_EQ(a.StagePower, b.StagePower);
    EXPECT_EQ(a.StageEfficiency, b.StageEfficiency);
    EXPECT_EQ(a.InputType, b.InputType);
}

TEST(Inverter, NewRecordConvertsAtTheRepresentativeEfficiency) {
    const Tinv v;
    EXPECT_EQ(v.Efficiency, 0.945);
    EXPECT_EQ(v.NominalAcVoltage, 200.0);
    EXPECT_EQ(v.Frequency, "---");
    EXPECT_EQ(v.OutputLimit, -1.0);
    EXPECT_TRUE(v.Running);
    EXPECT_TRUE(v.Active);
    EXPECT_FALSE(v.FromDatabase);
    for (double p : {0.01, 1.0, 4.0, 250.0}) {
        EXPECT_DOUBLE_EQ(v.GetOutput(p), 0.945 * p);
    }
    // No input, negative input and NaN all give zero, so no bad number reaches the energy sums.
    for (double p : {0.0, -1.0, kNaN}) {
        EXPECT_EQ(v.GetOutput(p), 0.0);
        EXPECT_EQ(v.GetEfficiency(p), 0.0);
    }
    // The constructor takes the efficiency first and the nominal AC voltage second; the voltage
    // may be left unset.
    const Tinv engine(0.93, -1.0);
    EXPECT_EQ(engine.Efficiency, 0.93);
    EXPECT_EQ(engine.NominalAcVoltage, -1.0);

    Tinv reused = FullInverter();
    reused.Running = false;
    reused.Active = false;
    reused.FromDatabase = true;
    // These arguments are the values of a new record, so the reused one must equal v. The flags
    // and the cap are outside ExpectSameRecord and are checked separately below.
    reused.Init(0.945, 200.0);
    ExpectSameRecord(reused, v);
    EXPECT_TRUE(reused.Running && reused.Active && !reused.FromDatabase);
    EXPECT_EQ(reused.OutputLimit, -1.0);
}

TEST(Inverter, EfficiencyStepTable) {
    Tinv v;
    // Two bounds make three ranges: below 1.0, from 1.0 to below 2.0, and from 2.0 up. Efficiency
    // i belongs to the range below bound i, and the one after the last bound to everything above.
    // A power equal to a bound counts to the upper range, so 1.0 gives 0.93 and 1.99 still does.
    v.StagePower[0] = 1.0;
    v.StagePower[1] = 2.0;
    v.StageEfficiency[0] = 0.90;
    v.StageEfficiency[1] = 0.93;
    v.StageEfficiency[2] = 0.95;
    const struct {
        double power;
        double efficiency;
    } cases[] = {{0.5, 0.90}, {1.0, 0.93}, {1.99, 0.93}, {2.0, 0.95}, {50.0, 0.95}};
    for (const auto& c : cases) {
        EXPECT_EQ(v.GetEfficiency(c.power), c.efficiency) << c.power;
    }
    // A set bound whose efficiency is unset falls back for its range only.
    v.StageEfficiency[1] = -1.0;
    // The fallback is the record's single Efficiency, 0.945 in a new record.
    EXPECT_EQ(v.GetEfficiency(1.5), 0.945);
    EXPECT_EQ(v.GetEfficiency(0.5), 0.90);
    EXPECT_EQ(v.GetEfficiency(3.0), 0.95);
    // All nine bounds set: above the last the tenth efficiency.
    Tinv full = FullInverter();
    // 4.5 is the last bound itself and already counts as above it.
    EXPECT_EQ(full.GetEfficiency(4.5), full.StageEfficiency[9]);
    EXPECT_EQ(full.GetEfficiency(0.2), full.StageEfficiency[0]);
    // A stopped inverter converts nothing.
    full.Running = false;
    EXPECT_EQ(full.GetEfficiency(2.0), 0.0);
    EXPECT_EQ(full.GetOutput(2.0), 0.0);
}

TEST(Inverter, OutputIsCapped) {
    Tinv v;
    v.Efficiency = 0.95;
    v.OutputLimit = 4.5;
    // 0.95 x 5.0 = 4.75 is over the cap and is cut to 4.5, while 0.95 x 4.0 = 3.8 passes
    // unchanged. With the cap at -1 the full 4.75 comes out.
    EXPECT_EQ(v.GetOutput(5.0), 4.5);
    EXPECT_DOUBLE_EQ(v.GetOutput(4.0), 3.8);
    v.OutputLimit = -1.0;
    EXPECT_DOUBLE_EQ(v.GetOutput(5.0), 4.75);
}

TEST(Inverter, StartAndStop) {
    Tinv v;
    v.StartVoltage = 150.0;
    v.StartCurrent = 0.5;
    v.StopVoltage = 140.0;
    v.StopCurrent = 0.2;
    // In the calls below the first argument is held against DcVoltageMin, the second against the
    // current limits and the third against the start and stop voltages. The last one switches the
    // detailed model on.
    v.DcVoltageMin = 100.0;
    v.Running = false;
    // Each of these three calls misses just one start condition: 149 V against 150, 0.49 A against
    // 0.5, 99.9 V against 100.
    EXPECT_FALSE(v.UpdateRunState(120.0, 1.0, 149.0, true));
    EXPECT_FALSE(v.UpdateRunState(120.0, 0.49, 150.0, true));
    EXPECT_FALSE(v.UpdateRunState(99.9, 1.0, 150.0, true));
    EXPECT_TRUE(v.UpdateRunState(100.0, 0.5, 150.0, true)); // start limits inclusive
    // It runs by now, so only the stop limits count: 0.21 A and 140.1 V would be too little to
    // start but are enough to go on.
    EXPECT_TRUE(v.UpdateRunState(100.0, 0.21, 140.1, true));
    EXPECT_FALSE(v.UpdateRunState(100.0, 0.2, 145.0, true)); // stop limits exclusive
    EXPECT_FALSE(v.Running);
    // Running is set by hand again, because a stopped inverter would be tested against the start
    // limits and return false for another reason.
    v.Running = true;
    EXPECT_FALSE(v.UpdateRunState(100.0, 1.0, 140.0, true));
    v.Running = true;
    EXPECT_FALSE(v.UpdateRunState(99.0, 1.0, 300.0, true));
    // Not a number stops and does not start.
    v.Running = true;
    // The first call stops the running inverter. The second finds it stopped and must not start
    // it.
    EXPECT_FALSE(v.UpdateRunState(kNaN, 1.0, 300.0, true));
    EXPECT_FALSE(v.UpdateRunState(200.0, kNaN, 300.0, true));
    // Equal start and stop values: stops at that voltage, starts again at the next step.
    v.StopVoltage = 150.0;
    v.Running = true;
    // A call makes at most one change: 150 V is at the stop limit and ends the run, and only the
    // next call sees that the same 150 V meets the inclusive start limit.
    EXPECT_FALSE(v.UpdateRunState(200.0, 1.0, 150.0, true));
    EXPECT_TRUE(v.UpdateRunState(200.0, 1.0, 150.0, true));
    // Without the detailed model it always runs.
    v.Running = false;
    EXPECT_TRUE(v.UpdateRunState(0.0, 0.0, 0.0, false));
    EXPECT_TRUE(v.UpdateRunState(kNaN, -5.0, 1e6, false));
    // Unset conditions never stop it at non-negative values.
    Tinv plain;
    // The limits of a new record are unset, so even zero input neither stops it nor, below, keeps
    // it from starting.
    EXPECT_TRUE(plain.UpdateRunState(0.0, 0.0, 0.0, true));
    plain.Running = false;
    EXPECT_TRUE(plain.UpdateRunState(0.0, 0.0, 0.0, true));
}

TEST(Inverter, OverVoltageStop) {
    Tinv v;
    v.DcVoltageMax = 450.0;
    // A new inverter runs, so this call stops it through the third argument; exactly 450 V is
    // still allowed.
    EXPECT_FALSE(v.UpdateRunState(300.0, 5.0, 451.0, true));
    EXPECT_FALSE(v.UpdateRunState(300.0, 5.0, 451.0, true)); // also blocks a start
    EXPECT_TRUE(v.UpdateRunState(300.0, 5.0, 450.0, true));
    v.DcVoltageMax = -1.0;
    // An unset maximum has to mean no limit. Taken as a number, -1 would stop the inverter at any
    // voltage.
    EXPECT_TRUE(v.UpdateRunState(300.0, 5.0, 5000.0, true));
}

TEST(Inverter, Validate) {
    Tinv v;
    v.Maker = "M";
    v.Model = "X";
    v.Efficiency = 1.2;
    v.StagePower[0] = 1.0;
    v.StagePower[1] = 2.0;
    // A gap in the bounds: the table ends here, and the 4.0 after it must go too, though it is a
    // good value by itself.
    v.StagePower[2] = -1.0;
    v.StagePower[3] = 4.0;
    for (double& e : v.StageEfficiency) {
        e = 0.9;
    }
    v.StageEfficiency[1] = 1.5;
    v.StageEfficiency[0] = kNaN;
    v.Price = kNaN;
    v.Width = -3.0;
    v.MaxAcPower = -7.0;   // left as it is
    v.StartVoltage = -2.0; // left as it is
    ASSERT_TRUE(v.Validate());
    EXPECT_EQ(v.Efficiency, 1.0);
    EXPECT_EQ(v.StagePower[0], 1.0);
    EXPECT_EQ(v.StagePower[1], 2.0);
    for (int i = 2; i < Tinv::kStageCount; ++i) {
        EXPECT_EQ(v.StagePower[static_cast<std::size_t>(i)], -1.0) << i;
    }
    // A stage efficiency that is NaN becomes unset, while one above 1 is cut to 1. Neither makes
    // the record invalid.
    EXPECT_EQ(v.StageEfficiency[0], -1.0);
    EXPECT_EQ(v.StageEfficiency[1], 1.0);
    // Two bounds remain, so three efficiencies stay, index 0 to 2, and the rest are cleared.
    EXPECT_EQ(v.StageEfficiency[2], 0.9); // the range above the last bound
    for (int i = 3; i < Tinv::kEfficiencyCount; ++i) {
        EXPECT_EQ(v.StageEfficiency[static_cast<std::size_t>(i)], -1.0) << i;
    }
    EXPECT_EQ(v.Price, -1.0);
    EXPECT_EQ(v.Width, -1.0);
    EXPECT_EQ(v.MaxAcPower, -7.0);
    EXPECT_EQ(v.StartVoltage, -2.0);

    const struct {
        const char* maker;
        const char* model;
        double efficiency;
    } rejected[] = {{"", "X", 0.9}, {"M", "", 0.9}, {"M", "X", -0.1}, {"M", "X", kNaN}};
    for (const auto& r : rejected) {
        Tinv bad = FullInverter();
        bad.Maker = r.maker;
        bad.Model = r.model;
        bad.Efficiency = r.efficiency;
        EXPECT_FALSE(bad.Validate()) << r.maker << "/" << r.model << "/" << r.efficiency;
    }
}

class InverterRecord : public ::testing::Test {
protected:
    std::string Written(const Tinv& v) {
        TScratchFile file;
        EXPECT_EQ(v.Write(file), 1044);
        // The position after writing is the size of the record, so it must be taken before Rewind.
        const int32_t size = BinTell(file);
        file.Rewind();
        std::string bytes(static_cast<std::size_t>(size), '\0');
        BinReadRaw(file, bytes.data(), size);
        return bytes;
    }
    TReadResult Read(Tinv& v, const std::string& bytes) {
        TScratchFile file;
        BinWriteRaw(file, bytes.data(), static_cast<int32_t>(bytes.size()));
        file.Rewind();
        const TReadResult result = v.Read(file);
        // The error state has to be fetched here, as the scratch file ends with this function.
        failed_ = BinFailed(file);
        return result;
    }
    bool failed_ = false;
};

TEST_F(InverterRecord, RoundTripAndTheDerivedCap) {
    Tinv v = FullInverter();
    // The name field has 200 bytes, and one is kept for the closing zero, so 199 of the 230
    // characters come back.
    v.Maker = std::string(230, 'k');
    const std::string bytes = Written(v);
    // The record opens with section 2 and its length of 400, two names of 200 bytes each.
    EXPECT_EQ(bytes.substr(0, 8), Le32(2) + Le32(400));
    EXPECT_EQ(bytes.substr(bytes.size() - 8), EndSection());
    Tinv back;
    EXPECT_EQ(Read(back, bytes), TReadResult::Ok);
    EXPECT_FALSE(failed_);
    v.Maker.resize(199);
    ExpectSameRecord(back, v);
    // The cap is derived again from the ratings read.
    EXPECT_EQ(back.OutputLimit, 5.9);
}

TEST_F(InverterRecord, TablesTakeAtMostTheirSizeAndUnknownTagsAreSkipped) {
    // The section announces twelve powers where the table holds nine. The other three must be
    // passed over, or the next section would be read from the wrong place.
    std::string powers = Le32(12);
    for (int i = 0; i < 12; ++i) {
        powers += F64(i + 1.0);
    }
    const std::string bytes = Section(2, Fixed("M", 200) + Fixed("X", 200)) +
                              Section(44, "unknown") + Section(10, powers) +
                              Section(11, Le32(2) + F64(0.9) + F64(0.95)) +
                              Section(5, F64(4.0) + F64(-1.0) + "extra") + EndSection();
    Tinv v;
    EXPECT_EQ(Read(v, bytes), TReadResult::Ok);
    for (int i = 0; i < Tinv::kStageCount; ++i) {
        EXPECT_EQ(v.StagePower[static_cast<std::size_t>(i)], i + 1.0);
    }
    EXPECT_EQ(v.StageEfficiency[0], 0.9);
    EXPECT_EQ(v.StageEfficiency[1], 0.95);
    EXPECT_EQ(v.StageEfficiency[2], -1.0);
    // The maximum power is unset here, so the nominal 4.0 becomes the cap. The extra bytes after
    // the two values are skipped.
    EXPECT_EQ(v.OutputLimit, 4.0);
    EXPECT_EQ(v.Efficiency, 0.945); // no section: kept
}

TEST_F(InverterRecord, FieldsPastAShortSectionsEndKeepTheirValues) {
    Tinv v = FullInverter();
    // Section 4 holds only the first of its values and section 7 too few bytes for its text. Both
    // are accepted, and what is missing keeps the value the record had before.
    EXPECT_EQ(Read(v, Section(4, F64(1.0)) + Section(7, "short") + EndSection()), TReadResult::Ok);
    EXPECT_FALSE(failed_);
    EXPECT_EQ(v.NominalDcVoltage, 1.0);
    EXPECT_EQ(v.DcVoltageMin, FullInverter().DcVoltageMin);
    EXPECT_EQ(v.DcVoltageMax, FullInverter().DcVoltageMax);
    EXPECT_EQ(v.Frequency, FullInverter().Frequency);
}

TEST_F(InverterRecord, DamagedRecordChangesNothing) {
    // Each case begins with good names, so Read has already met new data when it comes to the
    // damage. The old maker must still be there, which means nothing may be taken over before the
    // whole record has been read.
    const std::string names = Section(2, Fixed("New", 200) + Fixed("N", 200));
    // In order: a section longer than the file, a table announcing five values but holding one, a
    // negative count, and a section header that breaks off before its length.
    const std::string cases[] = {
        names + Le32(3) + Le32(4000) + F64(1.0),
        names + Section(10, Le32(5) + F64(1.0)) + EndSection(),
        names + Section(11, Le32(-1)) + EndSection(),
        names + Le32(1),
    };
    for (const std::string& bytes : cases) {
        Tinv v = FullInverter();
        // Differs from the 5.9 that the ratings would give, so a cap derived again after a failed
        // read would be noticed.
        v.OutputLimit = 3.0;
        EXPECT_EQ(Read(v, bytes), TReadResult::BadLength);
        EXPECT_TRUE(failed_);
        ExpectSameRecord(v, FullInverter());
        EXPECT_EQ(v.OutputLimit, 3.0);
    }
}

} // namespace

}  // namespace equipment_inverter_test_file
