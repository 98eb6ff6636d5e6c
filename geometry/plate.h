#pragma once
// The planar polygon face from which every model object is built. A plate has
// two vertex lists of the same length: the world points in model coordinates
// (y stored negated, as the model keeps it) and the view points after a view
// transform, on which drawing, containment, clipping and the edge equations
// work. Beside the geometry it records what it is, where it came from and how
// it is drawn. The polygon is closed implicitly; no vertex repeats the first.
//
// Indexes are not validated: callers keep 0 <= i < count. A count larger
// than the capacity (SetPointCount, SetRect) grows the arrays first.

#include "core/color.h"
#include "core/point.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class TCanvas;
class TClipContext;
class TColorSetting;
class TDvkCanvas;
class TLine2;
struct TViewTurn;
class Tbuttai;
struct TPlateDrawModes;
enum TBrushStyle : int;
enum TPenStyle : int;
enum class TEditCursor : int16_t;

class Tplate {
public:
    static constexpr int32_t kDefaultCapacity = 30;

    // Plate kinds other than the object kinds of the faces.
    enum : int32_t {
        kKindModule = 1,
        kKindShadow = 2,
        kKindSite = 3,
        kKindReflectedLight = 8,
        kKindReflectionMonitor = 12,
        kKindHeightLine = 13,
    };
    // Link roles.
    enum : int32_t {
        kLinkNone = -1,
        kLinkBaseFace = 0,
        kLinkWall = 1,
        kLinkAttached = 2,
        kLinkPlanTop = 3,
        kLinkHouseTop = 4,
    };

    // World points, written directly by the object kinds.
    std::vector<TPoint3> points;
    // Per edge i (view point i to i + 1, the last closing back to 0): slope and
    // intercept of its line in the view plane; a vertical edge has slope 0 and
    // its x as intercept.
    std::vector<double> edgeSlope;
    std::vector<double> edgeIntercept;
    bool inShadow = false;
    int32_t kind = 0;
    int32_t serial = 0;       // running number over the model; clipping skips equal serials
    int32_t objectKind = 0;   // kind id of the object the plate was made from
    int32_t objectIndex = 0;  // index of that object at the last rebuild
    int32_t plateIndex = 0;   // index in its owner's plate array
    Tbuttai* owner = nullptr; // not owned
    bool backFacing = false;  // a module face whose front does not face the sun
    bool auxFlag = false;     // carried to derived faces by the reflected-light calculation
    int32_t hostSerial = -1;  // serial of the face this one was laid out on
    TColor color = 0;
    TColor shadeColor = 0;
    int32_t linkRole = kLinkNone;
    int32_t linkKey1 = -1; // id of the object owning the base face
    int32_t linkKey2 = -1; // index of the base face in that object

    Tplate() : Tplate(kDefaultCapacity) {}
    explicit Tplate(int32_t capacity);
    Tplate(TPoint2 corner1, TPoint2 corner2);
    // The copy's capacity is exactly the source's count.
    Tplate(const Tplate& other);
    Tplate& operator=(const Tplate& other);
    ~Tplate() = default;

    // Storage. Init empties the plate and resets every attribute but the owner.
    void Init(int32_t capacity);
    void FreeArrays();
    // New zeroed arrays; the vertices are lost.
    void Allocate(int32_t capacity);
    // Keeps the vertices; never below the count.
    void Reserve(int32_t capacity);
    void SetPointCount(int32_t count);
    int32_t GetCapacity() const { return capacity_; }
    int32_t GetPointCount() const { return count_; }

    void CopyFrom(const Tplate& other) { *this = other; }

    // Vertex access.
    void SetPoint(int32_t i, const TPoint3& p) { points[static_cast<std::size_t>(i)] = p; }
    TPoint3& GetViewPoint(int32_t i) { return viewPoints_[static_cast<std::size_t>(i)]; }
    const TPoint3& GetViewPoint(int32_t i) const {
        return viewPoints_[static_cast<std::size_t>(i)];
    }
    void SetViewPoint(int32_t i, const TPoint3& p);
    // For direct writing: the bounds are marked out of date in advance.
    TPoint3* EditViewPoints();
    TPoint3* GetViewPoints() { return EditViewPoints(); }
    const TPoint3* GetViewPoints() const { return viewPoints_.data(); }
    // Sets x and y, keeps z; grows the arrays when i lies beyond them.
    void SetViewPointXY(int32_t i, TPoint2 p);
    void AppendViewPointXY(TPoint2 p);
    void AppendViewPoint(const TPoint3& p);
    // x and y of the first n view points (n cut to the list); reversed when
    // makeClockwise is set and the polygon runs counter-clockwise.
    void SetViewPoints(int32_t n, const std::vector<TPoint2>& pts, bool makeClockwise);
    // World points; view points are not touched.
    void SetPoints(std::initializer_list<TPoint3> pts);
    // Count 4, view points (x1, y1), (x1, y2), (x2, y2), (x2, y1).
    void SetRect(double x1, double y1, double x2, double y2);
    void SetRect(TPoint2 corner1, TPoint2 corner2) {
        SetRect(corner1.x, corner1.y, corner2.x, corner2.y);
    }
    // Reverses both vertex lists and recomputes the edge equations.
    void Reverse();
    // Cyclic vertex index; 0 for an empty plate.
    int32_t WrapIndex(int32_t i) const {
        if (count_ <= 0) {
            return 0;
        }
        // Most callers step one or two past an index in range: no division.
        if (i >= 0 && i < count_) {
            return i;
        }
        if (i >= count_ && i - count_ < count_) {
            return i - count_;
        }
        const int32_t r = i % count_;
        return r < 0 ? r + count_ : r;
    }

    // Between the two lists. With flipY the view y is the negated world y.
    void CopyPointsToView(bool flipY);
    void CopyViewToPoints();

    // Bounds of the view points, cached until the view points change.
    // The getters are inline: the clipper and the shadow calculator call them in
    // their innermost loops.
    void UpdateBounds() const;
    double GetMinX() const { return Bounded(minX_); }
    double GetMaxX() const { return Bounded(maxX_); }
    double GetMinY() const { return Bounded(minY_); }
    double GetMaxY() const { return Bounded(maxY_); }
    double GetMinZ() const { return Bounded(minZ_); }
    double GetMaxZ() const { return Bounded(maxZ_); }
    double GetMeanZ() const { return Bounded(meanZ_); }

    // Plane measures.
    // Area of the world polygon; 0 for fewer than 3 points.
    double GetArea() const;
    // The view polygon runs clockwise (negative signed area); with
    // excludeDegenerate a degenerate face never counts.
    bool IsClockwise(bool excludeDegenerate) const;
    // The view polygon is a sliver.
    bool IsThin() const;
    // The face has no usable area in the view.
    bool IsDegenerate() const;
    // Slope and intercept of every view edge; removeCollinear also drops vertices
    // on the line through their neighbours. 0 nothing removed, 1 removed,
    // -1 the face collapsed below 3 vertices (and is emptied).
    int CalcEdgeEquations(bool removeCollinear);
    void UpdateEdgeEquations() { CalcEdgeEquations(false); }

    // Unit normal of the world polygon by the right-hand rule of the point
    // order; (0, 0, 0) when it vanishes.
    TPoint3 GetUnitNormal() const;
    // a x + b y + c z + d = 0 with (a, b, c) the unit normal; the outputs are not
    // written for fewer than 3 points.
    void GetPlaneEquation(double& a, double& b, double& c, double& d) const;

    // View transforms (platetransform.cpp). A turn a about the vertical axis
    // through the centre, given in display y (the stored point (cx, -cy)), then
    // a tilt b; radians.
    void RotateView(double a, double b, double cx, double cy);
    // The same with the turn's cosines and sines taken once for many plates.
    void RotateView(const TViewTurn& turn, double cx, double cy);
    // World points from view points: the inverse of RotateView(a, b, 0, 0).
    void UnrotateView(double a, double b);
    void UnrotateView(const TViewTurn& turn);
    void RotateViewInPlane(double a, double cx, double cy);
    void MoveView(double dx, double dy);
    void MoveView(TPoint2 d);
    void MoveViewBack(TPoint2 d);
    // Moves the view box's minimum corner onto (x, y); returns the offset.
    TPoint2 MoveViewTo(double x, double y);
    // Turns the world points about a unit axis through origin.
    void RotatePointsAboutAxis(double a, TPoint3 axis, TPoint3 origin);
    // The upward unit normal of the world polygon; the view points become the
    // world points in the face's own frame (view z along the normal).
    TPoint3 CalcNormal();
    // Direction angle and elevation of the world polygon's upward normal.
    void GetPlaneAngles(double& azimuth, double& elevation) const;
    double GetViewArea() const;
    // std::fabs(GetViewArea()) < limit. The length of the view's area vector
    // is never below the rounded magnitude of its z part (the view polygon's
    // own shoelace, summed as the vector sums it), so a z part that reaches
    // the limit answers without the rest.
    bool IsViewAreaBelow(double limit) const;
    // Height of the view polygon's plane at (x, y); 0 when there is none.
    double GetZAt(double x, double y) const;

    // Containment and outline editing on the view points (platecontain.cpp).
    // A point on a vertex is outside.
    bool Contains(double x, double y) const;
    // 1 inside, 0 within 0.0004 of the boundary, -1 outside.
    int ContainsWithMargin(double x, double y) const;
    int ContainsWithMargin(const TPoint2& p) const;
    bool IsInside(const Tplate& other) const;
    bool Overlaps(const Tplate& other) const;
    // Overlaps either way round: also when this plate lies wholly inside the
    // other, which has then no vertex inside this one.
    bool Meets(const Tplate& other) const { return Overlaps(other) || other.Overlaps(*this); }
    bool EdgesCross(const Tplate& other) const;
    // 1 vertices removed, 0 none, -1 the face collapsed (and is emptied).
    int RemoveRedundantPoints();
    // Joins the other outline along a common edge line; needs current edge
    // equations on both.
    bool MergeWith(const Tplate& other);
    // Moves flat bottom edges by bottomDistance, flat top edges by topDistance
    // and the others by sideDistance, to the right of their direction.
    bool OffsetEdges(double topDistance, double bottomDistance, double sideDistance);

    // Splitting (platesplit.cpp).
    // Appends the simple loops of the requested orientation; true when this
    // plate was split.
    bool SplitIntoPieces(std::vector<Tplate>& out, bool keepClockwise);
    // Repeated points and spikes; 1 removed, 0 none, -1 fewer than 3 points left.
    int RemoveSamePoints();
    // At least three view points and none that RemoveSamePoints would remove:
    // it would return 0 and change nothing.
    bool HasNoSamePoints() const;
    bool SplitAtOverlappingEdges(Tplate& first, Tplate& second) const;
    bool SplitAtTouchingVertex(Tplate& first, Tplate& second) const;
    // Cuts along a vertical or horizontal trial line. False when cut; true when
    // no acceptable cut was found, and then both pieces are empty.
    bool SplitByScanLines(Tplate& first, Tplate& second, double xLow, double xHigh) const;
    // The two pieces of a cut from p1 on edge1 to p2 on edge2; true when the
    // cut is to be rejected (a large piece keeps almost every point).
    bool CutAlongSegment(int edge1, int edge2, double p1x, double p1y, double p2x, double p2y,
                         Tplate& first, Tplate& second, bool cleanUp) const;

    // Plane tests (platetest.cpp).
    double GetWorldArea() const;
    bool IsCoplanar(const Tplate& other) const;
    // q lies in the plate's plane, inside and 0.01 clear of its boundary.
    bool ContainsPoint3(const TPoint3& q) const;
    // The segment passes through the inside; the crossing point is written once
    // the plane is crossed.
    bool IntersectSegment(const TPoint3& a, const TPoint3& b, TPoint3& crossing) const;
    bool IsCrossedBySegment(const TPoint3& a, const TPoint3& b) const;
    bool IsSelfIntersecting();
    // 0 inside, else the distance to the nearest view edge; -1 without points.
    double DistanceTo(double x, double y) const;
    TPoint3 ViewToWorld(double x, double y) const;
    // This plate becomes the source's shadow on the ground z = 0; refused (false,
    // nothing changed) for a sun at or below the horizon.
    bool MakeGroundShadow(double azimuth, double altitude, const Tplate& source);

    // Merging world outlines of background data (platemerge.cpp).
    // 1 merged along the first shared edge, 0 no shared edge.
    int MergeAlongSharedEdge(const Tplate& other);
    void RemoveRedundantWorldPoints();

    // Editing of plan outlines (plateedit.cpp, plateedit.h).
    bool HitTest(double x, double y, uint8_t flags, int& hitKind, int& index, TLine2& edge,
                 double tolerance) const;
    bool GetEditCursor(double x, double y, uint8_t flags, TEditCursor& cursor,
                       double tolerance) const;
    bool DragEdit(TPoint2 p, TPoint2 q, int index, int mode, bool keepSquare = false);
    void SetToBoundsOf(const Tplate& other);

    // Collision in 3D (collision.cpp): 1 when the plates cut through each other
    // or lie in one plane and overlap there. The form without a context uses
    // one kept per thread.
    int Intersects(const Tplate& other) const;
    int Intersects(const Tplate& other, TClipContext& context) const;
    // At least two edges of this plate lie in the other plate's plane.
    bool LiesInPlaneOf(const Tplate& other) const;

    // An outline of axis-parallel edges becomes its main rectangle; its wings
    // go to out (orthodecomp.cpp). False, nothing changed, for any other outline.
    bool SplitIntoRectangles(std::vector<Tplate>& out);

    // The file record (platerecord.cpp): world points and seven attributes.
    // Read returns false for a damaged record and then changes nothing.
    void Write(HBINFILE file) const;
    bool Read(HBINFILE file);

    // Drawing (platedraw.cpp). On a plain canvas a view point (x, y) becomes the
    // pixel (trunc(x sx + ox + 0.5), trunc(y sy + oy + 0.5)); on the drawing
    // canvas the view points go in model units.
    void Draw(TCanvas& canvas, double sx, double ox, double sy, double oy,
              const TColorSetting& colors, const TPlateDrawModes& modes) const;
    // Pen and brush colour for the plate's kind; kinds without colours of their
    // own leave the arguments as they are.
    void GetDrawColors(TColor& penColor, TColor& brushColor, const TColorSetting& colors,
                       const TPlateDrawModes& modes) const;
    void DrawOutline(TCanvas& canvas, double sx, double ox, double sy, double oy, TColor color,
                     int width, TPenStyle style, const TPlateDrawModes& modes) const;
    // The outline in the global line style.
    void DrawStyledOutline(TCanvas& canvas, double sx, double ox, double sy, double oy,
                           TColor color) const;
    void DrawFilled(TCanvas& canvas, double sx, double ox, double sy, double oy, TColor brushColor,
                    TColor penColor) const;
    // The view points are pixels already.
    void DrawUnscaledOutline(TCanvas& canvas) const;
    // In a picture box of the given height, y pointing up.
    void DrawPreview(TCanvas& canvas, double sx, double ox, double sy, double oy, int height,
                     TColor brushColor, TColor penColor) const;
    // With a solid underlay of shadowColor unless it is clNoColor.
    void DrawOnCanvas(TDvkCanvas& canvas, TColor penColor, int penWidth, TColor brushColor,
                      TBrushStyle brushStyle, TColor shadowColor) const;
    // Flag bit 1 at the vertices, bit 2 at the edge midpoints.
    void DrawMarkers(TDvkCanvas& canvas, int flags, int size, TColor penColor, int penWidth,
                     TColor brushColor, TBrushStyle brushStyle) const;
    void DrawVertexNumbers(TDvkCanvas& canvas) const;
    // Dimension lines of every edge, or chains of the distinct coordinates.
    void DrawDimensions(TDvkCanvas& canvas, bool perEdge, TColor penColor, double offset,
                        double textSize, double lengthFactor) const;

private:
    const double& Bounded(const double& cached) const {
        if (boundsDirty_) {
            UpdateBounds();
        }
        return cached;
    }

    int32_t capacity_ = 0;
    int32_t count_ = 0;
    std::vector<TPoint3> viewPoints_;
    mutable bool boundsDirty_ = true;
    mutable double meanZ_ = 0.0;
    mutable double minX_ = 0.0;
    mutable double maxX_ = 0.0;
    mutable double minY_ = 0.0;
    mutable double maxY_ = 0.0;
    mutable double minZ_ = 0.0;
    mutable double maxZ_ = 0.0;
};
