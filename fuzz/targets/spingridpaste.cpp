// Text pasted into a spin grid (the polyline editor's points, the viewpoint
// list), which sizes the table to the text: one row per line, each line's
// values in its columns from the first. The first input byte chooses the
// number of value columns (1 to 8). Whatever the text, there is one row per
// line and none for a text without a line (the grid is left as it was), no
// row holds more values than the columns, and every value is the line's.

#include "fuzz/fuzztarget.h"

#include "core/gridtext.h"

namespace FuzzSpinGridPaste {

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    const int columns = 1 + (mode & 7);
    const std::string text(data);
    const std::vector<std::vector<std::string>> rows = TablePasteRows(text, columns);
    const std::vector<std::string> lines = SplitTextLines(text);
    VSM_FUZZ_CHECK(rows.size() == lines.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        VSM_FUZZ_CHECK(rows[i].size() <= static_cast<std::size_t>(columns));
        const std::vector<std::string> values = SplitCommaText(lines[i]);
        VSM_FUZZ_CHECK(rows[i].size() == std::min(values.size(), rows[i].size()));
        for (std::size_t k = 0; k < rows[i].size(); ++k) {
            VSM_FUZZ_CHECK(rows[i][k] == values[k]);
        }
    }
    // The table copied (as the grid's copy writes it) pastes back the same.
    std::string copied;
    for (const std::vector<std::string>& row : rows) {
        copied += JoinCommaText(row) + "\r\n";
    }
    const std::vector<std::vector<std::string>> again = TablePasteRows(copied, columns);
    VSM_FUZZ_CHECK(again.size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row without values is copied as one empty value.
        VSM_FUZZ_CHECK(again[i] == rows[i] ||
                       (rows[i].empty() && again[i] == std::vector<std::string>{""}));
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("points", std::string(1, '\x02') + "0.00,0.00,0.00\r\n12.50,3.25,1.00\r\n---,,\r\n");
    seed("viewpoints", std::string(1, '\x07') + "6,21,12,0,180.00,30.00,0,0\r\n1,1\r\n");
    seed("quoted", std::string(1, '\x01') + "\"a,b\",\"c\"\"d\"\r\n\"\"\r\n\n\r\r\n");
    seed("empty", std::string(1, '\x02'));
}

} // namespace FuzzSpinGridPaste

VSM_FUZZ_TARGET(spingridpaste, FuzzSpinGridPaste::Read, FuzzSpinGridPaste::Seeds)
