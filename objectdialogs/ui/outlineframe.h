#pragma once
// The mouse frame half of the outline editor that the building and free-shape
// dialogs share (objectdialogs/outlinegrid.h holds the grid half and the
// click rules): the grid's complete rows drawn as the frame's points, a click
// on the frame, and the drawn points taken into the object's store. The
// building's frame has its origin in the middle, the free shape's at the
// bottom.

#include "objectdialogs/outlinegrid.h"

#include <functional>

class TFrameInputCommon;

namespace ObjectDialogs {

// The frame's points become the grid's complete rows, the last of them the
// rubber band's anchor.
void OutlineGridToFrame(const IGridCells& grid, const TOutlineGridConfig& config,
                        TFrameInputCommon& frame, bool originAtBottom);

// A left or right click at pixel (x, y) on the frame under the click rules,
// storedCount being the number of points the object stores.
void OutlineFrameClick(TFrameInputCommon& frame, int x, int y, bool left,
                       const TOutlineGridConfig& config, int& storedCount);

// The frame's points from storedCount on become points of the object, in the
// frame's model coordinates, through setPoint; the slots after the last point
// are unset; storedCount becomes the number of points.
void OutlineFrameToStore(const TFrameInputCommon& frame, const TOutlineGridConfig& config,
                         bool originAtBottom, int& storedCount,
                         const std::function<void(int index, const TPoint2& model)>& setPoint,
                         const std::function<void(int index)>& unsetPoint);

} // namespace ObjectDialogs
