#pragma once
// The module picker of the I-V graph options ("モジュール選択"): one tab per
// inverter showing its strings as columns of module boxes; a click on a box
// with a module cell picks or unpicks it (up to four, each slot drawn in its
// plot colour). The picks go into the calculator at once; Cancel, Esc and the
// close box put the picks back as they were.

#include "core/colorsetting.h"
#include "iv/ivgraphoptions.h"

#include <QDialog>

#include <array>

class QComboBox;
class QFrame;
class QPainter;
class QPushButton;
class QScrollArea;
class QTabBar;
class TIV;
class Tkage;

namespace IvDialogUi {
class TPaintBox;
}

class TIV_Graph_mdl_frm : public QDialog {
    Q_OBJECT
public:
    TIV_Graph_mdl_frm(QWidget* owner, Tkage& document, TIV& iv);

    void reject() override;
    void OKBtnClick();
    void ComboBox_InvChange(int index);
    void TabControl1Change(int index);
    void ModulePaintBoxPaint(QPainter& painter);
    void ModulePaintBoxMouseDown(QPoint at);
    void LayoutPicker();

    QTabBar* TabControl1;
    QScrollArea* ScrollBox;
    IvDialogUi::TPaintBox* ModulePaintBox;
    QComboBox* ComboBox_Inv;
    QFrame* Bevel1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TIV& iv_;
    TColorSetting colours_;
    std::array<TColor, TIV::kMaxPicks> plotColours_{};
    IvGraphOptions::TPickBackup backup_;
    IvGraphOptions::TTreeExtent extent_;
    bool shown_ = false;
};
