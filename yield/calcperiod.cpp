/*
 * Translates between the engine's stored calculation mode and the dialog's four choices. The
 * constructor copies the engine's date and months, Show derives the choice from the mode, and the
 * field handlers then change only these copies. UpdateControls recomputes the visible controls
 * after each change of choice. OK runs the confirmations and StorePeriod in turn, and StorePeriod
 * turns the choice back into mode, date, day pattern and months.
 */
#include "yield/calcperiod.h"

#include "core/message.h"
#include "core/textutil.h"
#include "core/ttime.h"
#include "localisation/transstring.h"
#include "model/meteokind.h"
#include "model/setubi.h"
#include "yield/settingsinput.h"
#include "yield/watt.h"

#include <algorithm>
#include <utility>

namespace {

using Translation::Texts;

std::string IntText(int value) {
    return std::to_string(value);
}

} // namespace

TCalcPeriod::TCalcPeriod(Twatt& watt, Tsetubi& setubi, bool readData, bool japanese,
                         TOutputControlState control)
    : watt_(watt), setubi_(setubi), readData_(readData), japanese_(japanese), control_(control) {
    hourly_ = Meteo::IsInCategory(setubi.meteoDB, 1);
    monthlyTable_ = Meteo::IsInCategory(setubi.meteoDB, 0);
    fileInUse_ = watt.useMeasuredFile || watt.useHaspFile || watt.useJwaFile;
    // Year and month are clamped before the day, whose limit depends on both: a stored 31 April
    // becomes day 30.
    year_ = std::clamp(watt.dialogYear, kFirstYear, kLastYear);
    month_ = std::clamp(watt.dialogMonth, 1, 12);
    day_ = std::clamp(watt.dialogDay, 1, Ttime::DaysInMonth(year_, month_));
    months_ = watt.monthSelected;
    view_.metpvPanelVisible = setubi.IsMetpvDB();
    captions_ = {"晴の日のパターン", "平均日のパターン", "年間推移(通年)", "年間推移(月選択)"};
}

std::string TCalcPeriod::Caption() const {
    return readData_ ? Texts().Watt_Date_frm.ReadData : designCaption_;
}

// Replaces all four captions, so it has to come before Show; a later call would overwrite the
// captions Show chose for the weather source.
void TCalcPeriod::SetDesignCaptions(std::string caption,
                                    const std::array<std::string, 4>& choices) {
    designCaption_ = std::move(caption);
    captions_ = choices;
}

std::string TCalcPeriod::OkCaption() const {
    return readData_ ? Texts().Watt_Date_frm.Start : Texts().Watt_Date_frm.CalStart;
}

// Rebuilds the choice from the engine's mode. A mode outside 0 to 3 leaves nothing chosen.
void TCalcPeriod::Show() {
    const auto& t = Texts().Watt_Date_frm;
    view_.choiceVisible[0] = view_.choiceVisible[1] = view_.choiceVisible[2] = true;
    metpv_ = -1;
    captions_[2] = t.AnnualTransition;
    if (hourly_) {
        captions_[0] = t.ADay;
        captions_[1] = t.MonthlyTransition;
        const int kind = setubi_.GetMetpvYearKind();
        // Kinds other than 1 and 2 count as 0. Without an hourly database the value stays -1, and
        // StorePeriod then leaves the site's kind alone.
        metpv_ = kind == 1 || kind == 2 ? kind : 0;
    } else if (fileInUse_) {
        captions_[0] = t.DailyTransition;
        captions_[1] = t.MonthlyTransition;
    } else {
        captions_[0] = t.FineDay;
        captions_[1] = t.MeanDay;
    }

    const int mode = watt_.calcMode;
    const bool daySource = DaySource();
    choice_ = -1;
    if (mode == 0) {
        // Mode 0 serves two choices: for monthly data a nonzero averageDayPattern means choice 1,
        // while a day source always gives choice 0.
        choice_ = daySource || watt_.averageDayPattern == 0 ? 0 : 1;
    } else if (mode == 1 && daySource) {
        // Mode 1 means choice 1 only with a day source; otherwise it falls through to the annual
        // choices below.
        choice_ = 1;
    } else if (mode >= 1 && mode <= 3) {
        choice_ = 2;
        if (daySource) {
            select365_ = 1;
            view_.select365Visible = false;
        } else {
            select365_ = mode == 2 ? 0 : 1;
            view_.select365Visible = true;
        }
        // Annual modes are the same for choices 2 and 3; a single unchecked month is what tells
        // them apart.
        if (UncheckedMonths() > 0) {
            choice_ = 3;
            view_.monthPanelVisible = true;
        }
    }

    if (readData_) {
        captions_[0] = t.DailyTransition;
        view_.choiceVisible[1] = view_.choiceVisible[2] = false;
        view_.select365Visible = false;
    }
    UpdateControls();
}

void TCalcPeriod::SetChoice(int choice) {
    choice_ = choice;
    UpdateControls();
}

void TCalcPeriod::SetSelect365(int index) {
    select365_ = index;
    UpdateControls();
}

// Derives the visible controls from choice_ and select365_. It can also change select365_, so the
// setters store their value first and call this afterwards.
void TCalcPeriod::UpdateControls() {
    int v = -1;
    switch (choice_) {
    case 0:
        v = 0;
        break;
    case 1:
        v = 1;
        break;
    case 2:
        // Values 2 and 3 are choice 2, and 4 and 5 are choice 3, the odd one standing for
        // select365_ == 1. Choice 3 with select365_ 1 gives 5, which shows the month panel.
        v = select365_ == 1 ? 3 : 2;
        break;
    case 3:
        v = select365_ == 1 ? 5 : 4;
        break;
    default:
        break;
    }
    view_.monthPanelVisible = false;
    if (v == 0 || v == 1) {
        view_.monthVisible = true;
        // One month of hourly data is calculated as a whole, so no day is asked for.
        view_.dayVisible = !(v == 1 && hourly_);
        view_.select365Visible = false;
    } else if (v >= 2) {
        view_.monthPanelVisible = v >= 4;
        view_.monthVisible = false;
        view_.dayVisible = false;
        if (hourly_) {
            // Hourly data leaves no alternative here, so the selection is forced and its control
            // hidden.
            select365_ = 1;
            view_.select365Visible = false;
        } else {
            view_.select365Visible = true;
        }
    }
    // Comes after the choice's own settings because a file overrides them: it needs a year, and
    // its monthly choice needs no day.
    if (fileInUse_ && !hourly_) {
        view_.yearVisible = true;
        view_.select365Visible = false;
        if (v == 1) {
            view_.dayVisible = false;
        }
    } else {
        view_.yearVisible = false;
    }
    if (readData_) {
        view_.select365Visible = false;
    }
}

int TCalcPeriod::DayLimit() const {
    return Ttime::DaysInMonth(year_, month_);
}

// Only ever lowers the day: going from 31 January to April gives 30, and returning to January
// keeps 30.
void TCalcPeriod::UpdateDayLimit() {
    day_ = std::min(day_, DayLimit());
}

void TCalcPeriod::SetMonthChecked(int index, bool checked) {
    if (index >= 0 && index < 12) {
        months_[static_cast<std::size_t>(index)] = checked;
    }
}

void TCalcPeriod::SetAllMonths(bool checked) {
    months_.fill(checked);
}

int TCalcPeriod::UncheckedMonths() const {
    return static_cast<int>(std::count(months_.begin(), months_.end(), false));
}

// Runs while the user types. Unreadable text reverts to the last accepted day and a day past the
// month's end becomes the limit. A value below 1 stays in the field without being accepted, so
// typing can go on.
std::string TCalcPeriod::DayChanged(const std::string& text) {
    int day = 0;
    if (!YieldSettingsInput::ReadInteger(text, day)) {
        return IntText(day_);
    }
    if (day > DayLimit()) {
        day_ = DayLimit();
        return IntText(day_);
    }
    if (day >= 1) {
        day_ = day;
    }
    return text;
}

// Stricter than DayChanged: on leaving, anything outside the month reverts to the last accepted
// day, and the result is always the normalised number.
std::string TCalcPeriod::DayExit(const std::string& text) {
    int day = 0;
    if (!YieldSettingsInput::ReadInteger(text, day) || day < 1 || day > DayLimit()) {
        return IntText(day_);
    }
    day_ = day;
    return IntText(day_);
}

// A readable month outside 1 to 12 stays visible but is not stored. Outside the Japanese edition
// the month comes from MonthComboChanged, and the text passes through untouched.
std::string TCalcPeriod::MonthChanged(const std::string& text) {
    if (!japanese_) {
        return text;
    }
    int month = 0;
    if (!YieldSettingsInput::ReadInteger(text, month)) {
        return IntText(month_);
    }
    if (month >= 1 && month <= 12) {
        month_ = month;
        UpdateDayLimit();
    }
    return text;
}

std::string TCalcPeriod::MonthExit(const std::string& text) {
    if (!japanese_) {
        return text;
    }
    int month = 0;
    if (YieldSettingsInput::ReadInteger(text, month) && month >= 1 && month <= 12) {
        month_ = month;
        UpdateDayLimit();
    }
    return IntText(month_);
}

// The index counts from 0, so 0 is January; -1, no selection, is ignored.
void TCalcPeriod::MonthComboChanged(int index) {
    if (japanese_ || index < 0 || index > 11) {
        return;
    }
    month_ = index + 1;
    UpdateDayLimit();
}

std::string TCalcPeriod::YearChanged(const std::string& text) {
    int year = 0;
    if (!YieldSettingsInput::ReadInteger(text, year)) {
        return IntText(year_);
    }
    // A half-typed year such as 20 on the way to 2024 remains in the field while year_ keeps its
    // old value.
    if (year >= kFirstYear && year <= kLastYear) {
        year_ = year;
        UpdateDayLimit();
    }
    return text;
}

std::string TCalcPeriod::YearExit(const std::string& text) {
    int year = 0;
    if (YieldSettingsInput::ReadInteger(text, year) && year >= kFirstYear && year <= kLastYear) {
        year_ = year;
        UpdateDayLimit();
    }
    return IntText(year_);
}

bool TCalcPeriod::OK(const std::string& yearText, const std::string& monthText,
                     const std::string& dayText) {
    // The order matters: && stops at the first refusal, so declining either question leaves the
    // engine unwritten.
    return ConfirmMonthlyDatabase() && ConfirmCapacityGap() &&
           StorePeriod(yearText, monthText, dayText);
}

bool TCalcPeriod::ConfirmMonthlyDatabase() const {
    // The question is asked only for an annual choice on monthly data with output control enabled
    // and no measured file.
    if (!control_.enabled || !monthlyTable_ || (choice_ != 2 && choice_ != 3) ||
        watt_.useMeasuredFile) {
        return true;
    }
    Message::TConfirmDialog dialog;
    return dialog.Show(UnescapeNewlines(Texts().OutputPowerControl.MsgMeteorologicalDatabase)) ==
           Message::mrYes;
}

bool TCalcPeriod::ConfirmCapacityGap() const {
    if (!control_.enabled || control_.capacityAcceptable) {
        return true;
    }
    Message::TConfirmDialog dialog;
    return dialog.Show(UnescapeNewlines(Texts().OutputPowerControl.MsgUnacceptableGap)) ==
           Message::mrYes;
}

bool TCalcPeriod::StorePeriod(const std::string& yearText, const std::string& monthText,
                              const std::string& dayText) {
    // Checked before any write, so a refusal leaves everything as it was; the search for the first
    // month below relies on it too.
    if (choice_ == 3 && UncheckedMonths() == 12) {
        Message::TErrorDialog dialog;
        dialog.Show(Texts().Watt_Date_frm.ZeroMonth);
        return false;
    }
    // The fields hold what their handlers accepted; an empty one stands for
    // the engine's date.
    int value = 0;
    // Three cases: an empty text takes the engine's year, a valid one its own value, and anything
    // else the last accepted year.
    year_ = yearText.empty() ? watt_.dialogYear
            : YieldSettingsInput::ReadInteger(yearText, value) && value >= kFirstYear &&
                    value <= kLastYear
                ? value
                : year_;
    year_ = std::clamp(year_, kFirstYear, kLastYear);
    if (japanese_) {
        month_ = monthText.empty() ? watt_.dialogMonth
                 : YieldSettingsInput::ReadInteger(monthText, value) && value >= 1 && value <= 12
                     ? value
                     : month_;
    }
    // The engine's month may have been taken unchecked, and month_ - 1 indexes monthSelected
    // below.
    month_ = std::clamp(month_, 1, 12);
    day_ = dayText.empty()                                                 ? watt_.dialogDay
           : YieldSettingsInput::ReadInteger(dayText, value) && value >= 1 ? value
                                                                           : day_;
    day_ = std::max(day_, 1);

    Twatt& w = watt_;
    const bool daySource = DaySource();
    switch (choice_) {
    case 0:
        w.dialogYear = w.calcYear = year_;
        w.dialogMonth = w.calcMonth = month_;
        w.dialogDay = w.calcDay = day_;
        // Adds this month to the selection; months already selected stay so.
        w.monthSelected[static_cast<std::size_t>(month_ - 1)] = true;
        w.calcMode = 0;
        if (!fileInUse_ && monthlyTable_) {
            w.averageDayPattern = 0;
        }
        break;
    case 1:
        w.dialogYear = w.calcYear = year_;
        w.dialogMonth = w.calcMonth = month_;
        w.monthSelected[static_cast<std::size_t>(month_ - 1)] = true;
        // The same choice means a whole month from its first day with a day source, but one mean
        // day with monthly data.
        if (daySource) {
            w.calcMode = 1;
            w.averageDayPattern = 0;
            w.calcDay = 1;
        } else {
            w.calcMode = 0;
            w.averageDayPattern = 1;
            w.dialogDay = w.calcDay = day_;
        }
        break;
    case 2:
    case 3:
        w.dialogYear = w.calcYear = year_;
        w.calcMonth = 1;
        w.calcDay = 1;
        // Choice 2 keeps all twelve months; choice 3 replaces them with its own selection further
        // down.
        w.monthSelected.fill(true);
        if (daySource) {
            w.averageDayPattern = 0;
            // UpdateControls hides this selection for files without changing it, so it is settled
            // here.
            select365_ = 1;
        } else {
            w.averageDayPattern = 1;
        }
        if (select365_ == 1) {
            w.calcMode = 3;
        } else {
            w.calcMode = 2;
            w.calcDay = 15;
        }
        if (choice_ == 3) {
            w.monthSelected = months_;
            const auto first = std::find(months_.begin(), months_.end(), true);
            // With only March and May checked, the first hit is index 2 and the run starts in
            // month 3.
            w.calcMonth = static_cast<int>(first - months_.begin()) + 1;
        }
        break;
    default:
        break;
    }
    w.dialogMonth = std::clamp(w.dialogMonth, 1, 12);
    // The stored day may belong to another month or year: 29 February with a new year 2023 becomes
    // 28.
    w.dialogDay = std::min(w.dialogDay, Ttime::DaysInMonth(w.dialogYear, w.dialogMonth));
    if (hourly_ && metpv_ >= 0 && metpv_ <= 2) {
        setubi_.SetMetpvYearKind(metpv_);
    }
    // The snapshots come last, when the engine holds its final period and months.
    w.SnapshotReportSelection();
    w.SnapshotPageSelection();
    return true;
}
