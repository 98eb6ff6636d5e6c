#pragma once
// The free-layout dialog: up to 40 rows of their own module counts, entered
// from the upper or the lower row, justified left, centred or right, with the
// modules landscape or portrait. It edits a copy of the array and copies it
// back over the array it was given only at a successful OK.

#include "model/panel.h"
#include "objectdialogs/freelayout.h"

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class Tkage;
class Tpv;
class TColorSetting;
class TPreviewBox;
class TCanvas;
struct TRect;

class TArrayFreeFrm : public QDialog {
public:
    TArrayFreeFrm(QWidget* owner, const Tpv* modules, Tkage& document, const TColorSetting* colors,
                  Tpanel& array);

    QTableWidget* SGrid_FreeArray;
    QMenu* PopupMenu;
    QRadioButton* RBtn_FromUpper;
    QRadioButton* RBtn_FromLower;
    QRadioButton* RBtn_Free_Left;
    QRadioButton* RBtn_Free_Center;
    QRadioButton* RBtn_Free_Right;
    QRadioButton* RBtn_Module_yoko;
    QRadioButton* RBtn_Module_tate;
    QLabel* Lbl_AllModule;
    TPreviewBox* PBox_FreeArray;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_Clear;

    const Tpanel& Copy() const { return copy_; }
    // The count cells, 0-based from the upper grid row.
    ObjectDialogs::TFreeCells Cells() const;
    void SetCell(int row, const QString& text);

    void Btn_OKClick();
    void Btn_ClearClick();
    void InsertItemClick();
    void DeleteItemClick();
    // Cleans the cells, then reads them and repaints.
    void CleanAndRefresh();
    // Reads the grid into the copy and repaints the preview (no model write
    // in the paint event itself).
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillFromCopy();
    void WriteCells(const ObjectDialogs::TFreeCells& cells);
    void Renumber();
    void DrawFreePreview(TCanvas& canvas, const TRect& rect);

    Tpanel& array_;
    Tpanel copy_;
    const Tpv* modules_;
    Tkage& document_;
    const TColorSetting* colors_;
    bool filling_ = false;
};
