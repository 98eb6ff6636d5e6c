#pragma once
// What the items standing on a roof face (dormers, chimneys and roof-top
// structures, no-install areas) share to build their plates: an outline in
// the face's turned frame is taken to the plan and from there into the face's
// plane frame, where the module layout tests against it, and a turned-frame
// point is taken into the 3D model. The face values come from the item's own
// copy of them (its face cache), not from the face. Beside that, the face
// cache itself, the corners and fit test of rectangular footprints, and the
// snap lines.

#include "core/line.h"
#include "core/point.h"
#include "geometry/plate.h"

#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

struct TPanelFace;
class TYanemen;

namespace FaceItem {

// The extent of an item on its face and its distances from the face's edges,
// in the turned frame (metres).
struct TFaceClearances {
    double Width = 0.0;
    double Depth = 0.0;
    double LeftClearance = 0.0;
    double RightClearance = 0.0;
    double EavesClearance = 0.0;
    double RidgeClearance = 0.0;

    // The distances of the box from lo to hi from the edges of a face of
    // faceWidth x faceDepth; the extent is left as it is.
    void SetClearances(TPoint2 lo, TPoint2 hi, double faceWidth, double faceDepth);
    void ClearClearances() { *this = TFaceClearances(); }
};

// An item's copy of the values of its face (its face cache), which its
// plates and dimensions are derived from; the items take it from the face
// when they are fitted to it, and copy it with themselves.
struct TFaceCache {
    TPoint2 FaceShift{0, 0};   // the face's plane offset
    TPoint2 FaceOrigin{0, 0};  // the face's turned offset
    double FaceWidth = 0.0;    // largest x of the turned face
    double FaceDepth = 0.0;    // largest y of the turned face
    double FaceSlope = 0.0;    // the face's tilt
    double FaceRotation = 0.0; // the face's azimuth
    double EavesZ = 0.0;       // lowest z of the turned face

    // The face's values; those of a default face are all zero, the cleared
    // cache.
    void TakeFaceCache(const TPanelFace& face);
    void ClearFaceCache() { *this = TFaceCache(); }
};

// The plate, created on first use.
Tplate& Ensure(std::unique_ptr<Tplate>& plate);
// A copy of the plate, or none.
std::unique_ptr<Tplate> CopyOf(const std::unique_ptr<Tplate>& plate);
// Makes `target` exist exactly when `source` does and copies it.
void CopyPlate(std::unique_ptr<Tplate>& target, const std::unique_ptr<Tplate>& source);

// The plate set to the turned-frame points, its view points the same and
// its edges updated.
void SetTurnedPlate(Tplate& plate, std::initializer_list<TPoint3> points);
// The plate's view points from the turned frame onto the plan
// (TurnedToPlanPoint), z kept.
void TurnViewToPlan(Tplate& plate, TPoint2 turnedOffset, double azimuth);
// plan := the turned-frame plate (view points) moved back by the turned
// offset and turned by -azimuth, z kept; world points = view points.
void TurnedToPlan(const Tplate& turned, TPoint2 turnedOffset, double azimuth, Tplate& plan);
// plane := the plan plate in its own plane's axes (Tplate::CalcNormal), moved
// by the face's plane offset; world points = view points.
void PlanToPlane(const Tplate& plan, TPoint2 planeOffset, Tplate& plane);
// The turned-frame plate taken onto the plan (TurnedToPlan) and on into the
// face's plane frame (PlanToPlane), both plates created on first use.
void TurnedToPlanAndPlane(const Tplate& turned, TPoint2 turnedOffset, double azimuth,
                          TPoint2 planeOffset, std::unique_ptr<Tplate>& plan,
                          std::unique_ptr<Tplate>& plane);
// A 3D plate of an item on a house's roof, its points set: view points the
// same, owned by the house (kind 4, sub-kind 4) of the index, in its role.
void FinishSolidPlate(Tplate& plate, int ownerIndex, int32_t linkRole);
// A turned-frame point at height z in model coordinates (y negated).
TPoint3 TurnedToModel(double x, double y, double z, TPoint2 turnedOffset, double azimuth);
// A plan point in the turned frame: Rot(p, azimuth) + turned offset.
TPoint2 PlanToTurned(TPoint2 p, TPoint2 turnedOffset, double azimuth);
// A turned-frame point on the plan: Rot(p - turned offset, -azimuth).
TPoint2 TurnedToPlanPoint(TPoint2 p, TPoint2 turnedOffset, double azimuth);
// Appends the value unless the list holds one within 0.0004 of it.
void AddSnapLine(std::vector<double>& list, double value);
// AddSnapLine for the x and the y of both ends of the box.
void AddSnapLines(std::vector<double>& xs, std::vector<double>& ys, const TLine2& box);

// The lower-left and upper-right corners of the rectangle the points span.
std::pair<TPoint2, TPoint2> SpanCorners(TPoint2 a, TPoint2 b);
// SpanCorners in the face's turned frame of two plan points, or of two
// turned-frame points when inFaceFrame.
std::pair<TPoint2, TPoint2> TurnedSpanCorners(TPoint2 a, TPoint2 b, const TYanemen& face,
                                              bool inFaceFrame);
// The candidate's bounding rectangle, taken as TurnedSpanCorners, lies in
// the face's turned plate; false without that plate or without points.
bool BoundsFitTurnedFace(const Tplate& candidate, const TYanemen& face, bool inFaceFrame);
// A turned-frame point with y measured along the slope of the tilt (0 on a
// vertical face).
TPoint2 AlongSlope(TPoint2 p, double tilt);

} // namespace FaceItem
