#include "core/ui/picturelimit.h"

#include <QImageReader>

bool PictureFitsLimit(int64_t width, int64_t height, int64_t bytesPerPixel) {
    constexpr int64_t kLimitBytes = int64_t{kPictureLimitMegabytes} * 1024 * 1024;
    if (width < 0 || height < 0 || bytesPerPixel < 0) {
        return false;
    }
    if (width == 0 || height == 0 || bytesPerPixel == 0) {
        return true;
    }
    // Each side alone at most the limit keeps their product far from overflow.
    if (width > kLimitBytes || height > kLimitBytes) {
        return false;
    }
    return width * height <= kLimitBytes / bytesPerPixel;
}

void ApplyPictureLimit() {
    QImageReader::setAllocationLimit(kPictureLimitMegabytes);
}
