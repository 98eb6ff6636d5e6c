#include "reports/ui/reportlibrarycalls.h"

#include "reportlib/include/folioset.h"

namespace Report::Custom {

void PreviewPages(const void* bytes, int32_t size) {
    // The library reads Data and Size alone; the bytes stay ours.
    ReportObject pages{const_cast<void*>(bytes), size, StatusOk, nullptr};
    _InvokeDynamicPreview(pages);
}

} // namespace Report::Custom
