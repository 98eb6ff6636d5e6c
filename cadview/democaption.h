#pragma once
// What the drawer asks of the demonstration player: its current caption drawn
// at a point of the canvas, within the client rectangle. The player implements
// it.

class TCanvas;
struct TRect;

class TDemoCaption {
public:
    virtual ~TDemoCaption() = default;
    virtual void DrawCaption(TCanvas& canvas, int x, int y, const TRect& clientRect) const = 0;
};
