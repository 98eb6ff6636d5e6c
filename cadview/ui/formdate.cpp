/*
 * Lets the user edit month, day, hour and minute, and shows the sun's azimuth and altitude for
 * that moment at the given site. The moment lives in edit_: each change handler writes its field
 * there, and RefreshSun then computes the labels from it. The month comes from a spin box in the
 * Japanese edition and from a combo box otherwise; both lead to ApplyMonth, which also limits the
 * day. FormShow must load the controls before initialising_ is cleared and the labels are first
 * filled.
 */
#include "cadview/ui/formdate.h"

#include "core/ui/editregulation.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <utility>

namespace {

QLabel* NewDateLabel(const char* name, const QString& text, const QRect& where, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(where);
    return label;
}

TDateSpinEdit* NewDateSpin(const char* name, int low, int high, const QRect& where,
                           QWidget* parent) {
    auto* spin = new TDateSpinEdit(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    spin->setGeometry(where);
    return spin;
}

} // namespace

TDateSpinEdit::TDateSpinEdit(QWidget* parent) : QSpinBox(parent) {
    // With tracking on, edit_ and the sun labels follow the typing, not just the end of the entry.
    setKeyboardTracking(true);
}

QValidator::State TDateSpinEdit::validate(QString& input, int&) const {
    // Refuses signs, spaces and letters. The comparison with '9' also refuses digits outside
    // ASCII, such as full-width ones, which isDigit accepts. Empty text skips the loop and is
    // acceptable, so a field can be cleared while typing, and limits are not tested here.
    for (const QChar c : input) {
        if (!c.isDigit() || c.unicode() > '9') {
            return QValidator::Invalid;
        }
    }
    return QValidator::Acceptable;
}

// Must cope with empty text and with numbers outside the range, because validate lets both
// through.
int TDateSpinEdit::valueFromText(const QString& text) const {
    return SpinTextValue(text.toStdString(), minimum());
}

void TDateSpinEdit::focusOutEvent(QFocusEvent* event) {
    // The base class goes first, so that typed text is already turned into a value when the Exited
    // handlers run.
    QSpinBox::focusOutEvent(event);
    emit Exited();
}

TZuzi_Date_frm::TZuzi_Date_frm(QWidget* owner, const Tsetubi& site, const Ttime& dateTime)
    : QDialog(owner), site_(site), edit_(dateTime), japanese_(Platform::IsJapaneseEdition()) {
    setObjectName(QStringLiteral("Zuzi_Date_frm"));
    setWindowTitle(QStringLiteral("日時"));
    setFixedSize(250, 126);

    Date_mon_csedt = NewDateSpin("Date_mon_csedt", TDateTimeEdit::kMinMonth,
                                 TDateTimeEdit::kMaxMonth, QRect(12, 12, 52, 22), this);
    Date_mon_CB = new QComboBox(this);
    Date_mon_CB->setObjectName(QStringLiteral("Date_mon_CB"));
    // Lies exactly over the month spin box; FormShow hides whichever of the two the edition does
    // not use.
    Date_mon_CB->setGeometry(12, 12, 52, 22);
    // Entries are added in calendar order, so the index is the month less one; FormShow and
    // Date_mon_CBChange rely on this.
    for (int m = 1; m <= 12; ++m) {
        Date_mon_CB->addItem(QString::fromStdString(Ttime::MonthAbbrev(m)));
    }
    QLabel* monthLabel = NewDateLabel("Label1", QStringLiteral("月"), QRect(68, 15, 16, 16), this);
    // 31 is only the starting limit; ApplyMonth sets the one that fits the month.
    Date_day_csedt =
        NewDateSpin("Date_day_csedt", TDateTimeEdit::kMinDay, 31, QRect(88, 12, 52, 22), this);
    QLabel* dayLabel = NewDateLabel("Label2", QStringLiteral("日"), QRect(144, 15, 16, 16), this);
    Date_hour_csedt = NewDateSpin("Date_hour_csedt", TDateTimeEdit::kMinHour,
                                  TDateTimeEdit::kMaxHour, QRect(12, 44, 52, 22), this);
    QLabel* hourLabel = NewDateLabel("Label3", QStringLiteral("時"), QRect(66, 47, 16, 16), this);
    QLabel* colon = NewDateLabel("Label5", QStringLiteral(":"), QRect(81, 47, 6, 16), this);
    Date_min_csedt = NewDateSpin("Date_min_csedt", TDateTimeEdit::kMinMinute,
                                 TDateTimeEdit::kMaxMinute, QRect(88, 44, 52, 22), this);
    QLabel* minuteLabel =
        NewDateLabel("Label4", QStringLiteral("分"), QRect(144, 47, 16, 16), this);

    QLabel* azimuthLabel =
        NewDateLabel("Label6", QStringLiteral("方位角"), QRect(12, 78, 50, 16), this);
    Date_houi_stxt = NewDateLabel("Date_houi_stxt", QString(), QRect(64, 78, 60, 16), this);
    QLabel* azimuthUnit = NewDateLabel("Label7", QStringLiteral("°"), QRect(126, 78, 10, 16), this);
    QLabel* altitudeLabel =
        NewDateLabel("Label8", QStringLiteral("高度角"), QRect(12, 98, 50, 16), this);
    Date_koudo_stxt = NewDateLabel("Date_koudo_stxt", QString(), QRect(64, 98, 60, 16), this);
    QLabel* altitudeUnit =
        NewDateLabel("Label9", QStringLiteral("°"), QRect(126, 98, 10, 16), this);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(168, 12, 72, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(168, 44, 72, 25);

    Translation::Translate("TZuzi_Date_frm", this);
    ApplyUiFont(this);
    // The fields follow their labels as translated ("Month" is wider than
    // 月), and the buttons and the form make room for the rows.
    FitControlsToTexts(this);
    constexpr int kGap = 4;
    FlowRow({Date_mon_csedt, monthLabel, Date_day_csedt, dayLabel}, kGap);
    // The combo box is not part of the flowed row, so it has to be moved to where the spin box
    // ended up.
    Date_mon_CB->move(Date_mon_csedt->pos());
    FlowRow({Date_hour_csedt, hourLabel, colon, Date_min_csedt, minuteLabel}, kGap);
    constexpr int kValueGap = 2;
    FlowRow({azimuthLabel, Date_houi_stxt, azimuthUnit}, kValueGap);
    FlowRow({altitudeLabel, Date_koudo_stxt, altitudeUnit}, kValueGap);
    // Both values start at the further right of the two positions: with 70 and 64, both move to
    // 70.
    const int valueLeft = std::max(Date_houi_stxt->x(), Date_koudo_stxt->x());
    for (auto [value, unit] :
         {std::pair{Date_houi_stxt, azimuthUnit}, std::pair{Date_koudo_stxt, altitudeUnit}}) {
        value->move(valueLeft, value->y());
        // A unit moves only if its value would run into it. right() is the last pixel inside,
        // hence the + 1: a value at 70, 60 wide, has right() 129, so its unit stands at 132 or
        // beyond.
        unit->move(std::max(unit->x(), value->geometry().right() + 1 + kValueGap), unit->y());
    }
    // The buttons move right only when needed. From 168, other controls ending at 170 push them to
    // 178, while an end at 140 leaves them in place.
    const int buttonLeft = std::max(OKBtn->x(), ChildrenRight(this, {OKBtn, CancelBtn}) + 8);
    OKBtn->move(buttonLeft, OKBtn->y());
    CancelBtn->move(buttonLeft, CancelBtn->y());
    // The form only grows. A button at 168, 72 wide, has right() 239, and 239 + 11 is the initial
    // width of 250.
    setFixedSize(std::max(width(), CancelBtn->geometry().right() + 11), height());

    // Connected after the ranges are set, because setRange can move a spin box off its initial 0,
    // and the handler would then overwrite the date in edit_.
    connect(Date_mon_csedt, &QSpinBox::valueChanged, this, [this] { Date_mon_csedtChange(); });
    connect(Date_day_csedt, &QSpinBox::valueChanged, this, [this] { Date_day_csedtChange(); });
    connect(Date_hour_csedt, &QSpinBox::valueChanged, this, [this] { Date_hour_csedtChange(); });
    connect(Date_min_csedt, &QSpinBox::valueChanged, this, [this] { Date_min_csedtChange(); });
    connect(Date_mon_csedt, &TDateSpinEdit::Exited, this, [this] { Date_mon_csedtExit(); });
    connect(Date_day_csedt, &TDateSpinEdit::Exited, this, [this] { Date_day_csedtExit(); });
    connect(Date_hour_csedt, &TDateSpinEdit::Exited, this, [this] { Date_hour_csedtExit(); });
    connect(Date_min_csedt, &TDateSpinEdit::Exited, this, [this] { Date_min_csedtExit(); });
    // activated fires on the user's choice only, not on setCurrentIndex, so FormShow has to call
    // ApplyMonth itself.
    connect(Date_mon_CB, &QComboBox::activated, this, [this] { Date_mon_CBChange(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TZuzi_Date_frm::~TZuzi_Date_frm() = default;

// Returns the edited moment however the dialog was closed, so the caller has to check for
// acceptance first.
Ttime TZuzi_Date_frm::GetDateTime() const {
    return edit_.GetDateTime();
}

void TZuzi_Date_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TZuzi_Date_frm::FormShow() {
    // Taken before any control is set: setting one fires its change handler.
    const int month = edit_.GetMonth();
    const int day = edit_.GetDay();
    const int hour = edit_.GetHour();
    const int minute = edit_.GetMinute();
    if (japanese_) {
        Date_mon_csedt->setValue(month);
        // Called directly because setValue emits nothing if the box already shows this month.
        ApplyMonth(month);
        Date_mon_CB->hide();
    } else {
        Date_mon_CB->setCurrentIndex(month - 1);
        Date_mon_csedt->hide();
        // The day's limit follows the month from the start, so a day the month
        // does not have cannot be typed and roll over into the next month.
        ApplyMonth(month);
    }
    // Set after ApplyMonth, so the day meets the limit of its own month and not that of an earlier
    // one.
    Date_day_csedt->setValue(day);
    Date_hour_csedt->setValue(hour);
    Date_min_csedt->setValue(minute);
    // setValue is silent when nothing changes and clamps what is out of range. Writing the box
    // values back keeps edit_ equal to what is shown in both cases.
    edit_.SetDay(Date_day_csedt->value());
    edit_.SetHour(Date_hour_csedt->value());
    edit_.SetMinute(Date_min_csedt->value());
    // Cleared only now, so the handlers fired above did not compute the sun from a half-loaded
    // date; RefreshSun would return at once if it were still set.
    initialising_ = false;
    RefreshSun();
    Date_houi_stxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Date_koudo_stxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (TDateSpinEdit* spin : {Date_mon_csedt, Date_day_csedt, Date_hour_csedt, Date_min_csedt}) {
        SetEditRightAligned(spin);
    }
}

void TZuzi_Date_frm::ApplyMonth(int month) {
    // The month goes in first because the day limit is asked for afterwards. Going from 31 March
    // to April gives a maximum of 30, the day box drops to 30, and its handler stores 30.
    edit_.SetMonth(month);
    RefreshSun();
    const int maximum = edit_.GetDayMaximum();
    Date_day_csedt->setMaximum(maximum); // lowers a greater day, which fires its change
    // Covers a day in edit_ that is greater than the one in the box, when lowering the maximum
    // alone changes nothing.
    if (edit_.GetDay() > maximum) {
        Date_day_csedt->setValue(maximum);
    }
}

void TZuzi_Date_frm::Date_mon_csedtChange() {
    if (japanese_) {
        ApplyMonth(Date_mon_csedt->value());
    }
}

void TZuzi_Date_frm::Date_mon_CBChange() {
    // The index is -1 when nothing is selected, which would give month 0. Index 3 gives month 4.
    if (!japanese_ && Date_mon_CB->currentIndex() >= 0) {
        ApplyMonth(Date_mon_CB->currentIndex() + 1);
    }
}

void TZuzi_Date_frm::Date_day_csedtChange() {
    edit_.SetDay(Date_day_csedt->value());
    RefreshSun();
}

void TZuzi_Date_frm::Date_hour_csedtChange() {
    edit_.SetHour(Date_hour_csedt->value());
    RefreshSun();
}

void TZuzi_Date_frm::Date_min_csedtChange() {
    edit_.SetMinute(Date_min_csedt->value());
    RefreshSun();
}

void TZuzi_Date_frm::ExitSpin(TDateSpinEdit* spin, int stored) {
    // A stored value within the limits leaves the box untouched. With 31 stored and a maximum of
    // 30, the box is set to 30.
    if (stored < spin->minimum() || stored > spin->maximum()) {
        spin->setValue(stored); // clamped into the limits
    }
}

void TZuzi_Date_frm::Date_mon_csedtExit() {
    if (japanese_) {
        ExitSpin(Date_mon_csedt, edit_.GetMonth());
    }
}

void TZuzi_Date_frm::Date_day_csedtExit() {
    ExitSpin(Date_day_csedt, edit_.GetDay());
}

void TZuzi_Date_frm::Date_hour_csedtExit() {
    ExitSpin(Date_hour_csedt, edit_.GetHour());
}

void TZuzi_Date_frm::Date_min_csedtExit() {
    ExitSpin(Date_min_csedt, edit_.GetMinute());
}

void TZuzi_Date_frm::RefreshSun() {
    // The labels keep their text until FormShow has finished loading; after that each change
    // recomputes both.
    if (initialising_) {
        return;
    }
    const auto [azimuth, altitude] = edit_.SunReadout(site_);
    Date_houi_stxt->setText(QString::fromStdString(azimuth));
    Date_koudo_stxt->setText(QString::fromStdString(altitude));
}
