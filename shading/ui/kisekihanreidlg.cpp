/*
 * Shows a small window whose only child paints the stored step times. SetLegend and UpdateLegend
 * store the times and the line count and fit the window; each paint event then calls back into
 * DrawLegend. The height follows lineCount_ while the rows drawn follow times_, so a caller passes
 * the two in agreement.
 */
#include "shading/ui/kisekihanreidlg.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "core/ui/qtcanvas.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "shading/locusresult.h"

#include <QPainter>

namespace {

// Holds no legend data of its own; legend_ is also the parent widget, which deletes it.
class TLegendPaintBox : public QWidget {
public:
    explicit TLegendPaintBox(TKiseki_Hanrei_dlg* legend) : QWidget(legend), legend_(legend) {
        setObjectName(QStringLiteral("kiseki_hanrei_pb"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Each object points to the one declared before it, so the reverse order of destruction
        // ends the canvas first and the painter last.
        TQtCanvasBackend backend(&painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        legend_->DrawLegend(canvas, TRect(0, 0, width(), height()));
    }

private:
    TKiseki_Hanrei_dlg* legend_;
};

} // namespace

TKiseki_Hanrei_dlg::TKiseki_Hanrei_dlg(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Kiseki_Hanrei_dlg"));
    setWindowTitle(QStringLiteral("Legends"));
    kiseki_hanrei_pb = new TLegendPaintBox(this);
    ApplyUiFont(this);
    Translation::Translate("TKiseki_Hanrei_dlg", this);
    SetClientHeight();
}

void TKiseki_Hanrei_dlg::SetClientHeight() {
    setFixedSize(Shadow::kLegendWidth, Shadow::LocusLegendHeight(lineCount_));
    // Comes after setFixedSize, because width() and height() must already be the new ones.
    kiseki_hanrei_pb->setGeometry(0, 0, width(), height());
}

void TKiseki_Hanrei_dlg::SetLegend(int lineCount, const std::vector<int32_t>& times,
                                   const TRect& rect) {
    times_ = times;
    lineCount_ = lineCount;
    move(rect.left + 100, rect.top + 100);
    SetClientHeight();
}

void TKiseki_Hanrei_dlg::UpdateLegend(const std::vector<int32_t>& times, int lineCount) {
    times_ = times;
    lineCount_ = lineCount;
    SetClientHeight();
    // With an unchanged line count the size stays and no resize causes a repaint, so the new times
    // need this call.
    kiseki_hanrei_pb->update();
}

void TKiseki_Hanrei_dlg::DrawLegend(TCanvas& canvas, const TRect& rect) const {
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);
    const TProgramState& state = ProgramState();
    canvas.Font.Log.lfCharSet = state.FontCharset;
    canvas.Font.Log.lfFaceName = state.FontName;
    canvas.Font.SetHeight(-16);
    for (std::size_t i = 0; i < times_.size(); ++i) {
        // Times are minutes since midnight: 605 is drawn as "---- 10:05", and 545 gets a space
        // before the 9.
        const int t = times_[i];
        TextOutFormat(canvas, 5, static_cast<int>(i) * Shadow::kLegendLineHeight + 2,
                      SeriesColor(static_cast<int>(i)), "---- %2d:%02d", t / 60, t % 60);
    }
}
