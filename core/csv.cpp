#include "core/csv.h"

#include "core/binfile.h"
#include "core/numutil.h"
#include "core/textutil.h"
#include "core/writereason.h"
#include "platform/codec.h"
#include "platform/textfile.h"
#include "platform/files.h"

#include <cerrno>
#include <filesystem>
#include <string_view>

namespace {

bool WriteAll(HBINFILE file, std::string_view bytes) {
    constexpr std::size_t kChunk = 1 << 30;
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), kChunk);
        if (!BinWriteRaw(file, bytes.data(), static_cast<int32_t>(n))) {
            return false;
        }
        bytes.remove_prefix(n);
    }
    return true;
}

}  // namespace

bool TCsv::LoadFromFile(const std::string& name) {
    fileName = name;
    return Read();
}

bool TCsv::SaveToFile(const std::string& name) {
    fileName = name;
    return Write(false);
}

bool TCsv::AppendToFile(const std::string& name) {
    fileName = name;
    return Write(true);
}

int TCsv::GetColCount(int row) const {
    if (row < 0 || row >= GetRowCount()) {
        return 0;
    }
    if (static_cast<std::size_t>(row) < fieldCounts.size()) {
        return fieldCounts[static_cast<std::size_t>(row)];
    }
    return static_cast<int>(rows[static_cast<std::size_t>(row)].cells.size());
}

std::string TCsv::GetCell(int column, int row) const {
    if (column < 0 || row < 0 || row >= GetRowCount()) {
        return std::string();
    }
    const std::vector<std::string>& cells = rows[static_cast<std::size_t>(row)].cells;
    if (static_cast<std::size_t>(column) >= cells.size()) {
        return std::string();
    }
    return cells[static_cast<std::size_t>(column)];
}

void TCsv::SetCell(int column, int row, const std::string& text) {
    if (column < 0 || row < 0) {
        return;
    }
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    if (r >= rows.size()) {
        // Rows added before the one asked for hold one empty cell each (they are
        // written as empty lines); the new row gets empty cells up to the column.
        const std::size_t oldCount = rows.size();
        rows.resize(r + 1);
        for (std::size_t i = oldCount; i < r; ++i) {
            rows[i].cells.assign(1, std::string());
        }
    }
    std::vector<std::string>& cells = rows[r].cells;
    if (c < cells.size()) {
        cells[c] = text;
    } else {
        cells.resize(c);
        cells.push_back(text);
    }
}

int32_t TCsv::LookupInt(const std::string& key, int column) const {
    for (int row = 0; row < GetRowCount(); ++row) {
        const std::vector<std::string>& cells = rows[static_cast<std::size_t>(row)].cells;
        if (!cells.empty() && cells[0] == key) {
            return StrToLong(GetCell(column, row));
        }
    }
    return -1;
}

bool TCsv::Read() {
    const std::string path = Platform::Files::NativePath(fileName);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return false;
    }
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(path, bytes)) {
        return false;
    }
    const std::vector<std::string> lines = Platform::TextFile::Read(bytes).Lines;

    // Sized once for every line, then cut to the rows found.
    rows.assign(lines.size(), TCsvRecord());
    fieldCounts.assign(lines.size(), 0);
    std::size_t n = 0;
    const bool passEmpty = options.count(EmptyLinesPassed) != 0;
    bool stopped = false;
    linesNotRead = 0;
    for (const std::string& line : lines) {
        if (line.empty()) {
            // Every line after the first empty line is ignored, and counted.
            stopped = stopped || !passEmpty;
            continue;
        }
        if (line.front() == commentChar) {
            continue;
        }
        if (stopped) {
            ++linesNotRead;
            continue;
        }
        fieldCounts[n] = ParseLine(line, static_cast<int>(n));
        ++n;
    }
    rows.resize(n);
    fieldCounts.resize(n);
    return true;
}

bool TCsv::Write(bool append) {
    const std::string path = Platform::Files::NativePath(fileName);
    std::string previous;
    // Every failure names the file and why, the write's own as much as the
    // opening's.
    errno = 0;
    if (append && Platform::Files::FileExists(path) &&
        !Platform::Files::ReadWholeFile(path, previous)) {
        Message::ShowFileNotWritten(fileName, errno);
        return false;
    }
    errno = 0;
    HBINFILE file = BinCreateForSave(path);
    if (!file) {
        Message::ShowFileNotWritten(fileName, errno);
        return false;
    }
    const bool quoted = options.count(Quoted) != 0;
    std::string text;
    for (const TCsvRecord& row : rows) {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            // A first cell that begins with the comment character is quoted,
            // or reading would skip its line as a comment.
            const std::string& cell = row.cells[i];
            if (quoted && i == 0 && !cell.empty() && cell.front() == commentChar &&
                QuoteField(cell) == cell) {
                text += "\"" + cell + "\"";
            } else {
                text += quoted ? QuoteField(cell) : cell;
            }
            text += i + 1 == row.cells.size() ? "\r\n" : ",";
        }
    }
    errno = 0;
    if (!WriteAll(file, previous) || !WriteAll(file, Platform::Codec::FromUtf8(text))) {
        const int error = errno;
        BinDiscard(file);
        Message::ShowFileNotWritten(fileName, error);
        return false;
    }
    errno = 0;
    if (!BinCommit(file)) {
        Message::ShowFileNotWritten(fileName, errno);
        return false;
    }
    return true;
}

int TCsv::ParseLine(const std::string& line, int row) {
    std::vector<std::string> fields;
    const bool trailing = options.count(TrailingEmptyField) != 0;
    const int count = options.count(Quoted) != 0 ? SplitQuotedLine(line, trailing, fields)
                                                 : SplitLine(line, trailing, fields);
    if (row < 0 || row >= GetRowCount()) {
        return 0;
    }
    std::vector<std::string>& cells = rows[static_cast<std::size_t>(row)].cells;
    cells.insert(cells.end(), fields.begin(), fields.end());
    return count;
}

int TCsv::SplitLine(const std::string& line, bool trailing, std::vector<std::string>& fields) {
    int count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool last = i + 1 == line.size();
        if (line[i] == ',') {
            fields.push_back(line.substr(start, i - start));
            ++count;
            start = i + 1;
            if (last && trailing) {
                fields.emplace_back();
                ++count;
            }
        } else if (last) {
            fields.push_back(line.substr(start, i + 1 - start));
            ++count;
        }
    }
    return count;
}

int TCsv::SplitQuotedLine(const std::string& line, bool trailing,
                          std::vector<std::string>& fields) {
    int count = 0;
    std::size_t start = 0;
    bool closed = false;
    std::size_t i = 0;
    std::string buffer;
    while (i < line.size()) {
        const bool last = i + 1 == line.size();
        const char c = line[i];
        if (c == '"') {
            buffer.clear();
            const int next = ReadQuotedField(line, static_cast<int>(i) + 1, buffer);
            if (next < 0) {
                return count;  // no closing quote: the rest of the line is dropped
            }
            fields.push_back(buffer);
            ++count;
            closed = true;
            i = static_cast<std::size_t>(next);
            start = i;
        } else if (c == ',') {
            if (!closed) {
                fields.push_back(line.substr(start, i - start));
                ++count;
            } else {
                closed = false;
            }
            start = i + 1;
            if (last && trailing) {
                fields.emplace_back();
                ++count;
            }
            ++i;
        } else if (last) {
            if (!closed) {
                fields.push_back(line.substr(start, i + 1 - start));
                ++count;
            } else {
                closed = false;
            }
            ++i;
        } else {
            if (closed) {
                return count;  // text after a closing quote ends the line
            }
            ++i;
        }
    }
    return count;
}

int TCsv::ReadQuotedField(const std::string& line, int position, std::string& field) {
    auto pos = static_cast<std::size_t>(position < 0 ? 0 : position);
    while (pos < line.size()) {
        if (line[pos] == '"') {
            const int q = CountQuotes(line, static_cast<int>(pos));
            field.append(static_cast<std::size_t>(q / 2), '"');
            pos += static_cast<std::size_t>(q);
            if (q % 2 != 0) {
                return static_cast<int>(pos);
            }
        } else {
            field += line[pos];
            ++pos;
        }
    }
    return -1;
}

int TCsv::CountQuotes(const std::string& line, int position) {
    int count = 0;
    for (auto i = static_cast<std::size_t>(position < 0 ? 0 : position);
         i < line.size() && line[i] == '"'; ++i) {
        ++count;
    }
    return count;
}

std::string TCsv::QuoteField(const std::string& cell) {
    bool needsQuotes = cell.find(',') != std::string::npos;
    std::string out;
    out.reserve(cell.size() + 2);
    for (char c : cell) {
        if (c == '"') {
            out += '"';
            needsQuotes = true;
        }
        out += c;
    }
    return needsQuotes ? "\"" + out + "\"" : out;
}
