/*
 * Hosts a CAD frame that displays the document without taking input. The constructor wraps the
 * frame's paint handler, so that nothing is drawn unless the window was made for the view page,
 * and routes the control's repaint requests to RequestViewRepaint. That method limits the rate
 * with an elapsed clock and at most one pending timer, and RepaintNow does the actual update. The
 * document is borrowed and may be null, in which case the frame gets no settings or source.
 */
#include "sitetools/ui/wattcadform.h"

#include "cadview/ui/framecadmain.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The window's page: the main window's page on which the view is drawn.
constexpr int kViewPage = 2;

} // namespace

TWatt_CAD_Form::TWatt_CAD_Form(QWidget* owner, int mode, Tkage* document,
                               const TColorSetting* colours)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      document_(document), paintsView_(mode == kViewPage) {
    setObjectName(QStringLiteral("Watt_CAD_Form"));
    setWindowTitle(QString::fromUtf8("計算連動映像"));
    setWindowOpacity(230.0 / 255.0);
    Zuzi_pnl = new QWidget(this);
    Zuzi_pnl->setObjectName(QStringLiteral("Zuzi_pnl"));
    CAD_y_sclb = new QScrollBar(Qt::Vertical, Zuzi_pnl);
    CAD_y_sclb->setObjectName(QStringLiteral("CAD_y_sclb"));
    CAD_y_sclb->hide();
    CAD_x_sclb = new QScrollBar(Qt::Horizontal, Zuzi_pnl);
    CAD_x_sclb->setObjectName(QStringLiteral("CAD_x_sclb"));
    CAD_x_sclb->hide();
    Frame3dCad = new TFrameCadMain(Zuzi_pnl);
    Frame3dCad->setObjectName(QStringLiteral("Frame3dCad"));
    Frame3dCad->setMinimumSize(100, 100);
    auto* inner = new QVBoxLayout(Zuzi_pnl);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(Frame3dCad);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Zuzi_pnl);
    resize(457, 322);

    // Only the background unless the window paints the view; the frame stays
    // disabled whatever enabled it meanwhile.
    TdkFrameMousing::TNotifyEvent paintView = Frame3dCad->OnPaint;
    Frame3dCad->OnPaint = [this, paintView](QObject* sender) {
        if (!paintsView_) {
            return;
        }
        if (Frame3dCad->isEnabled()) {
            Frame3dCad->setEnabled(false);
        }
        if (paintView) {
            paintView(sender);
        }
    };
    TCadViewControl& control = Frame3dCad->Control();
    control.RequestRepaint = [this] { RequestViewRepaint(); };
    if (document_) {
        control.SetColorSetting(colours);
        Frame3dCad->SetViewSetting(&document_->GetViewSetting());
        Tkage* shown = document_;
        // The manager is looked up at each call, not held from construction.
        control.SetCadManagerSource([shown] { return &shown->GetCadManager(); });
    }
    Frame3dCad->setEnabled(false);

    ApplyUiFont(this);
    Translation::Translate("TWatt_CAD_Form", this);
}

TWatt_CAD_Form::~TWatt_CAD_Form() {
    // The frame is a child widget, deleted by the base class after this object's members are gone.
    // Its callback captures this, so it is unhooked first.
    Frame3dCad->Control().RequestRepaint = nullptr;
    Frame3dCad->Control().SetCadManagerSource({});
}

// With the last repaint 100 ms ago, the wait is 150 ms and a timer is set; after 250 ms or more,
// or before any repaint, it happens at once.
void TWatt_CAD_Form::RequestViewRepaint() {
    if (repaintPending_) {
        return;
    }
    const qint64 wait =
        lastRepaint_.isValid() ? kRepaintIntervalMs - lastRepaint_.elapsed() : 0;
    if (wait <= 0) {
        RepaintNow();
        return;
    }
    repaintPending_ = true;
    // Passing this as context drops the timer if the window is destroyed first.
    QTimer::singleShot(static_cast<int>(wait), this, [this] {
        repaintPending_ = false;
        RepaintNow();
    });
}

void TWatt_CAD_Form::RepaintNow() {
    lastRepaint_.restart();
    // Counts updates asked of the frame; update() only schedules painting, and Qt may merge
    // several into one.
    ++repaints_;
    Frame3dCad->update();
}
