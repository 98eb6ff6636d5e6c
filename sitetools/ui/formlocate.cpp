/*
 * Lets the user move objects in a plan view inside a modal window. The frame turns mouse events
 * into calls on the locate control, and the dialog adds scroll bars and closes when the control
 * reports the finish. One function runs it all: it turns the view to plan, lends the model to the
 * control, waits for the dialog and puts the view back. Placing a single edited object goes the
 * same way, over a scratch model.
 */
#include "sitetools/ui/formlocate.h"

#include "document/cadmanager.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/buttai.h"
#include "sitetools/locatecontrol.h"
#include "sitetools/locatescratch.h"

#include <QGridLayout>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Runs while the base class is being built and fills locate_ before the frame's own members are
// initialised. That member must stay without an initialiser, which would wipe the pointer.
std::unique_ptr<TCadViewControl> MakeLocateControl(TLocateControl*& out) {
    auto control = std::make_unique<TLocateControl>(nullptr, TRect(0, 0, 100, 100));
    out = control.get();
    return control;
}

} // namespace

TFrameLocate::TFrameLocate(QWidget* owner)
    : TFrameCadView(owner, MakeLocateControl(locate_)) {
    setObjectName("FrameLocate");
    setMouseTracking(true);
    // The client rectangle as it is now: the window may have been resized
    // since the last paint.
    const auto sync = [this] {
        // The canvas is handed back unchanged; only the rectangle is renewed before the click or
        // hover is passed on.
        locate_->SetSurface(locate_->GetSurfaceCanvas(), TRect(0, 0, width(), height()));
    };
    OnLeftClick = [this, sync](QObject*, TMouseButton, TShiftState, int x, int y) {
        sync();
        locate_->LeftClick(TPoint2(x, y));
    };
    OnRightClick = [this](QObject*, TMouseButton, TShiftState, int, int) {
        locate_->RightClick();
    };
    OnMove = [this, sync](QObject*, TShiftState, int x, int y, int, int) {
        sync();
        locate_->Hover(TPoint2(x, y));
    };
}

TFrameLocate::~TFrameLocate() {
    // The move's previews go before the document is let go.
    locate_->ClearDragCopies();
    locate_->SetCadManagerSource({});
}

TFormLocate::TFormLocate(QWidget* owner) : QDialog(owner) {
    setObjectName("FormLocate");
    setWindowTitle(QString::fromStdString(Translation::TransString().GetVesmiraIni()->zuzi.LocateForm));
    Frame = new TFrameLocate(this);
    ScrollBarX = new QScrollBar(Qt::Horizontal, this);
    ScrollBarX->setObjectName("ScrollBarX");
    ScrollBarY = new QScrollBar(Qt::Vertical, this);
    ScrollBarY->setObjectName("ScrollBarY");
    for (QScrollBar* bar : {ScrollBarX, ScrollBarY}) {
        bar->setRange(0, 100);
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
    }
    ScrollBarX->setFixedHeight(17);
    ScrollBarY->setFixedWidth(17);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Frame, 0, 0);
    layout->addWidget(ScrollBarY, 0, 1);
    layout->addWidget(ScrollBarX, 1, 0);
    Frame->AttachScrollBars(ScrollBarX, ScrollBarY);
    setMinimumSize(371, 272);
    resize(371, 272);
    // 1 is the one code that ShowLocateDialog takes as success.
    Frame->Locate().OnFinish = [this] { done(1); };
    ApplyUiFont(this);
    Translation::Translate("TFormLocate", this);
}

TFormLocate::~TFormLocate() = default;

void TFormLocate::wheelEvent(QWheelEvent* event) {
    // The frame starts at the dialog's top left corner without margins, so the event's position
    // means the same point in both.
    Frame->Wheel(event);
}

int ShowLocateDialog(const std::function<TCadManager*()>& getter, TViewSetting* viewSetting,
                     const TColorSetting* colorSetting, const TRect& bounds, Tbuttai* target,
                     QWidget* owner) {
    // No getter or no model gives the same 2 as closing the window, before any view is changed.
    TCadManager* model = getter ? getter() : nullptr;
    if (!model) {
        return 2;
    }
    TFormLocate form(owner);
    if (bounds.right > bounds.left && bounds.bottom > bounds.top) {
        form.setGeometry(bounds.left, bounds.top, bounds.right - bounds.left,
                         bounds.bottom - bounds.top);
    }
    // Lays the window out before it is shown, so that the frame size read below is settled when
    // the view is fitted.
    form.layout()->activate();
    TViewInfo& view = model->GetView();
    const double direction = view.GetDirection();
    const double elevation = view.GetElevation();
    view.SetDirection(0.0);
    view.SetElevation(90.0);
    TLocateControl& locate = form.Frame->Locate();
    locate.SetCadManagerSource(getter);
    locate.SetViewSetting(viewSetting);
    locate.SetColorSetting(colorSetting);
    locate.SetSurface(nullptr, TRect(0, 0, form.Frame->width(), form.Frame->height()));
    locate.FitView();
    if (target) {
        locate.SetTarget(target);
        locate.BeginMoveTarget();
    }
    // The close box rejects (0): the dialog's result for it is 2.
    const int code = form.exec();
    const int result = code == 1 ? 1 : 2;
    // The copy has to be read here, before ClearDragCopies below.
    if (target && result == 1 && locate.GetTargetCopy()) {
        // The copy may have been numbered anew in the shown document.
        const int32_t id = target->Id;
        target->Assign(locate.GetTargetCopy());
        target->Id = id;
    }
    locate.ClearDragCopies();
    locate.SetCadManagerSource({});
    model->GetView().SetDirection(direction);
    model->GetView().SetElevation(elevation);
    return result;
}

int LocateEditedObject(Tkage& document, const TColorSetting* colorSetting, Tbuttai& edited,
                       QWidget* owner) {
    std::unique_ptr<TCadManager> scratch = MakeLocateScratch(document.GetCadManager(), edited);
    TRect bounds;
    if (owner) {
        const QRect r = owner->window()->frameGeometry();
        // QRect::right() is left + width - 1, so the edges are added up instead: left 100 and
        // width 800 give 900, and ShowLocateDialog gets the width back as 900 - 100.
        bounds = TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
    // The getter holds a bare pointer; scratch owns the model and lives until the dialog has
    // returned.
    TCadManager* shown = scratch.get();
    return ShowLocateDialog([shown] { return shown; }, &document.GetViewSetting(), colorSetting,
                            bounds, &edited, owner);
}
