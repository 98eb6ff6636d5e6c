#include "iv/iv.h"

#include "ivtestfile.h"

namespace iv_ivsection_test_file {

using namespace IvTest;

namespace {

class IvSectionTest : public TIvFile {};

// A tree sub-section of the older kinds: header, then per inverter its two
// counts and per position the shade (and, in kind 3, the cell).
std::string OldTree(int32_t kind, int32_t inverters, int32_t strings, int32_t series) {
    std::string s = Le32(inverters) + Le32(strings) + Le32(series);
    for (int i = 0; i < inverters; ++i) {
        s += Le32(strings) + Le32(series);
        for (int p = 0; p < strings * series; ++p) {
            s += Le32(p % 2) + F64(0.5);
            if (kind == TIV::kTreeNoKind) {
                s += Le32(i) + Le32(p);
            }
        }
    }
    return Section(TIV::kTagSystem, Section(kind, s) + EndSection());
}

std::string LegacyKind(int32_t code, double boost) {
    return Section(TIV::kTagLegacyKind, Le32(code) + F64(boost));
}

TIV Configured() {
    TIV iv;
    iv.InverterCount = 2;
    iv.StringCount = 2;
    iv.SeriesCount = 3;
    iv.Syst.SetSize(2, 2, 3);
    iv.Syst.Inverters[0].StringCount = 2;
    iv.Syst.Inverters[0].SeriesCount = 3;
    iv.Syst.Inverters[1].MpptKind = 3;
    iv.Syst.Inverters[1].BoostFactor = 0.9;
    iv.Syst.SetModuleShade(1, 1, 2, true, 0.75, 4, 17, 1);
    iv.WiringDirection = false;
    iv.ShadeDensity = 60;
    iv.UseBlockingDiode = 0;
    iv.FitFlag = 1;
    iv.Irradiance = 0.8;
    iv.Temperature = 30.0;
    iv.AutoRange = false;
    iv.VoltMax = 500.0;
    iv.ShowPv = false;
    iv.PickCount = 2;
    iv.PickInverter = {1, 0, 0, 0};
    iv.PickString = {1, 0, 0, 0};
    iv.PickModule = {2, 1, 0, 0};
    iv.DirectRatio = 0.55;
    iv.SysInf.PanelInfos = {{"maker", "model"}, {"", "x"}};
    iv.WarningThreshold.MpptVoltageLower = 70.0;
    iv.DocCurveOption = true;
    iv.CurveOptionValues = {0.1, 0.2, 0.3};
    return iv;
}

} // namespace

TEST_F(IvSectionTest, FullSectionRoundTripsByteForByteFitFlagIncluded) {
    const TIV iv = Configured();
    const std::string bytes = Bytes([&](HBINFILE f) { iv.Write(f); });
    TIV read;
    ASSERT_TRUE(read.Read(OpenRead()));
    EXPECT_EQ(read.FitFlag, 1);
    EXPECT_EQ(read.InverterCount, 2);
    EXPECT_EQ(read.Syst.Inverters[1].MpptKind, 3);
    EXPECT_EQ(read.Syst.At(1, 1, 2).CellIndex, 17);
    EXPECT_EQ(read.Syst.At(1, 1, 2).ShadeRate, 0.75);
    EXPECT_FALSE(read.WiringDirection);
    EXPECT_EQ(read.PickCount, 2);
    EXPECT_EQ(read.PickModule[0], 2);
    EXPECT_EQ(read.SysInf.PanelInfos.at(1).Model, "x");
    EXPECT_TRUE(read.SysInfValid);
    EXPECT_TRUE(read.TreeLoaded);
    EXPECT_EQ(read.WarningThreshold.MpptVoltageLower, 70.0);
    EXPECT_EQ(read.CurveOptionValues[2], 0.3);
    EXPECT_EQ(Bytes([&](HBINFILE f) { read.Write(f); }), bytes);

    // The tags in the order written.
    std::vector<int32_t> tags;
    ASSERT_TRUE(ReadRecordChecked(OpenRead(),
                                  [&](HBINFILE, int32_t tag, int32_t) { tags.push_back(tag); }));
    EXPECT_EQ(tags, (std::vector<int32_t>{2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 65280}));
}

TEST_F(IvSectionTest, EmptyTreeWithCountsWritesInitialPositions) {
    TIV iv;
    iv.InverterCount = 1;
    iv.StringCount = 2;
    iv.SeriesCount = 2;
    iv.DefaultMpptKind = 1;
    const std::string position = Le32(0) + F64(0.0) + Le32(-1) + Le32(-1);
    std::string tree = Le32(1) + Le32(2) + Le32(2) + Le32(0) + Le32(0) + Le32(1) + F64(0.97);
    for (int p = 0; p < 4; ++p) {
        tree += position;
    }
    EXPECT_EQ(Bytes([&](HBINFILE f) { iv.WriteSystem(f); }),
              Section(TIV::kTree, tree) + EndSection());
    TIV read;
    ASSERT_TRUE(read.ReadSystem(OpenRead()));
    ASSERT_EQ(read.Syst.Inverters.size(), 1u);
    for (int j = 0; j < 2; ++j) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(read.Syst.GetArrayIndex(0, j, k), -1);
            EXPECT_TRUE(read.Syst.IsValidIndex(0, j, k));
        }
    }
}

TEST_F(IvSectionTest, HugeCountsBelowAnEmptyLevelReadAsTheyStand) {
    TIV iv;
    ASSERT_TRUE(iv.ReadSystem(
        WriteRaw(Section(TIV::kTree, Le32(0) + Le32(1 << 30) + Le32(1 << 30)) + EndSection())));
    EXPECT_TRUE(iv.Syst.Inverters.empty());
    EXPECT_EQ(iv.StringCount, 1 << 30);
    ASSERT_TRUE(iv.ReadSystem(
        WriteRaw(Section(TIV::kTree, Le32(1) + Le32(0) + Le32(1 << 30) + std::string(20, '\0')) +
                 EndSection())));
    ASSERT_EQ(iv.Syst.Inverters.size(), 1u);
    EXPECT_TRUE(iv.Syst.Inverters[0].Strings.empty());
    // Written back as read.
    const std::string bytes = ReadRaw();
    EXPECT_EQ(Bytes([&](HBINFILE f) { iv.WriteSystem(f); }), bytes);
}

TEST_F(IvSectionTest, LegacyKindAfterTheTreeGoesToEveryInverter) {
    TIV iv;
    ASSERT_TRUE(
        iv.Read(WriteRaw(OldTree(TIV::kTreeNoKind, 2, 1, 1) + LegacyKind(2, 0.9) + EndSection())));
    ASSERT_EQ(iv.Syst.Inverters.size(), 2u);
    for (const TivInv& inv : iv.Syst.Inverters) {
        EXPECT_EQ(inv.MpptKind, 3);
        EXPECT_EQ(inv.BoostFactor, 0.9);
    }
    EXPECT_TRUE(iv.Kind3Legacy);
    EXPECT_EQ(iv.Syst.At(1, 0, 0).ArrayIndex, 1);

    // No factor given: the inverters keep theirs.
    TIV none;
    ASSERT_TRUE(none.Read(
        WriteRaw(OldTree(TIV::kTreeNoKind, 1, 1, 1) + LegacyKind(1, -1.0) + EndSection())));
    EXPECT_EQ(none.Syst.Inverters.at(0).MpptKind, 0);
    EXPECT_EQ(none.Syst.Inverters.at(0).BoostFactor, 0.97);
    EXPECT_FALSE(none.Kind3Legacy);
}

TEST_F(IvSectionTest, LegacyKindBeforeTheTreeComesThroughTheOlderSubSections) {
    for (int32_t kind : {TIV::kTreeShadeOnly, TIV::kTreeNoKind}) {
        TIV iv;
        ASSERT_TRUE(iv.Read(WriteRaw(LegacyKind(0, 0.8) + OldTree(kind, 2, 1, 2) + EndSection())));
        for (const TivInv& inv : iv.Syst.Inverters) {
            EXPECT_EQ(inv.MpptKind, 1) << kind;
            EXPECT_EQ(inv.BoostFactor, 0.8) << kind;
            EXPECT_EQ(inv.StringCount, 1) << kind;
            EXPECT_EQ(inv.SeriesCount, 2) << kind;
        }
        EXPECT_FALSE(iv.Kind3Legacy);
        EXPECT_TRUE(iv.Syst.At(0, 0, 1).Shaded);
        EXPECT_EQ(iv.Syst.At(0, 0, 1).ShadeRate, 0.5);
        EXPECT_EQ(iv.Syst.At(1, 0, 1).ArrayIndex, kind == TIV::kTreeNoKind ? 1 : -1);
    }
    // Without a boost factor given the default stays; an unknown code gives the default kind.
    TIV iv;
    iv.DefaultMpptKind = 2;
    ASSERT_TRUE(iv.Read(
        WriteRaw(LegacyKind(7, -1.0) + OldTree(TIV::kTreeShadeOnly, 1, 1, 1) + EndSection())));
    EXPECT_EQ(iv.Syst.Inverters.at(0).MpptKind, 2);
    EXPECT_EQ(iv.Syst.Inverters.at(0).BoostFactor, 0.97);
}

TEST_F(IvSectionTest, OldKindCodesConvert) {
    TIV iv;
    iv.DefaultMpptKind = 2;
    EXPECT_EQ(iv.ConvertLegacyKind(0), 1);
    EXPECT_EQ(iv.ConvertLegacyKind(1), 0);
    EXPECT_EQ(iv.ConvertLegacyKind(2), 3);
    EXPECT_EQ(iv.ConvertLegacyKind(3), 2);
    EXPECT_EQ(iv.ConvertLegacyKind(7), 2);
    EXPECT_EQ(iv.ConvertLegacyKind(-1), 2);
}

TEST_F(IvSectionTest, MoreThanFourPicksKeepFour) {
    std::string picks = Le32(1) + Le32(6);
    for (int p = 0; p < 6; ++p) {
        picks += Le32(0) + Le32(p) + Le32(p);
    }
    TIV iv;
    ASSERT_TRUE(iv.Read(WriteRaw(Section(TIV::kTagPicks, picks) + EndSection())));
    EXPECT_EQ(iv.PickCount, 4);
    EXPECT_EQ(iv.PickString[3], 3);
    EXPECT_EQ(iv.ShowPickCurves, 1);
}

TEST_F(IvSectionTest, DamagedSectionsChangeNothing) {
    const std::string tail = Section(TIV::kTagShadeDensity, Le32(5)) + EndSection();
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"tree beyond its section",
         Section(2, Section(TIV::kTree, Le32(1) + Le32(100) + Le32(100)) + EndSection()) + tail},
        {"negative tree count",
         Section(2, Section(TIV::kTree, Le32(-1) + Le32(0) + Le32(0)) + EndSection()) + tail},
        {"strings without positions beyond any configuration",
         Section(2, Section(TIV::kTree, Le32(2) + Le32(200000) + Le32(0) + std::string(40, '\0')) +
                        EndSection()) +
             tail},
        {"pick count beyond the section", Section(TIV::kTagPicks, Le32(0) + Le32(3)) + tail},
        {"negative pick count", Section(TIV::kTagPicks, Le32(0) + Le32(-1)) + tail},
        {"short ranges", Section(TIV::kTagRanges, Le32(1) + F64(2.0)) + tail},
        {"system information count beyond the section",
         Section(TIV::kTagSysInf, Section(2, Section(2, Le32(9)) + EndSection()) + EndSection()) +
             tail},
        {"system information text beyond the section",
         Section(TIV::kTagSysInf,
                 Section(2, Section(2, Le32(1) + Section(2, Le32(50) + "ab") + EndSection()) +
                                EndSection()) +
                     EndSection()) +
             tail},
        {"short threshold",
         Section(TIV::kTagThreshold,
                 Section(2, Section(3, F64(1.0)) + EndSection()) + EndSection()) +
             tail},
        {"length beyond the file", Section(TIV::kTagShadeDensity, Le32(5)) + Le32(9) + Le32(99)},
    };
    for (const auto& [what, bytes] : cases) {
        TIV iv = Configured();
        const std::string before = Bytes([&](HBINFILE f) { iv.Write(f); });
        EXPECT_FALSE(iv.Read(WriteRaw(bytes))) << what;
        EXPECT_TRUE(BinFailed(file_)) << what;
        EXPECT_EQ(Bytes([&](HBINFILE f) { iv.Write(f); }), before) << what;
    }
}

}  // namespace iv_ivsection_test_file
