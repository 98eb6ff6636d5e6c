/*
 * Turns the bytes of a command file into lines, a line into words, and words into numbers or index
 * ranges. TBatchRunner calls these steps one after another as it runs a file, while
 * ParseBatchScript chains the first two over a whole file. The functions share no state, and they
 * report malformed input by throwing TBatchFailure, which the runner completes with the file and
 * line.
 */
#include "app/batchscript.h"

#include "platform/textfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace App {

std::vector<std::string> CommandFileLines(std::string_view bytes) {
    Platform::TextFile::TText text = Platform::TextFile::Read(bytes);
    if (text.Form.IsWide()) {
        throw TBatchFailure("the file is written in " + text.Form.Name() +
                            ", which command files cannot be; save it as UTF-8 or in the "
                            "system's code page");
    }
    // Only empty lines at the end go. One in the middle stays, so an index plus one is still the
    // line number in the file, and ExecuteLine fails on it.
    std::vector<std::string>& lines = text.Lines;
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    // A NUL byte is in no text an editor writes: the file is damaged, and
    // none of it runs (the lines before it would, the rest of its line is
    // lost where the system takes a name). The reader gives it as U+FFFD:
    // the file's own lines tell it.
    const std::vector<std::string> raw = Platform::TextFile::RawLines(bytes, text.Form);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i].find('\0') != std::string::npos) {
            throw TBatchFailure("line " + std::to_string(i + 1) +
                                " holds a NUL byte, which no text holds; nothing of the file "
                                "was run");
        }
    }
    // lines is a reference into text, so without the move the return would copy the vector.
    return std::move(lines);
}

std::vector<std::string> SplitBatchWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        std::string word;
        if (line[i] == '"') {
            const std::size_t opened = i;
            bool closed = false;
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // A doubled quote is tested before a closing one: "a""b" in quotes gives a"b
                    // as one word.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        word += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += line[i++];
            }
            if (!closed) {
                throw TBatchFailure("the quote at character " + std::to_string(opened + 1) +
                                    " is not closed");
            }
        } else {
            // With no blank left, find gives npos and min cuts it to the line's end. When i
            // already stands on a blank, the word is empty.
            const std::size_t end = std::min(line.find(' ', i), line.size());
            word.assign(line.substr(i, end - i));
            i = end;
        }
        words.push_back(std::move(word));
        // Exactly one blank is consumed per word, so A, two blanks, B gives A, an empty word, B. A
        // blank that ends the line leaves nothing for the loop to read, so its empty word is added
        // here.
        if (i < line.size() && line[i] == ' ') {
            ++i;
            if (i == line.size()) {
                words.emplace_back();
            }
        }
    }
    return words;
}

namespace {

// from_chars takes no leading plus; the number readers of command files do.
std::string_view WithoutPlus(const std::string& text) {
    std::string_view view(text);
    // The plus stays in "+-5", so that from_chars refuses it; dropping it would let the text pass
    // as -5.
    if (!view.empty() && view.front() == '+' && (view.size() < 2 || view[1] != '-')) {
        view.remove_prefix(1);
    }
    return view;
}

constexpr const char* kEmptyNumber =
    "an empty word is no number (two blanks in a row make an empty word)";

} // namespace

int ParseBatchInteger(const std::string& text) {
    const std::string_view view = WithoutPlus(text);
    int value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (text.empty()) {
        throw TBatchFailure(kEmptyNumber);
    }
    // from_chars stops at the first character it can't use, so "12x" is caught by the end check
    // and 3000000000 by the error code.
    if (view.empty() || error != std::errc() || end != view.data() + view.size()) {
        throw TBatchFailure("'" + text + "' is not a valid whole number");
    }
    return value;
}

double ParseBatchNumber(const std::string& text) {
    const std::string_view view = WithoutPlus(text);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(view.data(), view.data() + view.size(), value, std::chars_format::general);
    if (text.empty()) {
        throw TBatchFailure(kEmptyNumber);
    }
    // from_chars also reads "inf" and "nan" without an error, hence the finite check.
    if (view.empty() || error != std::errc() || end != view.data() + view.size() ||
        !std::isfinite(value)) {
        throw TBatchFailure("'" + text + "' is not a valid number");
    }
    return value;
}

// The order of the two numbers isn't checked: "7-3" returns 7 and 3, and "3--1" returns 3 and -1.
// Callers must handle a last below the first.
TBatchRange ParseBatchRange(const std::string& text) {
    const std::size_t dash = text.find('-');
    try {
        if (dash != std::string::npos) {
            return {ParseBatchInteger(text.substr(0, dash)),
                    ParseBatchInteger(text.substr(dash + 1))};
        }
    } catch (const TBatchFailure&) {
        // The message names the whole text typed, not a part of it.
    }
    throw TBatchFailure("'" + text + "' is not a range first-last of whole numbers");
}

std::vector<std::vector<std::string>> ParseBatchScript(std::string_view bytes) {
    std::vector<std::vector<std::string>> script;
    // Comment lines are split too, so an unclosed quote in one throws. An empty line inside the
    // file gives an entry without words.
    for (const std::string& line : CommandFileLines(bytes)) {
        script.push_back(SplitBatchWords(line));
    }
    return script;
}

} // namespace App
