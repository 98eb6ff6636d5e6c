#pragma once
// The rules of the picture-underlay editor without its window: the four
// edits (origin X and Y, metres per pixel, rotation) with their checks and
// their write-back on leaving, the transparency, and the input modes that
// take the origin, the scale and the rotation from clicks on the picture.
//
// Frames: world metres (x east, y north); pixel positions x to the right and
// y downward from the picture's top-left corner. The rotation edit shows the
// clockwise angle in degrees, the negated azimuth of the underlay. Lengths
// follow the global unit converter: metres, or feet and inches; metres per
// pixel show as feet per pixel in feet mode.

#include "core/point.h"
#include "roofplan/draftpicture.h"

#include <optional>
#include <string>
#include <vector>

class TDraftPictureEditorModel {
public:
    enum TInputMode { kNone = 0, kOrigin = 1, kScale = 2, kAzimuth = 3, kMeasure = 4 };
    enum TPixelSnap { kFree = 0, kCentre = 1, kCorner = 2 };
    static constexpr double kFeetPerMetre = 3.2808398950131231941;
    static constexpr double kMetresPerFoot = 0.3048;

    // The texts of the edits as the window shows them.
    std::string positionX;
    std::string positionY;
    std::string mpp;
    std::string degree;
    int alpha = 0; // transparency in percent

    void SetPicture(const TDraftPicture& picture);
    const TDraftPicture& Picture() const { return picture_; }
    TDraftPicture& Picture() { return picture_; }

    // Scale, rotation and transparency from the texts, as OK takes them.
    void ApplyEdits();
    // Leaving an edit: an acceptable text is taken, then the edit shows the
    // underlay's value again (so a refused text reverts); then ApplyEdits.
    void PositionXExit();
    void PositionYExit();
    void MPPExit();
    void DegreeExit();
    void AlphaChange(int percent);

    // The checks while typing (false: the edit is yellow).
    static bool PositionValid(const std::string& text);
    static bool MPPValid(const std::string& text);
    static bool DegreeValid(const std::string& text);

    // Input modes.
    TInputMode Mode() const { return mode_; }
    void StartOrigin();
    void StartScale();
    void StartAzimuth();
    void StartMeasure();
    void CancelInput();

    TPixelSnap snap = kFree;
    void SetSnapFromKeys(bool alt, bool ctrl) { snap = alt ? kFree : ctrl ? kCorner : kCentre; }
    TPoint2 Snap(const TPoint2& pixel) const;

    // The cursor over the picture (pixel position, unsnapped).
    void MouseMove(const TPoint2& pixel);
    std::optional<TPoint2> cursor; // snapped, while over the viewer
    // A left click; true when the scale input now asks for the distance.
    bool Click(const TPoint2& pixel);
    // The answer to the distance question, metres; none for Cancel, which
    // keeps the first point. A distance of 0, or two points on one pixel,
    // leave the scale as it was.
    void ScaleDistance(std::optional<double> metres);

    // Points of the running mode (pixel positions).
    const std::vector<TPoint2>& Points() const;

    // The first line of the cursor read-out for the mode; empty in none.
    std::string ModeLine() const;
    // The whole read-out at the cursor.
    std::string ReadOut() const;
    // Corner labels "(x, y)" in world coordinates: upper-left, upper-right,
    // lower-right, lower-left.
    std::vector<std::string> CornerLabels() const;

    // The world position of a pixel position under the current placement.
    TPoint2 PixelToWorld(const TPoint2& pixel) const { return picture_.PixelToModel(pixel); }

private:
    std::string LengthText(double metres) const;
    std::string MppText() const;
    std::string DegreeText() const;
    void ShowOrigin();

    TDraftPicture picture_;
    TInputMode mode_ = kNone;
    TPoint2 savedOrigin_;
    std::vector<TPoint2> scalePoints_;
    std::vector<TPoint2> azimuthPoints_;
    std::vector<TPoint2> measurePoints_;
};
