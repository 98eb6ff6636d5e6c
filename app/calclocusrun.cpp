// The shadow and reflected-light locus run: the days of the document's locus
// settings, one locus and one picture per day, the glare record of the
// reflection recorder, and the output window over them. The run gives the
// document back as it found it, except that a silent run keeps its loci.

#include "app/calccommands.h"

#include "app/applicationcore.h"
#include "app/calcmessages.h"
#include "app/reflectioncheckiterator.h"
#include "core/excel.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "core/progress.h"
#include "shading/reflectionrecorder.h"

#include <filesystem>

namespace App {

// The run with everything switched on: checks is true and silent is false, so the settings dialog,
// the collision pre-checks and the output window all take part. The page is repainted whatever
// RunLocus returns, since a cancelled dialog ends it early too.
void TCalcCommands::ShadowLocus() {
    if (CanStartLocus()) {
        RunLocus(true, false);
        Call(Window.RepaintActivePage);
    }
}

// False stands for a cancelled choice as well as for a failed write, so a caller cannot tell the
// two apart by the result.
bool TCalcCommands::WriteLocusRecord(const Shadow::TReflectionRecorder& recorder) {
    const TCalcDialogs::TExportChoice choice =
        AskExport(CalcMessages::Texts().FileType.CSVAndExcel, "csv");
    if (choice.path.empty()) {
        return false;
    }
    // The second filter entry is the workbook; with the others the recorder writes its report
    // straight to the chosen path.
    if (choice.filterIndex != 2) {
        return recorder.WriteReport(choice.path);
    }
    std::string target = choice.path;
    // Only a name without an extension gets one: "day" becomes "day.xlsx", while "day.v2" stays as
    // it is because ".v2" counts as an extension.
    if (std::filesystem::path(target).extension().empty()) {
        target += ".xlsx";
    }
    // Every failure is said naming the workbook and why.
    return WriteWorkbookThroughCsv(
        target, [&](const std::string& csv) { return recorder.WriteReport(csv); });
}

bool TCalcCommands::RunLocus(bool checks, bool silent) {
    Tkage& document = *core_.GetDocument();
    if (!document.HasShadowObjects()) {
        CalcMessages::TPlainBox().Show(CalcMessages::Texts().Message.CantDraw);
        return false;
    }
    // A missing dialog counts as Cancel. A silent run skips the question and takes the locus
    // settings the document already holds.
    if (!silent &&
        (Dialogs.LocusSettings ? Dialogs.LocusSettings(document) : Message::mrCancel) !=
            Message::mrOk) {
        return false;
    }
    if (document.PeriodMode == 2 && document.PeriodStarts.empty()) {
        return false;
    }
    std::vector<Shadow::TCalcTime> list;
    BuildLocusTimeList(document, list);
    // The tree check is reached only when the tracking check reports nothing. Both come before the
    // hold and the changes to the document below, so this return has nothing to put back.
    if (checks && (CheckLocusTrackingCollisions(list) || CheckLocusTreeCollisions(list))) {
        return false;
    }

    TAutoSave& autoSave = core_.GetAutoSave();
    autoSave.Hold();
    ShowPage(0);
    // These locals are what the end of the run writes back. From here on there is no early return,
    // so a new one would have to restore them, enable the window and release the auto-save.
    const Ttime time = document.GetTime();
    const Ttime start = document.SimStart;
    const Ttime end = document.SimEnd;
    const int32_t step = document.SimStep;
    const bool sun = document.IsSunVisible();
    const bool modules = document.IsModuleVisible();
    const bool timeBar = Window.IsTimeBarOn && Window.IsTimeBarOn();
    document.LociShown = true;
    document.SetSunVisible(false);
    document.SetModuleVisible(false);
    // Cleared before the first day, because the abort state decides after the loop whether the
    // output window opens.
    Progress::ClearAbort();
    document.Loci.clear();
    if (timeBar && Window.ShowTimeBarPanel) {
        Window.ShowTimeBarPanel(false);
    }
    if (Window.EnableWindow) {
        Window.EnableWindow(false);
    }

    Shadow::TReflectionRecorder recorder(document);
    recorder.CollectTargets();
    TReflectionCheckIterator days(document, list);
    while (days.Next()) {
        // The count before the call shows whether the day added a locus: 2 before and 3 after is a
        // success, 2 and 2 is a failed day.
        const std::size_t loci = document.Loci.size();
        if (Locus.AddDayLocus) {
            Locus.AddDayLocus(recorder);
        }
        if (document.Loci.size() == loci) {
            recorder.FailDay(); // no locus could be calculated for the day
        }
        // The index ties the recorder's day to its entry in the list, so the list must keep its
        // order and length during the loop.
        recorder.CloseDay(list[static_cast<std::size_t>(days.Index())]);
        // The modules return to the user's setting for the picture alone and are hidden again
        // before the next day.
        document.SetModuleVisible(modules);
        if (Locus.AddDayPicture && !document.Loci.empty()) {
            Locus.AddDayPicture(static_cast<int>(document.Loci.size()) - 1);
        }
        document.SetModuleVisible(false);
    }
    if (!silent && !ProgramState().Abort && Locus.ShowOutput) {
        Locus.ShowOutput(list, recorder);
    }

    // Released only after the output window's call has returned.
    Call(Locus.ReleasePictures);
    document.SetTime(time);
    document.SimStart = start;
    document.SimEnd = end;
    document.SimStep = step;
    document.LociShown = false;
    document.SetSunVisible(sun);
    document.SetModuleVisible(modules);
    if (!silent) {
        document.Loci.clear();
    }
    if (timeBar && Window.ShowTimeBarPanel) {
        Window.ShowTimeBarPanel(true);
    }
    Call(Window.SetTimeTrackBars);
    if (Window.EnableWindow) {
        Window.EnableWindow(true);
    }
    Call(Window.InvalidateView);
    autoSave.Release();
    // True says that the run took place, even if it was aborted or no day gave a locus.
    return true;
}

} // namespace App
