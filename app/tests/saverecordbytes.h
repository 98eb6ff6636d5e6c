#pragma once
// The save-set sections of a saved document as bytes: a top-level section's
// payload, and the record of the result files read by the rule of the builds
// before the trace had a section of its own. Those builds take kinds 1 to 3
// only; any other kind makes the whole record damaged, and they refuse every
// result file beside the document. The rule is written out here, apart from
// the reader, so that a record those builds cannot read fails the tests.

#include "app/saveset.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace AppTest {

// The payload of a top-level section of a current document file; empty when
// there is none.
inline std::string SectionPayload(const std::string& bytes, int32_t wanted) {
    for (std::size_t pos = 6; pos + 8 <= bytes.size();) {
        int32_t tag;
        int32_t length;
        std::memcpy(&tag, bytes.data() + pos, 4);
        std::memcpy(&length, bytes.data() + pos + 4, 4);
        if (tag == wanted) {
            return bytes.substr(pos + 8, static_cast<std::size_t>(length));
        }
        pos += 8 + static_cast<std::size_t>(length);
    }
    return {};
}

// The record of the result files (the payload of kTagSaveSet) as the older
// builds read it; nullopt where they take it for damaged.
inline std::optional<App::SaveSet::TSaveRecord> OlderBuildsRecord(const std::string& payload) {
    const auto at = [&](std::size_t offset, std::size_t bytes) {
        uint64_t value = 0;
        std::memcpy(&value, payload.data() + offset, bytes);
        return value;
    };
    if (payload.size() < 8 || static_cast<int32_t>(at(0, 4)) != 1) {
        return std::nullopt;
    }
    const auto count = static_cast<int32_t>(at(4, 4));
    if (count < 0 || count > 16 || payload.size() != 8 + static_cast<std::size_t>(count) * 24) {
        return std::nullopt;
    }
    App::SaveSet::TSaveRecord record;
    for (int32_t i = 0; i < count; ++i) {
        const std::size_t entry = 8 + static_cast<std::size_t>(i) * 24;
        const auto kind = static_cast<int32_t>(at(entry, 4));
        const auto saved = static_cast<int32_t>(at(entry + 4, 4));
        const auto size = static_cast<int64_t>(at(entry + 8, 8));
        if (kind < 1 || kind > 3 || (saved != 0 && saved != 1) || size < 0 ||
            record.Find(static_cast<App::SaveSet::TResultKind>(kind))) {
            return std::nullopt;
        }
        record.Entries.push_back(
            {static_cast<App::SaveSet::TResultKind>(kind), saved == 1, size, at(entry + 16, 8)});
    }
    return record;
}

} // namespace AppTest
