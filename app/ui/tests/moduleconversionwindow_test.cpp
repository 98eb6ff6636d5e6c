#include "app/tests/appfixture.h"
#include "app/tests/bundledmodules.h"
#include "app/ui/mainform.h"
#include "core/progress.h"
#include "core/textutil.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "equipment/moduledatabase.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

namespace app_ui_moduleconversionwindow_test_file {

namespace {

using namespace AppTest;

const auto& Texts() {
    return *Translation::TransString().GetVesmiraIni();
}

class ModuleConversionWindow : public TAppFixture {
protected:
    ModuleConversionWindow() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        core.FinishInitialising();
        window = std::make_unique<App::TMainForm>(core);
    }
    ~ModuleConversionWindow() override {
        Progress::SetProcessEventsHook(nullptr);
        Progress::ClearAbort();
        window.reset();
    }
    static TCalAbort_frm* ProgressWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<TCalAbort_frm*>(widget); progress && progress->isVisible()) {
                return progress;
            }
        }
        return nullptr;
    }

    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
};

TEST_F(ModuleConversionWindow, TheProgressWindowCountsAndItsCancelKeepsWhatWasConverted) {
    core.ModuleDatabase = BundledModules(3);
    Tpvmodule& bad = core.ModuleDatabase.Modules[0];
    bad.Vpm = bad.Voc * 2.0; // no diode factor fits
    sink_.Answer(Message::mrYes);
    sink_.Answer(Message::mrOk); // the failing module's message
    struct TSeen {
        std::string title, label;
        int labelX, width;
        bool options, alpha;
        std::string cancel;
    };
    std::vector<TSeen> seen;
    Progress::SetProcessEventsHook([&] {
        TCalAbort_frm* progress = ProgressWindow();
        if (!progress) {
            return;
        }
        const std::string label = progress->Cal_lbl->text().toStdString();
        if (!seen.empty() && seen.back().label == label) {
            return;
        }
        seen.push_back({progress->windowTitle().toStdString(), label, progress->Cal_lbl->x(),
                        progress->width(), progress->RadioGroup->isVisible(),
                        progress->AlphaBlend(), progress->CancelBtn->text().toStdString()});
        UiGrab::Save(progress->grab(), QStringLiteral("moduleconversion_%1.png").arg(seen.size()));
        if (label.rfind("1 / ", 0) == 0) {
            progress->CancelBtn->click();
        }
    });
    EXPECT_EQ(window->ConvertModuleData(), 1);
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The failed module's run polls nothing before it fails; the next two are seen.
    ASSERT_EQ(seen.size(), 2u);
    const Tpvmodule& second = core.ModuleDatabase.Modules[1];
    EXPECT_EQ(seen[0].title, second.Maker + " : " + second.Model + Texts().ModuleDB.CnvMdlMsg2);
    const std::string failed = " (" + Texts().ModuleDB.CnvMdlMsg3 + " : 1 )";
    EXPECT_EQ(seen[0].label, "0 / 3" + failed);
    EXPECT_EQ(seen[0].labelX, 8);
    EXPECT_EQ(seen[1].label, "1 / 3" + failed);
    for (const TSeen& s : seen) {
        EXPECT_EQ(s.width, 320);
        EXPECT_FALSE(s.options);
        EXPECT_FALSE(s.alpha);
        EXPECT_EQ(s.cancel, Texts().ModuleDB.CnvMdlMsg1);
    }
    EXPECT_TRUE(core.ModuleDatabase.Modules[1].Adjusted);
    EXPECT_FALSE(core.ModuleDatabase.Modules[2].Adjusted);
    Tpv saved;
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(saved, false));
    ASSERT_EQ(saved.Modules.size(), 3u);
    EXPECT_TRUE(saved.Modules[1].Adjusted);
}

TEST_F(ModuleConversionWindow, TheEditorsOkAsksAboutModulesNotYetConverted) {
    Tpv user = BundledModules(1);
    ASSERT_TRUE(ModuleDatabase::SaveToFile(user));
    TestDriver::TModalAnswers answers(
        {[](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); }});
    sink_.Answer(Message::mrNo);
    window->Item(QStringLiteral("PVModuleDatabaseItem"))->trigger();
    EXPECT_TRUE(answers.Done());
    ASSERT_FALSE(sink_.Shown().empty());
    EXPECT_EQ(sink_.Shown().back().text, UnescapeNewlines(Texts().ModuleDB.CnvMdlMsg4));
    ASSERT_EQ(core.ModuleDatabase.Modules.size(), 1u);
    EXPECT_FALSE(core.ModuleDatabase.Modules[0].Adjusted);
}

} // namespace

} // namespace app_ui_moduleconversionwindow_test_file
