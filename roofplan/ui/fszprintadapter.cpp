/*
 * Puts the roof plan on paper or in a preview window by way of an off-screen bitmap. Print and
 * Preview both go through Run, which hands a printer a content object that calls back DrawPage for
 * the page. DrawPage has Render draw the plan into a white bitmap, then stretches that onto the
 * page's print rectangle.
 */
#include "roofplan/ui/fszprintadapter.h"

#include "cadview/ui/draftpicturedraw.h"
#include "core/ui/print.h"
#include "core/ui/qtcanvas.h"
#include "localisation/transstring.h"
#include "roofplan/ui/fszeditor.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace Cad::Fusezu {

namespace {

constexpr long long kMaxPagePixels = 9000000;
constexpr int kLongSideCap = 3000;

} // namespace

void TPrintAdapter::PageBitmapSize(int width, int height, int& bitmapWidth, int& bitmapHeight) {
    // Negative sides become 0, which MakePageBitmap answers with a null image.
    bitmapWidth = width > 0 ? width : 0;
    bitmapHeight = height > 0 ? height : 0;
    if (static_cast<long long>(bitmapWidth) * bitmapHeight <= kMaxPagePixels) {
        return;
    }
    // The shorter side is scaled first, while the longer one still holds its old value. 7000 x
    // 4950 gives 4950 * 3000 / 7000 = 2121, so 3000 x 2121. The long long product keeps large
    // sides from overflowing int.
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

QImage TPrintAdapter::MakePageBitmap(const TRect& rect) {
    int width = 0;
    int height = 0;
    PageBitmapSize(rect.right - rect.left, rect.bottom - rect.top, width, height);
    if (width <= 0 || height <= 0) {
        return QImage();
    }
    // A new QImage holds uninitialised pixels, so it has to be filled before the plan is drawn.
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    return bitmap;
}

void TPrintAdapter::DrawPage(Common::Print::TPage& page) {
    const TRect rect = page.GetPrintRect();
    QPainter* target = page.GetPainter();
    QImage bitmap = MakePageBitmap(rect);
    if (bitmap.isNull() || !target) {
        return;
    }
    {
        // The block ends the painter on the bitmap before the bitmap is drawn to the page.
        QPainter painter(&bitmap);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        // The plan is laid out from 0,0 in bitmap pixels; the page offset enters only in
        // drawImage.
        Render(canvas, TRect(0, 0, bitmap.width(), bitmap.height()));
    }
    // Filtered, so the plan's one-pixel lines stay visible where the
    // preview shows the page smaller than the bitmap.
    target->save();
    target->setRenderHint(QPainter::SmoothPixmapTransform, true);
    target->drawImage(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                      bitmap);
    target->restore();
}

std::unique_ptr<Common::Print::TPrinter> TPrintAdapter::CreatePrinter(
    Common::Print::IContent* content) {
    auto printer = std::make_unique<Common::Print::TPrinter>();
    printer->SetContent(content);
    printer->SetParentWindow(parent_);
    printer->SetTitle(Translation::Texts().Message.PVSimulation);
    printer->SetOrientation(true);
    return printer;
}

int TPrintAdapter::Run(bool preview) {
    // Declared before the printer, which keeps a pointer to it, so it is destroyed after the
    // printer.
    Common::Print::TContent<TPrintAdapter> content(this, &TPrintAdapter::DrawPage);
    const std::unique_ptr<Common::Print::TPrinter> printer = CreatePrinter(&content);
    if (preview) {
        return printer->Preview();
    }
    return Common::Print::PrintWithNotice(*printer) ? 1 : 0;
}

bool TPrintAdapter::Print() {
    return Run(false) != 0;
}

int TPrintAdapter::Preview() {
    return Run(true);
}

} // namespace Cad::Fusezu
