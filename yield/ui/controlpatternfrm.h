#pragma once
// The control-pattern editor of output control: add and delete patterns and
// type the rate of each half hour of the shown one, with its step chart. It
// edits a copy; the caller takes Patterns() after OK.

#include "yield/patterneditor.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TFilteredCellDelegate;
class TPanel;
class TPatternChartView;
class TStringGrid;

class TFormControlPattern : public QDialog {
    Q_OBJECT
public:
    // shownIndex: the list position of the pattern the caller shows (0 or
    // less: none).
    TFormControlPattern(QWidget* owner, int shownIndex,
                        const std::vector<PowerControl::TPattern>& patterns);
    ~TFormControlPattern() override;

    const std::vector<PowerControl::TPattern>& Patterns() const { return editor_.Patterns(); }
    const PowerControl::TControlPatternEditor& Editor() const { return editor_; }

    void ComboBoxNameChange();
    void ButtonAddClick();
    void ButtonDeleteClick();
    void CheckBoxAllClick();
    // The editor of a rate cell opens: its text is remembered.
    void JvStringGridPatternGetEditText(int row) { editor_.RememberCell(row); }
    // A rate cell left with its edit text.
    void JvStringGridPatternExitCell(int row, const std::string& text);

    QGroupBox* GroupBoxPattern;
    QLabel* LabelPattern;
    QComboBox* ComboBoxName;
    QLabel* LabelColor;
    TPanel* PanelColor;
    QPushButton* ButtonAdd;
    QPushButton* ButtonDelete;
    QCheckBox* CheckBoxAll;
    TPatternChartView* Chart;
    TStringGrid* JvStringGridPattern;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    void FillCombo();
    void ShowPattern();
    void FillGrid();
    void DeleteKey();

    PowerControl::TControlPatternEditor editor_;
    TFilteredCellDelegate* delegate_;
    bool filling_ = false;
};
