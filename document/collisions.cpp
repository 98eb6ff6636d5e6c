/*
 * Finds the pairs of objects that intersect, answers yes-or-no questions about such a list of
 * pairs, and turns tracking PV arrays to the sun. The questions are built from small tests on one
 * pair (holds a kind, has only fixed arrays, has a tree that counts), and one matching pair is
 * enough for a yes. An empty list therefore answers no to all of them. The pairs point at the
 * caller's objects and own nothing, so they must not outlive them.
 */
#include "document/collisions.h"

#include "model/cadtype.h"
#include "model/panel.h"
#include "model/sun.h"
#include "model/tree.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Collisions {

TIntersectingPairs CollectIntersections(const std::vector<Tbuttai*>& objects) {
    TIntersectingPairs pairs;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
            // Starting j at i + 1 tests each pair once and no object against itself: 4 objects
            // take 6 tests. Both entries are dereferenced, so the list must hold no null here.
            if (Tbuttai::Intersects(*objects[i], *objects[j])) {
                pairs.emplace_back(objects[i], objects[j]);
            }
        }
    }
    return pairs;
}

bool IsTracking(const Tpanel& panel) {
    return panel.TrackingType != PANEL_TUIBI_NASI;
}

bool HasLeafShedding(const Tbuttai& tree) {
    const auto* t = dynamic_cast<const TTree*>(&tree);
    // An object that is not a TTree casts to null and counts as not shedding.
    return t && std::any_of(t->ShedMonths.begin(), t->ShedMonths.end(),
                            [](int32_t flag) { return flag != 0; });
}

namespace {

bool IsKind(const Tbuttai* o, int kind) {
    return o && o->GetCadType() == kind;
}

bool HoldsKind(const TIntersectingPair& p, int kind) {
    return IsKind(p.first, kind) || IsKind(p.second, kind);
}

// Every PV array of the pair is fixed (true for a pair without one).
bool OnlyFixedPanels(const TIntersectingPair& p) {
    for (const Tbuttai* o : {p.first, p.second}) {
        if (IsKind(o, CAD_PANEL) && IsTracking(static_cast<const Tpanel&>(*o))) {
            return false;
        }
    }
    return true;
}

// The pair holds no tree, or a tree whose crown changes with the month.
bool TreeCounts(const TIntersectingPair& p) {
    if (!HoldsKind(p, CAD_TREE)) {
        return true;
    }
    // One shedding tree is enough, even when the other object is an evergreen one.
    for (const Tbuttai* o : {p.first, p.second}) {
        if (IsKind(o, CAD_TREE) && HasLeafShedding(*o)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool HasPanelIntersection(const TIntersectingPairs& pairs) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [](const TIntersectingPair& p) { return HoldsKind(p, CAD_PANEL); });
}

bool HasBlockingIntersection(const TIntersectingPairs& pairs) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [](const TIntersectingPair& p) { return OnlyFixedPanels(p); });
}

bool HasTreeIntersection(const TIntersectingPairs& pairs) {
    return std::any_of(pairs.begin(), pairs.end(), TreeCounts);
}

bool HasFixedPanelNonTreeIntersection(const TIntersectingPairs& pairs) {
    return std::any_of(pairs.begin(), pairs.end(), [](const TIntersectingPair& p) {
        // OnlyFixedPanels is also true for a pair without an array, so HoldsKind has to require
        // one.
        return HoldsKind(p, CAD_PANEL) && OnlyFixedPanels(p) && !HoldsKind(p, CAD_TREE);
    });
}

bool HasFixedPanelIntersection(const TIntersectingPairs& pairs) {
    return std::any_of(pairs.begin(), pairs.end(), [](const TIntersectingPair& p) {
        // Unlike the question above, this one accepts a fixed array touching a shedding tree; with
        // an evergreen tree both answer no.
        return HoldsKind(p, CAD_PANEL) && OnlyFixedPanels(p) && TreeCounts(p);
    });
}

void AimTrackingPanel(Tpanel& panel, double a, double h) {
    const double deg = 180.0 / std::numbers::pi;
    // The sun's azimuth and the array's direction run in opposite senses, hence the minus sign.
    const double direction = -a * deg;
    const double offset = panel.GetAzimuthOffset();
    switch (panel.TrackingType) {
    case PANEL_TUIBI_HOI:
        panel.SetDirection(direction - offset);
        break;
    case PANEL_TUIBI_BOTH:
        panel.SetDirection(direction - offset);
        // The tilt is the sun's angle from the zenith: an altitude of 30 degrees gives a tilt of
        // 60.
        panel.SetTilt(90.0 - h * deg);
        break;
    case PANEL_TUIBI_KSYA:
        // Only the tilt follows the sun here; Direction is kept. When the array already faces the
        // sun the cosine is 1 and the result is 90 degrees minus the altitude, as in the case
        // above. With the sun behind the array the cosine, and so the tilt, turns negative.
        panel.SetTilt(std::atan(std::cos((offset + panel.Direction) / deg + a) / std::tan(h)) *
                      deg);
        break;
    default:
        break;
    }
}

bool UpdateTrackingPanels(const std::vector<Tbuttai*>& objects, const Tsun& sun) {
    if (!sun.IsAboveHorizon(false)) {
        return false;
    }
    bool aimed = false;
    for (Tbuttai* o : objects) {
        // The kind test also skips null entries, and it is what justifies the static_cast below.
        if (IsKind(o, CAD_PANEL)) {
            auto& panel = static_cast<Tpanel&>(*o);
            if (IsTracking(panel)) {
                AimTrackingPanel(panel, sun.Azimuth, sun.GetAltitude());
                aimed = true;
            }
        }
    }
    return aimed;
}

} // namespace Collisions
