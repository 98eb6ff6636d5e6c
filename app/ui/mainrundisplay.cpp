/*
 * Shows a yield run while it is being calculated. Open clears what an earlier run left, starts the
 * progress display and the day graph, and creates the calculation view and the I-V chart as the
 * options ask. StartDay and ShowStepProgress then pass the run's days and steps on. The core holds
 * a pointer to the chart as its live sink, so Close withdraws it before deleting the chart.
 */
#include "app/ui/mainrundisplay.h"

#include "app/applicationcore.h"
#include "document/kage.h"
#include "iv/ui/wattiv.h"
#include "sitetools/ui/wattcadform.h"
#include "yield/runplacement.h"

#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace App {

namespace {

constexpr int kDisplayOff = 1; // "非表示"

} // namespace

TMainRunDisplay::TMainRunDisplay(QWidget* mainWindow, TApplicationCore& core)
    : mainWindow_(mainWindow), core_(core), progress_(mainWindow) {
    dayGraph_.SetColorSetting(&core_.ColorSetting);
}

TMainRunDisplay::~TMainRunDisplay() {
    Close();
}

void TMainRunDisplay::Open(const TRunDisplaySettings& settings, const Ttime& start) {
    Close();
    open_ = true;
    progress_.Open(settings, start);
    dayGraph_.SetBox(mainWindow_ ? mainWindow_->findChild<QWidget*>(QStringLiteral("WattGraph_Pb"))
                                 : nullptr);
    dayGraph_.Open(settings);
    // The view is created whenever its option is on, but it is shown, and given room beside the
    // chart, only if shading is linked too.
    const bool cadShown = settings.showCadWindow && settings.shadowLinked;
    if (settings.showCadWindow) {
        const auto* pages =
            mainWindow_ ? mainWindow_->findChild<QTabWidget*>(QStringLiteral("Vsmr_Page")) : nullptr;
        cadView_ = new TWatt_CAD_Form(mainWindow_, pages ? pages->currentIndex() : 0,
                                      core_.GetDocument(), &core_.ColorSetting);
        if (mainWindow_) {
            const QRect main = mainWindow_->frameGeometry();
            const TRunWindowPlacement p =
                PlaceRunWindows(main.x(), main.y(), main.width(), main.height(), true,
                                core_.GetIV().GlobalCurveOption, 0, 0);
            cadView_->setGeometry(p.cadLeft, p.cadTop, p.sideWidth, p.sideHeight);
        }
        if (cadShown) {
            cadView_->show();
        }
    }
    if (!core_.GetIV().GlobalCurveOption) {
        return;
    }
    // A negative count is raised to 0 first; cast directly, -1 would become a huge unsigned
    // number.
    liveIv_ = new TWatt_IV(mainWindow_, static_cast<unsigned>(std::max(0, settings.inverterCount)),
                           core_.ColorSetting);
    if (mainWindow_) {
        const QRect main = mainWindow_->frameGeometry();
        const TRunWindowPlacement p = PlaceRunWindows(main.x(), main.y(), main.width(),
                                                      main.height(), cadShown, true, 0, 0);
        liveIv_->setGeometry(p.ivLeft, p.ivTop, p.sideWidth, p.sideHeight);
    }
    // Registered even if the chart stays hidden, so it is fed either way.
    core_.SetLiveIvSink(liveIv_);
    if (settings.shadowLinked && settings.displayMode != kDisplayOff) {
        liveIv_->show();
    }
}

void TMainRunDisplay::StartDay(const Ttime& day) {
    progress_.StartDay(day);
    const Tkage* document = core_.GetDocument();
    dayGraph_.StartDay(core_.GetWatt(), document ? &document->GetSetubi() : nullptr);
}

void TMainRunDisplay::ShowStepProgress(const Ttime& time) {
    progress_.ShowStepProgress(time);
    if (cadView_) {
        cadView_->RequestViewRepaint();
    }
}

void TMainRunDisplay::Close() {
    // Close also runs from Open and the destructor. The flag keeps a repeated call from flushing
    // again, and the pointers set to null make the deletes do nothing.
    if (open_) {
        dayGraph_.Flush(); // the whole last day stays on the page
    }
    open_ = false;
    core_.SetLiveIvSink(nullptr);
    delete liveIv_;
    liveIv_ = nullptr;
    delete cadView_;
    cadView_ = nullptr;
    progress_.Close();
}

} // namespace App
