/*
 * Copies a site or a section into the common ground-area record, outline and plan included, and
 * shows the message of a failed check.
 */
#include "sitetools/groundkind.h"

#include "core/message.h"
#include "model/section.h"
#include "model/site.h"

namespace Cad::SettingView {

TGroundKind::TGroundKind(const Tsikiti& site)
    : Name(site.GetName()), DisplayName(site.GetNameVisible()), X(site.GetX()), Y(site.GetY()),
      Direction(site.GetAngle()), IndividualColor(site.GetIsOwnColor()), Color(site.GetColor()),
      PlanInput(site.GetIsPlanInput()), Plan(site.GetPlan()), Points(site.Outline) {}

// Subtracting from 0.0 turns a stored 30 into -30 but keeps a stored 0 as plain 0, where a unary
// minus would give -0.
TGroundKind::TGroundKind(const Cad::TSection& section)
    : Name(section.Name), DisplayName(section.NameVisible), X(section.GetPosition().x),
      Y(section.GetPosition().y), Direction(0.0 - section.Direction),
      IndividualColor(section.IsOwnColor), Color(section.GetColorMain()),
      PlanInput(section.IsPlanInput()), Plan(section.GetPlan()), Points(section.Outline) {}

void TCheckResult::ShowError() const {
    if (!message_.empty()) {
        Message::TErrorDialog().Show(message_);
    }
}

} // namespace Cad::SettingView
