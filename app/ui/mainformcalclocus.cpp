// The shadow locus run of the main window: the locus dialog, one locus and
// one picture at twice the view's size per day, and the output window, which
// saves the reflection record through the writer below.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/calccommands.h"
#include "cadview/ui/framecadview.h"
#include "cadview/ui/locussurface.h"
#include "core/ui/print.h"
#include "core/ui/qtcanvas.h"
#include "shading/locusresult.h"
#include "shading/reflectionrecorder.h"
#include "shading/ui/kagesimulationfrm.h"
#include "shading/ui/zuzianimationform.h"
#include "shading/ui/zuzianimationoutputform.h"

#include <QImage>
#include <QPainter>

#include <vector>

namespace App {

namespace {

// What the output window calls back: the loci printed, one page a day, in the
// orientation asked for, and the record saved through the export dialog.
class TZuziAnimationWriter : public Shadow::IZuziAnimationWriter {
public:
    TZuziAnimationWriter(TMainForm& form, TCalcCommands& commands)
        : form_(form), commands_(commands) {}
    void Print(const std::vector<Shadow::TCalcTime>& days) override {
        bool landscape = false;
        const bool asked = form_.AskOrientation ? form_.AskOrientation(landscape)
                                                : Common::Print::AskPaperOrientation(landscape);
        if (!asked) {
            return;
        }
        form_.PrintDriver().SetOrientation(landscape);
        form_.PrintLocusPages(days);
    }
    void WriteCsv(const std::vector<Shadow::TCalcTime>&,
                  const Shadow::TReflectionRecorder& recorder) override {
        commands_.WriteLocusRecord(recorder);
    }

private:
    TMainForm& form_;
    TCalcCommands& commands_;
};

} // namespace

void TMainForm::BindLocusDialogs() {
    calc_->Dialogs.SimulationTime = [this](Tkage& document) {
        // The continuous display's times kept in the document: one step
        // named by the dialog; the replay after it is none.
        Tkage_simulation_frm dialog(this, document);
        int result = Tkage_simulation_frm::kCancelResult;
        document.RunProjectStep(
            [&] {
                result = dialog.exec();
                return result == QDialog::Accepted ? Message::mrOk : Message::mrCancel;
            },
            [&dialog] { return dialog.windowTitle().toStdString(); });
        return result;
    };
    calc_->Dialogs.LocusSettings = [this](Tkage& document) {
        // The locus period and patterns kept in the document, stored by OK
        // and by Save alike: one step named by the dialog.
        TZuziAnimationForm dialog(this, document);
        int result = QDialog::Rejected;
        document.RunProjectStep(
            [&] {
                result = dialog.exec();
                return result == QDialog::Accepted || result == TZuziAnimationForm::kSaveResult
                           ? Message::mrOk
                           : Message::mrCancel;
            },
            [&dialog] { return dialog.windowTitle().toStdString(); });
        return result;
    };
}

void TMainForm::BindLocusDayHook() {
    calc_->Locus.AddDayLocus = [this](Shadow::TReflectionRecorder& recorder) {
        const TLocusProgressWindow progress(this);
        Document()->AddOneDayLocus(*Frame3dCad->GetDrawCanvas(),
                                   TRect(0, 0, Frame3dCad->width(), Frame3dCad->height()),
                                   progress.Progress(), &recorder);
    };
}

bool TMainForm::RunSilentLocus() {
    BindLocusDayHook();
    const bool ran = calc_->RunLocus(false, true);
    calc_->Locus = TLocusRunHooks();
    return ran;
}

void TMainForm::ShadowLocusItemClick() {
    std::vector<QImage> pictures;
    TLocusRunHooks& locus = calc_->Locus;
    BindLocusDayHook();
    locus.AddDayPicture = [this, &pictures](int index) {
        const int width = 2 * Frame3dCad->width();
        const int height = 2 * Frame3dCad->height();
        QImage picture(width, height, QImage::Format_RGB888);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            TQtCanvasBackend backend(&painter);
            TCanvas canvas(&backend);
            Document()->DrawLocus(canvas, TRect(0, 0, width, height), index);
        }
        pictures.push_back(std::move(picture));
    };
    locus.ShowOutput = [this, &pictures](const std::vector<Shadow::TCalcTime>& days,
                                         const Shadow::TReflectionRecorder& recorder) {
        const Tkage& document = *Document();
        // Printing needs no printer: without one the pages go to a PDF file.
        const Shadow::TLocusResult result{true, document.ReflectionLoci, document.PeriodMode,
                                          recorder, days, document.Loci};
        TZuziAnimationWriter writer(*this, *calc_);
        TZuziAnimationOutputForm form(this, writer, result, pictures);
        form.exec();
    };
    locus.ReleasePictures = [&pictures] { pictures.clear(); };
    calc_->ShadowLocus();
    locus = TLocusRunHooks();
}

} // namespace App
