#pragma once
// How the model is looked at: view direction and elevation in degrees, the
// visible window in metres and a date-time. The document's own view record
// carries the model date and time of the whole document. A new record is unset
// (not-a-number values); it is valid once all six values are set.

#include "core/binfile.h"
#include "core/ttime.h"

#include <functional>

struct TViewRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class TViewInfo {
public:
    TViewInfo();

    bool IsValid() const;

    // Folded into -180..180; not-a-number is ignored. Fires OnChange.
    void SetDirection(double degrees);
    // Clamped into 0..90; not-a-number is ignored. Fires OnChange.
    void SetElevation(double degrees);
    double GetDirection() const { return direction_; }
    double GetElevation() const { return elevation_; }

    // A square window of the given side around the centre. No callback.
    void SetWindow(double centerX, double centerY, double size);
    void SetBounds(double xMin, double yMin, double xMax, double yMax);
    double GetCenterX() const { return (xMin_ + xMax_) / 2; }
    double GetCenterY() const { return (yMin_ + yMax_) / 2; }
    void SetCenterX(double x);
    void SetCenterY(double y);
    double GetWidth() const { return xMax_ - xMin_; }
    // Keeps the centre; both extents become the size.
    void SetSize(double size);
    double GetXMin() const { return xMin_; }
    double GetYMin() const { return yMin_; }
    double GetXMax() const { return xMax_; }
    double GetYMax() const { return yMax_; }

    // The vertical pan of the front view (elevation 0), where the window's y
    // does not move the picture: metres of view-plane height added to what the
    // window's middle row shows. Other views ignore it.
    double GetFrontOffset() const { return frontOffset_; }
    void SetFrontOffset(double metres) { frontOffset_ = metres; }

    Ttime& GetTime() { return time_; }
    const Ttime& GetTime() const { return time_; }
    void SetTime(const Ttime& time) { time_ = time; }

    // A copy whose y extent, about its centre, has the rectangle's aspect over
    // the x extent. The rectangle must have a non-zero width.
    static TViewInfo FitToRect(const TViewInfo& view, const TViewRect& rect);

    void Write(HBINFILE file) const;
    // Absent tags leave their members unchanged; values are stored as read.
    void Read(HBINFILE file);

    // Called with a null argument after the direction or the elevation is set.
    std::function<void(void*)> OnChange;

private:
    void FireChange();

    double direction_;
    double elevation_;
    double xMin_;
    double yMin_;
    double xMax_;
    double yMax_;
    double frontOffset_ = 0.0;
    Ttime time_;
};
