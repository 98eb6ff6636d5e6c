#include "core/cp932xml.h"

#include "platform/codec.h"

#include <cstdio>

namespace {

// The code point of the UTF-8 sequence of n bytes at s (already valid).
char32_t CodePoint(const char* s, std::size_t n) {
    const auto b = [s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    switch (n) {
    case 2:
        return static_cast<char32_t>(((b(0) & 0x1F) << 6) | (b(1) & 0x3F));
    case 3:
        return static_cast<char32_t>(((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F));
    case 4:
        return static_cast<char32_t>(((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) |
                                     ((b(2) & 0x3F) << 6) | (b(3) & 0x3F));
    default:
        return b(0);
    }
}

} // namespace

std::string Cp932XmlText(std::string_view utf8) {
    namespace Codec = Platform::Codec;
    const std::string text = Codec::SanitizeUtf8(std::string(utf8));
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += text[i++];
            continue;
        }
        const std::size_t n = Codec::Utf8SequenceLength(text, i);
        const std::string_view character(text.data() + i, n);
        const std::string bytes = Codec::FromUtf8(character, Codec::TCodePage::Cp932);
        if (bytes == "?") {
            char reference[16];
            std::snprintf(reference, sizeof reference, "&#x%X;",
                          static_cast<unsigned>(CodePoint(character.data(), n)));
            out += reference;
        } else {
            out += bytes;
        }
        i += n;
    }
    return out;
}
