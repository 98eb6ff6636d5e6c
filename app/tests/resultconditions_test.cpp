/*
 * Builds small documents of wired module arrays, sizes a calculator for them, and checks what
 * RecordResultConditions writes into the system info of a Twatt. The calculator has to be sized
 * before the recording, because the per-inverter figures are read from its inverter tree. One test
 * covers wiring spread over inverters and arrays, the other an inverter count larger than the
 * tree.
 */
#include "app/resultconditions.h"

#include "iv/tests/ivdocument.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

namespace app_resultconditions_test_file {

using namespace IvTest;

namespace {

TEST(ResultConditions, WiringOfTheDocumentPerInverter) {
    const Tpvmodule module = FittedModule();
    Tkage document;
    // Array 0: two modules on inverter 0 and one on inverter 1; array 1 (not
    // wired); array 2: three modules on inverter 0.
    const Tpanel first = WiredArray(module, 3, [](int cell) {
        return cell < 2 ? TPlace{0, 0, cell} : TPlace{1, 0, 0};
    });
    const Tpanel second = WiredArray(module, 2, [](int) { return TPlace{}; });
    const Tpanel third = WiredArray(module, 3, [](int cell) { return TPlace{0, 1, cell}; });
    // The order of adding fixes the array indices 0, 1 and 2 that key the expected maps below.
    document.AddObject(&first);
    document.AddObject(&second);
    document.AddObject(&third);
    TIV iv;
    SizeCalculator(iv, document, 2, 2, 3);
    iv.FitFlag = 1;
    Twatt watt;
    RecordResultConditions(watt, document, iv, true);
    const TSysInf& info = watt.GetSysInf();
    // Fatal on a mismatch, since the next checks index entries 0 and 1.
    ASSERT_EQ(info.inverterArrayModules.size(), 2u);
    // Maps array index to wired modules: inverter 0 has two from array 0 and three from array 2.
    // Unwired array 1 gets no entry, not a zero, yet still counts among the three panelInfos.
    EXPECT_EQ(info.inverterArrayModules[0], (std::map<int32_t, int32_t>{{0, 2}, {2, 3}}));
    EXPECT_EQ(info.inverterArrayModules[1], (std::map<int32_t, int32_t>{{0, 1}}));
    EXPECT_EQ(info.panelInfos.size(), 3u);
    EXPECT_EQ(info.spec.arrayCount, 3);
    EXPECT_EQ(info.spec.inverterCount, 2);
    // Inverter 1 also reports 3 although only one module is wired to it, so this is the
    // calculator's size, not a count of the wiring.
    EXPECT_EQ(info.spec.inverterSeriesCounts, (std::vector<int32_t>{3, 3}));
    EXPECT_EQ(info.spec.moduleCount, document.GetPlacedModuleCount());
    EXPECT_EQ(info.spec.inverterCapacities, (std::vector<double>{document.GetSystemCapacityOf(0),
                                                                 document.GetSystemCapacityOf(1)}));
    EXPECT_TRUE(info.annealEffect);
}

TEST(ResultConditions, ATreeShorterThanTheInverterCount) {
    const Tpvmodule module = FittedModule();
    Tkage document;
    const Tpanel array = WiredArray(module, 2, Strings({2}));
    document.AddObject(&array);
    TIV iv;
    SizeCalculator(iv, document, 1, 1, 2);
    iv.InverterCount = 3; // the tree holds one inverter
    Twatt watt;
    RecordResultConditions(watt, document, iv, true);
    const TSysInf& info = watt.GetSysInf();
    EXPECT_EQ(info.spec.inverterCount, 3);
    // The per-inverter sizes are read from the one inverter the tree holds.
    EXPECT_EQ(info.spec.inverterSeriesCounts, (std::vector<int32_t>{2}));
    ASSERT_FALSE(info.inverterArrayModules.empty());
    EXPECT_LE(info.inverterArrayModules.size(), iv.Syst.Inverters.size());
    EXPECT_EQ(info.inverterArrayModules[0], (std::map<int32_t, int32_t>{{0, 2}}));
}

} // namespace

}  // namespace app_resultconditions_test_file
