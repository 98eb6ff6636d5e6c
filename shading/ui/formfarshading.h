#pragma once
// The far-shading editor: the horizon profile of the site or of a skyline
// object as a point list, with a sky chart of the sun paths and hour curves on
// which points are added and dragged, paste from the clipboard, range removal
// and the import of elevation files. It edits a working copy; the caller reads
// Horizon() after OK.

#include "core/message.h"
#include "core/ttime.h"
#include "shading/farshading.h"
#include "shading/farshadingchart.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TStringGrid;
class TdkFrameInputMouse;
class TdkSpinEdit;
class Tsetubi;
class Tsun;

class TFormFarShading : public QDialog {
    Q_OBJECT
public:
    TFormFarShading(QWidget* owner, Tsun* sun, const Tsetubi* site, const Ttime& time,
                    bool showFilePanel);
    ~TFormFarShading() override;

    void SetHorizon(THorizon profile);
    // The working profile (the list as stored by OK).
    const THorizon& Horizon() const { return edit_.Profile(); }
    const FarShading::TFarShadingEdit& Edit() const { return edit_; }
    const FarShading::TFarShadingChart& Chart() const { return chart_; }
    int HoveredPoint() const { return hovered_; }

    void UpdateRowCount();
    void UpdateGrid();
    void Btn_AddClick();
    void ActionDeleteExecute();
    void ActionMouseDeleteExecute();
    void ActionPasteExecute();
    // The paste of a clipboard text.
    void PasteText(const std::string& text);
    void Btn_ResetClick();
    void ButtonRemoveRangeClick();
    void Btn_OKClick();
    void ImportFiles(const std::string& text);
    // The names chosen in the open dialog.
    void JvFilenameEditAfterDialog(const std::vector<std::string>& names, bool accepted);

    // Chart mouse input in chart pixels.
    void ChartMove(int x, int y);
    void ChartLeftClick(int x, int y);
    void ChartRightClick(int x, int y);
    void ChartDragging(int x, int y);
    void ChartDragEnd(int x, int y);
    void ChartLeave(int x, int y);

    TdkSpinEdit* JvSEdit_Azimuth;
    TdkSpinEdit* JvSEdit_Elevation;
    QPushButton* Btn_Add;
    TStringGrid* Grid;
    TdkSpinEdit* JvSpinEditBegin;
    TdkSpinEdit* JvSpinEditEnd;
    QPushButton* ButtonRemoveRange;
    QPushButton* Btn_Reset;
    QFrame* PanelHorizonFile;
    QLineEdit* JvFilenameEdit;
    QPushButton* JvFilenameEditButton;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QLabel* Lbl_Number;
    QLabel* Lbl_TotalNumber;
    QLabel* Lbl_XPos;
    QLabel* Lbl_YPos;
    QWidget* PBox_Legend;
    TdkFrameInputMouse* dkFrameMousing;
    QMenu* PopupMenu_Grid;
    QAction* ActionDelete;
    QAction* ActionPaste;
    QMenu* PopupMenu_Mouse;
    QAction* ActionMouseDelete;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintChart();
    void PaintLegend();
    void UpdateReadout(int x, int y);
    void LayoutLabels();
    void LabelAxis();
    void Repaint();
    void AfterListChange();

    Tsun* sun_;
    const Tsetubi* site_;
    Ttime time_;
    bool showFilePanel_;
    FarShading::TFarShadingEdit edit_;
    FarShading::TFarShadingChart chart_;
    int hovered_ = -1;
    int rightClicked_ = -1;
    Message::TMessageList unreadable_;
    std::string fileFilter_;
    std::string dialogTitle_;
    int sideX_ = 0;
    std::vector<QWidget*> sideWidgets_;
    std::vector<QLabel*> readoutLabels_;
    std::array<QLabel*, 4> elevationLabels_{};
    std::array<QLabel*, 5> azimuthLabels_{};
};

// The horizon command on the site: the editor over the sun's profile; OK
// copies the edited profile into the sun, Cancel leaves it. True after OK.
bool EditSunHorizon(QWidget* owner, Tsun& sun, const Tsetubi& site, const Ttime& time);
