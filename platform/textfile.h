#pragma once
// Text files as editors write them: the one reader of the text files the
// program takes from users and editors (command files, the equipment lists,
// tariff and cost files, language files, CSV imports).
//
// Form: a byte-order mark names its form (UTF-8, UTF-16 or UTF-32, either
// byte order) and is dropped. Without a mark, a text that holds NUL bytes is
// one of the wide forms, told by where its NUL bytes lie (a text of single
// bytes holds none), whatever its first character: UTF-32 when every unit of
// four is a character of a plane that holds characters, UTF-16 when its
// units hold more line ends than units whose high byte is a line end's, or
// are ASCII in half of them at least (a single-byte text with a stray NUL
// is none of them and stays a single-byte text, unless it is so short that
// all its line ends fall on one side of the units); any other text is
// UTF-8 when its bytes are valid UTF-8, the system encoding of this platform,
// else in the code page given (the edition's: CP932 in the Japanese edition,
// CP1252 otherwise). A wide text without a mark whose every character lies
// outside ASCII and Latin-1 holds no NUL byte and cannot be told from a
// single-byte text.
//
// A NUL in a text (a stray NUL byte of a single-byte text, a unit of zero of a
// wide one) is no character: it reads as U+FFFD.
//
// Lines: CR LF, LF or CR alone ends a line; a line end at the very end of the
// text opens no further line, so an empty text has no lines.

#include "platform/codec.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::TextFile {

enum class TEncoding { Utf8, CodePage, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

struct TForm {
    TEncoding Encoding = TEncoding::Utf8;
    // The code page of a CodePage text.
    Codec::TCodePage Page = Codec::TCodePage::Cp1252;
    // The text began with its byte-order mark.
    bool Marked = false;

    // UTF-16 or UTF-32: no reader of single bytes can take it as it stands.
    bool IsWide() const { return Encoding != TEncoding::Utf8 && Encoding != TEncoding::CodePage; }
    // The bytes of the mark at the start (0 when unmarked).
    std::size_t MarkSize() const;
    // "UTF-8", "UTF-16", "UTF-32" or the code page's name ("CP932").
    std::string Name() const;
    bool operator==(const TForm&) const = default;
};

// The form of a text by its bytes, the code page taken for a single-byte
// text that is no UTF-8.
TForm FormOf(std::string_view bytes, Codec::TCodePage page);
// The same with the edition's code page.
TForm FormOf(std::string_view bytes);

// The lines of a text in UTF-8 or of the bytes of a single-byte form (no CR or
// LF byte stands inside a character of either), line ends removed.
std::vector<std::string> SplitLines(std::string_view text);

// The whole text in UTF-8, its mark dropped and its line ends as they stand.
// Invalid sequences and units become U+FFFD; this never fails.
std::string Decode(std::string_view bytes, const TForm& form);

struct TText {
    TForm Form;
    std::vector<std::string> Lines; // UTF-8
};
// The form and the lines in UTF-8 of a text's bytes.
TText Read(std::string_view bytes, Codec::TCodePage page);
TText Read(std::string_view bytes);

// The lines of a single-byte text as the bytes of its form, the mark dropped,
// for a file rewritten byte for byte. The form must not be wide.
std::vector<std::string> RawLines(std::string_view bytes, const TForm& form);

// The lines of a text read piece by piece, for a reader that stops once it has
// what it needs (a survey may run to hundreds of megabytes after its data,
// a header is one line). The form is told by the first 64 KiB, or the whole
// of a shorter text, as FormOf tells it (a UTF-8 character cut at the end of
// them counts as whole); the lines are those Read gives, in UTF-8.
class TLineReader {
public:
    // Reads up to size bytes into the buffer: the count read, 0 at the end,
    // -1 when the source cannot be read.
    using TSource = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

    static constexpr std::size_t kFormProbe = 64 * 1024;

    TLineReader(TSource source, Codec::TCodePage page, std::size_t chunk = kFormProbe);
    // The file from where it stands, in binary.
    TLineReader(std::FILE* file, Codec::TCodePage page);

    // The next line in UTF-8 without its line end; false at the end of the
    // text or when the source failed. A line longer than limit bytes (of a
    // single-byte form as it stands, of a wide form in UTF-8) is cut there and
    // the rest of it is skipped, read only as far as its line end.
    bool Next(std::string& line, std::size_t limit = std::string::npos);
    // The text's form (known once Next has been called).
    const TForm& Form() const { return form_; }
    // The source could not be read; what was read before stands.
    bool Failed() const { return failed_; }
    // The bytes taken from the source so far.
    std::size_t BytesRead() const { return bytesRead_; }

private:
    void Start();
    bool ReadMore();
    void Take();
    std::string LineText(std::string_view piece) const;

    TSource source_;
    std::size_t chunk_;
    TForm form_;
    bool started_ = false;
    bool ended_ = false;
    bool failed_ = false;
    bool skipping_ = false;
    std::size_t bytesRead_ = 0;
    std::string raw_;  // read and not yet taken (a wide form's cut unit)
    std::string text_; // a single-byte form's bytes, a wide form's UTF-8
    std::size_t at_ = 0;      // where the next line starts in text_
    std::size_t scanned_ = 0; // text_ before it holds no line end after at_
};

} // namespace Platform::TextFile
