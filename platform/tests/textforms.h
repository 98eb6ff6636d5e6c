#pragma once
// The forms one text file reaches the program in, as editors save it: each
// line end, with a UTF-8 mark, in UTF-16 of both byte orders with a mark.
// Written here byte by byte, apart from the program's own text reader, so
// that a reader's test compares what it reads of each with what it reads of
// the plain file.

#include <string>
#include <string_view>
#include <vector>

namespace PlatformTest {

struct TTextForm {
    std::string Name;
    std::string Bytes;
};

namespace textforms_detail {

// The code points of a valid UTF-8 text.
inline std::u32string CodePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out += c;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

inline std::string Utf16(std::string_view utf8, bool little) {
    std::string bytes;
    auto unit = [&](char32_t u) {
        const char high = static_cast<char>((u >> 8) & 0xFF);
        const char low = static_cast<char>(u & 0xFF);
        bytes += little ? low : high;
        bytes += little ? high : low;
    };
    unit(0xFEFF);
    for (const char32_t c : CodePoints(utf8)) {
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return bytes;
}

inline std::string WithLineEnd(std::string_view text, std::string_view end) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace textforms_detail

// The forms of a UTF-8 text whose lines end at LF: "LF" (as given), "CR LF",
// "CR", "UTF-8 mark" (CR LF), "UTF-16LE mark" and "UTF-16BE mark" (CR LF).
inline std::vector<TTextForm> TextForms(std::string_view lfText) {
    using namespace textforms_detail;
    const std::string crlf = WithLineEnd(lfText, "\r\n");
    return {{"LF", std::string(lfText)},
            {"CR LF", crlf},
            {"CR", WithLineEnd(lfText, "\r")},
            {"UTF-8 mark", "\xEF\xBB\xBF" + crlf},
            {"UTF-16LE mark", Utf16(crlf, true)},
            {"UTF-16BE mark", Utf16(crlf, false)}};
}

// The bytes of the named form ("CR", "UTF-16LE mark" ...) of a text whose
// lines end at LF or CR LF; empty for a name that is no form.
inline std::string InForm(std::string_view text, std::string_view name) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            plain += text[i];
        }
    }
    for (const TTextForm& form : TextForms(plain)) {
        if (form.Name == name) {
            return form.Bytes;
        }
    }
    return {};
}

} // namespace PlatformTest
