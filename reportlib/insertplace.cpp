// Where the editor puts a new object: on a free place of the page.

#include "reportlib/reporteditor.h"

#include <algorithm>

namespace Report::Custom {

namespace {

// The step of the search, the offset of an object put over others.
constexpr double kPlaceStep = 12;

bool Covers(const Engine::TReportObject& o, double left, double top, double width, double height) {
    return left < o.Left + o.Width && o.Left < left + width && top < o.Top + o.Height &&
           o.Top < top + height;
}

bool Free(const Engine::TReportPage& page, double left, double top, double width, double height) {
    return std::none_of(page.Objects.begin(), page.Objects.end(),
                        [&](const Engine::TReportObject& o) {
                            return Covers(o, left, top, width, height);
                        });
}

} // namespace

TInsertPlace TReportEditor::PlaceNewObject(const Engine::TReportPage& page, double width,
                                           double height, double left, double top) {
    // The paper beyond the printable area's corner, where objects are placed
    // from.
    const double areaWidth = page.Width() - page.LeftMargin * Engine::UnitsPerMm;
    const double areaHeight = page.Height() - page.TopMargin * Engine::UnitsPerMm;
    // Reading order from the usual place, then from the area's corner.
    for (const TInsertPlace from : {TInsertPlace{left, top}, TInsertPlace{0, 0}}) {
        for (double y = from.Top; y + height <= areaHeight; y += kPlaceStep) {
            for (double x = from.Left; x + width <= areaWidth; x += kPlaceStep) {
                if (Free(page, x, y, width, height)) {
                    return {x, y};
                }
            }
        }
    }
    // A page without room: over the others, each a step further.
    AdvanceInsertOffset();
    return {left + InsertOffsetX, top + InsertOffsetY};
}

} // namespace Report::Custom
