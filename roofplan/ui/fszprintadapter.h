#pragma once
// The roof-plan editor's printout: one landscape page titled with the
// program's name, the plan drawn into a bitmap of the page's printable
// rectangle (at most 9,000,000 pixels) and stretched onto it.

#include <memory>

class QImage;
class QWidget;
class TCanvas;
class TFszEditor;
struct TRect;

namespace Common::Print {
class IContent;
class TPage;
class TPrinter;
} // namespace Common::Print

namespace Cad::Fusezu {

class TPrintAdapter {
public:
    TPrintAdapter(TFszEditor& editor, QWidget* parent) : editor_(editor), parent_(parent) {}

    // The print dialog, the page, then the printed notice.
    bool Print();
    // The preview window; its modal result.
    int Preview();
    void DrawPage(Common::Print::TPage& page);

    // The bitmap for a printable rectangle: its size, or with more than
    // 9,000,000 pixels the longer side 3000 and the other in proportion.
    static void PageBitmapSize(int width, int height, int& bitmapWidth, int& bitmapHeight);
    // A white bitmap of that size for the rectangle; null for an empty one.
    static QImage MakePageBitmap(const TRect& rect);
    // The plan into the rectangle of the canvas.
    void Render(TCanvas& canvas, const TRect& rect);

private:
    // The print or the preview of one page, on a printer of its own.
    int Run(bool preview);
    // Landscape, titled with the program's name, drawing the content.
    std::unique_ptr<Common::Print::TPrinter> CreatePrinter(Common::Print::IContent* content);

    TFszEditor& editor_;
    QWidget* parent_;
};

} // namespace Cad::Fusezu
