#pragma once
// The modal viewpoint dialog ("画面表示"): the view direction and height
// angle, the centre of the displayed area and the scale typed as numbers, or
// the centre taken from a chosen object. OK writes them into the document's
// view record (TViewpointEdit holds the rules).

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TLabeledEdit;
class Tkage;
class TViewpointEdit;

class TZuzi_Siten_frm : public QDialog {
    Q_OBJECT
public:
    // Angles the document holds out of their ranges are corrected there now.
    TZuzi_Siten_frm(QWidget* owner, Tkage& document);
    ~TZuzi_Siten_frm() override;

    QGroupBox* View_GB;
    QLabel* LabelDirection;
    QLabel* LabelHeight;
    QLabel* LabelDegreeX;
    QLabel* LabelDegreeZ;
    TLabeledEdit* Siten_x_edt;
    TLabeledEdit* Siten_z_edt;
    QLabel* View_Img;
    QGroupBox* Center_RG;
    QLabel* LabelX;
    QLabel* LabelY;
    QLabel* LabelScale;
    TLabeledEdit* LEdt_X;
    TLabeledEdit* LEdt_Y;
    TLabeledEdit* Edt_Scale;
    QGroupBox* GroupBox2;
    QLabel* LabelKind;
    QLabel* LabelName;
    QComboBox* Obj_type_CB;
    QComboBox* Obj_name_CB;
    QPushButton* Button1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void Siten_x_edtExit();
    void Siten_z_edtExit();
    void LEdt_XExit();
    void LEdt_YExit();
    void Edt_ScaleExit();
    void LEdt_XChange(TLabeledEdit* edit);
    void Edt_ScaleChange();
    void Obj_type_CBChange();
    void Button1Click();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<TViewpointEdit> edit_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
