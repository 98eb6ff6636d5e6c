/*
 * Keeps a working copy of a picture underlay in step with the texts that describe it. For scale,
 * rotation and transparency the texts lead: leaving an edit, or finishing a scale or rotation by
 * clicks, writes the text, and ApplyEdits carries it into the picture. The origin runs the other
 * way: the picture holds it, and its two texts are rewritten from there. One input mode runs at a
 * time; a Start method sets it, MouseMove and Click feed it, and a scale input also needs
 * ScaleDistance to end.
 */
#include "sitetools/draftpictureeditor.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/unitconverter.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "sitetools/mappage.h"

#include <cmath>

namespace {

const auto& EditorTexts() {
    return Translation::Texts().FormDraftPictureEditor;
}

bool Metric() {
    return GlobalUnitConverter().IsMetric();
}

// A text that makes ParseNumber throw counts as no number. The value may be overwritten even when
// the answer is false, so callers use it only after true.
bool ReadPlain(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
        return std::isfinite(value);
    } catch (...) {
        return false;
    }
}

double Distance(const TPoint2& a, const TPoint2& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Shortest text of a value brought to two decimals.
std::string TwoDecimals(double v) {
    // Halves go upward, also below zero: 0.125 gives 0.13, but -0.125 gives -0.12.
    return FormatUpToDecimals(std::floor(v * 100.0 + 0.5) / 100.0, 2);
}

} // namespace

std::string TDraftPictureEditorModel::LengthText(double metres) const {
    return GlobalUnitConverter().LengthToString(metres);
}

std::string TDraftPictureEditorModel::MppText() const {
    const double shown = Metric() ? picture_.GetScale() : picture_.GetScale() * kFeetPerMetre;
    return FormatFixed(shown, 6);
}

std::string TDraftPictureEditorModel::DegreeText() const {
    return FormatFixed(-picture_.GetAzimuthDeg(), 2);
}

void TDraftPictureEditorModel::ShowOrigin() {
    positionX = LengthText(picture_.GetOrigin().x);
    positionY = LengthText(picture_.GetOrigin().y);
}

void TDraftPictureEditorModel::SetPicture(const TDraftPicture& picture) {
    picture_.Assign(picture);
    ShowOrigin();
    degree = DegreeText();
    mpp = MppText();
    // Rounded, not cut: 0.29 times 100 falls just below 29 in floating point and would otherwise
    // show as 28.
    alpha = static_cast<int>(std::lround(100.0 * picture_.GetTransparency()));
    mode_ = kNone;
    scalePoints_.clear();
    azimuthPoints_.clear();
    measurePoints_.clear();
}

// A text that cannot be read leaves the picture's value as it is. Since the texts win here, code
// that sets scale or rotation directly must also renew the text, or the next call takes the old
// number back. The origin is not touched.
void TDraftPictureEditorModel::ApplyEdits() {
    double value = 0.0;
    if (ReadPlain(mpp, value)) {
        picture_.SetScale(Metric() ? value : value * kMetresPerFoot);
    }
    if (ReadPlain(degree, value)) {
        picture_.SetAzimuthDeg(-value);
    }
    picture_.SetTransparency(alpha * 0.01);
}

void TDraftPictureEditorModel::PositionXExit() {
    const auto& units = GlobalUnitConverter();
    if (!positionX.empty() && units.IsValidLength(positionX)) {
        const double x = units.StringToLength(positionX);
        // The limit is in metres in both unit systems, since the text is already converted. A
        // refused value falls through to the rewrite below, which shows the old origin again.
        if (std::fabs(x) <= 10000.0) {
            picture_.SetOrigin(x, picture_.GetOrigin().y);
        }
    }
    positionX = LengthText(picture_.GetOrigin().x);
    ApplyEdits();
}

void TDraftPictureEditorModel::PositionYExit() {
    const auto& units = GlobalUnitConverter();
    if (!positionY.empty() && units.IsValidLength(positionY)) {
        const double y = units.StringToLength(positionY);
        if (std::fabs(y) <= 10000.0) {
            picture_.SetOrigin(picture_.GetOrigin().x, y);
        }
    }
    positionY = LengthText(picture_.GetOrigin().y);
    ApplyEdits();
}

void TDraftPictureEditorModel::MPPExit() {
    double v = 0.0;
    if (!mpp.empty() && GlobalUnitConverter().IsValidNumber(mpp) && ReadPlain(mpp, v)) {
        if (!Metric()) {
            v *= kMetresPerFoot;
        }
        // The limits hold for metres per pixel, after conversion: in feet mode a typed 1 is tested
        // and stored as 0.3048.
        if (v >= 0.000001 && v <= 1000.0) {
            picture_.SetScale(v);
        }
    }
    mpp = MppText();
    // Reads the six-decimal text back, so in metres a typed 0.1234567 ends as a scale of 0.123457.
    ApplyEdits();
}

void TDraftPictureEditorModel::DegreeExit() {
    // A plain number in either unit system: feet mode must take it too.
    double d = 0.0;
    if (!degree.empty() && GlobalUnitConverter().IsValidNumber(degree) && ReadPlain(degree, d) &&
        std::fabs(d) < 360.0) {
        picture_.SetAzimuthDeg(-d);
    }
    degree = DegreeText();
    // The stored angle is the shown one: a whole hundredth of a degree.
    double shown = 0.0;
    if (ReadPlain(degree, shown)) {
        picture_.SetAzimuthDeg(-shown);
    }
    ApplyEdits();
}

void TDraftPictureEditorModel::AlphaChange(int percent) {
    alpha = percent;
    picture_.SetTransparency(percent * 0.01);
}

bool TDraftPictureEditorModel::PositionValid(const std::string& text) {
    // The upper limit comes before the lower one in this call.
    return CheckInputValue(text, 10000.0, -10000.0, InputRangeClosed, InputKindLength);
}

bool TDraftPictureEditorModel::MPPValid(const std::string& text) {
    // The edit shows a plain number of metres or feet per pixel.
    double v = 0.0;
    if (!GlobalUnitConverter().IsValidNumber(text) || !ReadPlain(text, v)) {
        return false;
    }
    if (!Metric()) {
        v *= kMetresPerFoot;
    }
    // The same limits as in MPPExit; change both together, or the colour while typing contradicts
    // what leaving the edit does.
    return v >= 0.000001 && v <= 1000.0;
}

bool TDraftPictureEditorModel::DegreeValid(const std::string& text) {
    // The open range refuses 360 itself, as DegreeExit does.
    return CheckInputValue(text, 360.0, -360.0, InputRangeOpen, InputKindNumber);
}

void TDraftPictureEditorModel::StartOrigin() {
    const auto& units = GlobalUnitConverter();
    // Taken from the texts, not from the picture, so CancelInput returns to the position the edits
    // held at the start.
    savedOrigin_ = TPoint2(units.StringToLength(positionX), units.StringToLength(positionY));
    mode_ = kOrigin;
}

void TDraftPictureEditorModel::StartScale() {
    scalePoints_.clear();
    mode_ = kScale;
}

void TDraftPictureEditorModel::StartAzimuth() {
    azimuthPoints_.clear();
    mode_ = kAzimuth;
}

void TDraftPictureEditorModel::StartMeasure() {
    measurePoints_.clear();
    mode_ = kMeasure;
}

void TDraftPictureEditorModel::CancelInput() {
    // Only this mode moves the picture along with the cursor, so only it has an origin to put
    // back.
    if (mode_ == kOrigin) {
        picture_.SetOrigin(savedOrigin_.x, savedOrigin_.y);
        ShowOrigin();
    }
    mode_ = kNone;
}

TPoint2 TDraftPictureEditorModel::Snap(const TPoint2& p) const {
    switch (snap) {
    // Floor keeps the steps even below zero: 12.7 snaps to centre 12.5 or corner 12, and -0.3 to
    // centre -0.5 or corner -1.
    case kCentre: return TPoint2(std::floor(p.x) + 0.5, std::floor(p.y) + 0.5);
    case kCorner: return TPoint2(std::floor(p.x), std::floor(p.y));
    default: return p;
    }
}

void TDraftPictureEditorModel::MouseMove(const TPoint2& pixel) {
    cursor = Snap(pixel);
    if (mode_ == kOrigin) {
        // The picture point under the cursor goes to the world origin.
        const TPoint2 w = picture_.PixelToModel(*cursor);
        const TPoint2 o = picture_.GetOrigin();
        // With the origin at (5, 3) and the cursor over world point (2, 1), the origin becomes (3,
        // 2). Each move starts from the origin the last one left, so no start position is needed.
        picture_.SetOrigin(o.x - w.x, o.y - w.y);
        ShowOrigin();
    }
}

bool TDraftPictureEditorModel::Click(const TPoint2& raw) {
    const TPoint2 pixel = Snap(raw);
    switch (mode_) {
    case kOrigin:
        // MouseMove has already placed the origin; the click only ends the mode.
        mode_ = kNone;
        return false;
    case kScale:
        scalePoints_.push_back(pixel);
        if (scalePoints_.size() >= 2) {
            // The mode stays on with both points kept until ScaleDistance brings the answer.
            return true;
        }
        ApplyEdits();
        return false;
    case kAzimuth:
        if (azimuthPoints_.empty()) {
            azimuthPoints_.push_back(pixel);
        } else {
            const TPoint2 a = azimuthPoints_.front();
            // Pixel y runs downward, so a second point straight above the first gives theta -90
            // and a rotation of 0; one to the right gives theta 0 and a rotation of -90. The
            // clicked line thus ends up pointing up.
            const double theta = std::atan2(pixel.y - a.y, pixel.x - a.x) * 180.0 / M_PI;
            degree = FormatFixed(-(theta + 90.0), 2);
            mode_ = kNone;
        }
        ApplyEdits();
        return false;
    case kMeasure:
        if (measurePoints_.empty()) {
            measurePoints_.push_back(pixel);
        } else {
            mode_ = kNone;
        }
        ApplyEdits();
        return false;
    default:
        return false;
    }
}

void TDraftPictureEditorModel::ScaleDistance(std::optional<double> metres) {
    if (mode_ != kScale || scalePoints_.size() < 2) {
        return;
    }
    if (!metres) {
        // Dropping just the second point lets the user click it again; the mode goes on.
        scalePoints_.pop_back();
        return;
    }
    const double p = Distance(scalePoints_[0], scalePoints_[1]);
    // One pixel twice or no distance: nothing to scale by.
    if (p > 0.0 && *metres > 0.0) {
        // 10 m over 400 pixels gives 0.025 metres per pixel, or 0.082021 feet per pixel. Only the
        // text is set here; ApplyEdits below turns it into the scale.
        const double shown = Metric() ? *metres / p : (*metres * kFeetPerMetre) / p;
        mpp = FormatFixed(shown, 6);
    }
    scalePoints_.clear();
    mode_ = kNone;
    ApplyEdits();
}

const std::vector<TPoint2>& TDraftPictureEditorModel::Points() const {
    switch (mode_) {
    case kScale: return scalePoints_;
    case kAzimuth: return azimuthPoints_;
    // With no mode running this still gives the start point of the last measurement, until
    // StartMeasure or SetPicture clears it.
    default: return measurePoints_;
    }
}

std::string TDraftPictureEditorModel::ModeLine() const {
    const auto& t = EditorTexts();
    const TPoint2 at = cursor.value_or(TPoint2());
    switch (mode_) {
    case kOrigin:
        return t.InputMsg4;
    case kScale:
        if (scalePoints_.empty()) {
            return t.InputMsg1;
        }
        return Localisation::FormatText(t.InputMsg2, Distance(scalePoints_[0], at));
    case kAzimuth: {
        if (azimuthPoints_.empty()) {
            return t.InputMsg1;
        }
        const TPoint2 a = azimuthPoints_[0];
        const double theta = std::atan2(at.y - a.y, at.x - a.x) * 180.0 / M_PI;
        // The same angle Click would write for a second point here, so the line previews the
        // result.
        return Localisation::FormatText(t.InputMsg3, -theta - 90.0);
    }
    case kMeasure: {
        if (measurePoints_.empty()) {
            return t.InputMsg5;
        }
        const double d = Distance(measurePoints_[0], at);
        // The distance d is in pixels; times metres per pixel it is a length, so 400 pixels at
        // 0.025 read as 10 m.
        return Localisation::FormatText(t.InputMsg6, LengthText(d * picture_.GetScale()), d);
    }
    default:
        return {};
    }
}

std::string TDraftPictureEditorModel::ReadOut() const {
    if (!cursor) {
        return {};
    }
    std::string line = ModeLine();
    if (!line.empty()) {
        line += "\n";
    }
    const TPoint2 w = picture_.PixelToModel(*cursor);
    const char* unit = Metric() ? "m" : "ft";
    // The mode texts may hold a backslash and an n as two characters; they become real line breaks
    // before the coordinates are added.
    line = Cad::DraftPicture::ReplaceAll(std::move(line), "\\n", "\n");
    return line + "X:" + LengthText(w.x) + "[" + unit + "], Y:" + LengthText(w.y) + "[" + unit +
           "]\nX:" + FormatFixed(cursor->x, 2) + "[px] ,Y:" + FormatFixed(cursor->y, 2) + "[px]";
}

std::vector<std::string> TDraftPictureEditorModel::CornerLabels() const {
    const TPoint2 corners[] = {picture_.GetUpperLeft(), picture_.GetUpperRight(),
                               picture_.GetLowerRight(), picture_.GetOrigin()};
    std::vector<std::string> labels;
    for (const TPoint2& c : corners) {
        if (Metric()) {
            labels.push_back("(" + TwoDecimals(c.x) + "m, " + TwoDecimals(c.y) + "m)");
        } else {
            labels.push_back("(" + LengthText(c.x) + ", " + LengthText(c.y) + ")");
        }
    }
    return labels;
}
