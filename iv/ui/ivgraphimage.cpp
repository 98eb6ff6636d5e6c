/*
 * Puts the calculator's drawing onto two targets: a bitmap file and the pages of a print job. For
 * the file, the chart is drawn on a white image in memory, encoded, and written last, so a failed
 * drawing leaves no file. For printing, a small adapter passes the pattern printer's requests to
 * the page.
 */
#include "iv/ui/ivgraphimage.h"

#include "core/dvkcanvas.h"
#include "core/ui/print.h"
#include "core/ui/qtcanvas.h"
#include "document/kage.h"
#include "iv/arraypattern.h"
#include "iv/iv.h"
#include "platform/files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <string_view>

namespace {

// Borrows the page, which must outlive it, and asks it anew on each call instead of keeping its
// canvas or rectangle.
class TPreviewPages : public IArrayPatternPages {
public:
    explicit TPreviewPages(Common::Print::TPage& page) : page_(page) {}
    TCanvas& Canvas() override { return *page_.GetCanvas(); }
    TRect PrintRect() override { return page_.GetPrintRect(); }
    void NewPage() override { page_.NewPage(); }

private:
    Common::Print::TPage& page_;
};

} // namespace

int GraphImageHeight(int width) {
    // Width 800 gives 50 + 1000 = 1050, plus one spare row: 1051.
    return static_cast<int>(std::ceil(width / 16.0 + 1.25 * width)) + 1;
}

bool SaveGraphImage(const TIV& iv, const Tkage& document, const std::string& path,
                    const TRect& rect, void* owner, int answer) {
    const int w = rect.right - rect.left;
    if (w <= 0) {
        return false;
    }
    QImage image(w, GraphImageHeight(w), QImage::Format_RGB32);
    image.fill(Qt::white);
    bool drawn = false;
    {
        // The block ends the painter before the image is encoded.
        QPainter painter(&image);
        TQtCanvasBackend backend(&painter);
        TDvkCanvas canvas;
        canvas.SetHandle(&backend);
        drawn =
            iv.DrawGraphImage(canvas, {0, 0, w, rect.bottom - rect.top}, document, owner, answer);
    }
    if (!drawn) {
        return false;
    }
    // Encoded first and written as every file of the program: a link is
    // written through, a read-only file refused, and a failed write keeps
    // the file that stood there.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding stops here, before the file is touched.
    return image.save(&buffer, "BMP") &&
           Platform::Files::WriteFileAtomically(
               path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void PrintArrayPatterns(const TIV& iv, Common::Print::TPage& page, const TRect& first,
                        const std::vector<const Tpanel*>& arrays, double scale) {
    TPreviewPages pages(page);
    iv.PrintArrayPatterns(pages, first, arrays, scale);
}
