#pragma once
// The polyhedron dialog: the document's polyhedra, each a regular solid, a
// soccer ball or a globe given by the centre and radius of its circumscribed
// sphere. The base-fix box decides which of the two tied heights (base and
// centre) a change of radius keeps, and which of the two fields is editable.

#include "model/polyhedron.h"
#include "objectdialogs/entrylist.h"
#include "objectdialogs/ui/objectdialogframe.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TFieldEdit;

class TZuzi_Poly_frm : public TObjectKindFrame<Tpolyhedron> {
public:
    TZuzi_Poly_frm(QWidget* owner, const TColorSetting* colors, Tkage& document);
    ~TZuzi_Poly_frm() override;

    QLineEdit* Poly_pos_x_edt;
    QLineEdit* Poly_pos_y_edt;
    QLineEdit* Poly_pos_z_edt;
    QLineEdit* Poly_Btm_edt;
    QLineEdit* Poly_r_edt;
    QLineEdit* Poly_Muki_edt;
    QComboBox* Poly_Pattern_cmb;
    QCheckBox* Poly_BtmFix_chk;

    bool ValidateCurrentObject(bool showMessages) override;

    // Leaving each field.
    void Poly_pos_x_edtExit();
    void Poly_pos_y_edtExit();
    void Poly_pos_z_edtExit();
    void Poly_Btm_edtExit();
    void Poly_r_edtExit();
    void Poly_Muki_edtExit();
    void Poly_Pattern_cmbChange();
    void Poly_BtmFix_chkClick();
    void ShowHeights();

protected:
    void DefaultColors(TColor& sunlit, TColor& shaded) const override;
    void ShowKindFields() override;
    void StoreKindChoices() override;
    void ResetNewObject() override;
    std::vector<QWidget*> NumericEdits() const override;
    bool HasValidation() const override { return true; }

private:
    void BuildFields();
    void ShowHeightFieldStates(bool baseFixed);
    double FieldValue(const QLineEdit* edit) const;

    TFieldEdit* x_ = nullptr;
    TFieldEdit* y_ = nullptr;
    TFieldEdit* z_ = nullptr;
    TFieldEdit* base_ = nullptr;
    TFieldEdit* radius_ = nullptr;
    TFieldEdit* direction_ = nullptr;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
