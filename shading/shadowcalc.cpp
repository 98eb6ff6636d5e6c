#include "shading/shadowcalc.h"
#include "core/angle.h"

#include "document/cadmanager.h"
#include "geometry/plate.h"
#include "geometry/predicates.h"
#include "geometry/projection.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "shading/linkrules.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>

namespace {

using Angle::kDegree;
// Sun-view boxes must overlap by this much in x and in y to interact.
constexpr double kBoxOverlap = 0.0004;
// The candidate grid widens every box by this much. Casting snaps window
// vertices onto the receiver's (by up to 0.0004 each time), so boxes move a
// little while the pairs are walked; while none has moved by more than this,
// the grid holds every pair that the box test can pass.
constexpr double kGridSlack = 0.005;
// Up to this many faces the candidates come from a scan of every pair.
constexpr int kFewestForGrid = 64;

bool IsFreeOrBackground(const Tplate& p) {
    return p.kind == CAD_FREE || p.kind == CAD_HAIKEI;
}

// An unset view record holds not-a-number angles.
double OrZero(double v) {
    return std::isnan(v) ? 0.0 : v;
}

void CopyPieceAttributes(Tplate& out, const Tplate& piece) {
    out.color = piece.color;
    out.shadeColor = piece.shadeColor;
    out.backFacing = piece.backFacing;
    out.objectIndex = piece.objectIndex;
    out.plateIndex = piece.plateIndex;
}

// The point's x and y are those of one of the view points. Every point is
// compared (| and & rather than || and &&): the answers follow no pattern,
// and the lists are short.
bool IsCornerOf(const TPoint3& p, const TPoint3* corners, int count) {
    bool corner = false;
    for (int c = 0; c < count; ++c) {
        corner |= (p.x == corners[c].x) & (p.y == corners[c].y);
    }
    return corner;
}

// The point's x and y are those of one of the crossings, compared as corners are.
bool IsCrossingOf(const TPoint3& p, const Tkoten* crossings, int count) {
    bool crossing = false;
    for (int c = 0; c < count; ++c) {
        crossing |= (p.x == crossings[c].point.x) & (p.y == crossings[c].point.y);
    }
    return crossing;
}

// The point's x and y are those of one of the points, compared as corners are.
bool IsOneOf(const TPoint3& p, const TPoint2* points, int count) {
    bool found = false;
    for (int c = 0; c < count; ++c) {
        found |= (p.x == points[c].x) & (p.y == points[c].y);
    }
    return found;
}

// Two boxes (min x, max x, min y, max y), each widened by the grid slack, meet.
// The four tests are all made (| rather than ||): no branch between them.
bool WidenedBoxesMeet(const double* bi, const double* bj) {
    return !((bi[1] + 2 * kGridSlack < bj[0]) | (bi[0] - 2 * kGridSlack > bj[1]) |
             (bi[3] + 2 * kGridSlack < bj[2]) | (bi[2] - 2 * kGridSlack > bj[3]));
}

bool IsPanelShadePiece(const Tplate& p) {
    return p.kind == Tplate::kKindModule && !p.backFacing;
}

} // namespace

TShadowCalculator::TShadowCalculator(::Shadow::TReflectionRecorder* recorder)
    : Buffer(Calc::Shadow::TPlateBuffer::kInitialCount),
      Reflection(std::make_unique<TReflectionCalc>(this, 0.0, recorder)) {}

TShadowCalculator::~TShadowCalculator() {
    Clear();
}

void TShadowCalculator::SetFromDocument(const TCadManager& model) {
    Tsun::operator=(model.GetSun());
    SiteAzimuth = model.GetAzimuth();
    ViewAzimuth = OrZero(model.GetView().GetDirection());
    ViewElevation = OrZero(model.GetView().GetElevation());
}

bool TShadowCalculator::IsShadowParticipant(const Tplate& plate) {
    if (plate.kind == CAD_FREE && plate.owner && plate.owner->IsReflectionScreen()) {
        return false;
    }
    return TCadType(plate.kind).CastsShadow();
}

bool TShadowCalculator::IsNearerToSun(const Tplate& p, const Tplate& q) {
    return p.GetMeanZ() > q.GetMeanZ();
}

void TShadowCalculator::Clear() {
    LitPlates.clear();
    PanelShadePlates.clear();
    copies_.Reset();
    shadePieces_.Reset();
    if (Reflection) {
        Reflection->ClearTables();
    }
}

void TShadowCalculator::AssignReflectionColors(const TColorSetting& colors) {
    Reflection->AssignColors(colors);
}

void TShadowCalculator::Calculate(std::vector<Tplate*>& plates) {
    Clear();
    if (plates.empty() || !IsAboveHorizon(true)) {
        return;
    }
    const int n = static_cast<int>(plates.size());
    if (Buffer.GetCount() < 5 * n) {
        Buffer.Resize(10 * n);
    }
    const double a = SiteAzimuth * kDegree + Azimuth;
    const double b = GetAltitude();
    ProjectShadows(plates, a, b, ViewAzimuth * kDegree, ViewElevation * kDegree);
    if (ReflectionEnabled && !PanelShadeOnly) {
        Reflection->SetSun(this);
        Reflection->SetSiteAzimuth(SiteAzimuth);
        result_.first.swap(lit_);
        result_.second.swap(shade_);
        Reflection->Calculate(plates, result_);
        result_.first.swap(lit_);
        result_.second.swap(shade_);
    }
    LitPlates.assign(lit_.begin(), lit_.end());
    PanelShadePlates.assign(shade_.begin(), shade_.end());
}

void TShadowCalculator::ProjectShadows(std::vector<Tplate*>& plates, double a, double b, double c,
                                       double d) {
    lit_.clear();
    shade_.clear();
    source_.clear();
    // The sun's view and the viewer's, their trigonometry once for all plates.
    const TViewTurn sunTurn(a, b);
    const TViewTurn viewTurn(c, d);
    // A panel-shade-only step reads no edge equation of the input plates:
    // the faces that are clipped take theirs again once classified, and the
    // panel shade is sampled from the world points. Reflected light reads
    // the plates' own.
    for (Tplate* p : plates) {
        p->RotateView(sunTurn, 0.0, 0.0);
        if (!PanelShadeOnly) {
            p->CalcEdgeEquations(false);
        }
    }
    TakeStandings(plates);
    // A day on which the proof failed where it cannot hold scans its steps
    // without trying it again.
    const bool givenUp = day_ >= 0 && day_ == givenUpDay_;
    proofsGivenUp_ += PanelShadeOnly && !referenceScan_ && givenUp ? 1 : 0;
    if (PanelShadeOnly && !referenceScan_ && !givenUp && NoPanelShadeFromScan(plates)) {
        // The PV faces turned away are all the panel shade there is.
        ++scansLeftOut_;
        lit_.clear();
        for (Tplate* p : shade_) {
            p->inShadow = true;
            p->UnrotateView(sunTurn);
        }
        return;
    }
    // Only the scan asks for the kept intersection answers: a step that
    // leaves it out need not check that they still hold.
    CheckInputs(plates);
    for (std::size_t k = 0; k < plates.size(); ++k) {
        classifying_ = static_cast<int>(k);
        ClassifyPlate(*plates[k]);
    }
    for (Tplate* p : lit_) {
        if (IsFreeOrBackground(*p)) {
            // Lit on whichever side faces the sun: shown only when that side
            // faces the viewer.
            p->RotateView(viewTurn, 0.0, 0.0);
            p->backFacing = !p->IsClockwise(true);
            p->RotateView(sunTurn, 0.0, 0.0);
        }
    }
    // A copy that lost points (the same ones, collinear ones) is answered
    // from the answers kept for the same copy of its plate, if any.
    for (std::size_t k = 0; k < lit_.size(); ++k) {
        const bool changed = lit_[k]->CalcEdgeEquations(true) != 0;
        int& source = source_[k];
        if (source <= kChangedCopy) {
            source = ChangedCopySource(*lit_[k], kChangedCopy - source);
        } else if (changed && source >= 0) {
            source = ChangedCopySource(*lit_[k], source);
        }
    }
    ClipShadows();
    for (Tplate* p : lit_) {
        p->inShadow = false;
        p->UnrotateView(sunTurn);
    }
    for (Tplate* p : shade_) {
        p->inShadow = true;
        p->UnrotateView(sunTurn);
    }
}

void TShadowCalculator::TakeStandings(const std::vector<Tplate*>& plates) {
    const std::size_t n = plates.size();
    standing_.resize(n);
    // In locals: the stores to the standings might otherwise alias the list.
    Tplate* const* list = plates.data();
    TStanding* standing = standing_.data();
    for (std::size_t k = 0; k < n; ++k) {
        const Tplate& plate = *list[k];
        TStanding& st = standing[k];
        st.participant = IsShadowParticipant(plate);
        st.dropped = false;
        st.clockwise = -1;
        // A body face turned away, told on the plate itself: with no point
        // to remove, its copy would be the plate as it is, and
        // classification drops it. The turn is asked first: it drops about
        // half the faces, while nearly every face has no same points.
        if (st.participant && plate.kind != Tplate::kKindModule && !IsFreeOrBackground(plate)) {
            const bool clockwise = plate.IsClockwise(false);
            st.clockwise = clockwise ? 1 : 0;
            st.dropped = !clockwise && plate.HasNoSamePoints();
        }
    }
}

void TShadowCalculator::ClassifyPlate(const Tplate& plate) {
    const TStanding& st = standing_[static_cast<std::size_t>(classifying_)];
    if (!st.participant || st.dropped) {
        return;
    }
    Tplate* copy = copies_.TakeCopy(plate);
    const int removed = copy->RemoveSamePoints();
    if (removed == -1) {
        copies_.ReturnLast();
        return;
    }
    const bool panel = copy->kind == Tplate::kKindModule;
    const int source = removed == 0 ? classifying_ : panel ? -1 : kChangedCopy - classifying_;
    // A copy with nothing removed has the plate's view points and turn.
    const bool clockwise =
        removed == 0 && st.clockwise >= 0 ? st.clockwise == 1 : copy->IsClockwise(false);
    if (!clockwise && !panel && !IsFreeOrBackground(*copy)) {
        // A body face turned away is left out whether it is degenerate or
        // not: the degeneracy test is not needed.
        copies_.ReturnLast();
        return;
    }
    if (copy->IsDegenerate()) {
        // Seen edge-on from the sun: no light reaches the module side.
        if (panel) {
            copy->backFacing = true;
            shade_.push_back(copy);
        } else {
            copies_.ReturnLast();
        }
        return;
    }
    if (clockwise) {
        lit_.push_back(copy);
        source_.push_back(source);
        return;
    }
    if (panel) {
        // The module side lies in shade, but the array still casts.
        Tplate* reversed = copies_.TakeCopy(*copy);
        reversed->Reverse();
        reversed->backFacing = true;
        lit_.push_back(reversed);
        source_.push_back(-1);
        copy->backFacing = true;
        shade_.push_back(copy);
    } else if (IsFreeOrBackground(*copy)) {
        copy->Reverse();
        lit_.push_back(copy);
        source_.push_back(-1);
    } else {
        // The body's sunward faces cast the same shadow.
        copies_.ReturnLast();
    }
}

int TShadowCalculator::ChangedCopySource(const Tplate& copy, int input) {
    const auto inputs = tableIndex_.size() / 2;
    const auto k = static_cast<std::size_t>(input);
    if (!removedTabled_ || k >= inputs || tableIndex_[inputs + k] < 0) {
        return -1;
    }
    // The same points as the last changed copy of the plate: the answers
    // kept for that copy hold. Other points: those answers go.
    const auto count = static_cast<std::size_t>(copy.GetPointCount());
    std::vector<TPoint3>& kept = removedPoints_[k];
    if (removedCount_[k] != copy.GetPointCount() ||
        std::memcmp(kept.data(), copy.points.data(), sizeof(TPoint3) * count) != 0) {
        kept.assign(copy.points.begin(), copy.points.begin() + static_cast<std::ptrdiff_t>(count));
        removedCount_[k] = copy.GetPointCount();
        const auto t = static_cast<std::size_t>(tableIndex_[inputs + k]);
        const auto side = static_cast<std::size_t>(tableSide_);
        for (std::size_t u = 0; u < side; ++u) {
            intersectionTable_[t * side + u] = 0;
            intersectionTable_[u * side + t] = 0;
        }
    }
    return static_cast<int>(inputs + k);
}

bool TShadowCalculator::NoPanelShadeFromScan(const std::vector<Tplate*>& plates) {
    // The PV faces as the scan would take them (the sunlit ones are the
    // receivers), and every plate that may cast: all that take part in
    // shadows but the body faces that classification drops as turned away.
    const auto isPanel = [](const Tplate* p) { return p->kind == Tplate::kKindModule; };
    const auto panels =
        static_cast<std::size_t>(std::count_if(plates.begin(), plates.end(), isPanel));
    if (!Calc::Shadow::TPanelReach::MayTry(panels, plates.size())) {
        return false;
    }
    for (std::size_t k = 0; k < plates.size(); ++k) {
        if (isPanel(plates[k])) {
            classifying_ = static_cast<int>(k);
            ClassifyPlate(*plates[k]);
        }
    }
    reachPanels_.clear();
    for (Tplate* p : lit_) {
        if (IsPanelShadePiece(*p)) {
            reachPanels_.push_back(p);
        }
    }
    reachCasters_.clear();
    for (std::size_t k = 0; k < plates.size(); ++k) {
        if (standing_[k].participant && !standing_[k].dropped) {
            reachCasters_.push_back(plates[k]);
        }
    }
    if (panelReach_.NoPanelShade(reachPanels_, reachCasters_)) {
        return true;
    }
    if (panelReach_.FailedWhereTheyTouch()) {
        givenUpDay_ = day_;
    }
    // Classified again below with every other plate, in order.
    lit_.clear();
    shade_.clear();
    source_.clear();
    copies_.Reset();
    return false;
}

void TShadowCalculator::SortByDepth() {
    const std::size_t n = lit_.size();
    depth_.resize(n);
    order_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        depth_[k] = lit_[k]->GetMeanZ();
        order_[k] = static_cast<int>(k);
    }
    // Equal depths keep their input order, so a calculation repeats exactly.
    std::sort(order_.begin(), order_.end(), [this](int p, int q) {
        const double dp = depth_[static_cast<std::size_t>(p)];
        const double dq = depth_[static_cast<std::size_t>(q)];
        return dp > dq || (!(dq > dp) && p < q);
    });
    sorted_.resize(n);
    sortedSource_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        sorted_[k] = lit_[static_cast<std::size_t>(order_[k])];
        sortedSource_[k] = source_[static_cast<std::size_t>(order_[k])];
    }
    lit_.swap(sorted_);
    source_.swap(sortedSource_);
}

int TShadowCalculator::NumberGroups() {
    const std::size_t n = lit_.size();
    group_.resize(n);
    if (n == 0) {
        return 0;
    }
    // The groups are the distinct serials numbered in ascending order: over
    // a range of serials not much wider than the faces, a table of the range
    // numbers them without the sort.
    int low = lit_[0]->serial;
    int high = low;
    for (const Tplate* p : lit_) {
        low = std::min(low, p->serial);
        high = std::max(high, p->serial);
    }
    const int64_t range = static_cast<int64_t>(high) - low + 1;
    if (!referenceScan_ && range <= 4 * static_cast<int64_t>(n) + 64) {
        serialGroup_.assign(static_cast<std::size_t>(range), 0);
        for (const Tplate* p : lit_) {
            serialGroup_[static_cast<std::size_t>(p->serial - low)] = 1;
        }
        int groups = 0;
        for (int& g : serialGroup_) {
            if (g != 0) {
                g = ++groups;
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            group_[k] = serialGroup_[static_cast<std::size_t>(lit_[k]->serial - low)] - 1;
        }
        return groups;
    }
    order_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        order_[k] = static_cast<int>(k);
    }
    std::sort(order_.begin(), order_.end(), [this](int p, int q) {
        const int sp = lit_[static_cast<std::size_t>(p)]->serial;
        const int sq = lit_[static_cast<std::size_t>(q)]->serial;
        return sp < sq || (sp == sq && p < q);
    });
    int groups = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const auto at = static_cast<std::size_t>(order_[k]);
        if (k > 0 && lit_[at]->serial != lit_[static_cast<std::size_t>(order_[k - 1])]->serial) {
            ++groups;
        }
        group_[at] = groups;
    }
    return groups + 1;
}

int TShadowCalculator::LastPanelFace(int groups) {
    panelGroup_.assign(static_cast<std::size_t>(groups), 0);
    const int n = static_cast<int>(lit_.size());
    for (int k = 0; k < n; ++k) {
        if (lit_[static_cast<std::size_t>(k)]->kind == Tplate::kKindModule) {
            panelGroup_[static_cast<std::size_t>(group_[static_cast<std::size_t>(k)])] = 1;
        }
    }
    for (int k = n - 1; k >= 0; --k) {
        if (panelGroup_[static_cast<std::size_t>(group_[static_cast<std::size_t>(k)])]) {
            return k;
        }
    }
    return -1;
}

bool TShadowCalculator::BoxesInteract(int i, int j) const {
    if (referenceScan_) {
        const Tplate& p = *lit_[static_cast<std::size_t>(i)];
        const Tplate& q = *lit_[static_cast<std::size_t>(j)];
        return !(p.GetMaxX() < q.GetMinX() + kBoxOverlap ||
                 p.GetMinX() > q.GetMaxX() - kBoxOverlap ||
                 p.GetMaxY() < q.GetMinY() + kBoxOverlap ||
                 p.GetMinY() > q.GetMaxY() - kBoxOverlap);
    }
    // The same test on the kept boxes, which are the faces' own.
    const double* p = &faceBoxes_[4 * static_cast<std::size_t>(i)];
    const double* q = &faceBoxes_[4 * static_cast<std::size_t>(j)];
    return !(p[1] < q[0] + kBoxOverlap || p[0] > q[1] - kBoxOverlap ||
             p[3] < q[2] + kBoxOverlap || p[2] > q[3] - kBoxOverlap);
}

void TShadowCalculator::KeepFaceBox(int f) {
    const Tplate& p = *lit_[static_cast<std::size_t>(f)];
    double* box = &faceBoxes_[4 * static_cast<std::size_t>(f)];
    box[0] = p.GetMinX();
    box[1] = p.GetMaxX();
    box[2] = p.GetMinY();
    box[3] = p.GetMaxY();
}

void TShadowCalculator::ClipShadows() {
    const int n = static_cast<int>(lit_.size());
    SortByDepth();
    const int groups = NumberGroups();
    if (Buffer.GetCount() < n) {
        Buffer.Grow(n);
    }
    slots_.Start(Buffer.GetCount(), groups);
    for (int k = 0; k < n; ++k) {
        Buffer.GetWork(k).CopyFrom(*lit_[static_cast<std::size_t>(k)]);
        slots_.Use(k, group_[static_cast<std::size_t>(k)]);
    }
    active_.assign(static_cast<std::size_t>(n), 1);
    unchangedFace_.assign(static_cast<std::size_t>(n), 1);
    unclippedGroup_.assign(static_cast<std::size_t>(groups), 1);
    // The view boxes of the faces, for the box test without a visit to each
    // plate. Only a caster's view points change (snapping, an exchange), so
    // its box is taken again after it has cast.
    faceBoxes_.resize(4 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        KeepFaceBox(k);
    }
    CollectCandidates();
    outlines_.Start(n);

    // A clip's pieces take the kind and group of the piece clipped (the one
    // copy of the caster, after a failed split, goes as a fault), and an
    // exchange is undone before the next clip, so panel shade comes only from
    // the pieces of groups that hold a PV-array face. Past the last face of
    // such a group every pair is of two faces whose groups hold none: when
    // only the panel shade is wanted, the scan ends there. The last one's
    // own pairs stay: a later face may yet be found in front of it.
    const int casters = PanelShadeOnly ? std::min(n - 1, LastPanelFace(groups) + 1) : n - 1;
    for (int i = 0; i < casters; ++i) {
        int next = first_.empty() ? 0 : first_[static_cast<std::size_t>(i)];
        int j = i;
        while (active_[static_cast<std::size_t>(i)]) {
            // The next partner: from the grid, or every later plate once the
            // boxes have moved too far for it.
            if (boxesDrifted_ || first_.empty()) {
                if (++j >= n) {
                    break;
                }
            } else {
                if (next >= first_[static_cast<std::size_t>(i) + 1]) {
                    break;
                }
                j = candidates_[static_cast<std::size_t>(next++)];
            }
            Tplate& pi = *lit_[static_cast<std::size_t>(i)];
            Tplate& pj = *lit_[static_cast<std::size_t>(j)];
            // A pair that the link rules keep from shading in either order
            // (two attached faces, an attached face and the face it lies
            // on) is not tested: whichever the test found in front, its
            // answer would be dropped below. The full scan tests it.
            if (!active_[static_cast<std::size_t>(j)] ||
                (pi.linkRole == Tplate::kLinkAttached && pj.linkRole == Tplate::kLinkAttached) ||
                (!referenceScan_ && !Calc::Shadow::LinksLetEitherShade(pi, pj)) ||
                !BoxesInteract(i, j)) {
                continue;
            }
            // Faces that meet or cut each other do not shade each other; PV
            // arrays are always tried.
            uint8_t* kept = nullptr;
            if (pi.kind != Tplate::kKindModule && pj.kind != Tplate::kKindModule &&
                FacesIntersect(i, j, kept)) {
                continue;
            }
            // Outlines clearly apart: the test clip would answer no overlap.
            // The test is left out for kept pairs that share a point (never
            // apart) or were never apart when tried: either way the test clip
            // decides, so what is tried changes no answer, only the work.
            if (!referenceScan_ &&
                (kept == nullptr ||
                 (!(*kept & kShareAPoint) && (!(*kept & kTriedApart) || (*kept & kWasApart))))) {
                const bool apart = outlines_.Apart(i, pi, j, pj);
                if (kept != nullptr) {
                    *kept |= static_cast<uint8_t>(kTriedApart | (apart ? kWasApart : 0));
                }
                if (apart) {
                    continue;
                }
            }
            int f = i;
            int g = j;
            int r = TestClipPlates(context_, pi, pj);
            if (r == kClipPlateChange) {
                r = TestClipPlates(context_, pj, pi);
                f = j;
                g = i;
            }
            const Tplate& caster = *lit_[static_cast<std::size_t>(f)];
            const Tplate& receiver = *lit_[static_cast<std::size_t>(g)];
            if (r == kClipNoOverlap || r == kClipPlateChange ||
                !Calc::Shadow::LinksLetShade(caster, receiver)) {
                continue;
            }
            ClipReceiver(f, g, r);
            // Snapping or an exchange may have moved the caster's view points.
            outlines_.Check(f, *lit_[static_cast<std::size_t>(f)]);
            if (slots_.IsGroupEmpty(group_[static_cast<std::size_t>(g)])) {
                // Wholly in shade: whatever lies behind it lies behind its
                // caster too.
                active_[static_cast<std::size_t>(g)] = 0;
            }
            KeepFaceBox(f);
            CheckDrift(f);
        }
    }

    // The lit pieces, in slot order; pieces whose lit side is not shown stay
    // out. They are handed out in their work slots, which nothing touches
    // before the next calculation.
    lit_.clear();
    if (PanelShadeOnly) {
        return;
    }
    int left = slots_.GetUsedCount();
    for (int s = 0; s < slots_.GetCount() && left > 0; ++s) {
        if (slots_.IsUsed(s)) {
            --left;
            Tplate& piece = Buffer.GetWork(s);
            if (!piece.backFacing) {
                lit_.push_back(&piece);
            }
        }
    }
}

bool TShadowCalculator::ClipFailed(const TClipPieces& clip, const Tplate& piece, int nLit,
                                   int nShade) {
    if (nLit + nShade == 0) {
        return false; // no output vertex to lie outside
    }
    // An output vertex that is a vertex of the piece lies in the piece's
    // margin (the test answers 0 for it) and is not asked about; the test is
    // set up only for the first vertex that needs it. Both hold for a piece
    // of at least three vertices, all finite and within kBoxLimit. So does a
    // crossing that the clip has just found: each was taken along an edge of
    // the piece, within rounding of it, far inside the margin.
    const TPoint3* corners = piece.GetViewPoints();
    const Tkoten* crossings = context_.crossings.data();
    const int crossingCount = context_.crossingCount;
    const int cornerCount = piece.GetPointCount();
    bool byCorners = !referenceScan_ && cornerCount >= 3;
    for (int c = 0; byCorners && c < cornerCount; ++c) {
        byCorners = std::fabs(corners[c].x) < TPointInPlate::kBoxLimit &&
                    std::fabs(corners[c].y) < TPointInPlate::kBoxLimit;
    }
    // Of a traced answer, only the vertices that the trace took from the
    // caster can be other than a corner or a crossing: the rest are passed
    // over without comparing them with every corner and crossing.
    const bool byTrace = byCorners && context_.traced;
    const TPoint2* passed = context_.tracedWindowPoints.data();
    const int passedCount = context_.tracedWindowCount;
    if (byTrace && passedCount == 0) {
        return false;
    }
    // The crossings of the outlines are vertices of both a sun and a shadow
    // piece: a point asked about once is not asked again (the same x and y
    // give the same answer).
    constexpr int kMostAsked = 16;
    TPoint3 asked[kMostAsked];
    int askedCount = 0;
    bool set = false;
    for (int k = 0; k < nLit + nShade; ++k) {
        const Tplate& out = k < nLit ? *clip.sun[k] : *clip.shadow[k - nLit];
        for (int v = 0; v < out.GetPointCount(); ++v) {
            const TPoint3& p = out.GetViewPoint(v);
            if (byTrace && !IsOneOf(p, passed, passedCount)) {
                continue;
            }
            if (byCorners &&
                (IsCornerOf(p, corners, cornerCount) || IsCrossingOf(p, crossings, crossingCount) ||
                 IsCornerOf(p, asked, askedCount))) {
                continue;
            }
            if (!set) {
                contain_.Set(piece);
                set = true;
            }
            if (contain_.ContainsWithMargin(p.x, p.y) < 0) {
                return true;
            }
            if (byCorners && askedCount < kMostAsked) {
                asked[askedCount++] = p;
            }
        }
    }
    return false;
}

int TShadowCalculator::TakeFreeSlot(int after) {
    int slot = after < 0 ? slots_.FindFree() : slots_.FindFreeAfter(after);
    if (slot < 0) {
        // No piece is lost for lack of room: the pool grows.
        slot = slots_.GetCount();
        const int count = std::max(2 * slots_.GetCount(), slot + 1);
        Buffer.Grow(count);
        slots_.Grow(count);
    }
    return slot;
}

void TShadowCalculator::ClipReceiver(int f, int g, int testResult) {
    Tplate& caster = *lit_[static_cast<std::size_t>(f)];
    const auto receiverGroup = static_cast<std::size_t>(group_[static_cast<std::size_t>(g)]);
    slots_.CollectGroup(static_cast<int>(receiverGroup), collected_);
    // The test clip has just clipped face g by the caster as it stands. When
    // the group's one piece is still the face's copy, and snapping moves no
    // caster vertex, the clip of the piece repeats it (exchange apart, which
    // the test answer rules out, as it rules out the split of a contained
    // window): its pieces and the context's outcome are taken as they are.
    bool takeTest = !referenceScan_ && testResult == kClipOverlap && collected_.size() == 1 &&
                    unclippedGroup_[receiverGroup] && unchangedFace_[static_cast<std::size_t>(g)] &&
                    context_.testOutput &&
                    !WouldSnapWindowVertices(caster, Buffer.GetWork(collected_[0]));
    unclippedGroup_[receiverGroup] = 0;
    unchangedFace_[static_cast<std::size_t>(f)] = 0;
    for (std::size_t c = 0; c < collected_.size(); ++c) {
        const int s = collected_[c];
        Tplate& piece = Buffer.GetWork(s);
        if (!takeTest && !referenceScan_ &&
            (piece.serial == caster.serial || !BoxesOverlap(caster, piece))) {
            // The clip would answer no overlap before it looks further,
            // changing neither plate: the piece stays as it is, in its slot
            // (freeing it and taking it back alters nothing the later scans
            // see).
            continue;
        }
        // The clip changes the piece only by an exchange, which is undone
        // below, and by taking its edge equations again, which it holds
        // already (every piece is stored with them): it goes back to its
        // slot as it is. The full scan keeps a copy to restore from.
        if (referenceScan_) {
            kept_.CopyFrom(piece);
        }
        const int group = slots_.GetGroup(s);
        slots_.Free(s);
        const int casterSerial = caster.serial;
        int nLit = 0;
        int nShade = 0;
        int r2 = kClipOverlap;
        TClipPieces& clip = takeTest ? *context_.testOutput : Buffer.GetClip();
        if (takeTest) {
            nLit = clip.sunCount;
            nShade = clip.shadowCount;
            takeTest = false;
        } else {
            r2 = ClipPlates(context_, caster, piece, clip.sun, clip.shadow, nLit, nShade, true);
        }
        // A trace the clipper could not finish, or pieces it could not store,
        // leave the piece as it was for this caster.
        const bool clipperFault =
            context_.GetFault() != TClipFault::None || context_.GetDroppedPieces() > 0;
        if (r2 == kClipPlateChange) {
            nLit = 0;
            nShade = 0;
        }
        for (int k = 0; k < nLit; ++k) {
            CopyPieceAttributes(*clip.sun[k], piece);
        }
        for (int k = 0; k < nShade; ++k) {
            CopyPieceAttributes(*clip.shadow[k], piece);
        }
        bool failed;
        if (caster.serial != casterSerial) {
            // The clipper exchanged the two plates: the piece lies in front.
            swap_.CopyFrom(caster);
            caster.CopyFrom(piece);
            piece.CopyFrom(swap_);
            failed = true;
        } else {
            failed = clipperFault || ClipFailed(clip, piece, nLit, nShade);
        }
        if (r2 == kClipWindowInside && !failed) {
            // The piece was cut in two across the caster: the halves are
            // clipped again by the same caster.
            int last = s;
            for (int k = 0; k < nLit; ++k) {
                const int t = TakeFreeSlot(last);
                Buffer.GetWork(t).CopyFrom(*clip.sun[k]);
                slots_.Use(t, group);
                collected_.push_back(t);
                last = t;
            }
            continue;
        }
        // Lit slivers count as shade.
        slivers_.clear();
        for (int k = 0; k < nLit; ++k) {
            Tplate& out = *clip.sun[k];
            if (out.GetPointCount() >= 3 && out.IsViewAreaBelow(kSliverArea)) {
                slivers_.push_back(k);
                r2 = kClipOverlap;
            }
        }
        if (r2 == kClipNoOverlap || r2 == kClipPlateChange || r2 == kClipWindowInside || failed) {
            if (referenceScan_) {
                piece.CopyFrom(kept_);
            }
            slots_.Use(s, group);
            continue;
        }
        std::size_t nextSliver = 0;
        for (int k = 0; k < nLit; ++k) {
            const Tplate& out = *clip.sun[k];
            if (nextSliver < slivers_.size() && slivers_[nextSliver] == k) {
                ++nextSliver;
                continue;
            }
            if (out.GetPointCount() == 0) {
                continue;
            }
            const int t = TakeFreeSlot(-1);
            Buffer.GetWork(t).CopyFrom(out);
            slots_.Use(t, group);
        }
        for (int k = 0; k < nShade; ++k) {
            if (IsPanelShadePiece(*clip.shadow[k])) {
                shade_.push_back(shadePieces_.TakeCopy(*clip.shadow[k]));
            }
        }
        for (const int k : slivers_) {
            if (IsPanelShadePiece(*clip.sun[k])) {
                shade_.push_back(shadePieces_.TakeCopy(*clip.sun[k]));
            }
        }
    }
}

void TShadowCalculator::CheckDrift(int f) {
    if (first_.empty() || boxesDrifted_) {
        return;
    }
    const Tplate& p = *lit_[static_cast<std::size_t>(f)];
    const double* box = &boxes_[4 * static_cast<std::size_t>(f)];
    if (p.GetPointCount() == 0 || std::fabs(p.GetMinX() - box[0]) > kGridSlack ||
        std::fabs(p.GetMaxX() - box[1]) > kGridSlack ||
        std::fabs(p.GetMinY() - box[2]) > kGridSlack ||
        std::fabs(p.GetMaxY() - box[3]) > kGridSlack) {
        boxesDrifted_ = true;
    }
}

void TShadowCalculator::CollectCandidates() {
    first_.clear();
    candidates_.clear();
    boxesDrifted_ = false;
    const int n = static_cast<int>(lit_.size());
    if (referenceScan_ || n < 2) {
        return;
    }
    // The boxes as the grid takes them (the faces' kept boxes before any
    // cast) and their extent.
    boxes_.assign(faceBoxes_.begin(), faceBoxes_.end());
    double x0 = 0.0;
    double x1 = 0.0;
    double y0 = 0.0;
    double y1 = 0.0;
    for (int k = 0; k < n; ++k) {
        const double* box = &boxes_[4 * static_cast<std::size_t>(k)];
        if (!(std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) &&
              std::isfinite(box[3]))) {
            first_.clear();
            return; // no grid over boxes that are not finite
        }
        if (k == 0) {
            x0 = box[0];
            x1 = box[1];
            y0 = box[2];
            y1 = box[3];
        } else {
            x0 = std::min(x0, box[0]);
            x1 = std::max(x1, box[1]);
            y0 = std::min(y0, box[2]);
            y1 = std::max(y1, box[3]);
        }
    }
    first_.resize(static_cast<std::size_t>(n) + 1);
    if (n <= kFewestForGrid) {
        // Few faces: every later face whose widened box meets, without the
        // grid, which costs more to build than it saves. Each face is
        // written and kept only when it meets, without a branch on the
        // answer, which follows no pattern.
        candidates_.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2);
        int* out = candidates_.data();
        int count = 0;
        for (int i = 0; i < n; ++i) {
            first_[static_cast<std::size_t>(i)] = count;
            const double* bi = &boxes_[4 * static_cast<std::size_t>(i)];
            for (int j = i + 1; j < n; ++j) {
                out[count] = j;
                count += WidenedBoxesMeet(bi, &boxes_[4 * static_cast<std::size_t>(j)]) ? 1 : 0;
            }
        }
        first_[static_cast<std::size_t>(n)] = count;
        candidates_.resize(static_cast<std::size_t>(count));
        return;
    }
    x0 -= kGridSlack;
    y0 -= kGridSlack;
    x1 += kGridSlack;
    y1 += kGridSlack;
    // About one cell per plate.
    const double w = x1 - x0;
    const double h = y1 - y0;
    const double cell = std::max(std::sqrt(w * h / n), std::max(w, h) / n);
    const int nx = std::clamp(static_cast<int>(w / cell) + 1, 1, 4 * n);
    const int ny = std::clamp(static_cast<int>(h / cell) + 1, 1, 4 * n);
    const auto cellX = [&](double x) {
        return std::clamp(static_cast<int>((x - x0) / w * nx), 0, nx - 1);
    };
    const auto cellY = [&](double y) {
        return std::clamp(static_cast<int>((y - y0) / h * ny), 0, ny - 1);
    };
    // Plates by cell, each cell's list in ascending plate order.
    cellStart_.assign(static_cast<std::size_t>(nx) * ny + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < n; ++k) {
            const double* box = &boxes_[4 * static_cast<std::size_t>(k)];
            const int cx0 = cellX(box[0] - kGridSlack);
            const int cx1 = cellX(box[1] + kGridSlack);
            const int cy0 = cellY(box[2] - kGridSlack);
            const int cy1 = cellY(box[3] + kGridSlack);
            for (int cy = cy0; cy <= cy1; ++cy) {
                for (int cx = cx0; cx <= cx1; ++cx) {
                    const auto at = static_cast<std::size_t>(cy) * nx + cx;
                    if (pass == 0) {
                        ++cellStart_[at + 1];
                    } else {
                        cellItems_[static_cast<std::size_t>(cellFill_[at]++)] = k;
                    }
                }
            }
        }
        if (pass == 0) {
            for (std::size_t c = 1; c < cellStart_.size(); ++c) {
                cellStart_[c] += cellStart_[c - 1];
            }
            cellItems_.resize(static_cast<std::size_t>(cellStart_.back()));
            cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
        }
    }
    // Every later plate whose widened box meets the plate's, ascending.
    seen_.assign(static_cast<std::size_t>(n), -1);
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int i = 0; i < n; ++i) {
        first_[static_cast<std::size_t>(i)] = static_cast<int>(candidates_.size());
        const double* bi = &boxes_[4 * static_cast<std::size_t>(i)];
        const int cx0 = cellX(bi[0] - kGridSlack);
        const int cx1 = cellX(bi[1] + kGridSlack);
        const int cy0 = cellY(bi[2] - kGridSlack);
        const int cy1 = cellY(bi[3] + kGridSlack);
        for (int cy = cy0; cy <= cy1; ++cy) {
            for (int cx = cx0; cx <= cx1; ++cx) {
                const auto at = static_cast<std::size_t>(cy) * nx + cx;
                // A cell lists its plates in ascending order and the plates
                // are taken in ascending order: those up to this one are
                // passed once for all.
                int& e0 = cellFill_[at];
                const int end = cellStart_[at + 1];
                while (e0 < end && cellItems_[static_cast<std::size_t>(e0)] <= i) {
                    ++e0;
                }
                for (int e = e0; e < end; ++e) {
                    const int j = cellItems_[static_cast<std::size_t>(e)];
                    if (seen_[static_cast<std::size_t>(j)] == i) {
                        continue;
                    }
                    seen_[static_cast<std::size_t>(j)] = i;
                    const double* bj = &boxes_[4 * static_cast<std::size_t>(j)];
                    if (!WidenedBoxesMeet(bi, bj)) {
                        continue;
                    }
                    candidates_.push_back(j);
                }
            }
        }
        std::sort(candidates_.begin() + first_[static_cast<std::size_t>(i)], candidates_.end());
    }
    first_[static_cast<std::size_t>(n)] = static_cast<int>(candidates_.size());
}

void TShadowCalculator::CheckInputs(const std::vector<Tplate*>& plates) {
    // The kept answers hold while every input plate other than a PV array's
    // is what it was (PV pairs are always clipped, so their faces may move).
    bool same = plates.size() == inputPlates_.size();
    for (std::size_t k = 0; same && k < plates.size(); ++k) {
        const Tplate& p = *plates[k];
        const int32_t* fields = &inputFields_[5 * k];
        same = inputPlates_[k] == &p && fields[0] == p.kind && fields[1] == p.GetPointCount() &&
               fields[2] == p.linkRole && fields[3] == p.linkKey1 && fields[4] == p.linkKey2;
        if (same && p.kind != Tplate::kKindModule) {
            const TPoint3* kept = &inputPoints_[static_cast<std::size_t>(inputStart_[k])];
            const TPoint3* now = p.points.data();
            // Equal bits are equal values (not-a-number apart, whose
            // answers, kept or not, are the same): the point-by-point
            // comparison only when the bits differ (a zero's sign).
            static_assert(sizeof(TPoint3) == 3 * sizeof(double) &&
                          std::is_trivially_copyable_v<TPoint3>);
            const auto count = static_cast<std::size_t>(p.GetPointCount());
            same = std::memcmp(now, kept, sizeof(TPoint3) * count) == 0;
            if (!same) {
                same = true;
                for (std::size_t v = 0; same && v < count; ++v) {
                    same = now[v].x == kept[v].x && now[v].y == kept[v].y &&
                           now[v].z == kept[v].z;
                }
            }
        }
    }
    if (same) {
        return;
    }
    intersections_.clear();
    // The plates that are not PV arrays numbered for the table, and after
    // them, while the table holds both, their copies that lost points
    // (sources n and more, for plate 0 and more).
    const std::size_t n = plates.size();
    tableIndex_.assign(2 * n, -1);
    tabled_ = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (plates[k]->kind != Tplate::kKindModule) {
            tableIndex_[k] = tabled_++;
        }
    }
    removedTabled_ = 2 * tabled_ <= kMostTabled;
    tableSide_ = removedTabled_ ? 2 * tabled_ : tabled_;
    if (removedTabled_) {
        for (std::size_t k = 0; k < n; ++k) {
            if (tableIndex_[k] >= 0) {
                tableIndex_[n + k] = tabled_ + tableIndex_[k];
            }
        }
    }
    removedCount_.assign(n, -1);
    removedPoints_.resize(n);
    if (tabled_ <= kMostTabled) {
        intersectionTable_.assign(static_cast<std::size_t>(tableSide_) * tableSide_, 0);
    } else {
        intersectionTable_.clear();
    }
    inputPlates_.assign(plates.begin(), plates.end());
    inputStart_.clear();
    inputFields_.clear();
    inputPoints_.clear();
    for (const Tplate* p : plates) {
        inputStart_.push_back(static_cast<int>(inputPoints_.size()));
        inputFields_.insert(inputFields_.end(),
                            {p->kind, p->GetPointCount(), p->linkRole, p->linkKey1, p->linkKey2});
        inputPoints_.insert(inputPoints_.end(), p->points.begin(),
                            p->points.begin() + p->GetPointCount());
    }
}

namespace {

// The world outlines have a point in common.
bool ShareAPoint(const Tplate& a, const Tplate& b) {
    for (int k = 0; k < a.GetPointCount(); ++k) {
        const TPoint3& p = a.points[static_cast<std::size_t>(k)];
        for (int m = 0; m < b.GetPointCount(); ++m) {
            const TPoint3& q = b.points[static_cast<std::size_t>(m)];
            if (p.x == q.x && p.y == q.y && p.z == q.z) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool TShadowCalculator::FacesIntersect(int i, int j, uint8_t*& kept) {
    const Tplate& pi = *lit_[static_cast<std::size_t>(i)];
    const Tplate& pj = *lit_[static_cast<std::size_t>(j)];
    const int si = source_[static_cast<std::size_t>(i)];
    const int sj = source_[static_cast<std::size_t>(j)];
    kept = nullptr;
    if (referenceScan_ || si < 0 || sj < 0) {
        return pi.Intersects(pj, context_) != 0;
    }
    // The copies are the input plates as they were, or a plate's copy with
    // the same points removed as when its answers were kept: the answer of
    // an earlier calculation holds. So does whether they share a world
    // point, which then (projected alike) is a view point of both.
    const int ti = tableIndex_[static_cast<std::size_t>(si)];
    const int tj = tableIndex_[static_cast<std::size_t>(sj)];
    if (ti >= 0 && tj >= 0 && !intersectionTable_.empty()) {
        uint8_t& entry =
            intersectionTable_[static_cast<std::size_t>(ti) * static_cast<std::size_t>(tableSide_) +
                               static_cast<std::size_t>(tj)];
        if (entry == 0) {
            const bool cut = pi.Intersects(pj, context_) != 0;
            entry = static_cast<uint8_t>(kKnown | (cut ? kCut : 0) |
                                         (ShareAPoint(pi, pj) ? kShareAPoint : 0));
        }
        kept = &entry;
        return (entry & kCut) != 0;
    }
    const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(si)) << 32 |
                         static_cast<uint32_t>(sj);
    const auto it = intersections_.find(key);
    if (it != intersections_.end()) {
        kept = &it->second;
        return (it->second & kCut) != 0;
    }
    const bool cut = pi.Intersects(pj, context_) != 0;
    const uint8_t bits = (cut ? kCut : 0) | (ShareAPoint(pi, pj) ? kShareAPoint : 0);
    kept = &intersections_.emplace(key, bits).first->second;
    return cut;
}
