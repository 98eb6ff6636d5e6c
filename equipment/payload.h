#pragma once
// The payload of one record of the 16-bit equipment files, read from memory:
// bytes missing at the record's end read as zero, as these files have always
// been read, and no field can reach into the next record.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "core/binfile.h"

class TRecordPayload {
public:
    static constexpr int kCapacity = 256; // larger than every known payload

    // Copies the record's first bytes; the rest stays zero. record is the
    // whole record as it stands in the file (header and payload), for a
    // reader that keeps records it does not know; valid while it is handled.
    void Assign(const char* bytes, int length, std::string_view record = {});
    std::string_view Record() const { return record_; }
    char* Buffer() { return bytes_.data(); }

    int16_t Short(int at) const { return Get<int16_t>(at); }
    int32_t Long(int at) const { return Get<int32_t>(at); }
    double Float(int at) const { return Get<float>(at); }
    double Double(int at) const { return Get<double>(at); }
    bool Flag16(int at) const { return Short(at) != 0; }
    bool Flag32(int at) const { return Long(at) != 0; }
    // A fixed text field of n bytes whose last byte ends the text.
    std::string Text(int at, int n) const;

private:
    template <typename T> T Get(int at) const {
        T v{};
        if (at >= 0 && at + static_cast<int>(sizeof(T)) <= kCapacity) {
            std::memcpy(&v, bytes_.data() + at, sizeof(T));
        }
        return v;
    }
    std::array<char, kCapacity> bytes_{};
    std::string_view record_;
};

// Walks the records (16-bit tag, 16-bit length, payload) from the current
// position to the end of the file, handing each to handle. False, with the
// walk stopped, at a length that is negative or runs past the end of the file
// or a header cut off by it.
bool ReadRecords16(
    HBINFILE file,
    const std::function<void(int16_t tag, int length, const TRecordPayload&)>& handle);

// Writers of the same fields.
void WriteRecordHeader16(HBINFILE file, int16_t tag, int16_t length);
void WriteTextField(HBINFILE file, const std::string& text, int n);
