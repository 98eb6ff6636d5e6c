#include "roofplan/faceitemplates.h"

#include "core/tolerance.h"
#include "roofplan/panelface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace FaceItem {

TFaceCache CacheOf(const TPanelFace& face) {
    return {face.plate_offset, face.offset, face.xw, face.yw, face.slope, face.angle, face.z0};
}

Tplate& Ensure(std::unique_ptr<Tplate>& plate) {
    if (!plate) {
        plate = std::make_unique<Tplate>();
    }
    return *plate;
}

std::unique_ptr<Tplate> CopyOf(const std::unique_ptr<Tplate>& plate) {
    return plate ? std::make_unique<Tplate>(*plate) : nullptr;
}

void CopyPlate(std::unique_ptr<Tplate>& target, const std::unique_ptr<Tplate>& source) {
    if (!source) {
        target.reset();
    } else if (!target) {
        target = std::make_unique<Tplate>(*source);
    } else {
        *target = *source;
    }
}

void TurnedToPlan(const Tplate& turned, TPoint2 turnedOffset, double azimuth, Tplate& plan) {
    plan = turned;
    plan.MoveViewBack(turnedOffset);
    TPoint3* view = plan.EditViewPoints();
    for (int32_t i = 0; i < plan.GetPointCount(); ++i) {
        TPoint2 p(view[i].x, view[i].y);
        p.Rotate(-azimuth);
        view[i].x = p.x;
        view[i].y = p.y;
    }
    plan.CopyViewToPoints();
    plan.UpdateEdgeEquations();
}

void PlanToPlane(const Tplate& plan, TPoint2 planeOffset, Tplate& plane) {
    plane = plan;
    plane.CalcNormal();
    plane.MoveView(planeOffset);
    plane.CopyViewToPoints();
    plane.UpdateEdgeEquations();
}

TPoint3 TurnedToModel(double x, double y, double z, TPoint2 turnedOffset, double azimuth) {
    TPoint2 q(x - turnedOffset.x, -y + turnedOffset.y);
    q.Rotate(azimuth);
    return TPoint3(q.x, q.y, z);
}

TPoint2 PlanToTurned(TPoint2 p, TPoint2 turnedOffset, double azimuth) {
    p.Rotate(azimuth);
    return TPoint2(p.x + turnedOffset.x, p.y + turnedOffset.y);
}

TPoint2 TurnedToPlanPoint(TPoint2 p, TPoint2 turnedOffset, double azimuth) {
    TPoint2 q(p.x - turnedOffset.x, p.y - turnedOffset.y);
    q.Rotate(-azimuth);
    return q;
}

void AddSnapLine(std::vector<double>& list, double value) {
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [value](double v) { return IsEqualCoarse(v, value); });
    if (!listed) {
        list.push_back(value);
    }
}

} // namespace FaceItem
