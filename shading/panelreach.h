#pragma once
// Whether a step's clipping scan can be left out because it would put no
// shade piece on any PV-array face: a yield step reads only the panel shade
// list, and in most steps of a roof system nothing reaches the arrays.
//
// The scan makes a panel shade piece only by clipping a piece of a PV face
// (sunlit side) with another face as the caster; until one is made, each PV
// face's group holds its one untouched copy. A caster face q cannot shade a
// panel face p when, in the sun's view (z towards the sun):
// - their boxes stay apart: the scan's box test never lets them interact;
// - a line parallel to an edge of one outline has the two outlines on its two
//   sides, a gap apart: no edges meet and neither outline holds a vertex of
//   the other, so every clip answers no overlap;
// - p lies nearer the sun than q by more than the clipper's depth slack at
//   every point the clipper compares them (each clip compares depths before
//   it makes a shade piece, and exchanges the plates when the clip plate
//   lies in front): p's depth range and plane over its box above q's;
// - both are flat and q convex, and where p comes within that slack of q's
//   plane (a band, such as an array's lower edge standing on its roof) it
//   lies well inside q: every crossing of the outlines is then away from the
//   band and the first one exchanges, and without crossings the containment
//   tests compare depths at box centres, where p is in front.
// - the link rules keep the caster from shading the panel (the panel is
//   attached to it, a module laid on its roof face, or the caster is itself
//   attached): the scan drops the pair whatever the clip answers.
// Each margin covers the snapping of vertices (0.0004 a time) that the scan
// applies to casters, many times over.
//
// A panel with a vertex within the gap of a caster's edge in space (a
// module laid flush to the eave above its wall, or against a neighbouring
// face) lies within the gap of the caster's outline in every view, at
// nearly the caster's depth there: no proof above holds for the pair at any
// position of the sun. A failed proof tells whether its pair was such a one.
//
// A face nearly edge-on to the sun has a steep view plane, whose depths move
// far with a small shift of its outline: for such pairs the last proof takes
// margins that grow with the slopes (SteepInFront), bounding every depth the
// clipper compares: at a crossing, each plate's depth interpolated along its
// drifted edge is its plane's depth a drift away; at a box centre, each
// plate's plane through three drifted vertices differs from its plane by the
// drift times the slope, times the point's leverage on those vertices.

#include "geometry/viewplane.h"

#include <cstddef>
#include <vector>

class Tplate;

namespace Calc::Shadow {

class TPanelReach {
public:
    // How far a face's view vertices may move by snapping during a scan.
    static constexpr double kDrift = 0.004;
    // The gap that keeps outlines apart, and a band inside a caster.
    static constexpr double kGap = 2 * kDrift + 0.002;
    // Depth by which a panel stands in front, beyond the clipper's slack.
    static constexpr double kDepthMargin = 0.1;
    // Steeper view planes (faces nearly edge-on to the sun) prove nothing
    // by the margin: snapping could tilt them by more. They are left to the
    // proof whose margins grow with the slopes.
    static constexpr double kSteepest = 10.0;
    // The steep proof takes faces of at most this many vertices, each edge
    // this long at least (a drifted edge keeps a length and a direction).
    static constexpr int kSteepMostPoints = 8;
    static constexpr double kSteepLeastEdge = 3 * kDrift;

    // Panels times casters beyond which the proof is not tried (a field's
    // rows shade each other anyway): the scan decides.
    static constexpr std::size_t kMostPairs = 4096;
    static bool MayTry(std::size_t panels, std::size_t casters) {
        return panels * casters <= kMostPairs;
    }

    // panels: the sunlit PV faces as the scan takes them; casters: every
    // plate that may cast on them, in the sun's view. True when no caster
    // can shade a panel; false also when there are too many pairs to try.
    bool NoPanelShade(const std::vector<Tplate*>& panels, const std::vector<Tplate*>& casters);
    // The last NoPanelShade that failed on a pair failed on a panel with a
    // vertex within the gap of the caster's edge in space (world points).
    bool FailedWhereTheyTouch() const { return failedWhereTheyTouch_; }
    static bool TouchesAnEdge(const Tplate& panel, const Tplate& caster);

    // The caster cannot shade the panel face (sunlit side of a PV face).
    bool CannotShade(const Tplate& caster, const Tplate& panel);

    // An edge's normal (not made a unit), its start, and the side values of
    // its own outline, as the test of outlines apart along an edge takes
    // them: taken once per face and step, not once per pair.
    struct TEdgeSide {
        double sx;
        double sy;
        double nx;
        double ny;
        double low;
        double high;
        double gap;  // the gap scaled to the normal's length
        bool usable; // a normal of some length
    };
private:
    struct TFace {
        bool usable = false;   // three points or more, x and y finite (z too once complete)
        bool complete = false; // the values below are set
        int sides = -1;        // first of its edge sides, -1 not taken
        bool found = false;    // some area and a plane
        bool even = false;     // found, and every vertex on the plane
        bool planed = false;   // found, a plane not steeper than kSteepest
        bool flat = false;     // planed and even
        bool convex = false;   // found, and the outline turns one way
        double orientation = 1.0; // sign of the signed view area
        double box[4] = {0.0, 0.0, 0.0, 0.0};
        double zLow = 0.0;
        double zHigh = 0.0;
        double gx = 0.0; // the plane's slopes in x and y
        double gy = 0.0;
        double slope = 0.0;
        TViewPlane plane;
        // The steep proof's bounds, taken when first asked for.
        int steady = -1;        // -1 not taken, 0 the face does not qualify, 1 taken
        double scale = 1.0;     // 1 or the largest view coordinate
        double zMost = 0.0;     // the largest view depth
        double leastMinor = 0.0; // least view determinant of three vertices, drifted
    };
    static void Bound(const Tplate& plate, TFace& f);
    static void Complete(const Tplate& plate, TFace& f);
    static bool BoxesApart(const TFace& q, const TFace& p);
    // Proved at once, from the serials and boxes alone.
    static bool OneObjectOrApart(const TFace& q, const Tplate& caster, const TFace& p,
                                 const Tplate& panel);
    // The other proofs, for a pair that is neither.
    static bool Pair(TFace& q, const Tplate& caster, TFace& p, const Tplate& panel);
    // Whether a point lies inside the caster by the gap (a convex caster of
    // the given orientation), from its edge sides when they are taken.
    struct TInside {
        const Tplate& caster;
        const TEdgeSide* sides;
        double orientation;
        bool operator()(double x, double y) const;
    };
    // Pair's proofs after the outlines apart, for usable faces; casterSides
    // the caster's edge sides, or null.
    static bool InFront(TFace& q, const Tplate& caster, TFace& p, const Tplate& panel,
                        const TEdgeSide* casterSides);
    // The band proof for a pair of which a face is steeper than kSteepest.
    static bool SteepInFront(TFace& q, const Tplate& caster, TFace& p, const Tplate& panel,
                             const TInside& inside);
    // The face's steep bounds, taken once; false when it does not qualify.
    static bool Steady(const Tplate& plate, TFace& f);
    // The largest leverage of (x, y), a shift away, on any three vertices
    // of the face, each a shift away.
    static double Leverage(const Tplate& plate, double x, double y);
    // The caster (faces_[k]) cannot shade the panel (panelFace_), as the
    // step's proof takes a pair that is not OneObjectOrApart.
    bool NearPairCannotShade(const Tplate& panel, std::size_t k, const Tplate& caster);
    // The face's edge sides, taken when first asked for in this proof.
    const TEdgeSide* Sides(const Tplate& plate, TFace& f);
    // ApartAlongAnEdgeOf(a, b) from a's edge sides.
    static bool ApartAlongSides(const TEdgeSide* sides, int count, const Tplate& b);

    std::vector<TFace> faces_;
    TFace panelFace_;
    std::vector<TEdgeSide> sides_;
    std::size_t sidesUsed_ = 0;
    bool failedWhereTheyTouch_ = false;
    // The panel and the caster, by their places in the lists, of the pair
    // that failed the last proof (none, past the ends, when it held).
    std::size_t failedPanel_ = static_cast<std::size_t>(-1);
    std::size_t failedCaster_ = static_cast<std::size_t>(-1);
};

} // namespace Calc::Shadow
