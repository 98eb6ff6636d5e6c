#pragma once
// The dialog of one module array of a roof plan "太陽電池アレイ詳細設定":
// where the array sits on its face (distances from the face's ends, from the
// eaves and the ridge, in metres or plan modules, and along the slope), the
// gaps between modules, the module from the database and its orientation,
// with a preview of the face, its cells and the dimension chains. OK replaces
// the array by the working copy through one command on the plan's history;
// Delete removes it.

#include "roofplan/fpanel.h"
#include "roofplan/ui/faceitemdialog.h"

#include <array>
#include <memory>
#include <string>

class QComboBox;
class TModuleChoice;
class TRadioGroup;
class TYanemen;
class Tpv;

class TFsz_Panel_frm : public TFaceItemDialog {
public:
    TFsz_Panel_frm(QWidget* owner, const Tpv* moduleDb, bool metreInput, double unitP,
                   const TYanemen& face, TF_Panel* edited, TFusezu* plan);
    ~TFsz_Panel_frm() override;

    // The distances from the eaves and the ridge along the slope.
    QLineEdit *edt_yl1_2 = nullptr, *edt_yl2_2 = nullptr;
    QLineEdit *Edt_pitch_LR = nullptr, *Edt_pitch_UD = nullptr;
    QLineEdit *edt_mdl_xw = nullptr, *edt_mdl_yw = nullptr, *Edt_maisu = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel4 = nullptr;
    QComboBox* Panel_Maker_cmb = nullptr;
    QComboBox* Panel_Kata_cmb = nullptr;
    TRadioGroup* mdl_hoko_RB = nullptr;

    const TF_Panel& WorkingCopy() const { return copy_; }
    void FillFields() override;

protected:
    // The rack array dialog's start: the controls without their bindings,
    // neither filled nor sized; it binds, fills and sizes them itself.
    struct TUnbound {};
    TFsz_Panel_frm(QWidget* owner, const Tpv* moduleDb, bool metreInput, double unitP,
                   const TYanemen& face, TF_Panel* edited, TFusezu* plan, TUnbound);

    const TPlanItem& WorkingItem() const override { return copy_; }
    void PaintPreview(TDvkCanvas& canvas, int width, int height) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The rack array dialog replaces these.
    virtual void RebuildArray();
    virtual void ApplyModuleSelection();
    virtual void ApplyModuleSize();
    virtual void DirectionClicked();

    TF_Panel copy_;
    const Tpv* moduleDb_;
    // The maker and model lists.
    std::unique_ptr<TModuleChoice> choice_;
    double longSide_ = 0.0;
    double shortSide_ = 0.0;

private:
    // bind: the array dialog's fields; the rack dialog binds its own.
    TFsz_Panel_frm(QWidget* owner, const Tpv* moduleDb, bool metreInput, double unitP,
                   const TYanemen& face, TF_Panel* edited, TFusezu* plan, bool bind);
    void Build(bool metreInput, bool bind);
    void BindDistances();

    std::vector<QLineEdit*> zeroWhenEmpty_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
