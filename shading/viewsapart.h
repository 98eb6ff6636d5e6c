#pragma once
// A cheap pre-test of the shadow clipping: two faces whose view outlines lie
// clearly apart cannot overlap in the view. When it answers true the test
// clip of either face by the other answers "no overlap" and changes neither
// plate: every pair of edges lies further apart than the clipper's boundary
// tests let meet (about 1e-8), so no crossing is found, and neither view box
// comes near containing the other, so the containment cases are not entered.
// Where it answers false the clip decides.
//
// The outlines are kept per face, taken when first asked for and again after
// Changed (or Check): the caller reports every face whose view points it may
// have changed.

#include <vector>

class Tplate;

namespace Calc::Shadow {

class TViewOutlines {
public:
    // The gap between the outlines: far above the clipper's fine tolerance
    // and the rounding of the side values (below 1e-8 for view coordinates
    // within kLargest).
    static constexpr double kGap = 1e-6;
    static constexpr double kLargest = 1e6;

    // count faces, none taken yet.
    void Start(int count);
    void Changed(int face) { ready_[static_cast<std::size_t>(face)] = 0; }
    // Changed, unless the face's view x and y are still those of its outline
    // (a caster that neither snapped nor was exchanged): the outline depends
    // on nothing else.
    void Check(int face, const Tplate& plate);
    // A line along an edge of one outline has all of that outline's vertices
    // on one side and all of the other's more than kGap beyond it, and
    // neither view box lies within 0.001 of the other. False for view points
    // beyond kLargest or not numbers.
    bool Apart(int i, const Tplate& a, int j, const Tplate& b);

private:
    // An edge's normal (nx, ny) and offset c; the side values nx x + ny y - c
    // of the face's own vertices lie within (below, above) by the gap scaled
    // to the normal's length.
    struct TAxis {
        double nx;
        double ny;
        double c;
        double gap;
        double below;
        double above;
    };
    struct TFace {
        int first = 0; // of its axes and vertices
        int count = 0;
        bool usable = false;
        double box[4] = {0.0, 0.0, 0.0, 0.0}; // x low, x high, y low, y high
    };
    const TFace& Take(int face, const Tplate& plate);
    bool Separates(const TFace& a, const TFace& b) const;

    std::vector<char> ready_;
    std::vector<TFace> faces_;
    std::vector<TAxis> axes_;
    std::vector<double> points_; // x, y of every vertex
    int used_ = 0;               // axes and vertices taken since the start
};

} // namespace Calc::Shadow
