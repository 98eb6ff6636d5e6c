/*
 * Rewrites, joins, moves and tabulates text files for batch commands, stopping with a
 * TBatchFailure when a step cannot be done. The line commands load the whole file with LoadLines,
 * change the vector in memory and pass it to SaveLines, so a failure before that last call leaves
 * the disk untouched. TTextLines carries the form from load to save. CatText and CreateTable
 * delete inputs only once SaveLines has returned. MoveFile works on paths alone and never looks at
 * the text.
 */
#include "app/batchtext.h"

#include "core/csv.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace App::BatchText {

namespace {

// Both paths name one existing file.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // Compares the files themselves, not the spelling, so out.csv and ./out.csv are one file. An
    // error counts as two files.
    return fs::equivalent(a, b, error) && !error;
}

// The error is dropped: an input that cannot be removed stays, and the command still succeeds.
void DeleteFile(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
}

} // namespace

std::string LoadBytes(const std::string& path) {
    std::error_code error;
    // Only regular files: a folder reads as empty and a device may never end.
    std::string bytes;
    if (!fs::is_regular_file(path, error) || !Platform::Files::ReadWholeFile(path, bytes)) {
        throw TBatchFailure("cannot read the file " + path);
    }
    return bytes;
}

TTextLines LoadLines(const std::string& path) {
    const std::string bytes = LoadBytes(path);
    TTextLines text;
    text.Form = Platform::TextFile::FormOf(bytes);
    // Each line command loads through here, so a wide file is refused before any of them writes.
    if (text.Form.IsWide()) {
        throw TBatchFailure("the file " + path + " is written in " + text.Form.Name() +
                            ", which the line commands cannot write back; nothing was changed");
    }
    // An empty file counts as ASCII, while a marked one does not, even with plain text, so that
    // CatText sees its mark. The cast matters where char is signed: a byte such as 0xE9 would be
    // negative and pass as below 0x80.
    text.Ascii = !text.Form.Marked && std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    });
    text.Lines = Platform::TextFile::RawLines(bytes, text.Form);
    return text;
}

void SaveLines(const std::string& path, const TTextLines& text) {
    std::string bytes;
    if (text.Form.Marked) {
        bytes = Platform::Codec::kUtf8Bom;
    }
    // The last line gets its end too: "a" and "b" become the six bytes a CR LF b CR LF. No lines
    // give an empty file, or the mark alone.
    for (const std::string& line : text.Lines) {
        bytes += line;
        bytes += "\r\n";
    }
    // Cleared so that a failure that sets no errno, such as the empty path, is not reported with
    // the reason of an earlier call.
    errno = 0;
    if (path.empty() || !Platform::Files::WriteFileAtomically(path, bytes)) {
        // Copied at once, because building the message may change errno.
        const int error = errno;
        throw TBatchFailure("cannot write the file " + path +
                            (error != 0 ? ": " + std::string(std::strerror(error)) : ""));
    }
}

void DeleteTopLine(const std::string& path) {
    TTextLines text = LoadLines(path);
    std::vector<std::string>& lines = text.Lines;
    // Erasing begin() of an empty vector is undefined, so this test must come first.
    if (lines.empty()) {
        throw TBatchFailure("the file " + path + " has no line to delete");
    }
    lines.erase(lines.begin());
    SaveLines(path, text);
}

void DeleteSomeLines(const TBatchRange& range, const std::string& path) {
    TTextLines text = LoadLines(path);
    std::vector<std::string>& lines = text.Lines;
    // A range such as 5-4 skips the bounds check as well, even in a file of three lines.
    if (range.First <= range.Last) {
        // First is tested before the cast: with First at least 1 and Last not below it, Last
        // cannot be negative and wrap to a huge size.
        if (range.First < 1 || static_cast<std::size_t>(range.Last) > lines.size()) {
            throw TBatchFailure("lines " + std::to_string(range.First) + "-" +
                                std::to_string(range.Last) + " are not in the " +
                                std::to_string(lines.size()) + " lines of " + path);
        }
        lines.erase(lines.begin() + (range.First - 1), lines.begin() + range.Last);
    }
    SaveLines(path, text);
}

void CatText(const std::string& output, const std::vector<std::string>& inputs) {
    // Every input is read before anything is written; the output takes the
    // form of the inputs that are more than ASCII, which must agree.
    TTextLines joined;
    std::string formOf; // the input whose form the output takes
    for (const std::string& input : inputs) {
        TTextLines more = LoadLines(input);
        // ASCII inputs take no part in the comparison, since their bytes fit whatever form the
        // others settle on.
        if (!more.Ascii) {
            if (formOf.empty()) {
                joined.Form = more.Form;
                joined.Ascii = false;
                formOf = input;
            } else if (more.Form.Encoding != joined.Form.Encoding) {
                throw TBatchFailure("the files " + formOf + " (" + joined.Form.Name() + ") and " +
                                    input + " (" + more.Form.Name() +
                                    ") are in different forms; nothing was joined");
            }
            // One marked input is enough to mark the output, wherever it stands in the list.
            joined.Form.Marked = joined.Form.Marked || more.Form.Marked;
        }
        joined.Lines.insert(joined.Lines.end(), more.Lines.begin(), more.Lines.end());
    }
    SaveLines(output, joined);
    // An input listed twice is joined twice; its second removal finds nothing and is ignored.
    for (const std::string& input : inputs) {
        if (!SameFile(input, output)) {
            DeleteFile(input);
        }
    }
}

void MoveFile(const std::string& from, const std::string& to) {
    std::error_code error;
    if (!fs::is_regular_file(from, error)) {
        // symlink_status does not follow links, so a dangling link is reported as unmovable and
        // not as missing.
        throw TBatchFailure(fs::exists(fs::symlink_status(from, error))
                                ? "the file " + from + " is no file that can be moved"
                                : "the file " + from + " does not exist");
    }
    const fs::path target(to);
    const fs::path folder = target.parent_path();
    // A bare file name has an empty folder and means the current one. A target ending in a
    // separator has no file name and is refused.
    if (target.filename().empty() || (!folder.empty() && !fs::is_directory(folder, error))) {
        throw TBatchFailure("the folder " + (folder.empty() ? to : folder.string()) +
                            " to move " + from + " into does not exist");
    }
    // Needed because a rename can silently replace an existing file. A dangling link at the target
    // counts as existing too.
    if (fs::exists(fs::symlink_status(to, error))) {
        throw TBatchFailure("the file " + to + " already exists; " + from +
                            " was not moved over it");
    }
    fs::rename(from, to, error);
    if (error == std::errc::cross_device_link) {
        // Another file system: a copy that replaces nothing, then the original goes.
        error.clear();
        if (fs::copy_file(from, to, fs::copy_options::none, error)) {
            fs::remove(from, error);
            if (error) {
                // Two copies are better than none; the run must not go on as
                // if the source were gone.
                throw TBatchFailure("the file " + from + " was copied to " + to +
                                    " but could not be removed: " + error.message());
            }
        } else {
            // A copy cut short is no copy; the target did not exist before.
            std::error_code ignored;
            // A separate error code keeps the copy's own error for the message below.
            fs::remove(to, ignored);
        }
    }
    if (error) {
        throw TBatchFailure("the file " + from + " could not be moved to " + to + ": " +
                            error.message());
    }
}

std::vector<std::string> BuildOrientationTable(const std::vector<std::string>& input,
                                               const std::string& header) {
    // The last index read is 4 + 30 * 23 + 1 + 6 * 4 = 719, so 720 lines are just enough although
    // the last block is not complete.
    if (input.size() < static_cast<std::size_t>(kTableInputLines)) {
        throw TBatchFailure("the table needs " + std::to_string(kTableInputLines) +
                            " lines and the file has " + std::to_string(input.size()));
    }
    std::vector<std::vector<std::string>> fields(kTableInputLines);
    // Splits a line on its first use and keeps the cells; empty cells mean not yet split. Line and
    // column count from 0, the messages from 1. The returned references stay valid because the
    // outer vector is never resized.
    auto field = [&](int line, int column) -> const std::string& {
        std::vector<std::string>& cells = fields[static_cast<std::size_t>(line)];
        if (cells.empty()) {
            TCsv::SplitQuotedLine(input[static_cast<std::size_t>(line)], true, cells);
        }
        if (static_cast<std::size_t>(column) >= cells.size()) {
            throw TBatchFailure("line " + std::to_string(line + 1) + " has no field " +
                                std::to_string(column + 1));
        }
        return cells[static_cast<std::size_t>(column)];
    };
    std::vector<std::string> table;
    table.push_back(field(1, 0) + "," + field(1, 1));
    table.push_back(field(2, 0) + "," + field(2, 1));
    table.push_back(field(3, 1) + "," + field(4, 1));
    table.push_back(field(3, 2) + "," + field(4, 2));
    table.push_back(header + ",5,10,15,20,25");
    constexpr int kRows = 24;
    constexpr int kBlock = 30;
    constexpr int kSegment = 6;
    for (int r = 0; r < kRows; ++r) {
        const int k = 4 + kBlock * r;
        std::string row = field(k, 4);
        for (int column = 0; column < 5; ++column) {
            row += "," + field(k + 1 + kSegment * column, 1);
        }
        table.push_back(std::move(row));
    }
    return table;
}

void CreateTable(const std::string& output, const std::string& input) {
    TTextLines text = LoadLines(input);
    if (text.Ascii) {
        text.Form.Encoding = Platform::TextFile::TEncoding::CodePage;
        text.Form.Page = Platform::Codec::AnsiCodePage();
    }
    // The header in the edition's words, in the bytes of the table's form.
    const std::string& words = Translation::TransString().GetVesmiraIni()->BatchTable.Header;
    std::string header = words;
    if (text.Form.Encoding == Platform::TextFile::TEncoding::CodePage) {
        header = Platform::Codec::FromUtf8(words, text.Form.Page);
        // Converting back shows whether the code page holds every character of the header; a lost
        // one makes the texts differ, and nothing is written.
        if (Platform::Codec::ToUtf8(header, text.Form.Page) != words) {
            throw TBatchFailure("the header " + words + " cannot be written in " +
                                text.Form.Name() + ", the form of " + input);
        }
    }
    // BuildOrientationTable knows only lines, so the file's name is added to its message here.
    try {
        text.Lines = BuildOrientationTable(text.Lines, header);
    } catch (const TBatchFailure& failure) {
        throw TBatchFailure(std::string(failure.what()) + " (" + input + ")");
    }
    SaveLines(output, text);
    if (!SameFile(input, output)) {
        DeleteFile(input);
    }
}

} // namespace App::BatchText
