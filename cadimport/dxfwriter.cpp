/*
 * Turns names, texts and numbers into DXF groups and builds the header, layer and block records
 * from them. The typed writers encode their value and pass it to DxfWriterLine, which is the one
 * place that hands bytes to the file. Both encoders step through the UTF-8 with DxfWriterDecode,
 * so a character is kept, replaced or dropped as a whole. Names go through a replacement pass and
 * ToDxfName before the text encoder, so a definition and its references come out alike. The record
 * writers keep no state between calls; the order of their groups is the order of their statements.
 */
#include "cadimport/dxfwriter.h"

#include <charconv>
#include <cstdio>

namespace {

using Platform::Codec::TCodePage;

// The code point of the UTF-8 sequence at text[i] and its length; false for an
// invalid sequence (length 1 then).
bool DxfWriterDecode(std::string_view text, std::size_t i, uint32_t& cp, std::size_t& len) {
    const auto b = static_cast<unsigned char>(text[i]);
    len = 1;
    if (b < 0x80) {
        cp = b;
        return true;
    }
    std::size_t n = 0;
    // The smallest code point that needs this many bytes; a lower result is an overlong form and
    // is refused below, as C0 80, which would decode to 0.
    uint32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        cp = b & 0x1F;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        cp = b & 0x0F;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        cp = b & 0x07;
        min = 0x10000;
    } else {
        return false;
    }
    if (i + n > text.size()) {
        return false;
    }
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) {
            return false;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // len is still 1 on every refusal, so the caller replaces one byte and resumes at the next: E3
    // 41 gives "?" and then "A".
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return false;
    }
    len = n;
    return true;
}

// The bytes of one character in the code page; empty when it lacks it.
std::string DxfWriterEncodeChar(std::string_view utf8, TCodePage page) {
    const std::string bytes = Platform::Codec::FromUtf8(utf8, page);
    // A lone "?" can stand for "lacking" because both callers pass only characters from U+0080 up,
    // never a real question mark.
    return bytes == "?" ? std::string() : bytes;
}

void DxfWriterLine(HBINFILE file, int32_t code, std::string_view value) {
    char head[16];
    // The longest code, a sign and ten digits, takes 12 characters with its line feed and fits
    // head.
    const int n = std::snprintf(head, sizeof head, "%3d\n", code);
    std::string line(head, static_cast<std::size_t>(n > 0 ? n : 0));
    line.append(value);
    line += '\n';
    BinWriteRaw(file, line.data(), static_cast<int32_t>(line.size()));
}

} // namespace

TCodePage DxfOutputCodePage(const DxfSettings& settings) {
    return settings.Locale.empty() ? Platform::Codec::AnsiCodePage()
                                   : Platform::Codec::CodePageForLocale(settings.Locale);
}

std::string DxfEncodeText(std::string_view utf8, TCodePage page) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        std::size_t len = 1;
        std::string piece;
        if (!DxfWriterDecode(utf8, i, cp, len)) {
            piece = "?";
        } else if (cp == '\n' || cp == '\r' || cp == 0) {
            piece = " ";
        } else if (cp < 0x80) {
            piece = static_cast<char>(cp);
        } else {
            piece = DxfWriterEncodeChar(utf8.substr(i, len), page);
            if (piece.empty()) {
                if (cp <= 0xFFFF) {
                    char escape[16];
                    // Seven characters for any code point up to U+FFFF, such as \U+3042; four
                    // digits could not hold a higher one.
                    std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(cp));
                    piece = escape;
                } else {
                    piece = "?";
                }
            }
        }
        // The whole piece has to fit, so an escape is never cut: with 500 bytes written, a
        // seven-byte escape would make 507 and the value ends at 500. Nothing shorter that follows
        // is taken either.
        if (out.size() + piece.size() > kDxfValueLimit) {
            break;
        }
        out += piece;
        i += len;
    }
    return out;
}

std::string DxfEncodeName(std::string_view utf8, TCodePage page) {
    // The code page first: what it cannot hold becomes '?', then the name
    // filter over the whole name, so no escape ever stands in a name.
    std::string held;
    held.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        std::size_t len = 1;
        if (!DxfWriterDecode(utf8, i, cp, len)) {
            held += '?';
        } else if (cp < 0x80 || !DxfWriterEncodeChar(utf8.substr(i, len), page).empty()) {
            // The character is only tested against the code page here and kept as UTF-8, because
            // the filter below works on UTF-8.
            held.append(utf8.substr(i, len));
        } else {
            held += '?';
        }
        i += len;
    }
    // The filter has to run before the encoding: in CP932 the second byte of a character can be an
    // ASCII value, as in 95 5C, and filtering the encoded bytes would turn that 5C into a hyphen.
    // For CP1252, "A" followed by U+3042 becomes "A?" and then "A-".
    return DxfEncodeText(ToDxfName(held), page);
}

void DxfWriteName(HBINFILE file, int32_t code, std::string_view name, const DxfSettings& settings) {
    DxfWriterLine(file, code, DxfEncodeName(name, DxfOutputCodePage(settings)));
}

void DxfWriteText(HBINFILE file, int32_t code, std::string_view text, const DxfSettings& settings) {
    DxfWriterLine(file, code, DxfEncodeText(text, DxfOutputCodePage(settings)));
}

void DxfWriteInt(HBINFILE file, int32_t code, int32_t value) {
    DxfWriterLine(file, code, std::to_string(value));
}

std::string DxfRealText(double value) {
    // The largest double takes 309 digits before the point.
    char buffer[400];
    // to_chars ignores the locale, so the decimal point is always a point: 1234.5 gives
    // "1234.500000". With sign, point and six decimals the longest finite value takes 317
    // characters, so the result always fits.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

void DxfWriteReal(HBINFILE file, int32_t code, double value) {
    DxfWriterLine(file, code, DxfRealText(value));
}

void DxfWriteComment(HBINFILE file, std::string_view text, const DxfSettings& settings) {
    DxfWriteText(file, 999, text, settings);
}

const char* DxfCodePageName(TCodePage page) {
    switch (page) {
    case TCodePage::Cp932:
        return "ANSI_932";
    case TCodePage::Cp949:
        return "ANSI_949";
    case TCodePage::Cp950:
        return "ANSI_950";
    case TCodePage::Utf8:
        return "UTF8";
    case TCodePage::Cp1252:
        break;
    }
    // Reached through the break for CP1252 and for any value outside the listed cases, so the
    // header always names a code page.
    return "ANSI_1252";
}

void TDXF_HEADER::Write(HBINFILE file, const DxfSettings& settings) {
    // The header's own values are plain ASCII, which DxfEncodeText copies without consulting the
    // code page, so default settings do. The caller's settings matter only for the $DWGCODEPAGE
    // value, which has to name the page the rest of the output is encoded in.
    const DxfSettings ascii;
    DxfWriteText(file, 0, "SECTION", ascii);
    DxfWriteText(file, 2, "HEADER", ascii);
    DxfWriteText(file, 9, "$ACADVER", ascii);
    DxfWriteText(file, 1, kVersion, ascii);
    DxfWriteText(file, 9, "$DWGCODEPAGE", ascii);
    DxfWriteText(file, 3, DxfCodePageName(DxfOutputCodePage(settings)), ascii);
    DxfWriteText(file, 0, "ENDSEC", ascii);
}

void TDXF_TABLE_LAYER::Reset() {
    Name = "0";
    Flags = 0;
    ColorNumber = 7;
    LineType = "CONTINUOUS";
}

int TDXF_TABLE_LAYER::Write(HBINFILE file, const DxfSettings& settings) const {
    DxfWriteText(file, 0, "LAYER", settings);
    DxfWriteName(file, 2, Name, settings);
    DxfWriteInt(file, 70, Flags);
    DxfWriteInt(file, 62, ColorNumber);
    // The line type is a symbol name too, so it takes the name filter and not the text escapes.
    DxfWriteName(file, 6, LineType, settings);
    return 1;
}

void TDXF_BLOCK::Write(HBINFILE file, const DxfSettings& settings) const {
    DxfWriteText(file, 0, "BLOCK", settings);
    DxfWriteName(file, 8, LayerName, settings);
    DxfWriteName(file, 2, Name, settings);
    DxfWriteInt(file, 70, Flags);
    DxfWriteReal(file, 10, BasePoint.x);
    DxfWriteReal(file, 20, BasePoint.y);
    DxfWriteReal(file, 30, BasePoint.z);
    // The name is repeated under code 3 through the same encoder as code 2, so the two are always
    // identical.
    DxfWriteName(file, 3, Name, settings);
}

void TDXF_BLOCK::WriteEnd(HBINFILE file) {
    const DxfSettings ascii;
    DxfWriteText(file, 0, "ENDBLK", ascii);
    DxfWriteText(file, 8, "0", ascii);
}

// Replaces byte for byte, so the length stays the same: "Wall 1/2" becomes "Wall_1-2". Neither "_"
// nor "-" is in the replaced set, so filtering a name a second time changes nothing.
std::string ToDxfName(std::string_view text) {
    static constexpr std::string_view kHyphened = "!\"#$%'()*+,./:;<=>?@[\\]^`{|}";
    std::string out(text);
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so no part
    // of one is taken for these ASCII characters.
    for (char& c : out) {
        if (c == ' ') {
            c = '_';
        } else if (kHyphened.find(c) != std::string_view::npos) {
            c = '-';
        }
    }
    return out;
}
