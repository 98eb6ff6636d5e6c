#pragma once
// The one limit on the decoded size of pictures from outside, shared by every
// reader: libjpeg here, Qt's readers (through their allocation limit) for the
// other formats. A picture past it is refused before its pixels are allocated,
// so a small file that claims a huge size cannot exhaust memory.

#include <cstdint>

inline constexpr int kPictureLimitMegabytes = 128;

// True when width x height pixels of bytesPerPixel bytes fit the limit;
// false for negative sizes.
bool PictureFitsLimit(int64_t width, int64_t height, int64_t bytesPerPixel);
// Gives Qt's picture readers the same limit (process-wide).
void ApplyPictureLimit();
