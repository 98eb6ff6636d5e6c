#include "excel.h"

#include "core/folders.h"
#include "core/writereason.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <vector>

#include <xlsxwriter.h>

#include "platform/codec.h"
#include "platform/files.h"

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

// The whole text read as a decimal number in the C locale.
bool ReadWholeNumber(const std::string& text, double& value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    if (!(in >> value)) return false;
    return in.peek() == std::char_traits<char>::eof();
}

}  // namespace

TExcel::TExcel(std::string targetPath, std::string sourcePath)
    : targetPath_(std::move(targetPath)), sourcePath_(std::move(sourcePath)) {}

bool TExcel::IsNumeric(const std::string& text) {
    if (text.empty() || text.find_first_not_of(".-0123456789") != std::string::npos) return false;
    const std::size_t minus = text.rfind('-');
    if (minus != std::string::npos && minus + 1 == text.size()) return false;
    // Only a text that reads whole: "1-2" or "1.2.3" would lose the rest.
    double value = 0.0;
    return ReadWholeNumber(text, value);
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

    // Cells past the sheet's limits would be lost without a word.
    if (table.size() > static_cast<std::size_t>(LXW_ROW_MAX)) return false;
    for (const TRow& row : table) {
        if (row.size() > static_cast<std::size_t>(LXW_COL_MAX)) return false;
    }

    // Written under a temporary name beside the target and renamed over it
    // once the workbook closed soundly, so a failure keeps an existing file.
    const Platform::Files::TWriteTarget target = Platform::Files::ResolveWriteTarget(targetPath_);
    if (target.Error != 0) {
        errno = target.Error;
        return false;
    }
    const std::string temporary = Platform::Files::CreateTemporaryBeside(target.Path);
    if (temporary.empty()) return false;
    lxw_workbook_options options{};
    // Rows go out as they are written: a year of time steps fits in memory.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(temporary.c_str(), &options);
    if (book == nullptr) {
        std::remove(temporary.c_str());
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, "sheet1");
    bool written = sheet != nullptr;
    for (std::size_t i = 0; written && i < table.size(); ++i) {
        for (std::size_t j = 0; written && j < table[i].size(); ++j) {
            const std::string& field = table[i][j];
            if (field.empty()) continue;
            const auto row = static_cast<lxw_row_t>(i);
            const auto col = static_cast<lxw_col_t>(j);
            double value = 0.0;
            const lxw_error e = IsNumeric(field) && ReadWholeNumber(field, value)
                                    ? worksheet_write_number(sheet, row, col, value, nullptr)
                                    : worksheet_write_string(sheet, row, col, field.c_str(),
                                                             nullptr);
            if (e != LXW_NO_ERROR) written = false;
        }
    }
    const bool closed = workbook_close(book) == LXW_NO_ERROR;
    // The unique file is the user's only; a workbook gets the permissions of
    // the CSV files beside it.
    if (written && closed) {
        Platform::Files::SetNewFilePermissions(temporary);
    }
    if (!written || !closed || !Platform::Files::ReplaceFile(temporary, target.Path)) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool WriteWorkbookThroughCsv(const std::string& target,
                             const std::function<bool(const std::string& csv)>& writeCsv) {
    errno = 0;
    const std::string temporary = MakeTempFileName();
    if (temporary.empty()) {
        Message::ShowFileNotWritten(target, errno);
        return false;
    }
    bool written = false;
    {
        const Message::TWrittenAs as(temporary, target);
        written = writeCsv(temporary);
    }
    if (!written) {
        std::remove(temporary.c_str());
        return false;
    }
    // The converter removes the temporary CSV in every case and shows nothing.
    errno = 0;
    if (!TExcel(target, temporary).ConvertCsv()) {
        Message::ShowFileNotWritten(target, errno);
        return false;
    }
    return true;
}
