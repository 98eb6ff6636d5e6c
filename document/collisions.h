#pragma once
// Sun tracking of PV arrays and the collision questions asked before a
// simulation. A pair of colliding objects holds the one of lower container
// index first; the questions give the same answer whichever way round a pair
// is stored.

#include <utility>
#include <vector>

class Tbuttai;
class Tpanel;
class Tsun;

using TIntersectingPair = std::pair<Tbuttai*, Tbuttai*>;
using TIntersectingPairs = std::vector<TIntersectingPair>;

namespace Collisions {

// Every pair i < j of the objects whose plates intersect, in container order.
TIntersectingPairs CollectIntersections(const std::vector<Tbuttai*>& objects);

// The array's tracking follows a moving sun.
bool IsTracking(const Tpanel& panel);
// The tree's crown follows the month: some month sheds its leaves.
bool HasLeafShedding(const Tbuttai& tree);

// A pair holds a PV array.
bool HasPanelIntersection(const TIntersectingPairs& pairs);
// A pair holds no PV array, or only fixed ones (a tracking array's collisions
// are checked over the day by the tracking checks).
bool HasBlockingIntersection(const TIntersectingPairs& pairs);
// A pair holds no tree, or a tree whose crown changes with the month.
bool HasTreeIntersection(const TIntersectingPairs& pairs);
// A pair of fixed PV arrays (one at least) with no tree, or with a shedding tree.
bool HasFixedPanelIntersection(const TIntersectingPairs& pairs);
// A pair of fixed PV arrays (one at least), or of a fixed array and an
// object that is no tree: the overlaps no date takes away. Trees are left to
// the walk over the months of a run, which takes each month's crown (an
// evergreen one is found there at its first instant), tracking arrays to the
// walk over their days.
bool HasFixedPanelNonTreeIntersection(const TIntersectingPairs& pairs);

// Turns the array towards the sun (azimuth and altitude in radians) by its
// tracking type; the plates are not rebuilt.
void AimTrackingPanel(Tpanel& panel, double sunAzimuth, double sunAltitude);
// With the sun above the horizon (without the profile): aims every tracking
// array; true when there was one.
bool UpdateTrackingPanels(const std::vector<Tbuttai*>& objects, const Tsun& sun);

} // namespace Collisions
