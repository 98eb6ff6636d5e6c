/*
 * Runs vsnprintf twice, first to measure and then to write, so the text is allocated at its exact
 * length.
 */
#include "core/formatprintf.h"

#include "platform/codec.h"

#include <cstdio>

std::string FormatPrintf(const char* format, va_list args) {
    if (!format) {
        return {};
    }
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the second
    // pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(n), '\0');
    // The extra byte is for the terminating NUL.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

std::string FormatPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatPrintf(format, args);
    va_end(args);
    return text;
}

int AnsiLength(const std::string& text) {
    return static_cast<int>(Platform::Codec::EncodedLength(text));
}
