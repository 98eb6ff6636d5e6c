#pragma once
// The dialog of one dormer: size and clearances in metres and plan modules,
// the ridge height shown, the overhangs and roof slope (in sun as well in the
// Japanese edition) under its own-settings box, and a preview of the face
// with a section through the slope.

#include "roofplan/demado.h"
#include "roofplan/ui/faceitemdialog.h"

class QCheckBox;
class TYanemen;

class TFsz_Demado_frm : public TFaceItemDialog {
public:
    TFsz_Demado_frm(QWidget* owner, bool startInMetres, double planUnit, const TYanemen& face,
                    TDemado* edited, TFusezu* plan);

    QLineEdit* edt_height0 = nullptr;
    QLineEdit *Edt_rof_w, *Edt_rof_w_p, *Edt_rof_l, *Edt_rof_l_p, *Edt_kobai_sun, *Edt_kobai_deg;
    QWidget* Panel1 = nullptr;
    QWidget* kobetu_pnl = nullptr;
    QWidget* edt_m2_pnl = nullptr;
    QWidget* edt_p2_pnl = nullptr;
    QCheckBox* kobetu_CB = nullptr;
    QLabel* Label3 = nullptr;

    const TDemado& WorkingCopy() const { return copy_; }
    void FillFields() override;

protected:
    const TPlanItem& WorkingItem() const override { return copy_; }
    void PaintPreview(TDvkCanvas& canvas, int width, int height) override;
    // OK refuses the shape pointer input would refuse (over the ridge, on a
    // chimney or another dormer) with the pointer input's message.
    bool CanCommit() override;

private:
    void Build(bool startInMetres);
    void ApplyOwnSettings();

    TDemado copy_;
    const TYanemen* face_ = nullptr;
};
