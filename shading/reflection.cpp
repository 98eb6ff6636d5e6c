/*
 * Finds where sunlight mirrored by PV arrays falls and adds those patches to the lit plates.
 * Calculate collects the sunlit module pieces by panel and groups panels of equal orientation;
 * each group's scene is turned into the view along its reflected light. There every mirror piece
 * is clipped against the other plates, HidePatches removes what nearer patches cover, and the
 * survivors are turned back into the world. RefTable leads from a patch to its mirror piece and
 * RefListTable from a panel to its patches; both point into patchPool_, so they hold only until
 * the next Calculate.
 */
#include "shading/reflection.h"

#include "core/colorsetting.h"
#include "core/tolerance.h"
#include "geometry/plate.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "shading/linkrules.h"
#include "shading/reflectionrecorder.h"
#include "shading/shadowcalc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPiR = std::numbers::pi;
constexpr double kDegreeR = kPiR / 180.0;
// Patches lie this far off the face they light, towards the light.
constexpr double kPatchLift = 0.001;
constexpr double kPatchSliverArea = 0.0001;

// Null when the piece has no owner or its owner is not a panel, so the cast is made only after the
// type is known.
const Tpanel* PanelOf(const Tplate& piece) {
    return piece.owner && piece.owner->GetCadType() == CAD_PANEL
               ? static_cast<const Tpanel*>(piece.owner)
               : nullptr;
}

// The source's world points projected along a light of direction angle a and
// elevation e onto the ground z = 0.
void ProjectToGround(Tplate& out, const Tplate& source, double a, double e) {
    // Each point slides along the light by its height: with e at 45 degrees and a at 0, a point at
    // z = 3 lands 3 lower in y, and a point at z = 0 stays. The division needs a nonzero e;
    // ProjectPiece calls this only for e above 0.
    const double t = std::tan(e);
    const double sx = std::sin(a) / t;
    const double sy = std::cos(a) / t;
    const int n = source.GetPointCount();
    out.SetPointCount(n);
    for (int i = 0; i < n; ++i) {
        const TPoint3& p = source.points[static_cast<std::size_t>(i)];
        out.points[static_cast<std::size_t>(i)].Set(p.x - p.z * sx, p.y - p.z * sy, 0.0);
    }
    out.kind = Tplate::kKindShadow;
    out.inShadow = true;
    out.serial = 0;
    out.objectKind = 0;
    out.owner = nullptr;
}

} // namespace

TReflectionCalc::TReflectionCalc(TShadowCalculator* sun, double siteAzimuth,
                                 ::Shadow::TReflectionRecorder* recorder)
    : Recorder(recorder), SiteAzimuth(siteAzimuth), Sun(sun) {}

TReflectionCalc::~TReflectionCalc() = default;

double TReflectionCalc::GetSunAltitude() const {
    return Sun->GetAltitude();
}

double TReflectionCalc::GetSunAzimuth() const {
    return Sun->Azimuth;
}

void TReflectionCalc::ClearTables() {
    RefTable.clear();
    RefListTable.clear();
}

// Mirrors the sun's direction s at the panel's normal n, r = 2(n.s)n - s, with y as the upward
// axis. The angles returned are those of the opposite direction, the place the light seems to come
// from: a level panel under a sun at azimuth 0 and altitude 30 degrees gives a = 0 and e = -30
// degrees. A positive e therefore means light going down.
void TReflectionCalc::GetReflectedDirection(double azimuth, double tilt, double& a,
                                            double& e) const {
    const double t = tilt * kDegreeR;
    const double alpha = -azimuth * kDegreeR;
    const double nx = std::cos(kPiR / 2 - t) * std::cos(alpha);
    const double ny = std::sin(kPiR / 2 - t);
    const double nz = std::cos(kPiR / 2 - t) * std::sin(alpha);
    const double h = GetSunAltitude();
    const double s = GetSunAzimuth();
    const double sx = std::cos(h) * std::cos(s);
    const double sy = std::sin(h);
    const double sz = std::cos(h) * std::sin(s);
    const double d = nx * sx + ny * sy + nz * sz;
    const double rx = 2 * d * nx - sx;
    const double ry = 2 * d * ny - sy;
    const double rz = 2 * d * nz - sz;
    // With rx near zero the quotient below would blow up, so the quarter turn is chosen by the
    // sign of rz.
    if (IsEqualFine(rx, 0.0)) {
        a = rz >= 0 ? kPiR / 2 : -kPiR / 2;
    } else {
        a = std::atan(rz / rx);
        // The arctangent covers only half a turn; a negative rx belongs to the other half.
        if (rx < 0) {
            a += kPiR;
        }
    }
    // Brings the angle to at most a quarter turn before the half turn is added, so a ends between
    // -90 and 270 degrees.
    if (a > kPiR / 2) {
        a -= 2 * kPiR;
    }
    a += kPiR;
    const double g = std::sqrt(rx * rx + rz * rz);
    // A vertical ray has no horizontal part to divide by: straight up gives -90 degrees, straight
    // down 90.
    if (IsEqualFine(g, 0.0)) {
        e = ry >= 0 ? -kPiR / 2 : kPiR / 2;
    } else {
        e = -std::atan(ry / g);
    }
}

// The edge equations are recomputed after every turn because the clipping that follows works on
// the turned outline.
void TReflectionCalc::TurnIntoView(Tplate& plate, double a, double e) const {
    plate.RotateView(a, e, 0.0, 0.0);
    plate.CalcEdgeEquations(false);
}

// Takes the lit pieces from result.first and appends the patches there at the end, after the loop
// over the mirrors, so no patch is taken for a mirror. The view points of the plates are left as
// the last group turned them. With no lit piece or the sun down, only the tables and pools are
// emptied.
void TReflectionCalc::Calculate(std::vector<Tplate*>& plates,
                                std::pair<std::vector<Tplate*>, std::vector<Tplate*>>& result) {
    ClearTables();
    LitPieces.clear();
    groups_.clear();
    patchPool_.Reset();
    std::vector<Tplate*>& lit = result.first;
    if (lit.empty() || !Sun->IsAboveHorizon(true)) {
        return;
    }
    // The mirrors, and the arrays grouped by the plane of the reflected view.
    for (Tplate* piece : lit) {
        if (piece->kind != Tplate::kKindModule) {
            continue;
        }
        const Tpanel* panel = PanelOf(*piece);
        // The winding is read here, before ProjectGroup turns the pieces into another view.
        if (!panel || !panel->ReflectedLightVisible || !piece->IsClockwise(true)) {
            continue;
        }
        LitPieces[panel].push_back(piece);
        // Grouped by the angles the projection uses, so that every array of
        // a group is seen along its own reflected light.
        const double azimuth = panel->GetAzimuth();
        const double tilt = panel->GetSurfaceTilt();
        bool placed = false;
        for (std::vector<const Tpanel*>& group : groups_) {
            // The angles are compared exactly, since one direction serves the whole group.
            if (group.front()->GetAzimuth() == azimuth && group.front()->GetSurfaceTilt() == tilt) {
                // A panel comes up once for each of its lit pieces but may stand in the group only
                // once; otherwise ProjectGroup would project all its pieces again.
                if (std::find(group.begin(), group.end(), panel) == group.end()) {
                    group.push_back(panel);
                }
                placed = true;
                break;
            }
        }
        if (!placed) {
            groups_.push_back({panel});
        }
    }
    patches_.clear();
    for (const std::vector<const Tpanel*>& group : groups_) {
        ProjectGroup(group, plates, patches_);
    }
    lit.insert(lit.end(), patches_.begin(), patches_.end());
}

void TReflectionCalc::ProjectGroup(const std::vector<const Tpanel*>& group,
                                   std::vector<Tplate*>& plates, std::vector<Tplate*>& patches) {
    double a = 0.0;
    double e = 0.0;
    GetReflectedDirection(group.front()->GetAzimuth(), group.front()->GetSurfaceTilt(), a, e);
    // SiteAzimuth is in degrees, a in radians. ProjectPiece must build the same angle, because it
    // turns the patches back with it.
    const double angle = SiteAzimuth * kDegreeR + a;
    // The plates are turned once for the group rather than once for each panel or piece.
    for (Tplate* p : plates) {
        TurnIntoView(*p, angle, e);
    }
    for (const Tpanel* panel : group) {
        for (Tplate* m : LitPieces[panel]) {
            TurnIntoView(*m, angle, e);
        }
        ProjectPanel(panel, plates, patches);
    }
}

void TReflectionCalc::ProjectPanel(const Tpanel* panel, std::vector<Tplate*>& plates,
                                   std::vector<Tplate*>& patches) {
    for (Tplate* m : LitPieces[panel]) {
        // Emptied for each mirror piece, so that every patch is entered in RefTable with the very
        // piece that made it.
        newPatches_.clear();
        ProjectPiece(panel, *m, plates);
        Reflect::TRefList& list = RefListTable[panel];
        for (Tplate* patch : newPatches_) {
            patches.push_back(patch);
            list.push_back(patch);
            RefTable.emplace(patch, m);
        }
    }
}

void TReflectionCalc::ProjectPiece(const Tpanel* panel, Tplate& mirror,
                                   std::vector<Tplate*>& plates) {
    double a = 0.0;
    double e = 0.0;
    GetReflectedDirection(panel->GetAzimuth(), panel->GetSurfaceTilt(), a, e);
    const double angle = SiteAzimuth * kDegreeR + a;
    candidates_.clear();
    // Candidates live only for one mirror piece; what survives is copied into patchPool_ below.
    candidatePool_.Reset();
    // Normally the mirror image of the sun sees the mirror from behind; a
    // mirror seen from its front gives no light.
    if (!mirror.IsClockwise(true)) {
        // The clip runs with outlines that are clockwise in this view. The mirror is reversed for
        // that and restored at the end, as is each plate, because later pieces use them again.
        mirror.Reverse();
        for (Tplate* p : plates) {
            // Plates with the mirror's own owner are passed over, so an array puts no light on
            // itself.
            if (!TCadType(p->kind).CastsShadow() || p->owner == mirror.owner || p->IsDegenerate()) {
                continue;
            }
            // Every face can receive light on either side.
            const bool reversed = !p->IsClockwise(true);
            if (reversed) {
                p->Reverse();
            }
            int nLit = 0;
            int nShade = 0;
            // The mirror acts as the caster: what the clipper calls shade is the part of p that
            // the mirrored beam covers. A plate change means that p lies on the light's side of
            // the mirror and receives nothing.
            const int res = ClipPlates(Sun->GetClipContext(), mirror, *p, clip_.sun,
                                       clip_.shadow, nLit, nShade, false);
            if (res != kClipPlateChange) {
                for (int k = 0; k < nShade; ++k) {
                    Tplate& beam = *clip_.shadow[k];
                    // The patch takes over the identity of the face it lies on; the hit recording,
                    // the link rules and the lookups by owner depend on it.
                    beam.objectKind = p->objectKind;
                    beam.objectIndex = p->objectIndex;
                    beam.plateIndex = p->plateIndex;
                    beam.linkRole = p->linkRole;
                    beam.linkKey1 = p->linkKey1;
                    beam.linkKey2 = p->linkKey2;
                    // Copied because the next clip writes into the same output arrays.
                    candidates_.push_back(candidatePool_.TakeCopy(beam));
                }
            }
            if (reversed) {
                p->Reverse();
            }
        }
        if (e > 0) {
            // The light goes down: it also lights the ground.
            Tplate* ground = candidatePool_.Take();
            ProjectToGround(*ground, mirror, angle, e);
            TurnIntoView(*ground, angle, e);
            ground->kind = Tplate::kKindShadow;
            ground->objectKind = Tplate::kKindShadow;
            // A serial of its own keeps the ground patch in a separate group in HidePatches.
            ground->serial = -1;
            candidates_.push_back(ground);
        }
        mirror.Reverse();
    }
    const bool overlay = Sun->LocusOverlay;
    for (Tplate* v : candidates_) {
        // Face patches move towards the light and the ground patch away from it: at a common depth
        // of 5 they come to 5.001 and 4.999, so the face patch is in front.
        const double lift = v->objectKind == Tplate::kKindShadow ? -kPatchLift : kPatchLift;
        TPoint3* view = v->EditViewPoints();
        for (int k = 0; k < v->GetPointCount(); ++k) {
            view[k].z += lift;
        }
        v->kind = overlay ? Tplate::kKindShadow : Tplate::kKindReflectedLight;
        v->inShadow = false;
    }
    HidePatches();
    // The surviving patches, in slot order, back into the world.
    int left = slots_.GetUsedCount();
    // The count of used slots ends the scan early, as the pool has many more slots than patches.
    for (int s = 0; s < slots_.GetCount() && left > 0; ++s) {
        if (!slots_.IsUsed(s)) {
            continue;
        }
        --left;
        Tplate& patch = *slotPlates_[static_cast<std::size_t>(s)];
        if (Recorder && Recorder->IsTargetKind(patch.objectKind) && patch.owner &&
            patch.owner->GetReflectionCheckEnabled()) {
            Recorder->AddHit(patch.objectKind, patch.owner->Name);
        }
        // Only the view points were lifted and cut, so the world points are derived from them
        // here.
        patch.UnrotateView(angle, e);
        if (!patch.IsDegenerate()) {
            // The slot plates are filled anew for the next mirror piece, hence the copy.
            newPatches_.push_back(patchPool_.TakeCopy(patch));
        }
    }
}

// Checks a cut by its result: a vertex of any output piece outside the piece that was cut, beyond
// the margin, means the cut cannot be used. Lit pieces are counted first: with nLit = 2 and nShade
// = 1, k = 2 reads shadow[0].
bool TReflectionCalc::HideFailed(const Tplate& piece, int nLit, int nShade) {
    contain_.Set(piece);
    for (int k = 0; k < nLit + nShade; ++k) {
        const Tplate& out = k < nLit ? *clip_.sun[k] : *clip_.shadow[k - nLit];
        for (int v = 0; v < out.GetPointCount(); ++v) {
            const TPoint3& p = out.GetViewPoint(v);
            if (contain_.ContainsWithMargin(p.x, p.y) < 0) {
                return true;
            }
        }
    }
    return false;
}

// Gives the first free slot, or with a slot number the first one behind it, but does not mark it;
// the caller must call Use before asking again.
int TReflectionCalc::TakeFreeSlot(int after) {
    int slot = after < 0 ? slots_.FindFree() : slots_.FindFreeAfter(after);
    if (slot < 0) {
        // No patch is lost for lack of room: the slots grow.
        slot = slots_.GetCount();
        // Doubles the room, 40 slots to 80; slot + 1 covers a count of zero. The plates are made
        // before the slots grow, so every slot number has its plate.
        const int count = std::max(2 * slots_.GetCount(), slot + 1);
        EnsureSlotPlates(count);
        slots_.Grow(count);
    }
    return slot;
}

// Only adds. The plates are held by pointer, so a reference to one, such as piece in HidePatches,
// stays good when the vector moves.
void TReflectionCalc::EnsureSlotPlates(int count) {
    while (static_cast<int>(slotPlates_.size()) < count) {
        slotPlates_.push_back(std::make_unique<Tplate>());
    }
}

// Compares the candidates pairwise and cuts the one behind. The candidates stay whole as cutters,
// while their copies in the slots are cut down; on return the used slots hold what is visible.
void TReflectionCalc::HidePatches() {
    const int n = static_cast<int>(candidates_.size());
    // Groups of equal serials: patches on one face never hide each other.
    order_.resize(static_cast<std::size_t>(n));
    group_.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        order_[static_cast<std::size_t>(k)] = k;
    }
    std::sort(order_.begin(), order_.end(), [this](int p, int q) {
        const int sp = candidates_[static_cast<std::size_t>(p)]->serial;
        const int sq = candidates_[static_cast<std::size_t>(q)]->serial;
        return sp < sq || (sp == sq && p < q);
    });
    // Numbers the groups along the sorted order: serials 7, 3, 7 sort to the candidates 1, 0, 2
    // and give them the groups 0, 1, 1.
    int groups = 0;
    for (int k = 0; k < n; ++k) {
        const auto at = static_cast<std::size_t>(order_[static_cast<std::size_t>(k)]);
        if (k > 0 && candidates_[at]->serial !=
                         candidates_[static_cast<std::size_t>(order_[static_cast<std::size_t>(k - 1)])]
                             ->serial) {
            ++groups;
        }
        group_[at] = groups;
    }
    // Ten slots for each candidate and ten more, so 3 candidates start with 40; TakeFreeSlot adds
    // more when cuts need them.
    const int count = (1 + n) * 10;
    EnsureSlotPlates(count);
    slots_.Start(count, n == 0 ? 0 : groups + 1);
    for (int k = 0; k < n; ++k) {
        slotPlates_[static_cast<std::size_t>(k)]->CopyFrom(*candidates_[static_cast<std::size_t>(k)]);
        slots_.Use(k, group_[static_cast<std::size_t>(k)]);
    }
    active_.assign(static_cast<std::size_t>(n), 1);
    TClipContext& context = Sun->GetClipContext();
    for (int i = 0; i + 1 < n; ++i) {
        // The loop also ends when i itself has been hidden completely, which happens when j turns
        // out to be the front one.
        for (int j = i + 1; j < n && active_[static_cast<std::size_t>(i)]; ++j) {
            // Neither order may shade by the link rules: not tested.
            if (!active_[static_cast<std::size_t>(j)] ||
                !Calc::Shadow::LinksLetEitherShade(*candidates_[static_cast<std::size_t>(i)],
                                                   *candidates_[static_cast<std::size_t>(j)])) {
                continue;
            }
            int f = i;
            int g = j;
            int res = TestClipPlates(context, *candidates_[static_cast<std::size_t>(i)],
                                     *candidates_[static_cast<std::size_t>(j)]);
            // A plate change says the first plate is not in front, so the pair is tested the other
            // way round; the same answer again leaves the pair alone.
            if (res == kClipPlateChange) {
                res = TestClipPlates(context, *candidates_[static_cast<std::size_t>(j)],
                                     *candidates_[static_cast<std::size_t>(i)]);
                f = j;
                g = i;
            }
            Tplate& front = *candidates_[static_cast<std::size_t>(f)];
            const Tplate& back = *candidates_[static_cast<std::size_t>(g)];
            if (res == kClipNoOverlap || res == kClipPlateChange ||
                !Calc::Shadow::LinksLetShade(front, back)) {
                continue;
            }
            // The whole group behind is cut, not just candidate g: pieces of one serial share a
            // group, whichever candidate they came from.
            slots_.CollectGroup(group_[static_cast<std::size_t>(g)], collected_);
            // Runs by index because collected_ can grow inside the loop.
            for (std::size_t c = 0; c < collected_.size(); ++c) {
                const int s = collected_[c];
                Tplate& piece = *slotPlates_[static_cast<std::size_t>(s)];
                // The clip may alter the piece, so a copy is kept to restore it when the cut is
                // rejected.
                kept_.CopyFrom(piece);
                const int group = slots_.GetGroup(s);
                slots_.Free(s);
                const int frontSerial = front.serial;
                int nLit = 0;
                int nShade = 0;
                int r2 = ClipPlates(context, front, piece, clip_.sun, clip_.shadow, nLit,
                                    nShade, true);
                const bool clipperFault = context.GetFault() != TClipFault::None ||
                                          context.GetDroppedPieces() > 0;
                if (r2 == kClipPlateChange) {
                    nLit = 0;
                    nShade = 0;
                }
                bool failed;
                // The clipper can exchange the contents of its two plates. A changed serial
                // reveals that; the front plate is put back, since later pairs still need it, and
                // the cut counts as failed.
                if (front.serial != frontSerial) {
                    swap_.CopyFrom(front);
                    front.CopyFrom(piece);
                    piece.CopyFrom(swap_);
                    failed = true;
                } else {
                    failed = clipperFault || HideFailed(piece, nLit, nShade);
                }
                // These pieces join collected_ and are clipped by the same front plate again. Each
                // is put behind the last one's slot, and slot s stays free.
                if (r2 == kClipWindowInside && !failed) {
                    int last = s;
                    for (int k = 0; k < nLit; ++k) {
                        const int t = TakeFreeSlot(last);
                        slotPlates_[static_cast<std::size_t>(t)]->CopyFrom(*clip_.sun[k]);
                        slots_.Use(t, group);
                        collected_.push_back(t);
                        last = t;
                    }
                    continue;
                }
                // Slivers are dropped.
                int kept = 0;
                for (int k = 0; k < nLit; ++k) {
                    if (clip_.sun[k]->IsViewAreaBelow(kPatchSliverArea)) {
                        // Dropping a sliver is a change too: without this, an answer of no overlap
                        // would bring the uncut piece back below.
                        r2 = kClipOverlap;
                    } else {
                        // Moves the kept pieces to the front of the array by exchanging entries:
                        // of A, sliver, C the first two become A, C, and the sliver's plate stays
                        // in the array for reuse.
                        std::swap(clip_.sun[kept++], clip_.sun[k]);
                    }
                }
                nLit = kept;
                // Nothing was cut, or the cut is unusable: the piece goes back into its slot
                // unchanged.
                if (r2 == kClipNoOverlap || r2 == kClipPlateChange || r2 == kClipWindowInside ||
                    failed) {
                    piece.CopyFrom(kept_);
                    slots_.Use(s, group);
                    continue;
                }
                // With nLit at 0 nothing is stored and the piece is gone, fully hidden. The freed
                // slot s may be taken again here, as its old content is no longer needed.
                for (int k = 0; k < nLit; ++k) {
                    const int t = TakeFreeSlot(-1);
                    slotPlates_[static_cast<std::size_t>(t)]->CopyFrom(*clip_.sun[k]);
                    slots_.Use(t, group);
                }
            }
            // A candidate whose group has no piece left takes no further part, neither as front
            // nor as back.
            if (slots_.IsGroupEmpty(group_[static_cast<std::size_t>(g)])) {
                active_[static_cast<std::size_t>(g)] = 0;
            }
        }
    }
}

// Works on the lists the last Calculate filled, so it must run after it. With LocusOverlay set,
// the patches keep the colours they have.
void TReflectionCalc::AssignColors(const TColorSetting& colors) {
    if (Sun->LocusOverlay) {
        return;
    }
    for (auto& [panel, list] : RefListTable) {
        const TColor color = panel->IsOwnColor ? panel->ColorReflectedLight : colors.ReflectLight;
        for (const Tplate* patch : list) {
            // The patches are this calculation's own plates.
            Tplate* own = const_cast<Tplate*>(patch);
            own->color = color;
            own->shadeColor = color;
        }
    }
}

namespace Reflect {

// Goes from the patch to its mirror piece and on to that piece's owner; null for a plate that is
// not a patch.
const Tpanel* FindPanel(const TRefTable& table, const Tplate* plate) {
    const auto it = table.find(plate);
    return it == table.end() ? nullptr : PanelOf(*it->second);
}

// Returns the patches that the same panel throws on the same owner, the given patch among them.
// The result is empty when plate is not a patch. Patches without an owner match one another.
std::vector<const Tplate*> GetLightOnObject(const TRefTable& table, const TRefListTable& lists,
                                            const Tplate* plate) {
    std::vector<const Tplate*> light;
    const Tpanel* panel = FindPanel(table, plate);
    if (!panel) {
        return light;
    }
    const auto it = lists.find(panel);
    if (it == lists.end()) {
        return light;
    }
    for (const Tplate* patch : it->second) {
        if (patch->owner == plate->owner) {
            light.push_back(patch);
        }
    }
    return light;
}

// Adds up whole patches, so two that overlap count twice; 0 when plate is not a patch.
double GetLitAreaOnObject(const TRefTable& table, const TRefListTable& lists,
                          const Tplate* plate) {
    double area = 0.0;
    for (const Tplate* patch : GetLightOnObject(table, lists, plate)) {
        area += patch->GetArea();
    }
    return area;
}

} // namespace Reflect
