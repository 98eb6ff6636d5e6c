#pragma once
// The PV arrays a section hosts, as the section setting dialog works on them:
// one child per module array of the section's plan, in the plan's order, each
// the document array it stands for (null while it is new) and a working copy.
// The children are brought in line with the plan after the plan editor ran,
// move and turn with the section while it is edited, and go to the document
// as replacements, additions and deletions.

#include "core/point.h"
#include "model/panel.h"

#include <utility>
#include <vector>

class TButtaiManager;
class TFusezu;

namespace Cad::Fusezu {
class TPanelConverter;
class TPanelNamer;
} // namespace Cad::Fusezu

namespace Cad::SettingView::Section {

class TPlanChildren {
public:
    int GetCount() const { return static_cast<int>(children_.size()); }
    Tpanel& GetPanel(int i) { return children_.at(static_cast<std::size_t>(i)).second; }
    const Tpanel* GetDocumentPanel(int i) const {
        return children_.at(static_cast<std::size_t>(i)).first;
    }
    void Clear() { children_.clear(); }

    // One child per array the section hosts, in the document's order.
    void LoadFromDocument(TButtaiManager& objects, int sectionId);
    // indices: one entry per child, in child order, the position among the
    // plan's module arrays of what the child's array became, or -1 when it
    // was deleted. Every array that no entry names becomes a new child, named
    // by the namer. Fewer entries than children, or an entry that names no
    // array of the plan, throws std::invalid_argument with nothing changed.
    void SyncWithPlan(const TFusezu& plan, const std::vector<int>& indices,
                      const Cad::Fusezu::TPanelConverter& converter,
                      Cad::Fusezu::TPanelNamer& namer);
    // Each child replaces its document array or is added (and points at the
    // new array afterwards); the section's arrays that no child points at are
    // deleted. Every change is an undoable step of the container.
    void ApplyToDocument(int sectionId, TButtaiManager& objects);
    // User frame (y north), metres.
    void MoveBy(double dx, double dy);
    // Each array's direction increased by the angle, its position turned about
    // the centre by minus the angle.
    void RotateAbout(const TPoint2& centre, double degrees);

private:
    std::vector<std::pair<const Tpanel*, Tpanel>> children_;
};

} // namespace Cad::SettingView::Section
