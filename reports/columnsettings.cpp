/*
 * Edits a report's column list in a text grid and writes it back on OK. Two states run in
 * parallel: the cells hold what the user sees, and the records in rows_ take a cell's text when
 * CommitCell accepts it. LoadGrid fills both from a report, the selectors and buttons change them,
 * and OK_BtnClick commits all cells, checks the rows and rewrites the edited report. A policy
 * holds what differs between the power and the economy report. Grid row 0 is the heading, so grid
 * row r belongs to rows_[r - 1] and to report column r, as report column 0 holds the labels.
 */
#include "reports/columnsettings.h"

#include "core/message.h"
#include "core/writereason.h"
#include "core/savedtext.h"
#include "core/textutil.h"
#include "reports/econochohyo.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace {

// The gap message: the confirmation icon with the OK button alone.
class TColumnSettingsNotice : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtConfirmation; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

bool ColumnSettingsAsks(const std::string& text) {
    return Message::TConfirmDialog().Show(text) != Message::mrNo;
}

// A whole decimal integer, optionally signed; nothing else.
bool ColumnSettingsInteger(const std::string& text, int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars reads a minus sign but rejects a plus, so the plus is stepped over here.
    // "2x" fails below because the parse ends before the text does.
    if (first != last && *first == '+') {
        ++first;
    }
    if (first == last) {
        return false;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// Cell returns a reference, so a position outside the grid needs a string that outlives the call.
const std::string kColumnSettingsNoText;

} // namespace

void TItemRow::Empty() {
    channel = kRowNone;
    instName = kRowBlank;
    itemName = kRowBlank;
    unit = kRowBlank;
    digits = kRowNone;
    countingType = kRowNone;
    inUse = false;
    chosenChannel = kRowNone;
    namesTyped = false;
}

// Copies the content but keeps this row's own number, which belongs to the grid position. Rows
// moved by an insert or a delete so stay numbered 1, 2, 3 from the top.
void TItemRow::TakeFrom(const TItemRow& other) {
    const int32_t number = rowNumber;
    *this = other;
    rowNumber = number;
}

// The order is that of the channel selector and the default layout, not of the channel numbers:
// position 1 is channel 1 and position 2 is channel 0. The Japanese edition adds channel 37 after
// 13 and channel 44 at the end, 25 entries instead of 23.
TColumnSettingsPolicy PowerReportColumnPolicy(bool japaneseEdition) {
    TColumnSettingsPolicy policy;
    policy.channelOrder = {1, 0, 3, 4, 2, 5, 6, 7, 8, 9, 10, 16, 11, 12, 13};
    if (japaneseEdition) {
        policy.channelOrder.push_back(37);
    }
    for (int32_t channel : {14, 15, 23, 38, 39, 40, 41, 42}) {
        policy.channelOrder.push_back(channel);
    }
    if (japaneseEdition) {
        policy.channelOrder.push_back(44);
    }
    policy.isDefaultLayoutChannel = [](int32_t channel) {
        return !(channel == 14 || channel == 15 || channel == 23 ||
                 (channel >= 37 && channel <= 42) || channel == 44);
    };
    // The results are positions in CountingTexts: 4 is maximum with mean, 5 is maximum with sum.
    // Channel 16 gets 4 and channel 12 gets 5.
    policy.defaultCountingType = [](int32_t channel) {
        return (channel >= 7 && channel <= 11) || channel == 16 || channel == 23 ? 4 : 5;
    };
    policy.channelsOf = [](const Tchohyo& report) {
        const auto* power = dynamic_cast<const TPowerChohyo*>(&report);
        return power ? power->GetItemNames() : std::vector<Tch_name>();
    };
    return policy;
}

// The grid has one fixed row per channel, so inserting is off. Counting type 7 asks for all
// summaries; channels 0 to 2 start with two decimals, the rest with none.
TColumnSettingsPolicy EconomyReportColumnPolicy() {
    TColumnSettingsPolicy policy;
    policy.channelOrder = {0, 1, 2, 3, 4, 5};
    policy.channelCount = TEconoChohyo::kChannelCount;
    policy.rowCapacity = TEconoChohyo::kChannelCount;
    policy.fixedRows = true;
    policy.instNameColumn = false;
    policy.channelColumnWidth = 160;
    policy.fileTag = TEconoChohyo::kSettingsTag;
    policy.insertAllowed = false;
    policy.keepOnSameChannel = false;
    policy.defaultCountingType = [](int32_t) { return 7; };
    policy.defaultDigits = [](int32_t channel) { return channel < 3 ? 2 : 0; };
    policy.channelsOf = [](const Tchohyo& report) {
        const auto* economy = dynamic_cast<const TEconoChohyo*>(&report);
        return economy ? economy->GetItemNames() : std::vector<Tch_name>();
    };
    return policy;
}

TColumnSettingsEditor::TColumnSettingsEditor(TColumnSettingsPolicy policy, Tchohyo* edited,
                                             const Tchohyo* standard, int selectedInverter,
                                             int inverterCount)
    : policy_(std::move(policy)), edited_(edited), standard_(standard),
      selectedInverter_(selectedInverter), inverterCount_(inverterCount) {
    // At least one data row exists even for a capacity of 0. cells_ has one line more for the
    // heading, and rowCount_ counts that line too, so 2 means one data row.
    rows_.resize(static_cast<size_t>(std::max(policy_.rowCapacity, 1)));
    EmptyRows();
    channelTable_.resize(static_cast<size_t>(policy_.channelCount));
    cells_.resize(rows_.size() + 1);
    rowCount_ = policy_.fixedRows ? policy_.rowCapacity + 1 : 2;
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    // The position in this list is the counting type stored with a column, so the order must stay:
    // 1 maximum, 2 mean, 3 sum, 4 to 6 the pairs, 7 all.
    CountingTexts = {kRowBlank,
                     report.MaxValue,
                     report.MeanValue,
                     report.SumValue,
                     report.MaxAndMeanValue,
                     report.MaxAndSumValue,
                     report.MeanAndSumValue,
                     report.AllValue};
    StandardVisible = standard_ != nullptr;
    FillInverterChoices();
}

void TColumnSettingsEditor::EmptyRows() {
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].rowNumber = static_cast<int32_t>(i + 1);
        rows_[i].Empty();
    }
}

// Choice 0 is all inverters and choice i is inverter i, while selectedInverter_ counts from 0 with
// -1 for all; hence the + 1. With 3 inverters, 2 selects choice 3, and an invalid 3 falls back to
// choice 0. Below two inverters the list stays empty and disabled.
void TColumnSettingsEditor::FillInverterChoices() {
    InverterItems.clear();
    InverterIndex = -1;
    InverterEnabled = inverterCount_ >= 2;
    if (!InverterEnabled) {
        return;
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->SelectedInverter;
    InverterItems.push_back(texts.AllInverter);
    for (int i = 1; i <= inverterCount_; ++i) {
        InverterItems.push_back(texts.Inverter + std::to_string(i));
    }
    InverterIndex = selectedInverter_ >= -1 && selectedInverter_ < inverterCount_
                        ? selectedInverter_ + 1
                        : 0;
}

void TColumnSettingsEditor::ComboBoxInvChoicesChange(int index) {
    InverterIndex = index > inverterCount_ || index < 0 ? 0 : index;
}

int32_t TColumnSettingsEditor::ChannelAt(int position) const {
    if (position < 1 || position > static_cast<int>(policy_.channelOrder.size())) {
        return -1;
    }
    return policy_.channelOrder[static_cast<size_t>(position - 1)];
}

bool TColumnSettingsEditor::IsDefaultLayoutChannel(int32_t channel) const {
    return policy_.isDefaultLayoutChannel ? policy_.isDefaultLayoutChannel(channel) : true;
}

int32_t TColumnSettingsEditor::DefaultCountingType(int32_t channel) const {
    return policy_.defaultCountingType ? policy_.defaultCountingType(channel) : 5;
}

bool TColumnSettingsEditor::ValidChannel(int32_t channel) const {
    return channel >= 0 && channel < policy_.channelCount;
}

// The limit is rowCount_, not the size of cells_, so lines past the visible grid read as empty.
// The reference follows later changes of the cell; copy the text to keep it.
const std::string& TColumnSettingsEditor::Cell(int column, int row) const {
    if (column < 0 || column >= kGridColumns || row < 0 || row >= rowCount_) {
        return kColumnSettingsNoText;
    }
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Writes past rowCount_ are dropped without a sign, so a method that fills new rows has to raise
// rowCount_ first.
void TColumnSettingsEditor::SetCell(int column, int row, const std::string& text) {
    if (column < 0 || column >= kGridColumns || row < 0 || row >= rowCount_) {
        return;
    }
    cells_[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
}

int TColumnSettingsEditor::ColumnWidth(int column) const {
    static constexpr std::array<int, kGridColumns> kWidths{30, 160, 150, 60, 80, 130, 160};
    if (column < 0 || column >= kGridColumns) {
        return 0;
    }
    if (column == 2) {
        return policy_.channelColumnWidth;
    }
    if (column == 6) {
        return policy_.instNameColumn && OptionOn ? kWidths[6] : 0;
    }
    return kWidths[static_cast<size_t>(column)];
}

void TColumnSettingsEditor::SetTexts() {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    Caption = standard_ ? ini.Report.LedgerSheet_ItemDefinition
                        : ini.Report.LedgerSheet_StandardItemDefinition;
    CancelCaption = ini.Common.Btn_Cancel;
    Headers = {ini.Report.No,          ini.Report.ItemName,     ini.Common.Term,
               ini.Unit.Unit,          ini.Report.DigitNumber,  ini.Report.CountingType,
               ini.Report.ItemInstName};
    for (int c = 0; c < kGridColumns; ++c) {
        SetCell(c, 0, Headers[static_cast<size_t>(c)]);
    }
    ManipItems.assign(CountingTexts.begin(), CountingTexts.end());
    // The first entry is shown empty but keeps its place, so an index in this list is still a
    // counting type.
    ManipItems[0].clear();
}

void TColumnSettingsEditor::FormShow() {
    SetTexts();
    if (edited_) {
        LoadGrid(*edited_, policy_.channelsOf ? policy_.channelsOf(*edited_)
                                              : std::vector<Tch_name>());
    }
    CurrentColumn = 1;
    CurrentRow = 1;
}

void TColumnSettingsEditor::Standard_BtnClick() {
    if (standard_) {
        LoadGrid(*standard_, policy_.channelsOf ? policy_.channelsOf(*standard_)
                                                : std::vector<Tch_name>());
    }
}

void TColumnSettingsEditor::EmptyCells(int row) {
    auto& line = cells_[static_cast<size_t>(row)];
    line[0] = std::to_string(row);
    for (int c = 1; c < kGridColumns; ++c) {
        line[static_cast<size_t>(c)].clear();
    }
}

// Offers the channels in the policy's order, then rebuilds records and cells from the report's
// columns. ChannelItems and ChannelItemChannels grow together, so one index serves both.
// channelTable_ is indexed by channel and must be filled before the rows are shown, as their names
// and units come from it.
void TColumnSettingsEditor::LoadGrid(const Tchohyo& report, const std::vector<Tch_name>& channels) {
    ChannelItems.clear();
    ChannelItemChannels.clear();
    for (int p = 1; p <= static_cast<int>(policy_.channelOrder.size()); ++p) {
        const int32_t c = ChannelAt(p);
        for (const Tch_name& entry : channels) {
            if (entry.channel == c && ValidChannel(c)) {
                ChannelItems.push_back(entry.name);
                ChannelItemChannels.push_back(c);
                channelTable_[static_cast<size_t>(c)] = entry;
            }
        }
    }
    EmptyRows();
    const int capacity = static_cast<int>(rows_.size());
    const int n = report.GetColumnCount();
    // Starts at 1 because the label column is not editable here; columns past the capacity are not
    // loaded.
    for (int k = 1; k < n && k <= capacity; ++k) {
        TFieldConfig setting;
        if (!report.CopyColumn(k, setting)) {
            continue;
        }
        TItemRow& row = rows_[static_cast<size_t>(k - 1)];
        // Item 0 is the label column, so item 5 is channel 4; WriteRows adds the 1 again.
        row.channel = setting.GetItemNo() - 1;
        row.instName = setting.GetInstName();
        row.itemName = setting.GetTitle();
        row.unit = setting.GetUnit();
        row.digits = setting.GetDecimals();
        row.countingType = setting.GetSummaryKind();
        row.inUse = setting.IsInUse();
    }
    // n includes the label column, so n + 2 makes room for the heading, n - 1 columns and two
    // empty rows to add to: 5 columns give 7 rows.
    rowCount_ = policy_.fixedRows ? capacity + 1 : std::min(n + 2, capacity + 1);
    rowCount_ = std::max(rowCount_, 2);
    for (int r = 1; r < rowCount_; ++r) {
        EmptyCells(r);
        const TItemRow& row = Row(r);
        // A column whose channel is not valid here shows as an empty line. Its record keeps the
        // setting until CommitCell meets the empty line and empties the record.
        if (!ValidChannel(row.channel) || row.digits == kRowNone || row.countingType < 0 ||
            row.countingType >= kCountingTypes) {
            continue;
        }
        ShowChannelName(row.channel, r);
        ShowChannelUnit(row.channel, r);
        SetCell(6, r, row.instName);
        SetCell(1, r, row.itemName);
        SetCell(4, r, std::to_string(row.digits));
        ShowCountingType(row.countingType, r);
    }
}

void TColumnSettingsEditor::Default_BtnClick() {
    EmptyRows();
    const int capacity = static_cast<int>(rows_.size());
    // Opened to full height first, because SetCell ignores rows past rowCount_; the end of the
    // method trims it again.
    rowCount_ = capacity + 1;
    for (int r = 1; r < rowCount_; ++r) {
        EmptyCells(r);
    }
    int r = 1;
    for (int p = 1; p <= static_cast<int>(policy_.channelOrder.size()) && r <= capacity; ++p) {
        const int32_t c = ChannelAt(p);
        if (!ValidChannel(c) || !IsDefaultLayoutChannel(c)) {
            continue;
        }
        const Tch_name& entry = channelTable_[static_cast<size_t>(c)];
        TItemRow& row = rows_[static_cast<size_t>(r - 1)];
        SetCell(0, r, std::to_string(r));
        SetCell(2, r, entry.name);
        row.channel = c;
        SetCell(6, r, entry.instName);
        row.instName = entry.instName;
        SetCell(1, r, entry.name);
        row.itemName = entry.name;
        SetCell(3, r, entry.unit);
        row.unit = entry.unit;
        row.digits = policy_.defaultDigits ? policy_.defaultDigits(c) : 2;
        SetCell(4, r, std::to_string(row.digits));
        row.countingType = DefaultCountingType(c);
        ShowCountingType(row.countingType, r);
        row.inUse = true;
        row.chosenChannel = c;
        ++r;
    }
    if (!policy_.fixedRows) {
        // r is one past the last filled row, so two empty rows follow: after 3 filled rows r is 4
        // and rowCount_ becomes 6, heading included.
        rowCount_ = std::min(r + 2, capacity + 1);
    }
}

void TColumnSettingsEditor::ShowChannelName(int32_t channel, int row) {
    if (ValidChannel(channel)) {
        SetCell(2, row, channelTable_[static_cast<size_t>(channel)].name);
    }
}

void TColumnSettingsEditor::ShowChannelUnit(int32_t channel, int row) {
    if (ValidChannel(channel)) {
        SetCell(3, row, channelTable_[static_cast<size_t>(channel)].unit);
    }
}

void TColumnSettingsEditor::ShowInstantName(int32_t channel, int row) {
    if (ValidChannel(channel)) {
        SetCell(6, row, channelTable_[static_cast<size_t>(channel)].instName);
    }
}

void TColumnSettingsEditor::ShowCountingType(int32_t countingType, int row) {
    if (countingType >= 0 && countingType < kCountingTypes) {
        SetCell(5, row, CountingTexts[static_cast<size_t>(countingType)]);
    }
}

void TColumnSettingsEditor::RestoreDigits(int row) {
    const int32_t digits = Row(row).digits;
    SetCell(4, row, digits == kRowNone ? std::string() : std::to_string(digits));
}

// Moves one cell's text into its row record. It runs when the selection leaves a cell and again
// for all cells on OK, so the same cell can be committed several times.
void TColumnSettingsEditor::CommitCell(int column, int row) {
    if (row < 1 || row > LastDataRow() || row > static_cast<int>(rows_.size())) {
        return;
    }
    TItemRow& record = rows_[static_cast<size_t>(row - 1)];
    // A line with all cells empty meets both comparisons, and its record is emptied whichever
    // column is being committed.
    if (Cell(2, row) == Cell(4, row) && Cell(1, row) == Cell(3, row)) {
        record.Empty();
        return;
    }
    switch (column) {
    case 1:
        // Only a real change marks the names as typed, as CommitAndCheck tests typed names alone.
        if (Cell(1, row) != record.itemName) {
            record.itemName = Cell(1, row);
            record.namesTyped = true;
        }
        break;
    case 2: {
        // A cleared name cell gets the recorded channel's name back; a row without a channel stays
        // empty and keeps its record.
        if (Cell(2, row).empty()) {
            ShowChannelName(record.channel, row);
        }
        const std::string text = Cell(2, row);
        if (text.empty()) {
            break;
        }
        auto named = [&](int32_t channel) {
            return ValidChannel(channel) && channelTable_[static_cast<size_t>(channel)].name == text;
        };
        // The channel chosen, else the row's own, else the first of the name.
        int32_t found = named(record.chosenChannel) ? record.chosenChannel
                        : named(record.channel)     ? record.channel
                                                    : kRowNone;
        // Names need not be unique. If channels 3 and 8 share one name, choosing 8 in the selector
        // gives 8, while typing the name into a fresh row ends here and gives 3.
        for (int32_t j = 0; j < policy_.channelCount && found == kRowNone; ++j) {
            if (named(j)) {
                found = j;
            }
        }
        // Used up here, so an old choice does not decide about a name typed later.
        record.chosenChannel = kRowNone;
        if (found != kRowNone) {
            record.channel = found;
            record.inUse = true;
        }
        break;
    }
    case 3: {
        const std::string text = Cell(3, row);
        if (text != record.unit) {
            ShowChannelUnit(record.channel, row);
            record.unit = text;
        }
        break;
    }
    case 4: {
        int32_t digits = 0;
        // Accepts 0 to 8 decimals. For "9", "-1" or "2.5" the cell goes back to the recorded value
        // and the record stays as it was.
        if (!ColumnSettingsInteger(Cell(4, row), digits) || digits < 0 || digits > 8) {
            RestoreDigits(row);
            digits = record.digits;
        }
        record.digits = digits;
        break;
    }
    case 5:
        for (int i = 0; i < kCountingTypes; ++i) {
            if (CountingTexts[static_cast<size_t>(i)] == Cell(5, row)) {
                record.countingType = i;
                break;
            }
        }
        break;
    case 6:
        if (policy_.instNameColumn && Cell(6, row) != record.instName) {
            record.instName = Cell(6, row);
            record.namesTyped = true;
        }
        break;
    default:
        break;
    }
}

void TColumnSettingsEditor::SGridSelectCell(int column, int row) {
    // Must run before the position changes, as it commits the cell being left.
    CommitCell(CurrentColumn, CurrentRow);
    CurrentColumn = column;
    CurrentRow = row;
}

// Writes the choice into the cells but notes only chosenChannel in the record; the channel itself
// follows when the name cell is committed.
void TColumnSettingsEditor::ChSelect_CBExit(int index) {
    if (index < 0 || index >= static_cast<int>(ChannelItems.size())) {
        return;
    }
    const int row = CurrentRow;
    if (row < 1 || row > LastDataRow()) {
        return;
    }
    // A copy, because Cell returns a reference into the grid that the next SetCell overwrites.
    const std::string old = Cell(2, row);
    const std::string& text = ChannelItems[static_cast<size_t>(index)];
    SetCell(2, row, text);
    // The selector's own channel list: entries of channels that the report
    // does not offer are not there, so positions of the order would not match.
    const int32_t c = ChannelItemChannels[static_cast<size_t>(index)];
    rows_[static_cast<size_t>(row - 1)].chosenChannel = c;
    ShowChannelUnit(c, row);
    // Where the policy allows it, choosing the same name again keeps the decimals and counting
    // type already set in the row.
    if (!policy_.keepOnSameChannel || Cell(2, row) != old) {
        SetCell(4, row, "2");
        ShowCountingType(DefaultCountingType(c), row);
    }
    if (Cell(1, row).empty()) {
        SetCell(1, row, text);
    }
    if (policy_.instNameColumn && Cell(6, row).empty()) {
        ShowInstantName(c, row);
    }
}

void TColumnSettingsEditor::ManipSelect_CBExit(int index) {
    if (index < 0 || index >= kCountingTypes) {
        return;
    }
    ShowCountingType(index, CurrentRow);
}

void TColumnSettingsEditor::InsertItemClick() {
    if (!policy_.insertAllowed) {
        return;
    }
    const int capacity = static_cast<int>(rows_.size());
    const int r = CurrentRow;
    if (r < 1 || r > LastDataRow()) {
        return;
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    // On a full grid the shift pushes out the last row, so the user is asked first when that row
    // has a name.
    if (rowCount_ == capacity + 1 && !Cell(1, capacity).empty() &&
        !ColumnSettingsAsks(UnescapeNewlines(ini.Message.Check))) {
        return;
    }
    if (rowCount_ < capacity + 1) {
        ++rowCount_;
        EmptyCells(rowCount_ - 1);
    }
    // Goes from the bottom up, so each row is copied before it is overwritten. Inserting at row 2
    // of A, B, C gives A, empty, B, C.
    for (int c = LastDataRow(); c > r; --c) {
        for (int k = 1; k < kGridColumns; ++k) {
            SetCell(k, c, Cell(k, c - 1));
            SetCell(k, c - 1, std::string());
        }
        rows_[static_cast<size_t>(c - 1)].TakeFrom(rows_[static_cast<size_t>(c - 2)]);
        rows_[static_cast<size_t>(c - 2)].Empty();
    }
    for (int c = 1; c <= LastDataRow(); ++c) {
        SetCell(0, c, std::to_string(Row(c).rowNumber));
    }
}

void TColumnSettingsEditor::DeleteItemClick() {
    const int r = CurrentRow;
    if (r < 1 || r > LastDataRow()) {
        return;
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    // The text comes from a language file: never a printf format.
    if (!ColumnSettingsAsks(UnescapeNewlines(Localisation::FormatText(ini.ModuleDB.DelMdlMsg0, r)))) {
        return;
    }
    const int last = LastDataRow();
    // Goes from the top down, each row taking the one below it. Deleting row 2 of A, B, C, D gives
    // A, C, D, empty; rowCount_ does not shrink.
    for (int d = r; d <= last; ++d) {
        for (int k = 1; k < kGridColumns; ++k) {
            SetCell(k, d, d < last ? Cell(k, d + 1) : std::string());
        }
        if (d < last) {
            rows_[static_cast<size_t>(d - 1)].TakeFrom(rows_[static_cast<size_t>(d)]);
            rows_[static_cast<size_t>(d)].Empty();
        } else {
            rows_[static_cast<size_t>(d - 1)].Empty();
        }
    }
}

// Commits all rows and not just the current cell, since the selectors change cells without
// updating the whole record.
bool TColumnSettingsEditor::CommitAndCheck() {
    for (int column = 1; column < ColumnCount(); ++column) {
        for (int row = LastDataRow(); row >= 1; --row) {
            CommitCell(column, row);
        }
    }
    // Comparing neighbours finds any gap: with rows 1, 2 and 4 filled, row 4 has a channel and row
    // 3 has none, so OK is refused. Empty rows after the last filled one pass.
    for (int k = LastDataRow(); k >= 2; --k) {
        const TItemRow& lower = Row(k);
        const TItemRow& upper = Row(k - 1);
        if ((lower.channel != kRowNone && upper.channel == kRowNone) ||
            (lower.digits != kRowNone && upper.digits == kRowNone)) {
            const auto& ini = *Translation::TransString().GetVesmiraIni();
            TColumnSettingsNotice().Show(UnescapeNewlines(ini.frm_chohyo.ErrMsg0));
            return false;
        }
    }
    // The names typed are saved in the edition's code page.
    for (int k = 1; k <= LastDataRow(); ++k) {
        if (!Row(k).namesTyped) {
            continue;
        }
        if (RefuseNotHeldText(Row(k).itemName) || RefuseNotHeldText(Row(k).instName)) {
            return false;
        }
    }
    return true;
}

// Goes from the last column down because SetColumn erases a column not in use at once; going up
// would skip every second one. Column 0, the label column, stays.
void TColumnSettingsEditor::ClearSettings(Tchohyo& report) {
    for (int i = report.GetColumnCount() - 1; i >= 1; --i) {
        report.SetColumn(i, kRowNone + 1, kRowBlank, kRowBlank, kRowNone, kRowNone, false);
    }
}

// Expects a report that ClearSettings has cut down to its label column, so PutColumn appends row
// after row. A row not in use is appended and erased again, so empty rows leave no column.
void TColumnSettingsEditor::WriteRows(Tchohyo& report) const {
    for (int k = 1; k <= LastDataRow(); ++k) {
        const TItemRow& row = Row(k);
        TFieldConfig setting;
        // Item numbers count from 1: item 0 is the label column.
        setting.SetItemNo(row.channel + 1);
        setting.SetInstName(row.instName);
        setting.SetTitle(row.itemName);
        setting.SetUnit(row.unit);
        setting.SetDecimals(row.digits);
        setting.SetSummaryKind(row.countingType);
        setting.SetInUse(row.inUse);
        report.PutColumn(k, setting);
    }
}

// A refused check returns before the edited report is touched. OnSaveSettings runs after the
// rewrite, so it finds the new columns in place.
bool TColumnSettingsEditor::OK_BtnClick() {
    if (!CommitAndCheck()) {
        return false;
    }
    if (edited_) {
        ClearSettings(*edited_);
        WriteRows(*edited_);
        // Choice 0 becomes -1, the whole system, and choice 3 becomes inverter index 2.
        edited_->inverterIndex = InverterEnabled ? InverterIndex - 1 : -1;
    }
    if (!standard_ && OnSaveSettings) {
        OnSaveSettings();
    }
    ModalResult = Message::mrOk;
    return true;
}

void TColumnSettingsEditor::Option_BtnClick() {
    OptionOn = !OptionOn;
}

// Saves the recorded rows without changing edited_. The copy takes over its columns because the
// label column at position 0 has to be in the file as well.
bool TColumnSettingsEditor::ExportSettings(const std::string& path) {
    Tchohyo copy;
    if (edited_) {
        copy.columns = edited_->columns;
        copy.columnCount = edited_->columnCount;
    }
    ClearSettings(copy);
    WriteRows(copy);
    // Cleared so that an error left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (!copy.SaveSettingsFile(path, policy_.fileTag)) {
        Message::ShowFileNotWritten(path, errno);
        return false;
    }
    return true;
}

// Loads a settings file into the grid alone; edited_ changes on OK. The copy starts with edited_'s
// columns, which ReadSettings leaves in place when it finds no sound section of the tag.
bool TColumnSettingsEditor::ImportSettings(const std::string& path) {
    HBINFILE file = BinOpen(path, "rb");
    if (!file) {
        const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
        Message::TErrorDialog().Show(UnescapeNewlines(texts.FailToAccess));
        return false;
    }
    Tchohyo copy;
    if (edited_) {
        copy.columns = edited_->columns;
        copy.columnCount = edited_->columnCount;
    }
    {
        TBinFileCloser closer(file);
        copy.ReadSettings(file, policy_.fileTag);
    }
    std::vector<Tch_name> channels;
    if (edited_ && policy_.channelsOf) {
        // Asked of edited_ and not of the copy: the copy is a plain Tchohyo, for which both
        // policies' channelsOf give an empty list.
        channels = policy_.channelsOf(*edited_);
    }
    LoadGrid(copy, channels);
    return true;
}
