/*
 * Provides an off-screen QImage surface for locus drawing, the factory that hands out such
 * surfaces, and a window that shows the progress texts. Drawing on a surface goes from its canvas
 * through the backend and the painter into the image, which StretchTo then copies, scaled, to
 * another canvas.
 */
#include "cadview/ui/locussurface.h"

#include "core/ui/calabortfrm.h"
#include "core/ui/qtcanvas.h"
#include "localisation/ui/stdcontrols.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

TQtLocusSurface::TQtLocusSurface(int width, int height)
    : image_(width, height, QImage::Format_RGB888) {
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    // Outlines are traced from exact colours: no blended edge pixels.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    backend_ = std::make_unique<TQtCanvasBackend>(painter_.get());
    canvas_.SetHandle(backend_.get());
}

TQtLocusSurface::~TQtLocusSurface() {
    // Taken down in reverse order of use: the canvas lets go of the backend, the backend goes
    // before the painter it points to, and painting ends while the image still exists.
    canvas_.SetHandle(nullptr);
    backend_.reset();
    painter_->end();
}

void TQtLocusSurface::StretchTo(TCanvas& target, const TRect& rect) const {
    auto* surface = dynamic_cast<TQtCanvasBackend*>(target.Handle());
    // A target canvas without a Qt painter behind it, or an empty rectangle, leaves the target
    // untouched.
    if (!surface || !surface->Painter() || rect.Width() <= 0 || rect.Height() <= 0) {
        return;
    }
    // Shown pictures are blended when scaled, so that one-pixel lines do not
    // break up; the traced pictures themselves are never scaled.
    QPainter* painter = surface->Painter();
    // The painter belongs to the target, so its own hint is put back after drawing.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(QRect(rect.left, rect.top, rect.Width(), rect.Height()), image_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void InstallQtLocusSurfaces() {
    Cad::Draw::Locus::InstallLocusSurfaceFactory(
        [](int width, int height) -> std::unique_ptr<Cad::Draw::Locus::TLocusSurface> {
            return std::make_unique<TQtLocusSurface>(width, height);
        });
}

TLocusProgressWindow::TLocusProgressWindow(QWidget* owner)
    : window_(std::make_unique<TCalAbort_frm>(owner)) {
    if (owner) {
        const QPoint corner = owner->mapToGlobal(QPoint(0, 0));
        window_->move(corner);
    }
    window_->RadioGroup->hide();
    window_->show();
    // The callbacks hold a plain pointer, so they may be called only while this object and its
    // window exist.
    TCalAbort_frm* window = window_.get();
    progress_.ShowCaption = [window](const std::string& text) {
        window->setWindowTitle(QString::fromStdString(text));
    };
    progress_.ShowLabel = [window](const std::string& text) {
        window->Cal_lbl->setText(QString::fromStdString(text));
        // setText only schedules a repaint; painting at once shows the text even while a long
        // calculation keeps the event loop from running.
        window->Cal_lbl->repaint();
    };
}

TLocusProgressWindow::~TLocusProgressWindow() = default;
