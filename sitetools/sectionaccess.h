#pragma once
// The PV installation sections of the document as the section setting dialog
// edits them: each add, replacement and deletion one undoable step of the
// object container. A section's direction stands in the record negated
// (clockwise positive, as the dialog shows it).

#include "sitetools/groundkind.h"

class TButtaiManager;

namespace Cad {
class TSection;
}

namespace Cad::SettingView::Section {

// A copy of the base with every field of the record: name, name display,
// position (height 0), direction negated, own colour and its flag, plan input,
// plan, and the record's outline points in their order.
Cad::TSection MakeSection(const TGroundKind& kind, const Cad::TSection& base);

class TSectionAccess : public IGroundKindAccess {
public:
    explicit TSectionAccess(TButtaiManager* objects) : objects_(objects) {}

    // The index-th section of the container's sections; std::out_of_range
    // ("invalid vector<T> subscript") for an index outside them.
    Cad::TSection* GetSection(int index) const;

    TGroundKind GetItem(int index) override;
    // A new section from a default one; the container gives it its id.
    void AddItem(const TGroundKind& kind) override;
    // With plan input the arrays on the section go with it.
    void DeleteItem(int index) override;
    void SetItem(int index, const TGroundKind& kind) override;
    int GetCount() override;

private:
    TButtaiManager* objects_;
};

} // namespace Cad::SettingView::Section
