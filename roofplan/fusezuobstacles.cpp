// The 3D plates of a plan's chimneys and dormers, their collisions, and the
// installable areas and obstacles of its roof faces.

#include "roofplan/fusezu.h"

#include <algorithm>

namespace {
namespace fusezuobstacles_detail {

// The item is placed on a face of the first roof: that face, else null.
TYanemen* FaceOnRoof(TYane* roof, int32_t placement, int32_t faceIndex) {
    // A negative placement marks an item that is not on a roof. Callers must test the result,
    // which is also null when the plan has no roof.
    return roof && placement >= 0 ? roof->GetYanemen(faceIndex) : nullptr;
}

// Collects borrowed pointers to the first SolidPlateCount plates. The item keeps ownership, so the
// result must not be used after that item's plates are rebuilt or the item is gone.
template <class T> std::vector<const Tplate*> SolidPlatesOf(const T& item) {
    std::vector<const Tplate*> plates;
    for (int32_t k = 0; k < item.SolidPlateCount; ++k) {
        plates.push_back(item.SolidPlates[static_cast<std::size_t>(k)].get());
    }
    return plates;
}

} // namespace fusezuobstacles_detail
} // namespace

// Builds the plates of the chimneys placed on the first roof, all under the same ownerIndex, and
// returns the sum of what BuildPlates reports. Without a roof the result is 0.
int TFusezu::MakeChimneyPlates(int ownerIndex) {
    using namespace fusezuobstacles_detail;
    TYane* roof = GetYane(0);
    int made = 0;
    for (TEntotu* chimney : GetEntotuList()) {
        if (TYanemen* face = FaceOnRoof(roof, chimney->ObstacleKind, chimney->face_index)) {
            // Fitting comes first so that the plates are built from the chimney as it sits on this
            // face.
            chimney->FitToFace(*face);
            made += chimney->BuildPlates(ownerIndex, false);
        }
    }
    return made;
}

int TFusezu::MakeDormerPlates(int ownerIndex) {
    using namespace fusezuobstacles_detail;
    TYane* roof = GetYane(0);
    int made = 0;
    for (TDemado* dormer : GetDemadoList()) {
        if (TYanemen* face = FaceOnRoof(roof, dormer->DormerKind, dormer->face_index)) {
            dormer->FitToFace(*face);
            made += dormer->BuildPlates(ownerIndex, false);
        }
    }
    return made;
}

// Rebuilds the plates of all placed chimneys and dormers and returns one body for each, chimneys
// first. chimneyCount is the boundary: bodies below it are chimneys, the rest dormers. The items
// themselves are refitted, so every collision test that calls this also updates their plates.
std::vector<TFusezu::TObstacleBody> TFusezu::BuildObstacleBodies(std::size_t& chimneyCount) {
    using namespace fusezuobstacles_detail;
    TYane* roof = GetYane(0);
    std::vector<TObstacleBody> bodies;
    const std::vector<TEntotu*> chimneys = GetEntotuList();
    for (std::size_t i = 0; i < chimneys.size(); ++i) {
        TEntotu* chimney = chimneys[i];
        if (TYanemen* face = FaceOnRoof(roof, chimney->ObstacleKind, chimney->face_index)) {
            chimney->FitToFace(*face);
            chimney->BuildPlates(static_cast<int>(i), false);
            bodies.push_back({chimney, SolidPlatesOf(*chimney)});
        }
    }
    chimneyCount = bodies.size();
    const std::vector<TDemado*> dormers = GetDemadoList();
    for (std::size_t i = 0; i < dormers.size(); ++i) {
        TDemado* dormer = dormers[i];
        if (TYanemen* face = FaceOnRoof(roof, dormer->DormerKind, dormer->face_index)) {
            dormer->FitToFace(*face);
            // Dormer numbers start after all chimneys, including those that were skipped, so no
            // two items share one. With three chimneys of which one is unplaced, the first dormer
            // gets number 3 although its body is at index 2.
            dormer->BuildPlates(static_cast<int>(i + chimneys.size()), false);
            bodies.push_back({dormer, SolidPlatesOf(*dormer)});
        }
    }
    return bodies;
}

namespace {
namespace fusezuobstacles_detail {

// Two bodies meet as soon as one plate of the first intersects one of the second. A body without
// plates meets nothing.
template <class Body> bool BodiesMeet(const Body& a, const Body& b) {
    for (const Tplate* p : a.plates) {
        for (const Tplate* q : b.plates) {
            if (p->Intersects(*q) != 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace fusezuobstacles_detail
} // namespace

// Tests one chimney against every other body, dormers included. The chimney is recognised by its
// address, so a copy, or a chimney that is not placed, yields false.
bool TFusezu::ChimneyCollides(const TEntotu* chimney) {
    using namespace fusezuobstacles_detail;
    std::size_t chimneyCount = 0;
    const std::vector<TObstacleBody> bodies = BuildObstacleBodies(chimneyCount);
    for (std::size_t i = 0; i < chimneyCount; ++i) {
        if (bodies[i].item != chimney) {
            continue;
        }
        for (std::size_t j = 0; j < bodies.size(); ++j) {
            // Skipping its own index is essential, as a body would otherwise be tested against its
            // own plates.
            if (j != i && BodiesMeet(bodies[i], bodies[j])) {
                return true;
            }
        }
    }
    return false;
}

bool TFusezu::DormerCollides(const TDemado* dormer) {
    using namespace fusezuobstacles_detail;
    std::size_t chimneyCount = 0;
    const std::vector<TObstacleBody> bodies = BuildObstacleBodies(chimneyCount);
    // Dormer bodies begin at chimneyCount, so the search for the dormer starts there, while the
    // inner loop covers chimneys as well.
    for (std::size_t i = chimneyCount; i < bodies.size(); ++i) {
        if (bodies[i].item != dormer) {
            continue;
        }
        for (std::size_t j = 0; j < bodies.size(); ++j) {
            if (j != i && BodiesMeet(bodies[i], bodies[j])) {
                return true;
            }
        }
    }
    return false;
}

// Tries a shape on a face without changing the plan's items for good: first the footprint must fit
// in the face, then the body must be clear of the others. Pass the dormer being edited as replaced
// so that the shape is not tested against its own former self; null means a new dormer.
bool TFusezu::DormerShapeAllowed(const TDemado& shape, const TDemado* replaced,
                                 const TYanemen& face) {
    TDemado standIn(shape);
    standIn.FitToFace(face);
    standIn.BuildPlates(0, true);
    // The null test must stay first, because the second condition dereferences the footprint.
    if (!standIn.FootprintFacePlate ||
        !standIn.FitsInFace(*standIn.FootprintFacePlate, face, true)) {
        return false;
    }
    // The shape stands in the item list for the replaced dormer (or at its
    // end) while the bodies are built; the list is put back however the test
    // ends. The other items' plates come out as DormerCollides leaves them.
    struct TStandIn {
        std::vector<TPlanItem*>& list;
        std::vector<TPlanItem*>::iterator at;
        TPlanItem* kept;
        ~TStandIn() {
            if (kept) {
                *at = kept;
            } else {
                list.pop_back();
            }
        }
    };
    auto at = std::find(items.begin(), items.end(), static_cast<const TPlanItem*>(replaced));
    // Null selects the append branch, both for a new dormer and for one not found in the list. In
    // that branch push_back may invalidate the iterator, so the restorer uses it only when kept is
    // set.
    TPlanItem* const kept = replaced && at != items.end() ? *at : nullptr;
    if (kept) {
        *at = &standIn;
    } else {
        items.push_back(&standIn);
    }
    // Declared after standIn and therefore destroyed before it, so the list never keeps a pointer
    // to a dead local. It needs a name: a temporary would restore the list before the test ran.
    const TStandIn restore{items, at, kept};
    const bool collides = DormerCollides(&standIn);
    return !collides;
}

// Considers chimney pairs only; dormer bodies are built as well but lie beyond chimneyCount.
// Starting j at i + 1 tests each pair once: three chimneys give 0-1, 0-2 and 1-2.
bool TFusezu::AnyChimneysCollide() {
    using namespace fusezuobstacles_detail;
    std::size_t chimneyCount = 0;
    const std::vector<TObstacleBody> bodies = BuildObstacleBodies(chimneyCount);
    for (std::size_t i = 0; i < chimneyCount; ++i) {
        for (std::size_t j = i + 1; j < chimneyCount; ++j) {
            if (BodiesMeet(bodies[i], bodies[j])) {
                return true;
            }
        }
    }
    return false;
}

bool TFusezu::AnyObstaclesCollide() {
    using namespace fusezuobstacles_detail;
    std::size_t chimneyCount = 0;
    const std::vector<TObstacleBody> bodies = BuildObstacleBodies(chimneyCount);
    // Every pair once: chimney with chimney, chimney with dormer, dormer with dormer.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        for (std::size_t j = i + 1; j < bodies.size(); ++j) {
            if (BodiesMeet(bodies[i], bodies[j])) {
                return true;
            }
        }
    }
    return false;
}

// Unlike the collision tests, this covers every roof in the plan except those with a negative
// roof_no. Each face receives the complete lists of chimneys, dormers and areas.
void TFusezu::BuildLayoutAreas() {
    const std::vector<TEntotu*> chimneys = GetEntotuList();
    const std::vector<TDemado*> dormers = GetDemadoList();
    const std::vector<TShogai*> areas = GetShogaiList();
    for (TYane* roof : GetYaneList()) {
        if (roof->roof_no < 0) {
            continue;
        }
        for (int i = 0; i < roof->GetYanemenCount(); ++i) {
            roof->GetYanemen(i)->BuildLayoutAreas(mdl_set_param, chimneys, dormers, areas);
        }
    }
}

// Refreshes a single face, and only if FindFace recognises it in this plan; otherwise nothing
// happens.
void TFusezu::BuildFaceLayoutAreas(TYanemen* face) {
    if (TYanemen* found = FindFace(face)) {
        found->BuildLayoutAreas(mdl_set_param, GetEntotuList(), GetDemadoList(), GetShogaiList());
    }
}
