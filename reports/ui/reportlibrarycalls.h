#pragma once
// The program's calls into the report library (libFolioset).

#include <cstdint>

namespace Report::Custom {

// The page stream of TMetaImages::SaveToStream (reports/metaimages.h) in the
// library's dynamic preview, one page per recording; returns when the preview
// is closed.
void PreviewPages(const void* bytes, int32_t size);

} // namespace Report::Custom
