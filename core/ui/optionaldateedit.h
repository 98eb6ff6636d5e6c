#pragma once
// A date field that may be empty: a masked "yyyy/mm/dd" edit whose blank text
// is the empty date, with a drop-down calendar whose weeks start on Sunday.
// A typed text that is no date becomes the empty date when the field is left.

#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

class TOptionalDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit TOptionalDateEdit(QWidget* parent = nullptr);

    // An invalid date for the empty field.
    QDate Date() const;
    void SetDate(const QDate& date);
    bool IsEmpty() const;
    QLineEdit* Edit() const { return edit_; }
    QToolButton* Button() const { return button_; }

signals:
    void DateChanged();

private:
    void Normalise();
    void ShowCalendar();

    QLineEdit* edit_;
    QToolButton* button_;
};
