#pragma once
// A frame with a string grid of numbers that the user edits cell by cell in a
// spin editor laid over the cell. Cells without a valid number show
// InvalidString; column 0 numbers the rows; rows are inserted and deleted from
// the popup menu, Tab past the last cell adds one, and the whole table is
// copied and pasted as comma-separated text (a paste sizes the grid to the
// pasted lines).

#include "core/ui/spinedit.h"
#include "core/ui/stringgrid.h"

#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QProgressBar;
class TSubClass;

class TdkSpinGridFrame : public QWidget {
    Q_OBJECT
public:
    using TSetEditEvent =
        std::function<void(QObject* sender, int col, int row, const std::string& text)>;

    explicit TdkSpinGridFrame(QWidget* owner = nullptr);
    ~TdkSpinGridFrame() override;

    TStringGrid* Grid;
    TdkSpinEdit* Edit;
    QMenu* PopupMenu;
    QAction* Insert;
    QAction* Delete;
    QAction* Copy;
    QAction* Paste;
    QAction* ActionInsert;
    QAction* ActionDelete;
    QAction* ActionCopy;
    QAction* ActionPaste;
    QProgressBar* Gauge;

    // Shown in cells without a valid number.
    std::string InvalidString = "---";
    // A cell received a valid number from the editor.
    TSetEditEvent OnCellEdited;

    // The cell's number as the editor would hold it (its decimals and limits);
    // NaN when the cell holds no valid number.
    double GetCellValue(int col, int row) const;
    // NaN writes InvalidString; any other value the editor's text of it.
    void SetCellValue(int col, int row, double value);

    virtual void RenumberRows();
    virtual void BeginGridUpdate();
    virtual void EndGridUpdate();
    // Drops the edit: the editor loses the focus without writing its text.
    virtual void CancelEdit();

    void ActionInsertExecute();
    void ActionDeleteExecute();
    void ActionCopyExecute();
    void ActionPasteExecute();

    // The grid's key-down (remembers the key that may open the editor), the
    // editor's placement, its exit and keys, and the cells' alignment.
    void GridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void GridShowEditor(int col, int row);
    void EditExit(QObject* sender);
    // True when the key was taken.
    bool EditKeyDown(int key);
    Qt::Alignment GridGetCellAlignment(int col, int row) const;

    int EditedCol() const { return editCol_; }
    int EditedRow() const { return editRow_; }

private:
    std::string EditorTextOf(double value) const;

    int editCol_ = -1;
    int editRow_ = -1;
    char startKey_ = 0;
    bool exiting_ = false;
    TSubClass* hook_;
};
