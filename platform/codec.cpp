#include "platform/codec.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <optional>

namespace Platform::Codec {

namespace {

std::atomic<TCodePage> g_ansiPage{TCodePage::Cp1252};

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

// Decodes one UTF-8 sequence at text[i]; returns the code point or nullopt when
// the sequence is invalid (overlong, surrogate, truncated, out of range).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t i, std::size_t& length) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    length = 1;
    if (b0 < 0x80) {
        return b0;
    }
    std::size_t need;
    char32_t cp;
    char32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        need = 1;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        need = 2;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        need = 3;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (i + need >= text.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    length = need + 1;
    return cp;
}

// One iconv descriptor per direction and code page, per thread: iconv_t is not
// safe to share between threads, and opening one per call is slow.
class TConverter {
public:
    TConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~TConverter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd_);
        }
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts one unit of input; returns the bytes produced or nullopt when the
    // input is not convertible.
    std::optional<std::string> Convert(std::string_view in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char outbuf[16];
        char* inp = const_cast<char*>(in.data());
        std::size_t inleft = in.size();
        char* outp = outbuf;
        std::size_t outleft = sizeof outbuf;
        if (iconv(cd_, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) ||
            inleft != 0) {
            return std::nullopt;
        }
        return std::string(outbuf, outp);
    }

    // Converts a whole buffer; on an invalid sequence returns how far it got.
    // Returns true when everything was converted.
    bool ConvertRun(const char*& inp, std::size_t& inleft, std::string& out) {
        char outbuf[4096];
        while (inleft > 0) {
            char* outp = outbuf;
            std::size_t outleft = sizeof outbuf;
            char* in = const_cast<char*>(inp);
            const std::size_t rc = iconv(cd_, &in, &inleft, &outp, &outleft);
            out.append(outbuf, outp);
            inp = in;
            if (rc == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG) {
                    continue;
                }
                return false;
            }
        }
        return true;
    }

    void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

constexpr int kPageCount = 5;

int Index(TCodePage page) { return static_cast<int>(page); }

TConverter& Decoder(TCodePage page) {
    thread_local std::optional<TConverter> decoders[kPageCount];
    auto& slot = decoders[Index(page)];
    if (!slot) {
        slot.emplace("UTF-8", CodePageName(page));
    }
    return *slot;
}

TConverter& Encoder(TCodePage page) {
    thread_local std::optional<TConverter> encoders[kPageCount];
    auto& slot = encoders[Index(page)];
    if (!slot) {
        slot.emplace(CodePageName(page), "UTF-8");
    }
    return *slot;
}

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Lead bytes of the double-byte code pages.
bool IsLeadByte(unsigned char b, TCodePage page) {
    switch (page) {
    case TCodePage::Cp932:
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case TCodePage::Cp949:
    case TCodePage::Cp950:
        return b >= 0x81 && b <= 0xFE;
    default:
        return false;
    }
}

}  // namespace

TCodePage CodePageForLocale(std::string_view locale) {
    if (locale == "JPN") {
        return TCodePage::Cp932;
    }
    if (locale == "KOR") {
        return TCodePage::Cp949;
    }
    if (locale == "TWN") {
        return TCodePage::Cp950;
    }
    return TCodePage::Cp1252;
}

const char* CodePageName(TCodePage page) {
    switch (page) {
    case TCodePage::Cp932:
        return "CP932";
    case TCodePage::Cp949:
        return "CP949";
    case TCodePage::Cp950:
        return "CP950";
    case TCodePage::Utf8:
        return "UTF-8";
    case TCodePage::Cp1252:
        break;
    }
    return "CP1252";
}

TCodePage AnsiCodePage() { return g_ansiPage.load(); }
void SetAnsiCodePage(TCodePage page) { g_ansiPage.store(page); }

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t len;
        if (DecodeUtf8(text, i, len)) {
            out.append(text.substr(i, len));
        } else {
            out += kReplacementUtf8;
        }
        i += len;
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t len;
        if (!DecodeUtf8(text, i, len)) {
            return false;
        }
        i += len;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out += kReplacementUtf8;
    } else if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    std::size_t len;
    DecodeUtf8(text, i, len);
    return len;
}

TWideForm WideFormOf(std::string_view first) {
    auto starts = [&](std::string_view mark) { return first.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    if (starts("\xFF\xFE\0\0"sv) || starts("\0\0\xFE\xFF"sv)) {
        return TWideForm::Utf32;
    }
    if (starts("\xFF\xFE"sv) || starts("\xFE\xFF"sv)) {
        return TWideForm::Utf16;
    }
    // Up to eight characters: each unit must hold one non-NUL byte at the
    // same end, the rest NUL.
    auto units = [&](std::size_t width) {
        const std::size_t count = std::min<std::size_t>(first.size() / width, 8);
        if (count < 2) {
            return false;
        }
        bool little = true;
        bool big = true;
        for (std::size_t u = 0; u < count; ++u) {
            const std::string_view unit = first.substr(u * width, width);
            const bool zeroHigh = unit.substr(1).find_first_not_of('\0') == std::string_view::npos;
            const bool zeroLow =
                unit.substr(0, width - 1).find_first_not_of('\0') == std::string_view::npos;
            little = little && unit.front() != '\0' && zeroHigh;
            big = big && unit.back() != '\0' && zeroLow;
        }
        return little || big;
    };
    if (units(4)) {
        return TWideForm::Utf32;
    }
    return units(2) ? TWideForm::Utf16 : TWideForm::None;
}

const char* WideFormName(TWideForm form) {
    switch (form) {
    case TWideForm::Utf16:
        return "UTF-16";
    case TWideForm::Utf32:
        return "UTF-32";
    default:
        return "";
    }
}

std::string ToUtf8(std::string_view bytes, TCodePage page) {
    if (page == TCodePage::Utf8 || IsAscii(bytes)) {
        return page == TCodePage::Utf8 ? SanitizeUtf8(bytes) : std::string(bytes);
    }
    TConverter& dec = Decoder(page);
    std::string out;
    out.reserve(bytes.size() * 2);
    if (!dec.Valid()) {
        // No converter: keep ASCII, replace the rest.
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) < 0x80) {
                out += c;
            } else {
                out += kReplacementUtf8;
            }
        }
        return out;
    }
    const char* inp = bytes.data();
    std::size_t inleft = bytes.size();
    dec.Reset();
    while (inleft > 0) {
        if (dec.ConvertRun(inp, inleft, out)) {
            break;
        }
        // Invalid or incomplete sequence: replace one character and go on. A lead
        // byte swallows its trail byte unless the trail is ASCII.
        std::size_t skip = 1;
        const auto b = static_cast<unsigned char>(*inp);
        if (IsLeadByte(b, page) && inleft >= 2 && static_cast<unsigned char>(inp[1]) >= 0x80) {
            skip = 2;
        }
        out += kReplacementUtf8;
        inp += skip;
        inleft -= skip;
        dec.Reset();
    }
    return out;
}

std::string ToUtf8(std::string_view bytes) { return ToUtf8(bytes, AnsiCodePage()); }

std::string FromUtf8(std::string_view utf8, TCodePage page) {
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    if (page == TCodePage::Utf8) {
        return SanitizeUtf8(utf8);
    }
    TConverter& enc = Encoder(page);
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Copy ASCII runs directly, convert the rest one character at a time so
        // that an unmappable character costs only itself.
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        std::size_t len;
        const auto cp = DecodeUtf8(utf8, i, len);
        std::optional<std::string> bytes;
        if (cp && enc.Valid()) {
            bytes = enc.Convert(utf8.substr(i, len));
        }
        out += bytes ? *bytes : std::string("?");
        i += len;
    }
    return out;
}

std::string FromUtf8(std::string_view utf8) { return FromUtf8(utf8, AnsiCodePage()); }

std::string FirstCharacterNotHeld(std::string_view utf8, TCodePage page) {
    if (IsAscii(utf8)) {
        return {};
    }
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t len = Utf8SequenceLength(utf8, i);
        const std::string_view piece = utf8.substr(i, len);
        if (static_cast<unsigned char>(piece.front()) >= 0x80 &&
            ToUtf8(FromUtf8(piece, page), page) != piece) {
            return std::string(piece);
        }
        i += len;
    }
    return {};
}

std::string FirstCharacterNotHeld(std::string_view utf8) {
    return FirstCharacterNotHeld(utf8, AnsiCodePage());
}

std::size_t EncodedLength(std::string_view utf8, TCodePage page) {
    if (page == TCodePage::Utf8) {
        return SanitizeUtf8(utf8).size();
    }
    return FromUtf8(utf8, page).size();
}

std::size_t EncodedLength(std::string_view utf8) { return EncodedLength(utf8, AnsiCodePage()); }

std::string TruncateEncoded(std::string_view utf8, std::size_t maxBytes, TCodePage page) {
    if (IsAscii(utf8)) {
        return std::string(utf8.substr(0, std::min(maxBytes, utf8.size())));
    }
    std::string out;
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t len = Utf8SequenceLength(utf8, i);
        const std::string piece = SanitizeUtf8(utf8.substr(i, len));
        const std::size_t cost = EncodedLength(piece, page);
        if (used + cost > maxBytes) {
            break;
        }
        out += piece;
        used += cost;
        i += len;
    }
    return out;
}

std::string TruncateEncoded(std::string_view utf8, std::size_t maxBytes) {
    return TruncateEncoded(utf8, maxBytes, AnsiCodePage());
}

std::string_view TruncateUtf8(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes) {
        return utf8;
    }
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t len = Utf8SequenceLength(utf8, i);
        if (i + len > maxBytes) {
            break;
        }
        i += len;
    }
    return utf8.substr(0, i);
}

}  // namespace Platform::Codec
