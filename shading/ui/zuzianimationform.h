#pragma once
// The locus simulation dialog: which days a locus run calculates (the period
// mode), the daily times and step, shadow or reflected-light loci, and the
// free list of calculation patterns. OK (1) and Save (84) store the settings
// in the document; Cancel (2) stores nothing. The dialog computes nothing.

#include "shading/locuspatterngrid.h"
#include "shading/locustimeinput.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QShowEvent;
class Tkage;
class TLocusTimeControls;
class TLocusTimeSpin;
class TStringGrid;

class TZuziAnimationForm : public QDialog {
    Q_OBJECT
public:
    // The modal result of Save_btn: settings stored, nothing run.
    static constexpr int kSaveResult = 84;
    // Cancel and closing: nothing stored.
    static constexpr int kCancelResult = 2;

    TZuziAnimationForm(QWidget* owner, Tkage& document);
    ~TZuziAnimationForm() override;

    void FormShow();
    void Sel_season_RBClick();
    // Both OKBtn and Save_btn (tag 3).
    void OKBtnClick(QPushButton* sender);
    void PasteItemClick();
    void InsertItemClick();
    void DeleteItemClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // The pattern grid's cell check and leave rule (see TLocusPatternGrid).
    bool IsInvalidCell(int col, int row) const { return grid_.IsInvalidCell(col, row); }
    void LeaveCell(int col, int row);
    // Pastes text as the clipboard would give it.
    void PasteText(const std::string& text);

    const TLocusPatternGrid& PatternGrid() const { return grid_; }
    const TLocusTimeInput& TimeInput() const { return input_; }
    int ReflectingArrayCount() const { return reflectingArrays_; }

    QGroupBox* term_RG;
    QRadioButton* Sel_season_RB;
    QRadioButton* Sel_mntly_RB;
    QRadioButton* Sel_free_RB;
    QRadioButton* Sel_oneday_RB;
    QGroupBox* Time_Grp;
    QLineEdit* Date_kankaku_edt;
    TLocusTimeSpin* Date_hour_1_csedt;
    TLocusTimeSpin* Date_min_1_csedt;
    TLocusTimeSpin* Date_hour_2_csedt;
    TLocusTimeSpin* Date_min_2_csedt;
    QGroupBox* GroupBoxKiseki;
    QRadioButton* RadioButtonZuzi;
    QRadioButton* RadioButtonHansha;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* Save_btn;
    QWidget* Pattern_pnl;
    QLabel* Label1;
    TStringGrid* StringGrid1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QMenu* PopupMenu;
    QAction* CutItem;
    QAction* CopyItem;
    QAction* PasteItem;
    QAction* InsertItem;
    QAction* DeleteItem;

    void reject() override { done(kCancelResult); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The model's cells and current cell into the grid.
    void FillGrid();
    QLineEdit* OpenEditor() const;
    // The text of an open cell editor into the model.
    void CommitEditor();
    // Commits and closes an open cell editor.
    void CloseEditor();
    int PeriodMode() const;
    // What OK and Save store into the document, as it holds it now.
    struct TStoredSettings {
        int32_t interval;
        int32_t start;
        int32_t end;
        int32_t periodMode;
        bool reflection;
        std::vector<int32_t> periodStarts;
        std::vector<int32_t> periodEnds;
        std::vector<int32_t> periodSteps;
        bool operator==(const TStoredSettings&) const = default;
    };
    TStoredSettings Stored() const;
    // The columns, groups, grid and buttons as wide as their translated texts
    // need, and the form's two widths from them.
    void FitToTexts();

    Tkage& document_;
    TLocusTimeInput input_;
    TLocusPatternGrid grid_;
    TLocusTimeControls* timeControls_ = nullptr;
    int reflectingArrays_ = 0;
    int periodMode_ = 0;
    bool filling_ = false;
    int narrowWidth_ = 0;
    int wideWidth_ = 0;
    // The context of the watch on the application's focus: the last member, so
    // the watch ends before the form's other members and its base go (a form
    // being destroyed moves the focus).
    QObject focusWatch_;
};
