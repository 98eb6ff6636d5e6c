#pragma once
// Elevation files of a SunEye skyline survey: a CSV text with a free header, the
// marker line "begin data", one column-header line and one row per degree of
// azimuth from 0, whose third field is the elevation in degrees. The reader
// never reports by itself: a file it cannot take gives an empty result, and
// the caller decides what to tell the user.

#include "core/angle.h"

#include <map>
#include <string>
#include <vector>

namespace Solmetric {

// The 360 elevations of a survey (entry i belongs to azimuth i degrees), or
// none when the text could not be read.
class TElevations {
public:
    TElevations() = default;
    // Parses the text; any failure leaves the elevations empty.
    explicit TElevations(const std::string& text);

    const std::vector<Angle::TDegree>& Values() const { return values_; }
    bool Empty() const { return values_.empty(); }
    std::size_t Size() const { return values_.size(); }

private:
    std::vector<Angle::TDegree> values_;
};

// The text after the line following the first line that is exactly
// "begin data"; empty when there is no such marker or nothing after its
// column-header line.
std::string ExtractDataSection(const std::string& text);

// Exactly 360 elevations from the first 360 data rows; throws runtime_error
// "parse error" for a missing data section, fewer rows, a row with fewer than
// three fields or a third field that does not start with a finite number.
std::vector<Angle::TDegree> ParseElevations(const std::string& text);

// The file's text with CR LF read as LF, then parsed; a file that cannot be
// opened gives no elevations.
TElevations LoadElevations(const std::string& path);

// The azimuth moved by whole turns into [0, 360), or with signedRange into
// [-180, 180).
int WrapAzimuth(int azimuth, bool signedRange);

// Whole-degree azimuth to elevation in degrees: entry i under WrapAzimuth(i).
std::map<int, double> ToAzimuthMap(const TElevations& elevations, bool signedRange);

} // namespace Solmetric
