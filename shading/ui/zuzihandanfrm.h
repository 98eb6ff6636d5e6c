#pragma once
// The shadow-judgement settings dialog: centre point or shaded share through
// a reduction table, and the shadow density, with a graph of the table and
// two bars of what a shadow leaves of the irradiance. It edits copies; OK
// writes the document's settings and the density it was given.

#include "shading/shadejudgement.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TShadePaintBox;
class TStringGrid;

class TZuzi_Zuzi_Handan_Frm : public QDialog {
    Q_OBJECT
public:
    // density: the I-V calculator's shadow density, or nullptr while there is
    // none to edit (the density group is disabled).
    TZuzi_Zuzi_Handan_Frm(QWidget* owner, Tkage& document, int* density);

    void OKBtnClick();
    const TShadeJudgementEdit& Edit() const { return edit_; }

    QGroupBox* GroupBox_Cnd;
    QRadioButton* RadioButton_Center;
    QRadioButton* RadioButton_Area;
    QComboBox* ComboBox_Ptn;
    TStringGrid* StringGrid1;
    QCheckBox* CheckBox_all;
    QLabel* CenterPoint_Img;
    QLabel* CenterPoint_Img2;
    QLabel* Area_Img;
    QLabel* Label_Center1;
    QLabel* Label_Center2;
    QLabel* Label_C_in;
    QLabel* Label_C_out;
    TShadePaintBox* PaintBox_s_efct;
    TShadePaintBox* PaintBox_nisha1;
    TShadePaintBox* PaintBox_nisha2;
    QGroupBox* GroupBox_nodo;
    QLineEdit* Edt_nodo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ControlsChanged();
    void FillGrid();
    void RepaintGraphs();

    Tkage& document_;
    int* density_;
    TShadeJudgementEdit edit_;
    bool filling_ = false;
    int gridColumnWidth_ = 80;
    // The context of the watch on the application's focus: the last member, so
    // the watch ends before the other members and the base go (a widget being
    // destroyed moves the focus).
    QObject focusWatch_;
};
