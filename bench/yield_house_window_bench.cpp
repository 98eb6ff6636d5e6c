// A year of 10-minute steps of the house sample with shading linked, run from
// the main window (offscreen unless QT_QPA_PLATFORM says otherwise) with its
// live displays: the progress window, the live day graph on the power page and
// the CAD view, beside the same run without a window. The window run should
// cost about what the batch run costs. The argument is the number of shadow
// workers; with VSM_BENCH_DIGEST set both print the digest of their records
// and of their economy, which must be equal.
#include "app/calccommands.h"
#include "app/ui/mainform.h"
#include "bench/yieldsample.h"
#include "core/ui/calabortfrm.h"
#include "yield/rundisplay.h"

#include <QApplication>
#include <QTabWidget>

namespace {

void BM_YieldHouseBatch(benchmark::State& state) {
    RunSampleYield(state, "house", 3);
}

void BM_YieldHouseWindow(benchmark::State& state) {
    TBenchSettingsFolder folder("house_window");
    const std::string house = std::string(VSM_DATA_DIR) + "/samples/house.vsm";
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira", house}, false});
    core.FinishInitialising();
    App::TMainForm window(core);
    window.resize(1200, 850);
    window.show();
    window.FormCreate();
    QApplication::processEvents();
    // The power page shows the live day graph while the run goes.
    if (auto* pages = window.findChild<QTabWidget*>(QStringLiteral("Vsmr_Page"))) {
        pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("Watt_sht")));
    }
    QApplication::processEvents();
    TYieldRunDisplay* display =
        window.CalcCommands().Dialogs.RunDisplay ? window.CalcCommands().Dialogs.RunDisplay()
                                                 : nullptr;
    if (!display || !PrepareSampleYield(core, "house", 3, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the sample cannot be opened in the window");
        return;
    }
    TimeSampleYield(state, core, "house", display);
}

BENCHMARK(BM_YieldHouseBatch)->Arg(1)->Arg(4)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_YieldHouseWindow)->Arg(1)->Arg(4)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    InstallQtProcessEventsHook(); // as the program does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
