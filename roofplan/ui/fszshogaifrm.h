#pragma once
// The dialog of one no-install area: its vertices in a grid (typed, pasted
// from a spreadsheet, rows inserted and deleted), its width, depth and four
// clearances in metres and plan modules (a clearance moves the whole area),
// and a preview of the face with the area. OK keeps the vertices that lie on
// the face and replaces the item in one step; with fewer than 3 of them it
// refuses and the dialog stays open. The rules are roofplan/shogaiedit.h's.

#include "roofplan/shogaiedit.h"
#include "roofplan/ui/faceitemdialog.h"

#include <memory>

class QAction;
class QMenu;
class TStringGrid;
class TYanemen;

class TFsz_Shogai_frm : public TFaceItemDialog {
public:
    TFsz_Shogai_frm(QWidget* owner, TFusezu* plan, TShogai* edited, const TYanemen& face,
                    double planUnit, bool startInMetres);
    ~TFsz_Shogai_frm() override;

    TStringGrid* SGrid = nullptr;
    QLabel* Label9 = nullptr;
    QWidget* Panel1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction *CutItem = nullptr, *CopyItem = nullptr, *PasteItem = nullptr, *InsertItem = nullptr,
            *DeleteItem = nullptr;

    const TShogai& WorkingCopy() const { return edit_->Copy(); }
    TShogaiEdit& Edit() { return *edit_; }
    void FillFields() override;

    // The pop-up menu's commands on the grid's current cell.
    void PasteItemClick();
    void InsertItemClick();
    void DeleteItemClick();

protected:
    const TPlanItem& WorkingItem() const override { return edit_->Copy(); }
    void PaintPreview(TDvkCanvas& canvas, int width, int height) override;
    void ApplyUnitMode() override;
    bool CanCommit() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build(bool startInMetres);
    void BindFields();
    void FillGrid();
    void SelectCell(int col, int row);
    void GridLeft();
    // The grid's current cell, its editor's text taken first.
    void CloseCellEditor();
    void TakeAll();

    std::unique_ptr<TShogaiEdit> edit_;
    bool filling_ = false;
    // The context of the watch on the application's focus: the last member, so
    // the watch ends before the other members and the base go (a widget being
    // destroyed moves the focus).
    QObject focusWatch_;
};
