#pragma once
// A mousing frame that shows one placed picture: the wheel zooms about the
// mouse, a right drag pans and a middle drag turns the picture about the
// frame's centre. Zooming out until the picture is smaller than the frame both
// ways fits it to the frame and centres it.

#include "core/ui/framemousing.h"
#include "core/ui/gdipbitmap.h"

class TdkFrameGdipBitmapViewer : public TdkFrameMousing {
    Q_OBJECT
public:
    explicit TdkFrameGdipBitmapViewer(QWidget* owner = nullptr);
    ~TdkFrameGdipBitmapViewer() override;

    TNotifyEvent OnBeforePaint;
    TNotifyEvent OnAfterPaint;

    virtual void PaintBitmap(QObject* sender);
    virtual Dvk::Gdip::TdkGdipBitmapEx* GetBitmap();
    // A copy of the source's picture; position, angle and scale stay.
    virtual void SetBitmap(const Dvk::Gdip::TdkGdipBitmap& source);
    virtual void RotateDragging(QObject* sender, TShiftState shift, int x, int y, int dx, int dy);
    virtual void PanDragging(QObject* sender, TShiftState shift, int x, int y, int dx, int dy);

    // The wheel: delta in eighths of a degree (120 a notch), the mouse in
    // client coordinates.
    void FrameMouseWheel(int wheelDelta, QPoint mouse);
    void FrameMouseEnter();
    // The whole picture, turned as it is, as large as the frame takes it, in
    // the frame's centre.
    void FitToWindow();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    Dvk::Gdip::TdkGdipBitmapEx* bitmap_;
};
