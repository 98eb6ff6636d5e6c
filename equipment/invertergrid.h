#pragma once
// The rules of the inverter database editor apart from its window: the grid
// of one maker's inverters (43 columns, grid column c showing file column
// Tinv_DataBase::GetFieldColumn(c)) over the user's table, what a cell takes
// when it is left, how rows are tidied and committed as records, the maker
// and line commands and the switch to the outside publisher's table. The
// window measures columns, asks for names and places the input-type box; the
// rules show their messages through the message interface.
//
// Rows 0 and 1 are the header, rows 2 on the data rows: 999, or as many as
// the shown maker has inverters.

#include "core/currency.h"
#include "equipment/editorcells.h"
#include "equipment/inverterdatabase.h"
#include "equipment/makerlist.h"

#include <string>

class TInverterGridEditor {
public:
    enum : int {
        kModelCol = 1,
        kPriceCol = 2,
        kInputTypeCol = 10,
        kFrequencyCol = 14,
        kEfficiencyCol = 15,
        kColCount = Tinv_DataBase::kColumnCount,
        kFixedRows = 2,
        kShownRows = 999,
        kPasteBytes = 199,
    };

    // photon: the outside publisher's table is loaded beside the user's.
    TInverterGridEditor(IEditorCells& grid, TCurrency currency);

    // The user's table, and with photon the outside one.
    void Load(bool photon, const TEquipmentFolders& folders);
    Tinv_DataBase& Standard() { return standard_; }
    Tinv_DataBase& Photon() { return photon_; }
    // Commits the current maker and writes the user's table (a table whose
    // reading dropped lines kept as <name>.damaged first); false when the
    // file could not be written.
    bool CommitAndSave(const TEquipmentFolders& folders);
    // The shown maker's rows committed; false, with the models named, when a
    // row cannot be kept (the grid keeps it to be finished).
    bool CommitShown();

    int ShownTable() const { return shownTable_; }
    const std::string& CurrentMaker() const { return currentMaker_; }
    const TMakerList& Makers() const { return makers_; }
    bool GridEnabled() const { return !makers_.Text().empty(); }
    int DataRows() const { return dataRows_; }
    int LastRow() const { return kFixedRows + dataRows_ - 1; }
    int CurrentCol() const { return currentCol_; }
    int CurrentRow() const { return currentRow_; }
    const std::string& EntryText() const { return entryText_; }

    // The texts of the two input types (PcsInputType Single, Multi).
    static std::vector<std::string> InputTypeNames();
    // Columns of text rather than numbers.
    static bool IsTextColumn(int col) {
        return col == kModelCol || col == kInputTypeCol || col == kFrequencyCol;
    }
    // Decimals of a number column as shown (the price: the currency's).
    int Decimals(int col) const;
    // The typed character passes the column's key filter (0: swallowed).
    static void FilterKey(int col, const std::string& cellText, char& key);

    // Titles, the currency of the price and the row numbers.
    void SetupGrid();
    // The switch: 0 the user's table (editable), 1 the outside one.
    void SwitchTable(int item);
    void FillMakers();
    // Selecting an entry of the maker list (-1 for none) and showing it; the
    // maker being left is committed first.
    void SelectMaker(int index);
    void FillGrid();
    // The maker's rows into its records; the models of the rows that cannot
    // be kept (no efficiency), which are left out. Rows shown and left as
    // they were keep their records as stored.
    std::vector<std::string> CommitGrid(const std::string& maker);
    void NormalizeRow(int row);
    // The current cell moves: the cell being left is checked, a row being
    // left tidied.
    void LeaveCell(int col, int row);
    // The input-type box was left with this text.
    void SetInputType(const std::string& text);

    // ---- maker commands (the window asks for the names) ----
    void BeginAddMaker();
    void AddMaker(const std::string& name);
    bool CanRenameMaker() const;
    void RenameMaker(const std::string& name);
    bool DeleteMaker();

    // ---- cell and line commands on the current cell ----
    std::string CutCell();
    std::string CopyCell() const;
    // The text's first line, cut to kPasteBytes in the code page and shown as
    // the code page holds it.
    void PasteCell(const std::string& text);
    bool InsertLine();
    bool DeleteLine();

private:
    const Tinv_DataBase& Shown() const { return shownTable_ == 1 ? photon_ : standard_; }
    void ClearDataCells();
    void SetDataRows(int rows);
    std::string NumberText(double value, int col) const;
    // The texts of a row's cells after the row number.
    std::vector<std::string> RowTexts(int row) const;

    struct TFilledRow {
        std::vector<std::string> texts;
        Tinv record;
    };

    IEditorCells& grid_;
    TCurrency currency_;
    Tinv_DataBase standard_;
    Tinv_DataBase photon_;
    int shownTable_ = 0;
    std::string currentMaker_;
    std::string entryText_;
    TMakerList makers_;
    int dataRows_ = 0;
    int currentCol_ = 1;
    int currentRow_ = 2;
    // The current maker's rows as the grid was filled with them.
    std::vector<TFilledRow> filled_;
};
