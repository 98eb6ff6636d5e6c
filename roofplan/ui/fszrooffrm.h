#pragma once
// The roof-shape dialog of a house in the roof-plan editor: the main roof
// shape and, when asked for, the wings' shape of the house's roof plan; the
// eaves height and the overhangs on the eaves sides and the gable ends in
// metres and plan modules; the slopes of the eaves sides and of the left and
// right ends in degrees (and in sun in the Japanese edition). It edits a copy
// of the house; after OK the caller puts WorkingCopy() in place of the house.

#include "model/house.h"
#include "roofplan/ui/twinfielddialog.h"

class QPushButton;
class QToolButton;
class TRoofShapeButtons;

class TFsz_roof_frm : public TTwinFieldDialog {
public:
    // subRoof: whether the wings' shape is edited too (else its buttons are
    // disabled, none down, and the plan keeps its wings' shape).
    TFsz_roof_frm(QWidget* owner, const THouse& house, double planUnit, bool startInMetres,
                  bool subRoof);
    ~TFsz_roof_frm() override;

    QWidget* ToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QToolButton *Tlbt_1 = nullptr, *Tlbt_2 = nullptr, *Tlbt_3 = nullptr, *Tlbt_4 = nullptr,
                *Tlbt_7 = nullptr;
    QToolButton *Tlbt1_c = nullptr, *Tlbt2_c = nullptr, *Tlbt3_c = nullptr, *Tlbt4_c = nullptr,
                *Tlbt_5 = nullptr;
    QLineEdit *edt_keisha_deg = nullptr, *edt_keisha_sun = nullptr;
    QLineEdit *edt_keisha1_deg = nullptr, *edt_keisha1_sun = nullptr;
    QLineEdit *edt_keisha2_deg = nullptr, *edt_keisha2_sun = nullptr;
    QLineEdit *Edt_nokidaka_p = nullptr, *Edt_nokidaka_m = nullptr;
    QLineEdit *Edt_nokide_hira_p = nullptr, *Edt_nokide_hira_m = nullptr;
    QLineEdit *Edt_nokide_tuma_p = nullptr, *Edt_nokide_tuma_m = nullptr;
    QWidget* edt_p1_pnl = nullptr;
    QWidget* edt_m1_pnl = nullptr;
    QLabel *Label1 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    // The edited copy; the caller's after OK.
    const THouse& WorkingCopy() const { return *copy_; }
    // The working values: metres and radians.
    double EaveHeight() const { return values_[kHeight]; }
    double FlatOverhang() const { return values_[kFlat]; }
    double GableOverhang() const { return values_[kGable]; }
    double Tilt() const { return values_[kTilt]; }
    double LeftTilt() const { return values_[kLeftTilt]; }
    double RightTilt() const { return values_[kRightTilt]; }
    TRoofShapeButtons& MainShapes() { return *mainShapes_; }
    TRoofShapeButtons& SubShapes() { return *subShapes_; }

private:
    enum { kHeight, kFlat, kGable, kTilt, kLeftTilt, kRightTilt };
    void Build(bool startInMetres);
    void BindFields();
    void Commit();

    std::unique_ptr<THouse> copy_;
    int32_t mainShape_ = 0;
    int32_t subShape_ = 0;
    bool subRoof_;
    double values_[6] = {};
    TRoofShapeButtons* mainShapes_ = nullptr;
    TRoofShapeButtons* subShapes_ = nullptr;
};
