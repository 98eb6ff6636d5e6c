#pragma once
// Reading and writing single keys of profile (INI) files, as the string tables do.

#include <cstddef>
#include <string>

// Reads the key into text with the text's current value as the default; at most
// 255 bytes (in the ANSI code page) come back. Always returns true: a missing
// file, section or key leaves the text as it was.
bool ReadProfileKey(const std::string& fileName, std::string section, std::string key,
                    std::string& text);

// Writes one key; the other lines of the file stay as they are. Returns true
// (write failures are not reported to the string tables).
bool WriteProfileKey(const std::string& fileName, std::string section, std::string key,
                     const std::string& text);

// Copies the text into a buffer of size bytes with its terminating 0, cutting it
// (never inside a character) when it does not fit.
void CopyTextToBuffer(char* buffer, std::size_t size, std::string text);
