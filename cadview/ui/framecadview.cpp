/*
 * Connects Qt's paint, wheel and scroll bar events to a TCadViewControl, which does the drawing.
 * The control asks for a repaint through RequestRepaint, which only schedules one; the paint
 * handler then hands it the frame's current canvas and size and lets it draw. Scroll bar actions
 * pass through ScrollCodeOf to Scroll, which writes a position back to the bar.
 */
#include "cadview/ui/framecadview.h"

#include "cadview/ui/draftpicturedraw.h"
#include "core/colorsetting.h"

#include <QScrollBar>
#include <QWheelEvent>

TFrameCadView::TFrameCadView(QWidget* owner)
    : TFrameCadView(owner, std::make_unique<TCadViewControl>(nullptr, TRect(0, 0, 100, 100))) {}

// The painter is created before the control and, by member order, destroyed after it, so the
// pointer given to the drawer stays valid for the control's whole life.
TFrameCadView::TFrameCadView(QWidget* owner, std::unique_ptr<TCadViewControl> control)
    : TdkFrameMousing(owner), picturePainter_(std::make_unique<TQtDraftPicturePainter>()),
      control_(std::move(control)) {
    setObjectName("FrameCadView");
    control_->GetDrawer().SetPicturePainter(picturePainter_.get());
    BufferedPaint = true;
    control_->RequestRepaint = [this] { update(); };
    OnPaint = [this](QObject*) {
        if (const TColorSetting* colours = control_->GetDrawer().GetColorSetting()) {
            BufferColor = colours->CadBack;
        }
        // Set anew for each paint, so a resized frame needs no handler of its own.
        control_->SetSurface(GetDrawCanvas(), TRect(0, 0, width(), height()));
        control_->Paint();
    };
    OnRightDragging = [this](QObject*, TShiftState, int, int, int dx, int dy) {
        control_->PanByDrag(dx, dy);
    };
}

TFrameCadView::~TFrameCadView() = default;

TScrollCode TFrameCadView::ScrollCodeOf(int sliderAction) {
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepAdd:
        return scLineDown;
    case QAbstractSlider::SliderSingleStepSub:
        return scLineUp;
    case QAbstractSlider::SliderPageStepAdd:
        return scPageDown;
    case QAbstractSlider::SliderPageStepSub:
        return scPageUp;
    case QAbstractSlider::SliderToMinimum:
        return scTop;
    case QAbstractSlider::SliderToMaximum:
        return scBottom;
    case QAbstractSlider::SliderMove:
        return scTrack;
    // No action yields scEndScroll; that code comes from the sliderReleased connection.
    default:
        return scPosition;
    }
}

void TFrameCadView::Scroll(QScrollBar* bar, TScrollCode code, bool horizontal) {
    // During an action the slider position is already the new one and the
    // value still the old one.
    int position = code == scEndScroll ? bar->value() : bar->sliderPosition();
    if (horizontal) {
        control_->ScrollHorizontal(code, position, bar->minimum(), bar->maximum(), bar->value());
    } else {
        control_->ScrollVertical(code, position, bar->minimum(), bar->maximum(), bar->value());
    }
    if (code == scEndScroll || code == scPosition) {
        bar->setValue(position);
    } else {
        // Qt sets the bar's value from the slider position once actionTriggered returns, so a
        // position written here becomes the value.
        bar->setSliderPosition(position);
    }
}

void TFrameCadView::AttachScrollBars(QScrollBar* horizontal, QScrollBar* vertical) {
    for (QScrollBar* bar : {horizontal, vertical}) {
        if (!bar) {
            continue;
        }
        const bool isHorizontal = bar == horizontal;
        // Each call adds connections, so attach a bar only once. They end with the frame or the
        // bar, whichever goes first.
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, bar, isHorizontal](int action) {
                    if (action != QAbstractSlider::SliderNoAction) {
                        Scroll(bar, ScrollCodeOf(action), isHorizontal);
                    }
                });
        connect(bar, &QAbstractSlider::sliderReleased, this,
                [this, bar, isHorizontal] { Scroll(bar, scEndScroll, isHorizontal); });
    }
}

void TFrameCadView::wheelEvent(QWheelEvent* event) {
    const QPointF p = event->position();
    // One notch of a common mouse wheel gives 120, positive when turned away from the user.
    control_->WheelZoom(event->angleDelta().y(), TPoint2{p.x(), p.y()});
    event->accept();
}
