#pragma once
// The eaves dialog of one wing (sub-roof) of a house: its roof shape or the
// plan's default, its overhangs on the flat and the gable side in metres and
// plan modules, its slopes on both sides in degrees (and in sun in the
// Japanese edition), and whether it keeps overhangs and slopes of its own.
// It edits a copy; after OK the caller takes WorkingCopy() and applies it.

#include "model/house.h"
#include "roofplan/ui/twinfielddialog.h"

#include <memory>

class QCheckBox;
class QPushButton;
class TRoofShapeButtons;

class TFsz_Noki_frm : public TTwinFieldDialog {
public:
    // defaultShape: the plan's sub-roof shape, used while the wing has none.
    TFsz_Noki_frm(QWidget* owner, bool startInMetres, double planUnit, int32_t defaultShape,
                  const THus_child& subRoof);
    ~TFsz_Noki_frm() override;

    QWidget* ToolBar = nullptr;
    QToolButton *Tlbt_1 = nullptr, *Tlbt_2 = nullptr, *Tlbt_3 = nullptr, *Tlbt_5 = nullptr,
                *Tlbt_10 = nullptr;
    QCheckBox* kobetu_keijo_CB = nullptr;
    QCheckBox* kobetu_CB = nullptr;
    QWidget* kobetu_pnl = nullptr;
    QWidget* edt_p1_pnl = nullptr;
    QWidget* edt_m1_pnl = nullptr;
    QLineEdit *Edt_nokide_hira_p = nullptr, *Edt_nokide_hira_m = nullptr;
    QLineEdit *Edt_nokide_tuma_p = nullptr, *Edt_nokide_tuma_m = nullptr;
    QLineEdit *edt_keisha_sun = nullptr, *edt_keisha_deg = nullptr;
    QLineEdit *edt_keisha2_sun = nullptr, *edt_keisha2_deg = nullptr;
    QLabel *Label3 = nullptr, *Label15 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    // The edited copy; the caller's after OK.
    const THus_child& WorkingCopy() const { return copy_; }
    // The working values the fields show: overhangs in metres, slopes in radians.
    double FlatOverhang() const { return overhang1_; }
    double GableOverhang() const { return overhang2_; }
    double FlatSlope() const { return slope1_; }
    double GableSlope() const { return slope2_; }
    TRoofShapeButtons& Shapes() { return *shapes_; }

private:
    void Build(bool startInMetres);
    void BindFields();
    void OwnShapeClicked();
    void OwnEavesClicked();
    void Commit();

    THus_child copy_;
    int32_t ownShape_;
    int32_t defaultShape_;
    double overhang1_;
    double overhang2_;
    double slope1_;
    double slope2_;
    TRoofShapeButtons* shapes_ = nullptr;
};
