#pragma once
// UTF-8 <-> UTF-16 for the texts that cross the quotation library's C
// interface. Malformed input becomes U+FFFD; nothing throws.

#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// The zero-terminated text at text; empty for null.
std::u16string_view TerminatedUtf16(const char16_t* text);
