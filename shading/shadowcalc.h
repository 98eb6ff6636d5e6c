#pragma once
// The shadow calculation of one sun position. The object plates are turned
// into the sun's view (view z towards the sun) and every plate is clipped by
// the shadow of each plate nearer the sun; what remains lit of each face
// becomes the lit list, the pieces of PV-array faces in shade the panel shade
// list. Then, when enabled, the reflected-light step lays the light that the
// sunlit arrays reflect onto the scene and appends its patches to the lit
// list.
//
// The calculator is a sun (its Tsun part is a copy of the document's) and
// owns its clip context and plate pools: one calculator per thread. Results
// stay valid until the next Calculate or Clear; once warm a calculation makes
// no new plates.

#include "geometry/clip.h"
#include "geometry/pointinplate.h"
#include "model/sun.h"
#include "shading/panelreach.h"
#include "shading/platebuffer.h"
#include "shading/platepool.h"
#include "shading/reflection.h"
#include "shading/slottable.h"
#include "shading/viewsapart.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class TCadManager;
class TColorSetting;
class Tplate;

namespace Shadow {
class TReflectionRecorder;
}

namespace Calc::Shadow {
// The lit pieces, then the panel shade pieces.
using Result = std::pair<std::vector<Tplate*>, std::vector<Tplate*>>;
} // namespace Calc::Shadow

class TShadowCalculator : public Tsun {
public:
    explicit TShadowCalculator(::Shadow::TReflectionRecorder* recorder = nullptr);
    ~TShadowCalculator() override;
    TShadowCalculator(const TShadowCalculator&) = delete;
    TShadowCalculator& operator=(const TShadowCalculator&) = delete;

    // The document's sun, site azimuth and view direction and elevation.
    void SetFromDocument(const TCadManager& model);

    // Both lists for the plates. The plates stay the caller's, but their view
    // points and (unless only the panel shade is wanted) edge equations are
    // overwritten (sun view, then the views of the reflected light): the
    // caller projects them again before drawing.
    void Calculate(std::vector<Tplate*>& plates);
    void AssignReflectionColors(const TColorSetting& colors);
    // The glare recorder that hears of the reflected light of the
    // calculations to come (null: none).
    void SetRecorder(::Shadow::TReflectionRecorder* recorder) { Reflection->SetRecorder(recorder); }
    void Clear();

    const std::vector<Tplate*>& GetLitPlates() const { return LitPlates; }
    const std::vector<Tplate*>& GetPanelShadePlates() const { return PanelShadePlates; }
    const TRefTable& GetRefTable() const { return Reflection->GetRefTable(); }
    const TRefListTable& GetRefListTable() const { return Reflection->GetRefListTable(); }
    Calc::Shadow::TPlateBuffer& GetBuffer() { return Buffer; }
    TClipContext& GetClipContext() { return context_; }

    // Takes part in shadows: not a reflection screen, and of a kind that
    // casts shadows.
    static bool IsShadowParticipant(const Tplate& plate);
    // The ordering of the depth sort: p lies nearer the sun.
    static bool IsNearerToSun(const Tplate& p, const Tplate& q);

    // A lit piece of a clip whose view area (across the sun's rays) is below
    // this counts as shade.
    static constexpr double kSliverArea = 0.0001;

    // Every pair scanned and tested in full, without the candidate grid and
    // the kept intersection answers; the results are the same (the tests
    // compare them).
    void SetReferenceScan(bool on) { referenceScan_ = on; }

    double SiteAzimuth = 0.0;   // degrees
    double ViewAzimuth = 0.0;   // degrees
    double ViewElevation = 0.0; // degrees
    bool ReflectionEnabled = true;
    // Only the panel shade list is wanted (a yield step): the faces are
    // clipped only while a clip can still touch a PV-array piece, not at all
    // when no face can shade one (nor classified then), and the lit list is
    // left empty. Reflected light, which needs the lit list, is not
    // calculated.
    bool PanelShadeOnly = false;
    // Panel-shade-only calculations whose clipping scan was left out because
    // no face could shade a PV face (TPanelReach), since construction.
    int GetScansLeftOut() const { return scansLeftOut_; }
    // The day of the steps to come (-1: none told). The no-shade proof of a
    // panel-shade-only step is not tried again on a day on which it failed
    // on a pair that touches in space (TPanelReach::FailedWhereTheyTouch),
    // which fails it at every position of the sun; the scan decides.
    void SetDay(int64_t day) { day_ = day; }
    // Panel-shade-only calculations whose proof was not tried for that,
    // since construction.
    int GetProofsGivenUp() const { return proofsGivenUp_; }
    // The CAD view shows a locus picture: patches take kind 2 and keep the
    // colours of the face they lie on.
    bool LocusOverlay = false;

private:
    void ProjectShadows(std::vector<Tplate*>& plates, double a, double b, double c, double d);
    // Classifies input plate classifying_, with its standing.
    void ClassifyPlate(const Tplate& plate);
    // standing_ of every input plate in the sun's view.
    void TakeStandings(const std::vector<Tplate*>& plates);
    // A panel-shade-only step whose clipping scan would make no panel shade
    // (TPanelReach): true with the PV faces classified; false with nothing
    // classified.
    bool NoPanelShadeFromScan(const std::vector<Tplate*>& plates);
    void ClipShadows();
    void SortByDepth();
    // Numbers the serials of the faces; returns how many there are.
    int NumberGroups();
    // The last face in depth order whose group holds a PV-array face, or -1.
    int LastPanelFace(int groups);
    // Clips every lit piece of face g by face f; testResult is what the
    // test clip of face f against face g answered.
    void ClipReceiver(int f, int g, int testResult);
    // An output piece of the clip has a vertex outside the piece.
    bool ClipFailed(const TClipPieces& clip, const Tplate& piece, int nLit, int nShade);
    // The lowest free slot (after the given one unless it is -1); the pool
    // grows when there is none.
    int TakeFreeSlot(int after);
    void CollectCandidates();
    void CheckDrift(int f);
    bool BoxesInteract(int i, int j) const;
    // faceBoxes_ of face f from its view points.
    void KeepFaceBox(int f);
    // Tplate::Intersects of faces i and j, kept between calculations for
    // faces that are unchanged copies of unchanged input plates.
    // kept: the bits kept for the pair, or null when nothing is kept.
    bool FacesIntersect(int i, int j, uint8_t*& kept);
    void CheckInputs(const std::vector<Tplate*>& plates);
    // The source of a copy of the input plate that lost points (the same
    // points, collinear ones): its own row of the kept answers while the
    // table holds them, else -1 (no answer kept). Classification marks such
    // a copy kChangedCopy - input until its edge equations are taken.
    static constexpr int kChangedCopy = -2;
    int ChangedCopySource(const Tplate& copy, int input);

    std::vector<Tplate*> LitPlates;
    std::vector<Tplate*> PanelShadePlates;
    Calc::Shadow::TPlateBuffer Buffer;
    std::unique_ptr<TReflectionCalc> Reflection;

    TClipContext context_;
    // A (the faces that take part) and B (panel shade) of the running
    // calculation.
    std::vector<Tplate*> lit_;
    std::vector<Tplate*> shade_;
    // Per face of lit_: the input plate it is an unchanged copy of, the
    // number of input plates plus the plate it is a changed copy of (answers
    // kept by its points), or -1.
    std::vector<int> source_;
    std::vector<int> sortedSource_;
    int classifying_ = -1;
    // Per input plate in the sun's view, asked once a calculation: it takes
    // part in shadows, it is a body face that classification drops as
    // turned away, and whether its view outline runs clockwise (-1 not
    // asked).
    struct TStanding {
        bool participant = false;
        bool dropped = false;
        int8_t clockwise = -1;
    };
    std::vector<TStanding> standing_;
    // The kept intersection answers and what they were computed from.
    // Bits of a kept answer.
    static constexpr uint8_t kCut = 1;
    static constexpr uint8_t kShareAPoint = 2;
    // The outlines were tried for being apart, and were apart at least once.
    static constexpr uint8_t kTriedApart = 4;
    static constexpr uint8_t kWasApart = 8;
    static constexpr uint8_t kKnown = 16;
    // Kept answers by the pair of input plates: for the plates that are not
    // PV arrays (the only ones asked for) numbered in input order, a table of
    // every ordered pair, 0 until computed; in a map once the table would be
    // too large.
    static constexpr int kMostTabled = 2048;
    std::vector<int> tableIndex_;
    int tabled_ = 0;
    // The table's rows: the tabled plates, and as many again for their
    // copies that lost points when the table holds both (removedTabled_);
    // the points of the last such copy of each input plate (count -1 none),
    // whose answers the table keeps.
    int tableSide_ = 0;
    bool removedTabled_ = false;
    std::vector<int32_t> removedCount_;
    std::vector<std::vector<TPoint3>> removedPoints_;
    std::vector<uint8_t> intersectionTable_;
    std::unordered_map<uint64_t, uint8_t> intersections_;
    std::vector<const Tplate*> inputPlates_;
    std::vector<int> inputStart_;
    std::vector<int32_t> inputFields_;
    std::vector<TPoint3> inputPoints_;
    Calc::Shadow::Result result_;
    std::vector<int> slivers_;
    std::vector<int> cellFill_;
    // Copies of the input plates; the pieces added to the panel shade list.
    Calc::Shadow::TPlatePool copies_;
    Calc::Shadow::TPlatePool shadePieces_;
    Calc::Shadow::TSlotTable slots_;
    Calc::Shadow::TPanelReach panelReach_;
    std::vector<Tplate*> reachPanels_;
    std::vector<Tplate*> reachCasters_;
    int scansLeftOut_ = 0;
    int proofsGivenUp_ = 0;
    int64_t day_ = -1;
    int64_t givenUpDay_ = -1;
    std::vector<int> group_;
    // NumberGroups: per serial of the range, its group number plus one.
    std::vector<int> serialGroup_;
    std::vector<char> active_;
    std::vector<char> panelGroup_;
    // Per face: it is still as it was copied to its slot (it has cast no
    // shadow, which may snap or exchange it). Per group: its slots hold those
    // copies, none clipped yet. While both hold, the clip of a face's one
    // piece is the test clip of the face itself, whose pieces are taken.
    std::vector<char> unchangedFace_;
    std::vector<char> unclippedGroup_;
    std::vector<int> collected_;
    std::vector<int> order_;
    std::vector<double> depth_;
    std::vector<Tplate*> sorted_;
    // The piece as it was before its clip, kept by the full scan only.
    Tplate kept_;
    Tplate swap_;
    TPointInPlate contain_;
    Calc::Shadow::TViewOutlines outlines_;
    // Candidate pairs: for plate i, candidates_[first_[i]] .. first_[i + 1].
    std::vector<int> first_;
    std::vector<int> candidates_;
    std::vector<int> seen_;
    std::vector<int> cellStart_;
    std::vector<int> cellItems_;
    std::vector<double> boxes_;
    // Per face: x low, x high, y low, y high of its view points as they are.
    std::vector<double> faceBoxes_;
    bool referenceScan_ = false;
    // The boxes moved beyond the grid's margin: every pair is tried.
    bool boxesDrifted_ = false;
};
