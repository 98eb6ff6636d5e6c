#pragma once
// Byte builders for tests of stored records: little-endian scalars and tagged
// sections written out by hand, so a test states the exact bytes of a file.

#include <cstdint>
#include <cstring>
#include <string>

namespace RecordBytes {

inline std::string Le16(int16_t v) {
    std::string s(2, '\0');
    s[0] = static_cast<char>(v & 0xFF);
    s[1] = static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
    return s;
}
inline std::string Le32(int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) {
        s[static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    }
    return s;
}
inline std::string F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return Le32(static_cast<int32_t>(bits));
}
inline std::string F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return Le32(static_cast<int32_t>(bits & 0xFFFFFFFFu)) + Le32(static_cast<int32_t>(bits >> 32));
}
// A 32-bit section: tag, payload length, payload.
inline std::string Section(int32_t tag, const std::string& payload) {
    return Le32(tag) + Le32(static_cast<int32_t>(payload.size())) + payload;
}
inline std::string EndSection() { return Section(1, ""); }
// A fixed text field of n bytes.
inline std::string Fixed(const std::string& text, std::size_t n) {
    std::string s = text.substr(0, n);
    s.resize(n, '\0');
    return s;
}

}  // namespace RecordBytes
