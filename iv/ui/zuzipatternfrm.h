#pragma once
// The shade pattern window ("影パターン"): one tab per inverter with its
// strings as columns of module boxes, each coloured by its shade rate and
// labelled with the share of the direct irradiance that reaches it. Clicks,
// the import from the 3D scene and Clear change the calculator's tree at once,
// the shadow density when its edit is left or on OK. Cancel, Esc and the close
// box put the tree and the density back as they were.

#include "core/colorsetting.h"
#include "iv/shadepattern.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QScrollArea;
class QTabBar;
class TIV;
class Tkage;
class Tplate;

namespace IvDialogUi {
class TPaintBox;
}

class TIV_Zuzi_Pattern_frm : public QDialog {
    Q_OBJECT
public:
    TIV_Zuzi_Pattern_frm(QWidget* owner, Tkage& document, TIV& iv);
    ~TIV_Zuzi_Pattern_frm() override;

    void reject() override;
    void OKBtnClick();
    void PaintBoxPaint(QPainter& painter);
    void PaintBoxMouseDown(QPoint at);
    void Btn_IV_Zuzi_patternClick();
    void Btn_IV_Zuzi_ClearClick();
    void ComboBox_InvChange(int index);
    void IV_Zuzi_Nodo_edtExit();
    void LayoutPattern();
    void ShowShadeDensity();

    // The shadow pieces on the PV arrays in the main window's 3D scene. Without
    // one the import calculates the document's scene at its model time.
    std::function<std::vector<const Tplate*>()> ScenePieces;

    QTabBar* TabControl1;
    QScrollArea* ScrollBox;
    IvDialogUi::TPaintBox* PaintBox;
    QComboBox* ComboBox_Inv;
    QLabel* ZuziNoudoLbl;
    QLineEdit* IV_Zuzi_Nodo_edt;
    QLabel* ZuziNoudoUnitLbl;
    QPushButton* Btn_IV_Zuzi_pattern;
    QPushButton* Btn_IV_Zuzi_Clear;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool CheckShadeDensity(bool message);

    Tkage& document_;
    TIV& iv_;
    TColorSetting colours_;
    ShadePattern::TPatternBackup backup_;
    IvGraphOptions::TTreeExtent extent_;
    bool shown_ = false;
    bool closing_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
