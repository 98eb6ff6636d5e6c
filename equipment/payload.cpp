/*
 * Reads and writes the records of the 16-bit equipment files. ReadRecords16 loads the rest of the
 * file, checks each length against what is left and passes every record to the handler through one
 * reused TRecordPayload. The handler therefore has to copy what it wants to keep before it
 * returns.
 */
#include "equipment/payload.h"

#include "platform/codec.h"

#include <algorithm>

void TRecordPayload::Assign(const char* bytes, int length, std::string_view record) {
    record_ = record;
    bytes_.fill(0);
    // A longer payload is cut to the buffer while record_ still spans all of it: with length 300,
    // 256 bytes are copied and Record() has 304.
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
    // Cut after the conversion, because text can grow in UTF-8; n - 1 bytes leave room for the end
    // byte when it is written back.
    return Platform::Codec::TruncateEncoded(
        Platform::Codec::ToUtf8(std::string_view(start, length)), static_cast<std::size_t>(n - 1));
}

bool ReadRecords16(
    HBINFILE file,
    const std::function<void(int16_t tag, int length, const TRecordPayload& payload)>& handle) {
    // The rest of the file at once: these files are small, and a walk in
    // memory needs no file calls per record.
    std::string bytes(static_cast<std::size_t>(BinRemaining(file)), '\0');
    // A failed read counts as an empty rest, which ends the walk with true.
    bytes.resize(static_cast<std::size_t>(
        std::max<int32_t>(0, BinReadRaw(file, bytes.data(), static_cast<int32_t>(bytes.size())))));
    TRecordPayload payload;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 4) {
            return false;
        }
        int16_t tag = 0;
        int16_t length = 0;
        std::memcpy(&tag, bytes.data() + at, 2);
        std::memcpy(&length, bytes.data() + at + 2, 2);
        at += 4;
        // at already stands behind the header, so the length is compared with the payload bytes
        // left. Records before a bad one have been handled by then.
        if (length < 0 || static_cast<std::size_t>(length) > bytes.size() - at) {
            return false;
        }
        payload.Assign(bytes.data() + at, length,
                       std::string_view(bytes).substr(at - 4, 4 + static_cast<std::size_t>(length)));
        handle(tag, length, payload);
        at += static_cast<std::size_t>(length);
    }
    return true;
}

void WriteRecordHeader16(HBINFILE file, int16_t tag, int16_t length) {
    BinWriteShort(file, tag);
    BinWriteShort(file, length);
}

void WriteTextField(HBINFILE file, const std::string& text, int n) {
    BinWriteFixedString(file,
                        Platform::Codec::TruncateEncoded(text, static_cast<std::size_t>(n - 1)), n);
}
