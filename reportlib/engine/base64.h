#pragma once
// Base64 (RFC 4648, with padding, no line breaks) for the pictures of report files.

#include <optional>
#include <string>
#include <string_view>

namespace Report::Engine {

std::string EncodeBase64(std::string_view bytes);
// Refuses a length that is not a multiple of four, a character outside the
// alphabet and padding anywhere but at the end.
std::optional<std::string> DecodeBase64(std::string_view text);
// The decoded length of a text of this many characters with this padding.
inline std::size_t DecodedBase64Size(std::size_t length, std::size_t padding) {
    return length / 4 * 3 - padding;
}

} // namespace Report::Engine
