/*
 * Paints the tool pictures in code: a number is looked up in a fixed table that gives a picture
 * and its idle or active state, and the picture is drawn into a fresh transparent pixmap that
 * becomes the icon. Nothing is cached, so each call for a listed number draws again. A new number
 * needs a row in the table; a new picture also needs an enumerator and a case in the switch. As
 * pixmaps need the running application object, icons can be asked for only once it exists.
 */
#include "roofplan/ui/fsztoolimages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {
namespace fsztoolimages_detail {

// Side of the square picture in pixels. The coordinates in Draw are written for 24 and nothing
// scales them, so another size here means new coordinates there.
constexpr int kToolImageSize = 24;

// What a picture shows; the active one of each is drawn in colour on a
// lighter ground.
enum class TToolPicture { None, Roof, Building, Modules, Rack, Dormer, Chimney, Structure, Area };

struct TToolImageEntry {
    int index;
    TToolPicture picture;
    bool active;
};

// Rows may stand in any order, as the lookup compares the index field; were a number listed twice,
// the first row would win.
constexpr TToolImageEntry kToolImages[] = {
    {FszToolImages::kModule, TToolPicture::Modules, false},
    {FszToolImages::kChimneyActive, TToolPicture::Chimney, true},
    {FszToolImages::kChimney, TToolPicture::Chimney, false},
    {FszToolImages::kDormerActive, TToolPicture::Dormer, true},
    {FszToolImages::kDormer, TToolPicture::Dormer, false},
    {FszToolImages::kArea, TToolPicture::Area, false},
    {FszToolImages::kModuleActive, TToolPicture::Modules, true},
    {FszToolImages::kRackActive, TToolPicture::Rack, true},
    {FszToolImages::kAreaActive, TToolPicture::Area, true},
    {FszToolImages::kRoofActive, TToolPicture::Roof, true},
    {FszToolImages::kRoof, TToolPicture::Roof, false},
    {FszToolImages::kBuilding, TToolPicture::Building, false},
    {FszToolImages::kBuildingActive, TToolPicture::Building, true},
    {FszToolImages::kStructure, TToolPicture::Structure, false},
    {FszToolImages::kStructureActive, TToolPicture::Structure, true},
};

// Draws in pixels with y running down. Pen and brush are set once before the switch, and a case
// that changes them does not restore them, so each picture needs a painter of its own.
void Draw(QPainter& p, TToolPicture picture, bool active) {
    const QColor ink = active ? QColor(0, 0, 160) : QColor(64, 64, 64);
    const QColor fill = active ? QColor(255, 220, 120) : QColor(210, 210, 210);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(fill);
    switch (picture) {
    case TToolPicture::Roof: {
        const QPolygonF house({{3, 12}, {12, 4}, {21, 12}, {18, 12}, {18, 20}, {6, 20}, {6, 12}});
        p.drawPolygon(house);
        break;
    }
    case TToolPicture::Building:
        p.drawRect(QRectF(4, 6, 16, 14));
        p.drawLine(QPointF(4, 9), QPointF(20, 9));
        break;
    case TToolPicture::Modules:
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                p.drawRect(QRectF(3 + 6 * c, 6 + 6 * r, 6, 6));
            }
        }
        break;
    case TToolPicture::Rack: {
        const QPolygonF panel({{3, 16}, {7, 6}, {21, 6}, {17, 16}});
        p.drawPolygon(panel);
        p.drawLine(QPointF(10, 16), QPointF(10, 20));
        p.drawLine(QPointF(17, 16), QPointF(17, 20));
        p.drawLine(QPointF(3, 20), QPointF(21, 20));
        break;
    }
    case TToolPicture::Dormer: {
        p.drawPolygon(QPolygonF({{2, 20}, {12, 6}, {22, 20}}));
        // The front is drawn second and in a lighter brush, so that it covers the middle of the
        // larger triangle and stands out from it.
        p.setBrush(active ? QColor(255, 255, 255) : QColor(240, 240, 240));
        p.drawPolygon(QPolygonF({{8, 20}, {8, 14}, {12, 11}, {16, 14}, {16, 20}}));
        break;
    }
    case TToolPicture::Chimney:
        p.drawPolygon(QPolygonF({{2, 20}, {12, 8}, {22, 20}}));
        p.drawRect(QRectF(15, 5, 4, 10));
        break;
    case TToolPicture::Structure:
        p.drawRect(QRectF(4, 12, 16, 8));
        p.drawRect(QRectF(8, 5, 8, 7));
        break;
    case TToolPicture::Area: {
        p.drawRect(QRectF(4, 4, 16, 16));
        p.setPen(QPen(ink, 1.0));
        for (int k = 0; k < 4; ++k) {
            p.drawLine(QPointF(4 + 4 * k, 20), QPointF(4, 20 - 4 * k));
            p.drawLine(QPointF(20, 4 + 4 * k), QPointF(4 + 4 * k, 4));
        }
        // The thick diagonal comes last to lie over the thin lines; it turns red only in the
        // active picture.
        p.setPen(QPen(active ? QColor(200, 0, 0) : ink, 2.0));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        break;
    }
    case TToolPicture::None:
        break;
    }
}

} // namespace fsztoolimages_detail
} // namespace

QIcon FszToolImage(int index) {
    for (const fsztoolimages_detail::TToolImageEntry& e : fsztoolimages_detail::kToolImages) {
        if (e.index != index) {
            continue;
        }
        QPixmap pixmap(fsztoolimages_detail::kToolImageSize, fsztoolimages_detail::kToolImageSize);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        fsztoolimages_detail::Draw(painter, e.picture, e.active);
        // Painting ends before the icon takes the pixmap, so no painter still holds the pixmap
        // when it is copied.
        painter.end();
        return QIcon(pixmap);
    }
    return QIcon();
}
