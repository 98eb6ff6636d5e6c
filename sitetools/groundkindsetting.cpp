/*
 * Holds one area of the list as an editable working state and moves it between the access and the
 * controls. Load and Select both end in ShowCurrent, which copies the stored area into Fields,
 * Plan and the point table; StoreCurrent checks that state and writes it back through GetCurrent.
 * Delete and Cancel skip the store, so they drop whatever was edited since the last one. The
 * names_ list runs parallel to the access by index, and only its current entry may differ, after a
 * rename that is not stored yet.
 */
#include "sitetools/groundkindsetting.h"

#include "core/inputcheck.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "sitetools/shapegrid.h"

#include <cmath>

namespace Cad::SettingView {

namespace {
namespace groundkindsetting_detail {

// The delete question: OK and Cancel.
class TDeleteAreaQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtConfirmation; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbOK, Message::mbCancel};
    }
};

class TCutOutlineWarning : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

} // namespace groundkindsetting_detail
} // namespace

using namespace groundkindsetting_detail;

TGroundKindSetting::TGroundKindSetting(IGridCells& grid) : grid_(grid) {}

void TGroundKindSetting::Load() {
    names_.clear();
    const int count = access_ ? access_->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        names_.push_back(access_->GetItem(i).Name);
    }
    if (OnShowList) {
        OnShowList();
    }
    ShowCurrent();
}

// The fields, the plan and the cells are filled before the first callback runs, because the frame
// reads them there. An index outside the list, as with an empty one, leaves the working state as
// it was.
void TGroundKindSetting::ShowCurrent() {
    if (!access_ || current_ < 0 || current_ >= access_->GetCount()) {
        return;
    }
    const TGroundKind area = access_->GetItem(current_);
    Fields.X = area.X;
    Fields.Y = area.Y;
    Fields.DirectionText = DirectionToText(area.Direction);
    // Direction and DirectionExit fall back on this value while the text is no number.
    lastDirection_ = area.Direction;
    Fields.IndividualColor = area.IndividualColor;
    Fields.Color = area.Color;
    Fields.DisplayName = area.DisplayName;
    Fields.PlanInput = area.PlanInput;
    Plan = area.Plan;
    cutPoints_ = ShowShapePoints(grid_, area.Points);
    if (OnShowArea) {
        OnShowArea(area);
    }
    if (OnApplyInputType) {
        OnApplyInputType();
    }
    RedrawPreview();
    // With 30 rows in the table, an outline of 35 points gives 5 here. The warning comes after the
    // area and its preview are on display.
    if (cutPoints_ > 0) {
        const auto& texts = Translation::Texts();
        TCutOutlineWarning().Show(UnescapeNewlines(Localisation::FormatText(
            texts.Coordinate.TooManyPoints, static_cast<int>(area.Points.size()), kShapeGridRows)));
    }
    if (events_) {
        events_->OnSelected();
    }
}

void TGroundKindSetting::Select(int index) {
    current_ = index;
    if (OnShowList) {
        OnShowList();
    }
    ShowCurrent();
}

void TGroundKindSetting::RedrawPreview() {
    if (OnRedrawPreview) {
        OnRedrawPreview();
    }
}

double TGroundKindSetting::Direction() const {
    try {
        return ParseNumber(Fields.DirectionText);
    } catch (const EConvertError&) {
        return lastDirection_;
    }
}

TGroundKind TGroundKindSetting::GetCurrent() const {
    TGroundKind area;
    // The name comes from names_ and not from the access; this is how a rename by EditNameClick
    // reaches the area at the store.
    if (current_ >= 0 && current_ < static_cast<int>(names_.size())) {
        area.Name = names_[static_cast<std::size_t>(current_)];
    }
    area.X = Fields.X;
    area.Y = Fields.Y;
    area.Direction = Direction();
    area.IndividualColor = Fields.IndividualColor;
    area.Color = Fields.Color;
    area.DisplayName = Fields.DisplayName;
    area.PlanInput = Fields.PlanInput;
    area.Plan = Plan;
    area.Points = ShapeGridPoints(grid_);
    return area;
}

// Only the chosen kind of input is checked, though GetCurrent hands over both the plan and the
// points. The plan message must not be empty, since an empty message counts as a passed check.
TCheckResult TGroundKindSetting::Check() const {
    if (!Fields.PlanInput) {
        return CheckShapeGrid(grid_);
    }
    return Plan.GetYaneCount() > 0 ? TCheckResult() : TCheckResult(planError_);
}

bool TGroundKindSetting::Validate() {
    const TCheckResult check = Check();
    check.ShowError();
    return check.IsOk();
}

bool TGroundKindSetting::StoreCurrent() {
    if (!access_ || !Validate()) {
        return false;
    }
    // An outline longer than the table was shown cut: storing it so is the
    // user's choice, never a silent loss.
    if (cutPoints_ > 0) {
        const std::string question = UnescapeNewlines(Localisation::FormatText(
            Translation::Texts().Coordinate.KeepFirstPoints, kShapeGridRows));
        if (Message::TConfirmDialog().Show(question) != Message::mrYes) {
            return false;
        }
        // From here the outline counts as complete, so later stores of this area do not ask again.
        cutPoints_ = 0;
    }
    access_->SetItem(current_, GetCurrent());
    if (events_) {
        events_->OnStored();
    }
    return true;
}

// Read from the access rather than from names_, so a rename still waiting for its store is missing
// here and the area's former name counts as in use.
std::vector<std::string> TGroundKindSetting::StoredNames() {
    std::vector<std::string> names;
    const int count = access_ ? access_->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        names.push_back(access_->GetItem(i).Name);
    }
    return names;
}

std::string TGroundKindSetting::AskName(const std::string& start) {
    return AskNameDialog ? AskNameDialog(nameBase_, start, StoredNames()) : std::string();
}

bool TGroundKindSetting::AddNamed(const TGroundKind& area) {
    if (!access_) {
        return false;
    }
    const std::string name = AskName("");
    if (name.empty()) {
        return false;
    }
    TGroundKind named = area;
    named.Name = name;
    access_->AddItem(named);
    // AddItem appends at the end too, which keeps both lists on the same indices.
    names_.push_back(name);
    if (OnShowList) {
        OnShowList();
    }
    return true;
}

void TGroundKindSetting::SelectChange(int index) {
    if (index == current_ || index < 0 || index >= static_cast<int>(names_.size())) {
        return;
    }
    if (StoreCurrent()) {
        Select(index);
    } else if (OnShowList) {
        OnShowList();
    }
}

void TGroundKindSetting::AddClick() {
    // The default area is requested only after the store succeeded. Cancelling the name leaves the
    // current area stored and selected.
    if (StoreCurrent() && AddNamed(events_ ? events_->OnCreateDefault() : TGroundKind())) {
        Select(static_cast<int>(names_.size()) - 1);
    }
}

void TGroundKindSetting::CopyClick() {
    // The copy is taken from the working state just stored; AddNamed replaces its name.
    if (StoreCurrent() && AddNamed(GetCurrent())) {
        Select(static_cast<int>(names_.size()) - 1);
    }
}

void TGroundKindSetting::EditNameClick() {
    if (current_ < 0 || current_ >= static_cast<int>(names_.size())) {
        return;
    }
    const std::string name = AskName(names_[static_cast<std::size_t>(current_)]);
    if (!name.empty()) {
        names_[static_cast<std::size_t>(current_)] = name;
        if (OnShowList) {
            OnShowList();
        }
    }
}

void TGroundKindSetting::DeleteClick() {
    if (!access_ || current_ < 0 || current_ >= static_cast<int>(names_.size())) {
        return;
    }
    const std::string question = Localisation::FormatText(
        Translation::Texts().Message.delete_s, names_[static_cast<std::size_t>(current_)]);
    if (TDeleteAreaQuestion().Show(question) != Message::mrOk) {
        return;
    }
    access_->DeleteItem(current_);
    names_.erase(names_.begin() + current_);
    // With no area left there is nothing to select, so the dialog closes. The result is OK because
    // the deletion has already gone through the access.
    if (names_.empty()) {
        current_ = 0;
        if (OnShowList) {
            OnShowList();
        }
        if (events_) {
            events_->OnFinish(Message::mrOk);
        }
        return;
    }
    // The area before the deleted one becomes current: deleting index 2 selects 1. Deleting index
    // 0 selects the new first area. Select is used directly, as a store here would write the
    // deleted area's fields over another one.
    Select(current_ > 0 ? current_ - 1 : 0);
}

void TGroundKindSetting::DefaultColorClick() {
    Fields.Color = standardColor_;
    RedrawPreview();
}

void TGroundKindSetting::PlanSettingClick() {
    if (events_) {
        // A cancelled editor returns the plan it was given, so the result can be assigned without
        // a test. It stays in the working state until the next store.
        Plan = events_->OnEditPlan(Plan);
    }
    RedrawPreview();
}

void TGroundKindSetting::InputTypeClick(bool planInput) {
    Fields.PlanInput = planInput;
    if (OnApplyInputType) {
        OnApplyInputType();
    }
    RedrawPreview();
    if (events_) {
        events_->OnInputTypeChanged();
    }
}

void TGroundKindSetting::DirectionExit() {
    double degrees = lastDirection_;
    try {
        // When ParseNumber throws, degrees keeps the last valid direction, and the text is
        // rewritten from it below.
        degrees = FoldDirection(ParseNumber(Fields.DirectionText));
    } catch (const EConvertError&) {
    }
    lastDirection_ = degrees;
    Fields.DirectionText = DirectionToText(degrees);
    RedrawPreview();
}

void TGroundKindSetting::OkClick() {
    if (StoreCurrent() && events_) {
        events_->OnFinish(Message::mrOk);
    }
}

// Discards the working state only; areas stored, added or deleted before stay changed in the
// access.
void TGroundKindSetting::CancelClick() {
    if (events_) {
        events_->OnFinish(Message::mrCancel);
    }
}

bool TGroundKindSetting::IsDirectionText(const std::string& text) {
    return CheckInputValue(text, 360.0, -360.0, 3, InputKindNumber);
}

double TGroundKindSetting::FoldDirection(double degrees) {
    if (!std::isfinite(degrees)) {
        return 0.0;
    }
    // The remainder keeps the sign of its input: 450 gives 90, -450 gives -90 and 360 gives 0.
    // Infinity and NaN have no usable remainder and were turned into 0 above.
    degrees = std::fmod(degrees, 360.0);
    // For -360 the remainder is -0.0, which compares equal to 0.0 and is replaced, so no minus
    // sign can reach the text.
    return degrees == 0.0 ? 0.0 : degrees;
}

std::string TGroundKindSetting::DirectionToText(double degrees) {
    return FormatUpToDecimals(degrees, 6);
}

} // namespace Cad::SettingView
