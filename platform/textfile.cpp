#include "platform/textfile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Platform::TextFile {

namespace {
namespace textfile_detail {

using namespace std::string_view_literals;

struct TMark {
    std::string_view Bytes;
    TEncoding Encoding;
};
// UTF-32 LE before UTF-16 LE: its mark begins with the other's.
constexpr TMark kMarks[] = {
    {"\xFF\xFE\0\0"sv, TEncoding::Utf32Le}, {"\0\0\xFE\xFF"sv, TEncoding::Utf32Be},
    {"\xEF\xBB\xBF"sv, TEncoding::Utf8},    {"\xFF\xFE"sv, TEncoding::Utf16Le},
    {"\xFE\xFF"sv, TEncoding::Utf16Be},
};

std::uint32_t Unit(std::string_view bytes, std::size_t at, std::size_t width, bool little) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < width; ++k) {
        const auto b = static_cast<unsigned char>(bytes[at + (little ? width - 1 - k : k)]);
        value = (value << 8) | b;
    }
    return value;
}

// Every unit of four bytes is a character.
bool AllUtf32(std::string_view bytes, bool little) {
    if (bytes.size() % 4 != 0) {
        return false;
    }
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        const std::uint32_t c = Unit(bytes, at, 4, little);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
    }
    return true;
}

// UTF-16 in the byte order holds what a text does: a line end, or ASCII in
// half its characters at least. A single-byte text with a NUL byte in it
// (a damaged one) holds neither.
bool LooksUtf16(std::string_view bytes, bool little) {
    const std::size_t units = bytes.size() / 2;
    std::size_t ascii = 0;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const std::uint32_t c = Unit(bytes, at, 2, little);
        if (c == '\r' || c == '\n') {
            return true;
        }
        ascii += c != 0 && c < 0x80 ? 1 : 0;
    }
    return units > 0 && ascii * 2 >= units;
}

// The form of a text without a mark that holds a NUL byte: UTF-32 when every
// unit of four is a character, else UTF-16 in the byte order whose high
// bytes (those of ASCII and Latin-1 characters, line ends included) are NUL
// more often. False when the text looks like neither.
bool WideEncoding(std::string_view bytes, TEncoding& encoding) {
    if (AllUtf32(bytes, true) || AllUtf32(bytes, false)) {
        encoding = AllUtf32(bytes, true) ? TEncoding::Utf32Le : TEncoding::Utf32Be;
        return true;
    }
    std::size_t even = 0;
    std::size_t odd = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            ++(i % 2 == 0 ? even : odd);
        }
    }
    const bool little = odd >= even;
    if (LooksUtf16(bytes, little)) {
        encoding = little ? TEncoding::Utf16Le : TEncoding::Utf16Be;
        return true;
    }
    return false;
}

constexpr char32_t kReplacement = 0xFFFD;

void DecodeUtf16(std::string_view bytes, bool little, std::string& out) {
    std::size_t at = 0;
    while (at + 1 < bytes.size()) {
        char32_t c = Unit(bytes, at, 2, little);
        at += 2;
        if (c >= 0xD800 && c < 0xDC00 && at + 1 < bytes.size()) {
            const char32_t low = Unit(bytes, at, 2, little);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        Codec::AppendUtf8(out, c >= 0xD800 && c < 0xE000 ? kReplacement : c);
    }
    if (at < bytes.size()) {
        Codec::AppendUtf8(out, kReplacement); // half a unit at the end
    }
}

void DecodeUtf32(std::string_view bytes, bool little, std::string& out) {
    std::size_t at = 0;
    for (; at + 3 < bytes.size(); at += 4) {
        Codec::AppendUtf8(out, Unit(bytes, at, 4, little)); // out of range: U+FFFD
    }
    if (at < bytes.size()) {
        Codec::AppendUtf8(out, kReplacement);
    }
}

} // namespace textfile_detail
} // namespace

using namespace textfile_detail;

std::size_t TForm::MarkSize() const {
    if (!Marked) {
        return 0;
    }
    switch (Encoding) {
    case TEncoding::Utf8:
        return 3;
    case TEncoding::Utf16Le:
    case TEncoding::Utf16Be:
        return 2;
    case TEncoding::Utf32Le:
    case TEncoding::Utf32Be:
        return 4;
    default:
        return 0;
    }
}

std::string TForm::Name() const {
    switch (Encoding) {
    case TEncoding::Utf8:
        return "UTF-8";
    case TEncoding::CodePage:
        return Codec::CodePageName(Page);
    case TEncoding::Utf16Le:
    case TEncoding::Utf16Be:
        return "UTF-16";
    default:
        return "UTF-32";
    }
}

TForm FormOf(std::string_view bytes, Codec::TCodePage page) {
    TForm form;
    form.Page = page;
    for (const TMark& mark : kMarks) {
        if (bytes.substr(0, mark.Bytes.size()) == mark.Bytes) {
            form.Encoding = mark.Encoding;
            form.Marked = true;
            return form;
        }
    }
    if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr &&
        WideEncoding(bytes, form.Encoding)) {
        return form;
    }
    if (!Codec::IsValidUtf8(bytes)) {
        form.Encoding = page == Codec::TCodePage::Utf8 ? TEncoding::Utf8 : TEncoding::CodePage;
    }
    return form;
}

TForm FormOf(std::string_view bytes) { return FormOf(bytes, Codec::AnsiCodePage()); }

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string Decode(std::string_view bytes, const TForm& form) {
    bytes.remove_prefix(std::min(form.MarkSize(), bytes.size()));
    std::string out;
    switch (form.Encoding) {
    case TEncoding::Utf8:
        return Codec::SanitizeUtf8(bytes);
    case TEncoding::CodePage:
        return Codec::ToUtf8(bytes, form.Page);
    case TEncoding::Utf16Le:
    case TEncoding::Utf16Be:
        out.reserve(bytes.size());
        DecodeUtf16(bytes, form.Encoding == TEncoding::Utf16Le, out);
        return out;
    default:
        out.reserve(bytes.size());
        DecodeUtf32(bytes, form.Encoding == TEncoding::Utf32Le, out);
        return out;
    }
}

TText Read(std::string_view bytes, Codec::TCodePage page) {
    TText text;
    text.Form = FormOf(bytes, page);
    text.Lines = SplitLines(Decode(bytes, text.Form));
    return text;
}

TText Read(std::string_view bytes) { return Read(bytes, Codec::AnsiCodePage()); }

std::vector<std::string> RawLines(std::string_view bytes, const TForm& form) {
    bytes.remove_prefix(std::min(form.MarkSize(), bytes.size()));
    return SplitLines(bytes);
}

} // namespace Platform::TextFile
