#pragma once
// The PV array dialog "太陽電池アレイ": the document's PV arrays with their
// module type, position, angles, shape, counts, orientation, pitch and
// colours, on the shared object-dialog frame. Arrays that the roof-plan editor
// placed on a house, building or section are shown with the inputs a mounted
// array allows. The entry check refuses a change of entry, add, copy, the
// refresh and OK; OK also refuses a tracking array too low to rotate, and
// clears all wiring when the module count of a wired array changed. Deleting
// an array empties its module array in its host's roof plan; deleting the last
// one closes with OK.
//
// Files: zuzipanelfrm.cpp (entries, checks, list, colours, preview, closing),
// zuzipanellayout.cpp (the controls), zuzipanelinputs.cpp (the geometry inputs).

#include "model/panel.h"
#include "objectdialogs/entrylist.h"
#include "objectdialogs/ui/objectdialogframe.h"

#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TFieldEdit;
class Tpv;

namespace ObjectDialogs {

// The dialog's entries: a new or copied array joins the document with no
// wiring, no group, no reflected-light display and the id the document's
// container hands out next; a deleted mounted array first releases its
// module array in its host's roof plan.
class TPanelEntryList : public TEntryList<Tpanel> {
public:
    // The document's PV arrays.
    TPanelEntryList(Tkage& document, TEntrySink<Tpanel>& sink);
    int AppendNew(const std::string& name) override;
    int AppendCopy(const std::string& name) override;
    int Remove(int index) override;

private:
    int AppendPrepared(const std::string& name, Tpanel panel);
    Tkage& document_;
};

} // namespace ObjectDialogs

class TZuzi_Panel_frm : public TObjectDialogFrame {
public:
    TZuzi_Panel_frm(QWidget* owner, const TColorSetting* colors, const Tpv* modules,
                    Tkage& document);
    ~TZuzi_Panel_frm() override;

    // ---- controls (the frame's list, buttons, preview and colour controls
    // carry the dialog's names) ----
    QComboBox* Panel_Maker_cmb;
    QComboBox* Panel_Kata_cmb;
    QRadioButton* Panel_Kukei_rbtn;
    QRadioButton* Panel_Hisi_rbtn;
    QRadioButton* Panel_Nini_rbtn;
    QRadioButton* Panel_Bara_rbtn;
    QRadioButton* Bil_fuzoku_rbtn;
    QRadioButton* RadioButtonSection;
    QWidget* Pnl_Kukei;
    QLineEdit* Panel_yoko_edt;
    QLineEdit* Panel_tate_edt;
    QLabel* Label_yoko_unit;
    QLabel* Label_tate_unit;
    QWidget* Pnl_Hisi;
    QRadioButton* Panel_hisi_l_rbtn;
    QRadioButton* Panel_hisi_r_rbtn;
    QLineEdit* hisi_zure_Ledt;
    QToolButton* hisi_zure_SB_up;
    QToolButton* hisi_zure_SB_down;
    QWidget* Pnl_Nini;
    QPushButton* Btn_InputModule;
    QRadioButton* RBtn_Free_Left;
    QRadioButton* RBtn_Free_Center;
    QRadioButton* RBtn_Free_Right;
    QLabel* Lbl_Nini_AllModule;
    QRadioButton* Panel_yoko_rbtn;
    QRadioButton* Panel_tate_rbtn;
    QLineEdit* Edt_pitch_LR;
    QLineEdit* Edt_pitch_UD;
    QLabel* Panel_yoko_mdl_lbl;
    QLabel* Panel_tate_mdl_lbl;
    QWidget* Setting_Pnl;
    QWidget* Pnl_Position;
    QLineEdit* Panel_iti_x_edt;
    QLineEdit* Panel_iti_y_edt;
    QLineEdit* Panel_Bottom_edt;
    QLabel* Label26;
    QLabel* Label29;
    QLineEdit* Panel_hoi_siki_edt;
    QLineEdit* Panel_ksya_edt;
    QLabel* Label2;
    QLineEdit* Panel_ksya_sun_edt;
    QCheckBox* CheckBoxTiltExtension;
    QPushButton* ButtonArrayAngle;
    QLabel* LabelRelativeDirection;
    QLabel* LabelRelativeTilt;
    QLabel* LabelRelativeTiltSun;
    QLineEdit* LabeledEditRelativeDirection;
    QLineEdit* LabeledEditRelativeTilt;
    QLineEdit* LabeledEditRelativeTiltSun;
    QLabel* Label_relative_direction_unit;
    QLabel* Label_relative_tilt_unit;
    QCheckBox* Panel_hansha_CB;
    QLabel* Label_frame_color;
    QLabel* Label_reflection_color;
    TColorPanel* Panel_lcolor_pnl;
    TColorPanel* Panel_rcolor_pnl;
    QPushButton* Option_Btn;
    QLabel* Label1;
    QLabel* Label7;

    // ---- the option panel (zuzipaneloptions.cpp) ----
    QWidget* Panel_opt;
    QWidget* OptionPnl;
    QLineEdit* Panel_touka_edt;
    QGroupBox* Tuibi_rdg;
    std::vector<QRadioButton*> TuibiItems;
    QWidget* Pnl_Arch;
    QCheckBox* Arch_CB;
    QLabel* Arch_Img;
    QLineEdit* Arch_siten_edt;
    QLineEdit* Arch_syuten_edt;
    QLineEdit* Arch_hankei_edt;
    QWidget* Pnl_rooftile;
    QCheckBox* rooftile_CB;
    QLabel* rooftile_Img;
    QLineEdit* rooftile_length_Edt;
    QLineEdit* rooftile_angle_Edt;
    QWidget* Pnl_TrackingSetting;
    QGroupBox* Rdg_SettingType;
    std::vector<QRadioButton*> SettingItems;
    QWidget* Pnl_TrackPaint;
    TPreviewBox* PBox_TrackingPosition;
    std::vector<QRadioButton*> PositionButtons;
    QWidget* Pnl_LegendA;
    QWidget* Pnl_LegendB;
    QWidget* Pnl_TrackingMeter;
    QLineEdit* LEdt_MeterSetting_x;
    QLineEdit* LEdt_MeterSetting_y;

    Tpanel* Current() { return panels_.Current(); }
    const ObjectDialogs::TEntryList<Tpanel>& Objects() const { return panels_; }
    // The module counts of the wired arrays when the dialog was made.
    const std::vector<int>& WiredCountsAtOpening() const { return wiredCounts_; }

    // ---- the dialog's operations ----
    bool CheckEntry(bool showMessages);
    bool CheckTrackingHeight();
    // Both the maker and the model list show a choice.
    bool ModuleChosen() const;
    // Stores the entry, then checks it (with messages also its height for
    // tracking); remembers the index when it passes.
    bool CommitEntry(bool showMessages);
    void OKBtnClick();
    void Panel_Img_btnClick();
    void Panel_hansha_CBClick();
    void EnableOptions();
    void Option_BtnClick();
    void Panel_touka_edtExit();
    void Tuibi_rdgClick();
    void Rdg_SettingTypeClick();
    void ApplyTrackingPosition();
    void LEdt_MeterSetting_xExit();
    void LEdt_MeterSetting_yExit();
    void Arch_CBClick();
    void Arch_siten_edtExit();
    void Arch_syuten_edtExit();
    void rooftile_CBClick();
    void rooftile_length_EdtExit();
    void rooftile_angle_EdtExit();
    // Any of the three justification buttons.
    void RBtn_Free_CenterClick();
    void Btn_InputModuleClick();
    // Places and shows the tracking picture's controls for the entry, then
    // repaints the picture.
    void RefreshTrackingPicture();
    int TrackingItem() const;
    int SettingItem() const;

    // ---- the geometry inputs (zuzipanelinputs.cpp) ----
    void FillMakerList();
    void FillModelList();
    void Panel_Maker_cmbChange();
    void Panel_Kata_cmbChange();
    void Panel_iti_x_edtExit();
    void Panel_iti_y_edtExit();
    void Panel_Bottom_edtExit();
    void Panel_hoi_siki_edtExit();
    void Panel_ksya_edtExit();
    void Panel_ksya_sun_edtExit();
    void LabeledEditRelativeDirectionExit();
    void LabeledEditRelativeTiltExit();
    void LabeledEditRelativeTiltSunExit();
    void Panel_yoko_edtExit();
    void Panel_tate_edtExit();
    void hisi_zure_LedtExit();
    void hisi_zure_SBUpClick();
    void hisi_zure_SBDownClick();
    void Edt_pitch_LRExit();
    void Edt_pitch_UDExit();
    // Any of the six shape buttons.
    void Panel_Kukei_rbtnClick();
    // Either rhombus direction.
    void Panel_hisi_l_rbtnClick();
    // Either orientation.
    void Panel_yoko_rbtnClick();
    void CheckBoxTiltExtensionClick();
    void ButtonArrayAngleClick();
    // The hint: the surface azimuth and tilt of the entry with the focused
    // angle edit's text applied.
    void ButtonArrayAngleMouseMove();
    void ShowModuleSize();
    void ShowShape();
    void ShowShapePanels();
    void ShowTiltExtension();

protected:
    ObjectDialogs::IEntryList& Entries() override { return panels_; }
    const ObjectDialogs::IEntryList& Entries() const override { return panels_; }
    Tbuttai* CurrentObject() override { return panels_.Current(); }
    TColor* SunlitColorOf(Tbuttai& object) override;
    TColor* ShadedColorOf(Tbuttai& object) override;
    void DefaultColors(TColor& sunlit, TColor& shaded) const override;
    void ShowKindFields() override;
    void StoreKindChoices() override;
    void ResetNewObject() override;
    void UpdateUnitLabels() override;
    std::vector<QWidget*> NumericEdits() const override;
    bool ValidateCurrentObject(bool showMessages) override { return CheckEntry(showMessages); }
    bool HasValidation() const override { return true; }
    void showEvent(QShowEvent* event) override;

private:
    // zuzipanellayout.cpp
    void BuildControls();
    void PlaceFrameControls();
    void BindFields();
    void ConnectHandlers();
    // zuzipanelfrm.cpp
    void DrawPanelPreview(TCanvas& canvas, const TRect& rect);
    void ShowExtraColours();
    void DefaultExtraColours();
    void PositionOnScreen();
    // zuzipaneloptions.cpp
    void BuildOptionControls();
    void BindOptionFields();
    void ShowOptionFields();
    void StoreOptionChoices();
    void ResetOptionFields();
    void ShowArchAngles();
    void FitToOptionPanels();
    void DrawTrackingPicture(TCanvas& canvas, const TRect& rect);
    void PlacePositionButtons(int l, int t, int r, int b);
    // zuzipanelinputs.cpp
    void ShowSunPitch();
    void ShowRelativeAngles();
    void ShowCounts();
    bool IsMounted() const;
    void ApplyRhombusOffsetText();
    void StepRhombusOffset(double step);

    const Tpv* modules_;
    ObjectDialogs::TDocumentEntrySink<Tpanel> sink_;
    ObjectDialogs::TPanelEntryList panels_;
    std::vector<int> wiredCounts_;
    std::string rhombusLimitText_;
    // The design (translated) texts of the two angle labels, given back when
    // the tilt extension is switched off.
    QString directionLabelText_;
    QString tiltLabelText_;
    QButtonGroup* shapeGroup_ = nullptr;
    TFieldEdit* x_ = nullptr;
    TFieldEdit* y_ = nullptr;
    TFieldEdit* base_ = nullptr;
    TFieldEdit* direction_ = nullptr;
    TFieldEdit* tilt_ = nullptr;
    TFieldEdit* relativeDirection_ = nullptr;
    TFieldEdit* relativeTilt_ = nullptr;
    TFieldEdit* pitchH_ = nullptr;
    TFieldEdit* pitchV_ = nullptr;
    TFieldEdit* transmittance_ = nullptr;
    TFieldEdit* archStart_ = nullptr;
    TFieldEdit* archEnd_ = nullptr;
    TFieldEdit* roofInterval_ = nullptr;
    TFieldEdit* roofTilt_ = nullptr;
    TFieldEdit* trackX_ = nullptr;
    TFieldEdit* trackY_ = nullptr;
    std::vector<QLabel*> pitchUnitLabels_;
    bool positioned_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
