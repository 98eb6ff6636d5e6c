/*
 * Shows an inverter table in a cell grid one maker at a time and turns the edited texts back into
 * records. Load fills the tables, SetupGrid writes titles and row numbers, and SwitchTable or
 * SelectMaker leads to FillGrid, which also keeps a snapshot of the texts and records shown.
 * CommitGrid compares the rows with that snapshot, so values nobody touched keep their stored
 * precision. Edits stay in memory until CommitAndSave writes the standard table; rows of the
 * outside table are not committed. currentMaker_ names the maker whose rows are on screen and must
 * change together with them.
 */
#include "equipment/invertergrid.h"

#include "core/decimaltext.h"
#include "core/gridtext.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/savedtext.h"
#include "core/textutil.h"
#include "equipment/editortext.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <utility>

namespace {

using EditorText::ReadFloat;
using EditorText::ReadSeparated;
using EditorText::WithoutSeparators;

using Translation::Texts;

} // namespace

TInverterGridEditor::TInverterGridEditor(IEditorCells& grid, TCurrency currency)
    : grid_(grid), currency_(std::move(currency)) {
    SetDataRows(kShownRows);
}

// The position in the list is the stored InputType: 0 single, 1 multi-string. FillGrid and
// CommitGrid both index it that way, so the order must not change.
std::vector<std::string> TInverterGridEditor::InputTypeNames() {
    const auto& t = Texts().PcsInputType;
    return {t.Single, t.Multi};
}

// The standard table is loaded in either case, even when the outside table turns out damaged. The
// grid is not refreshed here; SwitchTable or FillMakers shows what was read.
void TInverterGridEditor::Load(bool photon, const TEquipmentFolders& folders) {
    if (photon) {
        photon_.LoadPhoton(folders);
    }
    standard_.Load(folders);
}

// A row without a usable efficiency stops the save before the file is touched, so the table on
// disk keeps its earlier contents until the row is finished.
bool TInverterGridEditor::CommitAndSave(const TEquipmentFolders& folders) {
    if (!CommitShown()) {
        return false;
    }
    return standard_.Save(folders);
}

// False means that at least one row could not become a valid record. Callers that would replace
// the rows must then stay where they are, because the unfinished texts exist only in the grid.
bool TInverterGridEditor::CommitShown() {
    if (currentMaker_.empty()) {
        return true;
    }
    const std::vector<std::string> dropped = CommitGrid(currentMaker_);
    if (dropped.empty()) {
        return true;
    }
    // Said before anything is written or another maker shown: the rows stay
    // in the grid to be finished.
    std::string models;
    for (const std::string& model : dropped) {
        models += (models.empty() ? "" : "\n") + currentMaker_ + " " + model;
    }
    Message::TErrorDialog().Show(
        Localisation::FormatText(Texts().ModuleDB.InvNoEfficiency_s, models));
    return false;
}

// Works on grid columns, which differ from file columns. Column 20 is file column 16, the first
// stage efficiency; even columns up to 36 are the following ones and odd columns from 19 their
// power bounds. 37 is the efficiency above the last bound, 40 and 42 are the start and stop
// currents, and 16 to 18 are the dimensions in whole millimetres. FillGrid and NormalizeRow both
// format through this, so an untouched row still equals its snapshot.
int TInverterGridEditor::Decimals(int col) const {
    if (col == kPriceCol) {
        return currency_.DecimalPlaces;
    }
    if (col >= 16 && col <= 18) {
        return 0;
    }
    const bool stageEfficiency = col >= 20 && col <= 36 && col % 2 == 0;
    if (col == kEfficiencyCol || stageEfficiency || col == 37 || col == 40 || col == 42) {
        return 3;
    }
    return 2;
}

void TInverterGridEditor::FilterKey(int col, const std::string& cellText, char& key) {
    if (col >= 16 && col <= 18) {
        FilterDigitKey(key);
    } else if (col == kPriceCol) {
        FilterNumericKey(key);
        // Once the price holds 19 bytes, further keys are cancelled by setting them to 0. Key 8 is
        // backspace and must pass, or a full cell could not be shortened.
        if (cellText.size() >= 19 && key != 8) {
            key = 0;
        }
    }
}

std::string TInverterGridEditor::NumberText(double value, int col) const {
    return FormatFixed(value, Decimals(col));
}

void TInverterGridEditor::SetDataRows(int rows) {
    // With an unchanged count the row numbers are not rewritten either, which is why SetupGrid
    // writes them itself.
    if (rows == dataRows_) {
        return;
    }
    dataRows_ = rows;
    grid_.SetRowCount(kFixedRows + rows);
    for (int i = 0; i < rows; ++i) {
        grid_.SetCell(0, kFixedRows + i, std::to_string(i + 1));
    }
}

void TInverterGridEditor::SetupGrid() {
    // Without a current maker CommitShown has nothing to commit, so texts left in the grid from
    // before are not taken for edits.
    currentMaker_.clear();
    entryText_.clear();
    currentCol_ = 1;
    currentRow_ = kFixedRows;
    const std::vector<std::string> titles =
        standard_.ColumnTitles.empty() ? Tinv_DataBase::Titles() : standard_.ColumnTitles;
    // Titles are stored in file order and looked up through the column mapping: grid column 7
    // takes title 39, the maximum DC current, and grid column 11 takes title 7, the nominal AC
    // voltage.
    for (int c = 1; c < kColCount; ++c) {
        const auto f = static_cast<std::size_t>(Tinv_DataBase::GetFieldColumn(c));
        grid_.SetCell(c, 0, f < titles.size() ? titles[f] : std::string());
    }
    grid_.SetCell(kPriceCol, 1, "[" + currency_.CurrencyName + "]");
    for (int i = 0; i < dataRows_; ++i) {
        grid_.SetCell(0, kFixedRows + i, std::to_string(i + 1));
    }
}

void TInverterGridEditor::ClearDataCells() {
    for (int r = kFixedRows; r <= LastRow(); ++r) {
        for (int c = 1; c < kColCount; ++c) {
            grid_.SetCell(c, r, "");
        }
    }
}

void TInverterGridEditor::SwitchTable(int item) {
    if (item == 1) {
        // Has to run while shownTable_ still names the standard table, since CommitGrid does
        // nothing for the other one. On a refusal the standard table stays on screen with its
        // rows.
        if (!CommitShown()) {
            return;
        }
    } else {
        item = 0;
        // The rows shown are the outside table's: never committed.
        if (shownTable_ == 1) {
            // With the name cleared, the commit check in SelectMaker is skipped when FillMakers
            // picks the first maker of the standard table.
            currentMaker_.clear();
        }
    }
    shownTable_ = item;
    FillMakers();
}

// The list is built from active records alone. A maker added by AddMaker that has no committed
// rows is therefore gone after the list is rebuilt.
void TInverterGridEditor::FillMakers() {
    makers_.Clear();
    for (const Tinv& v : Shown().Inverters) {
        if (v.Active) {
            makers_.Add(v.Maker);
        }
    }
    if (makers_.Empty()) {
        ClearDataCells();
        currentMaker_.clear();
        return;
    }
    SelectMaker(0);
}

void TInverterGridEditor::SelectMaker(int index) {
    makers_.Select(index);
    if (makers_.Text().empty()) {
        ClearDataCells();
        currentMaker_.clear();
        return;
    }
    // At this point makers_ already has the new choice while currentMaker_ still names the rows on
    // screen. If those rows cannot be committed, the selection goes back to their maker so that
    // list and grid agree.
    if (shownTable_ == 0 && !currentMaker_.empty() && currentMaker_ != makers_.Text() &&
        !CommitShown()) {
        makers_.Select(makers_.IndexOf(currentMaker_));
        return;
    }
    FillGrid();
}

void TInverterGridEditor::FillGrid() {
    // Runs before the row count changes, so the rows of a longer list are emptied before
    // SetDataRows cuts them off.
    ClearDataCells();
    currentMaker_ = makers_.Text();
    int count = 0;
    for (const Tinv& v : Shown().Inverters) {
        if (v.Active && !currentMaker_.empty() && v.Maker == currentMaker_) {
            ++count;
        }
    }
    // A maker with more inverters than the usual rows gets a row for each.
    SetDataRows(std::max<int>(kShownRows, count));
    const std::vector<std::string> inputTypes = InputTypeNames();
    int r = kFixedRows;
    for (const Tinv& record : Shown().Inverters) {
        if (!record.Active || currentMaker_.empty() || record.Maker != currentMaker_) {
            continue;
        }
        // NumberField hands out a pointer into a record it may change, so a copy is used for the
        // constant record.
        Tinv v = record;
        grid_.SetCell(kModelCol, r, v.Model);
        grid_.SetCell(kInputTypeCol, r, inputTypes[v.InputType == 1 ? 1 : 0]);
        grid_.SetCell(kFrequencyCol, r, v.Frequency);
        for (int c = 2; c < kColCount; ++c) {
            // The model, input type and frequency columns have no number field and give null here;
            // their texts were set just above.
            if (const double* field =
                    Tinv_DataBase::NumberField(v, Tinv_DataBase::GetFieldColumn(c))) {
                grid_.SetCell(c, r, *field < 0.0 ? "---" : NumberText(*field, c));
            }
        }
        for (int c = 1; c < kColCount; ++c) {
            if (grid_.Cell(c, r).empty()) {
                grid_.SetCell(c, r, "---");
            }
        }
        ++r;
    }
    // What the rows show now and the records behind them: a row left as it
    // was shown keeps its record whole, at its stored precision.
    filled_.clear();
    // Uses the same filter and order as the loop that filled the cells, so the n-th match, counted
    // from 0, belongs to row kFixedRows + n. A change to one loop's filter needs the same change
    // in the other.
    for (const Tinv& record : Shown().Inverters) {
        if (record.Active && !currentMaker_.empty() && record.Maker == currentMaker_) {
            filled_.push_back({RowTexts(kFixedRows + static_cast<int>(filled_.size())), record});
        }
    }
    currentCol_ = 1;
    currentRow_ = kFixedRows;
    entryText_ = grid_.Cell(currentCol_, currentRow_);
}

// Column 0, the row number, is left out, so the text of column c stands at index c - 1.
std::vector<std::string> TInverterGridEditor::RowTexts(int row) const {
    std::vector<std::string> texts;
    for (int c = 1; c < kColCount; ++c) {
        texts.push_back(grid_.Cell(c, row));
    }
    return texts;
}

// Brings a row into the form FillGrid gives it, so that CommitGrid can compare texts directly. A
// row without a model counts as empty and loses its other cells.
void TInverterGridEditor::NormalizeRow(int row) {
    if (row < kFixedRows || row > LastRow()) {
        return;
    }
    if (grid_.Cell(kModelCol, row).empty()) {
        for (int c = 1; c < kColCount; ++c) {
            grid_.SetCell(c, row, "");
        }
        return;
    }
    for (int c = 2; c < kColCount; ++c) {
        const std::string text = grid_.Cell(c, row);
        if (text.empty()) {
            grid_.SetCell(c, row, "---");
            continue;
        }
        if (c == kInputTypeCol || c == kFrequencyCol) {
            continue;
        }
        double value = 0.0;
        if (!ReadSeparated(text, value)) {
            // Text that is not a number becomes unset. The price keeps its text when it can be
            // read, as LeaveCell has already formatted an edited one.
            grid_.SetCell(c, row, "---");
        } else if (c != kPriceCol) {
            grid_.SetCell(c, row, NumberText(value, c));
        }
    }
}

std::vector<std::string> TInverterGridEditor::CommitGrid(const std::string& maker) {
    // Nothing is committed for the outside table or for a maker no longer in the list, such as one
    // just deleted.
    if (shownTable_ != 0 || maker.empty() || makers_.IndexOf(maker) < 0) {
        return {};
    }
    std::vector<std::vector<std::string>> rows;
    for (int r = kFixedRows; r <= LastRow(); ++r) {
        NormalizeRow(r);
        // Empty rows are passed over, so a gap between two models does not by itself count as a
        // change.
        if (!grid_.Cell(kModelCol, r).empty()) {
            rows.push_back(RowTexts(r));
        }
    }
    // The rows as they were shown: the maker's records stay as stored, in
    // their order, unrounded.
    const bool asFilled =
        maker == currentMaker_ && rows.size() == filled_.size() &&
        std::equal(rows.begin(), rows.end(), filled_.begin(),
                   [](const std::vector<std::string>& row, const TFilledRow& f) {
                       return row == f.texts;
                   });
    if (asFilled) {
        return {};
    }
    // The maker's records take the place of its first one: an edit moves no
    // maker to the end of the table.
    std::size_t at = standard_.Inverters.size();
    // The place is found before the old records are made inactive, as the search looks for an
    // active one. A maker without any keeps the end of the table as its place.
    for (std::size_t i = 0; i < standard_.Inverters.size(); ++i) {
        if (standard_.Inverters[i].Active && standard_.Inverters[i].Maker == maker) {
            at = i;
            break;
        }
    }
    std::vector<Tinv> placed;
    for (Tinv& v : standard_.Inverters) {
        if (v.Active && v.Maker == maker) {
            v.Active = false;
        }
    }
    // Marks snapshot rows already matched. Two rows with the same model then pair with two
    // different records, in order, instead of both taking the first.
    std::vector<bool> taken(filled_.size(), false);
    std::vector<std::string> dropped;
    const std::string multi = InputTypeNames()[1];
    for (int r = kFixedRows; r <= LastRow(); ++r) {
        if (grid_.Cell(kModelCol, r).empty()) {
            continue;
        }
        // The row it was shown as (the same model, first not taken): a value
        // whose text did not change keeps its stored value.
        const std::vector<std::string> texts = RowTexts(r);
        const TFilledRow* was = nullptr;
        for (std::size_t i = 0; maker == currentMaker_ && i < filled_.size(); ++i) {
            if (!taken[i] && filled_[i].texts[kModelCol - 1] == texts[kModelCol - 1]) {
                taken[i] = true;
                was = &filled_[i];
                break;
            }
        }
        // The whole record is copied, including fields that have no grid column, such as
        // FromDatabase.
        if (was && was->texts == texts) {
            Tinv kept = was->record;
            kept.Active = true;
            placed.push_back(std::move(kept));
            continue;
        }
        Tinv v;
        v.Init(0.945, -1.0);
        v.Maker = maker;
        v.Model = grid_.Cell(kModelCol, r);
        for (int c = 2; c < kColCount; ++c) {
            const std::string text = grid_.Cell(c, r);
            if (c == kInputTypeCol) {
                v.InputType = text == multi ? 1 : 0;
                continue;
            }
            if (c == kFrequencyCol) {
                v.Frequency = text;
                continue;
            }
            // Example: an efficiency stored as 0.9456 is shown with three decimals. If only the
            // price was edited, the efficiency text still matches the snapshot and 0.9456 is kept
            // rather than the rounded figure.
            if (was && was->texts[static_cast<std::size_t>(c - 1)] == text) {
                Tinv stored = was->record;
                *Tinv_DataBase::NumberField(v, Tinv_DataBase::GetFieldColumn(c)) =
                    *Tinv_DataBase::NumberField(stored, Tinv_DataBase::GetFieldColumn(c));
                continue;
            }
            // Both "---" and text that cannot be read end as -1.0, the mark for a rating that is
            // not set.
            double value = -1.0;
            if (text != "---") {
                const bool read =
                    c == kPriceCol ? ReadSeparated(text, value) : ReadFloat(text, value);
                if (!read) {
                    value = -1.0;
                }
            }
            *Tinv_DataBase::NumberField(v, Tinv_DataBase::GetFieldColumn(c)) = value;
        }
        // No grid column holds the output limit, so it has to follow from the power ratings just
        // read.
        v.DeriveOutputLimit();
        // A record that fails is still placed, but inactive: it is neither shown by FillGrid nor
        // written by Save, and its model is reported to the caller.
        v.Active = v.Validate();
        if (!v.Active) {
            dropped.push_back(v.Model);
        }
        placed.push_back(std::move(v));
    }
    // The new records go in front of the old ones, which stay behind as inactive entries. With
    // makers A, B, B, C the place is 1, and C still follows B in the saved file.
    standard_.Inverters.insert(standard_.Inverters.begin() + static_cast<std::ptrdiff_t>(at),
                               std::make_move_iterator(placed.begin()),
                               std::make_move_iterator(placed.end()));
    return dropped;
}

// Checks the cell being left before the position moves on, because the current column, row and
// entryText_ still describe that cell. A refused text is replaced by entryText_, the text the cell
// had on entry.
void TInverterGridEditor::LeaveCell(int col, int row) {
    const std::string text = grid_.Cell(currentCol_, currentRow_);
    if (text != entryText_) {
        if (makers_.Text().empty()) {
            Message::TInfoDialog().Show(Texts().ModuleDB.ChgMakerMsg0);
            grid_.SetCell(currentCol_, currentRow_, entryText_);
        } else if (text.empty()) {
            grid_.SetCell(currentCol_, currentRow_, "---");
        } else if (IsTextColumn(currentCol_) && RefuseNotHeldText(text)) {
            // The texts are saved in the edition's code page.
            grid_.SetCell(currentCol_, currentRow_, entryText_);
        } else if (!IsTextColumn(currentCol_) && text != "---") {
            double value = 0.0;
            if (currentCol_ == kPriceCol) {
                static const std::string kRefused = "\x01";
                // kRefused is a marker no readable number can equal, so a refusal by
                // FormatDecimalText can be told from a result. The accepted price is shown with
                // the currency's number of decimals.
                const std::string cut =
                    FormatDecimalText(WithoutSeparators(text), currency_.DecimalPlaces, kRefused);
                if (cut != kRefused && ReadFloat(cut, value)) {
                    grid_.SetCell(currentCol_, currentRow_,
                                  FormatNumber(value, currency_.DecimalPlaces));
                } else {
                    grid_.SetCell(currentCol_, currentRow_, entryText_);
                }
            } else if (!ReadFloat(text, value)) {
                grid_.SetCell(currentCol_, currentRow_, entryText_);
            }
        }
    }
    // Waits until the row itself is left, so a new row can be filled in before its model is typed
    // without being cleared in between.
    if (row != currentRow_) {
        NormalizeRow(currentRow_);
    }
    currentCol_ = col;
    currentRow_ = row;
    entryText_ = grid_.Cell(col, row);
}

// CommitGrid stores multi-string only when this text equals the second name of InputTypeNames;
// other text gives single input.
void TInverterGridEditor::SetInputType(const std::string& text) {
    grid_.SetCell(kInputTypeCol, currentRow_, text);
}

// ---- maker commands ----

void TInverterGridEditor::BeginAddMaker() {
    // AddMaker refills the grid without committing, so the rows of the maker shown have to be
    // taken over beforehand.
    CommitShown();
}

void TInverterGridEditor::AddMaker(const std::string& name) {
    const auto& t = Texts().ModuleDB;
    if (name.empty()) {
        Message::TInfoDialog().Show(t.AddMakerMsg1);
        return;
    }
    // Names that differ only in case count as the same maker; the existing one is then selected
    // and shown.
    const int existing = makers_.IndexOfAnyCase(name);
    if (existing >= 0) {
        Message::TErrorDialog().Show(t.AddMakerMsg2);
        makers_.Select(existing);
    } else {
        currentMaker_ = name;
        // The new maker has no records yet, so FillGrid leaves empty rows. Its first record comes
        // into being when CommitGrid finds a row with a model.
        makers_.Select(makers_.Add(name));
    }
    FillGrid();
}

bool TInverterGridEditor::CanRenameMaker() const {
    const std::string text = makers_.Text();
    if (text.find_first_not_of(" \t") == std::string::npos) {
        Message::TErrorDialog().Show(Texts().ModuleDB.ChgMakerMsg0);
        return false;
    }
    return true;
}

void TInverterGridEditor::RenameMaker(const std::string& name) {
    const auto& t = Texts().ModuleDB;
    if (name.empty()) {
        Message::TInfoDialog().Show(t.AddMakerMsg1);
        return;
    }
    const std::string old = currentMaker_;
    if (name == old) {
        return;
    }
    if (makers_.IndexOfAnyCase(name) >= 0) {
        Message::TErrorDialog().Show(t.AddMakerMsg2);
        return;
    }
    // The name on screen, the list entry and the active records change together, as FillGrid and
    // CommitGrid find records by an exact match of the maker.
    currentMaker_ = name;
    makers_.Replace(makers_.IndexOf(old), name);
    makers_.Select(makers_.IndexOf(name));
    for (Tinv& v : standard_.Inverters) {
        if (v.Active && v.Maker == old) {
            v.Maker = name;
        }
    }
}

bool TInverterGridEditor::DeleteMaker() {
    const auto& t = Texts().ModuleDB;
    const std::string maker = makers_.Text();
    if (maker.empty()) {
        Message::TErrorDialog().Show(t.ChgMakerMsg0);
        return false;
    }
    if (Message::TConfirmDialog().Show(maker + "\r\n" + UnescapeNewlines(t.DelMakerMsg1)) !=
        Message::mrYes) {
        return false;
    }
    // The records are made inactive, not erased; they leave the file at the next Save, which
    // writes active records only.
    for (Tinv& v : standard_.Inverters) {
        if (v.Maker == maker) {
            v.Active = false;
        }
    }
    const int index = makers_.ItemIndex();
    makers_.Delete(index);
    // The next maker moves into the freed position. Deleting the last of three, index 2, selects
    // index 1; an emptied list selects -1.
    makers_.Select(makers_.Empty() ? -1 : std::min(index, makers_.Count() - 1));
    FillGrid();
    return true;
}

// ---- cell and line commands ----

std::string TInverterGridEditor::CutCell() {
    const std::string text = grid_.Cell(currentCol_, currentRow_);
    // entryText_ is not updated, so LeaveCell sees the emptied cell as an edit and, with a maker
    // selected, puts "---" in it.
    grid_.SetCell(currentCol_, currentRow_, "");
    return text;
}

std::string TInverterGridEditor::CopyCell() const {
    return grid_.Cell(currentCol_, currentRow_);
}

// The pasted text is not checked as a number here. LeaveCell does that when the cell is left,
// since entryText_ still holds the earlier text.
void TInverterGridEditor::PasteCell(const std::string& text) {
    // A cell holds one line: a line break in it would split the record in the
    // table written. It shows the text as the table's code page holds it (a
    // character the code page lacks as '?'), which is what the table keeps.
    namespace Codec = Platform::Codec;
    const std::vector<std::string> lines = SplitTextLines(text);
    const std::string line = lines.empty() ? std::string() : lines.front();
    grid_.SetCell(currentCol_, currentRow_,
                  Codec::ToUtf8(Codec::FromUtf8(Codec::TruncateEncoded(line, kPasteBytes))));
}

bool TInverterGridEditor::InsertLine() {
    if (currentRow_ < kFixedRows || currentRow_ > LastRow()) {
        return false;
    }
    // The row count stays the same, so the content of the last row is pushed out; the user is
    // asked first when that row holds a model.
    if (!grid_.Cell(kModelCol, LastRow()).empty() &&
        Message::TConfirmDialog().Show(UnescapeNewlines(Texts().ModuleDB.InsMakerMsg0)) !=
            Message::mrYes) {
        return false;
    }
    // Goes from the bottom up so that a row is copied down before it is overwritten. Going
    // downwards would repeat the current row in the rows below it.
    for (int r = LastRow() - 1; r >= currentRow_; --r) {
        for (int c = 1; c < kColCount; ++c) {
            grid_.SetCell(c, r + 1, grid_.Cell(c, r));
            grid_.SetCell(c, r, "");
        }
    }
    // Needed when the current row is the last one: the loop above then does not run and the row
    // would keep its texts.
    for (int c = 1; c < kColCount; ++c) {
        grid_.SetCell(c, currentRow_, "");
    }
    entryText_ = grid_.Cell(currentCol_, currentRow_);
    return true;
}

bool TInverterGridEditor::DeleteLine() {
    if (currentRow_ < kFixedRows || currentRow_ > LastRow()) {
        return false;
    }
    if (Message::TConfirmDialog().Show(std::to_string(currentRow_ - 1) +
                                       UnescapeNewlines(Texts().ModuleDB.DelMdlMsg0)) !=
        Message::mrYes) {
        return false;
    }
    // Read before the cells are removed, as the record is found by the model text. One matching
    // record is made inactive, so a second one with the same model stays; a row not yet committed
    // may match none and loses just its cells.
    const std::string model = grid_.Cell(kModelCol, currentRow_);
    for (Tinv& v : standard_.Inverters) {
        if (shownTable_ == 0 && v.Active && v.Maker == currentMaker_ && v.Model == model) {
            v.Active = false;
            break;
        }
    }
    DeleteGridRowCells(grid_, currentRow_);
    // The current cell now shows other content, and without this LeaveCell would take the
    // difference for an edit.
    entryText_ = grid_.Cell(currentCol_, currentRow_);
    return true;
}
