#pragma once
// JPEG pictures through libjpeg.

#include <QImage>

#include <cstddef>
#include <cstdint>

// True when the bytes start like a JPEG stream (FF D8 FF).
bool IsJpegData(const uint8_t* data, size_t size);
// Decodes a JPEG stream (greyscale, RGB, CMYK and YCCK) into an RGB picture;
// false for damaged or unsupported data, leaving the picture as it was.
bool DecodeJpeg(const uint8_t* data, size_t size, QImage& picture);
