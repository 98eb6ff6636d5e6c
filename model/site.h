#pragma once
// A site (Tsikiti): a named ground area of the project, drawn as a flat
// outline on the ground. Its outline is its own point list or, with plan input
// on, the outline of the first roof of its roof plan. A site is not a model
// object: the project document keeps its sites in a list of their own.

#include "core/binfile.h"
#include "core/color.h"
#include "core/point.h"
#include "core/sections.h"
#include "geometry/plate.h"
#include "geometry/platedraw.h"
#include "model/buttai.h"
#include "model/fusezu.h"

#include <cstdint>
#include <string>
#include <vector>

class TCanvas;
class TColorSetting;

// The ground plate of an outline placed at (x0, y0) (user frame) and turned by
// angle degrees: point i is (x cos t + y sin t + x0, x sin t - y cos t - y0, 0),
// in the internal frame. The outline ends at the first point with a coordinate
// of 30000 or more, or with both coordinates within 0.01 of 1000.
Tplate MakeGroundPlate(double x0, double y0, double angle, const std::vector<TPoint2>& outline);

class Tsikiti {
public:
    enum : int32_t {
        kTagOutline = 2,
        kTagCount = 3,
        kTagOrigin = 4,
        kTagAngle = 5,
        kTagName = 6,
        kTagColor = 7,
        kTagFlags = 8,
        kTagPlan = 9,
    };
    static constexpr TColor kDefaultColor = 0xFFFF00;

    // Named after the default site name with "-001".
    Tsikiti();

    // Full copies; the user's copy is no longer the wizard's site.
    static Tsikiti MakeUserCopy(const Tsikiti& source);
    static Tsikiti MakeWizardCopy(const Tsikiti& source);

    TPoint2 GetPoint(int i) const { return Outline[static_cast<std::size_t>(i)]; }
    void AddPoint(const TPoint2& p) { Outline.push_back(p); }
    void ClearPoints() { Outline.clear(); }
    int GetPointCount() const { return static_cast<int>(Outline.size()); }

    double GetX() const { return X; }
    void SetX(double x) { X = x; }
    double GetY() const { return Y; }
    void SetY(double y) { Y = y; }
    double GetAngle() const { return Angle; }
    void SetAngle(double angle) { Angle = angle; }
    const std::string& GetName() const { return Name; }
    void SetName(const std::string& name) { Name = name; }
    bool GetNameVisible() const { return NameVisible; }
    void SetNameVisible(bool visible) { NameVisible = visible; }
    TColor GetColor() const { return Color; }
    void SetColor(TColor color) { Color = color; }
    bool GetIsOwnColor() const { return IsOwnColor; }
    void SetIsOwnColor(bool own) { IsOwnColor = own; }
    bool GetIsPlanInput() const { return IsPlanInput; }
    void SetIsPlanInput(bool planInput) { IsPlanInput = planInput; }
    bool GetIsWizardSite() const { return IsWizardSite; }
    TFusezu& GetPlan() { return Plan; }
    const TFusezu& GetPlan() const { return Plan; }
    void SetPlan(const TFusezu& plan) { Plan = plan; }

    // The program's text Items/Site.
    static std::string GetDefaultName();

    // A usable outline: at least three points. A new site is not valid.
    bool IsValid() const { return GetOutlinePoints().size() >= 3; }

    // The ground plate, of plate kind 3.
    Tplate GetPlate() const;

    // Draws the outline turned by the view azimuth and elevation (degrees)
    // about the middle of the view window (x1, y1)-(x2, y2); a view point goes
    // to the pixel (x sx + ox, y sy + oy). Outlines of fewer than 3 points are
    // not drawn.
    void Draw(TCanvas& canvas, double azimuth, double elevation, double x1, double y1, double x2,
              double y2, double sx, double sy, double ox, double oy, const TColorSetting* colours,
              const TPlateDrawModes& modes) const;
    void DrawName(const TNameLabelView& view) const;

    // The site record. A damaged record changes nothing and sets the file's
    // error flag.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);
    // The older untagged forms: the outline as an int16 count and pairs of
    // 32-bit floats (truncated to whole metres), and that followed by one more
    // int16, which ReadOld returns. False when the file ends inside them (the
    // file's error flag is set and the site is unchanged).
    bool ReadOldOutline(HBINFILE file);
    bool ReadOld(HBINFILE file, int16_t* extra = nullptr);

    // ---- fields, in declaration order ----
    std::vector<TPoint2> Outline;
    double X = 0.0;
    double Y = 0.0; // not negated
    double Angle = 0.0;
    std::string Name;
    bool NameVisible = false;
    TColor Color = kDefaultColor;
    bool IsOwnColor = false;
    bool IsPlanInput = false;
    bool IsWizardSite = false;
    TFusezu Plan;

private:
    // One section of the record; false when its fields do not fit it.
    bool ReadTag(HBINFILE file, int32_t tag, int32_t length);
    // The outline the ground plate is made of.
    std::vector<TPoint2> GetOutlinePoints() const;
};
