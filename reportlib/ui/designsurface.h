#pragma once
// The designer's page surface: paper, margins, the guide grid and the
// objects drawn by the page renderer in paintEvent; the selection with its
// handles and the rubber band as an overlay of the same paint. Click,
// shift-click, band select, drag move, eight-handle resize (honouring the
// objects' restrictions), Delete, arrow nudge and Ctrl+wheel zoom. Each
// finished gesture that changed objects made one undo step before its first
// change and reports Modify; every click reports SelectionChanged.

#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <vector>

namespace Report::Ui {

class ReportDesigner;

class TDesignSurface : public QWidget {
public:
    // Grey border around the sheet, in screen pixels.
    static constexpr int Border = 20;
    // Half the size of a handle, in screen pixels.
    static constexpr int HandleHalf = 3;

    TDesignSurface(ReportDesigner& designer, QWidget* parent);

    // Resizes to the current page at the designer's zoom and repaints.
    void Relayout();
    // The object space of a surface position (layout units from the margin corner).
    QPointF ToObject(const QPointF& surface) const;
    QPointF ToSurface(const QPointF& object) const;
    // The topmost object under an object-space point; -1 none.
    int ObjectAt(const QPointF& point) const;
    // The handle (0 to 7: corners and sides clockwise from the top left) of
    // the one selected object under a surface position; -1 none.
    int HandleAt(const QPointF& surface) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class TGesture { None, Move, Resize, Band };
    QRectF HandleRect(const QRectF& objectRect, int handle) const;
    QRectF SurfaceRect(const QRectF& objectRect) const;
    // Moves (dx, dy) or sizes (dw, dh) the selection by a key; one undo step.
    void Nudge(double dx, double dy, bool size);
    void UpdateCursor(const QPointF& surface);

    ReportDesigner& designer_;
    TGesture gesture_ = TGesture::None;
    QPointF start_;        // object space
    QPointF startSurface_; // surface pixels
    QRectF band_;          // surface pixels
    int handle_ = -1;
    bool changed_ = false;
    std::vector<QRectF> origin_; // the selection's rects at the gesture's start
};

// A ruler beside the surface, in centimetres, following its scrolling.
class TDesignRuler : public QWidget {
public:
    static constexpr int Thickness = 20;
    TDesignRuler(ReportDesigner& designer, Qt::Orientation orientation, QWidget* parent);
    // The surface pixel at the ruler's start (the scroll position).
    void SetOffset(int offset);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReportDesigner& designer_;
    Qt::Orientation orientation_;
    int offset_ = 0;
};

} // namespace Report::Ui
