#pragma once
// The drawing surface of the tree dialog: the side profile of a tree (half
// the crown outline, mirrored about the centre line, and the trunk), painted
// double-buffered by TTreeProfile (cadview/treeprofile.h), with the mapping
// between its pixels and model metres. The dialog owns the mouse, the point
// list and the tree.

#include "core/color.h"
#include "core/ui/frameinputmouse.h"

#include <utility>

class TTreeProfile;

class TFrameInputTree : public TdkFrameInputMouse {
    Q_OBJECT
public:
    explicit TFrameInputTree(QWidget* owner = nullptr);

    double TrunkRadius = 0.0; // metres; 0 or less: no trunk
    TColor CrownColor = 0;
    TColor TrunkColor = 0;

    // (offset from the centre line, height above the bottom) in metres.
    std::pair<float, float> PixelToModel(const TPoint& pixel);
    TPoint ModelToPixel(float offset, float height);
    void PaintProfile();

private:
    // The profile of the frame's current state; spans it replaced come back.
    TTreeProfile MakeProfile() const;
    void TakeSpans(const TTreeProfile& profile);
};
