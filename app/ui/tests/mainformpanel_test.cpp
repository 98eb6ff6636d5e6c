/*
 * Drives one edit through the real menu action, from a house file named in the program arguments
 * to the repainted CAD view. Row count, module count, undo count and a picture are taken before
 * the edit and compared afterwards. The dialog's answer is queued before the action is triggered,
 * because the modal dialog blocks inside that call.
 */
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "cadview/ui/framecadmain.h"
#include "core/ui/tests/uigrab.h"
#include "document/kage.h"
#include "model/panel.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "objectdialogs/ui/zuzipanelfrm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace app_ui_mainformpanel_test_file {

namespace {

using namespace AppTest;

// The PV array command on the sample house: a row more on its first array
// reaches the document as one step and the CAD view draws it.
TEST_F(TAppFixture, ThePvArrayCommandEditsTheSampleHouse) {
    const std::string house = std::string(VSM_DATA_DIR) + "/samples/house.vsm";
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira", house}, false});
    core.FinishInitialising();
    App::TMainForm window(core);
    window.resize(1000, 720);
    window.show();
    window.FormCreate();
    QApplication::processEvents();
    ASSERT_TRUE(core.IsDocumentOpen());
    Tkage& document = *core.GetDocument();
    // The first array is dereferenced right after this, so an empty document must stop the test
    // here.
    ASSERT_GT(document.GetPanelCount(), 0u);
    const int modules = document.GetPanel(0)->GetModuleCount();
    const int rows = document.GetPanel(0)->ModuleNumberVertical;
    const std::size_t steps = document.GetUndoCount();
    const QImage before = window.CadFrame()->grab().toImage();
    bool shown = false;
    ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
        auto* form = dynamic_cast<TZuzi_Panel_frm*>(modal);
        ASSERT_NE(form, nullptr);
        // Set only once the dialog has proved to be the expected type, since a failed ASSERT above
        // returns from the lambda alone.
        shown = true;
        EXPECT_EQ(form->Index(), 0);
        EXPECT_GE(form->Panel_Maker_cmb->currentIndex(), 0);
        EXPECT_GE(form->Panel_Kata_cmb->currentIndex(), 0);
        UiGrab::Save(form->grab(), QStringLiteral("zuzipanelfrm_house.png"));
        form->Panel_tate_edt->setText(QString::number(rows + 1));
        // Setting a line edit's text from code does not signal that editing has finished, so the
        // exit handler is called by hand before OK.
        form->Panel_tate_edtExit();
        form->OKBtn->click();
    }});
    window.Item(QStringLiteral("PVArrayItem"))->trigger();
    ASSERT_TRUE(chain.Done());
    EXPECT_TRUE(shown);
    ASSERT_EQ(document.GetPanel(0)->ModuleNumberVertical, rows + 1);
    EXPECT_GT(document.GetPanel(0)->GetModuleCount(), modules);
    EXPECT_EQ(document.GetUndoCount(), steps + 1);
    // The repaint is queued, so events are processed before the second grab. Only a difference
    // from the first picture is asked for, not what it shows.
    window.CadFrame()->update();
    QApplication::processEvents();
    EXPECT_NE(window.CadFrame()->grab().toImage(), before);
}

} // namespace

} // namespace app_ui_mainformpanel_test_file
