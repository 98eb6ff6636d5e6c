/*
 * Checks the conversion of the public module and inverter lists, and the two database files it
 * produces. Conversion is tested twice: once through files, comparing the output with the bundled
 * databases byte for byte, and once in memory, feeding the same lists in other text encodings and
 * comparing what is saved. The other two tests load the bundled files and check each record for
 * plausible values, with the first module worked out by hand. The tests write only below the
 * fixture's folders and don't depend on each other's order.
 */
#include "equipment/publiclists.h"
#include "equipment/tests/equipmentfolders.h"
#include "iv/singlediode.h"
#include "platform/tests/textforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace equipment_publiclists_test_file {

namespace {

std::string Source(const char* name) {
    // Both folders are macros that must expand to string literals when the tests are built.
    return std::string(VSM_EQUIPMENT_SOURCES_DIR) + "/" + name;
}
std::string Bundled(const char* name) {
    return std::string(VSM_SHARED_DATA_DIR) + "/" + name;
}

class BundledEquipment : public EquipmentFiles {};

TEST_F(BundledEquipment, ConverterReproducesTheBundledFiles) {
    std::string error;
    ASSERT_TRUE(PublicLists::Convert(Source("sandia-modules-2015-6-30.csv"),
                                     Source("cec-inverters-2019-03-05.csv"), root_.string(),
                                     ComputeModuleMaxPower, error))
        << error;
    EXPECT_EQ(Bytes(Path("MODULE.MDL")), Bytes(Bundled("MODULE.MDL")));
    EXPECT_EQ(Bytes(Path("inverters.inv")), Bytes(Bundled("inverters.inv")));
    // Missing lists must make the conversion return false and leave a text in error, which the
    // command line tool prints.
    EXPECT_FALSE(PublicLists::Convert(Source("none.csv"), Source("none.csv"), root_.string(),
                                      ComputeModuleMaxPower, error));
    EXPECT_FALSE(error.empty());
}

// The public lists as an editor saves them again (CR LF, CR alone, LF, a
// UTF-8 mark, UTF-16 with a mark) give the modules and inverters of the
// lists as published, written byte for byte the same.
TEST_F(BundledEquipment, ListsSavedByEditorsGiveTheSameRecords) {
    const std::string sandia = Bytes(Source("sandia-modules-2015-6-30.csv"));
    const std::string cec = Bytes(Source("cec-inverters-2019-03-05.csv"));
    // Each call overwrites the same two files, so their bytes are read back before returning;
    // published below therefore stays valid while later forms are written.
    const auto written = [this](const Tpv& modules, const Tinv_DataBase& inverters) {
        EXPECT_TRUE(ModuleDatabase::SaveFile(Path("m.mdl"), modules));
        EXPECT_TRUE(inverters.SaveFile(Path("i.inv")));
        return std::pair{Bytes(Path("m.mdl")), Bytes(Path("i.inv"))};
    };
    const Tpv modules = PublicLists::ModulesFromSandiaList(sandia);
    const Tinv_DataBase inverters = PublicLists::InvertersFromCecList(cec);
    // Without a lower limit, a reader that found nothing in any form would pass, as empty tables
    // are equal too.
    ASSERT_GE(modules.Modules.size(), 300u);
    ASSERT_GE(inverters.Inverters.size(), 100u);
    const auto published = written(modules, inverters);
    const auto sandiaForms = PlatformTest::TextForms(sandia);
    const auto cecForms = PlatformTest::TextForms(cec);
    // The loop uses one index for both lists of forms, so they must be equally long.
    ASSERT_EQ(sandiaForms.size(), cecForms.size());
    for (std::size_t i = 0; i < sandiaForms.size(); ++i) {
        const Tpv m = PublicLists::ModulesFromSandiaList(sandiaForms[i].Bytes);
        const Tinv_DataBase v = PublicLists::InvertersFromCecList(cecForms[i].Bytes);
        EXPECT_EQ(m.Modules.size(), modules.Modules.size()) << sandiaForms[i].Name;
        EXPECT_EQ(v.Inverters.size(), inverters.Inverters.size()) << cecForms[i].Name;
        const auto read = written(m, v);
        // Comparing inside EXPECT_TRUE reports just the form's name on failure, where EXPECT_EQ
        // would print both whole files.
        EXPECT_TRUE(read.first == published.first) << sandiaForms[i].Name;
        EXPECT_TRUE(read.second == published.second) << cecForms[i].Name;
    }
}

TEST_F(BundledEquipment, ModulesLoadAndEveryOneFits) {
    Tpv db;
    ASSERT_TRUE(ModuleDatabase::LoadFile(Bundled("MODULE.MDL"), false, db));
    ASSERT_GE(db.Modules.size(), 300u);
    EXPECT_GE(db.Makers.size(), 20u);
    double smallest = 1e9;
    double largest = 0.0;
    // Taken by value: the fit works on a copy, and the entries checked after the loop remain as
    // they were loaded.
    for (Tpvmodule m : db.Modules) {
        SCOPED_TRACE(m.Maker + " " + m.Model);
        EXPECT_TRUE(m.FitDiodeParameters(true));
        EXPECT_GT(m.Isc, m.Ipm);
        EXPECT_GT(m.Voc, m.Vpm);
        EXPECT_GE(m.LongSide, m.ShortSide);
        // Adjusted as the program adjusts a module: nothing left to convert.
        EXPECT_TRUE(m.Adjusted);
        EXPECT_GE(m.UsedVoc, static_cast<float>(m.Voc));
        EXPECT_EQ(m.Price, -1.0);
        smallest = std::min(smallest, m.Pmax);
        largest = std::max(largest, m.Pmax);
    }
    // The bundled modules must span from below 10 to above 400, so a list cut down to one size
    // range fails here.
    EXPECT_LT(smallest, 10.0);
    EXPECT_GT(largest, 400.0);

    // The first entry of the list, by the stated rules.
    const Tpvmodule& first = db.Modules.front();
    EXPECT_EQ(first.Maker, "Advent Solar");
    EXPECT_EQ(first.Model, "AS160");
    // The power is the product 162.95748 rounded to single precision, so the expected value needs
    // the same cast for an exact match.
    EXPECT_EQ(first.Pmax, static_cast<float>(5.028 * 32.41));
    EXPECT_EQ(first.CellCount, 72.0);
    // The list's diode factor 1.174 is tuned until the model's temperature
    // coefficient of Pmax is the module's.
    Tpvmodule tuned = first;
    EXPECT_NEAR(TPVmdl_SetParameters(ComputeModuleMaxPower).CalcTempCoefficient(tuned),
                first.TempCoef, 0.005);
    EXPECT_EQ(first.CellType, 2); // mc-Si
    EXPECT_EQ(first.LongSide, 1479.0);
    EXPECT_EQ(first.ShortSide, 887.0);
    EXPECT_TRUE(first.HasTempCoef);
    // -0.1731 / 32.41 is about -0.005341; with -0.000491 added it is -0.005832, times 100 gives
    // -0.5832, and rounding to three decimals leaves -0.583.
    EXPECT_EQ(first.TempCoef, std::round(100.0 * (-0.1731 / 32.41 - 0.000491) * 1000.0) / 1000.0);
}

TEST_F(BundledEquipment, InvertersLoadWithASpreadOfSizes) {
    // Load is given folders, not a file name, so the bundled file has to lie in the program folder
    // first; an existing one there is replaced.
    std::filesystem::copy_file(Bundled("inverters.inv"), folders_.Program + "/inverters.inv",
                               std::filesystem::copy_options::overwrite_existing);
    Tinv_DataBase table;
    table.Load(folders_);
    ASSERT_EQ(table.Inverters.size(), static_cast<std::size_t>(PublicLists::kInverterCount));
    std::set<std::string> models;
    for (std::size_t i = 0; i < table.Inverters.size(); ++i) {
        const Tinv& v = table.Inverters[i];
        SCOPED_TRACE(v.Maker + " " + v.Model);
        EXPECT_GT(v.Efficiency, 0.8);
        EXPECT_LT(v.Efficiency, 1.0);
        EXPECT_GT(v.NominalAcPower, 0.0);
        // Powers must not fall from one entry to the next, though equal ones are allowed. The
        // first entry has no predecessor, and i - 1 would wrap round at zero.
        if (i > 0) {
            EXPECT_GE(v.NominalAcPower, table.Inverters[i - 1].NominalAcPower);
        }
        // The line break keeps maker and model apart in the key: "AB" with "C" and "A" with "BC"
        // would otherwise count as the same model.
        EXPECT_TRUE(models.insert(v.Maker + "\n" + v.Model).second); // one entry per model
    }
    // Since the entries ascend, the first and the last are the smallest and the largest.
    EXPECT_LT(table.Inverters.front().NominalAcPower, 0.3);
    EXPECT_GT(table.Inverters.back().NominalAcPower, 1000.0);
}

} // namespace

}  // namespace equipment_publiclists_test_file
