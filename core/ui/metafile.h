#pragma once
// Recorded drawings. A recording is a QPicture: drawing on the recording canvas
// (or straight on its painter) records the calls, and the recording replays
// them unchanged on any device. TMetaFileClipper puts a finished recording on
// the clipboard as PNG and SVG; TMetafileCanvasCreate hands its bytes out as a
// report-object record, the picture form the report library reads.
//
// A recording scales its fonts on replay by the device's resolution over the
// recording's (96 dots per inch), while its geometry follows the painter: a
// printer or PDF writer replaying recordings is set to that resolution (the
// output stays vector text and lines), see TplPrev::Print.
//
// TBufferDrawHelper paints a widget through an off-screen picture, from inside
// the widget's paint event.

#include "core/dvkcanvas.h"
#include "core/rect.h"
#include "core/reportobject.h"

#include <QByteArray>
#include <QImage>
#include <QPicture>

#include <memory>

class QMimeData;
class QPainter;
class QWidget;
class TQtCanvasBackend;

// A recording of the given size in pixels: a painter and a canvas on a QPicture.
class TPictureRecording {
public:
    TPictureRecording(int width, int height);
    ~TPictureRecording();
    TPictureRecording(const TPictureRecording&) = delete;
    TPictureRecording& operator=(const TPictureRecording&) = delete;

    // Null once the recording is finished.
    TDvkCanvas* Canvas() { return canvas_.get(); }
    QPainter* Painter() { return painter_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Ends the recording (again: nothing more happens) and gives the picture.
    const QPicture& Finish();

private:
    int width_;
    int height_;
    QPicture picture_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<TQtCanvasBackend> backend_;
    std::unique_ptr<TDvkCanvas> canvas_;
};

// A picture replayed into an image of its size on white.
QImage RenderPicture(const QPicture& picture, int width, int height);
// The picture as an SVG document of its size.
QByteArray PictureToSvg(const QPicture& picture, int width, int height);
// The clipboard forms of a picture: PNG, SVG and the image itself.
QMimeData* PictureMimeData(const QPicture& picture, int width, int height);

namespace Dvk {

class TMetaFileClipper {
public:
    // Only the rectangle's width and height are used.
    explicit TMetaFileClipper(const TRect& rect);
    TDvkCanvas* GetCanvas() { return recording_.Canvas(); }
    QPainter* GetPainter() { return recording_.Painter(); }
    TRect GetRect() const { return {0, 0, recording_.Width(), recording_.Height()}; }
    // Finishes the recording and puts it on the clipboard.
    void CopyToClipboard();

private:
    TPictureRecording recording_;
};

} // namespace Dvk

class TMetafileCanvasCreate {
public:
    explicit TMetafileCanvasCreate(const TRect& rect);
    TDvkCanvas* GetCanvas() { return recording_.Canvas(); }
    QPainter* GetPainter() { return recording_.Painter(); }
    // Finishes the recording; a record of the recording's bytes with status 0,
    // owned by the receiver (ReleaseReportObject).
    ReportObject TakeBytes();

private:
    TPictureRecording recording_;
};

// Off-screen painting of a widget: drawing goes to a picture of the widget's
// size, which the destructor paints onto the widget. Create it at the start of
// the widget's paint event, draw, and let it go out of scope there.
class TBufferDrawHelper {
public:
    explicit TBufferDrawHelper(QWidget* paintBox);
    ~TBufferDrawHelper();
    TBufferDrawHelper(const TBufferDrawHelper&) = delete;
    TBufferDrawHelper& operator=(const TBufferDrawHelper&) = delete;

    TDvkCanvas* GetCanvas() { return canvas_.get(); }
    QPainter* GetPainter() { return painter_.get(); }

private:
    QWidget* paintBox_;
    QImage bitmap_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<TQtCanvasBackend> backend_;
    std::unique_ptr<TDvkCanvas> canvas_;
};
