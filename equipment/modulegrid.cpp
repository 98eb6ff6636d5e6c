/*
 * Edits one maker's modules at a time as grid text over a working copy of the module database.
 * Selecting a maker copies its valid records into row records and shows them as text; leaving a
 * row turns the text back into its record, and a store puts the row records into the working copy,
 * which reaches the disk only on a save. Cells, row records and row states are parallel, so a
 * command that moves or clears one must do the same to the others. Whatever reads the working copy
 * needs the grid stored first, and the outside data can be shown but are not stored.
 */
#include "equipment/modulegrid.h"

#include "core/decimaltext.h"
#include "core/excel.h"
#include "core/folders.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/savedtext.h"
#include "core/textutil.h"
#include "core/writereason.h"
#include "equipment/modulefields.h"
#include "equipment/editortext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

using EditorText::ReadFloat;

using Translation::Texts;

void ShowInfo(const std::string& text) {
    Message::TInfoDialog().Show(UnescapeNewlines(text));
}
void ShowGridError(const std::string& text) {
    Message::TErrorDialog().Show(UnescapeNewlines(text));
}
// Shows the text as given, unlike the two above: callers unescape the string table's part
// themselves, so that a maker's name joined to it is not unescaped too.
bool Confirm(const std::string& text) {
    return Message::TConfirmDialog().Show(text) == Message::mrYes;
}

// The one number format for shown and for stored cells. StoreRow finds untouched values by
// comparing texts, so both sides must come from here: a current of 8.21 is "8.210" in either case,
// a side of 1650 is "1650".
std::string DataText(double value, int col) {
    switch (col) {
    case TModuleGridEditor::kIscCol:
    case TModuleGridEditor::kIpmCol:
    case TModuleGridEditor::kTempCoefCol:
        return FormatFixed(value, 3);
    case TModuleGridEditor::kCellsCol:
    case TModuleGridEditor::kLongCol:
    case TModuleGridEditor::kShortCol:
        return FormatFixed(value, 0);
    default:
        return FormatFixed(value, 2);
    }
}

// Whether the file's field of the column holds the value: the data sheet, the
// cell count and the sides are 32-bit floats there.
bool FitsTheFile(int col, double value) {
    // Model, price, cell type and temperature coefficient lie outside the range of columns and
    // pass with any value. A NaN in a checked column fails the comparison and is refused.
    return col < TModuleGridEditor::kPmaxCol || col > TModuleGridEditor::kShortCol ||
           std::fabs(value) <= kModuleFloatMax;
}

// The records the modules make in MODULE.MDL, in memory.
std::string RecordBytes(const std::vector<Tpvmodule>& modules) {
    // Goes through the same writer as the file, so two equal results mean that the written records
    // would be equal too. The bytes are copied into the returned string before the closer is
    // destroyed.
    HBINFILE file = BinOpenMemory();
    TBinFileCloser closer(file);
    ModuleDatabase::WriteModules(file, modules);
    return std::string(BinMemoryBytes(file));
}

// What StoreRow puts into a number cell that is empty or unusable. "---" marks a value that is not
// given, which only price, cell count and temperature coefficient can have.
std::string DefaultText(int col) {
    switch (col) {
    case TModuleGridEditor::kPriceCol:
    case TModuleGridEditor::kCellsCol:
    case TModuleGridEditor::kTempCoefCol:
        return "---";
    case TModuleGridEditor::kLongCol:
    case TModuleGridEditor::kShortCol:
        return "1000";
    default:
        return "0";
    }
}

bool IsMD0(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Only ASCII letters are raised, whatever the locale, so ".md0" and ".Md0" compare alike.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return ext == ModuleExchange::kExtension;
}

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

} // namespace

std::vector<std::string> TModuleGridEditor::CellTypeNames() {
    // The position in this list is the CellType number kept in the records, and entry 0 also
    // serves for unknown types. Changing the order would change the meaning of stored modules.
    const auto& t = Texts().ModuleDB;
    return {t.Others,
            t.Monocrystalline,
            t.Polycrystalline,
            t.Amorphous,
            t.Hybrid,
            t.OtherThin,
            t.HIT,
            t.CIS,
            t.CIGS};
}

TModuleGridEditor::TModuleGridEditor(IEditorCells& grid, TCurrency currency, const Tpv* photon)
    : grid_(grid), currency_(std::move(currency)), photon_(photon), cellTypes_(CellTypeNames()) {
    // The row list is still empty here, so the count differs and the row numbers of column 0 get
    // written.
    ResizeRows(kShownRows);
}

const TModuleGridEditor::TRowState& TModuleGridEditor::RowState(int row) const {
    // Header rows and rows past the end get this shared empty state, so the returned reference
    // stays valid for any row number.
    static const TRowState kNone;
    const int i = row - kFixedRows;
    return i >= 0 && i < DataRows() ? states_[static_cast<std::size_t>(i)] : kNone;
}

// ---- database ----

void TModuleGridEditor::Load(const TEquipmentFolders& folders) {
    // Maker list and grid keep what they showed until SwitchDatabase is called.
    ModuleDatabase::LoadFromFile(working_, false, folders);
    loadedRecords_ = RecordBytes(working_.Modules);
}

bool TModuleGridEditor::SaveDatabase(const TEquipmentFolders& folders) {
    if (mode_ == 0 && MakerShown()) {
        StoreGridToDatabase();
    }
    // Nothing changed since the user's file was read: it stays as it stands
    // (the load repairs entries in memory, which a write would carry into a
    // file no one edited).
    std::error_code error;
    // Without a user's file the records are written even when unchanged, so that the file comes
    // into being. The error code keeps the file test from throwing; a failed test counts as no
    // file and leads to the write.
    if (!loadedRecords_.empty() && RecordBytes(working_.Modules) == loadedRecords_ &&
        std::filesystem::is_regular_file(EquipmentFilePath(folders.User, ModuleDatabase::kFileName), error)) {
        return true;
    }
    return ModuleDatabase::SaveToFile(working_, folders);
}

// ---- grid ----

Tpvmodule TModuleGridEditor::ClearedRecord() const {
    Tpvmodule m;
    m.Maker = currentMaker_;
    return m;
}

void TModuleGridEditor::ResizeRows(int dataRows) {
    // DataRows() is the size of rows_, so the old count must be read before the assignment below.
    const int old = DataRows();
    grid_.SetRowCount(kFixedRows + dataRows);
    // All row records and states are dropped, even when the count stays the same. Callers store
    // what they need beforehand, and empty the cells first, while the old row count still reaches
    // all of them.
    rows_.assign(static_cast<std::size_t>(dataRows), ClearedRecord());
    states_.assign(static_cast<std::size_t>(dataRows), TRowState());
    if (dataRows != old) {
        for (int i = 0; i < dataRows; ++i) {
            grid_.SetCell(kNumberCol, kFixedRows + i, std::to_string(i + 1));
        }
    }
}

void TModuleGridEditor::SetGridHeaders() {
    const auto& ini = Texts();
    const auto& m = ini.ModuleDB;
    const auto& u = ini.Unit;
    // Both arrays follow the column numbers from kNumberCol to kTempCoefCol; a new column needs an
    // entry at the same place in each.
    const std::string top[kColCount] = {
        ini.Common.Term, m.MODEL,         m.Price, m.Pmax,   m.Voc,      m.Isc,        m.Vpmax,
        m.Ipmax,         m.NumberOfCells, m.Width, m.Height, m.CellType, m.Coefficient};
    const std::string units[kColCount] = {u.Unit,
                                          "",
                                          "[" + currency_.CurrencyName + "]",
                                          u.W,
                                          u.V,
                                          u.A,
                                          u.V,
                                          u.A,
                                          u.Cells,
                                          u.mm,
                                          u.mm,
                                          "",
                                          u.TemperatureCoefficient};
    for (int c = 0; c < kColCount; ++c) {
        grid_.SetCell(c, 0, top[c]);
        grid_.SetCell(c, 1, units[c]);
    }
    for (int i = 0; i < DataRows(); ++i) {
        grid_.SetCell(kNumberCol, kFixedRows + i, std::to_string(i + 1));
    }
}

// Empties texts and state but leaves the record in rows_ alone. A command that removes the module
// must also assign ClearedRecord(), or the old record stays behind an empty row.
void TModuleGridEditor::ClearRow(int row) {
    for (int c = kModelCol; c < kColCount; ++c) {
        grid_.SetCell(c, row, "");
    }
    const int i = row - kFixedRows;
    if (i >= 0 && i < DataRows()) {
        states_[static_cast<std::size_t>(i)] = TRowState();
    }
}

void TModuleGridEditor::EmptyDataRows() {
    for (int r = kFixedRows; r <= LastRow(); ++r) {
        ClearRow(r);
    }
}

void TModuleGridEditor::RebuildMakers() {
    // Belongs after each change to the maker list made while the user's data are shown; the
    // working copy does not follow the list by itself.
    working_.Makers = makers_.Items();
}

void TModuleGridEditor::SwitchDatabase(int item) {
    if (item != 1 || !photon_) {
        item = 0;
    }
    // The rows of the user's data reach the working copy before another list
    // is shown; the outside data are never stored.
    if (mode_ == 0 && MakerShown()) {
        StoreGridToDatabase();
    }
    // Cleared before the mode changes. Coming back from the outside data, SelectMaker would
    // otherwise find mode 0 with an outside maker still shown and store those rows among the
    // user's.
    currentMaker_.clear();
    mode_ = item;
    makers_.Clear();
    for (const std::string& name : Shown().Makers) {
        makers_.Add(name);
    }
    if (makers_.Empty()) {
        EmptyDataRows();
        ResizeRows(kShownRows);
        return;
    }
    SelectMaker(0);
}

void TModuleGridEditor::SelectMaker(int index) {
    makers_.Select(index);
    const std::string text = makers_.Text();
    // The rows are stored while currentMaker_ still names the maker being left, since the store
    // files them under that name. Selecting the shown maker again stores nothing and reads its
    // rows back from the database, so a caller that wants to keep typed rows must store them
    // first.
    if (mode_ == 0 && MakerShown() && text != currentMaker_) {
        StoreGridToDatabase();
    }
    currentMaker_ = text;
    ShowMakerModules();
}

void TModuleGridEditor::ShowMakerModules() {
    EmptyDataRows();
    if (!MakerShown()) {
        ResizeRows(kShownRows);
        return;
    }
    const Tpv& shown = Shown();
    // Counted first because the rows must exist before records are put into them: 40 modules give
    // 999 rows with 959 empty, 1200 modules give 1200 rows.
    int count = 0;
    for (const Tpvmodule& m : shown.Modules) {
        if (m.Valid && m.Maker == currentMaker_) {
            ++count;
        }
    }
    // A maker with more modules than the usual rows gets a row for each.
    ResizeRows(std::max<int>(kShownRows, count));
    int next = 0;
    for (const Tpvmodule& m : shown.Modules) {
        if (m.Valid && m.Maker == currentMaker_) {
            // The record goes in before ShowRow, which reads it from rows_.
            rows_[static_cast<std::size_t>(next)] = m;
            ShowRow(next);
            ++next;
        }
    }
    shownMaker_ = currentMaker_;
    shownRows_ = RowsSnapshot();
    // The current cell returns to the first model cell and its text is read anew; otherwise
    // CommitCell would compare a cell of this maker with a text of the previous one.
    currentCol_ = kModelCol;
    currentRow_ = kFixedRows;
    entryText_ = grid_.Cell(currentCol_, currentRow_);
}

// Takes the record's index, not the grid row: index 0 is shown in grid row 2.
void TModuleGridEditor::ShowRow(int index) {
    if (index < 0 || index >= DataRows() || index + kFixedRows >= grid_.RowCount()) {
        return;
    }
    const Tpvmodule& m = rows_[static_cast<std::size_t>(index)];
    const int r = index + kFixedRows;
    grid_.SetCell(kModelCol, r, m.Model);
    for (int c = kPriceCol; c <= kTempCoefCol; ++c) {
        if (c != kCellTypeCol) {
            grid_.SetCell(c, r, ShownText(m, c));
        }
    }
    // A type number outside the list is shown as the first type instead of indexing past the end.
    const bool known = m.CellType >= 0 && m.CellType < static_cast<int>(cellTypes_.size());
    grid_.SetCell(kCellTypeCol, r, cellTypes_[known ? static_cast<std::size_t>(m.CellType) : 0]);
    TRowState& state = states_[static_cast<std::size_t>(index)];
    state.Adjusted = m.Adjusted ? "OK" : "yet";
    state.PhotonIndex = std::to_string(m.PhotonIndex);
}

std::string TModuleGridEditor::ShownText(const Tpvmodule& m, int col) const {
    switch (col) {
    case kPriceCol: {
        // A negative price means that none is given and ends as "---". Any other price is first
        // brought to the currency's decimals as text, as StoreRow does with a typed one, so that
        // the two forms can be compared.
        const std::string price = m.Price < 0.0
                                      ? std::string("-1")
                                      : FormatStoredDecimal(m.Price, currency_.DecimalPlaces);
        double value = -1.0;
        ReadFloat(price, value);
        return value < 0.0 ? "---" : FormatNumber(value, currency_.DecimalPlaces);
    }
    case kCellsCol:
        return m.HasCellCount ? DataText(m.CellCount, kCellsCol) : "---";
    case kTempCoefCol:
        return m.HasTempCoef ? DataText(m.TempCoef, kTempCoefCol) : "---";
    default:
        if (const double* field = NumberOfColumn(m, col)) {
            return DataText(*field, col);
        }
        return {};
    }
}

const double* TModuleGridEditor::NumberOfColumn(const Tpvmodule& m, int col) {
    // The cast selects the overload below, which only takes the field's address; the return type
    // makes the result const again.
    return NumberOfColumn(const_cast<Tpvmodule&>(m), col);
}

// StoreRow dereferences the result unchecked, so each column in its list of kept values needs a
// case here.
double* TModuleGridEditor::NumberOfColumn(Tpvmodule& m, int col) {
    switch (col) {
    case kPriceCol: return &m.Price;
    case kPmaxCol: return &m.Pmax;
    case kVocCol: return &m.Voc;
    case kIscCol: return &m.Isc;
    case kVpmCol: return &m.Vpm;
    case kIpmCol: return &m.Ipm;
    case kCellsCol: return &m.CellCount;
    case kLongCol: return &m.LongSide;
    case kShortCol: return &m.ShortSide;
    case kTempCoefCol: return &m.TempCoef;
    default: return nullptr;
    }
}

void TModuleGridEditor::MarkYet(int row) {
    const int i = row - kFixedRows;
    if (i >= 0 && i < DataRows()) {
        states_[static_cast<std::size_t>(i)].Adjusted = "yet";
    }
}

void TModuleGridEditor::CommitCell(int col, int row) {
    // The cell checked is the one being left, at the old position; col and row are only where the
    // cursor goes. A text unchanged since entry is not checked and does not mark the row.
    const std::string text = grid_.Cell(currentCol_, currentRow_);
    if (text != entryText_) {
        const int c = currentCol_;
        bool readable = true;
        double value = 0.0;
        if (c == kPriceCol) {
            if (text != "---") {
                readable = EditorText::ReadSeparated(text, value);
                // Written as a negated range so that a NaN is refused as well. The old price
                // returns to the cell, while "---" passes as no price.
                if (readable && !(value >= 0.0 && value <= 1e11)) {
                    grid_.SetCell(c, currentRow_, entryText_);
                }
            }
        } else if (c == kModelCol) {
            // The model is saved in the edition's code page.
            readable = !RefuseNotHeldText(text);
        } else if (c != kCellTypeCol) {
            readable = ReadFloat(text, value) && FitsTheFile(c, value);
        }
        if (!readable) {
            // An unreadable cell count or temperature coefficient becomes empty, which StoreRow
            // later turns into "---". Other cells get their entry text back: "abc" typed over a
            // Pmax of "250.00" shows "250.00" again.
            grid_.SetCell(c, currentRow_, c == kCellsCol || c == kTempCoefCol ? "" : entryText_);
        } else if (c != kModelCol && c != kPriceCol && c != kLongCol && c != kShortCol) {
            // A value the fit depends on changed: the row is fitted again.
            MarkYet(currentRow_);
        }
    }
    // Moving within a row stores nothing, so a half-typed row is not filled with defaults. With
    // the outside data shown this changes only the row's own record, as StoreGridToDatabase
    // returns early in that mode.
    if (row != currentRow_) {
        StoreRow(currentRow_);
    }
    currentCol_ = col;
    currentRow_ = row;
    entryText_ = grid_.Cell(col, row);
}

void TModuleGridEditor::RefreshEntryText() {
    entryText_ = grid_.Cell(currentCol_, currentRow_);
}

// Works in two passes: first each cell is brought to a valid, formatted text, then the record is
// read from those texts. Grid and record thus agree on what was accepted.
void TModuleGridEditor::StoreRow(int r) {
    const int i = r - kFixedRows;
    if (i < 0 || i >= DataRows()) {
        return;
    }
    Tpvmodule& m = rows_[static_cast<std::size_t>(i)];
    // The model name decides whether a row exists. Without one the other cells are discarded, and
    // the next store leaves the module out.
    if (grid_.Cell(kModelCol, r).empty()) {
        ClearRow(r);
        m = ClearedRecord();
        return;
    }
    // The record the row showed: a value whose text is still what it showed
    // keeps its stored digits (the grid shows them rounded).
    const Tpvmodule before = m;
    const int decimals = currency_.DecimalPlaces;
    for (int c = kPriceCol; c < kColCount; ++c) {
        const std::string fallback = DefaultText(c);
        std::string text = grid_.Cell(c, r);
        if (c == kCellTypeCol) {
            // An unknown type name becomes the first type, so the search for its number further
            // down finds an entry.
            if (std::find(cellTypes_.begin(), cellTypes_.end(), text) == cellTypes_.end()) {
                grid_.SetCell(c, r, cellTypes_.front());
            }
            continue;
        }
        if (text.empty()) {
            text = fallback;
        }
        // A text equal to the default skips the check, which "---" would fail because it is no
        // number.
        if (text != fallback) {
            double value = 0.0;
            bool ok = c == kPriceCol ? text == "---" || EditorText::ReadSeparated(text, value)
                                     : ReadFloat(text, value) && FitsTheFile(c, value);
            // A count or side must be above 0 as shown (a whole number).
            if (ok && (c == kCellsCol || c == kLongCol || c == kShortCol) &&
                !(std::round(value) > Tpvmodule::kThreshold)) {
                ok = false;
            }
            if (!ok) {
                text = fallback;
            }
        }
        grid_.SetCell(c, r, text);
    }
    TRowState& state = states_[static_cast<std::size_t>(i)];
    // A newly typed row has empty states and gets "yet" and -1 here; a row that was shown keeps
    // its own.
    if (state.Adjusted != "OK") {
        state.Adjusted = "yet";
    }
    if (state.PhotonIndex.empty()) {
        state.PhotonIndex = "-1";
    }
    // The record takes its price from this text without separators, while the cell gets the
    // FormatNumber form that ShownText also gives. No price is kept as -1.
    std::string priceText = "-1";
    if (grid_.Cell(kPriceCol, r) != "---") {
        priceText = FormatDecimalText(EditorText::WithoutSeparators(grid_.Cell(kPriceCol, r)),
                                      decimals, "-1");
        double price = -1.0;
        ReadFloat(priceText, price);
        grid_.SetCell(kPriceCol, r, FormatNumber(price, decimals));
    }
    auto value = [&](int c) {
        double v = 0.0;
        ReadFloat(grid_.Cell(c, r), v);
        return v;
    };
    // Typed numbers take the form in which ShowRow shows them, "250" becoming "250.00", so that
    // the comparison with the earlier record below matches equal values. Of these columns only the
    // cell count can still hold "---".
    for (int c = kPmaxCol; c <= kShortCol; ++c) {
        if (grid_.Cell(c, r) != "---") {
            grid_.SetCell(c, r, DataText(value(c), c));
        }
    }
    if (grid_.Cell(kTempCoefCol, r) != "---") {
        grid_.SetCell(kTempCoefCol, r, DataText(value(kTempCoefCol), kTempCoefCol));
    }

    m.Valid = true;
    m.Maker = currentMaker_;
    m.Model = grid_.Cell(kModelCol, r);
    ReadFloat(priceText, m.Price);
    m.Pmax = value(kPmaxCol);
    m.Voc = value(kVocCol);
    m.Isc = value(kIscCol);
    m.Vpm = value(kVpmCol);
    m.Ipm = value(kIpmCol);
    if (grid_.Cell(kCellsCol, r) == "---") {
        // With the flag off the grid shows "---" whatever CellCount holds; the temperature
        // coefficient works the same way.
        m.HasCellCount = false;
        m.CellCount = 50;
    } else {
        m.HasCellCount = true;
        m.CellCount = value(kCellsCol);
    }
    m.LongSide = value(kLongCol);
    m.ShortSide = value(kShortCol);
    // Puts back the digits that rounding hid: a stored Pmax of 250.004 shows as "250.00", was just
    // read as 250, and becomes 250.004 again because its text still matches. This has to come
    // before the swaps, while each field still belongs to its own column.
    for (int c : {kPriceCol, kPmaxCol, kVocCol, kIscCol, kVpmCol, kIpmCol, kCellsCol, kLongCol,
                  kShortCol}) {
        if (before.Valid && grid_.Cell(c, r) == ShownText(before, c)) {
            *NumberOfColumn(m, c) = *NumberOfColumn(before, c);
        }
    }
    // The record keeps open-circuit voltage, short-circuit current and long side as the larger of
    // their pairs, whichever way they were typed: sides of 800 and 1600 are kept as 1600 and 800.
    // Only the record is turned round here; the cells keep the typed order until the row is shown
    // again.
    if (!(m.Voc >= m.Vpm)) {
        std::swap(m.Voc, m.Vpm);
    }
    if (!(m.Isc >= m.Ipm)) {
        std::swap(m.Isc, m.Ipm);
    }
    if (!(m.LongSide >= m.ShortSide)) {
        std::swap(m.LongSide, m.ShortSide);
    }
    const auto type = std::find(cellTypes_.begin(), cellTypes_.end(), grid_.Cell(kCellTypeCol, r));
    m.CellType = static_cast<int32_t>(type - cellTypes_.begin());
    if (grid_.Cell(kTempCoefCol, r) == "---") {
        m.HasTempCoef = false;
        m.TempCoef = -0.45;
    } else {
        m.HasTempCoef = true;
        // Keeps the hidden digits as the loop above does; that loop leaves this column out because
        // its value is assigned only here.
        m.TempCoef = before.Valid && grid_.Cell(kTempCoefCol, r) == ShownText(before, kTempCoefCol)
                         ? before.TempCoef
                         : value(kTempCoefCol);
    }
    m.Adjusted = state.Adjusted == "OK";
    m.PhotonIndex = static_cast<int32_t>(std::atoi(state.PhotonIndex.c_str()));
}

void TModuleGridEditor::StoreGridToDatabase() {
    if (mode_ == 1 || !MakerShown()) {
        return;
    }
    // Runs before the comparison below, so that the texts compared are formatted ones: an
    // untouched row comes out as ShowRow wrote it and does not count as an edit.
    for (int r = kFixedRows; r <= LastRow(); ++r) {
        StoreRow(r);
    }
    // The rows as they were shown: the maker's modules stay as stored, in
    // their place in the database.
    if (currentMaker_ == shownMaker_ && RowsSnapshot() == shownRows_) {
        return;
    }
    // The maker's modules take the place of its first one: an edit moves no
    // maker to the end of the database.
    std::vector<Tpvmodule>& modules = working_.Modules;
    // Stays at the end for a maker with no stored modules yet, whose rows are then appended.
    std::size_t at = modules.size();
    for (std::size_t i = 0; i < modules.size(); ++i) {
        if (modules[i].Valid && modules[i].Maker == currentMaker_) {
            at = i;
            break;
        }
    }
    // Old records are marked invalid, not erased, so the position found above still holds. With A,
    // B1, B2, C and maker B edited, the new rows go in at 1 and the old B1 and B2 remain behind
    // them, where ShowMakerModules and ListText skip them.
    for (Tpvmodule& m : modules) {
        if (m.Valid && m.Maker == currentMaker_) {
            m.Valid = false;
        }
    }
    std::vector<Tpvmodule> placed;
    for (const Tpvmodule& m : rows_) {
        if (m.Valid) {
            placed.push_back(m);
        }
    }
    modules.insert(modules.begin() + static_cast<std::ptrdiff_t>(at), placed.begin(), placed.end());
}

std::vector<std::string> TModuleGridEditor::RowsSnapshot() const {
    std::vector<std::string> texts;
    for (int r = kFixedRows; r <= LastRow(); ++r) {
        // Column 0 is left out as it holds only the row number. The states are added because a
        // changed fit mark appears in no cell and must still count as a change.
        for (int c = 1; c < kColCount; ++c) {
            texts.push_back(grid_.Cell(c, r));
        }
        const TRowState& state = states_[static_cast<std::size_t>(r - kFixedRows)];
        texts.push_back(state.Adjusted);
        texts.push_back(state.PhotonIndex);
    }
    return texts;
}

void TModuleGridEditor::SetCellType(const std::string& text) {
    // Compared before the cell is overwritten, so leaving the box with the same type keeps an "OK"
    // row as it is.
    if (grid_.Cell(kCellTypeCol, currentRow_) != text) {
        MarkYet(currentRow_);
    }
    grid_.SetCell(kCellTypeCol, currentRow_, text);
}

// ---- maker commands ----

void TModuleGridEditor::BeginAddMaker() {
    // AddMaker may end by selecting the maker already shown, when its name is entered again, and
    // that selection reads the rows from the database without storing them.
    if (mode_ == 0 && MakerShown()) {
        StoreGridToDatabase();
    }
}

void TModuleGridEditor::AddMaker(const std::string& name) {
    const auto& t = Texts().ModuleDB;
    if (name.empty()) {
        ShowInfo(t.AddMakerMsg1);
        return;
    }
    // Case is ignored, so "abc" is refused when "ABC" is listed; the maker found is then shown
    // instead.
    int index = makers_.IndexOfAnyCase(name);
    if (index >= 0) {
        ShowGridError(t.AddMakerMsg2);
    } else {
        makers_.Add(name);
        RebuildMakers();
        index = makers_.IndexOf(name);
    }
    SelectMaker(index);
}

bool TModuleGridEditor::CanRenameMaker() const {
    if (!MakerShown()) {
        ShowGridError(Texts().ModuleDB.ChgMakerMsg0);
        return false;
    }
    return true;
}

void TModuleGridEditor::RenameMaker(const std::string& name) {
    const auto& t = Texts().ModuleDB;
    if (name.empty()) {
        ShowInfo(t.AddMakerMsg1);
        return;
    }
    if (name == currentMaker_) {
        return;
    }
    if (makers_.IndexOfAnyCase(name) >= 0) {
        ShowGridError(t.AddMakerMsg2);
        return;
    }
    for (Tpvmodule& m : working_.Modules) {
        if (m.Valid && m.Maker == currentMaker_) {
            m.Valid = false;
        }
    }
    for (Tpvmodule& m : rows_) {
        m.Maker = name;
    }
    // Looked up by the old name, so this must come before currentMaker_ changes.
    const int index = makers_.IndexOf(currentMaker_);
    currentMaker_ = name;
    makers_.Replace(index, name);
    makers_.Select(makers_.IndexOf(name));
    RebuildMakers();
}

bool TModuleGridEditor::DeleteMaker() {
    const auto& t = Texts().ModuleDB;
    if (!MakerShown()) {
        ShowGridError(t.ChgMakerMsg0);
        return false;
    }
    if (!Confirm(currentMaker_ + "\r\n" + UnescapeNewlines(t.DelMakerMsg1))) {
        return false;
    }
    for (Tpvmodule& m : working_.Modules) {
        if (m.Maker == currentMaker_) {
            m.Valid = false;
        }
    }
    // SelectMaker below still finds the deleted name in currentMaker_ and stores the grid under
    // it. With the rows emptied nothing is put back; edited rows left standing would bring the
    // maker's modules back.
    EmptyDataRows();
    const int index = makers_.IndexOf(currentMaker_);
    makers_.Delete(index);
    int next = -1;
    if (!makers_.Empty()) {
        // The maker after the deleted one moves up to its index and is shown; after the last, the
        // one before it. Deleting index 4 of 5 leaves 4 makers and selects 3, and an empty list
        // gives -1.
        next = std::min(index, makers_.Count() - 1);
    }
    RebuildMakers();
    SelectMaker(next);
    return true;
}

// ---- row commands ----

void TModuleGridEditor::CopyRow() {
    // Takes the row's record, not its cell texts. Copying has no mode check, so a module can be
    // copied from the outside data and pasted after switching to the user's.
    const int i = currentRow_ - kFixedRows;
    if (i >= 0 && i < DataRows()) {
        clipboard_ = rows_[static_cast<std::size_t>(i)];
    }
}

void TModuleGridEditor::CutRow() {
    const int i = currentRow_ - kFixedRows;
    if (mode_ != 0 || !MakerShown() || i < 0 || i >= DataRows()) {
        return;
    }
    CopyRow();
    rows_[static_cast<std::size_t>(i)] = ClearedRecord();
    ClearRow(currentRow_);
    // Without this the emptied cell would look like an edit to CommitCell, which could write the
    // old number back into the cut row.
    RefreshEntryText();
}

void TModuleGridEditor::PasteRow() {
    const int i = currentRow_ - kFixedRows;
    if (mode_ != 0 || !MakerShown() || i < 0 || i >= DataRows()) {
        return;
    }
    Tpvmodule& m = rows_[static_cast<std::size_t>(i)];
    m = clipboard_;
    // The copied record may come from another maker; it joins the one shown.
    m.Maker = currentMaker_;
    if (m.Model.empty()) {
        ClearRow(currentRow_);
    } else {
        ShowRow(i);
    }
    RefreshEntryText();
}

bool TModuleGridEditor::InsertRow() {
    const int i = currentRow_ - kFixedRows;
    if (mode_ != 0 || !MakerShown() || i < 0 || i >= DataRows()) {
        return false;
    }
    // The last row drops off the end when the others move down, so the question comes only if it
    // holds a module.
    if (!grid_.Cell(kModelCol, LastRow()).empty() &&
        !Confirm(UnescapeNewlines(Texts().ModuleDB.InsMakerMsg0))) {
        return false;
    }
    // Goes from the bottom up, so each row is copied before the one above overwrites it. Cells,
    // state and record move together.
    for (int r = LastRow() - 1; r >= currentRow_; --r) {
        for (int c = kModelCol; c < kColCount; ++c) {
            grid_.SetCell(c, r + 1, grid_.Cell(c, r));
        }
        const auto k = static_cast<std::size_t>(r - kFixedRows);
        states_[k + 1] = states_[k];
        rows_[k + 1] = rows_[k];
        ClearRow(r);
        rows_[k] = ClearedRecord();
    }
    // Needed when the current row is the last one: the loop then makes no pass and has cleared
    // nothing.
    ClearRow(currentRow_);
    rows_[static_cast<std::size_t>(i)] = ClearedRecord();
    RefreshEntryText();
    return true;
}

bool TModuleGridEditor::DeleteRow() {
    const int i = currentRow_ - kFixedRows;
    if (mode_ != 0 || !MakerShown() || i < 0 || i >= DataRows()) {
        return false;
    }
    // The question names the number shown in column 0: grid row 2 is module row 1.
    if (!Confirm(std::to_string(currentRow_ - 1) + UnescapeNewlines(Texts().ModuleDB.DelMdlMsg0))) {
        return false;
    }
    DeleteGridRowCells(grid_, currentRow_);
    // Records and states move up exactly as the cells just did; otherwise the next store would
    // compare each row with its neighbour's record.
    for (auto k = static_cast<std::size_t>(i); k + 1 < rows_.size(); ++k) {
        rows_[k] = rows_[k + 1];
        states_[k] = states_[k + 1];
    }
    rows_.back() = ClearedRecord();
    states_.back() = TRowState();
    // Column 0 is fixed, so the numbers stay; the last row is empty.
    RefreshEntryText();
    return true;
}

// ---- files ----

void TModuleGridEditor::StoreBeforeFileWork() {
    if (mode_ == 0 && MakerShown()) {
        StoreGridToDatabase();
    }
}

std::string TModuleGridEditor::ImportModuleFile(const std::string& path,
                                                TModuleEditorFolders& folders) {
    // The folder is remembered even if the file is then refused.
    folders.ModuleData = FolderOf(path);
    Tpvmodule module;
    ModuleExchange::ImportMD0(working_, path, module);
    // The module goes into the working database only. Callers store the grid before this and show
    // the maker again afterwards.
    if (!module.Maker.empty() && makers_.IndexOf(module.Maker) < 0) {
        makers_.Add(module.Maker);
        RebuildMakers();
    }
    return module.Maker;
}

void TModuleGridEditor::ImportChosenFile(const std::string& path, TModuleEditorFolders& folders) {
    if (mode_ != 0) {
        return;
    }
    // The rows typed since the last store must not be lost when the shown
    // maker is read again.
    StoreBeforeFileWork();
    const std::string maker = ImportModuleFile(path, folders);
    // The same maker is shown again from the database.
    currentMaker_.clear();
    SelectMaker(makers_.IndexOf(maker));
}

void TModuleGridEditor::DropFiles(const std::vector<std::string>& paths,
                                  TModuleEditorFolders& folders) {
    if (mode_ != 0) {
        return;
    }
    StoreBeforeFileWork();
    std::string maker;
    for (const std::string& path : paths) {
        if (IsMD0(path)) {
            maker = ImportModuleFile(path, folders);
        }
    }
    // With maker A shown and edited, files for A and then B may be dropped. If A were still the
    // current maker, selecting B could store the grid's older rows over A's imported modules.
    currentMaker_.clear();
    // The last .MD0 file decides: if it was refused, or none was among the paths, no maker is
    // selected.
    SelectMaker(maker.empty() ? -1 : makers_.IndexOf(maker));
}

bool TModuleGridEditor::CanExport(TExportChoice choice) const {
    const auto& t = Texts().ModuleDB;
    if (choice == TExportChoice::Row && grid_.Cell(kModelCol, currentRow_).empty()) {
        ShowGridError(t.ExptMsg0);
        return false;
    }
    if (choice == TExportChoice::Maker && makers_.Text().empty()) {
        ShowGridError(t.ExptMsg1);
        return false;
    }
    return true;
}

ModuleExchange::TExportCount TModuleGridEditor::Export(TExportChoice choice,
                                                       const std::string& folder) {
    // What the grid shows is what is exported.
    StoreBeforeFileWork();
    ModuleExchange::TExportCount count;
    switch (choice) {
    case TExportChoice::Row:
        count = ModuleExchange::ExportModuleMD0(working_, folder, makers_.Text(),
                                                grid_.Cell(kModelCol, currentRow_));
        break;
    case TExportChoice::Maker:
        count = ModuleExchange::ExportMakerMD0(working_, folder, currentMaker_);
        break;
    case TExportChoice::All:
        count = ModuleExchange::ExportAllMD0(working_, folder);
        break;
    }
    if (count.failed == 0) {
        ShowInfo(Texts().ModuleDB.ExptMsg3);
    } else {
        Message::ShowFileNotWritten(count.firstFailed, count.firstError);
    }
    return count;
}

bool TModuleGridEditor::CanWriteList(bool makerOnly) const {
    if (makerOnly && makers_.Text().empty()) {
        ShowGridError(Texts().ModuleDB.ChsMakerMsg0);
        return false;
    }
    return true;
}

std::string TModuleGridEditor::ListText(bool makerOnly) const {
    const auto& t = Texts().ModuleDB;
    std::string text =
        t.MdlKomoku0 + t.Price + "[" + currency_.CurrencyName + "]" + t.MdlKomoku1 + "\n";
    const std::string maker = makers_.Text();
    for (const Tpvmodule& m : working_.Modules) {
        if (!m.Valid || m.Model.empty()) {
            continue;
        }
        // The full list leaves out modules without a maker; the other takes only those whose maker
        // is exactly the selected one. Lines follow the order of the database.
        if (makerOnly ? m.Maker == maker : !m.Maker.empty()) {
            m.WriteCsvLine(text, currency_.DecimalPlaces, cellTypes_);
        }
    }
    return text;
}

bool TModuleGridEditor::WriteList(const std::string& path, bool workbook, bool makerOnly,
                                  TModuleEditorFolders& folders) {
    folders.Csv = FolderOf(path);
    // Must come before ListText, which reads the working database and not the grid.
    StoreBeforeFileWork();
    const std::string bytes = Platform::Codec::FromUtf8(ListText(makerOnly));
    // The user's file, written as every file of the program: a link is
    // written through, a read-only file refused, and a failed write keeps
    // the file that stood there. Every failure names the file and why.
    const auto write = [&bytes](const std::string& file) {
        // Reset so that a failure which sets no code is not reported with one left over from an
        // earlier call.
        errno = 0;
        if (Platform::Files::WriteFileAtomically(file, bytes)) {
            return true;
        }
        Message::ShowFileNotWritten(file, errno);
        return false;
    };
    return workbook ? WriteWorkbookThroughCsv(path, write) : write(path);
}
