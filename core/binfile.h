#pragma once
// Binary file access: an open file with an explicit position, C-library-like open
// modes, fixed-width little-endian scalars, three stored string forms and text
// lines. Every data file of the system is read and written through these.
//
// Texts are UTF-8 in memory and in the ANSI code page in files; the string
// functions convert at this boundary. Limits given in bytes count file bytes.
//
// A failed read leaves 0 (scalars) or an empty text, as the system's files have
// always been read; in addition every short read and every stored length that
// does not fit what is left of the file sets the file's error flag, which
// readers test to report a damaged file.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct TBinFile;
using HBINFILE = TBinFile*; // nullptr: not open

enum TBinOrigin { BIN_BEGIN = SEEK_SET, BIN_CURRENT = SEEK_CUR, BIN_END = SEEK_END };

// Opening and closing. Modes: "wb" "w" "wt", "ab" "a" "at", "rb" "r" "rt", "rb+",
// "wb+", "ab+"; any other mode returns nullptr without touching the file. Text
// modes behave exactly like binary ones (no line-end translation).
HBINFILE BinOpen(const std::string& name, std::string_view mode);
HBINFILE BinOpenInFolder(const std::string& folder, const std::string& name, std::string_view mode);
bool BinClose(HBINFILE file);

// A file in memory, open for writing only: records are built there and
// written to their file in one piece, so that a record's section lengths are
// patched without seeking in the file itself. BinMemoryBytes is valid until
// the next write; BinMemoryClear starts it again from nothing.
HBINFILE BinOpenMemory();
std::string_view BinMemoryBytes(HBINFILE file);
void BinMemoryClear(HBINFILE file);
// A copy of the bytes, open for reading only, as a file holding them.
HBINFILE BinOpenBytes(std::string_view bytes);

// Saving: opens a temporary file beside the target for writing. BinCommit
// closes it and renames it over the target; BinDiscard closes and deletes it.
// The previous file stays intact until the commit succeeds. The target is
// what Platform::Files::ResolveWriteTarget makes of the path (a link written
// through); a refused one gives nullptr with errno set.
HBINFILE BinCreateForSave(const std::string& target);
// Whether a save may put a file in place of the target, by the rule every
// writer follows (Platform::Files::ResolveWriteTarget): not over a folder nor
// over a read-only file, whoever we run as. A target that does not exist may.
bool BinCanReplace(const std::string& target);
bool BinCommit(HBINFILE file);
void BinDiscard(HBINFILE file);

// Positioning (positions are signed 32-bit, files stay below 2 GiB).
int32_t BinSeek(HBINFILE file, int32_t offset, TBinOrigin origin);
int32_t BinTell(HBINFILE file);
int32_t BinSize(HBINFILE file);
bool BinEof(HBINFILE file);
// Bytes from the current position to the end (0 when at or past the end).
int32_t BinRemaining(HBINFILE file);

// Read limit: while set, the file ends there for every read, for BinSize,
// BinEof and BinRemaining, so a reader given one section cannot run into the
// next. Writing and seeking are not limited. -1: none.
int32_t BinGetReadLimit(HBINFILE file);
void BinSetReadLimit(HBINFILE file, int32_t end);

// Limits reads to end (or to an outer limit before it) for the guard's scope.
class TBinReadLimit {
public:
    TBinReadLimit(HBINFILE file, int32_t end);
    ~TBinReadLimit();
    TBinReadLimit(const TBinReadLimit&) = delete;
    TBinReadLimit& operator=(const TBinReadLimit&) = delete;

private:
    HBINFILE file_;
    int32_t previous_;
};

// Error flag: set by short reads and by lengths that do not fit the file.
bool BinFailed(HBINFILE file);
// The error flag was set by something other than reads cut short at the read
// limit (the end of the section being read) since it was last cleared.
bool BinFailedBeyondSection(HBINFILE file);
void BinClearError(HBINFILE file);
void BinSetError(HBINFILE file);

// Scalars, little-endian. Reads return 0 when nothing could be read; writes
// return true on success.
char BinReadChar(HBINFILE file);
int16_t BinReadShort(HBINFILE file);
int32_t BinReadInt(HBINFILE file);
int32_t BinReadLong(HBINFILE file);
float BinReadFloat(HBINFILE file);
double BinReadDouble(HBINFILE file);
bool BinWriteChar(HBINFILE file, char value);
bool BinWriteShort(HBINFILE file, int16_t value);
bool BinWriteInt(HBINFILE file, int32_t value);
bool BinWriteLong(HBINFILE file, int32_t value);
bool BinWriteFloat(HBINFILE file, double value); // narrowed to single precision
bool BinWriteDouble(HBINFILE file, double value);

// Fields of a section. A field that the read limit (the end of the section
// being read) comes before, or cuts, keeps its value: the value given comes
// back, nothing is flagged and the position moves to the limit, so every later
// field keeps its value too. Without a limit they read as the reads above.
int16_t BinReadShortOr(HBINFILE file, int16_t current);
int32_t BinReadIntOr(HBINFILE file, int32_t current);
double BinReadFloatOr(HBINFILE file, double current);
double BinReadDoubleOr(HBINFILE file, double current);
// BinReadString and BinReadTerminatedString for such fields: the text stays as
// it was when the section ends before the text's end.
int32_t BinReadStringOr(HBINFILE file, std::string& text, int32_t n);
std::string BinReadTerminatedStringOr(HBINFILE file, int32_t n, const std::string& current);

// Raw bytes.
int32_t BinReadRaw(HBINFILE file, void* buffer, int32_t n);
bool BinWriteRaw(HBINFILE file, const void* buffer, int32_t n);

// Zero-terminated string of at most n stored bytes (the 0 included). Returns the
// stored length including the 0; when n bytes came without a 0 the result is 0,
// the text holds the first n - 1 bytes and the rest stays unread.
int32_t BinReadString(HBINFILE file, std::string& text, int32_t n);
// Writes at most n - 1 bytes of the text (never splitting a character) and a 0;
// returns the bytes written.
int32_t BinWriteString(HBINFILE file, std::string_view text, int32_t n);

// Fixed field of n bytes: the last byte is always treated as 0, the text ends
// at the first 0. Returns the bytes actually read.
int32_t BinReadBytes(HBINFILE file, char* buffer, int32_t n);
std::string BinReadFixedString(HBINFILE file, int32_t n);
// A fixed field of n bytes whose last byte is its terminator: at most n - 1
// bytes of text come back, cut without splitting a character.
std::string BinReadTerminatedString(HBINFILE file, int32_t n);
// The characters up to the text's end or n bytes, then 0 bytes up to n; returns n.
int32_t BinWriteFixedString(HBINFILE file, std::string_view text, int32_t n);

// Zero-terminated text of any length; at most 1000 bytes are written.
int32_t BinWriteZString(HBINFILE file, std::string_view text);
std::string BinReadZString(HBINFILE file);

// Counted text: int L = bytes + 1, then the bytes and one 0.
bool BinWriteCountedString(HBINFILE file, std::string_view text);
std::string BinReadCountedString(HBINFILE file);

// Text lines. BinReadLine reads raw bytes up to a line feed (kept out), the end
// of the file or n bytes; a carriage return before the line feed stays. Returns
// false when not even one byte could be read.
bool BinReadLine(HBINFILE file, std::string& line, int32_t n);
// One line ended by CR LF, LF or CR (the end is not part of the text).
std::string BinReadTextLine(HBINFILE file);
// Back to the start of the last line or zero-terminated text read by
// BinReadTextLine or BinReadZString (from whichever file).
void BinRewindLine(HBINFILE file);
// printf-style output (the arguments' texts are UTF-8), written without a terminator.
int32_t BinPrintf(HBINFILE file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Streams (memory buffers).
int32_t BinReadToStream(HBINFILE file, std::vector<char>& stream, int32_t n);
bool BinWriteStream(HBINFILE file, const std::vector<char>& stream);

// Clears a read-only attribute and deletes; true when the file no longer exists.
bool DeleteFileForced(const std::string& name);

// Closes a file when the scope ends.
class TBinFileCloser {
public:
    explicit TBinFileCloser(HBINFILE file) : file_(file) {}
    ~TBinFileCloser() {
        if (file_) {
            BinClose(file_);
        }
    }
    TBinFileCloser(const TBinFileCloser&) = delete;
    TBinFileCloser& operator=(const TBinFileCloser&) = delete;
    HBINFILE Release() {
        HBINFILE f = file_;
        file_ = nullptr;
        return f;
    }

private:
    HBINFILE file_;
};
