// Undo and redo over the settings dialogs the main window opens itself on the
// project: each OK is one step named by its dialog, Undo and Redo give the
// file Save writes before and after it, and Cancel with a change typed leaves
// the file and makes no step. The dialogs are the program's own, opened by
// their menu commands on a bundled sample in a shown window.

#include "app/tests/appfixture.h"
#include "app/ui/tests/samplewindow.h"
#include "core/progress.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/stringgrid.h"
#include "document/kage.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "platform/locale.h"
#include "reports/ui/chohyosetteifrm.h"
#include "yield/settingsdialogs.h"
#include "yield/ui/settingsdialogs.h"
#include "yield/ui/wattdatefrm.h"
#include "yield/watt.h"

#include <QRadioButton>

#include <QAction>
#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

namespace app_ui_undowalkwindow_test_file {

namespace {

using namespace AppTest;

class UndoWalkWindow : public TAppFixture {
protected:
    // The file Save writes, through the writer Save calls.
    std::string Saved(TSampleWindow& sample) {
        const std::string path = Work("walk.vsm");
        EXPECT_TRUE(sample.core.WriteDocument(path));
        std::string bytes = Bytes(path);
        std::filesystem::remove(path);
        return bytes;
    }
    // The menu command, its dialog answered by the act, which presses OK or
    // Cancel; the dialog's title is kept.
    template <class TForm>
    void Command(TSampleWindow& sample, const char* item, const std::function<void(TForm&)>& act) {
        QAction* action = sample.window.findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TForm*>(modal);
            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
            title_ = form->windowTitle().toStdString();
            act(*form);
        }});
        action->trigger();
        EXPECT_TRUE(chain.Done()) << item;
    }
    // The dialog with a change, cancelled, then accepted: the steps and the
    // bytes at each point.
    template <class TForm>
    void Walk(TSampleWindow& sample, const char* item, const std::function<void(TForm&)>& change,
              QPushButton* TForm::*ok, QPushButton* TForm::*cancel) {
        SCOPED_TRACE(item);
        Tkage& document = *sample.core.GetDocument();
        const std::size_t steps = document.GetUndoCount();
        const std::string before = Saved(sample);
        Command<TForm>(sample, item, [&](TForm& form) {
            change(form);
            (form.*cancel)->click();
        });
        EXPECT_EQ(document.GetUndoCount(), steps) << "Cancel makes no step";
        EXPECT_TRUE(Saved(sample) == before) << "Cancel leaves the file";
        Command<TForm>(sample, item, [&](TForm& form) {
            change(form);
            (form.*ok)->click();
        });
        ASSERT_EQ(document.GetUndoCount(), steps + 1) << "OK is one step";
        EXPECT_EQ(document.GetUndoNames().front(), title_);
        const std::string after = Saved(sample);
        ASSERT_TRUE(after != before) << "the change is saved";
        document.Undo(1);
        EXPECT_TRUE(Saved(sample) == before) << "after Undo";
        document.Redo(1);
        EXPECT_TRUE(Saved(sample) == after) << "after Redo";
    }

    std::string title_;
};

// Power > Report settings on the house: the digits of the first item.
TEST_F(UndoWalkWindow, TheReportSettingsAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Walk<Tfrm_Chohyosettei>(
        sample, "ReportSettingsItem",
        [](Tfrm_Chohyosettei& form) {
            const int digits = form.Model().Row(1).digits == 2 ? 1 : 2;
            form.SGrid->setCurrentCell(1, 4);
            form.SGrid->item(1, 4)->setText(QString::number(digits));
            form.SGrid->setCurrentCell(2, 1);
            ASSERT_EQ(form.Model().Row(1).digits, digits);
        },
        &Tfrm_Chohyosettei::OK_Btn, &Tfrm_Chohyosettei::Cancel_Btn);
}

// The yield settings' dialogs as the program installs them.
class TQtYieldDialogs {
public:
    TQtYieldDialogs() {
        InstallQtYieldSettingsDialogs();
        InstallQtProcessEventsHook();
    }
    ~TQtYieldDialogs() {
        YieldSettingsDialogs::SetPowerSettingsDialog({});
        YieldSettingsDialogs::SetCalcPeriodDialog({});
        Progress::SetProcessEventsHook(nullptr);
    }
    TQtYieldDialogs(const TQtYieldDialogs&) = delete;
    TQtYieldDialogs& operator=(const TQtYieldDialogs&) = delete;
};

// Power > Calculate: the period dialog's OK with another kind of day is one
// step named by the dialog, and the run after it is none; Undo gives the
// kind back, Redo the chosen one.
TEST_F(UndoWalkWindow, TheCalculationPeriodIsOneStepAndTheRunNone) {
    // The sample's site lies in the USA: that edition, before the window.
    Platform::SetActiveLocale("USA");
    const TQtYieldDialogs dialogs;
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Tkage& document = *sample.core.GetDocument();
    Twatt& watt = sample.core.GetWatt();
    // The kind of day as the yield settings' section keeps it.
    const auto kind = [&watt] {
        return std::to_string(watt.calcMode) + "/" + std::to_string(watt.averageDayPattern);
    };
    const std::string kindBefore = kind();
    const std::size_t steps = document.GetUndoCount();
    Command<TWatt_Date_frm>(sample, "PowerCalcItem", [](TWatt_Date_frm& form) {
        // The fine day, or the mean days when the fine day is chosen.
        form.Watt_Date_rbtn[form.Watt_Date_rbtn[0]->isChecked() ? 1 : 0]->click();
        form.OKBtnClick();
    });
    EXPECT_FALSE(watt.results.empty()) << (Messages().empty() ? "" : Messages()[0]);
    const std::string kindAfter = kind();
    ASSERT_NE(kindAfter, kindBefore);
    ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the period is one step, the run none";
    EXPECT_EQ(document.GetUndoNames().front(), title_);
    document.Undo(1);
    EXPECT_EQ(kind(), kindBefore);
    document.Redo(1);
    EXPECT_EQ(kind(), kindAfter);
}

} // namespace

} // namespace app_ui_undowalkwindow_test_file
