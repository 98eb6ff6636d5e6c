#pragma once
// Draws report pages with a QPainter, alike on screen, printer and PDF. The
// painter works in layout units (1/96 inch) from the sheet's top-left corner;
// fonts get pixel sizes of points x 96/72, so a page looks the same whatever
// the device's resolution.

#include <string>

class QColor;
class QFont;
class QImage;
class QPainter;
class QPaintDevice;
class QPicture;
class QRectF;

namespace Report::Engine {
struct TPlaceholder;
struct TReport;
struct TReportFont;
struct TReportObject;
struct TReportPage;
} // namespace Report::Engine

namespace Report::Ui {

// The memo's inset from its frame, in layout units.
inline constexpr double MemoGapX = 2;
inline constexpr double MemoGapY = 1;

QColor ReportColor(unsigned color);
// The font with its pixel size; Japanese text falls back to the IPA fonts, and
// the Windows Japanese faces are mapped onto them.
QFont ReportFont(const Engine::TReportFont& font);
QFont PlaceholderFont(int points);
// The factor the memo's fonts are drawn with in the rectangle: 1 when its text
// stands inside (lines broken between words), smaller until it does.
double MemoFitScale(const Engine::TReportObject& memo, const QRectF& rect);

// Scales the painter so that a layout unit covers device / 96 device pixels.
void UseLayoutUnits(QPainter& painter, const QPaintDevice& device);

// The page's objects, bottom first, offset by the left and top margins. The
// paper itself is not filled.
void RenderPage(QPainter& painter, const Engine::TReportPage& page);
void RenderObject(QPainter& painter, const Engine::TReportObject& object);
// The placeholder's w x h drawing mapped onto target.
void RenderPlaceholder(QPainter& painter, const Engine::TPlaceholder& placeholder,
                       const QRectF& target);

// The page on white at scale pixels per layout unit.
QImage RenderPageImage(const Engine::TReportPage& page, double scale = 1.0);
// The page recorded, framed by the sheet.
QPicture RecordPage(const Engine::TReportPage& page);

} // namespace Report::Ui
