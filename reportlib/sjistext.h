#pragma once
// The library's own iconv wrapper: the host's XML records are Shift-JIS
// (Windows code page 932), the library's texts UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace Report::Custom {

// CP932 bytes as UTF-8; nothing when a byte sequence is not CP932 (a cut
// double-byte character included).
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);
// UTF-8 as CP932 bytes; nothing when a character has no CP932 code.
std::optional<std::string> Utf8ToCp932(std::string_view text);

// True for well-formed UTF-8.
bool IsUtf8Text(std::string_view text);

} // namespace Report::Custom
