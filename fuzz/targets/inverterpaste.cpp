// Text pasted into a cell of the inverter database editor, as the window does
// it: the clipboard text into the current cell (cut to what the cell holds),
// the cell left, then OK, which commits the maker's rows and writes the
// user's table. The first input byte chooses the cell: its low five bits the
// column, the next the row (an inverter's row or the first empty one), and
// the top bit whether the cell is left along its row or to the next row.
// Whatever the text, every number the table holds is finite, and the table
// written reads back with the same inverters, texts and numbers (within the
// file's three decimals).

#include "fuzz/fuzztarget.h"

#include "equipment/editorcells.h"
#include "equipment/invertergrid.h"
#include "platform/codec.h"

#include <cmath>
#include <filesystem>

namespace FuzzInverterPaste {

using G = TInverterGridEditor;

class TCells : public IEditorCells {
public:
    TCells(int cols, int rows) : cols_(cols) { SetRowCount(rows); }
    int ColCount() const override { return cols_; }
    int RowCount() const override { return static_cast<int>(cells_.size()); }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return G::kFixedRows; }
    std::string Cell(int col, int row) const override {
        return Inside(col, row) ? cells_[Slot(row)][Slot(col)] : std::string();
    }
    void SetCell(int col, int row, const std::string& text) override {
        if (Inside(col, row)) {
            cells_[Slot(row)][Slot(col)] = text;
        }
    }
    void SetRowCount(int rows) override {
        cells_.resize(Slot(rows), std::vector<std::string>(Slot(cols_)));
    }

private:
    static std::size_t Slot(int i) { return static_cast<std::size_t>(i); }
    bool Inside(int col, int row) const {
        return col >= 0 && col < cols_ && row >= 0 && row < RowCount();
    }
    int cols_;
    std::vector<std::vector<std::string>> cells_;
};

Tinv Inverter(const std::string& maker, const std::string& model, double power) {
    Tinv v(0.95, -1.0);
    v.Maker = maker;
    v.Model = model;
    v.Price = 180000;
    v.NominalAcPower = power;
    v.NominalDcVoltage = 320;
    v.NominalAcVoltage = 202;
    v.Frequency = "50/60";
    v.StagePower[0] = 0.5;
    v.StageEfficiency[0] = 0.9;
    v.InputType = 1;
    v.Validate();
    return v;
}

std::vector<const Tinv*> Active(const Tinv_DataBase& table) {
    std::vector<const Tinv*> found;
    for (const Tinv& v : table.Inverters) {
        if (v.Active) {
            found.push_back(&v);
        }
    }
    return found;
}

bool SameNumber(double a, double b) {
    return std::abs(a - b) <= 0.0005 + 1e-12 * std::abs(a);
}

void Read(std::string_view data) {
    namespace fs = std::filesystem;
    const unsigned char mode = Fuzz::Selector(data);
    const int col = 1 + (mode & 31) % (G::kColCount - 1);
    const int row = G::kFixedRows + ((mode >> 5) & 3);
    const bool alongRow = (mode & 0x80) == 0;

    const fs::path root = Fuzz::ScratchPath(".inverters");
    std::error_code error;
    fs::create_directories(root / "user", error);
    fs::create_directories(root / "program", error);
    const TEquipmentFolders folders{(root / "user").string(), (root / "program").string()};
    {
        Tinv_DataBase table;
        table.Inverters = {Inverter("Acme", "A-55", 5.5), Inverter("Acme", "A-40", 4.0),
                           Inverter("Zeta", "Z-1", 9.9)};
        VSM_FUZZ_CHECK(table.SaveFile(folders.User + "/" + Tinv_DataBase::kFileName));
    }
    TCells cells(G::kColCount, G::kShownRows + G::kFixedRows);
    G editor(cells, TCurrency("円", 0));
    editor.Load(false, folders);
    editor.SetupGrid();
    editor.SwitchTable(0);
    editor.LeaveCell(col, row);
    // The clipboard's text comes as UTF-8.
    editor.PasteCell(Platform::Codec::SanitizeUtf8(data));
    editor.LeaveCell(alongRow ? (col == 1 ? 2 : 1) : col, alongRow ? row : row + 1);
    editor.LeaveCell(1, G::kFixedRows + 5);

    if (editor.CommitAndSave(folders)) {
        Tinv_DataBase reread;
        reread.Load(folders);
        const std::vector<const Tinv*> kept = Active(editor.Standard());
        const std::vector<const Tinv*> read = Active(reread);
        VSM_FUZZ_CHECK(kept.size() == read.size());
        for (std::size_t i = 0; i < kept.size() && i < read.size(); ++i) {
            Tinv a = *kept[i];
            Tinv b = *read[i];
            VSM_FUZZ_CHECK(a.Maker == b.Maker && a.Model == b.Model);
            VSM_FUZZ_CHECK(a.Frequency == b.Frequency && a.InputType == b.InputType);
            for (int c = 0; c < Tinv_DataBase::kColumnCount; ++c) {
                const double* x = Tinv_DataBase::NumberField(a, c);
                const double* y = Tinv_DataBase::NumberField(b, c);
                if (x && y) {
                    VSM_FUZZ_CHECK(std::isfinite(*x) && SameNumber(*x, *y));
                }
            }
        }
    }
    fs::remove_all(root, error);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    // Mode bytes: column c is (c - 1) + 32 * (row - 2), 128 for leaving the
    // cell to the next row.
    seed("model", std::string(1, '\x00') + "A-70 \"Pro\", outdoor");
    seed("price", std::string(1, '\x01') + "1,234,567.89");
    seed("voltage-next-row", std::string(1, '\x82') + "1e300");
    seed("frequency", std::string(1, '\x0d') + "60Hz");
    seed("efficiency", std::string(1, '\x0e') + "0.9999");
    seed("new-row-model", std::string(1, '\x40') + "形式" + std::string(20, 'y'));
    seed("lines", std::string(1, '\x00') + "two\r\nlines,\"and\"\n");
    seed("input-type", std::string(1, '\x09') + "マルチストリング方式");
}

} // namespace FuzzInverterPaste

VSM_FUZZ_TARGET(inverterpaste, FuzzInverterPaste::Read, FuzzInverterPaste::Seeds)
