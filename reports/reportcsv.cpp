/*
 * Lays out a report's headings and data in a temporary TCsv table and writes it to a file. The two
 * Add methods share a row counter that each moves past what it wrote, so sections stack in the
 * order they are called. Quoting is applied from column 1 on.
 */
#include "reports/reportcsv.h"

#include "core/csv.h"
#include "reports/chohyo.h"

// The text 6" pipe becomes "6"" pipe", while plain text comes back unchanged.
std::string ReportCsvCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
    return out;
}

bool WriteReportCsv(TCsv& table, const std::string& fileName, int mode) {
    if (mode == 0) {
        return table.SaveToFile(fileName);
    }
    if (mode == 1) {
        return table.AppendToFile(fileName);
    }
    return true;
}

// Titles and units take one row each; without columns the counter stays put and no blank rows
// appear.
void Tchohyo::AddHeadingRows(TCsv& table, int& row) const {
    if (columns.empty()) {
        return;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        const TFieldConfig& setting = columns[i];
        const int c = static_cast<int>(i);
        table.SetCell(c, row, i == 0 ? setting.GetTitle() : ReportCsvCell(setting.GetTitle()));
        table.SetCell(c, row + 1, i == 0 ? setting.GetUnit() : ReportCsvCell(setting.GetUnit()));
    }
    row += 2;
}

void Tchohyo::AddDataRows(TCsv& table, int& row) const {
    if (columnCount <= 0 || rowCount <= 0) {
        return;
    }
    for (int c = 0; c < columnCount; ++c) {
        for (int r = 0; r < rowCount; ++r) {
            const std::string text = GetCellText(c, r);
            table.SetCell(c, row + r, c == 0 ? text : ReportCsvCell(text));
        }
    }
    row += rowCount;
}

// Calling this with mode 0 and then SaveDataCSV with mode 1 on the same file puts the data below
// the headings.
bool Tchohyo::SaveHeadingCSV(const std::string& fileName, int mode) {
    TCsv table;
    int row = 0;
    AddHeadingRows(table, row);
    return WriteReportCsv(table, fileName, mode);
}

bool Tchohyo::SaveDataCSV(const std::string& fileName, int mode) {
    TCsv table;
    int row = 0;
    AddDataRows(table, row);
    return WriteReportCsv(table, fileName, mode);
}

bool Tchohyo::SaveTableCSV(const std::string& fileName) {
    TCsv table;
    int row = 0;
    AddHeadingRows(table, row);
    AddDataRows(table, row);
    return WriteReportCsv(table, fileName, 0);
}
