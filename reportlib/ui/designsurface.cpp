/*
 * Turns mouse, key and wheel input on the page sheet into edits of the designer's report, and
 * paints the sheet, its overlay and the rulers beside it. Two coordinate spaces meet here: object
 * space, in layout units from the margin corner, and surface pixels, which include zoom and
 * border; ToObject and ToSurface convert between them. A drag runs from press through moves to
 * release and keeps its state in gesture_, origin_ and changed_. Selection, page, zoom and undo
 * belong to the designer, so handlers read them afresh on each event. Changes are written straight
 * into the report's objects, after PushUndo, and announced through the designer's event callbacks.
 */
#include "reportlib/ui/designsurface.h"

#include "reportlib/engine/reportmodel.h"
#include "reportlib/ui/pagerenderer.h"
#include "reportlib/ui/reportdesigner.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Report::Ui {

using Engine::TReportObject;
using Engine::TReportPage;

namespace {

// The smallest size a resize leaves, in layout units.
constexpr double SurfaceMinSize = 1;
// The guide grid's step: half a centimetre.
constexpr double SurfaceGridStep = 96 / 2.54 / 2;

// Object-space rectangle, measured from the margin corner and not from the sheet's corner; it
// needs SurfaceRect before it is compared with pixels.
QRectF SurfaceObjectRect(const TReportObject& o) {
    return QRectF(o.Left, o.Top, o.Width, o.Height);
}

// Either flag alone blocks the move: rfDontModify covers moving and sizing, rfDontMove just
// moving.
bool SurfaceMayMove(const TReportObject& o) {
    return (o.Restrictions & (Engine::rfDontMove | Engine::rfDontModify)) == 0;
}

// The counterpart for sizing; an object with rfDontMove alone can still be resized, even by its
// left and top handles, which shift its corner.
bool SurfaceMaySize(const TReportObject& o) {
    return (o.Restrictions & (Engine::rfDontSize | Engine::rfDontModify)) == 0;
}

} // namespace

TDesignSurface::TDesignSurface(ReportDesigner& designer, QWidget* parent)
    : QWidget(parent), designer_(designer) {
    setObjectName(QStringLiteral("Workspace"));
    // Click and Tab both give focus; without it keyPressEvent would not get Delete and the arrow
    // keys.
    setFocusPolicy(Qt::StrongFocus);
    // Move events are needed with no button down too, so that the cursor can change while it
    // hovers over a handle.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // exposed area itself, which its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Has to run after a change of page, page size or zoom, since the widget's fixed size is derived
// from all three. Sizes are rounded up so that no fraction of the sheet is lost, and the border is
// added unscaled: a width of 794 at zoom 0.5 gives 397 + 40 = 437 pixels. With no current page a
// fallback size is used.
void TDesignSurface::Relayout() {
    const TReportPage* page = designer_.CurrentPage() < designer_.Report().Pages.size()
                                  ? &designer_.Report().Pages[designer_.CurrentPage()]
                                  : nullptr;
    const double w = page ? page->Width() : 794;
    const double h = page ? page->Height() : 1123;
    setFixedSize(static_cast<int>(std::ceil(w * designer_.Zoom())) + 2 * Border,
                 static_cast<int>(std::ceil(h * designer_.Zoom())) + 2 * Border);
    update();
}

// Undoes ToSurface step by step: border off, zoom out, margins off. At zoom 2 with a left margin
// of 40 units, surface x 120 gives (120 - 20) / 2 - 40 = 10. Pages.at throws when there is no
// current page, so the press, double-click and context menu handlers test for one first.
QPointF TDesignSurface::ToObject(const QPointF& surface) const {
    const TReportPage& page = designer_.Report().Pages.at(designer_.CurrentPage());
    return (surface - QPointF(Border, Border)) / designer_.Zoom() -
           QPointF(page.LeftMargin * Engine::UnitsPerMm, page.TopMargin * Engine::UnitsPerMm);
}

// Margins are added before the zoom and the border after it, because margins are layout units and
// the border is screen pixels. Keep this the exact inverse of ToObject, or clicks and handles
// drift away from the painted objects.
QPointF TDesignSurface::ToSurface(const QPointF& object) const {
    const TReportPage& page = designer_.Report().Pages.at(designer_.CurrentPage());
    return (object +
            QPointF(page.LeftMargin * Engine::UnitsPerMm, page.TopMargin * Engine::UnitsPerMm)) *
               designer_.Zoom() +
           QPointF(Border, Border);
}

// Mapping two opposite corners is enough, as the transform only scales and shifts.
QRectF TDesignSurface::SurfaceRect(const QRectF& objectRect) const {
    return QRectF(ToSurface(objectRect.topLeft()), ToSurface(objectRect.bottomRight()));
}

int TDesignSurface::ObjectAt(const QPointF& point) const {
    if (designer_.CurrentPage() >= designer_.Report().Pages.size()) {
        return -1;
    }
    const TReportPage& page = designer_.Report().Pages[designer_.CurrentPage()];
    // Objects are painted in list order, so the last one lies on top; searching backwards returns
    // the one the user sees where several overlap.
    for (int i = static_cast<int>(page.Objects.size()) - 1; i >= 0; --i) {
        if (SurfaceObjectRect(page.Objects[static_cast<std::size_t>(i)]).contains(point)) {
            return i;
        }
    }
    return -1;
}

// Gives the handle's square in surface pixels, so it keeps its size at every zoom. The two index
// tables pick one of three x and three y positions: handle 3 takes xs[2] and ys[1], the middle of
// the right side. The order is shared with mouseMoveEvent and UpdateCursor, so a change here must
// be made there too. With HandleHalf 3 the square is 7 pixels wide, centred on the point's pixel.
QRectF TDesignSurface::HandleRect(const QRectF& objectRect, int handle) const {
    const QRectF r = SurfaceRect(objectRect);
    const double xs[3] = {r.left(), r.center().x(), r.right()};
    const double ys[3] = {r.top(), r.center().y(), r.bottom()};
    // Clockwise from the top left: 0 TL, 1 T, 2 TR, 3 R, 4 BR, 5 B, 6 BL, 7 L.
    static constexpr int cx[8] = {0, 1, 2, 2, 2, 1, 0, 0};
    static constexpr int cy[8] = {0, 0, 0, 1, 2, 2, 2, 1};
    const QPointF c(xs[cx[handle]], ys[cy[handle]]);
    return QRectF(c.x() - HandleHalf, c.y() - HandleHalf, 2 * HandleHalf + 1, 2 * HandleHalf + 1);
}

// Handles work for a single selected object only; a group shows them but cannot be resized by
// mouse.
int TDesignSurface::HandleAt(const QPointF& surface) const {
    const std::vector<TReportObject*> selected = designer_.SelectedObjects();
    if (selected.size() != 1) {
        return -1;
    }
    // The hit area is one pixel larger on each side than the painted square. On a tiny object the
    // handles overlap and the lowest number wins, so the top left corner comes first.
    for (int h = 0; h < 8; ++h) {
        if (HandleRect(SurfaceObjectRect(*selected.front()), h)
                .adjusted(-1, -1, 1, 1)
                .contains(surface)) {
            return h;
        }
    }
    return -1;
}

void TDesignSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Painted before the page test, so the widget is covered even when there is no page to show.
    painter.fillRect(event->rect(), QColor(128, 128, 128));
    if (designer_.CurrentPage() >= designer_.Report().Pages.size()) {
        return;
    }
    const TReportPage& page = designer_.Report().Pages[designer_.CurrentPage()];
    const double zoom = designer_.Zoom();
    painter.save();
    painter.translate(Border, Border);
    painter.scale(zoom, zoom);
    const QRectF sheet(0, 0, page.Width(), page.Height());
    // The drop shadow's offset is divided by the zoom because the painter is scaled: at zoom 2 it
    // is 1.5 units, which again makes 3 pixels.
    painter.fillRect(sheet.translated(3 / zoom, 3 / zoom), QColor(64, 64, 64));
    painter.fillRect(sheet, Qt::white);
    const QRectF area(page.LeftMargin * Engine::UnitsPerMm, page.TopMargin * Engine::UnitsPerMm,
                      page.Width() - (page.LeftMargin + page.RightMargin) * Engine::UnitsPerMm,
                      page.Height() - (page.TopMargin + page.BottomMargin) * Engine::UnitsPerMm);
    // Cosmetic pens keep lines one pixel wide under the scaled painter. The lines start one step
    // inside the printable area and stop before its far edge, leaving the edges to the dashed
    // margin rectangle.
    if (designer_.ShowGuides()) {
        QPen grid(QColor(225, 225, 225));
        grid.setCosmetic(true);
        painter.setPen(grid);
        for (double x = area.left() + SurfaceGridStep; x < area.right(); x += SurfaceGridStep) {
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        }
        for (double y = area.top() + SurfaceGridStep; y < area.bottom(); y += SurfaceGridStep) {
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
    }
    QPen margin(QColor(160, 160, 160), 1, Qt::DashLine);
    margin.setCosmetic(true);
    painter.setPen(margin);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    // RenderPage shifts by the margins itself and restores the painter, so it is called in sheet
    // coordinates; the outlines below need the same shift made again.
    RenderPage(painter, page);
    // Objects without a frame get a faint outline, so that they can be found.
    painter.translate(area.topLeft());
    QPen outline(QColor(170, 170, 170), 1, Qt::DotLine);
    outline.setCosmetic(true);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    for (const TReportObject& o : page.Objects) {
        // An object with all four sides framed is already visible through RenderFrame; one with
        // some sides missing still gets the outline.
        if (o.Frame != Engine::AllFrameSides) {
            painter.drawRect(SurfaceObjectRect(o));
        }
    }
    // Back to plain surface pixels, the space that HandleRect and band_ use.
    painter.restore();

    // The overlay: handles of the selection and the rubber band.
    painter.setPen(Qt::black);
    const std::vector<std::size_t>& selection = designer_.Selection();
    for (const std::size_t i : selection) {
        // The selection holds indices into the page's object list; one beyond the list's end is
        // skipped rather than read.
        if (i >= page.Objects.size()) {
            continue;
        }
        const QRectF r = SurfaceObjectRect(page.Objects[i]);
        for (int h = 0; h < 8; ++h) {
            // Black handles mark the single selection that HandleAt accepts, grey ones a group
            // that can be moved but not resized by mouse.
            painter.fillRect(HandleRect(r, h), selection.size() == 1 ? Qt::black : Qt::darkGray);
        }
    }
    if (gesture_ == TGesture::Band) {
        QPen band(Qt::black, 1, Qt::DotLine);
        painter.setPen(band);
        painter.drawRect(band_.normalized());
    }
}

// Chooses the gesture that the following moves carry out, testing handles first, then objects,
// then empty ground. The selection is edited in place here, and SelectionChanged is raised on
// release. No undo step is made yet, since a plain click changes no object.
void TDesignSurface::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() != Qt::LeftButton ||
        designer_.CurrentPage() >= designer_.Report().Pages.size()) {
        return;
    }
    const QPointF surface = event->position();
    start_ = ToObject(surface);
    startSurface_ = surface;
    changed_ = false;
    origin_.clear();
    std::vector<std::size_t>& selection = designer_.Selection();
    // Handles come before objects because half of each handle lies outside its object, where
    // another object or empty ground would take the click.
    const int handle = HandleAt(surface);
    if (handle >= 0) {
        gesture_ = TGesture::Resize;
        handle_ = handle;
        // A resize works from this one rectangle for its whole duration; HandleAt has already
        // ensured that exactly one object is selected.
        origin_.push_back(SurfaceObjectRect(*designer_.SelectedObjects().front()));
        return;
    }
    const int hit = ObjectAt(start_);
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    if (hit >= 0) {
        const auto at =
            std::find(selection.begin(), selection.end(), static_cast<std::size_t>(hit));
        // Shift toggles the object in the selection and starts no drag, so a shaky shift-click
        // moves nothing.
        if (shift) {
            if (at == selection.end()) {
                selection.push_back(static_cast<std::size_t>(hit));
            } else {
                selection.erase(at);
            }
            gesture_ = TGesture::None;
            update();
            return;
        }
        // A click on an object that is already selected keeps the whole selection, which lets a
        // group be dragged by any of its members.
        if (at == selection.end()) {
            selection = {static_cast<std::size_t>(hit)};
        }
        gesture_ = TGesture::Move;
        // origin_ runs parallel to SelectedObjects: entry k is the starting place of the k-th
        // selected object.
        for (const TReportObject* o : designer_.SelectedObjects()) {
            origin_.push_back(SurfaceObjectRect(*o));
        }
        update();
        return;
    }
    // With Shift the old selection stays, and the band adds to it on release.
    if (!shift) {
        selection.clear();
    }
    gesture_ = TGesture::Band;
    band_ = QRectF(surface, surface);
    update();
}

void TDesignSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPointF surface = event->position();
    // No drag is running, so the move is only a hover.
    if (gesture_ == TGesture::None) {
        UpdateCursor(surface);
        return;
    }
    // The band may have negative width or height while it is dragged up or left; it is normalised
    // where it is painted and where it is evaluated.
    if (gesture_ == TGesture::Band) {
        band_.setBottomRight(surface);
        update();
        return;
    }
    // The distance is in layout units and counts from the press, not from the last move: 10 pixels
    // at zoom 2 are 5 units.
    const QPointF d = ToObject(surface) - start_;
    // A movement of less than 2 pixels, x and y added, counts as a click: one pixel sideways does
    // nothing, one sideways and one down starts the drag. Once something has changed the test is
    // off, so an object can be dragged right back to its start.
    if (!changed_ && (surface - startSurface_).manhattanLength() < 2) {
        return;
    }
    std::vector<TReportObject*> selected = designer_.SelectedObjects();
    // If the selection's size changed during the drag, origin_ no longer pairs with it by index
    // and the move is ignored.
    if (selected.size() != origin_.size()) {
        return;
    }
    if (gesture_ == TGesture::Move) {
        // One locked object holds back the whole group, which keeps the objects' relative places.
        // The test comes before PushUndo, so a refused drag leaves no undo step.
        if (!std::all_of(selected.begin(), selected.end(),
                         [](const TReportObject* o) { return SurfaceMayMove(*o); })) {
            return;
        }
        // The first real change saves the undo state, before anything is written; later moves of
        // the same drag add to that one step.
        if (!changed_) {
            designer_.PushUndo();
            changed_ = true;
            // The pointers are fetched again after PushUndo, so the loop writes to the objects as
            // they stand after the undo step was taken.
            selected = designer_.SelectedObjects();
        }
        for (std::size_t k = 0; k < selected.size(); ++k) {
            // Positions are worked out from the origin each time, so rounding never builds up:
            // from 10, a distance of 3.4 gives 13 and 3.6 gives 14, however many moves lie
            // between.
            selected[k]->Left = std::round(origin_[k].left() + d.x());
            selected[k]->Top = std::round(origin_[k].top() + d.y());
        }
    } else {
        TReportObject& o = *selected.front();
        if (!SurfaceMaySize(o)) {
            return;
        }
        if (!changed_) {
            designer_.PushUndo();
            changed_ = true;
        }
        QRectF r = origin_.front();
        double left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
        // Corner handles set one horizontal and one vertical flag, side handles a single one.
        // Handle 6, bottom left, moves the left and bottom edges and leaves the other two where
        // they were.
        const bool moveLeft = handle_ == 0 || handle_ == 6 || handle_ == 7;
        const bool moveRight = handle_ == 2 || handle_ == 3 || handle_ == 4;
        const bool moveTop = handle_ == 0 || handle_ == 1 || handle_ == 2;
        const bool moveBottom = handle_ == 4 || handle_ == 5 || handle_ == 6;
        if (moveLeft) {
            // The dragged edge stops one unit short of the opposite edge, so an object cannot be
            // turned inside out. With edges at 10 and 50, dragging the left one by 60 asks for 70
            // but gets 49, a width of 1.
            left = std::min(std::round(left + d.x()), right - SurfaceMinSize);
        }
        if (moveRight) {
            right = std::max(std::round(right + d.x()), left + SurfaceMinSize);
        }
        if (moveTop) {
            top = std::min(std::round(top + d.y()), bottom - SurfaceMinSize);
        }
        if (moveBottom) {
            bottom = std::max(std::round(bottom + d.y()), top + SurfaceMinSize);
        }
        o.Left = left;
        o.Top = top;
        o.Width = right - left;
        o.Height = bottom - top;
    }
    update();
}

void TDesignSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The gesture ends before any callback runs, so a handler that leads back into this widget
    // finds no drag in progress.
    const TGesture gesture = gesture_;
    gesture_ = TGesture::None;
    if (gesture == TGesture::Band) {
        const QRectF band = band_.normalized();
        const TReportPage& page = designer_.Report().Pages.at(designer_.CurrentPage());
        std::vector<std::size_t>& selection = designer_.Selection();
        // A band of at most 2 pixels in both directions is treated as a click on empty ground.
        // Otherwise each object the band touches is added, even when only partly covered, and the
        // search keeps an index kept by Shift from being entered twice.
        if (band.width() > 2 || band.height() > 2) {
            for (std::size_t i = 0; i < page.Objects.size(); ++i) {
                // Compared in surface pixels, because band_ is kept in them.
                if (SurfaceRect(SurfaceObjectRect(page.Objects[i])).intersects(band) &&
                    std::find(selection.begin(), selection.end(), i) == selection.end()) {
                    selection.push_back(i);
                }
            }
        }
    }
    update();
    // changed_ is set only by a move or resize that wrote to an object, so clicks and bands report
    // no modification.
    if (changed_ && designer_.Events().Modify) {
        designer_.Events().Modify();
    }
    changed_ = false;
    if (designer_.Events().SelectionChanged) {
        designer_.Events().SelectionChanged();
    }
}

// Selects the object under the pointer alone, or nothing on empty ground, before DblClick runs, so
// that its handler can act on the selection. DblClick is raised in both cases.
void TDesignSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton ||
        designer_.CurrentPage() >= designer_.Report().Pages.size()) {
        return;
    }
    const int hit = ObjectAt(ToObject(event->position()));
    designer_.Select(hit >= 0 ? std::vector<std::size_t>{static_cast<std::size_t>(hit)}
                              : std::vector<std::size_t>{});
    // The button's release still follows a double-click; with no gesture set it can neither move
    // objects nor evaluate a band.
    gesture_ = TGesture::None;
    if (designer_.Events().SelectionChanged) {
        designer_.Events().SelectionChanged();
    }
    if (designer_.Events().DblClick) {
        designer_.Events().DblClick();
    }
}

void TDesignSurface::contextMenuEvent(QContextMenuEvent* event) {
    if (designer_.CurrentPage() >= designer_.Report().Pages.size()) {
        return;
    }
    const int hit = ObjectAt(ToObject(event->pos()));
    std::vector<std::size_t>& selection = designer_.Selection();
    // Right-clicking inside the selection keeps it, so a menu command applies to the whole group;
    // an unselected object replaces the selection, and empty ground clears it.
    if (hit >= 0 && std::find(selection.begin(), selection.end(), static_cast<std::size_t>(hit)) ==
                        selection.end()) {
        selection = {static_cast<std::size_t>(hit)};
    } else if (hit < 0) {
        selection.clear();
    }
    update();
    if (designer_.Events().SelectionChanged) {
        designer_.Events().SelectionChanged();
    }
    if (designer_.Events().Popup) {
        designer_.Events().Popup();
    }
    // Shown after both callbacks, so handlers can adjust the menu to the new selection first.
    // popup returns at once and does not wait for a choice.
    designer_.PopupMenu()->popup(event->globalPos());
}

void TDesignSurface::Nudge(double dx, double dy, bool size) {
    std::vector<TReportObject*> selected = designer_.SelectedObjects();
    if (selected.empty()) {
        return;
    }
    const auto allowed = [size](const TReportObject* o) {
        return size ? SurfaceMaySize(*o) : SurfaceMayMove(*o);
    };
    // All or nothing, as with dragging: a single restricted object stops the step, and no undo
    // state is saved.
    if (!std::all_of(selected.begin(), selected.end(), allowed)) {
        return;
    }
    // Every accepted key press is an undo step of its own, auto-repeats included.
    designer_.PushUndo();
    selected = designer_.SelectedObjects();
    for (TReportObject* o : selected) {
        if (size) {
            // Both dimensions are clamped at the minimum: width 5 with dx -10 gives max(1, -5) =
            // 1.
            o->Width = std::max(SurfaceMinSize, o->Width + dx);
            o->Height = std::max(SurfaceMinSize, o->Height + dy);
        } else {
            o->Left += dx;
            o->Top += dy;
        }
    }
    update();
    if (designer_.Events().Modify) {
        designer_.Events().Modify();
    }
    if (designer_.Events().SelectionChanged) {
        designer_.Events().SelectionChanged();
    }
}

void TDesignSurface::keyPressEvent(QKeyEvent* event) {
    // Shift switches from moving to sizing and Ctrl from 1 unit to 10, and they combine:
    // Ctrl+Shift+Right widens the selection by 10 units.
    const bool size = (event->modifiers() & Qt::ShiftModifier) != 0;
    const double step = (event->modifiers() & Qt::ControlModifier) ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Delete:
        designer_.RunCommand("DeleteCmd");
        return;
    case Qt::Key_Left:
        Nudge(-step, 0, size);
        return;
    case Qt::Key_Right:
        Nudge(step, 0, size);
        return;
    case Qt::Key_Up:
        Nudge(0, -step, size);
        return;
    case Qt::Key_Down:
        Nudge(0, step, size);
        return;
    default:
        // The base class ignores keys it does not use, which passes them on to the parent widget.
        QWidget::keyPressEvent(event);
    }
}

void TDesignSurface::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Without Ctrl the event is left to the parent, which can scroll with it.
        event->ignore();
        return;
    }
    // Compared as whole percent, so that a zoom such as 1.1, which is not exact in binary, equals
    // its own step and is not chosen again as the next one.
    const int percent = static_cast<int>(std::lround(designer_.Zoom() * 100));
    const int* steps = DesignZoomSteps;
    const int count = static_cast<int>(std::size(DesignZoomSteps));
    int next = percent;
    // Takes the nearest step beyond the present zoom in the wheel's direction, also from a zoom
    // between two steps. Both searches rely on DesignZoomSteps being in ascending order. At the
    // end of the table next stays at the present percentage.
    if (event->angleDelta().y() > 0) {
        for (int i = 0; i < count; ++i) {
            if (steps[i] > percent) {
                next = steps[i];
                break;
            }
        }
    } else {
        for (int i = count - 1; i >= 0; --i) {
            if (steps[i] < percent) {
                next = steps[i];
                break;
            }
        }
    }
    designer_.SetZoom(next / 100.0);
    event->accept();
}

void TDesignSurface::UpdateCursor(const QPointF& surface) {
    // Indexed by handle number in HandleRect's order; opposite handles share a shape, such as 0
    // and 4 on the falling diagonal.
    static const Qt::CursorShape shapes[8] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    const int h = HandleAt(surface);
    setCursor(h >= 0 ? shapes[h] : Qt::ArrowCursor);
}

TDesignRuler::TDesignRuler(ReportDesigner& designer, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), designer_(designer), orientation_(orientation) {
    // One class serves both directions; only the thickness is fixed, and the length is left to the
    // layout.
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("HorizontalRuler")
                                                : QStringLiteral("VerticalRuler"));
    if (orientation == Qt::Horizontal) {
        setFixedHeight(Thickness);
    } else {
        setFixedWidth(Thickness);
    }
}

void TDesignRuler::SetOffset(int offset) {
    // A scroll that does not change this ruler's offset costs no repaint.
    if (offset != offset_) {
        offset_ = offset;
        update();
    }
}

QSize TDesignRuler::sizeHint() const {
    return QSize(Thickness, Thickness);
}

void TDesignRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(240, 240, 240));
    painter.setPen(QColor(120, 120, 120));
    if (designer_.CurrentPage() >= designer_.Report().Pages.size()) {
        return;
    }
    const TReportPage& page = designer_.Report().Pages[designer_.CurrentPage()];
    const bool horizontal = orientation_ == Qt::Horizontal;
    const double zoom = designer_.Zoom();
    const double unitsPerCm = 96 / 2.54;
    // Centimetres from the sheet's corner; the margin's edge in a darker shade.
    const double marginPixels =
        (horizontal ? page.LeftMargin : page.TopMargin) * Engine::UnitsPerMm * zoom;
    // Must match the surface's border, or the scale slips against the sheet. Scrolled by 50
    // pixels, the sheet's corner lies at 20 - 50 = -30, and at zoom 1 the 1 cm tick stands at
    // about 7.8.
    const double origin = TDesignSurface::Border - offset_;
    const double length = (horizontal ? page.Width() : page.Height());
    QFont font = this->font();
    font.setPixelSize(9);
    painter.setFont(font);
    // Counts whole millimetres and derives each position from the count, so that no rounding error
    // adds up along the ruler.
    for (int mm = 0; mm * unitsPerCm / 10 <= length; ++mm) {
        const double p = origin + mm * unitsPerCm / 10 * zoom;
        // Tick lengths in pixels: 30 mm gets 10, 25 mm gets 6 and 27 mm gets 3.
        const int tick = mm % 10 == 0 ? 10 : (mm % 5 == 0 ? 6 : 3);
        // Below half zoom the millimetre ticks would stand less than 2 pixels apart, so only whole
        // centimetres are drawn.
        if (mm % 10 != 0 && zoom < 0.5) {
            continue;
        }
        if (horizontal) {
            painter.drawLine(QPointF(p, Thickness), QPointF(p, Thickness - tick));
            if (mm % 10 == 0 && mm > 0) {
                painter.drawText(QPointF(p + 2, 9), QString::number(mm / 10));
            }
        } else {
            painter.drawLine(QPointF(Thickness, p), QPointF(Thickness - tick, p));
            if (mm % 10 == 0 && mm > 0) {
                painter.drawText(QPointF(2, p + 10), QString::number(mm / 10));
            }
        }
    }
    // Drawn last and across the full thickness, so the margin mark lies over ticks and numbers.
    painter.setPen(QColor(200, 60, 60));
    const double m = origin + marginPixels;
    if (horizontal) {
        painter.drawLine(QPointF(m, 0), QPointF(m, Thickness));
    } else {
        painter.drawLine(QPointF(0, m), QPointF(Thickness, m));
    }
}

} // namespace Report::Ui
