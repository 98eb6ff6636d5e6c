#pragma once
// The text of batch command files: lines, words and numbers. Command files
// are outside input; nothing here fails on any bytes, and every malformed
// value is a TBatchFailure with a cause the user can act on.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace App {

// Ends a batch run: the interpreter reports the cause with the file and line
// and no further line runs, in that file or in any file that called it. The
// commands wired in from other subsystems end a run the same way.
class TBatchFailure : public std::runtime_error {
public:
    explicit TBatchFailure(const std::string& cause) : std::runtime_error(cause) {}
};

// The lines of a command file as the interpreter runs them, read as editors
// write such files (Platform::TextFile): a UTF-8 byte-order mark is skipped,
// a file of valid UTF-8 is UTF-8 and any other in the edition's code page;
// CR LF, LF or CR alone ends a line, and the empty lines at the end of the
// file, with nothing after them, are no lines of it. A file in UTF-16 or
// UTF-32 is refused as a whole (a TBatchFailure naming its form) before any
// line runs.
std::vector<std::string> CommandFileLines(std::string_view bytes);

// The words of one command line: every single blank (code 32) ends a word, so
// two blanks in a row give an empty word and a trailing blank an empty last
// word; tabs are part of words. A word that starts with a double quote runs
// to the closing quote, blanks included, and loses its quotes (two quotes in
// it stand for one; a quote that is never closed is a TBatchFailure); what
// follows a closing quote up to the next blank is a word of its own. An
// empty line has no words.
std::vector<std::string> SplitBatchWords(std::string_view line);

// A decimal whole number in the C locale, an optional sign and digits only,
// within int32_t; anything else is a TBatchFailure naming the text.
int ParseBatchInteger(const std::string& text);
// A decimal number in the C locale ("30", "-45", "12.5", "1e2"); infinities,
// NaN, hexadecimal and trailing characters are a TBatchFailure.
double ParseBatchNumber(const std::string& text);

// An inclusive range "first-last" of whole numbers, split at the first "-"
// (so "-1-2" has an empty first part and fails); a failure names the whole text.
struct TBatchRange {
    int First = 0;
    int Last = 0;
};
TBatchRange ParseBatchRange(const std::string& text);

// Every line of the file as words, as the interpreter reads it (the fuzz
// entry of the reader): the lines of CommandFileLines, each split into words.
std::vector<std::vector<std::string>> ParseBatchScript(std::string_view bytes);

} // namespace App
