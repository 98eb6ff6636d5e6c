#pragma once
// The dialog of one chimney (size and clearances in metres and plan
// modules, three heights that each set the top) and, derived from it, the
// dialog of one structure on a flat building roof, whose ninth field is its
// orientation and whose size and position are measured from corner A.

#include "roofplan/entotu.h"
#include "roofplan/ui/faceitemdialog.h"

class TYanemen;

class TFsz_Entotu_frm : public TFaceItemDialog {
public:
    TFsz_Entotu_frm(QWidget* owner, bool startInMetres, double planUnit, const TYanemen& face,
                    TEntotu* edited, TFusezu* plan);

    QLineEdit *edt_xw, *edt_xw_p, *edt_yw, *edt_yw_p, *edt_xl1, *edt_xl1_p, *edt_xl2, *edt_xl2_p;
    QLineEdit *edt_yl1, *edt_yl1_p, *edt_yl2, *edt_yl2_p;
    QLineEdit *edt_height0, *edt_height1, *edt_height2;
    QLabel* edt_height2_unit = nullptr;

    const TEntotu& WorkingCopy() const { return copy_; }

protected:
    // The building dialog builds the same form and binds its own rules.
    struct TBuilding {};
    TFsz_Entotu_frm(QWidget* owner, bool startInMetres, double planUnit, const TYanemen& face,
                    TEntotu* edited, TFusezu* plan, TBuilding);

    const TPlanItem& WorkingItem() const override { return copy_; }
    void PaintPreview(TDvkCanvas& canvas, int width, int height) override;
    void Build(bool startInMetres, bool building);
    void Finish();

    TEntotu copy_;
    const Tplate* facePlate_ = nullptr;
};

class TFsz_Entotu_Bil_frm : public TFsz_Entotu_frm {
public:
    TFsz_Entotu_Bil_frm(QWidget* owner, bool startInMetres, double planUnit, const TYanemen& face,
                        TEntotu* edited, TFusezu* plan);

protected:
    void PaintPreview(TDvkCanvas& canvas, int width, int height) override;
};
