/*
 * Works out where an object stands in plan and which other objects lie beneath that point, and
 * draws a name at the middle of a plate as seen in a given view. The placement queries build on
 * each other: the plan centre of one object is tested against the plates of the others, the hits
 * are collected, and the best support is picked from them by height. The remaining functions stand
 * apart: two test for a hosted panel, and the label drawing works on its own copy of a plate.
 */
#include "model/placement.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/programstate.h"
#include "core/tolerance.h"
#include "geometry/predicates.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/section.h"
#include "platform/codec.h"

#include <cmath>

namespace {

constexpr double kPlacementPlanTilt = 1.5707963267948966;

} // namespace

bool IsPlanInputMode(const Tbuttai* object) {
    if (!object) {
        return false;
    }
    // The type tag decides the cast, so buildings and sections rely on it being true; a house is
    // checked again at run time and gives false on a mismatch.
    switch (object->GetCadType()) {
    case CAD_BUILDING:
        return static_cast<const Tbuild*>(object)->PlanChecked;
    case CAD_SECTION:
        return static_cast<const Cad::TSection*>(object)->IsPlanInput();
    case CAD_HOUSE: {
        const auto* house = dynamic_cast<const THouse*>(object);
        return house && house->IsPlanMode;
    }
    default:
        return false;
    }
}

// Only a building or section in plan input takes x and y from the bounds of its first plate,
// turned by a quarter turn on a copy; z stays that of the position.
TPoint3 GetPlanCentre(const Tbuttai& object) {
    TPoint3 centre = object.GetPosition();
    if (!IsPlanInputMode(&object)) {
        return centre;
    }
    const int kind = object.GetCadType();
    if ((kind == CAD_BUILDING || kind == CAD_SECTION) && object.PlateCount > 0) {
        Tplate plan(object.Plates[0]);
        plan.RotateView(0.0, kPlacementPlanTilt, 0.0, 0.0);
        centre.x = (plan.GetMinX() + plan.GetMaxX()) / 2.0;
        centre.y = (plan.GetMinY() + plan.GetMaxY()) / 2.0;
    }
    return centre;
}

TPoint3 GetLocatePoint(const Tbuttai& object) {
    return GetPlanCentre(object);
}

// Sums the signed angles that the edges subtend at the point, using x and y only: a full turn
// means inside, about zero outside. An empty plate gives false.
bool PlateEnclosesPoint(double x, double y, const Tplate& plate) {
    const int n = plate.GetPointCount();
    const TPoint2 p(x, y);
    double winding = 0.0;
    for (int j = 0; j < n; ++j) {
        const TPoint3& a = plate.points[static_cast<std::size_t>(j)];
        const TPoint3& b = plate.points[static_cast<std::size_t>((j + 1) % n)];
        const double d1 = std::hypot(a.x - x, a.y - y);
        const double d2 = std::hypot(b.x - x, b.y - y);
        // A point on a corner counts as outside, and leaving here also keeps the division by d1 *
        // d2 off zero.
        if (IsEqualFine(d1, 0.0) || IsEqualFine(d2, 0.0)) {
            return false;
        }
        const double e = std::hypot(b.x - a.x, b.y - a.y);
        const double cosine = (d1 * d1 + d2 * d2 - e * e) / (2.0 * d1 * d2);
        double angle = 0.0;
        // Rounding can push the cosine just past 1 or -1, where acos would give NaN and spoil the
        // sum.
        if (cosine > 1.0) {
            angle = 0.0;
        } else if (cosine < -1.0) {
            angle = 3.141592653589793;
        } else {
            angle = std::acos(cosine);
        }
        if (GetOrientation(p, TPoint2(a.x, a.y), TPoint2(b.x, b.y)) < 0) {
            angle = -angle;
        }
        winding += angle;
    }
    const double turn = std::fabs(winding);
    // From the centre of a square each edge gives 1.5708, together 6.2832; the absolute value
    // accepts either winding direction.
    return turn > 6.28 && turn < 6.29;
}

bool ObjectEnclosesPoint(double x, double y, const Tbuttai& other) {
    for (int i = 0; i < other.PlateCount; ++i) {
        if (PlateEnclosesPoint(x, y, other.Plates[static_cast<std::size_t>(i)])) {
            return true;
        }
    }
    return false;
}

bool IsPlanCentreOver(const Tbuttai& object, const Tbuttai& other) {
    const TPoint3 centre = GetPlanCentre(object);
    return ObjectEnclosesPoint(centre.x, -centre.y, other);
}

// Keeps the order of the input and may include the object itself, so callers must filter that out.
std::vector<Tbuttai*> CollectObjectsUnder(const std::vector<Tbuttai*>& objects,
                                          const Tbuttai& object) {
    std::vector<Tbuttai*> under;
    for (Tbuttai* candidate : objects) {
        if (candidate && IsPlanCentreOver(object, *candidate)) {
            under.push_back(candidate);
        }
    }
    return under;
}

Tbuttai* FindSupportingObject(const std::vector<Tbuttai*>& objects, const Tbuttai& object) {
    const double base = object.GetPosition().z;
    Tbuttai* support = nullptr;
    double best = 0.0;
    for (Tbuttai* candidate : CollectObjectsUnder(objects, object)) {
        if (candidate == &object) {
            continue;
        }
        const double top = candidate->GetTopHeight();
        // With a base of 5 and tops of 3, 5 and 6, the one at 5 wins; on equal tops the earlier
        // candidate stays.
        if (top > 0.0 && top <= base && (!support || top > best)) {
            support = candidate;
            best = top;
        }
    }
    return support;
}

bool IsRoofPanel(const Tpanel* panel) {
    return panel && panel->GetCadType() == CAD_PANEL && panel->HostId >= 0;
}

// The tag is tested before the cast, which is valid only for a panel.
bool IsRoofPanelObject(const Tbuttai* object) {
    return object && object->GetCadType() == CAD_PANEL &&
           IsRoofPanel(static_cast<const Tpanel*>(object));
}

void DrawNameOnPlate(const TNameLabelView& view, Tplate label, const std::string& name) {
    if (view.shadowLocusMode || !view.canvas || label.GetPointCount() == 0) {
        return;
    }
    label.RotateView(view.azimuth, view.tilt, view.centreX, view.centreY);
    const double mx = (label.GetMinX() + label.GetMaxX()) / 2.0;
    const double my = (label.GetMinY() + label.GetMaxY()) / 2.0;
    const double x = view.scaleX * mx + view.offsetX + 0.5;
    const double y = view.scaleY * my + view.offsetY + 0.5;

    TCanvasFont& font = view.canvas->Font;
    font.Log.lfCharSet = ProgramState().FontCharset;
    font.Log.lfFaceName = ProgramState().FontName;
    font.SetHeight(-view.fontHeight);
    const auto length = static_cast<double>(Platform::Codec::EncodedLength(name));
    // Centres the text by assuming a width of 8 per encoded unit: a length of 10 starts 40 to the
    // left.
    TextOutOutlined(*view.canvas, static_cast<int>(x - 4.0 * length), static_cast<int>(y - 8.0),
                    view.textColor, name);
}
