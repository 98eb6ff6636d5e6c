#include "document/carriedids.h"

#include "document/kage.h"
#include "document/kagerecordtags.h"
#include "model/buttai.h"

#include <cstring>

namespace {

// The framing inside a payload: int32 tag, int32 length, payload; records end
// with tag 1.
constexpr int32_t kEndTag = 1;
constexpr int32_t kBaseTag = 2;  // the object's base record
constexpr int32_t kHouseIdTag = 4; // houses: id, plan-mode flag

class TPayloadCursor {
public:
    TPayloadCursor(const char* data, std::size_t size) : data_(data), size_(size) {}

    bool ReadInt(int32_t& value) {
        if (size_ - pos_ < 4) {
            return false;
        }
        uint32_t u = 0;
        for (int k = 3; k >= 0; --k) {
            u = (u << 8) | static_cast<unsigned char>(data_[pos_ + static_cast<std::size_t>(k)]);
        }
        std::memcpy(&value, &u, sizeof value);
        pos_ += 4;
        return true;
    }
    // The next section's header; false at the end or when its length runs
    // past the payload. body is positioned at the section's payload.
    bool NextSection(int32_t& tag, TPayloadCursor& body) {
        int32_t length = 0;
        if (!ReadInt(tag) || !ReadInt(length) || length < 0 ||
            static_cast<std::size_t>(length) > size_ - pos_) {
            return false;
        }
        body = TPayloadCursor(data_ + pos_, static_cast<std::size_t>(length));
        pos_ += static_cast<std::size_t>(length);
        return true;
    }

private:
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

bool BaseRecordId(TPayloadCursor base, int32_t& id) {
    int32_t tag = 0;
    TPayloadCursor body(nullptr, 0);
    while (base.NextSection(tag, body) && tag != kEndTag) {
        if (tag == Tbuttai::kTagId) {
            return body.ReadInt(id);
        }
    }
    return false;
}

// One object record; false when it was cut short.
bool RecordId(TPayloadCursor& list, bool house, std::vector<int32_t>& ids) {
    int32_t tag = 0;
    TPayloadCursor body(nullptr, 0);
    int32_t baseId = -1;
    int32_t houseId = -1;
    bool haveBase = false;
    bool haveHouse = false;
    for (;;) {
        if (!list.NextSection(tag, body)) {
            return false;
        }
        if (tag == kEndTag) {
            break;
        }
        if (tag == kBaseTag) {
            haveBase = BaseRecordId(body, baseId);
        } else if (house && tag == kHouseIdTag) {
            haveHouse = body.ReadInt(houseId);
        }
    }
    if (haveHouse && houseId >= 0) {
        ids.push_back(houseId);
    } else if (haveBase && baseId >= 0) {
        ids.push_back(baseId);
    }
    return true;
}

} // namespace

void CollectCarriedIds(const TCarriedSection& section, std::vector<int32_t>& ids) {
    const bool house = section.Tag == KageRecord::kHouses;
    if (!house && section.Tag != KageRecord::kFreeShapes) {
        return;
    }
    TPayloadCursor list(section.Payload.data(), section.Payload.size());
    int32_t count = 0;
    if (!list.ReadInt(count)) {
        return;
    }
    int32_t next = 0; // the house list's stored next id, which readers ignore
    if (house && !list.ReadInt(next)) {
        return;
    }
    for (int32_t k = 0; k < count; ++k) {
        if (!RecordId(list, house, ids)) {
            return;
        }
    }
}
