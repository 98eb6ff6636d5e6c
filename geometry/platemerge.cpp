// Joining coplanar faces of background CAD data along shared edges. World
// points only: the view points are cleared and wait for the next view.

#include "geometry/plate.h"

#include "core/line.h"

#include <algorithm>
#include <vector>

int Tplate::MergeAlongSharedEdge(const Tplate& other) {
    const int n = count_;
    const int m = other.count_;
    if (n < 3 || m < 3) {
        return 0;
    }
    const auto next = [](int k, int size) { return k + 1 < size ? k + 1 : 0; };
    const auto prev = [](int k, int size) { return k > 0 ? k - 1 : size - 1; };
    std::vector<TPoint3> merged;
    merged.reserve(n + m - 2);
    bool done = false;
    for (int i = 0; i < n; ++i) {
        merged.push_back(points[i]);
        for (int j = 0; j < m && !done; ++j) {
            if (!(points[i] == other.points[j])) {
                continue;
            }
            const TPoint3& following = points[next(i, n)];
            const int jN = next(j, m);
            const int jP = prev(j, m);
            if (following == other.points[jP]) {
                // The shared edge runs the other way in the other face.
                for (int k = jN; k != jP; k = next(k, m)) {
                    merged.push_back(other.points[k]);
                }
                done = true;
            } else if (following == other.points[jN]) {
                for (int k = jP; k != jN; k = prev(k, m)) {
                    merged.push_back(other.points[k]);
                }
                done = true;
            }
        }
    }
    if (!done) {
        return 0;
    }
    const int size = static_cast<int>(merged.size());
    Allocate(size);
    SetPointCount(size);
    std::copy(merged.begin(), merged.end(), points.begin());
    return 1;
}

void Tplate::RemoveRedundantWorldPoints() {
    std::vector<TPoint3> list(points.begin(), points.begin() + count_);
    while (RemoveCollinearPoints(list) > 0) {
    }
    // Runs of equal points keep their first; the closing pair is not compared.
    list.erase(std::unique(list.begin(), list.end(),
                           [](const TPoint3& a, const TPoint3& b) { return a == b; }),
               list.end());
    const int size = static_cast<int>(list.size());
    Allocate(size);
    SetPointCount(size);
    std::copy(list.begin(), list.end(), points.begin());
}
