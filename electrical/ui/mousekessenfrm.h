#pragma once
// The module-wiring dialog ("モジュール結線"): the map of one array of the
// wiring model, on which a dragged rectangle wires the modules inside into
// the free positions of the target strings (electrical/mousewiring.h), clicks
// mark dummies or take a string's share out, and a string grid chooses the
// target strings. It edits a copy of the caller's model and writes the copy
// back on OK only. The map and its legend paint in their paint events.

#include "core/point.h"
#include "electrical/mousewiringrows.h"
#include "model/wiringcontrol.h"

#include <QDialog>

#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TCanvas;
class TRadioGroup;
class TStringGrid;

class TIV_mdl_Mouse_Kessen_frm : public QDialog {
    Q_OBJECT
public:
    // panelIndex names the array among the model's panels.
    TIV_mdl_Mouse_Kessen_frm(QWidget* owner, TwiringControl* caller, int panelIndex);

    const TwiringControl& Working() const { return working_; }
    int PanelIndex() const { return panel_; }
    bool IsDragging() const { return dragging_; }
    TPoint CurrentPoint() const { return current_; }
    // The row list of the grid: grid row r (from 1) is entry r - 1.
    const MouseWiring::TStringRows& Rows() const { return rows_; }
    const MouseWiring::TLayout& Layout() const { return layout_; }

    void FormShow();
    void FormResize();
    void PaintBoxMouseDown(Qt::MouseButton button, int x, int y);
    void PaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
    void PaintBoxMouseUp(Qt::MouseButton button, int x, int y);
    void PaintBoxPaint(TCanvas& canvas);
    void PaintBox1Paint(TCanvas& canvas);
    void ClearBtnClick();
    void Clear_dummyBtnClick();
    void Set_all_btnClick();
    void Unset_all_btnClick();
    void StringGrid1SelectCell(int col, int row);
    void StringGrid1KeyUp(int key);
    void StringGrid1Exit();
    void Hoko_RGClick();
    void OKBtnClick();

    void DrawModuleMap(TCanvas& canvas);
    void RefreshStringGrid();
    void ToggleStringTarget(int row);
    void WriteBack();

    QScrollArea* ScrollBox;
    QWidget* PaintBox;
    QGroupBox* GroupBox;
    QRadioButton* RBtnKessen;
    QLabel* Label1;
    QRadioButton* RBtnDummy;
    QLabel* Label2;
    QPushButton* ClearBtn;
    QPushButton* Clear_dummyBtn;
    QGroupBox* GroupBox1;
    TRadioGroup* Hoko_RG;
    QPushButton* Set_all_btn;
    QPushButton* Unset_all_btn;
    TStringGrid* StringGrid1;
    QScrollArea* ScrollBox1;
    QWidget* PaintBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool DummyMode() const;
    // The current point for a mouse point: the scroll box scrolled toward it
    // while the drag runs beyond the visible part, then kept inside.
    TPoint TrackPoint(int x, int y, bool scroll);
    // The legend's size follows its entries; both boxes repaint.
    void RepaintMap();
    void PlaceControls();

    TwiringControl working_;
    TwiringControl* caller_;
    int panel_;
    int mapColumns_;
    int mapRows_;
    int modules_;
    MouseWiring::TStringRows rows_;
    MouseWiring::TLayout layout_;
    std::vector<int> legend_;
    TPoint press_;
    TPoint current_;
    bool dragging_ = false;
    bool noPressYet_ = true;
    int lastCol_ = -1;
    int lastRow_ = -1;
    bool shown_ = false;
    bool gridPress_ = false;
    int gridDesignWidth_ = 0;
};

// Opens the dialog modally over the owner on the model's panel; true when the
// user pressed OK (the model then holds the edits).
bool ShowMouseWiring(QWidget* owner, TwiringControl& model, int panelIndex);
