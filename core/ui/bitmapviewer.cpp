/*
 * Connects mouse, wheel and paint events to one placed picture, whose position, angle and scale
 * live in bitmap_. Input handlers only change that placement and ask for a repaint; PaintBitmap
 * then draws from the corners the picture reports. The constructor's callbacks go through virtual
 * methods, so a derived frame can replace painting, turning or panning without setting them again.
 */
#include "core/ui/bitmapviewer.h"

#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QEnterEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

using Dvk::Gdip::TdkGdipBitmap;
using Dvk::Gdip::TdkGdipBitmapEx;
using Dvk::Gdip::TdkGdipGraphics;

TdkFrameGdipBitmapViewer::TdkFrameGdipBitmapViewer(QWidget* owner)
    : TdkFrameMousing(owner), bitmap_(new TdkGdipBitmapEx) {
    setObjectName(QStringLiteral("dkFrameGdipBitmapViewer"));
    setFocusPolicy(Qt::WheelFocus);
    BufferedPaint = true;
    OnPaint = [this](QObject* sender) { PaintBitmap(sender); };
    OnMiddleDragging = [this](QObject* sender, TShiftState shift, int x, int y, int dx, int dy) {
        RotateDragging(sender, shift, x, y, dx, dy);
    };
    OnRightDragging = [this](QObject* sender, TShiftState shift, int x, int y, int dx, int dy) {
        PanDragging(sender, shift, x, y, dx, dy);
    };
    // Every move repaints, after the mousing frame has seen it.
    OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        FrameMouseMove(sender, shift, x, y);
        update();
    };
    ApplyUiFont(this);
    Translation::Translate("TdkFrameGdipBitmapViewer", this);
}

// The frame owns the picture; a pointer from GetBitmap is valid only as long as the frame lives.
TdkFrameGdipBitmapViewer::~TdkFrameGdipBitmapViewer() {
    delete bitmap_;
}

TdkGdipBitmapEx* TdkFrameGdipBitmapViewer::GetBitmap() {
    return bitmap_;
}

void TdkFrameGdipBitmapViewer::SetBitmap(const TdkGdipBitmap& source) {
    bitmap_->Assign(source);
    update();
}

void TdkFrameGdipBitmapViewer::PaintBitmap(QObject*) {
    if (OnBeforePaint) {
        OnBeforePaint(this);
    }
    TdkGdipGraphics graphics;
    // OnBeforePaint and OnAfterPaint run even when no graphics can be created.
    if (graphics.Create(GetDrawPainter())) {
        graphics.SetNearestNeighbour(true);
        // Three corners fix the parallelogram, so turn and scale need no transform of their own
        // here.
        const TPoint o = bitmap_->GetOriginCorner();
        const TPoint w = bitmap_->GetWidthCorner();
        const TPoint h = bitmap_->GetHeightCorner();
        graphics.DrawImage(*bitmap_, o.x, o.y, w.x, w.y, h.x, h.y);
    }
    if (OnAfterPaint) {
        OnAfterPaint(this);
    }
}

void TdkFrameGdipBitmapViewer::RotateDragging(QObject*, TShiftState, int x, int y, int dx, int dy) {
    // The repaint comes from the OnMouseMove handler set in the constructor.
    bitmap_->RotateByDrag(width() / 2, height() / 2, x, y, dx, dy);
}

void TdkFrameGdipBitmapViewer::PanDragging(QObject*, TShiftState, int, int, int dx, int dy) {
    bitmap_->Move(dx, dy);
    update();
}

void TdkFrameGdipBitmapViewer::FrameMouseEnter() {
    // The focus brings the wheel here.
    setFocus(Qt::MouseFocusReason);
}

void TdkFrameGdipBitmapViewer::enterEvent(QEnterEvent* event) {
    TdkFrameMousing::enterEvent(event);
    FrameMouseEnter();
}

void TdkFrameGdipBitmapViewer::wheelEvent(QWheelEvent* event) {
    FrameMouseWheel(event->angleDelta().y(), event->position().toPoint());
    // An accepted event is not passed on to a parent, which might otherwise scroll as well.
    event->accept();
}

void TdkFrameGdipBitmapViewer::FrameMouseWheel(int wheelDelta, QPoint mouse) {
    if (wheelDelta == 0) {
        return;
    }
    // One notch of 120 gives 1.12, and a notch back divides by 1.12, so the two cancel out. A
    // plain 1 + delta * 0.001 would reach 0 at -1000.
    double factor = 1.0 + std::abs(wheelDelta) * 0.001;
    if (wheelDelta < 0) {
        factor = 1.0 / factor;
    }
    double scale = bitmap_->Scale * factor;
    const int shorter = std::min(width(), height());
    // Limits one picture pixel to the frame's shorter side: in a frame of 800 by 600 the scale
    // stops at 600.
    if (shorter / scale < 1.0) {
        scale = shorter;
    }
    bitmap_->ZoomAt(mouse.x(), mouse.y(), scale);
    const TRect bounds = bitmap_->GetBounds();
    // Both sides must be smaller; a long narrow picture that still overhangs one way keeps its
    // place.
    if (bounds.Width() < width() && bounds.Height() < height()) {
        FitToWindow();
    }
    update();
}

void TdkFrameGdipBitmapViewer::FitToWindow() {
    const double w = bitmap_->GetWidth();
    const double h = bitmap_->GetHeight();
    // Without a picture the divisions below would have a zero divisor.
    if (w <= 0 || h <= 0) {
        return;
    }
    const double pi = std::numbers::pi;
    double angle = std::remainder(bitmap_->Angle, 2 * pi); // within [-pi, pi]
    const double a = std::fabs(angle);
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    // Size of the upright box around the turned picture: 400 by 300 turned a quarter gives 300 by
    // 400.
    const double turnedWidth = c * w + s * h;
    const double turnedHeight = s * w + c * h;
    bitmap_->SetScale(std::min(width() / turnedWidth, height() / turnedHeight));
    // Taken after SetScale, because the scale decides where the picture's middle lies.
    const TPoint2 centre = bitmap_->PixelToWorld(w / 2, h / 2);
    bitmap_->Move(width() / 2 - centre.x, height() / 2 - centre.y);
    update();
}
