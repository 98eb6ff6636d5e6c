#pragma once
// The window of a roof plan that a plan view shows, in plan metres (x to the
// right, y up), and its mapping to the pixels of the view: one scale for both
// axes, the view's height in pixels over view_height, so a wider view shows
// more metres across at the same scale and a taller one enlarges the scale.
// view_xmin and view_ymin stay when the view is fitted to a new pixel size.
//
// The two scroll bars of the view run from -30 to 30 and spring back to 0
// after every move: they scroll the window, never a position of their own.
// A step is 1/60 of the window, a page 10 steps. Each viewport remembers the
// last position of each of its bars.

#include "core/drawinfo.h"

class TFusezu_info;

class TPlanViewport {
public:
    static constexpr int kScrollMin = -30;
    static constexpr int kScrollMax = 30;
    static constexpr int kScrollSteps = kScrollMax - kScrollMin;
    static constexpr int kPageSteps = 10;

    enum TScrollCode {
        kLineBack,     // up arrow / left arrow
        kLineForward,  // down arrow / right arrow
        kPageBack,
        kPageForward,
        kTrack,        // the thumb dragged to a position
    };

    double view_xmin = -2.0;
    double view_xmax = 20.0;
    double view_ymin = -2.0;
    double view_ymax = 15.0;
    double view_width = 22.0;
    double view_height = 17.0;
    double scale = 1.0; // pixels per metre

    void SetWindow(double xmin, double xmax, double ymin, double ymax);
    // The window saved in plan settings, and back.
    void LoadFrom(const TFusezu_info& settings);
    void StoreIn(TFusezu_info& settings) const;
    // The scale for a view of the pixel size and the width it then shows; a
    // view without height keeps the scale.
    void Fit(int widthPixels, int heightPixels);
    // The mapping onto a target rectangle whose bottom-left is (view_xmin, view_ymin).
    TDrawInfo DrawInfo(const TRect& target) const { return TDrawInfo(view_xmin, view_ymin, scale, target); }

    // A scroll event of a bar: line and page codes move by their step, a
    // track by the thumb's travel since the last position the bar was seen at.
    void ScrollVertical(TScrollCode code, int position);
    void ScrollHorizontal(TScrollCode code, int position);
    // The bar stands at 0 again: the next track counts from there.
    void VerticalBarReset() { lastV_ = 0; }
    void HorizontalBarReset() { lastH_ = 0; }

private:
    int lastV_ = 0;
    int lastH_ = 0;
};
