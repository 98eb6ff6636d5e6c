#pragma once
// Where the site and section setting dialogs meet their shared ground-area
// frame. A ground area is a site (Tsikiti) or a PV installation section
// (Cad::TSection); the frame edits either as a TGroundKind, reads and writes
// the list through IGroundKindAccess and calls its dialog back through
// IGroundKindEvents.
//
// Units and signs: X, Y and the outline points are metres with y northwards
// (as the dialogs show them). Direction is degrees, clockwise positive: a
// site's stored direction as it stands, a section's negated (the section
// stores it counter-clockwise), so writing a record back into a section
// negates it again.

#include "core/color.h"
#include "core/point.h"
#include "model/fusezu.h"

#include <functional>
#include <string>
#include <vector>

class TCadDrawer;
class Tsikiti;

namespace Cad {
class TSection;
}

namespace Cad::SettingView {

struct TGroundKind {
    TGroundKind() = default;
    explicit TGroundKind(const Tsikiti& site);
    explicit TGroundKind(const Cad::TSection& section);

    std::string Name;
    bool DisplayName = false;
    double X = 0.0;
    double Y = 0.0;
    double Direction = 0.0;
    bool IndividualColor = false;
    TColor Color = 0;
    bool PlanInput = false;
    TFusezu Plan;
    std::vector<TPoint2> Points;
};

// The list of areas as the frame sees it; indices are zero-based and always
// name an existing area. Each change goes to the document at once.
class IGroundKindAccess {
public:
    virtual ~IGroundKindAccess() = default;
    virtual TGroundKind GetItem(int index) = 0;
    // The new area becomes the last one.
    virtual void AddItem(const TGroundKind& item) = 0;
    virtual void DeleteItem(int index) = 0;
    virtual void SetItem(int index, const TGroundKind& item) = 0;
    virtual int GetCount() = 0;
};

// Areas held in memory, for a frame without a document behind it.
class TGroundKindList : public IGroundKindAccess {
public:
    std::vector<TGroundKind> Items;
    TGroundKind GetItem(int index) override { return Items.at(static_cast<std::size_t>(index)); }
    void AddItem(const TGroundKind& item) override { Items.push_back(item); }
    void DeleteItem(int index) override {
        Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void SetItem(int index, const TGroundKind& item) override {
        Items.at(static_cast<std::size_t>(index)) = item;
    }
    int GetCount() override { return static_cast<int>(Items.size()); }
};

// The owning dialog's hooks.
class IGroundKindEvents {
public:
    virtual ~IGroundKindEvents() = default;
    // The frame is done: the dialog closes with the modal result (1 OK, 2 Cancel).
    virtual void OnFinish(int modalResult) = 0;
    // The edited plan, or the given one when the editor was cancelled.
    virtual TFusezu OnEditPlan(const TFusezu& plan) = 0;
    // Draws the current area into the preview with the frame's drawer.
    virtual void OnDrawImage(TCadDrawer& drawer) = 0;
    virtual void OnStored() = 0;
    virtual void OnSelected() = 0;
    virtual void OnInputTypeChanged() = 0;
    // A new area with the dialog's defaults (the Add button).
    virtual TGroundKind OnCreateDefault() = 0;
};

// The hooks forwarded to member functions of the dialog; an unbound hook does
// nothing, hands the plan back unchanged, or gives an empty area.
template <class TOwnerForm> class TEditableEvents : public IGroundKindEvents {
public:
    explicit TEditableEvents(TOwnerForm* form) : form_(form) {}

    void SetOnFinish(void (TOwnerForm::*f)(int)) { finish_ = f; }
    void SetOnEditPlan(TFusezu (TOwnerForm::*f)(const TFusezu&)) { editPlan_ = f; }
    void SetOnDrawImage(void (TOwnerForm::*f)(TCadDrawer&)) { drawImage_ = f; }
    void SetOnStored(void (TOwnerForm::*f)()) { stored_ = f; }
    void SetOnSelected(void (TOwnerForm::*f)()) { selected_ = f; }
    void SetOnInputTypeChanged(void (TOwnerForm::*f)()) { inputTypeChanged_ = f; }
    void SetOnCreateDefault(TGroundKind (TOwnerForm::*f)()) { createDefault_ = f; }

    void OnFinish(int modalResult) override {
        if (finish_) {
            (form_->*finish_)(modalResult);
        }
    }
    TFusezu OnEditPlan(const TFusezu& plan) override {
        return editPlan_ ? (form_->*editPlan_)(plan) : TFusezu(plan);
    }
    void OnDrawImage(TCadDrawer& drawer) override {
        if (drawImage_) {
            (form_->*drawImage_)(drawer);
        }
    }
    void OnStored() override {
        if (stored_) {
            (form_->*stored_)();
        }
    }
    void OnSelected() override {
        if (selected_) {
            (form_->*selected_)();
        }
    }
    void OnInputTypeChanged() override {
        if (inputTypeChanged_) {
            (form_->*inputTypeChanged_)();
        }
    }
    TGroundKind OnCreateDefault() override {
        return createDefault_ ? (form_->*createDefault_)() : TGroundKind();
    }

private:
    TOwnerForm* form_;
    void (TOwnerForm::*finish_)(int) = nullptr;
    TFusezu (TOwnerForm::*editPlan_)(const TFusezu&) = nullptr;
    void (TOwnerForm::*drawImage_)(TCadDrawer&) = nullptr;
    void (TOwnerForm::*stored_)() = nullptr;
    void (TOwnerForm::*selected_)() = nullptr;
    void (TOwnerForm::*inputTypeChanged_)() = nullptr;
    TGroundKind (TOwnerForm::*createDefault_)() = nullptr;
};

// A check's message; empty when the check passed.
class TCheckResult {
public:
    TCheckResult() = default;
    explicit TCheckResult(const std::string& message) : message_(message) {}
    bool IsOk() const { return message_.empty(); }
    const std::string& Message() const { return message_; }
    // A failed check's message in an error box; nothing when it passed.
    void ShowError() const;

private:
    std::string message_;
};

} // namespace Cad::SettingView
