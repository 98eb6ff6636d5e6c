#include "roofplan/ui/fszprintadapter.h"

#include "cadview/ui/draftpicturedraw.h"
#include "core/ui/print.h"
#include "core/ui/qtcanvas.h"
#include "localisation/transstring.h"
#include "roofplan/ui/fszeditor.h"

#include <QImage>
#include <QPainter>

namespace Cad::Fusezu {

namespace {

constexpr long long kMaxPagePixels = 9000000;
constexpr int kLongSideCap = 3000;

} // namespace

void TPrintAdapter::PageBitmapSize(int width, int height, int& bitmapWidth, int& bitmapHeight) {
    bitmapWidth = width > 0 ? width : 0;
    bitmapHeight = height > 0 ? height : 0;
    if (static_cast<long long>(bitmapWidth) * bitmapHeight <= kMaxPagePixels) {
        return;
    }
    if (bitmapWidth > bitmapHeight) {
        bitmapHeight = static_cast<int>(static_cast<long long>(bitmapHeight) * kLongSideCap /
                                        bitmapWidth);
        bitmapWidth = kLongSideCap;
    } else {
        bitmapWidth = static_cast<int>(static_cast<long long>(bitmapWidth) * kLongSideCap /
                                       bitmapHeight);
        bitmapHeight = kLongSideCap;
    }
}

void TPrintAdapter::Render(TCanvas& canvas, const TRect& rect) {
    TQtDraftPicturePainter pictures;
    editor_.RenderPlan(canvas, &pictures, rect);
}

void TPrintAdapter::DrawPage(Common::Print::TPage& page) {
    const TRect rect = page.GetPrintRect();
    int width = 0;
    int height = 0;
    PageBitmapSize(rect.right - rect.left, rect.bottom - rect.top, width, height);
    QPainter* target = page.GetPainter();
    if (width <= 0 || height <= 0 || !target) {
        return;
    }
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        Render(canvas, TRect(0, 0, width, height));
    }
    // Filtered, so the plan's one-pixel lines stay visible where the
    // preview shows the page smaller than the bitmap.
    target->save();
    target->setRenderHint(QPainter::SmoothPixmapTransform, true);
    target->drawImage(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                      bitmap);
    target->restore();
}

void TPrintAdapter::Setup(Common::Print::TPrinter& printer) {
    printer.SetParentWindow(parent_);
    printer.SetTitle(Translation::Texts().Message.PVSimulation);
    printer.SetOrientation(true);
}

bool TPrintAdapter::Print() {
    Common::Print::TContent<TPrintAdapter> content(this, &TPrintAdapter::DrawPage);
    Common::Print::TPrinter printer;
    printer.SetContent(&content);
    Setup(printer);
    return Common::Print::PrintWithNotice(printer);
}

int TPrintAdapter::Preview() {
    Common::Print::TContent<TPrintAdapter> content(this, &TPrintAdapter::DrawPage);
    Common::Print::TPrinter printer;
    printer.SetContent(&content);
    Setup(printer);
    return printer.Preview();
}

} // namespace Cad::Fusezu
