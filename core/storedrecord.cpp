#include "core/storedrecord.h"

namespace {

constexpr int32_t kStoredEndSectionBytes = 8;

} // namespace

TReadResult TStoredRecord::Read(HBINFILE file) {
    const int32_t start = BinTell(file);
    const TReadResult result = ReadRecord(file, nullptr);
    if (result == TReadResult::BadLength) {
        return result;
    }
    const int32_t end = BinTell(file);
    std::vector<char> bytes;
    BinSeek(file, start, BIN_BEGIN);
    if (end > start) {
        bytes.resize(static_cast<std::size_t>(end - start));
        BinReadRaw(file, bytes.data(), end - start);
    }
    if (result == TReadResult::EndOfFile) {
        // Cut off before its end section: close it, so that what is written
        // back is a whole block.
        static constexpr char kEndSection[kStoredEndSectionBytes] = {1, 0, 0, 0, 0, 0, 0, 0};
        bytes.insert(bytes.end(), kEndSection, kEndSection + kStoredEndSectionBytes);
    }
    if (bytes.size() == kStoredEndSectionBytes && result == TReadResult::Ok) {
        // Only the end section: the empty block, written the same way.
        bytes.clear();
    }
    bytes_ = std::move(bytes);
    return result;
}

int32_t TStoredRecord::Write(HBINFILE file) const {
    if (bytes_.empty()) {
        BinWriteEndSection(file);
        return kStoredEndSectionBytes;
    }
    BinWriteRaw(file, bytes_.data(), static_cast<int32_t>(bytes_.size()));
    return static_cast<int32_t>(bytes_.size());
}
