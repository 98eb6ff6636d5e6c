/*
 * Reads picture files into a QImage wrapped as an IChartPicture, which later paints itself on a Qt
 * canvas.
 */
#include "graphs/ui/chartimageloader.h"

#include "core/ui/gdipbitmap.h"
#include "core/ui/qtcanvas.h"
#include "graphs/chartsurface.h"

#include <QImage>
#include <QPainter>

namespace {

class TQtChartPicture : public IChartPicture {
public:
    explicit TQtChartPicture(QImage image) : image_(std::move(image)) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void Draw(TCanvas& canvas, const TRect& dest) const override {
        TRect r = dest;
        auto* qt = dynamic_cast<TQtCanvasBackend*>(ResolveChartTarget(canvas, r));
        // Nothing is drawn when the target is no Qt canvas, has no active painter, or the
        // rectangle is empty.
        if (!qt || !qt->Painter() || r.Width() == 0 || r.Height() == 0) {
            return;
        }
        qt->Painter()->drawImage(QRect(r.left, r.top, r.Width(), r.Height()), image_);
    }

private:
    QImage image_;
};

} // namespace

std::unique_ptr<IChartPicture> TQtChartImageLoader::Load(const std::string& nativePath) {
    Dvk::Gdip::TdkGdipBitmap bitmap;
    if (!bitmap.LoadFromFile(nativePath) || !bitmap.Image()) {
        return nullptr;
    }
    return std::make_unique<TQtChartPicture>(*bitmap.Image());
}

void InstallQtChartImageLoader() {
    // Static, because SetChartImageLoader is given its address and the loader must outlive this
    // call.
    static TQtChartImageLoader loader;
    SetChartImageLoader(&loader);
}
