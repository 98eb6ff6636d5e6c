// The writers against stored fixtures made independently of this code, byte
// for byte, and the fixtures read back.
#include "yield/lossfactor.h"
#include "yield/pvtemperature.h"

#include "bytesfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace yield_storedformat_test_file {

namespace {

using namespace PvTemprature;

// A fixture that cannot be opened is reported by name and yields an empty string, so the test goes
// on and fails in its comparison as well.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(VSM_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The middle coefficient runs from 30 to 41 over the months, so months stored in the wrong order
// would not match.
TSimpleParam FixtureSimpleParam() {
    TSimpleParam p;
    p.annual = false;
    p.annualCoeff = {1.0, 37.55, 0.0};
    for (int m = 0; m < 12; ++m) {
        p.monthly[m] = {1.0, 30.0 + m, 0.5};
    }
    return p;
}

TEST(StoredFormatTest, LossFactorDefaults) {
    const std::string fixture = Fixture("lossfactor_defaults.bin");
    EXPECT_EQ(BytesWritten([](HBINFILE f) { TLossFactor().Write(f); }), fixture);
    TYieldScratch file(fixture);
    TLossFactor read;
    // Changed before the read, so that Read has to put the default back from the file.
    read.OtherInclinedIrr.SetAnnual(0.5);
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read, TLossFactor());
}

TEST(StoredFormatTest, TemperatureHolders) {
    const std::string jisBytes = Fixture("pvtemp_holder_jis.bin");
    const std::string simpleBytes = Fixture("pvtemp_holder_simple.bin");
    TCalcPvTemprature jis;
    jis.SetJisCalc({50.0, 0.38});
    // The kind is passed in on writing and again on reading, so the caller has to remember which
    // one the bytes hold.
    EXPECT_EQ(BytesWritten([&jis](HBINFILE f) { jis.Write(f, Jis); }), jisBytes);
    TCalcPvTemprature simple;
    simple.SetSimpleCalc(FixtureSimpleParam());
    EXPECT_EQ(BytesWritten([&simple](HBINFILE f) { simple.Write(f, Simple); }), simpleBytes);

    TCalcPvTemprature read;
    TYieldScratch simpleFile(simpleBytes);
    ASSERT_TRUE(read.Read(simpleFile, Simple));
    EXPECT_EQ(read.GetSimpleParam(), FixtureSimpleParam());
    TYieldScratch jisFile(jisBytes);
    // The same holder is read a second time, now as the other kind.
    ASSERT_TRUE(read.Read(jisFile, Jis));
    EXPECT_EQ(read.GetJisParam(), (TJisParam{50.0, 0.38}));
}

TEST(StoredFormatTest, TemperatureSelection) {
    const std::string fixture = Fixture("pvtemp_selection.bin");
    const TPvTempSelection selection{Sandia, InsulatedBack, GCP};
    // Comparing with stored bytes fixes the layout; a round trip alone would still pass if writer
    // and reader changed together.
    EXPECT_EQ(BytesWritten([&](HBINFILE f) { WritePvTempSelection(selection, f); }), fixture);
    TYieldScratch file(fixture);
    TPvTempSelection read;
    ASSERT_TRUE(ReadPvTempSelection(read, file));
    EXPECT_EQ(read, selection);
}

} // namespace

}  // namespace yield_storedformat_test_file
