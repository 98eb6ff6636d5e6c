#include "sitetools/sectionaccess.h"

#include "core/closure.h"
#include "model/buttaimanager.h"
#include "model/section.h"

namespace Cad::SettingView::Section {

Cad::TSection MakeSection(const TGroundKind& kind, const Cad::TSection& base) {
    Cad::TSection section(base);
    section.Name = kind.Name;
    section.NameVisible = kind.DisplayName;
    section.SetPosition(TPoint3(kind.X, kind.Y, 0.0));
    section.SetDirection(0.0 - kind.Direction);
    section.IsOwnColor = kind.IndividualColor;
    section.SetColorMain(kind.Color);
    section.SetPlanInput(kind.PlanInput);
    section.SetPlan(kind.Plan);
    section.ClearPoints();
    for (const TPoint2& p : kind.Points) {
        section.AddPoint(p);
    }
    return section;
}

Cad::TSection* TSectionAccess::GetSection(int index) const {
    const std::vector<Cad::TSection*> sections = objects_->GetSections();
    if (index < 0 || index >= static_cast<int>(sections.size())) {
        Dvk::Command::ThrowVectorSubscript();
    }
    return sections[static_cast<std::size_t>(index)];
}

TGroundKind TSectionAccess::GetItem(int index) {
    return TGroundKind(*GetSection(index));
}

void TSectionAccess::AddItem(const TGroundKind& kind) {
    objects_->Add(new Cad::TSection(MakeSection(kind, Cad::TSection())));
}

void TSectionAccess::DeleteItem(int index) {
    objects_->Delete(objects_->IndexOf(GetSection(index)));
}

void TSectionAccess::SetItem(int index, const TGroundKind& kind) {
    const Cad::TSection* section = GetSection(index);
    const Cad::TSection made = MakeSection(kind, *section);
    objects_->Replace(section, &made);
}

int TSectionAccess::GetCount() {
    return static_cast<int>(objects_->GetSections().size());
}

} // namespace Cad::SettingView::Section
