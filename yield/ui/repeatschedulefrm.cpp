/*
 * Asks for a repeat period (daily, weekly or monthly) and a date range within the year of a given
 * day. The constructor lays out the form with placeholder texts, translates it, and only then adds
 * the texts and dates that depend on the day. ButtonOkClick checks the range and stores the choice
 * before accepting, so the stored values are meaningful only after the dialog was accepted.
 */
#include "yield/ui/repeatschedulefrm.h"

#include "core/message.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "yield/ui/controldates.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

// Midnight at the start of the date. The stored end is therefore the beginning of the last day,
// not its end.
Ttime RepeatDayOf(const QDate& date) {
    return Ttime(date.year(), date.month(), date.day(), 0, 0, 0);
}

} // namespace

TFormRepeatSchedule::TFormRepeatSchedule(QWidget* owner, const std::string& captionStart,
                                         const Ttime& day)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    // The caption and the period items are composed from the day below, so
    // the form and the list have no component name for translation to use.
    setWindowTitle(QStringLiteral("RepeatSchedule"));
    setModal(true);

    LabelPeriod = new QLabel(QStringLiteral("Period"), this);
    LabelPeriod->setObjectName("LabelPeriod");
    LabelPeriod->setGeometry(12, 15, 80, 17);
    ComboBoxPeriod = new QComboBox(this);
    ComboBoxPeriod->setGeometry(96, 12, 190, 23);
    LabelStart = new QLabel(QStringLiteral("Start Date"), this);
    LabelStart->setObjectName("LabelStart");
    LabelStart->setGeometry(12, 47, 80, 17);
    DateTimePickerStart = new QDateEdit(this);
    DateTimePickerStart->setObjectName("DateTimePickerStart");
    DateTimePickerStart->setGeometry(96, 44, 190, 23);
    LabelEnd = new QLabel(QStringLiteral("End Date"), this);
    LabelEnd->setObjectName("LabelEnd");
    LabelEnd->setGeometry(12, 79, 80, 17);
    DateTimePickerEnd = new QDateEdit(this);
    DateTimePickerEnd->setObjectName("DateTimePickerEnd");
    DateTimePickerEnd->setGeometry(96, 76, 190, 23);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName("ButtonOk");
    ButtonOk->setGeometry(130, 112, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName("ButtonCancel");
    ButtonCancel->setGeometry(211, 112, 75, 25);
    // OK goes through the check instead of straight to accept, so a wrong range keeps the dialog
    // open. Cancel stores nothing.
    connect(ButtonOk, &QPushButton::clicked, this, &TFormRepeatSchedule::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TFormRepeatSchedule", this);
    // Leaves a margin of 12 beside and below the Cancel button: 211 + 75 + 12 = 298 and 112 + 25 +
    // 12 = 149.
    setFixedSize(298, 149);

    const auto& texts = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
    const QLocale locale = ControlDateLocale();
    const QDate date(day.GetYear(), day.GetMonth(), day.GetDay());
    const QString dateFormat = QString::fromStdString(texts.RepeatDateFormat);
    setWindowTitle(QString::fromStdString(captionStart) + " " + FormatControlDate(date));
    // The order of the three items is the mapping ButtonOkClick relies on, so both must change
    // together. For 13 May 2016 the weekly item names Friday in the locale's language.
    ComboBoxPeriod->addItem(QString::fromStdString(texts.Daily));
    ComboBoxPeriod->addItem(QString::fromStdString(texts.Weekly) + " (" +
                            locale.toString(date, QStringLiteral("dddd")) + ")");
    ComboBoxPeriod->addItem(
        QString::fromStdString(texts.Monthly) + " " +
        locale.toString(date, QString::fromStdString(texts.RepeatMonthDayFormat)));
    // Monthly is preselected.
    ComboBoxPeriod->setCurrentIndex(2);
    for (QDateEdit* picker : {DateTimePickerStart, DateTimePickerEnd}) {
        picker->setLocale(locale);
        // Keeps both dates in the day's own year; for a day in 2016, from 1 January to 31 December
        // 2016.
        picker->setDateRange(QDate(date.year(), 1, 1), QDate(date.year(), 12, 31));
        // Both pickers start on the same day, so OK without changes gives a range of one day.
        picker->setDate(date);
        picker->setDisplayFormat(dateFormat);
    }
}

void TFormRepeatSchedule::ButtonOkClick() {
    const QDate start = DateTimePickerStart->date();
    const QDate end = DateTimePickerEnd->date();
    // Equal dates pass. On an error the function returns with the earlier results untouched, and
    // the user can correct the dates.
    if (start > end) {
        Message::TErrorDialog error;
        error.Show(Translation::TransString().GetVesmiraIni()->OutputPowerControl.ErrMsgRepeat);
        return;
    }
    const int index = ComboBoxPeriod->currentIndex();
    // Index 0 is daily and 1 weekly; any other index counts as monthly.
    periodKind_ = index == 0 ? Daily : index == 1 ? Weekly : Monthly;
    start_ = RepeatDayOf(start);
    end_ = RepeatDayOf(end);
    // Comes last, because closing the dialog lets the caller go on to read the values stored
    // above.
    accept();
}
