#include "app/batchscript.h"

#include "platform/codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace App {

std::vector<std::string> SplitRawLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t feed = bytes.find('\n', start);
        if (feed == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        std::size_t end = feed;
        if (end > start && bytes[end - 1] == '\r') {
            --end;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = feed + 1;
    }
    return lines;
}

std::vector<std::string> SplitBatchLines(std::string_view bytes) {
    std::vector<std::string> lines = SplitRawLines(bytes);
    for (std::string& line : lines) {
        line = Platform::Codec::ToUtf8(line);
    }
    return lines;
}

std::vector<std::string> CommandFileLines(std::string_view bytes) {
    if (const Platform::Codec::TWideForm form = Platform::Codec::WideFormOf(bytes);
        form != Platform::Codec::TWideForm::None) {
        throw TBatchFailure(std::string("the file is written in ") +
                            Platform::Codec::WideFormName(form) +
                            ", which command files cannot be; save it as UTF-8 or in the "
                            "system's code page");
    }
    const bool utf8 = bytes.substr(0, Platform::Codec::kUtf8Bom.size()) == Platform::Codec::kUtf8Bom;
    if (utf8) {
        bytes.remove_prefix(Platform::Codec::kUtf8Bom.size());
    }
    std::vector<std::string> lines = SplitRawLines(bytes);
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    for (std::string& line : lines) {
        line = utf8 ? Platform::Codec::SanitizeUtf8(line) : Platform::Codec::ToUtf8(line);
    }
    return lines;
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
            const std::size_t end = std::min(line.find(' ', i), line.size());
            word.assign(line.substr(i, end - i));
            i = end;
        }
        words.push_back(std::move(word));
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
    if (!view.empty() && view.front() == '+' && (view.size() < 2 || view[1] != '-')) {
        view.remove_prefix(1);
    }
    return view;
}

} // namespace

int ParseBatchInteger(const std::string& text) {
    const std::string_view view = WithoutPlus(text);
    int value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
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
    if (view.empty() || error != std::errc() || end != view.data() + view.size() ||
        !std::isfinite(value)) {
        throw TBatchFailure("'" + text + "' is not a valid number");
    }
    return value;
}

TBatchRange ParseBatchRange(const std::string& text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        throw TBatchFailure("'" + text + "' is not a range first-last");
    }
    return {ParseBatchInteger(text.substr(0, dash)), ParseBatchInteger(text.substr(dash + 1))};
}

std::vector<std::vector<std::string>> ParseBatchScript(std::string_view bytes) {
    std::vector<std::vector<std::string>> script;
    for (const std::string& line : CommandFileLines(bytes)) {
        script.push_back(SplitBatchWords(line));
    }
    return script;
}

} // namespace App
