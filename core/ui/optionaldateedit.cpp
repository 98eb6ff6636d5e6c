/*
 * A date field that can also be empty, typed through a mask or picked from a popup calendar. The
 * text of the line edit is the only store: Date parses it on every call, and text that forms no
 * valid date counts as empty. Changes made by SetDate or Normalise are announced through
 * DateChanged.
 */
#include "core/ui/optionaldateedit.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace {

const QString kDateFormat = QStringLiteral("yyyy/MM/dd");

} // namespace

TOptionalDateEdit::TOptionalDateEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    edit_->setInputMask(QStringLiteral("9999/99/99; "));
    edit_->setObjectName(QStringLiteral("Edit"));
    button_->setObjectName(QStringLiteral("Button"));
    button_->setArrowType(Qt::DownArrow);
    // Clicking the button leaves the keyboard focus where it was.
    button_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::editingFinished, this, [this] { Normalise(); });
    connect(button_, &QToolButton::clicked, this, [this] { ShowCalendar(); });
}

QDate TOptionalDateEdit::Date() const {
    return QDate::fromString(edit_->text().trimmed(), kDateFormat);
}

bool TOptionalDateEdit::IsEmpty() const { return !Date().isValid(); }

void TOptionalDateEdit::SetDate(const QDate& date) {
    const QString text = date.isValid() ? date.toString(kDateFormat) : QString();
    // Setting the valid date already shown returns here without a signal.
    if (edit_->text() == text) return;
    edit_->setText(text);
    emit DateChanged();
}

void TOptionalDateEdit::Normalise() {
    // A partial or impossible date is taken as the empty date, silently.
    if (!Date().isValid() && !edit_->text().remove(QLatin1Char('/')).trimmed().isEmpty()) {
        // 2023/02/30 fits the mask but is no date, so it is cleared. A blank edit holds just the
        // slashes, which the test strips, so it causes no signal.
        edit_->clear();
        emit DateChanged();
    }
}

void TOptionalDateEdit::ShowCalendar() {
    QMenu menu(this);
    auto* calendar = new QCalendarWidget(&menu);
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setMinimumDate(QDate(100, 1, 1));
    calendar->setMaximumDate(QDate(9999, 12, 31));
    // Today is merely preselected for an empty field; closing the menu without a click leaves the
    // field empty.
    calendar->setSelectedDate(IsEmpty() ? QDate::currentDate() : Date());
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(calendar);
    menu.addAction(action);
    connect(calendar, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate& date) {
        SetDate(date);
        menu.close();
    });
    // exec returns only after the menu closes, so the handler's reference to the local menu stays
    // valid while the calendar is shown.
    menu.exec(mapToGlobal(QPoint(0, height())));
}
