/*
 * Checks the switch that appends the modules of MODULE.MDLP to those of MODULE.MDL in the working
 * module database. The fixture writes both files before each test; a test then starts a core,
 * loads the startup data and flips the switch. Makers reduces a database to its maker names, so
 * one comparison covers both the order and the number of modules.
 */
#include "app/startupdata.h"
#include "app/tests/appfixture.h"
#include "equipment/moduledatabase.h"

#include <gtest/gtest.h>

namespace app_photondata_test_file {

namespace {

using namespace AppTest;

class PhotonData : public TAppFixture {
protected:
    // The publisher's file with one module of its own beside the user's one.
    void SetUp() override {
        Tpv user;
        user.Modules.resize(1);
        user.Modules[0].Valid = true;
        user.Modules[0].Maker = "UserMaker";
        ASSERT_TRUE(ModuleDatabase::SaveFile(ProgramFile("MODULE.MDL"), user));
        Tpv photon;
        // Two modules against the user's one, so that the totals 1 and 3 tell which files were
        // taken in.
        photon.Modules.resize(2);
        for (Tpvmodule& m : photon.Modules) {
            m.Valid = true;
            m.Maker = "PhotonMaker";
            m.PhotonIndex = 0;
        }
        ASSERT_TRUE(ModuleDatabase::SaveFile(ProgramFile("MODULE.MDLP"), photon));
    }
    static std::vector<std::string> Makers(const Tpv& db) {
        std::vector<std::string> makers;
        for (const Tpvmodule& m : db.Modules) {
            makers.push_back(m.Maker);
        }
        return makers;
    }
};

TEST_F(PhotonData, TheSwitchAddsThePublishersModulesAfterTheUsersAndIsKept) {
    {
        // The block destroys this core before the next is made, so the second start can't share
        // its state.
        App::TApplicationCore core;
        core.FinishInitialising();
        App::LoadStartupData(core);
        ASSERT_TRUE(App::TApplicationCore::HasPhotonModuleFile());
        EXPECT_EQ(Makers(core.WorkingModuleDatabase()), std::vector<std::string>{"UserMaker"});
        core.SetPhotonData(true);
        EXPECT_EQ(Makers(core.WorkingModuleDatabase()),
                  (std::vector<std::string>{"UserMaker", "PhotonMaker", "PhotonMaker"}));
    }
    // The next start reads the switch from the settings file.
    App::TApplicationCore again;
    again.FinishInitialising();
    App::LoadStartupData(again);
    EXPECT_TRUE(again.PhotonData);
    // 1 + 2 modules, though SetPhotonData was not called on this core.
    EXPECT_EQ(again.WorkingModuleDatabase().Modules.size(), 3u);
    again.SetPhotonData(false);
    EXPECT_EQ(Makers(again.WorkingModuleDatabase()), std::vector<std::string>{"UserMaker"});
}

TEST_F(PhotonData, WithoutThePublishersFileTheSwitchAddsNothing) {
    // SetUp has written the file, so it has to go before the core starts.
    fs::remove(ProgramFile("MODULE.MDLP"));
    EXPECT_FALSE(App::TApplicationCore::HasPhotonModuleFile());
    App::TApplicationCore core;
    core.FinishInitialising();
    App::LoadStartupData(core);
    core.SetPhotonData(true);
    EXPECT_EQ(core.WorkingModuleDatabase().Modules.size(), 1u);
}

} // namespace

} // namespace app_photondata_test_file
