#pragma once
// The output-power-control dialog: curtailment on or off, its target, the
// control patterns, the calendar of the year that gives each day its pattern,
// .ocp files (also dropped on the dialog) and the command that applies the
// control to results already calculated (modal result 8). It edits its own
// copy of the yield engine's control; the caller takes it after OK or 8.

#include "core/ttime.h"
#include "yield/outputpowercontrol.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QPushButton;

class QWidget;
class TGridCalendar;
class TPanel;
class TPatternChartView;

class TFormOutputPowerControlSetting : public QDialog {
    Q_OBJECT
public:
    static constexpr int kReflectResult = 8;

    // noResults: true while no yield has been calculated.
    TFormOutputPowerControlSetting(QWidget* owner, std::function<bool()> noResults,
                                   const PowerControl::TOutputPowerControl& source);
    ~TFormOutputPowerControlSetting() override;

    const PowerControl::TOutputPowerControl& GetOutputPowerControl() const { return control_; }

    // Runs a sub-dialog modally and returns its result (tests script it).
    std::function<int(QDialog& dialog)> RunModal;
    // The .ocp file to write or read; empty when cancelled.
    std::function<std::string()> AskSavePath;
    std::function<std::string()> AskOpenPath;

    void CheckBoxValidClick();
    void ComboBoxTargetChange();
    void ButtonArbitrarilyClick();
    void ComboBoxPatternNameChange();
    void ButtonEditPatternClick();
    void RepeatPattern();
    void ComboBoxYearChange();
    void ComboBoxMonthChange();
    void ButtonMonthBackClick();
    void ButtonMonthForwardClick();
    // The calendar's mouse-down at a client point of the calendar.
    void CalendarMouseDown(int x, int y);
    void ButtonSaveClick();
    void ButtonImportClick();
    void LoadOcpFile(const std::string& path);
    // Local files dropped on the dialog.
    void DropFiles(const QStringList& paths);
    // "発電量に反映": closes with 8 when the checks pass.
    void ButtonRecalculationClick();

    int DisplayedYear() const { return displayedYear_; }
    int DisplayedMonth() const { return displayedMonth_; }
    // The day last clicked, in 2016.
    const Ttime& SelectedDay() const { return selectedDay_; }
    // The pattern id the pattern list shows (0 for "なし").
    int32_t GetSelectedPatternId() const;

    QCheckBox* CheckBoxValid;
    QGroupBox* GroupBoxTarget;
    QComboBox* ComboBoxTarget;
    QPushButton* ButtonArbitrarily;
    QGroupBox* GroupBoxDetail;
    QLabel* Label1;
    QGroupBox* GroupBoxDate;
    QLabel* LabelPattern;
    QComboBox* ComboBoxPatternName;
    TPanel* PanelColor2;
    TPatternChartView* Chart;
    QPushButton* ButtonEditPattern;
    QPushButton* ButtonRepeat;
    QGroupBox* GroupBoxCarender;
    QComboBox* ComboBoxYear;
    QLabel* Label25;
    QComboBox* ComboBoxMonth;
    QPushButton* ButtonMonthBack;
    QPushButton* ButtonMonthForward;
    QWidget* PanelCalendar;
    TGridCalendar* Calendar;
    QPushButton* ButtonSave;
    QPushButton* ButtonImport;
    QPushButton* ButtonRecalculation;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ReloadView();
    void FillYearList();
    void FillPatternNames();
    void ShowMonth();
    void UpdateMonthButtons();
    void ShowSelectedDay();
    void ShowInvalidDay();
    void ShowPatternColour(TColor colour);
    void EnableEditControls(bool enabled);
    bool ConfirmCapacityGap();

    PowerControl::TOutputPowerControl control_;
    std::function<bool()> noResults_;
    int displayedYear_ = 0;
    int displayedMonth_ = 1;
    Ttime selectedDay_;
    bool filling_ = false;
};
