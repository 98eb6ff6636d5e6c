#pragma once
// The group pairs of a DXF text, read from bytes in memory or from a file in
// blocks, so a drawing of any size streams through a fixed buffer. A line ends
// at LF, CR, CR LF or NUL; the last line is kept when the text ends without a
// line end. A UTF-8 mark at the start is no part of the first line. One pair
// can be stepped back. Reading a pair allocates nothing once its strings have
// grown to the longest value met.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class TDxfScanner {
public:
    explicit TDxfScanner(std::string_view text);
    // Reads the open file from its current position; the caller closes it.
    explicit TDxfScanner(std::FILE* file);

    // True once a read of the file failed (not at its end).
    bool Failed() const { return failed_; }
    // The text began with a UTF-8 mark (known once a pair has been read).
    bool Utf8Marked() const { return marked_; }

    // False at the end of the text. A code line at the very end gives an
    // empty value.
    bool Pair(int32_t& code, std::string& value);
    // Back to the start of the last pair read.
    void UnreadPair() { pending_ = true; }
    // The value of the next code 0 pair, the pairs before it passed over;
    // false at the end of the text.
    bool NextCode0(std::string& value);
    // The next pair of the current item: false at the end of the text or at
    // a code 0, which is left unread.
    bool PairBeforeCode0(int32_t& code, std::string& value);

    // A line longer than this keeps its first bytes; the rest is passed over.
    static constexpr std::size_t kMaxLineBytes = 1u << 20;

private:
    bool AtEnd();
    bool Refill();
    void SkipMark();
    void Line(std::string& out);

    std::FILE* file_ = nullptr;
    std::vector<char> block_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    bool failed_ = false;
    bool pending_ = false;
    bool started_ = false;
    bool marked_ = false;
    int32_t lastCode_ = 0;
    std::string lastValue_;
    std::string codeLine_;
};

// A group code line as a number: leading blanks skipped, an optional sign,
// the digits after it (held to the 32-bit range); 0 without digits.
int32_t DxfCode(std::string_view line);
// A real value: the leading decimal number; 0 when there is none and when
// it overflows (1e400), never an infinite or undefined coordinate.
double DxfReal(std::string_view text);
