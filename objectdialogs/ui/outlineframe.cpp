/*
 * Adapts the mouse frame to the click rules and the grid. A click copies the frame's points, last
 * point and closed flag into a TOutlineClicks, lets the rules change that copy together with the
 * stored count, and writes the three fields back; storing works from such a copy too and leaves
 * the frame as it was. Drawing and storing must be given the same originAtBottom, or points come
 * back in other places than they were drawn.
 */
#include "objectdialogs/ui/outlineframe.h"

#include "core/ui/frameinputmouse.h"

namespace ObjectDialogs {

namespace {

TOutlineClicks FrameClicks(const TFrameInputCommon& frame) {
    TOutlineClicks clicks;
    clicks.Points = frame.Points;
    clicks.LastPoint = frame.LastPoint;
    clicks.Closed = frame.Closed;
    return clicks;
}

} // namespace

void OutlineGridToFrame(const IGridCells& grid, const TOutlineGridConfig& config,
                        TFrameInputCommon& frame, bool originAtBottom) {
    // Cleared first, so a repeated call replaces the drawing instead of adding to it.
    frame.Points.clear();
    for (const TOutlineGridPoint& p : CompleteOutlineRows(grid, config)) {
        TPoint pixel;
        frame.ModelToScreen(static_cast<float>(p.x), static_cast<float>(p.y), pixel,
                            originAtBottom);
        frame.AddPoint(pixel);
    }
}

void OutlineFrameClick(TFrameInputCommon& frame, int x, int y, bool left,
                       const TOutlineGridConfig& config, int& storedCount) {
    const TPoint p{x, y};
    TOutlineClicks clicks = FrameClicks(frame);
    if (left) {
        // The start point is asked for only once there is one, so the first click cannot count as
        // near it.
        const bool near = !clicks.Points.empty() && frame.IsNearStartPoint(p);
        OutlineLeftClick(clicks, p, near, config.Rows, storedCount);
    } else {
        OutlineRightClick(clicks, storedCount);
    }
    frame.Points = clicks.Points;
    frame.LastPoint = clicks.LastPoint;
    frame.Closed = clicks.Closed;
}

void OutlineFrameToStore(const TFrameInputCommon& frame, const TOutlineGridConfig& config,
                         bool originAtBottom, int& storedCount,
                         const std::function<void(int index, const TPoint2& model)>& setPoint,
                         const std::function<void(int index)>& unsetPoint) {
    OutlineClicksToStore(
        FrameClicks(frame), config.Rows, storedCount,
        [&](int i, const TPoint& pixel) {
            // The frame converts in float, so the doubles stored carry float precision only.
            float x = 0.0f;
            float y = 0.0f;
            frame.ScreenToModel(pixel, x, y, originAtBottom);
            setPoint(i, TPoint2(static_cast<double>(x), static_cast<double>(y)));
        },
        unsetPoint);
}

} // namespace ObjectDialogs
