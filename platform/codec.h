#pragma once
// Text is UTF-8 inside the program. Files that the system has always written in
// the ANSI code page of its locale are converted here, at the file boundary.

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Codec {

enum class TCodePage { Cp1252, Cp932, Cp949, Cp950, Utf8 };

// "JPN" -> CP932, "KOR" -> CP949, "TWN" -> CP950, anything else -> CP1252.
TCodePage CodePageForLocale(std::string_view locale);
const char* CodePageName(TCodePage page);

// The process-wide ANSI code page (CP1252 until the locale is known).
TCodePage AnsiCodePage();
void SetAnsiCodePage(TCodePage page);

// Bytes in the code page -> UTF-8. Bytes that are not valid in the code page
// become U+FFFD; this never fails.
std::string ToUtf8(std::string_view bytes, TCodePage page);
std::string ToUtf8(std::string_view bytes);  // from the ANSI code page

// UTF-8 -> bytes in the code page. Characters the code page cannot hold and
// invalid UTF-8 sequences become '?'.
std::string FromUtf8(std::string_view utf8, TCodePage page);
std::string FromUtf8(std::string_view utf8);  // to the ANSI code page

// The first character of the text that the code page cannot hold (written
// as '?'), or an invalid UTF-8 sequence; empty when it holds every one.
std::string FirstCharacterNotHeld(std::string_view utf8, TCodePage page);
std::string FirstCharacterNotHeld(std::string_view utf8);  // in the ANSI code page

// Number of bytes the text takes in the code page.
std::size_t EncodedLength(std::string_view utf8, TCodePage page);
std::size_t EncodedLength(std::string_view utf8);

// The longest leading part of the text whose encoding fits in maxBytes bytes;
// a character is never split.
std::string TruncateEncoded(std::string_view utf8, std::size_t maxBytes, TCodePage page);
std::string TruncateEncoded(std::string_view utf8, std::size_t maxBytes);

// The longest leading part of a UTF-8 text of at most maxBytes UTF-8 bytes,
// never splitting a character.
std::string_view TruncateUtf8(std::string_view utf8, std::size_t maxBytes);

// Replaces invalid UTF-8 sequences by U+FFFD.
std::string SanitizeUtf8(std::string_view text);
// Every sequence of the text is valid UTF-8 (an ASCII text is).
bool IsValidUtf8(std::string_view text);
// Appends the UTF-8 sequence of the code point (U+FFFD for a surrogate or a
// value past U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Length in bytes of the UTF-8 sequence starting at text[i] (1 for an invalid byte).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// The wide forms of Unicode that a text reader of single bytes cannot take.
enum class TWideForm { None, Utf16, Utf32 };
// The form of a text by its first bytes: its byte-order mark, or without one
// the NUL bytes that a text opening with ASCII has in it (one of each pair in
// UTF-16, three of each group of four in UTF-32). None for a byte text.
TWideForm WideFormOf(std::string_view firstBytes);
// "UTF-16", "UTF-32"; empty for None.
const char* WideFormName(TWideForm form);
// The UTF-8 byte-order mark that many editors write at the start of a file.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace Platform::Codec
