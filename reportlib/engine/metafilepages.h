#pragma once
// The host's page stream and the report made of it: a signed 64-bit page
// count, then per page a signed 64-bit length and that many bytes of the
// page's recording (QPicture bytes), little-endian, nothing between pages.

#include "reportlib/engine/reportmodel.h"
#include "reportlib/include/folioset.h"

#include <string>
#include <string_view>
#include <vector>

namespace Report::Engine {

class TMetaImages {
public:
    // Reads the stream. A count of 0 or less gives no page. A count above the
    // pages present, a page cut short, or a length that is negative or above
    // 2^31 - 1 refuses the stream: false, the error in error, no page kept.
    bool LoadFromStream(std::string_view stream, std::string* error = nullptr);
    void Clear() { pages_.clear(); }
    std::size_t Count() const { return pages_.size(); }
    const std::string& Page(std::size_t index) const { return pages_.at(index); }

private:
    std::vector<std::string> pages_;
};

// The report's pages from the record's page stream: a page per recording,
// each in the host's printer orientation (asked again for every page), top
// and left margins 0, holding one picture at 0, 0 of the sheet's size with an
// empty tag. The report's first page is the first page built on; later pages
// are appended as new pages. Modified is cleared. A refused stream changes
// nothing and returns false with the error.
bool BuildMetafilePages(TReport& report, const ReportObject& record, std::string* error = nullptr);

} // namespace Report::Engine
