/*
 * Runs the core's module conversion on small databases placed straight into the core, and checks
 * the count it returns, the messages shown, the progress display's calls and the module file it
 * saves for the user. The fixture turns the display's calls into text in one list, so their order
 * can be compared as a whole. Answers to questions are queued in the message sink before the
 * conversion starts, in the order in which they will be asked. A cancel comes through the
 * process-wide progress hook, which the fixture clears after each of its tests.
 */
#include "app/moduleconversion.h"

#include "app/tests/appfixture.h"
#include "app/tests/bundledmodules.h"
#include "core/folders.h"
#include "core/progress.h"
#include "core/textutil.h"
#include "equipment/moduledatabase.h"
#include "localisation/transstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_moduleconversion_test_file {

namespace {

using namespace AppTest;

// Bytes of one module in MODULE.MDL (the texts are fixed fields).
constexpr std::size_t kModuleBytes = 592;

// Expected messages are built from the loaded language texts, so the tests don't depend on their
// wording.
const auto& Texts() {
    return *Translation::TransString().GetVesmiraIni();
}

class ModuleConversion : public TAppFixture {
protected:
    ModuleConversion() { core.FinishInitialising(); }
    ~ModuleConversion() override {
        // The hook set by the cancel test refers to that test's local variables and must not
        // outlive it. An abort request left standing could stop a later conversion.
        Progress::SetProcessEventsHook(nullptr);
        Progress::ClearAbort();
    }

    static std::string UserFile() {
        return EquipmentFilePath(DefaultEquipmentFolders().User, ModuleDatabase::kFileName);
    }
    // The display's calls as text.
    App::TModuleConversionDisplay Recording() {
        App::TModuleConversionDisplay display;
        display.Open = [this] { shown.push_back("open"); };
        // A step is recorded as "caption|label", with "|moved" added when the failures argument is
        // true. The functions capture the fixture, so the display must not be used after it.
        display.Step = [this](const std::string& caption, const std::string& label, bool failures) {
            shown.push_back(caption + "|" + label + (failures ? "|moved" : ""));
        };
        display.Close = [this] { shown.push_back("close"); };
        return display;
    }

    App::TApplicationCore core;
    std::vector<std::string> shown;
};

TEST_F(ModuleConversion, NothingToConvertAsksNothing) {
    core.ModuleDatabase = BundledModules(2);
    // With every module marked as adjusted there is nothing to ask, so no answer is queued.
    for (Tpvmodule& m : core.ModuleDatabase.Modules) {
        m.Adjusted = true;
    }
    EXPECT_EQ(core.ConvertModuleData(Recording()), 0);
    EXPECT_TRUE(sink_.Shown().empty());
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(Exists(UserFile()));
}

TEST_F(ModuleConversion, ACancelAfterTwoOfFiveKeepsAndSavesTheTwo) {
    core.ModuleDatabase = BundledModules(5);
    const Tpv before = core.ModuleDatabase;
    // The untouched database goes through the same writer as the user's file, so that the two can
    // be compared byte by byte further down.
    ASSERT_TRUE(ModuleDatabase::SaveFile(Work("before.mdl"), before));
    sink_.Answer(Message::mrYes);
    App::TModuleConversionDisplay display = Recording();
    // The recording step is kept and called from its replacement, so the list stays complete while
    // the label is watched.
    const auto step = display.Step;
    bool third = false;
    display.Step = [&](const std::string& caption, const std::string& label, bool failures) {
        step(caption, label, failures);
        // True only if the label begins with "2 / ", which is shown when two modules are done and
        // the third run starts.
        third = label.rfind("2 / ", 0) == 0;
    };
    // The progress window's Cancel, clicked while the third run goes.
    Progress::SetProcessEventsHook([&] {
        // The hook can also be called during the first two runs; the flag holds the abort back
        // until the third.
        if (third) {
            Progress::RequestAbort();
        }
    });
    EXPECT_EQ(core.ConvertModuleData(display), 2);

    ASSERT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(sink_.Shown()[0].text, UnescapeNewlines(Texts().ModuleDB.CnvMdlMsg4));
    EXPECT_EQ(sink_.Shown()[0].buttons, (Message::TMsgDlgButtons{Message::mbYes, Message::mbNo}));
    const auto caption = [&](std::size_t i) {
        return before.Modules[i].Maker + " : " + before.Modules[i].Model +
               Texts().ModuleDB.CnvMdlMsg2;
    };
    // The third run is cancelled as it starts and counts as failed.
    EXPECT_EQ(shown, (std::vector<std::string>{"open", caption(0) + "|0 / 5", caption(1) + "|1 / 5",
                                               caption(2) + "|2 / 5", "close"}));
    for (std::size_t i = 0; i < 5; ++i) {
        // The cancelled module and the two never started keep Adjusted false, so a later
        // conversion can take them up.
        EXPECT_EQ(core.ModuleDatabase.Modules[i].Adjusted, i < 2) << i;
    }
    // The saved file: the two converted modules, the others as they were read.
    const std::string saved = Bytes(UserFile());
    const std::string original = Bytes(Work("before.mdl"));
    // Five records of 592 bytes make 2960, with nothing before or after them. Record i therefore
    // starts at i * 592, the third at 1184.
    ASSERT_EQ(saved.size(), 5 * kModuleBytes);
    for (std::size_t i = 0; i < 5; ++i) {
        // The records must differ for modules 0 and 1 and be equal for 2 to 4. A conversion that
        // changed nothing would fail here too.
        EXPECT_EQ(saved.substr(i * kModuleBytes, kModuleBytes) ==
                      original.substr(i * kModuleBytes, kModuleBytes),
                  i >= 2)
            << i;
    }
    Tpv back;
    ASSERT_TRUE(ModuleDatabase::LoadFile(UserFile(), false, back));
    EXPECT_TRUE(back.Modules[1].Adjusted);
    EXPECT_EQ(back.Modules[1].RpDumpA, core.ModuleDatabase.Modules[1].RpDumpA);
    // The program goes on with the database as stored, which batch mode reads
    // too (the diode factor is a 32-bit value in the file).
    ASSERT_EQ(back.Modules.size(), core.ModuleDatabase.Modules.size());
    for (std::size_t i = 0; i < back.Modules.size(); ++i) {
        // Exact equality holds only if the value in memory has been rounded to 32 bits like the
        // one in the file.
        EXPECT_EQ(back.Modules[i].Dn, core.ModuleDatabase.Modules[i].Dn) << i;
        EXPECT_EQ(back.Modules[i].UsedVoc, core.ModuleDatabase.Modules[i].UsedVoc) << i;
    }
}

TEST_F(ModuleConversion, FailuresAreCountedOnTheLabel) {
    core.ModuleDatabase = BundledModules(2);
    Tpvmodule& bad = core.ModuleDatabase.Modules[0];
    // A maximum-power voltage of twice the open-circuit voltage cannot lie on the module's curve.
    bad.Vpm = bad.Voc * 2.0; // no diode factor fits
    sink_.Answer(Message::mrYes);
    EXPECT_EQ(core.ConvertModuleData(Recording()), 1);
    // Open, one step for each of the two modules, and close.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].substr(shown[1].find('|')), "|0 / 2");
    // The number before the slash counts converted modules, not those tried: after the failure it
    // is still 0, and the failure appears in the brackets.
    EXPECT_EQ(shown[2].substr(shown[2].find('|')),
              "|0 / 2 (" + Texts().ModuleDB.CnvMdlMsg3 + " : 1 )|moved");
    // The failing module stays as it was, still to be converted.
    EXPECT_TRUE(core.ModuleDatabase.Modules[0].Valid);
    EXPECT_FALSE(core.ModuleDatabase.Modules[0].Adjusted);
    EXPECT_TRUE(core.ModuleDatabase.Modules[1].Adjusted);
}

TEST_F(ModuleConversion, KnownFaultsAreCorrectedAndOutdatedModulesListed) {
    Tpv db = BundledModules(1);
    Tpvmodule shell = db.Modules[0];
    shell.Maker = "シェルソーラージャパン";
    shell.Model = "SJK175A-OBA";
    shell.Voc = 23.65;
    // Adjusted starts as true in all three modules, so a false afterwards can only come from the
    // check for known faults.
    shell.Adjusted = true;
    Tpvmodule sharp = db.Modules[0];
    sharp.Maker = "シャープ(2007～)";
    sharp.Model = "ND-160AW";
    sharp.Dn = 0.6745;
    sharp.Adjusted = true;
    Tpvmodule publisher = shell; // not the user's: left alone
    // Same maker, model and voltage as the first module; only PhotonIndex differs, and that alone
    // must keep the correction away.
    publisher.PhotonIndex = 3;
    core.ModuleDatabase.Modules = {shell, sharp, publisher};
    // The first answer closes the notice about outdated modules. The second declines the
    // conversion, which is offered because two modules have just lost their Adjusted mark.
    sink_.Answer(Message::mrOk);
    sink_.Answer(Message::mrNo);
    EXPECT_EQ(core.ConvertModuleData(Recording()), 0);

    // The correction replaces 23.65 by 29.2 in memory even though the conversion is then declined.
    EXPECT_EQ(core.ModuleDatabase.Modules[0].Voc, 29.2);
    EXPECT_FALSE(core.ModuleDatabase.Modules[0].Adjusted);
    EXPECT_FALSE(core.ModuleDatabase.Modules[1].Adjusted);
    EXPECT_EQ(core.ModuleDatabase.Modules[1].Dn, 0.6745); // the user updates it
    EXPECT_EQ(core.ModuleDatabase.Modules[2].Voc, 23.65);
    EXPECT_TRUE(core.ModuleDatabase.Modules[2].Adjusted);
    ASSERT_EQ(sink_.Shown().size(), 2u);
    EXPECT_EQ(sink_.Shown()[0].type, Message::mtInformation);
    // Only the second module is listed. The first was corrected on the spot, and the third was
    // left alone.
    EXPECT_EQ(sink_.Shown()[0].text, UnescapeNewlines(Texts().Message.ModuleDataUpdateNotice) +
                                         "\nシャープ(2007～) ( ND-160AW ) ");
    EXPECT_EQ(sink_.Shown()[1].type, Message::mtConfirmation);
    // No: nothing runs and nothing is saved.
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(Exists(UserFile()));
}

TEST_F(TAppFixture, BatchRunsAnswerTheQuestionNo) {
    App::TApplicationCore batch(App::TApplicationCore::TOptions{{"vesmira"}, true});
    batch.FinishInitialising();
    // Modules from the same source bring up the question in the cancel test, so its absence here
    // is due to the batch option.
    batch.ModuleDatabase = BundledModules(3);
    int opened = 0;
    App::TModuleConversionDisplay display;
    display.Open = [&] { ++opened; };
    EXPECT_EQ(batch.ConvertModuleData(display), 0);
    EXPECT_EQ(opened, 0);
    // Other messages may appear in a batch run; only a confirmation, which would wait for an
    // answer, is ruled out.
    for (const auto& message : sink_.Shown()) {
        EXPECT_NE(message.type, Message::mtConfirmation);
    }
}

} // namespace

} // namespace app_moduleconversion_test_file
