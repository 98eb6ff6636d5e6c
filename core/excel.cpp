#include "excel.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <xlsxwriter.h>

#include "platform/codec.h"

namespace {

using TRow = std::vector<std::string>;

// Lines end at CR, LF or CR LF; a zero byte ends the text.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    const std::size_t n = text.find('\0') == std::string::npos ? text.size() : text.find('\0');
    bool pending = false;
    while (i < n) {
        const char c = text[i++];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i < n && text[i] == '\n') ++i;
            lines.push_back(line);
            line.clear();
            pending = false;
        } else {
            line += c;
            pending = true;
        }
    }
    if (pending) lines.push_back(line);
    return lines;
}

// Commas only separate; a field opened by a quote runs to the next lone quote
// (two quotes stand for one); text after a closing quote starts a field of its
// own; a trailing comma adds an empty field. Works on UTF-8, so a multi-byte
// character never ends a field.
TRow SplitFields(const std::string& line) {
    TRow row;
    if (line.empty()) return row;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        std::string field;
        if (i < n && line[i] == '"') {
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            row.push_back(field);
            if (i >= n) return row;
            if (line[i] == ',') {
                ++i;
                if (i >= n) {
                    row.emplace_back();
                    return row;
                }
            }
            continue;  // text after the closing quote is a field of its own
        }
        const std::size_t comma = line.find(',', i);
        if (comma == std::string::npos) {
            row.push_back(line.substr(i));
            return row;
        }
        row.push_back(line.substr(i, comma - i));
        i = comma + 1;
        if (i >= n) {
            row.emplace_back();
            return row;
        }
    }
}

// An optional sign, digits, one point, digits; stops at the first misfit, as a
// stream extraction does. Nothing readable gives 0.
double ReadLeadingNumber(const std::string& text) {
    std::istringstream in(text);
    double value = 0.0;
    if (!(in >> value)) return 0.0;
    return value;
}

}  // namespace

TExcel::TExcel(std::string targetPath, std::string sourcePath)
    : targetPath_(std::move(targetPath)), sourcePath_(std::move(sourcePath)) {}

bool TExcel::IsNumeric(const std::string& text) {
    if (text.find_first_not_of(".-0123456789") != std::string::npos) return false;
    const std::size_t minus = text.rfind('-');
    return minus == std::string::npos || minus + 1 != text.size();
}

bool TExcel::ConvertCsv() {
    std::string bytes;
    {
        std::ifstream in(sourcePath_, std::ios::binary);
        if (!in) return false;
        std::ostringstream all;
        all << in.rdbuf();
        bytes = all.str();
    }
    std::vector<TRow> table;
    for (const std::string& line : SplitLines(Platform::Codec::ToUtf8(bytes)))
        table.push_back(SplitFields(line));
    std::remove(sourcePath_.c_str());

    lxw_workbook* book = workbook_new(targetPath_.c_str());
    if (book == nullptr) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "sheet1");
    bool written = sheet != nullptr;
    for (std::size_t i = 0; written && i < table.size() && i < LXW_ROW_MAX; ++i) {
        for (std::size_t j = 0; j < table[i].size() && j < LXW_COL_MAX; ++j) {
            const std::string& field = table[i][j];
            if (field.empty()) continue;
            const auto row = static_cast<lxw_row_t>(i);
            const auto col = static_cast<lxw_col_t>(j);
            const lxw_error e = IsNumeric(field)
                                    ? worksheet_write_number(sheet, row, col,
                                                             ReadLeadingNumber(field), nullptr)
                                    : worksheet_write_string(sheet, row, col, field.c_str(),
                                                             nullptr);
            if (e != LXW_NO_ERROR && e != LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) written = false;
        }
    }
    const bool closed = workbook_close(book) == LXW_NO_ERROR;
    return written && closed;
}
