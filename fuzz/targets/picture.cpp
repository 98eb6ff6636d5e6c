// Pictures from outside (underlays, chart pictures): JPEG through libjpeg, the
// other formats through Qt's readers, all under one decoded-size limit. A
// refused picture leaves the object empty; an accepted one fits the limit.

#include "fuzz/fuzztarget.h"

#include "core/ui/gdipbitmap.h"
#include "core/ui/picturelimit.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <vector>

namespace FuzzPicture {

void Read(std::string_view data) {
    ApplyPictureLimit();
    const std::vector<char> stream(data.begin(), data.end());
    Dvk::Gdip::TdkGdipBitmap bitmap;
    if (!bitmap.LoadFromStream(stream)) {
        VSM_FUZZ_CHECK(bitmap.IsEmpty());
        return;
    }
    VSM_FUZZ_CHECK(PictureFitsLimit(bitmap.GetWidth(), bitmap.GetHeight(), 1));
    std::vector<char> png;
    bitmap.SaveToStream(png);
}

std::string Encoded(const char* format, bool progressive = false) {
    QImage image(12, 9, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixelColor(x, y, QColor(x * 20, y * 28, 128, 255 - x * 10));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
}

// The frame header of a JPEG made to claim 65500 x 65500 pixels.
std::string ClaimingHuge(std::string jpeg) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == '\xFF' && (jpeg[i + 1] == '\xC0' || jpeg[i + 1] == '\xC2')) {
            for (std::size_t k : {i + 5, i + 7}) {
                jpeg[k] = '\xFF';
                jpeg[k + 1] = '\xDC';
            }
            break;
        }
    }
    return jpeg;
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("png", Encoded("png"));
    seed("bmp", Encoded("bmp"));
    seed("jpeg-baseline", Encoded("jpeg"));
    seed("jpeg-progressive", Encoded("jpeg", true));
    seed("jpeg-claiming-huge", ClaimingHuge(Encoded("jpeg")));
    seed("jpeg-progressive-claiming-huge", ClaimingHuge(Encoded("jpeg", true)));
}

} // namespace FuzzPicture

VSM_FUZZ_TARGET(picture, FuzzPicture::Read, FuzzPicture::Seeds)
