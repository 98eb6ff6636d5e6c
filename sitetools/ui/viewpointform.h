#pragma once
// The viewpoint book: a tool window listing view slots 1..9 in a grid whose
// cells edit the stored values in place (each ended edit is written at once)
// and whose row captions, or Ctrl with a digit, jump to a slot (Ctrl+0 to the
// view before the last jump). The window knows no document: its owner binds
// the read, write and jump callbacks; unbound ones are not called.

#include <QDialog>

#include <functional>

class QLineEdit;
class TdkSpinGridFrame;
class TViewInfo;

class TViewPointForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewPointForm(QWidget* owner);

    TdkSpinGridFrame* ViewPointFrame;
    QLineEdit* AEdit;

    std::function<void(const TViewInfo& view, int slot)> OnWriteViewPoint;
    std::function<void(TViewInfo& view, int slot)> OnReadViewPoint;
    std::function<void(int slot)> OnSelectViewPoint;

    // Rows 1..9 again from the read callback (unset rows without one).
    void RefreshRows();
    // An ended edit of the row: the day lowered to its month, then the row
    // written to its slot.
    void CellChanged(int row);
    void GridShowEditor(int col, int row);
    void GridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void AEditExit();

    int EditingCol() const { return editCol_; }
    int EditingRow() const { return editRow_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WriteRow(int row, const TViewInfo& view);
    TViewInfo ReadRow(int row) const;
    void ClampDay(int row);
    void SetEditorRange(int col, int row);
    void FitTexts();

    int editCol_ = -1;
    int editRow_ = -1;
    // The character of the key that opened the centre editor, 0 for none.
    char openingKey_ = 0;
};
