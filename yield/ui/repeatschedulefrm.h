#pragma once
// The repeat question of the output-control calendar: repeat the selected
// day's pattern daily, weekly on its weekday or monthly on its day of the
// month, between a start and an end date of the day's year. It only collects
// the answers; the caller writes the schedule.

#include "core/ttime.h"

#include <QDialog>

#include <string>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

class TFormRepeatSchedule : public QDialog {
    Q_OBJECT
public:
    enum TPeriodKind { Daily = 0, Weekly = 1, Monthly = 2 };

    // captionStart: the caption's start ("パターン" and the pattern's name).
    TFormRepeatSchedule(QWidget* owner, const std::string& captionStart, const Ttime& day);

    void ButtonOkClick();

    // Valid after OK.
    int PeriodKind() const { return periodKind_; }
    // 00:00 of the chosen dates.
    const Ttime& StartDate() const { return start_; }
    const Ttime& EndDate() const { return end_; }

    QLabel* LabelPeriod;
    QComboBox* ComboBoxPeriod;
    QLabel* LabelStart;
    QDateEdit* DateTimePickerStart;
    QLabel* LabelEnd;
    QDateEdit* DateTimePickerEnd;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    int periodKind_ = Monthly;
    Ttime start_;
    Ttime end_;
};
