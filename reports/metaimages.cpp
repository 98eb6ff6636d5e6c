/*
 * Writes the collected pages as one byte stream, each preceded by its length.
 */
#include "reports/metaimages.h"

#include <cstdint>

namespace Report {

namespace {
namespace metaimages_detail {

void PutInt64(std::string& stream, uint64_t value) {
    // Shifting puts the lowest byte first whatever the machine's own order: 258 gives 2, 1 and six
    // zeros.
    for (int i = 0; i < 8; ++i) {
        stream.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace metaimages_detail
} // namespace

void TMetaImages::SaveToStream(std::string& stream) const {
    metaimages_detail::PutInt64(stream, pages_.size());
    for (const std::string& page : pages_) {
        metaimages_detail::PutInt64(stream, page.size());
        stream += page;
    }
}

} // namespace Report
