#pragma once
// The far-shading editor's rules, apart from its window: the point list the
// user edits (display azimuth to elevation, radians) and the working profile it
// mirrors, the commands on the list, and the import of elevation files.
//
// Display azimuths follow the profile's convention (0 north, 90 degrees east)
// but lie in the editor's range: 0 to 359.99 degrees, or south of the equator
// -180 to 179.99 so that the chart is centred on north.

#include "model/horizon.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace FarShading {

// Degrees shown to two decimals ("#0.00") of an angle in radians.
std::string FormatDegrees(double radians);

// Whole-degree azimuth to elevation in degrees, as one elevation file gives it.
using TElevationMap = std::map<int, double>;

// Every azimuth of either map; one in both gets the lower elevation.
TElevationMap MergeLower(const TElevationMap& a, const TElevationMap& b);

// The file names of the import text: one double quote at each end dropped,
// then split at every `" "` (empty names kept).
std::vector<std::string> SplitFileNames(const std::string& text);

// The grid's rows: one header row, then 100 rows, or points + 1 spare row
// when there are more.
int GridRowCount(std::size_t pointCount);

class TFarShadingEdit {
public:
    using TPointList = std::map<double, double>;

    static constexpr double kElevationMax = 1.5707963267948966;
    // 0.01 degrees.
    static constexpr double kMinimumGap = 0.00017453292519943296;

    explicit TFarShadingEdit(bool southern);

    bool Southern() const { return southern_; }
    double AzimuthMin() const { return azimuthMin_; }
    double AzimuthMax() const { return azimuthMax_; }

    // The working profile takes the given points, then the list is rebuilt.
    void SetHorizon(const THorizon& profile);
    // Profile to list: every azimuth moved by whole turns into the range.
    void RebuildPoints();
    // List to profile; points that print the same to 0.01 degrees collapse
    // into the first.
    void StorePoints();

    const THorizon& Profile() const { return profile_; }
    const TPointList& Points() const { return points_; }
    std::size_t Count() const { return points_.size(); }
    // Point i in list order (azimuth, elevation); index within the list.
    std::pair<double, double> Point(std::size_t index) const;

    // Inserts as given; false when the exact azimuth is listed already.
    bool Insert(double azimuth, double elevation);
    // True when a listed azimuth prints as the given one ("#0.00" degrees).
    bool IsSameAzimuth(double azimuthDegrees) const;
    // The typed point (degrees); false without change when IsSameAzimuth.
    bool Add(double azimuthDegrees, double elevationDegrees);
    // False for an index outside the list.
    bool Delete(int index);
    void Clear() { points_.clear(); }

    // Comma text, one point a line (azimuth, elevation in degrees): azimuths
    // moved by whole turns into the range, elevations clamped to 0..90. The
    // list is replaced only when some line gives a point; false otherwise.
    bool Paste(const std::string& text);

    // The range in the profile's 0..360 convention (begin above end swapped
    // first); the count reads the list as stored.
    int CountInRange(double beginDegrees, double endDegrees);
    void RemoveInRange(double beginDegrees, double endDegrees);

    // An elevation file's map in this editor's azimuth convention; empty for a
    // name whose extension is not exactly ".csv" or ".CSV", or a file that does
    // not read.
    TElevationMap ReadElevationFile(const std::string& name) const;

    enum class TImport {
        kMissingFile, // a name does not exist: nothing read, list unchanged
        kImported,    // the list holds the merged files
        kNothingRead, // every file unreadable: list unchanged
    };
    // Replaces the list by the files of the import text merged by the lower
    // elevation; the names of the files that gave nothing are appended to
    // unreadable.
    TImport ImportFiles(const std::string& text, std::vector<std::string>& unreadable);
    TImport ImportFileList(const std::vector<std::string>& names,
                           std::vector<std::string>& unreadable);

    // Moves a display azimuth by whole turns into the range; one within the
    // range's last 0.01 degrees short of a turn takes the nearer end.
    double IntoRange(double azimuth) const;

private:
    bool southern_;
    double azimuthMin_;
    double azimuthMax_;
    THorizon profile_;
    TPointList points_;
};

} // namespace FarShading
