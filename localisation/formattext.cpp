/*
 * Fills printf-like placeholders from typed arguments, and reduces a text to the kinds of argument
 * it asks for. Both jobs run on one scanner, which splits the text into literals and parsed
 * placeholders, and they number arguments alike: the position starts at 0, an explicit index moves
 * it, and a star takes its position before the value. A placeholder whose argument is missing or
 * of another kind is put out as written while the rest is still formatted. Such faults are
 * gathered during the scan and reported after it.
 */
#include "localisation/formattext.h"

#include "localisation/textreport.h"
#include "platform/codec.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace Localisation {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One parsed placeholder. The grammar is that of signature_of in
// localisation/tools/gen_string_tables.py; a test compares the two on every
// built-in text.
struct TSpec {
    std::size_t begin = 0; // the '%'
    std::size_t end = 0;   // one past the conversion character
    int index = -1;        // explicit argument index ("%1:s"), else -1
    std::string flags;
    bool widthStar = false;
    int width = -1; // -1: none
    bool hasPrecision = false;
    bool precisionStar = false;
    int precision = -1; // -1 with hasPrecision: "." alone, which means 0
    char conversion = 0;
};

// Leaves pos on the first character that is no digit. The value is held at 1000000000, so a long
// run of digits overflows neither the sum nor the int, and counting on from such an index stays in
// range.
int ReadNumber(std::string_view text, std::size_t& pos) {
    long long value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = std::min<long long>(value * 10 + (text[pos] - '0'), 1000000000);
        ++pos;
    }
    return static_cast<int>(value);
}

// Parses the placeholder at text[pos] == '%' (not "%%"); false when none starts there.
bool ParseSpec(std::string_view text, std::size_t pos, TSpec& spec) {
    spec = TSpec{};
    spec.begin = pos;
    std::size_t p = pos + 1;
    // "%1:s": an index is digits directly followed by ':'.
    std::size_t q = p;
    while (q < text.size() && IsDigit(text[q])) {
        ++q;
    }
    // The look-ahead runs on q, so p still stands on the digits when no ':' follows: "%05d" is
    // then read as flag 0 and width 5.
    if (q > p && q < text.size() && text[q] == ':') {
        spec.index = ReadNumber(text, p);
        ++p;
    }
    // A space is a flag, so "5% done" holds the placeholder "% d"; a plain percent sign there has
    // to be written "%%".
    while (p < text.size() && std::string_view("-+ #0").find(text[p]) != std::string_view::npos) {
        spec.flags += text[p++];
    }
    if (p < text.size() && text[p] == '*') {
        spec.widthStar = true;
        ++p;
    } else if (p < text.size() && IsDigit(text[p])) {
        spec.width = ReadNumber(text, p);
    }
    if (p < text.size() && text[p] == '.') {
        spec.hasPrecision = true;
        ++p;
        if (p < text.size() && text[p] == '*') {
            spec.precisionStar = true;
            ++p;
        } else if (p < text.size() && IsDigit(text[p])) {
            spec.precision = ReadNumber(text, p);
        }
    }
    // Length modifiers carry no meaning here: the arguments know their types.
    for (std::string_view m : {"hh", "h", "ll", "l", "L", "q", "j", "z", "t", "I64", "I32", "I"}) {
        // The first match wins, so a longer modifier has to stand before its own beginning: with
        // "h" ahead of "hh", "%hhd" would stop at the second h and be no placeholder.
        if (text.substr(p, m.size()) == m) {
            p += m.size();
            break;
        }
    }
    if (p >= text.size() ||
        std::string_view("diouxXcfFeEgGaAs").find(text[p]) == std::string_view::npos) {
        return false;
    }
    spec.conversion = text[p];
    spec.end = p + 1;
    return true;
}

// %c counts with the integers because its argument is a code point. Whatever is not listed falls
// to 'f', so a conversion added to ParseSpec has to be placed here too.
char ClassOf(char conversion) {
    if (std::string_view("diouxXc").find(conversion) != std::string_view::npos) {
        return 'd';
    }
    if (conversion == 's') {
        return 's';
    }
    return 'f';
}

// Calls visit(spec) for every placeholder and literal(text) for the text between.
template <class TLiteral, class TVisit>
void Scan(std::string_view text, TLiteral&& literal, TVisit&& visit) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            // "50%% off" hands on "50%" and goes on at " off".
            literal(text.substr(start, i + 1 - start)); // up to and with one '%'
            i += 2;
            start = i;
            continue;
        }
        TSpec spec;
        if (!ParseSpec(text, i, spec)) {
            // start stays where it is, so the sign goes out with the next literal.
            ++i; // a lone '%' stays as it is
            continue;
        }
        literal(text.substr(start, i - start));
        visit(spec);
        i = spec.end;
        start = i;
    }
    literal(text.substr(start));
}

// The character of a %c argument: nothing for a number that is no character.
void AppendUtf8(std::string& out, long long codePoint) {
    if (codePoint <= 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return;
    }
    // The qualification is needed: the bare name would find this function again and recurse
    // without end.
    Platform::Codec::AppendUtf8(out, static_cast<char32_t>(codePoint));
}

void Pad(std::string& out, std::string_view field, std::size_t fieldWidth, int width, bool left) {
    // The width is compared with fieldWidth, as the codec counts it, and not with the bytes in
    // field. A field counted as 3 in a width of 8 gets 5 spaces; a width of -1 gets none, and a
    // longer field is kept whole.
    const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > fieldWidth
                                ? static_cast<std::size_t>(width) - fieldWidth
                                : 0;
    if (!left) {
        out.append(pad, ' ');
    }
    out.append(field);
    if (left) {
        out.append(pad, ' ');
    }
}

// The conversion in spec has to match T, as snprintf cannot check it: a long long needs "ll".
template <class T> void AppendPrintf(std::string& out, const std::string& spec, T value) {
    char buffer[2 * kMaxFieldWidth + 400]; // a double's digits fit with any precision cut below
    const int n = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    // snprintf returns the length the whole output would have had, hence the cut to what the
    // buffer holds without its closing zero.
    if (n > 0) {
        out.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
    }
}

} // namespace

// One letter for each position from 0 to the highest used, '?' where no placeholder takes the
// argument: "%s %*d" gives "sdd" and "%1:s" gives "?s".
std::string FormatSignature(std::string_view text) {
    std::map<int, std::string> used; // argument index -> classes seen
    int next = 0;
    bool beyond = false;
    Scan(
        text, [](std::string_view) {},
        [&](const TSpec& spec) {
            if (spec.index >= 0) {
                // A text of n bytes has fewer than n placeholders: a larger
                // index would only spell a signature of that many '?'.
                if (static_cast<std::size_t>(spec.index) >= text.size()) {
                    beyond = true;
                }
                next = spec.index;
            }
            if (beyond) {
                return;
            }
            if (spec.widthStar) {
                used[next++] += 'd';
            }
            if (spec.precisionStar) {
                used[next++] += 'd';
            }
            used[next++] += ClassOf(spec.conversion);
        });
    if (beyond) {
        return kBeyondIndexSignature;
    }
    if (used.empty()) {
        return {};
    }
    std::string signature;
    for (int i = 0; i <= used.rbegin()->first; ++i) {
        auto it = used.find(i);
        if (it == used.end()) {
            signature += '?';
            continue;
        }
        const std::string& kinds = it->second;
        // An argument used twice keeps its letter if the uses agree, as in "%0:d %0:x"; "%0:d
        // %0:s" gives '?'.
        const bool same =
            std::all_of(kinds.begin(), kinds.end(), [&](char c) { return c == kinds[0]; });
        signature += same ? kinds[0] : '?';
    }
    return signature;
}

std::string FormatTextArgs(std::string_view format, std::span<const TFormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    int next = 0;
    bool faulty = false;
    bool clamped = false;

    auto take = [&](int index) -> const TFormatArg* {
        if (index < 0 || static_cast<std::size_t>(index) >= args.size()) {
            return nullptr;
        }
        return &args[static_cast<std::size_t>(index)];
    };
    // A value of -1, meaning none, passes unchanged. The limit also bounds what AppendPrintf has
    // to hold.
    auto clamp = [&](int value) {
        if (value > kMaxFieldWidth) {
            clamped = true;
            return kMaxFieldWidth;
        }
        return value;
    };

    Scan(
        format, [&](std::string_view literal) { out.append(literal); },
        [&](const TSpec& spec) {
            const std::string_view verbatim = format.substr(spec.begin, spec.end - spec.begin);
            if (spec.index >= 0) {
                next = spec.index;
            }
            std::string flags = spec.flags;
            int width = spec.width;
            // From here on -1 means no precision; a bare "." becomes 0.
            int precision = spec.hasPrecision ? std::max(spec.precision, 0) : -1;
            if (spec.widthStar) {
                const TFormatArg* a = take(next++);
                if (!a || a->Kind() != TFormatArg::TKind::Integer) {
                    faulty = true;
                    out.append(verbatim);
                    ++next;
                    return;
                }
                long long w = a->Integer();
                // As in printf, a negative star width aligns left: -8 acts like "%-8d".
                if (w < 0) {
                    flags += '-';
                    w = -w;
                }
                // Cut to one above the limit, not to the limit itself: the cast stays in range and
                // clamp still notices that the field was too wide.
                width = static_cast<int>(std::min<long long>(w, kMaxFieldWidth + 1LL));
            }
            if (spec.precisionStar) {
                const TFormatArg* a = take(next++);
                if (!a || a->Kind() != TFormatArg::TKind::Integer) {
                    faulty = true;
                    out.append(verbatim);
                    // Steps over the value's argument as well: when the star in "%.*f %s" finds no
                    // integer at 0, %s still takes argument 2.
                    ++next;
                    return;
                }
                const long long pr = a->Integer();
                precision =
                    pr < 0 ? -1 : static_cast<int>(std::min<long long>(pr, kMaxFieldWidth + 1LL));
            }
            width = clamp(width);
            precision = clamp(precision);
            // The position moves on before the kind is checked, so a placeholder that does not fit
            // leaves the later ones their arguments.
            const TFormatArg* arg = take(next++);
            const char cls = ClassOf(spec.conversion);
            const TFormatArg::TKind wanted = cls == 'd'   ? TFormatArg::TKind::Integer
                                             : cls == 'f' ? TFormatArg::TKind::Floating
                                                          : TFormatArg::TKind::Text;
            if (!arg || arg->Kind() != wanted) {
                faulty = true;
                out.append(verbatim);
                return;
            }
            const bool left = flags.find('-') != std::string::npos;
            // Rebuilt from the parsed parts, without the text's own length modifier, so the one
            // that fits the stored type can be added: "%-5hd" becomes "%-5lld".
            std::string printfSpec = "%" + flags;
            if (width >= 0) {
                printfSpec += std::to_string(width);
            }
            if (precision >= 0) {
                printfSpec += "." + std::to_string(precision);
            }
            switch (spec.conversion) {
            case 's': {
                std::string_view text = arg->Text();
                // Owns the shortened text that the view points to until Pad has copied it, so it
                // has to outlive the block that fills it.
                std::string cut;
                if (precision >= 0) {
                    cut =
                        Platform::Codec::TruncateEncoded(text, static_cast<std::size_t>(precision));
                    text = cut;
                }
                Pad(out, text, Platform::Codec::EncodedLength(text), width, left);
                break;
            }
            case 'c': {
                std::string ch;
                AppendUtf8(ch, arg->Integer());
                Pad(out, ch, Platform::Codec::EncodedLength(ch), width, left);
                break;
            }
            case 'd':
            case 'i':
                AppendPrintf(out, printfSpec + "lld", arg->Integer());
                break;
            case 'o':
            case 'u':
            case 'x':
            case 'X':
                // Narrow arguments keep the width they had, so -1 shows as ffffffff.
                if (arg->Wide() || arg->Unsigned()) {
                    AppendPrintf(out, printfSpec + "ll" + spec.conversion,
                                 static_cast<unsigned long long>(arg->Integer()));
                } else {
                    AppendPrintf(out, printfSpec + spec.conversion,
                                 static_cast<unsigned int>(arg->Integer()));
                }
                break;
            default:
                AppendPrintf(out, printfSpec + spec.conversion, arg->Floating());
                break;
            }
        });

    if (faulty) {
        // The prefix keeps this key apart from the width report's, as one text can cause both.
        ReportTextOnce("format:" + std::string(format),
                       "the text \"" + std::string(format) +
                           "\" asks for other arguments than were given; the placeholders "
                           "without a fitting argument are shown as they stand");
    }
    if (clamped) {
        ReportTextOnce("width:" + std::string(format),
                       "the text \"" + std::string(format) + "\" asks for a field wider than " +
                           std::to_string(kMaxFieldWidth) + " characters; the field is cut");
    }
    return out;
}

} // namespace Localisation
