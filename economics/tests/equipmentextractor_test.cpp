/*
 * Checks that TEquipmentExtractor condenses a project's module arrays and inverters into lists of
 * distinct equipment with quantities and database prices. The fixture builds a temporary user and
 * program folder, saves an inverter table there, and hands the document a module database held in
 * memory. A test then fills the document and the inverter list and constructs the extractor, which
 * takes its results at that moment. Everything that affects the outcome, including
 * useInverterModels, must therefore be set before Extract is called.
 */
#include "economics/equipmentextractor.h"

#include "document/kage.h"
#include "model/panel.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace economics_equipmentextractor_test_file {

namespace {

namespace fs = std::filesystem;

// A price of -1.0 stands for one that is not set; the extractor reports it as 0.0.
Tinv Inverter(const std::string& maker, const std::string& model, double price, bool fromDatabase) {
    Tinv v;
    v.Maker = maker;
    v.Model = model;
    v.Price = price;
    v.FromDatabase = fromDatabase;
    return v;
}

class Extractor : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests that run at the same time in separate folders,
        // and remove_all clears what an earlier run may have left.
        root_ = fs::temp_directory_path() /
                ("vsm_extractor_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
        fs::create_directories(root_ / "program");
        folders_ = {(root_ / "user").string(), (root_ / "program").string()};
        Tinv_DataBase table;
        // One priced and one unpriced record, so tests can tell "known without a price" from "not
        // known at all".
        table.Inverters = {Inverter("Acme", "AP-55", 150000.0, false),
                           Inverter("Acme", "AP-00", -1.0, false)};
        ASSERT_TRUE(table.SaveFile(folders_.User + "/" + Tinv_DataBase::kFileName));
        for (const auto& [model, price] : {std::pair{"M-1", 30000.0}, std::pair{"M-2", -1.0}}) {
            Tpvmodule module;
            module.Valid = true;
            module.Maker = "Sun";
            module.Model = model;
            module.Price = price;
            modules_.AddModule(module);
        }
        // The lambda reads modules_ through this. modules_ is declared before doc_, so it is
        // destroyed after the document that holds the provider.
        doc_.SetModuleDatabaseProvider([this](Tpv& database) { database = modules_; });
        // The detailed setting: the yield takes the inverter records.
        watt_.useInverterModels = true;
    }
    void TearDown() override { fs::remove_all(root_); }

    void AddArray(const std::string& maker, const std::string& model, int perRow, int rows) {
        Tpanel p;
        p.ArrayShape = PANEL_KUKEI;
        p.Module.Maker = maker;
        p.Module.Model = model;
        // An array counts as perRow times rows modules in the extracted quantity.
        p.ModuleNumberHorizontal = perRow;
        p.ModuleNumberVertical = rows;
        doc_.AddObject(&p);
    }
    TEquipmentExtractor Extract() const {
        return TEquipmentExtractor(&doc_, &watt_, false, folders_);
    }

    fs::path root_;
    TEquipmentFolders folders_;
    Tpv modules_;
    Tkage doc_;
    Twatt watt_;
};

TEST_F(Extractor, AnEmptyProjectGivesABlankModuleAndABlankInverterOfQuantityZero) {
    // Empties the list whatever Twatt starts with, so the result does not depend on its initial
    // inverters.
    watt_.inverters.clear();
    const TEquipmentExtractor extractor = Extract();
    // Neither list is ever empty here: without equipment each holds one blank entry, and the
    // quantity of 0 tells it from a blank that counts real inverters.
    ASSERT_EQ(extractor.GetModuleCount(), 1);
    ASSERT_EQ(extractor.GetInverterCount(), 1);
    for (const TEquipmentInfo* entry : {extractor.GetModule(0), extractor.GetInverter(0)}) {
        EXPECT_EQ(entry->Maker, "");
        EXPECT_EQ(entry->ModelNumber, "");
        EXPECT_EQ(entry->Price, 0.0);
        EXPECT_EQ(entry->Quantity, 0);
        EXPECT_FALSE(entry->InDatabase);
    }
    EXPECT_EQ(extractor.GetModule(0)->ItemName, "太陽電池モジュール");
    EXPECT_EQ(extractor.GetInverter(0)->ItemName, "インバータ");
}

TEST_F(Extractor, ModulesAreCountedPerMakerAndModelAndPricedFromTheDatabase) {
    AddArray("Sun", "M-1", 4, 2);
    AddArray("Moon", "X", 3, 1);
    AddArray("Sun", "M-1", 5, 1);
    AddArray("Sun", "M-2", 1, 1);
    AddArray("sun", "M-1", 2, 1);
    // Entries keep the order in which a maker and model first appear. The first and third arrays
    // merge into one entry of 4 * 2 + 5 * 1 = 13, which leaves four entries from five arrays.
    const TEquipmentExtractor extractor = Extract();
    ASSERT_EQ(extractor.GetModuleCount(), 4);
    const TEquipmentInfo& summed = *extractor.GetModule(0);
    EXPECT_EQ(summed.ModelNumber, "M-1");
    EXPECT_EQ(summed.Quantity, 13);
    EXPECT_EQ(summed.Price, 30000.0);
    EXPECT_TRUE(summed.InDatabase);
    const TEquipmentInfo& unknown = *extractor.GetModule(1);
    EXPECT_EQ(unknown.Maker, "Moon");
    EXPECT_EQ(unknown.Quantity, 3);
    EXPECT_EQ(unknown.Price, 0.0);
    EXPECT_FALSE(unknown.InDatabase);
    // M-2 is in the database with -1.0, so it reports the same 0.0 as an unknown module;
    // InDatabase is what separates the two.
    const TEquipmentInfo& unpriced = *extractor.GetModule(2);
    EXPECT_EQ(unpriced.Price, 0.0);
    EXPECT_TRUE(unpriced.InDatabase);
    EXPECT_EQ(extractor.GetModule(3)->Maker, "sun"); // letter case counts
    EXPECT_FALSE(extractor.GetModule(3)->InDatabase);
}

TEST_F(Extractor, DatabaseInvertersArePricedAndValueEnteredOnesShareATrailingBlank) {
    // The value-entered inverters surround the database one on purpose: they merge into one blank
    // of quantity 2 that comes last, although one of them is first in the list.
    watt_.inverters = {Inverter("", "", -1.0, false), Inverter("Acme", "AP-55", -1.0, true),
                       Inverter("", "", -1.0, false)};
    const TEquipmentExtractor extractor = Extract();
    ASSERT_EQ(extractor.GetInverterCount(), 2);
    const TEquipmentInfo& chosen = *extractor.GetInverter(0);
    EXPECT_EQ(chosen.Maker, "Acme");
    EXPECT_EQ(chosen.ModelNumber, "AP-55");
    EXPECT_EQ(chosen.Price, 150000.0);
    EXPECT_EQ(chosen.Quantity, 1);
    EXPECT_TRUE(chosen.InDatabase);
    const TEquipmentInfo& blank = *extractor.GetInverter(1);
    EXPECT_EQ(blank.Maker, "");
    EXPECT_EQ(blank.Quantity, 2);
    EXPECT_FALSE(blank.InDatabase);
}

// The simple setting takes no inverter record: a detailed inverter the list
// still holds from the database is not the project's equipment, and every
// inverter is one entered by its values.
TEST_F(Extractor, UnderTheSimpleSettingEveryInverterIsEnteredByValues) {
    watt_.inverters = {Inverter("Acme", "AP-55", -1.0, true), Inverter("", "", -1.0, false),
                       Inverter("Acme", "AP-55", -1.0, true)};
    // SetUp turned this on. With it off, even the two records marked as from the database join the
    // blank, hence a quantity of 3.
    watt_.useInverterModels = false;
    const TEquipmentExtractor extractor = Extract();
    ASSERT_EQ(extractor.GetInverterCount(), 1);
    const TEquipmentInfo& blank = *extractor.GetInverter(0);
    EXPECT_EQ(blank.Maker, "");
    EXPECT_EQ(blank.ModelNumber, "");
    EXPECT_EQ(blank.Price, 0.0);
    EXPECT_EQ(blank.Quantity, 3);
    EXPECT_FALSE(blank.InDatabase);
}

TEST_F(Extractor, DatabaseInvertersOnlyNeedNoBlankEntry) {
    // The project's own 5.0 is never reported, since prices come from the database. Zed has no
    // record there but keeps its own named entry, because FromDatabase and not the lookup decides
    // whether an inverter is listed by name.
    watt_.inverters = {Inverter("Acme", "AP-55", -1.0, true), Inverter("Acme", "AP-55", -1.0, true),
                       Inverter("Acme", "AP-00", 5.0, true), Inverter("Zed", "Z", 5.0, true)};
    const TEquipmentExtractor extractor = Extract();
    ASSERT_EQ(extractor.GetInverterCount(), 3);
    EXPECT_EQ(extractor.GetInverter(0)->Quantity, 2);
    EXPECT_EQ(extractor.GetInverter(1)->Price, 0.0); // unset in the database
    EXPECT_TRUE(extractor.GetInverter(1)->InDatabase);
    EXPECT_EQ(extractor.GetInverter(2)->Price, 0.0); // not in it
    EXPECT_FALSE(extractor.GetInverter(2)->InDatabase);
}

TEST_F(Extractor, WithPhotonDataAnInverterOfBothTablesIsPricedFromThePhotonRecord) {
    const fs::path fixtures =
        fs::path(VSM_TEST_DATA_DIR) / ".." / ".." / ".." / "equipment" / "tests" / "data";
    fs::copy_file(fixtures / "inverters.invp", root_ / "program" / "inverters.invp");
    // Without overwrite_existing, copy_file reports an error when the target is already there.
    fs::copy_file(fixtures / "inverters.inv", root_ / "user" / "inverters.inv",
                  fs::copy_options::overwrite_existing);
    watt_.inverters = {Inverter("Acme, Inc.", "AP-55", -1.0, true),
                       Inverter("Calm Power", "CP-3", -1.0, true)};
    const TEquipmentExtractor user(&doc_, &watt_, false, folders_);
    EXPECT_EQ(user.GetInverter(0)->Price, 150000.0);
    // Same project and folders as before, with only the Photon flag changed. The first inverter
    // drops from 150000 to 0, so there is no fallback to the user table's price once a Photon
    // record is found.
    const TEquipmentExtractor photon(&doc_, &watt_, true, folders_);
    ASSERT_EQ(photon.GetInverterCount(), 2);
    EXPECT_TRUE(photon.GetInverter(0)->InDatabase);
    EXPECT_EQ(photon.GetInverter(0)->Price, 0.0); // the Photon record has none
    EXPECT_EQ(photon.GetInverter(1)->InDatabase, user.GetInverter(1)->InDatabase);
}

TEST_F(Extractor, TheSnapshotStaysWhenTheProjectChanges) {
    AddArray("Sun", "M-1", 2, 1);
    watt_.inverters.clear();
    const TEquipmentExtractor extractor = Extract();
    // Had the extractor read the project live, the module quantity would now be 4 and the inverter
    // quantity 1.
    AddArray("Sun", "M-1", 2, 1);
    watt_.inverters.push_back(Inverter("Acme", "AP-55", 1.0, true));
    EXPECT_EQ(extractor.GetModule(0)->Quantity, 2);
    EXPECT_EQ(extractor.GetInverter(0)->Quantity, 0);
}

} // namespace

} // namespace economics_equipmentextractor_test_file
