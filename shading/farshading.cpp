/*
 * Edits a horizon line as a list of azimuth and elevation points, filled from a profile, typed
 * points, pasted text or survey files. The list is held twice: points_ in radians within the
 * display range, and profile_ with azimuths in a full turn from 0. Edits change points_ alone;
 * StorePoints writes them to profile_ before a range operation, and RebuildPoints brings the
 * result back. Paste and the imports collect their points aside first, so input without a usable
 * point leaves the list as it was.
 */
#include "shading/farshading.h"
#include "core/angle.h"

#include "core/gridtext.h"
#include "core/numformat.h"
#include "shading/elevationfile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iterator>

namespace FarShading {

namespace {

using Angle::kPi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
// 359.99 and 179.99 degrees.
constexpr double kNorthernMax = 6.283010774254387;
constexpr double kSouthernMax = 3.1414181206645937;
constexpr std::size_t kPointRows = 100;

// A number with nothing but blanks around it; false for anything else.
bool StrictNumber(const std::string& text, double& value) {
    const std::size_t taken = ReadNumberPrefix(text, value);
    if (taken == 0) {
        return false;
    }
    // The prefix reader stops at the first character it cannot use, so the rest decides: "12 "
    // passes, "12a" does not.
    for (std::size_t i = taken; i < text.size(); ++i) {
        if (!std::isspace(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return std::isfinite(value);
}

// Huge values would take the whole-turn loops forever; the remainder keeps
// ordinary values untouched.
double TameTurns(double azimuth) {
    // An infinite azimuth becomes NaN here, which fails every comparison and so ends the callers'
    // loops.
    return std::fabs(azimuth) > 1e6 ? std::fmod(azimuth, Angle::kTwoPi) : azimuth;
}

} // namespace

std::string FormatDegrees(double radians) {
    return FormatFixed(radians * kRadToDeg, 2);
}

// An azimuth found in one map only is kept as it is; found in both, the lower elevation wins: 10
// and 4 degrees at azimuth 90 give 4.
TElevationMap MergeLower(const TElevationMap& a, const TElevationMap& b) {
    TElevationMap merged = a;
    for (const auto& [azimuth, elevation] : b) {
        auto [it, inserted] = merged.emplace(azimuth, elevation);
        if (!inserted) {
            it->second = std::min(it->second, elevation);
        }
    }
    return merged;
}

// The outer quotes go first, so that "a.csv" "b.csv" is left with one separator of quote, blank,
// quote between the names. A single name needs no quotes, and an empty text gives one empty name,
// not an empty list.
std::vector<std::string> SplitFileNames(const std::string& text) {
    std::string rest = text;
    if (!rest.empty() && rest.front() == '"') {
        rest.erase(0, 1);
    }
    if (!rest.empty() && rest.back() == '"') {
        rest.pop_back();
    }
    std::vector<std::string> names;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t next = rest.find("\" \"", pos);
        if (next == std::string::npos) {
            names.push_back(rest.substr(pos));
            return names;
        }
        names.push_back(rest.substr(pos, next - pos));
        pos = next + 3;
    }
}

// At least two rows more than there are points: 0 to 99 points give 101 rows, 100 points give 102.
int GridRowCount(std::size_t pointCount) {
    if (pointCount < kPointRows) {
        return static_cast<int>(kPointRows) + 1;
    }
    return static_cast<int>(pointCount) + 2;
}

TFarShadingEdit::TFarShadingEdit(bool southern)
    : southern_(southern), azimuthMin_(southern ? -kPi : 0.0),
      azimuthMax_(southern ? kSouthernMax : kNorthernMax) {}

double TFarShadingEdit::IntoRange(double azimuth) const {
    azimuth = TameTurns(azimuth);
    // The order of the loops matters: 359.997 degrees in the range from 0 drops to -0.003 and is
    // lifted back to 359.997, where the gap test below sends it to 0. Lifting first would leave
    // -0.003, outside the range.
    while (azimuth > azimuthMax_) {
        azimuth -= Angle::kTwoPi;
    }
    while (azimuth < azimuthMin_) {
        azimuth += Angle::kTwoPi;
    }
    // The range stops 0.01 degrees short of a full turn: a value in that gap
    // goes to the nearer end, the start on a tie.
    if (azimuth > azimuthMax_) {
        const double aboveMax = azimuth - azimuthMax_;
        const double belowTurn = azimuthMin_ + Angle::kTwoPi - azimuth;
        azimuth = aboveMax < belowTurn ? azimuthMax_ : azimuthMin_;
    }
    return azimuth;
}

void TFarShadingEdit::SetHorizon(const THorizon& profile) {
    profile_.Clear();
    for (const auto& [azimuth, elevation] : profile) {
        profile_.Insert(Angle::TDegree(azimuth * kRadToDeg), Angle::TDegree(elevation * kRadToDeg));
    }
    RebuildPoints();
}

void TFarShadingEdit::RebuildPoints() {
    points_.clear();
    for (const auto& [azimuth, elevation] : profile_) {
        // Two azimuths can fold onto the same value, such as 0 and 359.997 degrees; emplace then
        // keeps the one that came first.
        points_.emplace(IntoRange(azimuth), elevation);
    }
}

// The way back from RebuildPoints: display azimuths return to [0, 360) degrees, so -90 is stored
// as 270.
void TFarShadingEdit::StorePoints() {
    profile_.Clear();
    for (const auto& [display, elevation] : points_) {
        double azimuth = TameTurns(display);
        while (azimuth < 0.0) {
            azimuth += Angle::kTwoPi;
        }
        // Must follow the lifting loop: a tiny negative azimuth plus a full turn can round to
        // exactly a full turn, which belongs at 0.
        while (azimuth >= Angle::kTwoPi) {
            azimuth -= Angle::kTwoPi;
        }
        profile_.Insert(Angle::TDegree(azimuth * kRadToDeg), Angle::TDegree(elevation * kRadToDeg));
    }
}

// The index must be below the number of points; the walk to it is linear.
std::pair<double, double> TFarShadingEdit::Point(std::size_t index) const {
    auto it = points_.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return *it;
}

bool TFarShadingEdit::Insert(double azimuth, double elevation) {
    // NaN has no place in an ordered list and would upset its lookups. The azimuth is in radians
    // and is stored as given, without IntoRange.
    if (std::isnan(azimuth)) {
        return false;
    }
    return points_.emplace(azimuth, elevation).second;
}

// Compares the two-decimal texts, since a value converted to radians and back need not match
// exactly: 10.001 typed counts as the same azimuth as a stored 10.00.
bool TFarShadingEdit::IsSameAzimuth(double azimuthDegrees) const {
    const std::string typed = FormatFixed(azimuthDegrees, 2);
    return std::any_of(points_.begin(), points_.end(),
                       [&](const auto& p) { return FormatDegrees(p.first) == typed; });
}

bool TFarShadingEdit::Add(double azimuthDegrees, double elevationDegrees) {
    if (IsSameAzimuth(azimuthDegrees)) {
        return false;
    }
    Insert(azimuthDegrees * kDegToRad, elevationDegrees * kDegToRad);
    return true;
}

bool TFarShadingEdit::Delete(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= points_.size()) {
        return false;
    }
    auto it = points_.begin();
    std::advance(it, index);
    points_.erase(it);
    return true;
}

bool TFarShadingEdit::Paste(const std::string& text) {
    TPointList pasted;
    for (const std::string& line : SplitTextLines(text)) {
        const std::vector<std::string> fields = SplitCommaText(line);
        if (fields.size() < 2) {
            continue;
        }
        double azimuth = 0.0;
        double elevation = 0.0;
        if (!StrictNumber(fields[0], azimuth) || !StrictNumber(fields[1], elevation)) {
            continue;
        }
        azimuth = IntoRange(azimuth * kDegToRad);
        elevation = std::clamp(elevation * kDegToRad, 0.0, kElevationMax);
        // Of lines that give the same azimuth, the first one stays.
        pasted.emplace(azimuth, elevation);
    }
    // A text without a single point is no horizon; the list stays.
    if (pasted.empty()) {
        return false;
    }
    points_ = std::move(pasted);
    return true;
}

int TFarShadingEdit::CountInRange(double beginDegrees, double endDegrees) {
    // The order of the bounds carries no meaning: 350 and 10 go on as 10 and 350.
    if (beginDegrees > endDegrees) {
        std::swap(beginDegrees, endDegrees);
    }
    // profile_ may be out of date after edits to points_, so counting has to rewrite it first;
    // that is why this method is not const.
    StorePoints();
    return Horizon::CountInRange(profile_, Angle::TDegree(beginDegrees),
                                 Angle::TDegree(endDegrees));
}

void TFarShadingEdit::RemoveInRange(double beginDegrees, double endDegrees) {
    if (beginDegrees > endDegrees) {
        std::swap(beginDegrees, endDegrees);
    }
    StorePoints();
    Horizon::RemoveInRange(profile_, Angle::TDegree(beginDegrees), Angle::TDegree(endDegrees));
    // Without this, the removed points would still stand in points_ and return with the next
    // StorePoints.
    RebuildPoints();
}

TElevationMap TFarShadingEdit::ReadElevationFile(const std::string& name) const {
    const std::string extension = std::filesystem::path(name).filename().extension().string();
    // Only these two spellings are read; a name ending in .Csv gives an empty map, which the
    // import lists as unreadable.
    if (extension != ".csv" && extension != ".CSV") {
        return {};
    }
    return Solmetric::ToAzimuthMap(Solmetric::LoadElevations(name), southern_);
}

TFarShadingEdit::TImport TFarShadingEdit::ImportFiles(const std::string& text,
                                                      std::vector<std::string>& unreadable) {
    const std::vector<std::string> names = SplitFileNames(text);
    // Every name is checked before any file is read, so one missing file or a directory stops the
    // import with points_ and unreadable untouched.
    for (const std::string& name : names) {
        std::error_code error;
        if (name.empty() || !std::filesystem::exists(name, error) ||
            std::filesystem::is_directory(name, error)) {
            return TImport::kMissingFile;
        }
    }
    return ImportFileList(names, unreadable);
}

TFarShadingEdit::TImport TFarShadingEdit::ImportFileList(const std::vector<std::string>& names,
                                                         std::vector<std::string>& unreadable) {
    TElevationMap merged;
    for (const std::string& name : names) {
        const TElevationMap one = ReadElevationFile(name);
        if (one.empty()) {
            // An unreadable file does not stop the import; the others still count. Names are
            // appended, so earlier entries of the caller's list remain.
            unreadable.push_back(name);
        }
        merged = MergeLower(merged, one);
    }
    // Nothing readable is no horizon; the list stays.
    if (merged.empty()) {
        return TImport::kNothingRead;
    }
    // The elevations as a paste takes them: below the horizontal is no
    // obstruction.
    points_.clear();
    for (const auto& [azimuth, elevation] : merged) {
        // No IntoRange is needed: the keys are whole degrees already wrapped for southern_, at
        // most 179 or 359. Clamping comes after the merge, so -3 and 5 degrees merge to -3 and end
        // as 0.
        points_.emplace(azimuth * kDegToRad, std::clamp(elevation * kDegToRad, 0.0, kElevationMax));
    }
    return TImport::kImported;
}

} // namespace FarShading
