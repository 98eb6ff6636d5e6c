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

// Every unit of four bytes is a character of a plane that holds characters.
// Two UTF-16 units whose second is a control character (a text of one
// character a line, of line ends only) make a unit of planes 4 to 13, which
// hold none.
bool AllUtf32(std::string_view bytes, bool little) {
    if (bytes.size() % 4 != 0) {
        return false;
    }
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        const std::uint32_t c = Unit(bytes, at, 4, little);
        const std::uint32_t plane = c >> 16;
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || (plane >= 4 && plane <= 13)) {
            return false;
        }
    }
    return true;
}

// UTF-16 in the byte order holds what a text does: line ends, or ASCII in
// half its characters at least. A single-byte text with a NUL byte in it
// (a damaged one) holds neither: a NUL beside one of its line ends makes a
// unit of a line end, but its other line ends fall as often in the high
// byte of a unit, where a UTF-16 text has them hardly ever (characters
// U+0Axx and U+0Dxx).
bool LooksUtf16(std::string_view bytes, bool little) {
    const std::size_t units = bytes.size() / 2;
    std::size_t ascii = 0;
    std::size_t lineEnds = 0;
    std::size_t highLineEnds = 0;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const std::uint32_t c = Unit(bytes, at, 2, little);
        lineEnds += c == '\r' || c == '\n' ? 1 : 0;
        highLineEnds += (c >> 8) == '\r' || (c >> 8) == '\n' ? 1 : 0;
        ascii += c != 0 && c < 0x80 ? 1 : 0;
    }
    return lineEnds > highLineEnds || (units > 0 && ascii * 2 >= units);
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
        Codec::AppendUtf8(out, c == 0 || (c >= 0xD800 && c < 0xE000) ? kReplacement : c);
    }
    if (at < bytes.size()) {
        Codec::AppendUtf8(out, kReplacement); // half a unit at the end
    }
}

void DecodeUtf32(std::string_view bytes, bool little, std::string& out) {
    std::size_t at = 0;
    for (; at + 3 < bytes.size(); at += 4) {
        const char32_t c = Unit(bytes, at, 4, little);
        Codec::AppendUtf8(out, c == 0 ? kReplacement : c); // out of range: U+FFFD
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

namespace {

// A NUL byte of a single-byte text is no character (damage): it reads as
// U+FFFD, so that a text written back from what was read holds no NUL, which
// would make it read as a wide text the next time.
std::string WithoutNul(std::string text) {
    if (text.find('\0') == std::string::npos) {
        return text;
    }
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '\0') {
            Codec::AppendUtf8(out, kReplacement);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string Decode(std::string_view bytes, const TForm& form) {
    bytes.remove_prefix(std::min(form.MarkSize(), bytes.size()));
    std::string out;
    switch (form.Encoding) {
    case TEncoding::Utf8:
        return WithoutNul(Codec::SanitizeUtf8(bytes));
    case TEncoding::CodePage:
        return WithoutNul(Codec::ToUtf8(bytes, form.Page));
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

namespace {

// The form of the first bytes of a longer text: a UTF-8 character cut at
// their end is taken as whole.
TForm ProbeForm(std::string_view probe, bool whole, Codec::TCodePage page) {
    const TForm form = FormOf(probe, page);
    if (whole || form.Encoding != TEncoding::CodePage) {
        return form;
    }
    std::size_t lead = probe.size();
    while (lead > 0 && probe.size() - lead < 4 &&
           (static_cast<unsigned char>(probe[lead - 1]) & 0xC0) == 0x80) {
        --lead;
    }
    if (lead == 0) {
        return form;
    }
    const auto b = static_cast<unsigned char>(probe[lead - 1]);
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (length > probe.size() - (lead - 1) && Codec::IsValidUtf8(probe.substr(0, lead - 1))) {
        TForm utf8 = form;
        utf8.Encoding = TEncoding::Utf8;
        return utf8;
    }
    return form;
}

} // namespace

TLineReader::TLineReader(TSource source, Codec::TCodePage page, std::size_t chunk)
    : source_(std::move(source)), chunk_(std::max<std::size_t>(chunk, 1)) {
    form_.Page = page;
}

TLineReader::TLineReader(std::FILE* file, Codec::TCodePage page)
    : TLineReader(
          [file](char* buffer, std::size_t size) -> std::ptrdiff_t {
              const std::size_t n = std::fread(buffer, 1, size, file);
              return n == 0 && std::ferror(file) ? -1 : static_cast<std::ptrdiff_t>(n);
          },
          page) {}

bool TLineReader::ReadMore() {
    if (ended_) {
        return false;
    }
    const std::size_t before = raw_.size();
    raw_.resize(before + chunk_);
    const std::ptrdiff_t n = source_(raw_.data() + before, chunk_);
    raw_.resize(before + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n <= 0) {
        ended_ = true;
        failed_ = n < 0;
    } else {
        bytesRead_ += static_cast<std::size_t>(n);
    }
    return true;
}

void TLineReader::Start() {
    started_ = true;
    while (raw_.size() < kFormProbe && ReadMore()) {
    }
    const std::string_view probe(raw_.data(), std::min(raw_.size(), kFormProbe));
    const Codec::TCodePage page = form_.Page;
    form_ = ProbeForm(probe, ended_ && raw_.size() <= kFormProbe, page);
    raw_.erase(0, std::min(form_.MarkSize(), raw_.size()));
    Take();
}

void TLineReader::Take() {
    if (!form_.IsWide()) {
        text_ += raw_;
        raw_.clear();
        return;
    }
    const bool utf16 = form_.Encoding == TEncoding::Utf16Le || form_.Encoding == TEncoding::Utf16Be;
    const bool little = form_.Encoding == TEncoding::Utf16Le || form_.Encoding == TEncoding::Utf32Le;
    std::size_t usable = raw_.size();
    if (!ended_) {
        usable -= usable % (utf16 ? 2 : 4);
        // A high surrogate waits for its low half.
        if (utf16 && usable >= 2) {
            const std::uint32_t last = Unit(raw_, usable - 2, 2, little);
            usable -= last >= 0xD800 && last < 0xDC00 ? 2 : 0;
        }
    }
    const std::string_view units(raw_.data(), usable);
    if (utf16) {
        DecodeUtf16(units, little, text_);
    } else {
        DecodeUtf32(units, little, text_);
    }
    raw_.erase(0, usable);
}

std::string TLineReader::LineText(std::string_view piece) const {
    if (form_.IsWide()) {
        return std::string(piece); // decoded as read
    }
    TForm unmarked = form_;
    unmarked.Marked = false;
    return Decode(piece, unmarked);
}

bool TLineReader::Next(std::string& line, std::size_t limit) {
    if (!started_) {
        Start();
    }
    for (;;) {
        if (at_ > kFormProbe && at_ * 2 > text_.size()) {
            text_.erase(0, at_);
            scanned_ -= at_;
            at_ = 0;
        }
        const std::size_t end = text_.find_first_of("\r\n", std::max(scanned_, at_));
        if (end != std::string::npos && text_[end] == '\r' && end + 1 == text_.size() && !ended_) {
            // A CR at the end of what was read: a LF may follow.
            scanned_ = end;
            if (ReadMore()) {
                Take();
            }
            continue;
        }
        if (end != std::string::npos) {
            const std::size_t next = end + (text_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
            const std::string_view piece(text_.data() + at_, std::min(end - at_, limit));
            const bool skipped = skipping_;
            skipping_ = false;
            if (!skipped) {
                line = LineText(piece);
            }
            at_ = scanned_ = next;
            if (skipped) {
                continue;
            }
            return true;
        }
        scanned_ = text_.size();
        if (!skipping_ && text_.size() - at_ > limit) {
            line = LineText(std::string_view(text_.data() + at_, limit));
            skipping_ = true;
            at_ = text_.size();
            scanned_ = at_;
            return true;
        }
        if (skipping_) {
            at_ = scanned_ = text_.size();
        }
        if (!ReadMore()) {
            if (at_ < text_.size() && !skipping_) {
                line = LineText(std::string_view(text_).substr(at_));
                at_ = scanned_ = text_.size();
                return true;
            }
            return false;
        }
        Take();
    }
}

} // namespace Platform::TextFile
