#pragma once
// printf-style formatting into a text, for the drawing operations that take a
// format and arguments.

#include <cstdarg>
#include <string>

// The whole text, however long.
std::string FormatPrintf(const char* format, va_list args);
std::string FormatPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Length of a text as the ANSI code page counts it; the width estimates of the
// text operations count these bytes, as the stored texts always did.
int AnsiLength(const std::string& text);
