#pragma once
// The plan editor of a building with a flat roof, without its widgets: the
// roof-plan editor (fszeditor.h) on a copy of the building, whose roof is the
// building's outline with one flat face. No dormers, eaves, roof shape or
// single-face editor; the chimney tool places structures ("建屋") turned by
// the plan's object angle, and the module tool lays racks, one array each,
// into a dragged rectangle or over the whole roof, in groups that the group
// list selects. The site and section plans open it on their outlines.

#include "roofplan/ui/fszeditor.h"

#include <memory>
#include <string>
#include <vector>

class Tbuild;
class Tsetubi;

namespace Cad::Fusezu {
class TInputInfoForBuilding;
}

class TFszBuildingEditor : public TFszEditor {
public:
    // At most this many racks in a plan.
    static constexpr int kMaxRacks = 400;

    // hours: the caller's shadow-free hours, changed by a confirmed rack
    // settings dialog only; may be null.
    TFszBuildingEditor(const Tbuild& building, const Tpv* database,
                       const Cad::Fusezu::TInputInfoForBuilding& info, int* hours);
    ~TFszBuildingEditor() override;

    // The edited copy; the caller's after OK.
    Tbuild& Building() { return *building_; }
    const Tbuild& Building() const { return *building_; }
    const Tsetubi* Site() const { return setubi_; }
    int* Hours() const { return hours_; }
    // The shadow-free hours as edited: the caller's variable takes them on OK.
    int HoursValue() const { return hours_value_; }
    // The mode of the rack settings dialog: 1, or 2 for array sections.
    void SetRackDialogMode(int mode) { rack_dialog_mode_ = mode; }
    int RackDialogMode() const { return rack_dialog_mode_; }

    // ---- the editor's operations ----
    void Ok() override;
    // The rack settings dialog on the plan's set and the hours; on OK both
    // change in one step. The group list goes back to "new" first.
    bool EditRackParam();
    bool EditLayoutParam() override { return EditRackParam(); }
    std::function<bool(const Tmdl_set_param& current, int& hours, Tmdl_set_param& edited,
                       std::string& caption)>
        OnEditRackParam;
    void UpdateControls() override;
    void SetInputMode(int mode) override;
    bool HitTestItems(TPoint2 p) override;
    bool ApplyDrag(TPoint2 q) override;
    bool AddChimney(TPoint2 first, TPoint2 second) override;
    void DeletePickedItem() override;
    void DeleteItemsOfKind(int kind, bool ask) override;
    bool DeleteAll() override;
    bool RebuildHouseFromRoof() override;
    bool HouseBuildsFromRoof() const override;
    Tmdl_set_param GetLayoutParam() const override;
    std::string GetKindName(int kind) const override;
    std::string DeletionQuestion(int kind) const override;
    void DoubleClick(int px, int py) override;
    void AfterHistoryStep() override;
    // Racks over every face of the first roof in place of every array of the
    // plan, one step; the group list back on "new".
    bool AutoPlaceModules() override;
    // Racks of the chosen group (or a new one) into the dragged rectangle,
    // one step when any was laid.
    bool PlaceRacksInRect(TPoint2 first, TPoint2 second) override;
    double RectangleRotation() const override;
    // The DXF export (fszbuildingeditordxf.cpp): racks on the layer of
    // arrays, structures on their own, and no dormer blocks.
    std::string GetModuleLayerName() const override;
    std::string GetChimneyLayerName() const override;
    std::vector<TDxfBlock> CollectDxfBlocks() override;

    // ---- the group list ----
    // The new-group entry and each rack group number once, sorted as text;
    // the entry of group chosen (none: "new"), then ChooseGroup.
    void FillGroupList(int32_t group);
    // The choice of the list: the module labels and the rack a new rack
    // takes its size and grid from.
    void ChooseGroup(const std::string& entry);
    const std::vector<std::string>& GroupEntries() const { return group_entries_; }
    const std::string& GroupChoice() const { return group_choice_; }
    const std::string& NewGroupText() const { return new_group_text_; }
    const TF_Panel* SelectedGroup() const { return selected_group; }
    std::function<void()> OnGroupsChanged;

    // ---- the object angle (degrees, clockwise) ----
    double ObjectAngle() const;
    // Typing: stores a value within the tool's range; false when the field
    // is to show yellow (beyond 360 either way).
    bool AngleTyped(const std::string& text);
    // Leaving the field: clamped (block tool) or wrapped, stored to the
    // hundredth; returns the text the field shows.
    std::string AngleLeft(const std::string& text);
    // Page Up and Down (5 degrees), Up and Down (1); the text the field
    // shows afterwards, the text itself for an empty field or other keys.
    std::string AngleKey(int key, const std::string& text);
    // The structure tool is down: the angle is limited to 0 .. 90.
    bool BlockToolDown() const;
    static constexpr int kKeyPageUp = 33;
    static constexpr int kKeyPageDown = 34;
    static constexpr int kKeyUp = 38;
    static constexpr int kKeyDown = 40;

protected:
    int MarkedGroup() const override;
    void TakeDirectAngle(double muki) override;
    int ToolImage(int mode, bool active) const override;

private:
    double ClampAngle(double v) const;
    // The layout's rack direction set to the object angle, as a command.
    void SetLayoutDirection();

    std::unique_ptr<Tbuild> building_;
    const Tsetubi* setubi_ = nullptr;
    int* hours_ = nullptr;
    int hours_value_ = 0;
    int rack_dialog_mode_ = 1;
    std::string new_group_text_;
    std::vector<std::string> group_entries_;
    std::string group_choice_;
};
