/*
 * Shows the project in a 3D view where a left drag turns the picture, hovering shows a hint, and a
 * left click on an array opens its wiring dialog. Mouse moves refresh pointed_, and FrameClick
 * works on that last pointed object instead of picking again. RotateView sets dragged_ so that the
 * release ending a turn is not taken for a click. Accepted dialogs are remembered in accepted_ for
 * the caller to read after the window closes.
 */
#include "electrical/ui/selectwirearrayframe.h"

#include "cadview/caddrawer.h"
#include "core/colorsetting.h"
#include "core/unitconverter.h"
#include "document/cadmanager.h"
#include "electrical/ui/mousekessenfrm.h"
#include "electrical/wirearraypick.h"
#include "model/wiringcontrol.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// In pixels: with the cursor at y = 100 the top of the hint is at y = 120, clear of the pointer.
constexpr int kHintBelowCursor = 20;

} // namespace

TFrameSelectWireArray::TFrameSelectWireArray(QWidget* owner) : TFrameCadView(owner) {
    setObjectName("FrameSelectWireArray");
    // Turning is the left drag; the right drag keeps the view's panning.
    OnLeftClick = nullptr;
    OnRightClick = nullptr;
    OnLeftDragBegin = nullptr;
    OnMove = nullptr;
    OnLeftDragging = [this](QObject*, TShiftState, int, int, int dx, int dy) {
        RotateView(dx, dy);
    };
    OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        FrameMouseMove(sender, shift, x, y);
    };
    Control().PaintHandler = [this] { PaintScene(); };
    OpenWiringDialog = [this](TwiringControl& model, int panel) {
        return ShowMouseWiring(this, model, panel);
    };

    // The ToolTip flag makes the label a window of its own although the frame owns it, which is
    // why UpdateHint moves it in global coordinates.
    hint_ = new QLabel(this, Qt::ToolTip);
    hint_->setObjectName("JvHint");
    hint_->setForegroundRole(QPalette::ToolTipText);
    hint_->setBackgroundRole(QPalette::ToolTipBase);
    hint_->setAutoFillBackground(true);
    hint_->setFrameShape(QFrame::Box);
    hint_->setMargin(3);
    hint_->hide();
}

TFrameSelectWireArray::~TFrameSelectWireArray() = default;

void TFrameSelectWireArray::PaintScene() {
    TCadViewControl& control = Control();
    TCadManager* model = control.GetCadManager();
    TCadDrawer& drawer = control.GetDrawer();
    if (model == nullptr) {
        return;
    }
    // The drawer needs its canvas and rectangle before the background fill below.
    drawer.SetCanvas(control.GetSurfaceCanvas());
    drawer.SetRect(control.GetClientRect());
    if (const TColorSetting* colours = drawer.GetColorSetting()) {
        drawer.FillClientRect(colours->CadBack, colours->CadBack);
    }
    // Loads and fits the project's view, then draws its scene.
    control.PaintView(control.GetSurfaceCanvas(), control.GetClientRect());
    drawer.DrawNorthMark(control.DrawFlags);
}

void TFrameSelectWireArray::RotateView(int dx, int dy) {
    // Set before the document check, so a drag over an empty view does not end as a click either.
    dragged_ = true;
    TCadManager* model = Control().GetCadManager();
    if (model == nullptr) {
        return;
    }
    TViewInfo& view = model->GetView();
    const TPoint2 angles = RotateViewByDrag(GetDrawer().GetRect(), view, dx, dy);
    view.SetDirection(angles.x);
    view.SetElevation(angles.y);
    update();
}

TPointedInfo TFrameSelectWireArray::GetPointedInfo(int x, int y) const {
    auto* self = const_cast<TFrameSelectWireArray*>(this);
    TCadManager* model = self->Control().GetCadManager();
    if (model == nullptr) {
        return TPointedInfo{};
    }
    // Stands in when there is no reflection source or it yields null; being static, it is built
    // once and can be passed by reference.
    static const TRefTable kNoReflections;
    const TRefTable* reflections = ReflectionSource ? ReflectionSource() : nullptr;
    return WireArrayPick::PointedInfoAt(model->Elements(),
                                        reflections ? *reflections : kNoReflections,
                                        self->GetDrawer(), TPoint2(x, y));
}

void TFrameSelectWireArray::FrameMouseMove(QObject* sender, TShiftState shift, int x, int y) {
    TdkFrameMousing::FrameMouseMove(sender, shift, x, y);
    // A disabled frame keeps showing what it last pointed at.
    if (isEnabled()) {
        pointed_ = GetPointedInfo(x, y);
    }
    // Runs for a disabled frame too, so the hint follows the cursor with the old content.
    UpdateHint(x, y);
}

void TFrameSelectWireArray::UpdateHint(int x, int y) {
    // While a button is held, Qt keeps sending moves from outside the frame; the hint disappears
    // there.
    if (!isVisible() || !rect().contains(x, y)) {
        CancelHint();
        return;
    }
    hint_->setText(
        QString::fromStdString(WireArrayPick::HintText(pointed_, GlobalUnitConverter())));
    // The size must follow the new text before the label is shown, or a longer hint would be cut
    // off.
    hint_->adjustSize();
    hint_->move(mapToGlobal(QPoint(x, y + kHintBelowCursor)));
    hint_->show();
}

void TFrameSelectWireArray::CancelHint() {
    hint_->hide();
    hint_->clear();
}

std::string TFrameSelectWireArray::HintText() const {
    return hint_->isVisible() ? hint_->text().toStdString() : std::string();
}

void TFrameSelectWireArray::FrameClick() {
    // The flag is read and cleared before any early return, so one turn suppresses one click and
    // the next click works again.
    const bool wasDrag = dragged_;
    dragged_ = false;
    TCadManager* model = Control().GetCadManager();
    if (wasDrag || model == nullptr || wiring_ == nullptr || pointed_.Object == nullptr ||
        pointed_.Object->GetCadType() != 1) {
        return;
    }
    // The model lists only arrays with modules and a valid module, so the
    // array's position among the document's arrays goes through the panel
    // that was loaded from it.
    const int panel = WireArrayPick::PanelOfPickedArray(*wiring_, *model, pointed_.Object);
    // A negative index means that the picked array has no panel in the wiring model, and the click
    // then does nothing.
    if (panel < 0) {
        return;
    }
    // The hint is a separate window and would otherwise stay on screen beside the modal dialog.
    CancelHint();
    // A cancelled dialog leaves accepted_ unchanged: OK on one array followed by Cancel on another
    // still counts as accepted.
    if (OpenWiringDialog && OpenWiringDialog(*wiring_, panel)) {
        accepted_ = true;
    }
    update();
}

void TFrameSelectWireArray::FrameResize() {
    update();
}

void TFrameSelectWireArray::mouseReleaseEvent(QMouseEvent* event) {
    TFrameCadView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        FrameClick();
    }
}

void TFrameSelectWireArray::resizeEvent(QResizeEvent* event) {
    TFrameCadView::resizeEvent(event);
    FrameResize();
}

void TFrameSelectWireArray::leaveEvent(QEvent* event) {
    // No further moves arrive once the cursor has left, so the hint has to be hidden here.
    TFrameCadView::leaveEvent(event);
    CancelHint();
}
