#pragma once
// The rules of the calculation period dialog: which of the four choices the
// weather source offers and what each means, the date fields with their
// corrections, the month selection, the two confirmations and what OK writes
// into the yield engine. The form mirrors this state and forwards the user's
// actions; the engine and the site settings change only in StorePeriod.

#include <array>
#include <string>

class Twatt;
class Tsetubi;

// What the output-power control of the engine answers before a run.
struct TOutputControlState {
    bool enabled = false;
    bool capacityAcceptable = true;
};

class TCalcPeriod {
public:
    // The years the date type holds.
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 2037;

    // Which controls the current choice shows.
    struct TView {
        std::array<bool, 4> choiceVisible{true, true, true, true};
        bool monthVisible = true; // spin edit in the Japanese edition, else combo box
        bool dayVisible = true;
        bool yearVisible = false;
        bool select365Visible = false;
        bool monthPanelVisible = false;
        bool metpvPanelVisible = false;
    };

    // readData: the variant that picks the day of a measured file to read.
    TCalcPeriod(Twatt& watt, Tsetubi& setubi, bool readData, bool japanese,
                TOutputControlState control = {});

    // The state when the dialog is shown: captions, the choice of the stored
    // mode, the view.
    void Show();

    // Facts of the weather source.
    bool HourlyDatabase() const { return hourly_; }
    bool MonthlyTable() const { return monthlyTable_; }
    bool FileInUse() const { return fileInUse_; }
    // A measured, HASP or JWA file, or an hourly database: days come from data.
    bool DaySource() const { return fileInUse_ || hourly_; }
    bool ReadDataVariant() const { return readData_; }
    bool Japanese() const { return japanese_; }

    std::string Caption() const;
    // The dialog's own title and choice captions in the chosen language; the
    // captions that Show does not replace are these.
    void SetDesignCaptions(std::string caption, const std::array<std::string, 4>& choices);
    std::string OkCaption() const;
    const std::array<std::string, 4>& ChoiceCaptions() const { return captions_; }
    const TView& View() const { return view_; }

    // 0..3, or -1 when none is checked.
    int Choice() const { return choice_; }
    void SetChoice(int choice);
    int Select365() const { return select365_; }
    void SetSelect365(int index);
    // 0 average, 1 sunny, 2 cloudy year; -1 none checked.
    int MetpvChoice() const { return metpv_; }
    void SetMetpvChoice(int choice) { metpv_ = choice; }

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int DayLimit() const;
    bool MonthChecked(int index) const { return months_[static_cast<std::size_t>(index)]; }
    void SetMonthChecked(int index, bool checked);
    void SetAllMonths(bool checked);
    int UncheckedMonths() const;

    // The date fields. Each takes the field's text and returns the text the
    // field is to show (the same text when it stands).
    std::string DayChanged(const std::string& text);
    std::string DayExit(const std::string& text);
    std::string MonthChanged(const std::string& text);
    std::string MonthExit(const std::string& text);
    void MonthComboChanged(int index);
    std::string YearChanged(const std::string& text);
    std::string YearExit(const std::string& text);

    // OK: the two confirmations, then StorePeriod; false keeps the dialog
    // open. The texts are the fields' texts (an empty one takes the engine's).
    bool OK(const std::string& yearText, const std::string& monthText, const std::string& dayText);
    bool ConfirmMonthlyDatabase() const;
    bool ConfirmCapacityGap() const;
    bool StorePeriod(const std::string& yearText, const std::string& monthText,
                     const std::string& dayText);

private:
    void UpdateControls();
    void UpdateDayLimit();

    Twatt& watt_;
    Tsetubi& setubi_;
    bool readData_;
    bool japanese_;
    TOutputControlState control_;
    bool hourly_ = false;
    bool monthlyTable_ = false;
    bool fileInUse_ = false;
    int year_ = kFirstYear;
    int month_ = 1;
    int day_ = 1;
    std::array<bool, 12> months_{};
    int choice_ = -1;
    int select365_ = 0;
    int metpv_ = -1;
    std::array<std::string, 4> captions_;
    std::string designCaption_ = "計算";
    TView view_;
};
