#pragma once
// The period choice of the power page: which part of the stored yield result
// the power graph shows (the whole period, a month or a day; any day or the
// day of the largest or smallest energy) and for which inverter. The choice
// lives in the engine's page selection, so that it is saved with the
// results; this class holds the state of the panel's selectors and applies
// their handlers. The panel widgets mirror it.

#include <functional>
#include <string>
#include <vector>

class Twatt;

namespace App {

struct TChoiceBox {
    std::vector<std::string> items;
    int index = -1;
    bool enabled = false;
    int Last() const { return static_cast<int>(items.size()) - 1; }
};

struct TChoiceRadio {
    bool checked = false;
    bool enabled = false;
};

class TPeriodChoice {
public:
    // The engine whose results are shown; asked at every use, as a new
    // document brings a new engine.
    explicit TPeriodChoice(std::function<Twatt&()> engine) : engine_(std::move(engine)) {}

    TChoiceBox Inverter;
    TChoiceBox Type;
    TChoiceBox Month;
    TChoiceBox Day;
    TChoiceRadio YearRadio;
    TChoiceRadio MonthRadio;
    TChoiceRadio DayRadio;
    bool BeforeEnabled = false;
    bool AfterEnabled = false;
    // One list per month present in the results: the month, then its days.
    std::vector<std::vector<int>> ResultCalendar;
    int MaxDayMonth = 0, MaxDayDay = 0, MinDayMonth = 0, MinDayDay = 0;

    // The power graph repainted at once; every handler ends with it.
    std::function<void()> RepaintPowerGraph;
    // The power report's rows rebuilt for the results' own period.
    std::function<void()> RebuildReport;

    // Rebuilds every selector from the results; clears the restored flag.
    void Setup();
    // Every selector emptied and disabled.
    void Reset();

    void RadioButtonYearClick();
    void RadioButtonMonthClick();
    void RadioButtonDayClick();
    void ComboBoxTypeChange(int index);
    void ComboBoxMonthChange(int index);
    void ComboBoxDayChange(int index);
    void ComboBoxInverterChange(int index);
    void ButtonBeforeClick();
    void ButtonAfterClick();

    // ResultCalendar rebuilt from the results (the report pictures' table).
    void BuildResultCalendar();

private:
    void FillInverterChoice();
    void FillMonthDayChoice();
    void SelectStoredMonthDay();
    void SelectExtremeDay();
    void FillDays(int monthIndex);
    void ApplyDayStepRule();
    int SelectedMonth() const;
    int SelectedDay() const;
    void FindExtremeDays();
    void Repaint();
    Twatt& W() const { return engine_(); }

    std::function<Twatt&()> engine_;
};

} // namespace App
