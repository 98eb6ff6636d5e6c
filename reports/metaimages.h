#pragma once
// The program's page stream for the report library's dynamic preview: page
// recordings (QPicture bytes) in order, written as a signed 64-bit page count,
// then per page a signed 64-bit byte length and the bytes, little-endian,
// nothing between pages. The library reads it back
// (reportlib/engine/metafilepages.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Report {

class TMetaImages {
public:
    // Appends a copy of the page's recording.
    void Add(std::string_view recording) { pages_.emplace_back(recording); }
    std::size_t Count() const { return pages_.size(); }
    // Appends the stream to the text.
    void SaveToStream(std::string& stream) const;

private:
    std::vector<std::string> pages_;
};

} // namespace Report
