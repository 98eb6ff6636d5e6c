// The editing view's pointed point, its hover text, the caption places and the
// intersecting-object list.

#include "cadview/cadmaincontrol.h"

#include "cadview/caddrawer.h"
#include "cadview/snapping.h"
#include "core/unitconverter.h"
#include "document/cadmanager.h"
#include "localisation/transstring.h"
#include "model/buttai.h"
#include "model/panel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The view is prepared first because the pick needs the drawer and the plates in their present
// state. The pointer state is then resolved in one call, and the result is stored with what
// GetPointed needs to notice later that it has gone stale.
void TCadMainControl::UpdatePointed(TShiftState shift, int x, int y) {
    TCadManager* model = GetCadManager();
    pointedShift_ = shift;
    if (!model) {
        pointed_ = TPointedInfo();
        return;
    }
    PrepareView();
    Cad::Snap::TPointerState state;
    state.Mouse = TPoint2(x, y);
    state.AltDown = (shift & ssAlt) != 0;
    state.Dragging = IsObjectDragging();
    // Objects being moved or turned are not picked; copies are never.
    state.SkipSelected = (IsObjectDragging() && !copyMode_) || rotationMode_ == 3;
    state.DragBase = grabPoint_;
    state.RotationLastStep = rotationMode_ == 3;
    state.RotationHeight = rotationReference_.z;
    // Reflected-light plates come with the shadow calculator's results of
    // the last paint, in its view.
    const TRefTable& reflections = GetReflectionSources();
    const Cad::Snap::TPointerResult result = Cad::Snap::ResolvePointer(
        state, GetOption(), model->Elements(), reflections, GetDrawer());
    // Point is set again from the result's own point, so readers of the pointed info get the
    // resolver's final answer. ScreenPoint keeps the raw mouse position.
    pointed_ = result.Pointed;
    pointed_.Point = result.Point;
    pointed_.ScreenPoint = state.Mouse;
    // Read after PrepareView and the pick, so a rebuild of the plates on the way is already
    // counted. An earlier number would make GetPointed drop the fresh pick at once.
    pointedGeneration_ = model->GetPlateGeneration();
    // Reflected-light plates belong to the shadow results, not to the document's plates, so the
    // generation number alone cannot tell when they go. The flag makes GetPointed look them up as
    // well.
    pointedReflection_ = pointed_.Plate && reflections.count(pointed_.Plate) > 0;
}

const TRefTable& TCadMainControl::GetReflectionSources() const {
    // The function returns a reference, so a lasting empty table has to stand in while there are
    // no shadows.
    static const TRefTable kNone;
    return GetShadows() ? GetShadows()->GetReflectionSources() : kNone;
}

const TRefListTable& TCadMainControl::GetReflectionLists() const {
    static const TRefListTable kNone;
    return GetShadows() ? GetShadows()->GetReflectionLists() : kNone;
}

const TPointedInfo& TCadMainControl::GetPointed() const {
    const TCadManager* model = GetCadManager();
    // Staleness is checked on reading, which is why pointed_ is mutable. A pick from generation 7
    // read in generation 8 loses its plate and object before anyone follows the pointers.
    if ((pointed_.Plate || pointed_.Object) &&
        (!model || model->GetPlateGeneration() != pointedGeneration_)) {
        pointed_.Plate = nullptr;
        pointed_.Object = nullptr;
    }
    // A reflected-light plate that the shadows of a later paint no longer
    // hold may be gone.
    if (pointedReflection_ && pointed_.Plate &&
        GetReflectionSources().count(pointed_.Plate) == 0) {
        pointed_.Plate = nullptr;
        pointedReflection_ = false;
    }
    return pointed_;
}

namespace {

// The reflected light's part of the hover text: the ground, the array whose
// light it is and the lit area of the pointed object.
std::string ReflectionDescription(const TRefTable& sources, const TRefListTable& lists,
                                  const Tplate& plate) {
    const auto& snap = Translation::TransString().GetVesmiraIni()->Snap;
    std::string text;
    if (plate.objectKind == Tplate::kKindShadow) {
        text += snap.Ground;
    }
    text += snap.ReflectedLight;
    if (const Tpanel* array = Reflect::FindPanel(sources, &plate)) {
        text += snap.From + " " + array->Name;
    }
    // An area of exactly 0 leaves the area line out.
    const double area = Reflect::GetLitAreaOnObject(sources, lists, &plate);
    if (area != 0.0) {
        // The pattern's "#0.00" is the area with two decimals.
        std::string pattern = snap.Area;
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", area);
        // Only the five characters of the placeholder are replaced: "A #0.00" with 12.5 gives "A
        // 12.50". A pattern without the placeholder is shown as it stands.
        const std::size_t at = pattern.find("#0.00");
        if (at != std::string::npos) {
            pattern.replace(at, 5, number);
        }
        text += "\n" + pattern;
    }
    return text;
}

} // namespace

// Meant for angles within one turn either way. 270 becomes 630, then 270, then -90; 0 becomes 360
// and then 0 again. 180 comes out as -180, so before rounding the result stays below 180.
std::string FormatRotationAngle(double degrees) {
    double a = degrees + 360.0;
    if (a > 360.0) {
        a -= 360.0;
    }
    if (a >= 180.0 && a <= 360.0) {
        a -= 360.0;
    }
    char text[64];
    std::snprintf(text, sizeof text, "% 7.2f", a);
    return text;
}

std::string TCadMainControl::HintText() const {
    if (!GetOption().ShowHint) {
        return std::string();
    }
    // From here on pointed_ is read directly, so this call must come before the first use of
    // Object or Plate.
    GetPointed(); // drops what later builds of the plates made stale
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    std::string text = "X:" + units.LengthToString(pointed_.Point.x) +
                       "\nY:" + units.LengthToString(pointed_.Point.y) +
                       "\nZ:" + units.LengthToString(pointed_.Point.z);
    std::string description;
    if (pointed_.Object) {
        description = pointed_.Object->Name;
    } else if (pointed_.Entity) {
        description = "Entity";
    }
    if (pointed_.Plate && pointedReflection_) {
        description += (description.empty() ? "" : "\n") +
                       ReflectionDescription(GetReflectionSources(), GetReflectionLists(),
                                                    *pointed_.Plate);
    }
    if (!description.empty()) {
        text += "\n" + description;
    }
    const TCadManager* model = GetCadManager();
    if (model && pointed_.Object) {
        // A negative index means the object is in no group; it has to be ruled out before the cast
        // to size_t.
        const int group = model->FindGroupOf(pointed_.Object);
        if (group >= 0) {
            text += "\n" + model->GetGroups()[static_cast<std::size_t>(group)].Name;
        }
    }
    if (copyMode_) {
        text += "\n" + ini.Snap.Copy;
    }
    switch (rotationMode_) {
    case 1:
        text += "\n" + ini.RotationHint.SetRotationAxis;
        break;
    case 2:
        text += "\n" + ini.RotationHint.SetRotationStandardPoint;
        break;
    case 3:
        text += "\n" + ini.RotationHint.SetRotationAngle;
        // The angle is only read here and must already belong to the current pointed point.
        text +=
            "\n" + FormatRotationAngle(rotationAngle_) + ini.RotationAngleHint.RotationAngleDegree;
        break;
    default:
        break;
    }
    return text;
}

// ---- captions ----

TCaptionRects LayoutCaptions(const TRect& view, int fontHeight, int aveCharWidth, int placeWidth,
                             int timeWidth) {
    // With font height -12, character width 6, place width 80 and a view at (0, 0), the place
    // caption spans x 18 to 98 and y 12 to 24. The time caption starts at y 30, half a line below
    // it.
    const int h = std::abs(fontHeight);
    const int x = view.left + 3 * aveCharWidth;
    TCaptionRects rects;
    const int placeTop = view.top + h;
    rects.Place = TRect(x, placeTop, x + placeWidth, placeTop + h);
    const int timeTop = view.top + static_cast<int>(2.5 * h);
    rects.Time = TRect(x, timeTop, x + timeWidth, timeTop + h);
    return rects;
}

int HitCaptionRects(const TCaptionRects& rects, int x, int y) {
    const auto in = [x, y](const TRect& r) {
        return r.left <= x && x <= r.right && r.top <= y && y < r.bottom;
    };
    if (in(rects.Place)) {
        return 1;
    }
    if (in(rects.Time)) {
        return 2;
    }
    return 0;
}

// ---- intersecting objects ----

TIntersectionList
LayoutIntersectionList(const std::vector<std::pair<std::string, std::string>>& pairs,
                       const std::vector<std::string>& singles, int height, int lineHeight,
                       int limitY) {
    TIntersectionList list;
    if (pairs.empty() && singles.empty()) {
        return list;
    }
    int n = 1;
    bool full = false;
    // With height 400, lineHeight 12 and limitY 340 the lines land at 376 and 352; the third would
    // be at 328 and closes the list. Once full, later names are dropped too, so pairs can crowd
    // out the singles.
    const auto add = [&](const std::string& text) {
        if (full) {
            return;
        }
        const int y = height - n * 2 * lineHeight;
        if (y < limitY) {
            full = true;
            return;
        }
        list.Lines.push_back({y, text});
        ++n;
    };
    for (const auto& [a, b] : pairs) {
        add(a + " : " + b);
    }
    for (const std::string& name : singles) {
        add(name);
    }
    // The title goes one step above the last line kept, 328 in that example, and is not held to
    // limitY. If no line fitted, it is placed from the bottom edge.
    const int last = list.Lines.empty() ? height : list.Lines.back().Y;
    list.TitleY = last - 2 * lineHeight;
    return list;
}
