#pragma once
// The rules of the module database editor apart from its window: the grid of
// one maker's modules over the editor's copy of the database (what a cell
// takes when it is left, how a row becomes a record, the maker and row
// commands, the switch to the outside publisher's data, import, export and
// the module list). The window shows the cells and asks for names, folders
// and files; the rules hold everything else and show their messages through
// the message interface.
//
// Grid rows 0 and 1 are the header, rows 2 on hold the row records 0 on; the
// grid has 999 data rows, or as many as the shown maker has modules. Each row
// also carries its adjusted mark ("OK", "yet" or empty) and the entry of the
// outside data it came from, as texts.

#include "core/currency.h"
#include "equipment/editorcells.h"
#include "equipment/makerlist.h"
#include "equipment/moduledatabase.h"
#include "equipment/moduleexchange.h"

#include <string>
#include <vector>

// The folders the editor's file dialogs start in, kept by the program
// between runs; the editor stores the chosen file's folder back.
struct TModuleEditorFolders {
    std::string ModuleData; // .MD0 import
    std::string Csv;        // module list output
};

class TModuleGridEditor {
public:
    enum : int {
        kNumberCol = 0,
        kModelCol = 1,
        kPriceCol = 2,
        kPmaxCol = 3,
        kVocCol = 4,
        kIscCol = 5,
        kVpmCol = 6,
        kIpmCol = 7,
        kCellsCol = 8,
        kLongCol = 9,
        kShortCol = 10,
        kCellTypeCol = 11,
        kTempCoefCol = 12,
        kColCount = 13,
        kFixedRows = 2,
        kShownRows = 999,
    };
    struct TRowState {
        std::string Adjusted;    // "OK", "yet", or empty for an empty row
        std::string PhotonIndex; // the record's PhotonIndex as text
    };
    enum class TExportChoice { Row = 0, Maker = 1, All = 2 };

    // The cell types in the order of their numbers, from the string table.
    static std::vector<std::string> CellTypeNames();

    TModuleGridEditor(IEditorCells& grid, TCurrency currency, const Tpv* photon);

    // ---- database ----
    Tpv& Working() { return working_; }
    const Tpv& Working() const { return working_; }
    // The user's database into the working copy (Tpv::LoadFromFile).
    void Load(const TEquipmentFolders& folders);
    // Stores the grid (standard data with a maker shown) and writes the
    // working database to the user's MODULE.MDL; false when that failed.
    bool SaveDatabase(const TEquipmentFolders& folders);

    // ---- grid ----
    int Mode() const { return mode_; }
    const std::string& CurrentMaker() const { return currentMaker_; }
    const TMakerList& Makers() const { return makers_; }
    bool GridEnabled() const { return !currentMaker_.empty(); }
    bool Editable() const { return mode_ == 0; }
    int DataRows() const { return static_cast<int>(rows_.size()); }
    int LastRow() const { return kFixedRows + DataRows() - 1; }
    const Tpvmodule& RowRecord(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    const TRowState& RowState(int row) const;
    const Tpvmodule& RowClipboard() const { return clipboard_; }
    int CurrentCol() const { return currentCol_; }
    int CurrentRow() const { return currentRow_; }
    const std::string& EntryText() const { return entryText_; }

    // Header texts of rows 0 and 1 and the row numbers of column 0.
    void SetGridHeaders();
    // The database switch: 0 the user's data, 1 the outside publisher's
    // (read-only; only when given). The makers are listed and the first shown.
    void SwitchDatabase(int item);
    // Selecting an entry of the maker list (-1 for none) and showing it; the
    // rows of the maker being left are stored first.
    void SelectMaker(int index);
    void ShowMakerModules();
    void ShowRow(int index);
    std::vector<std::string> RowsSnapshot() const;
    // A number column's text as ShowRow shows the record's value.
    std::string ShownText(const Tpvmodule& m, int col) const;
    // The record's value a number column shows (the price, the data sheet,
    // the sizes, the temperature coefficient); nullptr for another column.
    static double* NumberOfColumn(Tpvmodule& m, int col);
    static const double* NumberOfColumn(const Tpvmodule& m, int col);
    // The current cell moves: the cell being left is checked, a row being left
    // stored.
    void CommitCell(int col, int row);
    // The current cell's text when it became current, again (after a command
    // that changed it).
    void RefreshEntryText();
    void StoreRow(int row);
    void StoreGridToDatabase();
    // The cell-type box was left with this text in the current row.
    void SetCellType(const std::string& text);

    // ---- maker commands (the window asks for the names) ----
    // Before the name dialog of a new maker.
    void BeginAddMaker();
    void AddMaker(const std::string& name);
    // False (ChgMakerMsg0) when no maker is shown: no name dialog then.
    bool CanRenameMaker() const;
    void RenameMaker(const std::string& name);
    // Asks first; false when nothing was deleted.
    bool DeleteMaker();

    // ---- row commands on the current row ----
    void CopyRow();
    void CutRow();
    void PasteRow();
    // Ask first when the last row holds a module; false when cancelled.
    bool InsertRow();
    bool DeleteRow();

    // ---- files ----
    // One .MD0 file into the working database; its maker joins the list. The
    // maker read, empty when the file was refused.
    std::string ImportModuleFile(const std::string& path, TModuleEditorFolders& folders);
    // The import button's file, shown afterwards.
    void ImportChosenFile(const std::string& path, TModuleEditorFolders& folders);
    // Dropped files: every .MD0 among them is imported, then the maker of the
    // last one shown. Nothing with the outside data shown.
    void DropFiles(const std::vector<std::string>& paths, TModuleEditorFolders& folders);
    // The checks before the folder dialog of an export (ExptMsg0, ExptMsg1).
    bool CanExport(TExportChoice choice) const;
    // Exports into the folder; ExptMsg3 when every file was written, else
    // that the first file that failed cannot be written and why. The counts.
    ModuleExchange::TExportCount Export(TExportChoice choice, const std::string& folder);
    // ChsMakerMsg0 when the maker's list is asked for and none is chosen.
    bool CanWriteList(bool makerOnly) const;
    // The module list as CSV, or as a workbook through a temporary CSV.
    // False after saying that the file cannot be written and why.
    bool WriteList(const std::string& path, bool workbook, bool makerOnly,
                   TModuleEditorFolders& folders);
    // The list's text: the header and one line per module.
    std::string ListText(bool makerOnly) const;

private:
    const Tpv& Shown() const { return mode_ == 1 && photon_ ? *photon_ : working_; }
    bool MakerShown() const { return !currentMaker_.empty(); }
    Tpvmodule ClearedRecord() const;
    void ClearRow(int row);
    void EmptyDataRows();
    void ResizeRows(int dataRows);
    void RebuildMakers();
    void MarkYet(int row);
    // Stores the grid when the user's data are shown, as every command that
    // reads the working database does first.
    void StoreBeforeFileWork();

    IEditorCells& grid_;
    TCurrency currency_;
    const Tpv* photon_;
    Tpv working_;
    std::string loadedRecords_; // the records as Load read them
    int mode_ = 0;
    std::string currentMaker_;
    std::string entryText_;
    TMakerList makers_;
    std::vector<Tpvmodule> rows_;
    std::vector<TRowState> states_;
    // The maker and the rows (texts and states) as last shown: a store that
    // finds them so changes nothing.
    std::string shownMaker_;
    std::vector<std::string> shownRows_;
    Tpvmodule clipboard_;
    int currentCol_ = 1;
    int currentRow_ = 2;
    std::vector<std::string> cellTypes_;
};
