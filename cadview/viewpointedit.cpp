/*
 * Holds the working values of a viewpoint dialog between reading them from the document and
 * writing them back. The constructor takes over the view and collects the kinds of object that can
 * be centred on; the Leave methods then check each text and replace the value only if it is
 * acceptable. Values are read back from their own display text, so what is stored is what the user
 * sees. CentreOnObject changes only the working centre, and the document's window and angles
 * receive the edits in Apply.
 */
#include "cadview/viewpointedit.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/tolerance.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/panel.h"

#include <cmath>

namespace {

constexpr double kMaxViewAzimuth = 180.0;
constexpr double kMaxViewElevation = 90.0;
// Compared after conversion from the user's unit, so the limit is the same length in every unit.
constexpr double kMaxCentre = 10000.0;
// The scale is a window width, so a lower limit above zero keeps zero and negative widths out.
constexpr double kMinScale = 0.01;
constexpr double kMaxScale = 10000.0;
constexpr double kDegreeToRadian = 3.141592653589793 / 180.0;

// If ParseNumber throws, value keeps what it held, because the exception comes before the
// assignment. Infinity and not-a-number are reported as failure too.
bool ParseStrict(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
        return std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

// Scattered arrays have no single place to centre the view on.
bool IsListed(const Tbuttai* object) {
    if (object->GetCadType() != CAD_PANEL) {
        return true;
    }
    // The cast is valid only because the kind was checked above.
    return static_cast<const Tpanel*>(object)->ArrayShape != PANEL_BARA;
}

std::string AngleText(double degrees) {
    return FormatUpToDecimals(degrees, 2);
}

} // namespace

TViewpointEdit::TViewpointEdit(Tkage& document) : document_(document) {
    // The initial centre is kept apart from the working one so that Apply can tell whether and how
    // far it moved.
    initialCentreX_ = centreX_ = (document.GetViewXMin() + document.GetViewXMax()) / 2.0;
    initialCentreY_ = centreY_ = (document.GetViewYMin() + document.GetViewYMax()) / 2.0;
    // Comparisons written so that not-a-number fails them.
    const double azimuth = document.GetViewAzimuth();
    if (!(azimuth >= -kMaxViewAzimuth && azimuth <= kMaxViewAzimuth)) {
        document.SetViewAzimuth(0.0);
    }
    const double elevation = document.GetViewElevation();
    if (!(elevation >= 0.0 && elevation <= kMaxViewElevation)) {
        document.SetViewElevation(0.0);
    }
    // Read only after the corrections above, so both members start within their limits.
    theta_ = document.GetViewAzimuth();
    phi_ = document.GetViewElevation();
    scale_ = document.GetViewWidth();

    const auto& items = Translation::TransString().GetVesmiraIni()->Items;
    const TKindEntry candidates[] = {
        {CAD_PANEL, items.Array}, {CAD_HOUSE, items.House}, {CAD_BUILDING, items.Building},
        {CAD_TETTO, items.Tetto}, {CAD_FREE, items.Free},   {CAD_POLYHEDRON, items.Poly},
        {CAD_TREE, items.Tree},
    };
    // A kind is added once, at its first listed object. A document whose only arrays are scattered
    // therefore gets no array entry. A null object marks the end of the kind's list.
    for (const TKindEntry& entry : candidates) {
        for (int i = 0;; ++i) {
            const Tbuttai* o = document.GetObjectOfKindInList(entry.CadType, i);
            if (!o) {
                break;
            }
            if (IsListed(o)) {
                kinds_.push_back(entry);
                break;
            }
        }
    }
}

std::string TViewpointEdit::ThetaText() const {
    return AngleText(theta_);
}

std::string TViewpointEdit::PhiText() const {
    return AngleText(phi_);
}

std::string TViewpointEdit::CentreXText() const {
    return GlobalUnitConverter().LengthToString(centreX_);
}

std::string TViewpointEdit::CentreYText() const {
    return GlobalUnitConverter().LengthToString(centreY_);
}

std::string TViewpointEdit::ScaleText() const {
    return FormatFixed(scale_, 2);
}

std::string TViewpointEdit::LeaveTheta(const std::string& text) {
    double v = 0.0;
    if (ParseStrict(text, v) && std::fabs(v) <= kMaxViewAzimuth) {
        theta_ = v;
    }
    // Refused text also arrives here and is answered with the old value. An accepted 12.3456 is
    // shown as 12.35 and then stored as 12.35.
    const std::string shown = AngleText(theta_);
    ParseStrict(shown, theta_);
    return shown;
}

std::string TViewpointEdit::LeavePhi(const std::string& text) {
    double v = 0.0;
    // Unlike the azimuth, the sign matters here: a negative elevation is refused.
    if (ParseStrict(text, v) && v >= 0.0 && v <= kMaxViewElevation) {
        phi_ = v;
    }
    const std::string shown = AngleText(phi_);
    ParseStrict(shown, phi_);
    return shown;
}

// Rounds the centre to what its text in the user's unit can express and returns that text.
std::string TViewpointEdit::ReadBackCentre(double& centre) {
    const auto& units = GlobalUnitConverter();
    const std::string shown = units.LengthToString(centre);
    centre = units.StringToLength(shown);
    return shown;
}

std::string TViewpointEdit::LeaveCentreX(const std::string& text) {
    const auto& units = GlobalUnitConverter();
    // The text is checked first, so StringToLength is called only with a valid length.
    if (!text.empty() && units.IsValidLength(text)) {
        const double v = units.StringToLength(text);
        if (std::fabs(v) <= kMaxCentre) {
            centreX_ = v;
        }
    }
    return ReadBackCentre(centreX_);
}

std::string TViewpointEdit::LeaveCentreY(const std::string& text) {
    const auto& units = GlobalUnitConverter();
    if (!text.empty() && units.IsValidLength(text)) {
        const double v = units.StringToLength(text);
        if (std::fabs(v) <= kMaxCentre) {
            centreY_ = v;
        }
    }
    return ReadBackCentre(centreY_);
}

std::string TViewpointEdit::LeaveScale(const std::string& text) {
    double v = 0.0;
    if (ParseStrict(text, v) && v >= kMinScale && v <= kMaxScale) {
        scale_ = v;
    }
    const std::string shown = FormatFixed(scale_, 2);
    ParseStrict(shown, scale_);
    return shown;
}

// CheckInputValue takes the upper limit before the lower one.
bool TViewpointEdit::IsValidCentreText(const std::string& text) {
    return CheckInputValue(text, kMaxCentre, -kMaxCentre, InputRangeClosed, InputKindLength);
}

bool TViewpointEdit::IsValidScaleText(const std::string& text) {
    return CheckInputValue(text, kMaxScale, kMinScale, InputRangeClosed, InputKindNumber);
}

std::vector<std::string> TViewpointEdit::GetObjectNames(int kindIndex) const {
    std::vector<std::string> names;
    // Any index outside the list, such as -1, yields an empty list of names.
    if (kindIndex < 0 || kindIndex >= static_cast<int>(kinds_.size())) {
        return names;
    }
    const int kind = kinds_[static_cast<std::size_t>(kindIndex)].CadType;
    for (int i = 0;; ++i) {
        const Tbuttai* o = document_.GetObjectOfKindInList(kind, i);
        if (!o) {
            break;
        }
        if (IsListed(o)) {
            names.push_back(o->Name);
        }
    }
    return names;
}

const Tbuttai* TViewpointEdit::FindObject(int kindIndex, const std::string& name) const {
    if (kindIndex < 0 || kindIndex >= static_cast<int>(kinds_.size())) {
        return nullptr;
    }
    const int kind = kinds_[static_cast<std::size_t>(kindIndex)].CadType;
    for (int i = 0;; ++i) {
        const Tbuttai* o = document_.GetObjectOfKindInList(kind, i);
        if (!o) {
            return nullptr;
        }
        // Names may repeat; the first listed object in the document's order wins.
        if (IsListed(o) && o->Name == name) {
            return o;
        }
    }
}

bool TViewpointEdit::CentreOnObject(int kindIndex, const std::string& name,
                                    const std::string& thetaText, const std::string& phiText,
                                    std::string& centreXText, std::string& centreYText) {
    const Tbuttai* object = FindObject(kindIndex, name);
    if (!object) {
        return false;
    }
    const TPoint3 p = object->GetPosition();
    // The angles in the texts count for this calculation only; theta_ and phi_ stay as they are. A
    // text on which ParseNumber throws leaves the stored angle in use.
    double theta = theta_;
    double phi = phi_;
    ParseStrict(thetaText, theta);
    ParseStrict(phiText, phi);
    theta *= kDegreeToRadian;
    phi *= kDegreeToRadian;
    // Looking level, the base height moves nothing in the plan: keep the centre.
    if (!IsEqualCoarse(std::sin(phi), 0.0)) {
        // Finds the point at height zero that appears at the same place on the screen as the
        // object's point. With theta 0, phi 45 degrees and a height of 10 the centre lies 10
        // further along y; looking straight down it is the object's own x and y. The test above
        // also keeps sin(phi) from being a zero divisor.
        centreX_ = p.x - std::cos(phi) * std::sin(theta) * p.z / std::sin(phi);
        centreY_ = p.y + std::cos(phi) * std::cos(theta) * p.z / std::sin(phi);
    }
    // The texts are filled in even when the centre was kept; they stay untouched only when no
    // object was found.
    centreXText = ReadBackCentre(centreX_);
    centreYText = ReadBackCentre(centreY_);
    return true;
}

// Meant to be called once for each edit: the initial centre is not renewed, so a second call would
// add the same shift again.
void TViewpointEdit::Apply(const std::string& centreXText, const std::string& centreYText) {
    document_.SetViewAzimuth(theta_);
    document_.SetViewElevation(phi_);
    const auto& units = GlobalUnitConverter();
    // Texts are compared, not numbers, because leaving an edit unchanged can still round the
    // centre slightly, and that must not move the window. A difference in either text applies both
    // shifts.
    if (centreXText != units.LengthToString(initialCentreX_) ||
        centreYText != units.LengthToString(initialCentreY_)) {
        // Adding the same shift to both edges keeps the size: a centre moved from 0 to 3 turns
        // -40..40 into -37..43.
        const double dx = centreX_ - initialCentreX_;
        const double dy = centreY_ - initialCentreY_;
        document_.SetViewXMin(document_.GetViewXMin() + dx);
        document_.SetViewXMax(document_.GetViewXMax() + dx);
        document_.SetViewYMin(document_.GetViewYMin() + dy);
        document_.SetViewYMax(document_.GetViewYMax() + dy);
    }
    // Comes last, so the shift above works on the edges the document had before the resize.
    document_.SetViewSize(scale_);
}
