/*
 * Paints the calendar layout as a grid of cells and turns a left click on a day into a change of
 * the layout's date. Painting, hit testing and cell rectangles first bring the layout's cell size
 * in line with the widget's present size. When the layout reports a change, the widget asks for a
 * repaint and passes the news on through OnChange. On a mouse press OnMouseDown runs before the
 * layout moves, so a listener still finds the old date there.
 */
#include "yield/ui/gridcalendar.h"

#include "core/ttime.h"
#include "platform/locale.h"
#include "yield/outputpowercontrol.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kCalendarLineWidth = 1;

// TColor carries red in its lowest byte, then green, then blue: 0x0000FFFF gives red 255, green
// 255 and blue 0, which is yellow.
QColor CalendarColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// Short weekday names of the edition, Sunday first.
std::array<std::string, 7> CalendarWeekdayNames() {
    const QLocale locale = Platform::IsJapaneseEdition()
                               ? QLocale(QLocale::Japanese, QLocale::Japan)
                               : QLocale(QLocale::English);
    std::array<std::string, 7> names;
    for (int i = 0; i < 7; ++i) {
        // Qt counts Monday 1 .. Sunday 7.
        names[static_cast<size_t>(i)] =
            locale.dayName(i == 0 ? 7 : i, QLocale::ShortFormat).toStdString();
    }
    return names;
}

} // namespace

TGridCalendar::TGridCalendar(QWidget* owner, PowerControl::TOutputPowerControl* control)
    : QWidget(owner), control_(control) {
    setObjectName("GridCalendar");
    setFocusPolicy(Qt::StrongFocus);
    layout_.SetWeekdayNames(CalendarWeekdayNames());
    layout_.OnChange = [this] {
        update();
        if (OnChange) {
            OnChange();
        }
    };
    layout_.Resize(width(), height(), kCalendarLineWidth);
    UpdateCalendar();
}

void TGridCalendar::UpdateCalendar() {
    layout_.UpdateCalendar();
    update();
}

void TGridCalendar::SetStartOfWeek(int start) {
    layout_.SetStartOfWeek(start);
    update();
}

// Const, so that const queries such as CellRect can call it; layout_ is mutable for this reason.
void TGridCalendar::SyncCellSize() const {
    layout_.Resize(width(), height(), kCalendarLineWidth);
}

QRect TGridCalendar::CellRect(int column, int row) const {
    SyncCellSize();
    const int cw = layout_.ColumnWidth();
    const int rh = layout_.RowHeight();
    const int line = layout_.LineWidth();
    // A column starts after the widths and lines of those before it: with cells 50 wide and a line
    // of 1, column 2 starts at x = 2 * 51 = 102.
    return QRect(column * (cw + line), row * (rh + line), cw, rh);
}

void TGridCalendar::resizeEvent(QResizeEvent* event) {
    SyncCellSize();
    QWidget::resizeEvent(event);
}

void TGridCalendar::paintEvent(QPaintEvent*) {
    SyncCellSize();
    QPainter p(this);
    const QPalette& pal = palette();
    // The cells leave gaps of one line width, through which this fill shows as the grid lines.
    p.fillRect(rect(), pal.color(QPalette::Mid));
    const int month = layout_.GetDateElement(PowerControl::CalendarLayout::Month);
    for (int row = 0; row < PowerControl::CalendarLayout::kRows; ++row) {
        for (int col = 0; col < PowerControl::CalendarLayout::kColumns; ++col) {
            const QRect r = CellRect(col, row);
            const QString text = QString::fromStdString(layout_.GetCellText(col, row));
            if (row == 0) {
                p.fillRect(r, pal.color(QPalette::Button));
            } else {
                QColor fill = pal.color(QPalette::Base);
                const int day = layout_.DayAt(col, row);
                // Day 0 means a cell outside the month, which keeps the base colour.
                if (day != 0 && control_) {
                    // Schedule keys lie on 2016, whatever year is shown.
                    fill = CalendarColor(control_->GetColorOfDay(
                        Ttime(PowerControl::kReferenceYear, month, day, 0, 0, 0)));
                }
                p.fillRect(r, fill);
            }
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
    }
    // The current day keeps a frame, since its fill shows the pattern.
    const int col = layout_.CurrentColumn();
    const int row = layout_.CurrentRow();
    // Row 0 holds the weekday names and can't be the current day.
    if (row > 0 && layout_.DayAt(col, row) != 0) {
        p.setPen(QPen(pal.color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(CellRect(col, row).adjusted(1, 1, -1, -1));
    }
}

void TGridCalendar::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseDown) {
        OnMouseDown(event->button(), at.x(), at.y());
    }
    int col = -1;
    int row = -1;
    // The order matters: MouseToCell fills col and row, and SelectCell may use them only after it
    // succeeded.
    if (event->button() == Qt::LeftButton && MouseToCell(at.x(), at.y(), col, row) && row > 0 &&
        layout_.SelectCell(col, row)) {
        layout_.Click();
        update();
    }
    QWidget::mousePressEvent(event);
}
