#pragma once
// The off-screen pictures of the one-day locus: a 24-bit image painted without
// antialiasing, read back byte by byte by the tracing; and the progress window
// of a locus computation.

#include "cadview/onedaylocus.h"
#include "core/canvas.h"

#include <QImage>

#include <memory>

class QPainter;
class QWidget;
class TCalAbort_frm;
class TQtCanvasBackend;

class TQtLocusSurface : public Cad::Draw::Locus::TLocusSurface {
public:
    TQtLocusSurface(int width, int height);
    ~TQtLocusSurface() override;
    TQtLocusSurface(const TQtLocusSurface&) = delete;
    TQtLocusSurface& operator=(const TQtLocusSurface&) = delete;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    const uint8_t* ScanLine(int y) const override { return image_.constScanLine(y); }
    TCanvas& Canvas() override { return canvas_; }
    void StretchTo(TCanvas& target, const TRect& rect) const override;
    const QImage& Image() const { return image_; }

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<TQtCanvasBackend> backend_;
    TCanvas canvas_;
};

// Lets the locus code make its pictures; the program calls it once.
void InstallQtLocusSurfaces();

// The progress window of one locus computation, at the owner's upper left
// corner, its radio group hidden; freed with this object.
class TLocusProgressWindow {
public:
    explicit TLocusProgressWindow(QWidget* owner);
    ~TLocusProgressWindow();
    TLocusProgressWindow(const TLocusProgressWindow&) = delete;
    TLocusProgressWindow& operator=(const TLocusProgressWindow&) = delete;

    const Cad::Draw::Locus::TLocusProgress& Progress() const { return progress_; }
    TCalAbort_frm& Window() { return *window_; }

private:
    std::unique_ptr<TCalAbort_frm> window_;
    Cad::Draw::Locus::TLocusProgress progress_;
};
