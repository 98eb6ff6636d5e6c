#pragma once
// The frame that shows the project's 3D model with its shadows. The frame is
// thin: what it shows and how it zooms, pans and scrolls is the view control's
// (cadview/cadviewcontrol.h). It paints in its paint event only, routes the
// wheel and the right-button drag to the control, and maps its owner's scroll
// bars onto the control's endless pan bars: line, page and thumb moves pan,
// releasing the thumb puts it back in the middle.

#include "cadview/cadviewcontrol.h"
#include "core/ui/framemousing.h"

#include <memory>

class QScrollBar;
class QWheelEvent;
class TDraftPicturePainter;

class TFrameCadView : public TdkFrameMousing {
    Q_OBJECT
public:
    explicit TFrameCadView(QWidget* owner = nullptr);
    ~TFrameCadView() override;

    TCadViewControl& Control() { return *control_; }
    TCadDrawer& GetDrawer() { return control_->GetDrawer(); }

    // The bars' actions from now on pan the view; either may be null.
    void AttachScrollBars(QScrollBar* horizontal, QScrollBar* vertical);
    // The scroll code of a slider action (QAbstractSlider::SliderAction).
    static TScrollCode ScrollCodeOf(int sliderAction);

protected:
    // A derived frame's own control (a TCadViewControl with more to it).
    TFrameCadView(QWidget* owner, std::unique_ptr<TCadViewControl> control);
    void wheelEvent(QWheelEvent* event) override;

private:
    void Scroll(QScrollBar* bar, TScrollCode code, bool horizontal);

    // Draws the document's picture underlays on the frame's canvas.
    std::unique_ptr<TDraftPicturePainter> picturePainter_;
    std::unique_ptr<TCadViewControl> control_;
};
