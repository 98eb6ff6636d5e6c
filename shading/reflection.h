#pragma once
// Where the sunlight that PV arrays reflect lands (glare). The sunlit pieces
// of the arrays act as mirrors of the sun: the scene is seen from the mirror
// image of the sun, every mirror piece is projected onto the faces behind it
// (and onto the ground when the light goes down), nearer patches hide farther
// ones, and the rest become reflected-light patches (kind 8) lifted 0.001
// off the face they light. Two tables tell the CAD view which mirror piece
// and which array each patch comes from; a glare recorder, when present,
// hears of every patch on an object under check.

#include "geometry/clip.h"
#include "geometry/pointinplate.h"
#include "shading/platepool.h"
#include "shading/slottable.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class TColorSetting;
class TShadowCalculator;
class Tpanel;
class Tplate;

namespace Shadow {
class TReflectionRecorder;
}

namespace Reflect {
using TRefList = std::vector<const Tplate*>;
}
// Patch -> mirror piece.
using TRefTable = std::map<const Tplate*, const Tplate*>;
// Array -> its patches in creation order.
using TRefListTable = std::map<const Tpanel*, Reflect::TRefList>;

class TReflectionCalc {
public:
    TReflectionCalc(TShadowCalculator* sun, double siteAzimuth,
                    ::Shadow::TReflectionRecorder* recorder);
    ~TReflectionCalc();
    TReflectionCalc(const TReflectionCalc&) = delete;
    TReflectionCalc& operator=(const TReflectionCalc&) = delete;

    // Appends the patches to the lit list (result.first) and fills both
    // tables. The plates and the mirror pieces get their view points
    // overwritten.
    void Calculate(std::vector<Tplate*>& plates,
                   std::pair<std::vector<Tplate*>, std::vector<Tplate*>>& result);
    void ClearTables();
    void AssignColors(const TColorSetting& colors);

    void SetSun(TShadowCalculator* sun) { Sun = sun; }
    void SetRecorder(::Shadow::TReflectionRecorder* recorder) { Recorder = recorder; }
    void SetSiteAzimuth(double degrees) { SiteAzimuth = degrees; }
    double GetSunAltitude() const;
    double GetSunAzimuth() const;
    const TRefTable& GetRefTable() const { return RefTable; }
    const TRefListTable& GetRefListTable() const { return RefListTable; }

    // The direction (a, e) towards the mirror image of the sun in a plane of
    // the azimuth and tilt (degrees): the view turned by site azimuth + a and
    // tilted by e looks along the reflected light; e > 0 sends it downwards.
    void GetReflectedDirection(double azimuth, double tilt, double& a, double& e) const;

private:
    void ProjectGroup(const std::vector<const Tpanel*>& group, std::vector<Tplate*>& plates,
                      std::vector<Tplate*>& patches);
    void ProjectPanel(const Tpanel* panel, std::vector<Tplate*>& plates,
                      std::vector<Tplate*>& patches);
    void ProjectPiece(const Tpanel* panel, Tplate& mirror, std::vector<Tplate*>& plates);
    // The candidates of one mirror piece into the slots, nearer ones hiding
    // farther ones.
    void HidePatches();
    bool HideFailed(const Tplate& piece, int nLit, int nShade);
    int TakeFreeSlot(int after);
    void EnsureSlotPlates(int count);
    void TurnIntoView(Tplate& plate, double a, double e) const;

    // The two output arrays of the clipping (what stays lit, what lies in
    // the window's shadow).
    TClipPieces clip_;
    std::map<const Tpanel*, std::vector<Tplate*>> LitPieces;
    ::Shadow::TReflectionRecorder* Recorder = nullptr;
    double SiteAzimuth = 0.0;
    TShadowCalculator* Sun = nullptr;
    TRefTable RefTable;
    TRefListTable RefListTable;

    // Arrays of one azimuth and tilt share one reflected view.
    std::vector<std::vector<const Tpanel*>> groups_;
    // Candidate patches of the mirror piece being projected, and the new
    // patches it gives.
    std::vector<Tplate*> candidates_;
    std::vector<Tplate*> newPatches_;
    std::vector<Tplate*> patches_;
    Calc::Shadow::TPlatePool candidatePool_;
    Calc::Shadow::TPlatePool patchPool_;
    std::vector<std::unique_ptr<Tplate>> slotPlates_;
    Calc::Shadow::TSlotTable slots_;
    std::vector<int> group_;
    std::vector<int> order_;
    std::vector<char> active_;
    std::vector<int> collected_;
    Tplate kept_;
    Tplate swap_;
    TPointInPlate contain_;
};

namespace Reflect {

// The PV array whose mirror piece gave the patch; null for a plate that is no
// patch or whose mirror is no array.
const Tpanel* FindPanel(const TRefTable& table, const Tplate* plate);
// The patches of that array on the plate's owner, in list order.
std::vector<const Tplate*> GetLightOnObject(const TRefTable& table, const TRefListTable& lists,
                                            const Tplate* plate);
// Their world area in square metres.
double GetLitAreaOnObject(const TRefTable& table, const TRefListTable& lists,
                          const Tplate* plate);

} // namespace Reflect
