#pragma once
// Text helpers for the texts of the program string table and the language
// files, which write a line break as the two characters backslash and n.

#include <string>

// Every backslash-n (case-sensitive) becomes CR LF; nothing else is unescaped.
std::string UnescapeNewlines(const std::string& text);
std::string UnescapeNewlines(const char* text);  // a null text gives ""

// The text as wide characters (one per code point). Invalid UTF-8 bytes become
// U+FFFD.
std::wstring ToWideString(const std::string& text);
