#include "equipment/payload.h"

#include "platform/codec.h"

#include <algorithm>

void TRecordPayload::Assign(const char* bytes, int length) {
    bytes_.fill(0);
    std::memcpy(bytes_.data(), bytes, static_cast<std::size_t>(std::clamp(length, 0, kCapacity)));
}

std::string TRecordPayload::Text(int at, int n) const {
    if (at < 0 || n <= 0 || at + n > kCapacity) {
        return {};
    }
    const char* start = bytes_.data() + at;
    const void* zero = std::memchr(start, 0, static_cast<std::size_t>(n));
    const std::size_t length =
        zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - start)
             : static_cast<std::size_t>(n);
    return Platform::Codec::TruncateEncoded(
        Platform::Codec::ToUtf8(std::string_view(start, length)), static_cast<std::size_t>(n - 1));
}

bool ReadRecords16(HBINFILE file,
                   const std::function<void(int16_t tag, int length, const TRecordPayload&)>& handle) {
    TRecordPayload payload;
    while (BinRemaining(file) > 0) {
        const int32_t start = BinTell(file);
        if (BinRemaining(file) < 4) {
            return false;
        }
        const int16_t tag = BinReadShort(file);
        const int16_t length = BinReadShort(file);
        if (length < 0 || length > BinRemaining(file)) {
            return false;
        }
        payload.Assign("", 0);
        BinReadRaw(file, payload.Buffer(), std::min<int32_t>(length, TRecordPayload::kCapacity));
        handle(tag, length, payload);
        BinSeek(file, start + 4 + length, BIN_BEGIN);
    }
    return true;
}

void WriteRecordHeader16(HBINFILE file, int16_t tag, int16_t length) {
    BinWriteShort(file, tag);
    BinWriteShort(file, length);
}

void WriteTextField(HBINFILE file, const std::string& text, int n) {
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(text, static_cast<std::size_t>(n - 1)),
                        n);
}
