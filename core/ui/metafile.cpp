/*
 * Records drawing into a QPicture and converts the result to an image, SVG, clipboard data or a
 * byte record; a separate helper buffers a widget's painting. Drawing passes from a canvas through
 * a backend to a QPainter, so the three are created from the painter up and released in reverse.
 * TPictureRecording owns that chain for both recording classes, which call Finish before they read
 * the picture.
 */
#include "core/ui/metafile.h"

#include "core/ui/qtcanvas.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

// Negative sizes become 0, so the width and height kept here are never below zero.
TPictureRecording::TPictureRecording(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
    picture_.setBoundingRect(QRect(0, 0, width_, height_));
    painter_ = std::make_unique<QPainter>(&picture_);
    backend_ = std::make_unique<TQtCanvasBackend>(painter_.get(), MM_TEXT, 96,
                                                  TRect(0, 0, width_, height_));
    canvas_ = std::make_unique<TDvkCanvas>();
    canvas_->SetHandle(backend_.get());
}

// Closes a recording that was dropped unfinished; after an earlier Finish this does nothing.
TPictureRecording::~TPictureRecording() {
    Finish();
}

const QPicture& TPictureRecording::Finish() {
    // A non-null painter_ marks the recording as open. Pointers taken earlier from Canvas() or
    // Painter() dangle once this block has run.
    if (painter_) {
        canvas_.reset();
        backend_.reset();
        painter_->end();
        painter_.reset();
        // The recording keeps the size it was made for, not the extent of what
        // happened to be drawn.
        picture_.setBoundingRect(QRect(0, 0, width_, height_));
    }
    return picture_;
}

QImage RenderPicture(const QPicture& picture, int width, int height) {
    // A QImage without width or height is null and cannot be painted on, so a 0 x 40 picture gives
    // a 1 x 40 image.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return image;
}

QByteArray PictureToSvg(const QPicture& picture, int width, int height) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    // With the view box equal to the size, one drawing unit is one pixel of the document.
    generator.setViewBox(QRect(0, 0, width, height));
    QPainter painter(&generator);
    painter.drawPicture(0, 0, picture);
    // The generator writes the document to the buffer when painting ends, so bytes is complete
    // only after this call.
    painter.end();
    return bytes;
}

// The caller owns the returned object until it passes it on.
QMimeData* PictureMimeData(const QPicture& picture, int width, int height) {
    auto* data = new QMimeData;
    const QImage image = RenderPicture(picture, width, height);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    data->setData(QStringLiteral("image/png"), png);
    data->setData(QStringLiteral("image/svg+xml"), PictureToSvg(picture, width, height));
    data->setImageData(image);
    return data;
}

namespace Dvk {

TMetaFileClipper::TMetaFileClipper(const TRect& rect) : recording_(rect.Width(), rect.Height()) {}

void TMetaFileClipper::CopyToClipboard() {
    const QPicture& picture = recording_.Finish();
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(
        PictureMimeData(picture, recording_.Width(), recording_.Height()));
}

} // namespace Dvk

TMetafileCanvasCreate::TMetafileCanvasCreate(const TRect& rect)
    : recording_(rect.Width(), rect.Height()) {}

ReportObject TMetafileCanvasCreate::TakeBytes() {
    const QPicture& picture = recording_.Finish();
    // data() points into the picture's own buffer, so the bytes are copied into a vector that no
    // longer depends on the recording.
    const char* data = picture.data();
    const auto size = static_cast<size_t>(picture.size());
    return MakeReportObject(std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(data),
                                                 reinterpret_cast<const uint8_t*>(data) + size));
}

TBufferDrawHelper::TBufferDrawHelper(QWidget* paintBox) : paintBox_(paintBox) {
    // A null or zero-sized widget still gets a 1 x 1 bitmap, so the painter has something to open
    // on.
    const int w = paintBox_ ? std::max(1, paintBox_->width()) : 1;
    const int h = paintBox_ ? std::max(1, paintBox_->height()) : 1;
    bitmap_ = QImage(w, h, QImage::Format_RGB32);
    bitmap_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&bitmap_);
    backend_ = std::make_unique<TQtCanvasBackend>(painter_.get());
    canvas_ = std::make_unique<TDvkCanvas>();
    canvas_->SetHandle(backend_.get());
}

TBufferDrawHelper::~TBufferDrawHelper() {
    canvas_.reset();
    backend_.reset();
    // Painting on the bitmap has to end before it is drawn onto the widget. The widget is used
    // again here, so it must outlive the helper.
    painter_->end();
    painter_.reset();
    if (paintBox_) {
        QPainter target(paintBox_);
        target.drawImage(0, 0, bitmap_);
    }
}
