/*
 * Splits a host's page stream into recordings and builds a report page around each. TMetaImages
 * checks the whole stream before BuildMetafilePages touches the report, so a refusal comes before
 * the first change.
 */
#include "reportlib/engine/metafilepages.h"

#include "reportlib/hostcallbacks.h"

#include <cstdint>
#include <cstring>

namespace Report::Engine {

namespace {

constexpr int64_t MetafilePageMaxLength = 2147483647;

// Reads at pos and moves pos on by 8 only on success. The subtraction relies on pos never being
// past the end of the stream.
bool MetafileReadInt64(std::string_view stream, std::size_t& pos, int64_t& value) {
    if (stream.size() - pos < 8) {
        return false;
    }
    uint64_t v = 0;
    // From the last byte to the first, so that the result does not depend on the machine's byte
    // order: 02 00 00 00 00 00 00 00 gives 2.
    for (int i = 7; i >= 0; --i) {
        v = v << 8 | static_cast<unsigned char>(stream[pos + static_cast<std::size_t>(i)]);
    }
    std::memcpy(&value, &v, sizeof value);
    pos += 8;
    return true;
}

bool MetafileRefuse(std::string* error, const std::string& text) {
    if (error) {
        *error = text;
    }
    return false;
}

} // namespace

bool TMetaImages::LoadFromStream(std::string_view stream, std::string* error) {
    Clear();
    std::size_t pos = 0;
    int64_t count = 0;
    if (!MetafileReadInt64(stream, pos, count)) {
        return MetafileRefuse(error, "ページデータが不完全です: ページ数がありません");
    }
    std::vector<std::string> pages;
    // No memory is reserved by the count. Each turn needs at least the 8 bytes of a length, so an
    // overlarge count ends when the stream does.
    for (int64_t i = 0; i < count; ++i) {
        int64_t length = 0;
        if (!MetafileReadInt64(stream, pos, length)) {
            return MetafileRefuse(error, "ページデータが不完全です: ページ " +
                                             std::to_string(i + 1) + " の長さがありません");
        }
        if (length < 0 || length > MetafilePageMaxLength) {
            return MetafileRefuse(error, "ページデータが壊れています: ページ " +
                                             std::to_string(i + 1) + " の長さ " +
                                             std::to_string(length));
        }
        // Compares with what is left, which needs no sum of pos and length. The cast needs the
        // test for a negative length above.
        if (stream.size() - pos < static_cast<uint64_t>(length)) {
            return MetafileRefuse(error, "ページデータが不完全です: ページ " +
                                             std::to_string(i + 1) + " が途中で切れています");
        }
        pages.emplace_back(stream.substr(pos, static_cast<std::size_t>(length)));
        pos += static_cast<std::size_t>(length);
    }
    pages_ = std::move(pages);
    return true;
}

bool BuildMetafilePages(TReport& report, const ReportObject& record, std::string* error) {
    // A null pointer or a size of 0 or less becomes an empty stream, which LoadFromStream refuses
    // for want of a page count.
    const std::string_view stream = record.Data && record.Size > 0
                                        ? std::string_view(static_cast<const char*>(record.Data),
                                                           static_cast<std::size_t>(record.Size))
                                        : std::string_view();
    TMetaImages images;
    if (!images.LoadFromStream(stream, error)) {
        return false;
    }
    if (report.Pages.empty()) {
        report.Pages.push_back(NewPage(report));
    }
    for (std::size_t i = 0; i < images.Count(); ++i) {
        if (i > 0) {
            AppendPage(report);
        }
        TReportPage& page = i == 0 ? report.Pages.front() : report.Pages.back();
        const PrinterSetting setting = Report::Custom::HostGetPrinterSetting();
        page.SetOrientation(setting.Orientation == 1 ? TPageOrientation::Landscape
                                                     : TPageOrientation::Portrait);
        page.TopMargin = 0;
        page.LeftMargin = 0;
        TReportObject& picture = AddPicture(report, page);
        picture.Left = 0;
        picture.Top = 0;
        // Asked after the orientation is set, so that the picture follows the sheet as turned.
        picture.Width = page.Width();
        picture.Height = page.Height();
        picture.Graphic = TGraphic::Recorded(images.Page(i));
    }
    report.Modified = false;
    return true;
}

} // namespace Report::Engine
