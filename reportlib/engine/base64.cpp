/*
 * Turns bytes into padded Base64 text and back. Both directions pass through a 24-bit number:
 * three bytes fill it and leave as four 6-bit digits, or the other way round. Base64Alphabet maps
 * a digit to its character and Base64Value maps it back, so the two must agree.
 */
#include "reportlib/engine/base64.h"

#include <cstdint>

namespace Report::Engine {

namespace {

constexpr char Base64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    // Also the answer for '=', so padding passes only where DecodeBase64 skips the lookup.
    return -1;
}

} // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The detour over unsigned char keeps a byte of 0x80 and above from being sign-extended
        // over the bits of its neighbours.
        const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += Base64Alphabet[v >> 18 & 63];
        out += Base64Alphabet[v >> 12 & 63];
        out += Base64Alphabet[v >> 6 & 63];
        out += Base64Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero: the single byte 0x4D gives the digits 19 and 16, thus
        // "TQ==".
        uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) {
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += Base64Alphabet[v >> 18 & 63];
        out += Base64Alphabet[v >> 12 & 63];
        out += rest == 2 ? Base64Alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        uint32_t v = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // With one padding character only j = 3 is skipped, with two j = 2 and 3; an '='
            // elsewhere reaches Base64Value and refuses the text.
            const bool pad = last && j >= 4 - padding;
            const int d = pad ? 0 : Base64Value(static_cast<unsigned char>(text[i + j]));
            if (d < 0) {
                return std::nullopt;
            }
            v = v << 6 | static_cast<uint32_t>(d);
        }
        out += static_cast<char>(v >> 16 & 0xFF);
        if (!last || padding < 2) {
            out += static_cast<char>(v >> 8 & 0xFF);
        }
        if (!last || padding < 1) {
            out += static_cast<char>(v & 0xFF);
        }
    }
    return out;
}

} // namespace Report::Engine
