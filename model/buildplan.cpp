// A building drawn in the plan editor: its outline and flat roof face from
// the first roof of its plan.

#include "model/build.h"

#include "roofplan/yane.h"

bool Tbuild::MakeFromRoofPlan() {
    TYane* roof = Plan.GetYane(0);
    if (!roof || roof->roof_no < 0) {
        return false;
    }
    Tplate outline(roof->outline);
    const int n = outline.GetPointCount();
    if (n < 3 || outline.IsSelfIntersecting()) {
        return false;
    }
    // One flat face on the whole outline, at the building's top.
    Tplate face(n + 10);
    face.SetPointCount(n);
    for (int i = 0; i < n; ++i) {
        const TPoint3& v = outline.GetViewPoint(i);
        face.SetPoint(i, TPoint3(v.x, v.y, Height));
    }
    roof->SetYanemenCount(1);
    TYanemen* flat = roof->GetYanemen(0);
    flat->number = 0;
    flat->SetPlate(face);
    PlanChecked = true;
    Plan.RefitItemsToRoof();
    return true;
}
