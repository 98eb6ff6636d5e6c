/*
 * Checks that a picture's claimed size is judged before memory is spent on it. The limit function
 * is tried with plain numbers first; then tiny JPEG files with an altered frame header go through
 * the decoder and the bitmap loader, which both have to refuse them.
 */
#include "core/ui/gdipbitmap.h"
#include "core/ui/jpegdecode.h"
#include "core/ui/picturelimit.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace core_ui_picturelimit_test_file {

namespace {

// A small JPEG whose frame header then claims width x height pixels.
std::vector<char> JpegClaiming(bool progressive, int width, int height) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(10);
    if (!writer.write(image)) {
        return {};
    }
    std::vector<char> jpeg(bytes.begin(), bytes.end());
    const char marker = progressive ? '\xC2' : '\xC0';
    // From the marker at i come two marker bytes, two length bytes and one precision byte, then
    // height at i + 5 and width at i + 7, high byte first. A side of 11586 is 0x2D42, stored as 2D
    // 42. The search starts at 2, after the start-of-image marker.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == '\xFF' && jpeg[i + 1] == marker) {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
    }
    return {};
}

TEST(PictureLimit, SizesAreJudgedWithoutOverflow) {
    struct TCase {
        int64_t width, height, bytes;
        bool fits;
    };
    // In the fourth case width times height alone exceeds the int64_t range, so a plain product
    // would wrap. A zero side fits; a negative one does not.
    const std::vector<TCase> cases = {
        {8192, 4096, 4, true},      // exactly 128 MB
        {8192, 4097, 4, false},     // one row more
        {65500, 65500, 3, false},   // what a 286-byte file can claim
        {0xFFFFFFFF, 0xFFFFFFFF, 4, false},
        {0, 100000, 4, true},
        {-1, 10, 4, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(PictureFitsLimit(c.width, c.height, c.bytes), c.fits)
            << c.width << " x " << c.height << " x " << c.bytes;
    }
}

TEST(PictureLimit, AJpegClaimingAHugeSizeIsRefusedBeforeDecoding) {
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        // The true size written back gives a control: the altered header still decodes, so the
        // refusals below are due to the size.
        const std::vector<char> small = JpegClaiming(progressive, 8, 8);
        ASSERT_FALSE(small.empty());
        QImage picture;
        ASSERT_TRUE(DecodeJpeg(reinterpret_cast<const uint8_t*>(small.data()), small.size(),
                               picture));
        EXPECT_EQ(picture.size(), QSize(8, 8));

        // Twice the limit, and the largest size a frame header can give.
        for (int side : {11586, 65500}) {
            const std::vector<char> huge = JpegClaiming(progressive, side, side);
            ASSERT_FALSE(huge.empty());
            EXPECT_LT(huge.size(), 1000u);
            // A refused decode must leave the caller's image as it was, hence an image of a
            // recognisable size.
            QImage kept(2, 2, QImage::Format_RGB888);
            EXPECT_FALSE(DecodeJpeg(reinterpret_cast<const uint8_t*>(huge.data()), huge.size(),
                                    kept));
            EXPECT_EQ(kept.size(), QSize(2, 2));
            Dvk::Gdip::TdkGdipBitmap bitmap;
            EXPECT_FALSE(bitmap.LoadFromStream(huge));
            EXPECT_TRUE(bitmap.IsEmpty());
        }
    }
}

} // namespace

}  // namespace core_ui_picturelimit_test_file
