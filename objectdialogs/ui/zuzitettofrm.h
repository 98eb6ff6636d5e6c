#pragma once
// The tower dialog: the document's towers, regular pyramids, prisms and
// frustums of 3 to 10 corners. It has no acceptance test: OK stores the
// current tower and closes. The upper radius belongs to the frustum but is
// kept whatever shape is chosen.

#include "model/tower.h"
#include "objectdialogs/entrylist.h"
#include "objectdialogs/ui/objectdialogframe.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TFieldEdit;

class TZuzi_Tetto_frm : public TObjectKindFrame<Ttetto> {
public:
    TZuzi_Tetto_frm(QWidget* owner, const TColorSetting* colors, Tkage& document);
    ~TZuzi_Tetto_frm() override;

    QLineEdit* Tetto_iti_x_edt;
    QLineEdit* Tetto_iti_y_edt;
    QLineEdit* Tetto_b_edt;
    QLineEdit* Tetto_Muki_edt;
    QRadioButton* Tetto_kakusui_rbtn;
    QRadioButton* Tetto_kakutyu_rbtn;
    QRadioButton* RadioButton_truncate;
    QSpinBox* Tetto_kakusu_edt;
    QLineEdit* Tetto_r_edt;
    QLineEdit* Edit_up_r;
    QLineEdit* Tetto_h_edt;

    void Tetto_iti_x_edtExit();
    void Tetto_iti_y_edtExit();
    void Tetto_b_edtExit();
    void Tetto_r_edtExit();
    void Edit_up_rExit();
    void Tetto_h_edtExit();
    void Tetto_Muki_edtExit();
    void Tetto_kakusu_edtExit();
    // Any of the three shape buttons.
    void Tetto_kakusui_rbtnClick();

protected:
    void DefaultColors(TColor& sunlit, TColor& shaded) const override;
    void ShowKindFields() override;
    void StoreKindChoices() override;
    void ResetNewObject() override;
    std::vector<QWidget*> NumericEdits() const override;

private:
    void BuildFields();
    void ShowShape(TTettoShape shape);

    TFieldEdit* x_ = nullptr;
    TFieldEdit* y_ = nullptr;
    TFieldEdit* base_ = nullptr;
    TFieldEdit* radius_ = nullptr;
    TFieldEdit* upper_ = nullptr;
    TFieldEdit* height_ = nullptr;
    TFieldEdit* direction_ = nullptr;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
