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

    QLineEdit *edt_height0 = nullptr, *edt_height1 = nullptr, *edt_height2 = nullptr;
    QLabel* edt_height2_unit = nullptr;

    const TEntotu& WorkingCopy() const { return copy_; }

protected:
    // building: the building dialog's form, which binds its own rules.
    TFsz_Entotu_frm(QWidget* owner, bool startInMetres, double planUnit, const TYanemen& face,
                    TEntotu* edited, TFusezu* plan, bool building);

    const TPlanItem& WorkingItem() const override { return copy_; }
    void PaintPreview(TDvkCanvas& canvas, int width, int height) override;
    void Build(bool startInMetres, bool building);

    TEntotu copy_;
};

class TFsz_Entotu_Bil_frm : public TFsz_Entotu_frm {
public:
    TFsz_Entotu_Bil_frm(QWidget* owner, bool startInMetres, double planUnit, const TYanemen& face,
                        TEntotu* edited, TFusezu* plan);

protected:
    void PaintPreview(TDvkCanvas& canvas, int width, int height) override;
};
