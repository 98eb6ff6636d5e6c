// The editing view's pointed point, its hover text, the caption places and the
// intersecting-object list.

#include "cadview/cadmaincontrol.h"

#include "cadview/caddrawer.h"
#include "cadview/snapping.h"
#include "core/unitconverter.h"
#include "document/cadmanager.h"
#include "localisation/transstring.h"
#include "model/buttai.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    // Reflected-light plates come with the shadow calculator's results.
    static const TRefTable kNoReflections;
    const Cad::Snap::TPointerResult result = Cad::Snap::ResolvePointer(
        state, GetOption(), model->Elements(), kNoReflections, GetDrawer());
    pointed_ = result.Pointed;
    pointed_.Point = result.Point;
    pointed_.ScreenPoint = state.Mouse;
    pointedGeneration_ = model->GetPlateGeneration();
}

const TPointedInfo& TCadMainControl::GetPointed() const {
    const TCadManager* model = GetCadManager();
    if ((pointed_.Plate || pointed_.Object) &&
        (!model || model->GetPlateGeneration() != pointedGeneration_)) {
        pointed_.Plate = nullptr;
        pointed_.Object = nullptr;
    }
    return pointed_;
}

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
    if (!description.empty()) {
        text += "\n" + description;
    }
    const TCadManager* model = GetCadManager();
    if (model && pointed_.Object) {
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
    const int last = list.Lines.empty() ? height : list.Lines.back().Y;
    list.TitleY = last - 2 * lineHeight;
    return list;
}
