#pragma once
// Annotation entities: drawing items laid over the CAD view that are not model
// objects. They cast no shadow, take part in no calculation, have no undo and
// are not saved with the project. The only kind is the polyline: 3D points
// joined by lines, each point marked by a small circle.

#include "core/canvasbackend.h"
#include "core/point.h"

#include <functional>
#include <memory>
#include <vector>

class TCanvas;
class Tkage;

namespace Zuzi {

class TEntity {
public:
    virtual ~TEntity() = default;

    // (0, 0, 0) outside the points.
    virtual TPoint3 GetPoint(int index) const;
    virtual int GetPointCount() const;
    // Takes what the other entity holds when it is of the same kind.
    virtual void Assign(const TEntity& other);
    // On the canvas through the document's world-to-screen projection.
    virtual void Draw(TCanvas& canvas, const Tkage& document) const = 0;
    // Whether the mouse point (client pixels) lies on the entity.
    virtual bool HitTest(const TPoint2& mouse, const Tkage& document) const = 0;

protected:
    TEntity() = default;
    TEntity(const TEntity&) = default;
    TEntity& operator=(const TEntity&) = default;
};

class TPolyLine : public TEntity {
public:
    // A mouse point closer than this to a segment hits the polyline.
    static constexpr double kHitDistance = 5.0;

    TCanvasPen Pen;              // the lines and the outline of the point circles
    TCanvasBrush Brush;          // the inside of the point circles
    std::vector<TPoint3> Points; // model coordinates (y north), metres
    int PointSize = 3;           // radius of the point circles, pixels

    TPolyLine() = default;
    TPolyLine(const TPolyLine&) = default;
    TPolyLine& operator=(const TPolyLine&) = default;

    TPoint3 GetPoint(int index) const override;
    int GetPointCount() const override { return static_cast<int>(Points.size()); }
    void Assign(const TEntity& other) override;
    // Nothing without points; no lines with pen width 0, no circles with
    // point size 0. Points that do not map to the screen are left out.
    void Draw(TCanvas& canvas, const Tkage& document) const override;
    // Below kHitDistance from a segment; a polyline of one point is never hit.
    bool HitTest(const TPoint2& mouse, const Tkage& document) const override;
};

// The entity edit dialog, installed by the program: shows the dialog of the
// entity's kind modally on a working copy and returns its modal result (1 OK,
// 2 Cancel). On OK, edited receives the dialog's entity, or stays null when
// the user pressed Delete.
using TEntityEditor = std::function<int(const TEntity& entity, std::unique_ptr<TEntity>& edited)>;

} // namespace Zuzi
