#pragma once
// The house dialog: the document's houses on the object-dialog frame. A house
// is entered in simple mode (a rectangular body under one of five roof
// shapes: position, base, direction, width and depth, eaves height and
// overhangs, tilts in degrees or, in the Japanese edition, as a pitch in sun)
// or in roof-plan mode, where outline, roofs and module arrays come from its
// roof plan, edited in the roof-plan editor ("伏図設定",
// objectdialogs/ui/planhostframe.h). The plan's module
// arrays become PV arrays of the document (objectdialogs/planarrays.h), with
// the wiring of every module kept. The working state is
// objectdialogs/houseentries.h, the rules objectdialogs/housefields.h.

#include "objectdialogs/houseentries.h"
#include "objectdialogs/housefields.h"
#include "objectdialogs/ui/planhostframe.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TFieldEdit;
class Tpv;

class TZuzi_House_frm : public TPlanHostFrame<ObjectDialogs::THouseEntries> {
public:
    TZuzi_House_frm(QWidget* owner, const Tpv* modules, const TColorSetting* colors,
                    Tkage& document);
    ~TZuzi_House_frm() override;

    QLineEdit* House_X_iti_edt;
    QLineEdit* House_Y_iti_edt;
    QLineEdit* House_Bottom_edt;
    QLineEdit* House_Muki_edt;
    QComboBox* House_Pattern_cmb;
    QLabel* House_Pattern_img;
    QRadioButton* Simple_set_RB;
    QRadioButton* Fsz_set_RB;
    QPushButton* Fsz_set_btn;
    QWidget* Panel_size;
    QLineEdit* House_W_edt;
    QLineEdit* House_H_edt;
    QLineEdit* House_WHight_edt;
    QLineEdit* House_Rof_w_edt;
    QLineEdit* House_Rof_l_edt;
    QLineEdit* House_Keisha_edt;
    QLineEdit* House_Keisha_sun_edt;
    QLabel* Label_sun;
    QWidget* Panel_LR;
    QLineEdit* House_Keisha1_edt;
    QLineEdit* House_Keisha1_sun_edt;
    QLabel* Label_sun1;
    QLineEdit* House_Keisha2_edt;
    QLineEdit* House_Keisha2_sun_edt;
    QLabel* Label_sun2;
    // The wall panels are the frame's sunlit and shaded panels.
    TColorPanel* House_roof_scolor_pnl;
    TColorPanel* House_roof_kcolor_pnl;
    TColorPanel* House_wall_scolor_pnl;
    TColorPanel* House_wall_kcolor_pnl;

    // True while "配置" runs: the roof-tip check is skipped.
    bool PlacingFlag = false;
    ObjectDialogs::THouseEntries& HouseEntries() { return entries_; }
    // The copies by index; std::out_of_range "invalid vector<T> subscript"
    // outside them.
    THouse* GetHouse(int index);
    int GetHouseCount() const { return entries_.Houses().Count(); }
    Tpanel* GetPanel(int index);
    int GetPanelCount() const { return entries_.PanelCount(); }

    void AdjustForLocale();
    void UpdateInputModeControls() override;
    void ShowShapePicture(int shape);
    bool ValidateCurrentObject(bool showMessages) override;

    // ---- handlers ----
    void House_cmbChange(int index);
    void House_Pattern_cmbChange(int index);
    void House_Del_btnClick();
    void House_Haiti_btnClick();
    void Simple_set_RBClick();
    void Fsz_set_btnClick() { EditCurrentPlan(); }
    void House_zuzi_color_autoset_btnClick();
    void Dflt_col_btnClick();
    void OKBtnClick();
    void ShowColors() override;
    // Leaving a tilt edit, in degrees or as a pitch in sun.
    void TiltExit(ObjectDialogs::THouseTilt which, bool sun);

protected:
    QPushButton* PlanEditorButton() const override { return Fsz_set_btn; }
    // The tilts within the roof-plan editor's range, rounded down.
    void PrepareForPlanEditor(THouse& house) override;
    void DefaultColors(TColor& sunlit, TColor& shaded) const override;
    void ShowKindFields() override;
    void StoreKindChoices() override;
    void ResetNewObject() override;
    std::vector<QWidget*> NumericEdits() const override;

private:
    void BuildFields();
    void BuildTilts();
    void BuildColors();
    void BindFrameButtons();
    void ShowTilts();
    QLineEdit* TiltEdit(ObjectDialogs::THouseTilt which) const;
    QLineEdit* SunEdit(ObjectDialogs::THouseTilt which) const;
    void DrawHousePreview(TCanvas& canvas, const TRect& rect);

    std::vector<TFieldEdit*> fields_;
    std::array<QLabel*, 3> degreeUnits_{};
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
