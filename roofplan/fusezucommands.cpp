// The undoable edits of a plan's item list and settings.

#include "roofplan/fusezu.h"

#include "core/closure.h"
#include "localisation/transstring.h"

#include <algorithm>

namespace {
namespace fusezucommands_detail {

// Replaces the item at an index by a copy of another item of its class: the
// item object stays in the list, so pointers to it stay valid.
class TComSetPlanItem : public Dvk::Command::TCommand {
public:
    // old arrives as any object of the right class, because Execute overwrites its values before
    // Undo ever reads them. items is borrowed and has to outlive the command, while both value
    // objects belong to it.
    TComSetPlanItem(std::vector<TPlanItem*>* items, int index, std::unique_ptr<TPlanItem> old,
                    std::unique_ptr<TPlanItem> value)
        : items_(items), index_(index), old_(std::move(old)), new_(std::move(value)) {}

    void Execute() override {
        TPlanItem* target = At();
        if (!target) {
            return;
        }
        // The present values must be saved before the next line overwrites them. Each redo saves
        // them again, so Undo returns to the state just before the latest Execute.
        old_->Assign(target);
        target->Assign(new_.get());
    }
    void Undo() override {
        if (TPlanItem* target = At()) {
            target->Assign(old_.get());
        }
    }
    std::string GetName() override {
        return Dvk::Command::UndoPrefix(Dvk::Command::TUndoPrefix::Set) + old_->GetName();
    }

private:
    // Looks the item up afresh by index for each run. An index outside the list gives null, which
    // turns Execute and Undo into no-ops.
    TPlanItem* At() const {
        return index_ >= 0 && static_cast<std::size_t>(index_) < items_->size()
                   ? (*items_)[static_cast<std::size_t>(index_)]
                   : nullptr;
    }

    std::vector<TPlanItem*>* items_;
    int index_;
    std::unique_ptr<TPlanItem> old_;
    std::unique_ptr<TPlanItem> new_;
};

} // namespace fusezucommands_detail
} // namespace

// Takes a command created with new and hands it to the manager. The edits here pass through this
// call, so a direct change to items, pictures or info would have no undo step.
void TFusezu::Execute(Dvk::Command::TCommand* command) {
    com_manager->Execute(command);
}

// Ownership moves from the pointer into the add command. A null item, such as a clone that could
// not be made, adds no step.
void TFusezu::AddItem(std::unique_ptr<TPlanItem> item) {
    if (item) {
        Execute(new Dvk::Command::TComAddVector<TPlanItem>(&items, item.release()));
    }
}

void TFusezu::AddItemCopy(const TPlanItem& item) {
    AddItem(std::unique_ptr<TPlanItem>(CloneItem(&item)));
}

// Resolves the pointer to its present index, since the delete command works by position. An item
// outside the list is ignored.
void TFusezu::DeleteItem(const TPlanItem* item) {
    const int index = IndexOfItem(item);
    if (index >= 0) {
        DeleteItemAt(index);
    }
}

void TFusezu::DeleteItemAt(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return;
    }
    Execute(new Dvk::Command::TComDeleteVector<TPlanItem>(&items, index));
}

void TFusezu::DeleteAllItems() {
    const auto& undo = Translation::TransString().GetVesmiraIni()->Undo;
    com_manager->BeginGroup();
    // Running from the end keeps the remaining indices valid while the list shrinks: with three
    // items the deletions are at 2, 1 and 0. The group joins them into one named step.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        DeleteItem(items[static_cast<std::size_t>(i)]);
    }
    com_manager->EndGroup(undo.Del + undo.All + undo.Object);
}

void TFusezu::DeleteAllPanels() {
    // The panel list is a separate vector of pointers, so deleting from items does not disturb
    // this loop.
    const std::vector<TF_Panel*> panels = GetPanelList();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        DeleteItem(*it);
    }
}

// Replaces the settings as a whole, so a caller that changes one field passes a full copy of info
// with that field altered. The caller also supplies the text shown for the step.
void TFusezu::SetInfo(const TFusezu_info& settings, const std::string& name) {
    auto* command = new Dvk::Command::TComSetVar<TFusezu_info>(&info, settings);
    command->SetName(name);
    Execute(command);
}

void TFusezu::SetSubRoofShape(int32_t shape) {
    const auto& strings = *Translation::TransString().GetVesmiraIni();
    const std::string name = strings.Undo.Set + strings.Fusezu.RoofShape;
    com_manager->BeginGroup();
    auto* command = new Dvk::Command::TComSetVar<int32_t>(&sub_roof_shape, shape);
    command->SetName(name);
    Execute(command);
    com_manager->EndGroup(name);
}

void TFusezu::AddPicture(const TDraftPicture& picture) {
    // The list holds pointers, so the command gets its own heap copy and the caller's picture
    // stays independent.
    Execute(new Dvk::Command::TComAddVector<TDraftPicture>(&pictures, new TDraftPicture(picture)));
}

void TFusezu::DeletePictureAt(int index) {
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        return;
    }
    Execute(new Dvk::Command::TComDeleteVector<TDraftPicture>(&pictures, index));
}

void TFusezu::DeletePicture(const TDraftPicture* picture) {
    const auto found = std::find(pictures.begin(), pictures.end(), picture);
    if (found != pictures.end()) {
        DeletePictureAt(static_cast<int>(found - pictures.begin()));
    }
}

void TFusezu::DeleteAllPictures() {
    const auto& undo = Translation::TransString().GetVesmiraIni()->Undo;
    com_manager->BeginGroup();
    for (int i = static_cast<int>(pictures.size()) - 1; i >= 0; --i) {
        DeletePicture(pictures[static_cast<std::size_t>(i)]);
    }
    com_manager->EndGroup(undo.Del + undo.All + undo.Picture);
}

void TFusezu::SetPicture(int index, const TDraftPicture& picture) {
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        return;
    }
    Execute(new Dvk::Command::TComSetVector<TDraftPicture>(&pictures, index, picture));
}

// Undo applies the opposite offset instead of restoring saved coordinates: a move by (1.5, -2) is
// undone by (-1.5, 2). The command keeps the picture pointer, hence the check that it belongs to
// this plan.
void TFusezu::MovePicture(TDraftPicture* picture, TPoint2 offset) {
    if (std::find(pictures.begin(), pictures.end(), picture) == pictures.end()) {
        return;
    }
    auto move = [](TDraftPicture* target, const TPoint2& d) { target->Move(d.x, d.y); };
    Execute(new Dvk::Command::TComSetFunc<TDraftPicture, TPoint2>(
        picture, move, offset, TPoint2(-offset.x, -offset.y)));
}

// The calls below open groups or run commands of their own. The outer group nests them, so items,
// pictures and underlay come back together.
void TFusezu::ClearAll() {
    const auto& strings = *Translation::TransString().GetVesmiraIni();
    com_manager->BeginGroup();
    DeleteAllItems();
    DeleteAllPictures();
    ClearDxf();
    com_manager->EndGroup("[" + strings.Fusezu.Msg3 + "]");
}

// Only builds the command; the caller has to execute it and owns it until then. Null means an
// index outside the list or an item that could not be cloned. The item should have the class of
// the entry at index, as Assign copies between the two.
Dvk::Command::TCommand* NewComSetPlanItem(TFusezu& plan, int index, const TPlanItem& item) {
    if (index < 0 || index >= static_cast<int>(plan.items.size())) {
        return nullptr;
    }
    std::unique_ptr<TPlanItem> old(TFusezu::CloneItem(&item));
    std::unique_ptr<TPlanItem> value(TFusezu::CloneItem(&item));
    if (!old || !value) {
        return nullptr;
    }
    return new fusezucommands_detail::TComSetPlanItem(&plan.items, index, std::move(old),
                                                      std::move(value));
}
