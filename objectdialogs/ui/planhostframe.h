#pragma once
// The frame of the dialogs over the hosts of roof plans (houses, buildings):
// the object-dialog frame over the hosts' entries (TEntries, a
// TPlanHostEntries of objectdialogs/planhostentries.h) with the link to the
// roof-plan editor. The editor ("伏図設定") runs on a copy of the current host
// in roof-plan input, which comes back rebuilt from its plan with its module
// arrays as PV arrays of the document. Without an editor the button stays
// disabled and says why.

#include "objectdialogs/planarrays.h"
#include "objectdialogs/ui/objectdialogframe.h"

#include <functional>

class QPushButton;
class Tpv;

namespace ObjectDialogs {
// The plan editor's button: its note while no editor is installed.
void ShowPlanEditorAvailability(QPushButton* button, bool available);
} // namespace ObjectDialogs

template <class TEntries> class TPlanHostFrame : public TObjectDialogFrame {
public:
    using THost = typename TEntries::THost;

    // Runs the plan editor on a copy of the host, which is the edited host
    // after OK (true); false after Cancel. The program installs the editor
    // window; tests answer in its place.
    using TPlanEditor = std::function<bool(THost& host)>;
    void SetPlanEditor(TPlanEditor editor) {
        planEditor_ = std::move(editor);
        ObjectDialogs::ShowPlanEditorAvailability(PlanEditorButton(), bool(planEditor_));
        UpdateInputModeControls();
    }

    THost* Current() { return entries_.Hosts().Current(); }
    // The plan editor's button on with an editor in roof-plan input, and the
    // controls of the input mode shown.
    virtual void UpdateInputModeControls() = 0;
    void ApplyPlanArrays() { entries_.ApplyPlanArrays(); }

protected:
    TPlanHostFrame(QWidget* owner, const TColorSetting* colors, Tkage& document, const Tpv* modules,
                   TObjectDialogKind kind, const TFrameControlNames& names)
        : TObjectDialogFrame(owner, colors, document, kind, names), modules_(modules),
          entries_(document, modules, colors) {}

    // "伏図設定": the current host, stored, to the plan editor; after its OK
    // the host is stored and shown again and its arrays applied.
    void EditCurrentPlan() {
        THost* host = Current();
        if (!host || !planEditor_) {
            return;
        }
        StoreCurrentObject();
        PrepareForPlanEditor(*host);
        if (ObjectDialogs::EditHostPlan(*host, modules_, planEditor_)) {
            entries_.Hosts().Store();
            ShowCurrentObject();
            ApplyPlanArrays();
        }
        PreviewBox->update();
    }
    virtual QPushButton* PlanEditorButton() const = 0;
    // What the host needs before the editor gets it (kept in the host).
    virtual void PrepareForPlanEditor(THost& host) { (void)host; }

    ObjectDialogs::IEntryList& Entries() override { return entries_; }
    const ObjectDialogs::IEntryList& Entries() const override { return entries_; }
    Tbuttai* CurrentObject() override { return Current(); }
    TColor* SunlitColorOf(Tbuttai& object) override {
        return &static_cast<THost&>(object).ColorMain;
    }
    TColor* ShadedColorOf(Tbuttai& object) override {
        return &static_cast<THost&>(object).ColorMainShade;
    }
    bool HasValidation() const override { return true; }

    const Tpv* modules_;
    TPlanEditor planEditor_;
    TEntries entries_;
};
