#include "shading/elevationfile.h"

#include "core/numformat.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace Solmetric {

namespace {

constexpr int kAzimuthCount = 360;
constexpr const char* kMarker = "begin data";

[[noreturn]] void ParseError() {
    throw std::runtime_error("parse error");
}

} // namespace

TElevations::TElevations(const std::string& text) {
    try {
        values_ = ParseElevations(text);
    } catch (...) {
        values_.clear();
    }
}

std::string ExtractDataSection(const std::string& text) {
    std::size_t pos = 0;
    bool found = false;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        const bool marker = text.compare(pos, stop - pos, kMarker) == 0;
        pos = end == std::string::npos ? text.size() : end + 1;
        if (marker) {
            found = true;
            break;
        }
    }
    if (!found || pos >= text.size()) {
        return {};
    }
    // The column-header line.
    const std::size_t header = text.find('\n', pos);
    if (header == std::string::npos) {
        return {};
    }
    return text.substr(header + 1);
}

std::vector<Angle::TDegree> ParseElevations(const std::string& text) {
    const std::string data = ExtractDataSection(text);
    if (data.empty()) {
        ParseError();
    }
    std::vector<Angle::TDegree> values;
    values.reserve(kAzimuthCount);
    std::istringstream rows(data);
    std::string row;
    while (static_cast<int>(values.size()) < kAzimuthCount && std::getline(rows, row)) {
        const std::vector<std::string> fields = SplitText(row, ',', 3);
        // A short row or a third field without a number is a damaged file, not
        // an elevation of 0.
        if (fields.size() < 3) {
            ParseError();
        }
        double elevation = 0.0;
        // No angle above the horizontal passes the zenith: a value beyond
        // +-90 degrees (or none at all) is damage.
        if (ReadNumberPrefix(fields[2], elevation) == 0 || !(std::fabs(elevation) <= 90.0)) {
            ParseError();
        }
        values.emplace_back(elevation);
    }
    if (static_cast<int>(values.size()) != kAzimuthCount) {
        ParseError();
    }
    return values;
}

TElevations LoadElevations(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(Platform::Files::OpenFileToRead(path),
                                                         &std::fclose);
    if (!file) {
        return {};
    }
    // Read only as far as the data needs: up to the marker, then the column
    // headers and a row for each azimuth (a file may go on for hundreds of
    // megabytes after them), in whatever form the file was saved.
    Platform::TextFile::TLineReader in(file.get(), Platform::Codec::AnsiCodePage());
    std::string text;
    std::string line;
    const auto take = [&text, &line] {
        text += line;
        text += '\n';
    };
    bool marked = false;
    while (!marked && in.Next(line)) {
        take();
        marked = line == kMarker;
    }
    if (marked && in.Next(line)) {
        take();
        for (int rows = 0; rows < kAzimuthCount && in.Next(line); ++rows) {
            take();
        }
    }
    return TElevations(text);
}

int WrapAzimuth(int azimuth, bool signedRange) {
    const int lower = signedRange ? -180 : 0;
    const int upper = lower + 360;
    while (azimuth < lower) {
        azimuth += 360;
    }
    while (azimuth >= upper) {
        azimuth -= 360;
    }
    return azimuth;
}

std::map<int, double> ToAzimuthMap(const TElevations& elevations, bool signedRange) {
    std::map<int, double> map;
    const auto& values = elevations.Values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        map.emplace(WrapAzimuth(static_cast<int>(i), signedRange), values[i].Value());
    }
    return map;
}

} // namespace Solmetric
