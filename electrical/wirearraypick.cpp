#include "electrical/wirearraypick.h"

#include "cadview/caddrawer.h"
#include "cadview/snapping.h"
#include "core/unitconverter.h"
#include "document/viewinfo.h"
#include "geometry/plate.h"
#include "model/buttaimanager.h"
#include "model/panel.h"
#include "model/wiringcontrol.h"

TPoint2 RotateViewByDrag(const TRect& client, const TViewInfo& view, double dx, double dy) {
    const TPoint2 angles{view.GetDirection(), view.GetElevation()};
    if (client.Width() <= 0 || client.Height() <= 0) {
        return angles;
    }
    return RotateViewAnglesByDrag(client, angles, dx, dy);
}

namespace WireArrayPick {

namespace {

constexpr double kGroundStep = 0.01;

} // namespace

TPointedInfo PointedInfoAt(const std::vector<Tbuttai*>& objects, const TRefTable& reflections,
                           const TCadDrawer& drawer, const TPoint2& mouse) {
    TPointedInfo pointed;
    const TPoint2 origin = drawer.GetOrigin();
    const double planX = (mouse.x - origin.x) / drawer.GetScaleX();
    const double planY = (mouse.y - origin.y) / drawer.GetScaleY();
    const Tplate* plate = Cad::Snap::PickPlate(objects, reflections, mouse, drawer, false);
    pointed.ScreenPoint = mouse;
    if (plate != nullptr) {
        const TPoint3 w = plate->ViewToWorld(planX, planY);
        pointed.Point = TPoint3(w.x, -w.y, w.z);
        pointed.Object = plate->owner;
        pointed.Plate = plate;
    } else {
        pointed.Point = Cad::Snap::RoundPointToStep(drawer.ScreenToWorld(mouse, 0.0), kGroundStep);
    }
    return pointed;
}

std::string HintText(const TPointedInfo& pointed, const UnitConverter::TUnitConverter& units) {
    std::string text = "X:" + units.LengthToString(pointed.Point.x) +
                       "\nY:" + units.LengthToString(pointed.Point.y) +
                       "\nZ:" + units.LengthToString(pointed.Point.z);
    if (pointed.Object != nullptr) {
        if (!pointed.Object->Name.empty()) {
            text += "\n" + pointed.Object->Name;
        }
        if (pointed.Object->GetCadType() == 1) {
            if (const auto* array = dynamic_cast<const Tpanel*>(pointed.Object)) {
                text += "\n" + array->GetModuleModelNumber();
            }
        }
    }
    return text;
}

int ArrayPosition(const TButtaiManager& objects, const Tbuttai* object) {
    if (object == nullptr || object->GetCadType() != 1) {
        return -1;
    }
    int position = -1;
    for (const Tbuttai* candidate : objects.Elements()) {
        if (candidate != nullptr && candidate->GetCadType() == 1) {
            ++position;
            if (candidate == object) {
                return position;
            }
        }
    }
    return -1;
}

int PanelOfPickedArray(const TwiringControl& wiring, const TButtaiManager& objects,
                       const Tbuttai* object) {
    const int position = ArrayPosition(objects, object);
    return position < 0 ? -1 : wiring.FindPanelByArrayIndex(position);
}

TSavedView::TSavedView(const TViewInfo& view)
    : Direction(view.GetDirection()), Elevation(view.GetElevation()), CenterX(view.GetCenterX()),
      CenterY(view.GetCenterY()), Width(view.GetWidth()), FrontOffset(view.GetFrontOffset()) {}

void TSavedView::Restore(TViewInfo& view) const {
    view.SetDirection(Direction);
    view.SetElevation(Elevation);
    view.SetCenterX(CenterX);
    view.SetCenterY(CenterY);
    view.SetSize(Width);
    view.SetFrontOffset(FrontOffset);
}

} // namespace WireArrayPick
