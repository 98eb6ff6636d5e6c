#pragma once
// The rack array dialog of the building and flat-roof plan editor: the array
// dialog (fszpanelfrm.h) on the racks of a plan (arrays of type 1), with the
// rack's own settings: the pitch of the racks of a group, the tilt, modules
// across and up, the bottom height, the azimuth and the size that follows,
// applied to the edited rack, its group or every rack of the plan. Every
// change goes to working copies of the plan's racks, shown in the preview; OK
// replaces each rack by its copy through one command per rack, Delete removes
// the racks of the range chosen.

#include "roofplan/ui/fszpanelfrm.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QGroupBox;

class TFsz_Panel_Bil_frm : public TFsz_Panel_frm {
public:
    // metreInput: non-zero starts in metres, else in P; unitP: metres per P.
    TFsz_Panel_Bil_frm(QWidget* owner, const Tpv* moduleDb, int metreInput, double unitP,
                       const TYanemen& face, TF_Panel* edited, TFusezu* plan);
    ~TFsz_Panel_Bil_frm() override;

    QWidget* Panel_array = nullptr;
    QLineEdit *LabeledEdit_pnl_pitch_LR = nullptr, *LabeledEdit_pnl_pitch_UD = nullptr;
    QLineEdit* LabeledEdit_ksha = nullptr;
    QLineEdit *LabeledEdit_x_su = nullptr, *LabeledEdit_y_su = nullptr;
    QLineEdit* LabeledEdit_Z0 = nullptr;
    QLineEdit* LabeledEdit_muki = nullptr;
    QGroupBox* GroupBox_size = nullptr;
    QLineEdit *LabeledEdit_pnl_width = nullptr, *LabeledEdit_pnl_length = nullptr,
              *LabeledEdit_pnl_depth = nullptr;
    TRadioGroup* RadioGroup_target = nullptr;

    // Setting ranges of RadioGroup_target.
    static constexpr int kGroup = 0;
    static constexpr int kSingle = 1;
    static constexpr int kAll = 2;

    // The plan's racks in plan order and their working copies; the edited
    // rack's copy is WorkingCopy().
    const std::vector<TF_Panel*>& OrgPanels() const { return org_panels; }
    const std::vector<TF_Panel*>& WorkPanels() const { return work_panels; }

    // Every edit from the edited rack's copy.
    void FillFields() override;

protected:
    void RebuildArray() override;
    void ApplyModuleSelection() override;
    void ApplyModuleSize() override;
    void DirectionClicked() override;
    void PaintPreview(TDvkCanvas& canvas, int width, int height) override;
    bool CanCommit() override;
    void CommitToPlan() override;
    void DeleteFromPlan() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ApplyUnitMode() override;

private:
    // One edit of the dialog: what leaving it with a changed text stores (it
    // may throw for a text that cannot be read: nothing is stored then), and
    // whether a text is valid while typed.
    struct TRackEdit {
        QLineEdit* Edit = nullptr;
        std::function<void(const std::string& text)> Leave;
        std::function<bool(const std::string& text)> Valid;
        // The distance edits check only while their unit panel is enabled.
        QWidget* UnitPanel = nullptr;
    };

    void BuildArrayPanel();
    void BindEdits();
    void SetKeyFilters();
    void UpdateUnitLabels();
    void TargetClicked();
    // The copies that a change goes to, by the setting range.
    std::vector<TF_Panel*> Targets() const;
    void Bind(QLineEdit* edit, std::function<void(const std::string&)> leave,
              std::function<bool(const std::string&)> valid, QWidget* unitPanel = nullptr);
    void Check(const TRackEdit& edit);
    void Leave(const TRackEdit& edit);
    // After every change: the copies rebuilt, the edits filled, the preview.
    void Refresh();

    void MoveDistance(int distance, bool inModules, const std::string& text);
    void SetArrayPitch(bool up, const std::string& text);
    void SetAzimuth(const std::string& text);

    std::vector<TF_Panel*> org_panels;
    std::vector<TF_Panel*> work_panels;
    std::vector<std::unique_ptr<TF_Panel>> owned_;
    std::vector<TRackEdit> edits_;
};
