#include "core/ui/jpegdecode.h"

#include "core/ui/picturelimit.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>

namespace {

struct TJpegDecodeError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegDecodeErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<TJpegDecodeError*>(info->err)->jump, 1);
}

// Warnings of damaged but readable data are not printed.
void JpegDecodeSilence(j_common_ptr) {}

} // namespace

bool IsJpegData(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool DecodeJpeg(const uint8_t* data, size_t size, QImage& picture) {
    if (!data || size == 0) {
        return false;
    }
    // Only plain data lives in this frame between setjmp and the end of the
    // decoding, and the picture is only touched once decoding succeeded.
    QImage decoded;
    jpeg_decompress_struct info;
    TJpegDecodeError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegDecodeErrorExit;
    error.manager.output_message = JpegDecodeSilence;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The header's size is refused before anything of its size is allocated:
    // the picture itself (at most 4 bytes a pixel while decoding) and, for
    // progressive files, libjpeg's coefficients (2 bytes a sample).
    const int64_t headerWidth = info.image_width;
    const int64_t headerHeight = info.image_height;
    if (!PictureFitsLimit(headerWidth, headerHeight, 4) ||
        (jpeg_has_multiple_scans(&info) &&
         !PictureFitsLimit(headerWidth, headerHeight, 2 * int64_t{info.num_components}))) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Whatever libjpeg allocates stays under the same limit; past it the
    // decoder stops with an error rather than asking for more.
    info.mem->max_memory_to_use = static_cast<long>(kPictureLimitMegabytes) * 1024 * 1024;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const int components = info.output_components;
    decoded = QImage(width, height, QImage::Format_RGB888);
    if (decoded.isNull() || (components != 3 && components != 4)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Allocated in the decoder's pool, so an error exit frees it too.
    JSAMPARRAY buffer =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                  static_cast<JDIMENSION>(width * components), 1);
    JSAMPLE* row = buffer[0];
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, buffer, 1);
        uchar* out = decoded.scanLine(y);
        if (components == 3) {
            std::copy(row, row + static_cast<size_t>(width) * 3, out);
        } else {
            // CMYK from Adobe writers is stored inverted.
            for (int x = 0; x < width; ++x) {
                const int c = row[x * 4], m = row[x * 4 + 1], ye = row[x * 4 + 2],
                          k = row[x * 4 + 3];
                out[x * 3] = static_cast<uchar>(c * k / 255);
                out[x * 3 + 1] = static_cast<uchar>(m * k / 255);
                out[x * 3 + 2] = static_cast<uchar>(ye * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    picture = decoded;
    return true;
}
