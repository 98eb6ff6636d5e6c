#pragma once
// The month calendar of the output-control dialog: the calendar layout
// painted as a 7 x 7 grid, each day cell filled with the colour of the control
// pattern its day is scheduled with. It reads the schedule of the control
// object it is given (not owned) and never changes it; a click on a day makes
// it the calendar's day.

#include "yield/calendarlayout.h"

#include <QWidget>

#include <functional>

namespace PowerControl {
class TOutputPowerControl;
}

class TGridCalendar : public QWidget {
    Q_OBJECT
public:
    TGridCalendar(QWidget* owner, PowerControl::TOutputPowerControl* control);

    PowerControl::CalendarLayout& Layout() { return layout_; }
    const PowerControl::CalendarLayout& Layout() const { return layout_; }

    void UpdateCalendar();
    int GetDateElement(int element) const { return layout_.GetDateElement(element); }
    void SetDateElement(int element, int value) { layout_.SetDateElement(element, value); }
    void SetStartOfWeek(int start);
    void NextMonth() { layout_.NextMonth(); }
    void PrevMonth() { layout_.PrevMonth(); }
    void NextYear() { layout_.NextYear(); }
    void PrevYear() { layout_.PrevYear(); }
    int DaysThisMonth() const { return layout_.DaysThisMonth(); }
    std::string GetCellText(int column, int row) const { return layout_.GetCellText(column, row); }
    bool MouseToCell(int x, int y, int& column, int& row) const {
        SyncCellSize();
        return layout_.MouseToCell(x, y, column, row);
    }
    // The rectangle of a cell in client coordinates.
    QRect CellRect(int column, int row) const;

    // After the date changed (the dialog shows the day's pattern).
    std::function<void()> OnChange;
    // A mouse button went down on the grid, before the day was taken.
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The cell size follows the widget's size even before a hidden widget
    // receives its resize event.
    void SyncCellSize() const;

    PowerControl::TOutputPowerControl* control_;
    mutable PowerControl::CalendarLayout layout_;
};
