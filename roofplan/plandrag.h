#pragma once
// What the plan view shows while something is entered or moved: the rubber
// band from the last vertex of an outline, the rectangle being dragged (with
// the racks it would hold in rack input), or the outline of the item or module
// array being moved. The editor keeps one Tdrag, feeds it the pointer on every
// move and draws it as an overlay in every paint of the view; nothing of it is
// drawn outside a paint.

#include "core/drawinfo.h"
#include "core/point.h"

#include <array>
#include <cstdint>
#include <vector>

class TDvkCanvas;
class TPlanCommandState;

// The rack grid of a rack rectangle: footprint (width, depth) and spacing
// (a, b) in metres, the frame angle in radians and the grid origin.
struct TRackPreviewSpec {
    double width = 0.0;
    double depth = 0.0;
    double a = 0.0;
    double b = 0.0;
    double angle = 0.0;
    // The grid origin of a selected rack group (already in the frame turned
    // about the start point); without a group the grid starts at the start point.
    bool group = false;
    TPoint2 origin;
};
class TF_Panel;
// The rack grid of the group whose first rack is given, for a drag from s.
TRackPreviewSpec RackPreviewSpecOfGroup(const TF_Panel& rack, TPoint2 s);
constexpr int kMaxRackPreviewRows = 400;
constexpr int kMaxRackPreviewColumns = 400;

// The corners s, s + u, c, s + v of the rectangle spanned by s and c in a
// frame turned by angle (radians) about s.
std::array<TPoint2, 4> TurnedRectangle(TPoint2 s, TPoint2 c, double angle);
// The racks (four plan corners each) that fit in the rectangle dragged from
// s to c, at most 400 rows and 400 columns.
std::vector<std::array<TPoint2, 4>> RackPreviewFrames(TPoint2 s, TPoint2 c, TRackPreviewSpec spec);

class Tdrag {
public:
    static constexpr double kUnset = 1e-10;

    bool active = false;
    bool band = false;
    int band_shape = 0; // 1 line, 2 rectangle
    TPoint cur_pixel{0, 0};
    TPoint start_pixel{0, 0};
    TPoint prev_pixel{30000, 30000};
    TPoint corner_pixel{30000, 30000};
    TPoint2 cur_point{kUnset, kUnset};
    TPoint2 start_point{kUnset, kUnset};
    TPoint2 prev_point{kUnset, kUnset};
    std::vector<TPoint2> work_outline; // pixels
    std::vector<TPoint2> last_outline;
    double tilt = 0.0;
    double rotation = 0.0; // degrees for rectangles and racks, radians for an array outline
    TPoint2 pick_point;
    bool moving_outline = false;
    std::vector<TPoint2> template_outline;
    int template_mode = 0; // 0 plan metres about the start point, 1 grip square, 3 array pixels

    // input: an item input by state.Mode, else a picked item.
    bool Start(TPoint pixel, TPoint2 point, TPlanCommandState& state, bool input);
    void PrepareTemplate(TPoint2 point, const TPlanCommandState& state);
    void MoveTo(const TDrawInfo& view, TPoint pixel, TPoint2 point);
    void SetTiltRotation(double tiltValue, double rotationValue) {
        tilt = tiltValue;
        rotation = rotationValue;
    }
    bool End() {
        active = false;
        return true;
    }
    bool HasCurrentPoint() const { return cur_point.x != kUnset || cur_point.y != kUnset; }

    // What a paint needs of the editor: the kind of the running command
    // (the pick's while a pick is active, else the input's mode) and the rack
    // grid of rack input.
    struct TPaintContext {
        int kind = -1;
        TRackPreviewSpec racks;
    };
    // Only while active; the canvas's view transform must be the plan's.
    void Paint(TDvkCanvas& canvas, const TPaintContext& context) const;
    // The moving outline as drawn: foreshortened and turned for an array.
    std::vector<TPoint2> DrawnOutline(int kind) const;
    // Pixels the feedback covers (empty when none) under the view.
    TRect Bounds(const TDrawInfo& view, const TPaintContext& context) const;
};
