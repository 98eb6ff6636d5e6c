/*
 * Streams a DXF text as pairs of a code line and a value line. Pair takes two lines through Line,
 * which walks the bytes up to a line end and asks AtEnd for more; AtEnd calls Refill once the
 * current bytes are used up. Text in memory takes the same path with no file behind it, so its
 * first refill reports the end. NextCode0 and PairBeforeCode0 are loops and tests over Pair.
 */
#include "cadimport/dxfscanner.h"

#include "core/numformat.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kDxfBlockBytes = 1u << 20;

bool DxfIsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\0'; }

} // namespace

int32_t DxfCode(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\v' || line[i] == '\f')) {
        ++i;
    }
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    // The negative limit is one larger, 2147483648, so "-2147483649" gives -2147483648 while
    // "2147483648" gives 2147483647. Clamping at each digit keeps the 64-bit product from
    // overflowing however long the line is.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        if (value > limit) {
            value = limit;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

double DxfReal(std::string_view text) {
    const double v = LeadingNumber(text);
    return std::isfinite(v) ? v : 0.0;
}

TDxfScanner::TDxfScanner(std::string_view text) : data_(text.data()), size_(text.size()) {}

// size_ stays 0 here, so the first AtEnd reads the first block. block_ is never resized
// afterwards, which keeps data_ valid.
TDxfScanner::TDxfScanner(std::FILE* file) : file_(file), block_(kDxfBlockBytes) {
    data_ = block_.data();
}

bool TDxfScanner::Refill() {
    if (!file_ || failed_) {
        return false;
    }
    size_ = std::fread(block_.data(), 1, block_.size(), file_);
    pos_ = 0;
    if (size_ == 0) {
        if (std::ferror(file_)) {
            failed_ = true;
        }
        file_ = nullptr; // the end: no more reads
        return false;
    }
    return true;
}

bool TDxfScanner::AtEnd() { return pos_ >= size_ && !Refill(); }

void TDxfScanner::SkipMark() {
    started_ = true;
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (!AtEnd() && std::string_view(data_ + pos_, size_ - pos_).substr(0, 3) == kUtf8Mark) {
        pos_ += kUtf8Mark.size();
        marked_ = true;
    }
}

void TDxfScanner::Line(std::string& out) {
    out.clear();
    while (!AtEnd()) {
        const char* start = data_ + pos_;
        const char* end = data_ + size_;
        const char* p = start;
        while (p < end && !DxfIsLineEnd(*p)) {
            ++p;
        }
        // out never grows past kMaxLineBytes, so this cannot wrap below zero; at 0 the scan still
        // goes on to the line end.
        const std::size_t room = kMaxLineBytes - out.size();
        out.append(start, std::min(static_cast<std::size_t>(p - start), room));
        pos_ = static_cast<std::size_t>(p - data_);
        if (p == end) {
            continue; // the line goes on in the next block
        }
        ++pos_;
        // AtEnd may load the next block here, so a CR LF split between two blocks still counts as
        // one line end.
        if (*p == '\r' && !AtEnd() && data_[pos_] == '\n') {
            ++pos_;
        }
        return;
    }
}

bool TDxfScanner::Pair(int32_t& code, std::string& value) {
    if (!started_) {
        SkipMark();
    }
    if (pending_) {
        pending_ = false;
    } else {
        if (AtEnd()) {
            return false;
        }
        Line(codeLine_);
        lastCode_ = DxfCode(codeLine_);
        Line(lastValue_);
    }
    code = lastCode_;
    // Copied, not moved: lastValue_ must survive for UnreadPair to hand the same pair out again.
    value.assign(lastValue_);
    return true;
}

bool TDxfScanner::NextCode0(std::string& value) {
    int32_t code = 0;
    while (Pair(code, value)) {
        if (code == 0) {
            return true;
        }
    }
    return false;
}

bool TDxfScanner::PairBeforeCode0(int32_t& code, std::string& value) {
    if (!Pair(code, value)) {
        return false;
    }
    if (code == 0) {
        UnreadPair();
        return false;
    }
    return true;
}
