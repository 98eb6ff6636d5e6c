#pragma once
// The column-settings editor of a report: which result channels the report
// shows as columns, in which order, under which names, with how many decimals
// and which summaries, and for which inverter. It keeps the grid the dialog
// shows (the cells are the working state, as the user types) and one row
// record per data row that follows the cells on every commit; only OK writes
// the rows back into the edited report. The dialog form is a view over this
// model, and File New, the report window and batch mode drive it unshown.
//
// The power and the economy report share the editor; a policy says where
// they differ (channels offered, rows, columns, defaults, file tag).

#include "reports/chohyo.h"
#include "reports/powerchohyo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// "No value" of a row's channel, digit number and counting type.
inline constexpr int32_t kRowNone = 30000;
// The text of an empty row's item name, unit and instantaneous-value name.
inline constexpr const char* kRowBlank = " ";

struct TItemRow {
    int32_t rowNumber = 0;
    int32_t channel = kRowNone;
    std::string instName = kRowBlank;
    std::string itemName = kRowBlank;
    std::string unit = kRowBlank;
    int32_t digits = kRowNone;
    int32_t countingType = kRowNone;
    bool inUse = false;
    // The channel last chosen with the selector, until the cell is committed:
    // two channels may share a name (the PV efficiency of the modules and of
    // the system), and the name alone would take the lower one.
    int32_t chosenChannel = kRowNone;
    // The item name or the instantaneous-value name was typed in the grid:
    // OK checks it against the code page the save writes it in.
    bool namesTyped = false;

    // Every field but the row number to the empty state.
    void Empty();
    // Every field but the row number from another row.
    void TakeFrom(const TItemRow& other);
};

struct TColumnSettingsPolicy {
    // Channels the channel selector offers, in its order.
    std::vector<int32_t> channelOrder;
    // Channel numbers are 0 .. channelCount - 1.
    int32_t channelCount = 46;
    // Data rows of the grid at most; with fixedRows the grid always has them.
    int rowCapacity = 200;
    bool fixedRows = false;
    // The seventh grid column (instantaneous-value names) and its Option button.
    bool instNameColumn = true;
    // Width of the channel column.
    int channelColumnWidth = 150;
    int16_t fileTag = 1536;
    bool insertAllowed = true;
    // Choosing the channel a row already has keeps its digits and counting type.
    bool keepOnSameChannel = true;
    std::function<bool(int32_t channel)> isDefaultLayoutChannel;
    std::function<int32_t(int32_t channel)> defaultCountingType;
    // Digits of the default layout; null gives 2.
    std::function<int32_t(int32_t channel)> defaultDigits;
    // The report's channels offered for columns.
    std::function<std::vector<Tch_name>(const Tchohyo& report)> channelsOf;
};

// The power report's policy: 25 channels in the Japanese edition (the JIS AC
// power after channel 13, the output-control cutback last), 23 otherwise.
TColumnSettingsPolicy PowerReportColumnPolicy(bool japaneseEdition);
// The economy report's policy: its six channels in order, six fixed rows, no
// insertion, no instantaneous-value names, 2 digits for the energies and 0
// for the charges, every column with all three summaries.
TColumnSettingsPolicy EconomyReportColumnPolicy();

class TColumnSettingsEditor {
public:
    static constexpr int kGridColumns = 7;
    static constexpr int kCountingTypes = 8;

    // edited is changed only by OK; standard (the source of the Standard
    // button) may be null when the standard report itself is edited. Neither
    // is owned. inverterCount below 2 offers no inverter choice.
    TColumnSettingsEditor(TColumnSettingsPolicy policy, Tchohyo* edited, const Tchohyo* standard,
                          int selectedInverter, int inverterCount);

    // ---- calling orders: FormShow, then OK (or the user); Standard, then OK ----
    void FormShow();
    void Standard_BtnClick();
    void Default_BtnClick();
    // Commits every cell, refuses a gap (the ErrMsg0 message, false, nothing
    // written), then writes the rows back in grid order and sets the report's
    // inverter; with no standard report OnSaveSettings runs.
    bool OK_BtnClick();
    void Option_BtnClick();
    void ComboBoxInvChoicesChange(int index);

    // ---- the grid ----
    int RowCount() const { return rowCount_; }
    int ColumnCount() const { return policy_.instNameColumn ? kGridColumns : kGridColumns - 1; }
    // The empty text outside the grid.
    const std::string& Cell(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);
    // Data row 1 .. capacity.
    const TItemRow& Row(int row) const { return rows_[static_cast<size_t>(row - 1)]; }
    // The row's item or instantaneous-value name was typed; false outside the rows.
    bool NamesTyped(int row) const {
        return row >= 1 && row <= LastDataRow() && row <= static_cast<int>(rows_.size()) &&
               Row(row).namesTyped;
    }
    int ColumnWidth(int column) const;
    // The previous cell committed; the new one current.
    void SGridSelectCell(int column, int row);
    // The grid's current cell committed (leaving the grid).
    void SGridExit() { CommitCell(CurrentColumn, CurrentRow); }
    void CommitCell(int column, int row);
    // The selectors' choices written into the current row's cells; an index
    // outside the list changes nothing.
    void ChSelect_CBExit(int index);
    void ManipSelect_CBExit(int index);
    // At the current row; both ask first where the rules say so.
    void InsertItemClick();
    void DeleteItemClick();

    // ---- files ----
    // OK's commit, gap check and check of the typed names against the
    // edition's code page (the message shown when refused).
    bool CommitAndCheck();
    // The committed rows as a settings file; the edited report and the grid
    // stay. False after saying that the file cannot be written and why (a
    // previous file stays whole).
    bool ExportSettings(const std::string& path);
    // A settings file into the grid through a copy of the edited report; the
    // report changes only by a later OK. False, the grid unchanged, after the
    // FailToAccess message when the file cannot be opened; a file without the
    // section reloads the report's own settings.
    bool ImportSettings(const std::string& path);

    // Entry 0 of the channel selector is position 1 of the channel order.
    int32_t ChannelAt(int position) const;
    bool IsDefaultLayoutChannel(int32_t channel) const;
    int32_t DefaultCountingType(int32_t channel) const;

    const TColumnSettingsPolicy& Policy() const { return policy_; }
    Tchohyo* Edited() const { return edited_; }
    const Tchohyo* Standard() const { return standard_; }

    // ---- what the form shows ----
    std::string Caption;
    std::string CancelCaption;
    std::array<std::string, kGridColumns> Headers;
    std::array<std::string, kCountingTypes> CountingTexts;
    std::vector<std::string> ManipItems;
    // The channel selector's names and the channel of each.
    std::vector<std::string> ChannelItems;
    std::vector<int32_t> ChannelItemChannels;
    std::vector<std::string> InverterItems;
    int InverterIndex = -1;
    bool InverterEnabled = false;
    bool StandardVisible = false;
    bool OptionOn = false;
    int CurrentColumn = 1;
    int CurrentRow = 1;
    int ModalResult = 0;
    // The program settings file written (the standard report was edited).
    std::function<void()> OnSaveSettings;

private:
    void SetTexts();
    void FillInverterChoices();
    void LoadGrid(const Tchohyo& report, const std::vector<Tch_name>& channels);
    void WriteRows(Tchohyo& report) const;
    static void ClearSettings(Tchohyo& report);
    void EmptyRows();
    void RestoreDigits(int row);
    void ShowChannelName(int32_t channel, int row);
    void ShowChannelUnit(int32_t channel, int row);
    void ShowInstantName(int32_t channel, int row);
    void ShowCountingType(int32_t countingType, int row);
    void EmptyCells(int row);
    bool ValidChannel(int32_t channel) const;
    int LastDataRow() const { return rowCount_ - 1; }

    TColumnSettingsPolicy policy_;
    Tchohyo* edited_;
    const Tchohyo* standard_;
    int selectedInverter_;
    int inverterCount_;
    std::vector<TItemRow> rows_;
    std::vector<Tch_name> channelTable_;
    std::vector<std::array<std::string, kGridColumns>> cells_;
    int rowCount_ = 2;
};
