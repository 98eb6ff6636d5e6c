#include "app/calccommands.h"
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "app/ui/mainrundisplay.h"
#include "cadview/ui/framecadmain.h"
#include "core/ui/transparentform.h"
#include "equipment/moduledatabase.h"
#include "model/setubi.h"
#include "platform/locale.h"
#include "sitetools/ui/wattcadform.h"
#include "yield/watt.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace app_ui_idlewindow_test_file {

namespace {

using namespace AppTest;

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* watched) : watched_(watched) {
        watched_->installEventFilter(this);
    }
    ~TPaintCounter() override { watched_->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    QWidget* watched_;
};

// Runs the event loop for a while, as an idle program does.
void RunIdle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

class IdleWindow : public TAppFixture {
protected:
    void Open(const std::string& sample) {
        SetProgramFolder(VSM_DATA_DIR);
        Platform::SetActiveLocale("USA");
        core_ = std::make_unique<App::TApplicationCore>(App::TApplicationCore::TOptions{
            {"vesmira", std::string(VSM_DATA_DIR) + "/samples/" + sample + ".vsm"}, false});
        core_->FinishInitialising();
        window_ = std::make_unique<App::TMainForm>(*core_);
        window_->resize(1000, 750);
        window_->show();
        window_->FormCreate();
        RunIdle(300);
        ASSERT_TRUE(core_->IsDocumentOpen());
        ASSERT_NE(window_->CadFrame(), nullptr);
    }
    void TearDown() override {
        window_.reset();
        core_.reset();
    }
    std::unique_ptr<App::TApplicationCore> core_;
    std::unique_ptr<App::TMainForm> window_;
};

// With nothing happening, the CAD view and its overlay stay still, with the
// pointer outside the view and resting over it.
TEST_F(IdleWindow, AnIdleWindowDoesNotRepaintItsCadView) {
    Open("house");
    TFrameCadMain* frame = window_->CadFrame();
    ASSERT_NE(frame->Overlay(), nullptr); // the default view setting's overlay
    for (const QPoint& at : {frame->mapToGlobal(QPoint(-50, -50)), frame->mapToGlobal(frame->rect().center())}) {
        QCursor::setPos(at);
        RunIdle(200);
        TPaintCounter frameCount(frame);
        TPaintCounter overlayCount(frame->Overlay());
        RunIdle(1000);
        EXPECT_LE(frameCount.count, 1) << at.x() << "," << at.y();
        EXPECT_LE(overlayCount.count, 1) << at.x() << "," << at.y();
    }
    // Shown, painted and pointed at, the project holds no change to ask about.
    EXPECT_FALSE(core_->IsDocumentModified());
    // A change of the model repaints the view once, overlay and all.
    TPaintCounter frameCount(frame);
    TPaintCounter overlayCount(frame->Overlay());
    frame->update();
    RunIdle(300);
    EXPECT_EQ(frameCount.count, 1);
    EXPECT_EQ(overlayCount.count, 1);
}

// A day's run from the window repaints the CAD view at most a few times a
// second, never once per step.
TEST_F(IdleWindow, ADayRunRepaintsTheCadViewAFewTimesASecondAtMost) {
    Open("house");
    ASSERT_TRUE(ModuleDatabase::LoadFile(std::string(VSM_DATA_DIR) + "/MODULE.MDL", false,
                                         core_->ModuleDatabase));
    Tsetubi site = core_->GetDocument()->GetSetubi();
    site.tmy3Folder = std::string(VSM_DATA_DIR) + "/TMY3";
    core_->GetDocument()->SetSetubi(site);
    auto* display =
        dynamic_cast<App::TMainRunDisplay*>(window_->CalcCommands().Dialogs.RunDisplay());
    ASSERT_NE(display, nullptr);
    TPaintCounter frameCount(window_->CadFrame());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(core_->CalculateSpecificDay(2013, 8, 5, display))
        << (Messages().empty() ? "" : Messages()[0]);
    const double seconds = clock.elapsed() / 1000.0;
    const std::size_t steps = core_->GetWatt().results.size();
    ASSERT_GT(steps, 100u);
    EXPECT_LE(frameCount.count, 2 + static_cast<int>(10 * seconds))
        << steps << " steps in " << seconds << " s";
}

// Counts the paints of the calculation view's CAD frame and its showings.
class TCalculationViewWatch : public QObject {
public:
    TCalculationViewWatch() { qApp->installEventFilter(this); }
    ~TCalculationViewWatch() override { qApp->removeEventFilter(this); }
    int paints = 0;
    int shown = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !qobject_cast<TWatt_CAD_Form*>(widget->window())) {
            return false;
        }
        if (event->type() == QEvent::Paint && widget->objectName() == "Frame3dCad") {
            ++paints;
        }
        if (event->type() == QEvent::Show && qobject_cast<TWatt_CAD_Form*>(widget)) {
            ++shown;
        }
        return false;
    }
};

// With the animation option the run shows the calculation view beside the
// main window, repainted a few times a second at most, and frees it after.
TEST_F(IdleWindow, ADayRunShowsTheCalculationViewAFewTimesASecondAtMost) {
    Open("house");
    ASSERT_TRUE(ModuleDatabase::LoadFile(std::string(VSM_DATA_DIR) + "/MODULE.MDL", false,
                                         core_->ModuleDatabase));
    Tsetubi site = core_->GetDocument()->GetSetubi();
    site.tmy3Folder = std::string(VSM_DATA_DIR) + "/TMY3";
    core_->GetDocument()->SetSetubi(site);
    core_->GetWatt().showCadWindow = true;
    core_->GetWatt().shadowLinked = 1;
    auto* display =
        dynamic_cast<App::TMainRunDisplay*>(window_->CalcCommands().Dialogs.RunDisplay());
    ASSERT_NE(display, nullptr);
    TCalculationViewWatch watch;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(core_->CalculateSpecificDay(2013, 8, 5, display))
        << (Messages().empty() ? "" : Messages()[0]);
    const double seconds = clock.elapsed() / 1000.0;
    EXPECT_EQ(watch.shown, 1);
    EXPECT_LE(watch.paints, 2 + static_cast<int>(10 * seconds));
    EXPECT_EQ(display->CalculationView(), nullptr);
}

} // namespace

} // namespace app_ui_idlewindow_test_file
