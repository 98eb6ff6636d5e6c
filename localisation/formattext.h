#pragma once
// Type-checked formatting of the program's format texts. The texts come from
// language files, so a text may ask for other arguments than the code passes:
// FormatText checks every placeholder against the argument it takes and never
// reads an argument that is not there.
//
// Placeholders are those of the platform's formatted print (%d, %2d, %02d, %x,
// %c, %s, %-10s, %6.2f, %.2f, %g, %*d, %%) and the indexed form of the
// original toolkit's messages (%0:s, %1:s). Width and precision of %s count
// bytes in the ANSI code page, as the stored texts always did.
//
//   FormatText(ini.Common.MonDay_d_d, month, day)        -> " 3/ 7"
//   FormatText(ini.Common.Delete_s, name)                -> "... を削除します。"
//
// A placeholder whose argument is missing or of the wrong kind (a number for
// %s, a text for %d, ...) is copied into the result as it stands and reported
// once; so is a '%' that starts no valid placeholder.

#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Localisation {

// The argument types that the text's placeholders take, in argument order:
// 'd' a whole number, 'f' a floating-point number, 's' a text, '?' an argument
// that no placeholder takes or that two placeholders take as different types.
// Empty when the text has no placeholder. A placeholder index as large as the
// text's length (no text of that length takes so many arguments) gives
// kBeyondIndexSignature, which matches no text's signature.
std::string FormatSignature(std::string_view text);
inline constexpr const char* kBeyondIndexSignature = "!";

class TFormatArg {
public:
    enum class TKind { Integer, Floating, Text };

    template <std::integral T>
    TFormatArg(T value) // NOLINT(google-explicit-constructor)
        : kind_(TKind::Integer), integer_(static_cast<long long>(value)),
          wide_(sizeof(T) > sizeof(int)), unsigned_(std::is_unsigned_v<T>) {}
    template <std::floating_point T>
    TFormatArg(T value) // NOLINT(google-explicit-constructor)
        : kind_(TKind::Floating), floating_(static_cast<double>(value)) {}
    TFormatArg(const char* text) // NOLINT(google-explicit-constructor)
        : kind_(TKind::Text), text_(text ? std::string_view(text) : std::string_view()) {}
    TFormatArg(std::string_view text) : kind_(TKind::Text), text_(text) {}   // NOLINT
    TFormatArg(const std::string& text) : kind_(TKind::Text), text_(text) {} // NOLINT

    TKind Kind() const { return kind_; }
    long long Integer() const { return integer_; }
    bool Wide() const { return wide_; }
    bool Unsigned() const { return unsigned_; }
    double Floating() const { return floating_; }
    std::string_view Text() const { return text_; }

private:
    TKind kind_;
    long long integer_ = 0;
    bool wide_ = false;
    bool unsigned_ = false;
    double floating_ = 0.0;
    std::string_view text_;
};

// Widths and precisions above this are cut to it (a language file could
// otherwise ask for a text of gigabytes).
constexpr int kMaxFieldWidth = 1024;

std::string FormatTextArgs(std::string_view format, std::span<const TFormatArg> args);

template <class... TArgs> std::string FormatText(std::string_view format, const TArgs&... args) {
    const std::array<TFormatArg, sizeof...(TArgs)> list{TFormatArg(args)...};
    return FormatTextArgs(format, list);
}

} // namespace Localisation
