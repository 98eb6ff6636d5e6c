#pragma once
// A residential tariff file whose block for a utility claims two thousand
// million price bands of no seasons: it cannot hold the utility (the reader
// once spun on it for minutes).

#include <cstdint>
#include <cstring>
#include <string>

namespace AppTest {

inline std::string DamagedResidentialTariffFile(int32_t company) {
    const auto int32 = [](int32_t v) {
        std::string bytes(4, '\0');
        std::memcpy(bytes.data(), &v, 4);
        return bytes;
    };
    const auto section = [&](int32_t tag, const std::string& payload) {
        return int32(tag) + int32(static_cast<int32_t>(payload.size())) + payload;
    };
    const std::string end = section(1, "");
    const std::string bands = section(4, int32(0x7fffffff) + int32(0) + std::string(96, '\0'));
    const std::string block = section(4, int32(1) + bands + end);
    return std::string("\x11\x00\x02\x00\x12\x00", 6) + section(2, int32(company) + block + end) +
           end;
}

} // namespace AppTest
