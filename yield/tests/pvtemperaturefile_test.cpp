/*
 * Checks how the temperature choices and coefficients are written to and read from binary records,
 * using a scratch file that is written, rewound and read back. A record is a run of sections, each
 * with a tag and a length before its payload, closed by an end mark. Some tests build such bytes
 * by hand to leave tags out, cut payloads short or damage lengths. Missing fields are tolerated,
 * while a damaged block makes the reader return false and leaves its target as it was.
 */
#include "yield/pvtemperature.h"

#include "bytesfile.h"
#include "core/sections.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace yield_pvtemperaturefile_test_file {

namespace {

using namespace PvTemprature;
using namespace RecordBytes;

class PvTemperatureFileTest : public ::testing::Test {
protected:
    // Rewinds after writing, so the reader under test starts at the first byte.
    void Put(const std::string& bytes) {
        BinWriteRaw(file_, bytes.data(), static_cast<int32_t>(bytes.size()));
        file_.Rewind();
    }
    TYieldScratch file_;
};

// No two months share a triple, so a month that is skipped or read into the wrong place breaks the
// comparison.
TSimpleParam MonthlyParam() {
    TSimpleParam p;
    p.annual = false;
    p.annualCoeff = {0.9, 33.0, 0.5};
    for (int m = 0; m < 12; ++m) {
        p.monthly[m] = {1.0 + m / 10.0, 30.0 + m, m * 0.25};
    }
    return p;
}

TEST_F(PvTemperatureFileTest, RecordSizes) {
    // A section costs 8 bytes for tag and length, and the end mark another 8. An int32 field thus
    // takes 12 bytes and a double 16, which makes a coefficient triple 3 x 16 + 8 = 56. The
    // writers return the total with the end mark included.
    EXPECT_EQ(WritePvTempSelection({Jis, OnRoof, GCP}, file_), 3 * 12 + 8);
    EXPECT_EQ(WriteSimpleCoeff({}, file_), 3 * 16 + 8);
    EXPECT_EQ(WriteJisParam({}, file_), 2 * 16 + 8);
    EXPECT_EQ(WriteSandiaParam({}, file_), 2 * 16 + 8);
    // Flag, annual triple, twelve months in one section, and the end mark: 12 + 64 + 680 + 8 =
    // 764.
    EXPECT_EQ(WriteSimpleParam({}, file_), 12 + (8 + 56) + (8 + 12 * 56) + 8);
}

TEST_F(PvTemperatureFileTest, HolderRoundTripForEveryKind) {
    TCalcPvTemprature simple;
    simple.SetSimpleCalc(MonthlyParam());
    TCalcPvTemprature jis;
    jis.SetJisCalc({50.0, 0.38});
    TCalcPvTemprature sandia;
    sandia.SetSandiaCalc({-2.81, -0.0455});
    // Braced initialisers are evaluated from left to right, so the blocks lie in the file as
    // Simple, Jis, Sandia, the order in which they are read below.
    const int32_t sizes[] = {simple.Write(file_, Simple), jis.Write(file_, Jis),
                             sandia.Write(file_, Sandia)};
    EXPECT_EQ(sizes[1], 8 + 40 + 8);
    file_.Rewind();

    TCalcPvTemprature read;
    ASSERT_TRUE(read.Read(file_, Simple));
    EXPECT_TRUE(read.IsKind(Simple));
    EXPECT_EQ(read.GetSimpleParam(), MonthlyParam());
    // A read has to stop exactly at the end of its block, or the next Read would start in the
    // middle of one.
    EXPECT_EQ(BinTell(file_), sizes[0]);
    ASSERT_TRUE(read.Read(file_, Jis));
    EXPECT_TRUE(read.IsKind(Jis));
    EXPECT_EQ(read.GetJisParam(), (TJisParam{50.0, 0.38}));
    ASSERT_TRUE(read.Read(file_, Sandia));
    EXPECT_EQ(read.GetSandiaParam(), (TSandiaParam{-2.81, -0.0455}));
}

TEST_F(PvTemperatureFileTest, HolderReadStartsFromTheKindsDefaults) {
    // A JIS block with only its tag 3.
    Put(Section(2, Section(3, F64(0.55)) + EndSection()) + EndSection());
    TCalcPvTemprature holder;
    holder.SetJisCalc({10.0, 1.0});
    ASSERT_TRUE(holder.Read(file_, Jis));
    // The missing first coefficient comes from the JIS defaults, 46.0, and not from the 10.0 held
    // before the read.
    EXPECT_EQ(holder.GetJisParam(), (TJisParam{46.0, 0.55}));
}

TEST_F(PvTemperatureFileTest, HolderOfAnotherKindIsLeftAlone) {
    TCalcPvTemprature writer;
    writer.SetSandiaCalc({-3.0, -0.1});
    // For a kind without parameters the block is just 16 bytes of framing, and reading it succeeds
    // without touching the holder.
    EXPECT_EQ(writer.Write(file_, 3), 16);
    file_.Rewind();
    TCalcPvTemprature holder;
    const ICalc* held = holder.SetJisCalc({40.0, 0.5});
    EXPECT_TRUE(holder.Read(file_, 3));
    EXPECT_EQ(holder.Held(), held);
    EXPECT_EQ(holder.GetJisParam(), (TJisParam{40.0, 0.5}));
    EXPECT_EQ(BinTell(file_), 16);
    // A full JIS block read for kind 7 is skipped too.
    TYieldScratch other;
    // This block carries real Sandia coefficients. Read as kind 7 it is passed over, and the held
    // JIS calculator stays.
    writer.Write(other, Sandia);
    BinSeek(other, 0, BIN_BEGIN);
    EXPECT_TRUE(holder.Read(other, 7));
    EXPECT_EQ(holder.Held(), held);
}

TEST_F(PvTemperatureFileTest, WriterTakesTheAskedKindsDefaultsWhenHoldingAnother) {
    TCalcPvTemprature holder;
    holder.SetJisCalc({40.0, 0.5});
    holder.Write(file_, Sandia);
    file_.Rewind();
    TCalcPvTemprature read;
    ASSERT_TRUE(read.Read(file_, Sandia));
    // The kind asked for decides the block's layout, so the held JIS pair is not written and the
    // reader gets the Sandia defaults.
    EXPECT_EQ(read.GetSandiaParam(), TSandiaParam());
}

TEST_F(PvTemperatureFileTest, SimpleCoeffStartsFromItsDefaultTriple) {
    Put(Section(3, F64(40.0)) + Section(8, "zz") + EndSection());
    TSimpleCoeff coeff{0.1, 0.2, 0.3};
    ASSERT_TRUE(ReadSimpleCoeff(coeff, file_));
    // A triple is reset to 1.0, 34.0, 0.0 before its tags are applied, so 0.1 and 0.3 do not
    // survive. The unknown tag 8 is skipped.
    EXPECT_EQ(coeff, (TSimpleCoeff{1.0, 40.0, 0.0}));
}

TEST_F(PvTemperatureFileTest, SelectionReadInAnyOrderKeepsMissingTags) {
    Put(Section(4, Le32(PTS)) + Section(2, Le32(Sandia)) + EndSection());
    TPvTempSelection selection{Jis, BuiltIn, GCG};
    ASSERT_TRUE(ReadPvTempSelection(selection, file_));
    // Unlike a coefficient triple, a selection keeps what the file leaves out: without tag 3 the
    // install mode remains BuiltIn.
    EXPECT_EQ(selection, (TPvTempSelection{Sandia, BuiltIn, PTS}));
}

TEST_F(PvTemperatureFileTest, SimpleParamMonthsCutShortKeepTheirTriples) {
    const std::string two = BytesWritten([](HBINFILE f) {
        WriteSimpleCoeff({2.0, 20.0, 2.0}, f);
        WriteSimpleCoeff({3.0, 30.0, 3.0}, f);
    });
    Put(Section(2, Le32(0)) + Section(4, two) + EndSection());
    TSimpleParam param = MonthlyParam();
    // Starts as true, so the 0 stored under tag 2 has a visible effect.
    param.annual = true;
    ASSERT_TRUE(ReadSimpleParam(param, file_));
    EXPECT_FALSE(param.annual);
    EXPECT_EQ(param.monthly[0], (TSimpleCoeff{2.0, 20.0, 2.0}));
    EXPECT_EQ(param.monthly[1], (TSimpleCoeff{3.0, 30.0, 3.0}));
    // The month section holds two triples of twelve. From the third month on the old values stay,
    // not the defaults, and the same goes for the annual triple, whose tag is absent.
    EXPECT_EQ(param.monthly[2], MonthlyParam().monthly[2]);
    EXPECT_EQ(param.annualCoeff, MonthlyParam().annualCoeff);
}

TEST_F(PvTemperatureFileTest, AFieldPastItsSectionsEndKeepsItsValue) {
    // Tag 2 carries 2 bytes where a double needs 8. That field keeps 1.0, and reading goes on at
    // the next section, so 0.7 still arrives and the file does not count as failed.
    TYieldScratch file(Section(2, Le16(5)) + Section(3, F64(0.7)) + EndSection());
    TJisParam jis{1.0, 2.0};
    EXPECT_TRUE(ReadJisParam(jis, file));
    EXPECT_FALSE(BinFailed(file));
    EXPECT_EQ(jis, (TJisParam{1.0, 0.7}));
}

TEST_F(PvTemperatureFileTest, DamagedBlocksChangeNothing) {
    // Damaged for every reader.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"length beyond the file", Le32(2) + Le32(64) + F64(1.0)},
        {"negative length", Le32(2) + Le32(-8) + F64(1.0) + EndSection()},
        {"header cut", Le32(2) + Le16(0)},
    };
    // A new file for each reader, since a failed read leaves the failure mark and a moved position
    // behind.
    const auto fileOf = [](const std::string& bytes) {
        return std::make_unique<TYieldScratch>(bytes);
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        for (int32_t kind : {Simple, Jis, Sandia}) {
            const auto file = fileOf(bytes);
            TCalcPvTemprature holder;
            const ICalc* held = holder.SetJisCalc({41.0, 0.4});
            EXPECT_FALSE(holder.Read(*file, kind)) << kind;
            EXPECT_TRUE(BinFailed(*file));
            // The same pointer must still be held even when the kind matches, so new coefficients
            // may be installed only after the whole block has been read.
            EXPECT_EQ(holder.Held(), held);
            EXPECT_EQ(holder.GetJisParam(), (TJisParam{41.0, 0.4}));
        }
        TSimpleParam param = MonthlyParam();
        EXPECT_FALSE(ReadSimpleParam(param, *fileOf(bytes)));
        EXPECT_EQ(param, MonthlyParam());
        TSimpleCoeff coeff{0.5, 0.5, 0.5};
        EXPECT_FALSE(ReadSimpleCoeff(coeff, *fileOf(bytes)));
        EXPECT_EQ(coeff, (TSimpleCoeff{0.5, 0.5, 0.5}));
        TPvTempSelection selection{Jis, OnRoof, GCP};
        EXPECT_FALSE(ReadPvTempSelection(selection, *fileOf(bytes)));
        EXPECT_EQ(selection, (TPvTempSelection{Jis, OnRoof, GCP}));
        TJisParam jis{1.0, 2.0};
        EXPECT_FALSE(ReadJisParam(jis, *fileOf(bytes)));
        EXPECT_EQ(jis, (TJisParam{1.0, 2.0}));
        TSandiaParam sandia{1.0, 2.0};
        EXPECT_FALSE(ReadSandiaParam(sandia, *fileOf(bytes)));
        EXPECT_EQ(sandia, (TSandiaParam{1.0, 2.0}));
    }
    // Damage inside a nested block is the holder's damage.
    const std::pair<int32_t, std::string> nested[] = {
        {Simple,
         Section(2, Section(3, Le32(3) + Le32(90) + F64(0.5)) + EndSection()) + EndSection()},
        {Jis, Section(2, Le32(2) + Le32(90) + F64(0.5)) + EndSection()},
    };
    for (const auto& [kind, bytes] : nested) {
        SCOPED_TRACE(kind);
        const auto file = fileOf(bytes);
        TCalcPvTemprature holder;
        const ICalc* held = holder.SetSimpleCalc(MonthlyParam());
        // The outer lengths are correct here and just the innermost one claims 90 bytes with 8
        // present. The failure has to pass up through the nested readers, or half-read
        // coefficients would replace the held ones.
        EXPECT_FALSE(holder.Read(*file, kind));
        EXPECT_EQ(holder.Held(), held);
        EXPECT_EQ(holder.GetSimpleParam(), MonthlyParam());
    }
}

} // namespace

}  // namespace yield_pvtemperaturefile_test_file
