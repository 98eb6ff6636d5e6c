// Comma-separated files: reading with every option, the cell queries, and a
// save that reads back.

#include "fuzz/fuzztarget.h"

#include "core/csv.h"

#include <cstdio>

namespace FuzzCsv {

// Loads the input as a table under options taken from the first byte, queries its cells, then
// saves it and loads the copy. Bit 0 of that byte turns on TrailingEmptyField, bit 1 Quoted, and
// bit 2 swaps the comment character. Seeds prefixes each table with the mode that suits its text.
void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    Fuzz::TInputFile input(data, ".csv");
    TCsv csv;
    if (mode & 1) {
        csv.options.insert(TCsv::TrailingEmptyField);
    }
    if (mode & 2) {
        csv.options.insert(TCsv::Quoted);
    }
    csv.commentChar = (mode & 4) ? ';' : '#';
    if (!csv.LoadFromFile(input.Path())) {
        // A failed load must not leave rows behind.
        VSM_FUZZ_CHECK(csv.GetRowCount() == 0);
        return;
    }
    for (int row = 0; row < csv.GetRowCount(); ++row) {
        const int columns = csv.GetColCount(row);
        VSM_FUZZ_CHECK(columns >= 0);
        // The bound is inclusive on purpose: the last pass asks for the cell one past the row's
        // end.
        for (int column = 0; column <= columns; ++column) {
            csv.GetCell(column, row);
        }
    }
    csv.GetCell(-1, -1);
    // Cell (0, 0) is asked for even when the table has no rows.
    csv.LookupInt(csv.GetCell(0, 0), 1);
    const std::string saved = Fuzz::ScratchPath(".saved.csv");
    if (csv.SaveToFile(saved)) {
        TCsv back;
        back.options = csv.options;
        back.commentChar = csv.commentChar;
        back.LoadFromFile(saved);
    }
    std::remove(saved.c_str());
}

void Seeds(const Fuzz::TSeedSink& seed) {
    TCsv table;
    table.options.insert(TCsv::Quoted);
    table.SetCell(0, 0, "Maker");
    table.SetCell(1, 0, "Model, \"quoted\"");
    table.SetCell(0, 1, "敷地");
    table.SetCell(1, 1, "12");
    const std::string path = Fuzz::ScratchPath(".seed.csv");
    table.SaveToFile(path);
    const std::string written = Fuzz::FileBytes(path);
    std::remove(path.c_str());
    // Mode 2 sets Quoted, matching the option the table was written with.
    seed("quoted-table", '\2' + written);
    seed("plain-with-comment",
         std::string(1, '\1') + "# head\r\na,b,\r\nc,,d\r\n\r\nafter,gap\r\n");
}

} // namespace FuzzCsv

VSM_FUZZ_TARGET(csv, FuzzCsv::Read, FuzzCsv::Seeds)
