/*
 * Paints a tree's side profile and converts between its pixels and metres through a TTreeProfile
 * built afresh for each call. The frame's own fields hold the state between calls: MakeProfile
 * copies them in, and TakeSpans copies the two spans back out. Painting and both conversions
 * follow this same path, so they work from the same scales.
 */
#include "cadview/ui/frameinputtree.h"

#include "cadview/treeprofile.h"

TFrameInputTree::TFrameInputTree(QWidget* owner) : TdkFrameInputMouse(owner) {
    setObjectName(QStringLiteral("FrameInputTree"));
    resize(257, 257);
    BufferedPaint = true;
    OnPaint = [this](QObject*) { PaintProfile(); };
}

TTreeProfile TFrameInputTree::MakeProfile() const {
    TTreeProfile profile;
    profile.Margin = Margin;
    profile.PenWidth = PenWidth;
    profile.VerticalSpan = ScaleY;
    profile.HorizontalSpan = ScaleX;
    profile.Points = Points;
    profile.TrunkRadius = TrunkRadius;
    profile.CrownColor = CrownColor;
    profile.TrunkColor = TrunkColor;
    profile.SetClientRect(ClientRect());
    return profile;
}

// ScaleY pairs with the vertical span and ScaleX with the horizontal one, as in MakeProfile;
// swapping them in one place only would distort the next profile.
void TFrameInputTree::TakeSpans(const TTreeProfile& profile) {
    ScaleY = profile.VerticalSpan;
    ScaleX = profile.HorizontalSpan;
}

std::pair<float, float> TFrameInputTree::PixelToModel(const TPoint& pixel) {
    TTreeProfile profile = MakeProfile();
    const auto result = profile.PixelToModel(pixel);
    TakeSpans(profile);
    return result;
}

TPoint TFrameInputTree::ModelToPixel(float offset, float height) {
    TTreeProfile profile = MakeProfile();
    const TPoint result = profile.ModelToPixel(offset, height);
    TakeSpans(profile);
    return result;
}

void TFrameInputTree::PaintProfile() {
    TCanvas* canvas = GetDrawCanvas();
    // Without a canvas nothing is painted and the spans stay as they were.
    if (!canvas) {
        return;
    }
    TTreeProfile profile = MakeProfile();
    profile.Paint(*canvas);
    TakeSpans(profile);
}
