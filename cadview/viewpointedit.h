#pragma once
// The rules of the viewpoint dialog ("画面表示"), apart from its form: the
// view direction θ, the view height angle φ, the centre of the window in the
// user's length unit and the scale (the window's width in metres), each taken
// from its edit when the edit is left and written back in its display form;
// the objects the view can be centred on; and what OK does to the document's
// view record.

#include <string>
#include <vector>

class Tbuttai;
class Tkage;

class TViewpointEdit {
public:
    // The kinds the view can be centred on, in list order.
    struct TKindEntry {
        int CadType;
        std::string Text;
    };

    // Reads the document's view. An azimuth outside -180..180 or an elevation
    // outside 0..90 (not-a-number included) is set to 0 in the document at
    // once, whatever the dialog's result.
    explicit TViewpointEdit(Tkage& document);

    double GetTheta() const { return theta_; }
    double GetPhi() const { return phi_; }
    double GetScale() const { return scale_; }
    double GetCentreX() const { return centreX_; }
    double GetCentreY() const { return centreY_; }

    // The texts the edits show first: θ and φ "#0.##", the centre as length
    // texts of the unit converter, the scale "0.00".
    std::string ThetaText() const;
    std::string PhiText() const;
    std::string CentreXText() const;
    std::string CentreYText() const;
    std::string ScaleText() const;

    // Leaving an edit: a text that parses and lies within the limits becomes
    // the value; the returned text is the value's display form, which is
    // read back into the value. θ within ±180 and φ within 0..90 ("0.##"),
    // the centre a valid length within ±10000 m, the scale 0.01..10000
    // ("0.00").
    std::string LeaveTheta(const std::string& text);
    std::string LeavePhi(const std::string& text);
    std::string LeaveCentreX(const std::string& text);
    std::string LeaveCentreY(const std::string& text);
    std::string LeaveScale(const std::string& text);

    // While typing: whether the edit's text would be taken (else the edit is
    // shown yellow).
    static bool IsValidCentreText(const std::string& text);
    static bool IsValidScaleText(const std::string& text);

    // Kinds with at least one object (PV arrays of the scattered shape not
    // counted); empty when the document has none.
    const std::vector<TKindEntry>& GetKinds() const { return kinds_; }
    // Names of the kind's objects in document order, scattered arrays left out.
    std::vector<std::string> GetObjectNames(int kindIndex) const;
    // Centres the window on the named object's point at its base height for
    // the angles in the two angle texts; nothing with sin φ within 0.0004 of
    // zero. False when no such object exists. The new centre texts are
    // returned through the arguments.
    bool CentreOnObject(int kindIndex, const std::string& name, const std::string& thetaText,
                        const std::string& phiText, std::string& centreXText,
                        std::string& centreYText);

    // OK: the angles, then the window moved by the change of the centre when
    // a centre text differs from the initial centre's text, then the window
    // made a square of the scale's side.
    void Apply(const std::string& centreXText, const std::string& centreYText);

private:
    const Tbuttai* FindObject(int kindIndex, const std::string& name) const;
    std::string ReadBackCentre(double& centre);

    Tkage& document_;
    double theta_ = 0.0;
    double phi_ = 0.0;
    double scale_ = 0.0;
    double initialCentreX_ = 0.0;
    double initialCentreY_ = 0.0;
    double centreX_ = 0.0;
    double centreY_ = 0.0;
    std::vector<TKindEntry> kinds_;
};
