/*
 * Turns the two-character line breaks of stored texts into real ones and decodes UTF-8 into wide
 * characters.
 */
#include "core/textutil.h"

#include "platform/codec.h"

std::string UnescapeNewlines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length check lets a backslash at the very end be copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string UnescapeNewlines(const char* text) {
    return text ? UnescapeNewlines(std::string(text)) : std::string();
}

std::wstring ToWideString(const std::string& text) {
    // Cleaning the text first lets the loop below trust each lead byte and sequence length.
    const std::string valid = Platform::Codec::SanitizeUtf8(text);
    std::wstring out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size();) {
        const std::size_t n = Platform::Codec::Utf8SequenceLength(valid, i);
        const unsigned char lead = static_cast<unsigned char>(valid[i]);
        // The mask strips the length bits from the lead byte; each following byte adds six bits.
        // E2 82 AC gives 2, then 0x82, then 0x20AC.
        char32_t cp = n == 1   ? lead
                      : n == 2 ? (lead & 0x1F)
                      : n == 3 ? (lead & 0x0F)
                               : (lead & 0x07);
        for (std::size_t k = 1; k < n && i + k < valid.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
        }
        out += static_cast<wchar_t>(cp);
        i += n;
    }
    return out;
}
