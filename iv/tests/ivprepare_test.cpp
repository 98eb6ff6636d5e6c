#include "iv/ivprepare.h"

#include "iv/tests/ivdocument.h"

#include <gtest/gtest.h>

namespace iv_ivprepare_test_file {

using namespace IvTest;

namespace {

// Strings of 10 and 8 modules of one array on one inverter.
struct TTenAndEight {
    explicit TTenAndEight(int mpptKind) {
        const Tpanel array = WiredArray(module, 18, Strings({10, 8}));
        document.AddObject(&array);
        SizeCalculator(iv, document, 1, 2, 10);
        iv.Syst.Inverters[0].MpptKind = mpptKind;
    }
    const TivStr& String(int s) const { return iv.Syst.Inverters[0].Strings[s]; }

    Tpvmodule module = FittedModule();
    Tkage document;
    TIV iv;
};

} // namespace

TEST(PrepareIvSystemTest, BoosterRaisesTheLowerStringToTheHighest) {
    TTenAndEight system(PcsMpptBooster);
    system.iv.Syst.Inverters[0].BoostFactor = 0.9;
    PrepareIvSystem(system.iv, system.document);
    const Tpvmodule& m = system.module;
    EXPECT_EQ(system.String(0).ModuleCount, 10);
    EXPECT_EQ(system.String(1).ModuleCount, 8);
    const Tpvmodule& high = system.String(0).Module;
    EXPECT_EQ(high.Voc, m.Voc);
    EXPECT_EQ(high.Df, m.Df);
    EXPECT_EQ(high.Il, m.Il);
    const Tpvmodule& low = system.String(1).Module;
    EXPECT_DOUBLE_EQ(low.Voc, m.Voc * 1.25);
    EXPECT_DOUBLE_EQ(low.UsedVoc, m.UsedVoc * 1.25);
    EXPECT_DOUBLE_EQ(low.Vpm, m.Vpm * 1.25);
    EXPECT_DOUBLE_EQ(low.Isc, m.Isc * 0.8 * 0.9);
    EXPECT_DOUBLE_EQ(low.UsedIsc, m.UsedIsc * 0.8 * 0.9);
    EXPECT_DOUBLE_EQ(low.Ipm, m.Ipm * 0.8 * 0.9);
    EXPECT_DOUBLE_EQ(low.Dn, m.Dn * 1.25);
    // Fitted again: the module factor follows the new Dn.
    EXPECT_DOUBLE_EQ(low.Df, m.Dn * 1.25 * m.CellCount);
    EXPECT_NE(low.Il, m.Il);
    // The document's array keeps its module.
    EXPECT_EQ(system.document.GetPanel(0)->Module.Voc, m.Voc);
    EXPECT_EQ(system.document.GetPanel(0)->Module.Il, m.Il);
}

TEST(PrepareIvSystemTest, OtherKindsAndEqualStringsAreNotRescaled) {
    for (const int kind : {PcsMppt, ModuleMppt, StringMppt}) {
        TTenAndEight system(kind);
        PrepareIvSystem(system.iv, system.document);
        EXPECT_EQ(system.String(1).ModuleCount, 8) << kind;
        EXPECT_EQ(system.String(1).Module.Voc, system.module.Voc) << kind;
        EXPECT_EQ(system.String(1).Module.Il, system.module.Il) << kind;
    }
    // Two arrays whose strings differ by less than 0.0004 V.
    Tkage document;
    const Tpvmodule a = FittedModule(21.6);
    const Tpvmodule b = FittedModule(21.6 - 0.00003);
    const Tpanel first = WiredArray(a, 10, Strings({10}));
    const Tpanel second = WiredArray(b, 10, Strings({10}, 0, 1));
    document.AddObject(&first);
    document.AddObject(&second);
    TIV iv;
    SizeCalculator(iv, document, 1, 2, 10);
    PrepareIvSystem(iv, document);
    EXPECT_EQ(iv.Syst.Inverters[0].Strings[1].Module.Voc, b.Voc);
    EXPECT_EQ(iv.Syst.Inverters[0].Strings[1].Module.Il, b.Il);
}

TEST(PrepareIvSystemTest, OnlyCompleteAssignmentsCount) {
    Tkage document;
    // Cells 0..5 wired to string 0, cell 6 claims position 2 again, cell 7
    // names a string the system does not have, cell 8 is not wired.
    const Tpanel array = WiredArray(FittedModule(), 9, [](int cell) {
        if (cell < 6) {
            return TPlace{0, 0, cell};
        }
        if (cell == 6) {
            return TPlace{0, 0, 2};
        }
        if (cell == 7) {
            return TPlace{0, 5, 0};
        }
        return TPlace{};
    });
    document.AddObject(&array);
    TIV iv;
    SizeCalculator(iv, document, 1, 2, 10);
    PrepareIvSystem(iv, document);
    EXPECT_EQ(iv.Syst.Inverters[0].Strings[0].ModuleCount, 6);
    // A string without an array keeps its module and counts nothing.
    EXPECT_EQ(iv.Syst.Inverters[0].Strings[1].ModuleCount, 0);
    EXPECT_FALSE(iv.Syst.Inverters[0].Strings[1].Module.Valid);
}

TEST(PrepareIvSystemTest, FailedRefitShowsOnceForTheCalculation) {
    Tkage document;
    // Boosted strings whose data sheet cannot be fitted.
    Tpvmodule broken = FittedModule();
    broken.Pmax = 0.0;
    for (int e = 0; e < 2; ++e) {
        const Tpanel array = WiredArray(broken, 18, Strings({10, 8}, e));
        document.AddObject(&array);
    }
    TIV iv;
    SizeCalculator(iv, document, 2, 2, 10);
    {
        TRecordingSink sink;
        TPrepareNotices notices;
        PrepareIvSystem(iv, document, &notices);
        PrepareIvSystem(iv, document, &notices);
        EXPECT_EQ(sink.texts.size(), 1u);
        EXPECT_TRUE(notices.RefitFailureShown);
    }
    TRecordingSink sink;
    PrepareIvSystem(iv, document);
    PrepareIvSystem(iv, document);
    EXPECT_EQ(sink.texts.size(), 2u);
}

}  // namespace iv_ivprepare_test_file
