#include "cadimport/platefaces.h"

#include "cadimport/cad3dface.h"
#include "geometry/plate.h"

#include <cmath>
#include <cstddef>

namespace {

struct TFaceUv {
    double u;
    double v;
};

double PlateFacesCross(const TFaceUv& a, const TFaceUv& b, const TFaceUv& c) {
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

// The ring in the coordinate plane its normal (Newell's) is most nearly
// perpendicular to, with the orientation sign of the projected ring: +1
// counter-clockwise, -1 clockwise, 0 when the ring encloses no area.
int PlateFacesProject(const std::vector<TPoint3>& ring, std::vector<TFaceUv>& uv) {
    double nx = 0.0;
    double ny = 0.0;
    double nz = 0.0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint3& p = ring[i];
        const TPoint3& q = ring[(i + 1) % n];
        nx += (p.y - q.y) * (p.z + q.z);
        ny += (p.z - q.z) * (p.x + q.x);
        nz += (p.x - q.x) * (p.y + q.y);
    }
    const double ax = std::fabs(nx);
    const double ay = std::fabs(ny);
    const double az = std::fabs(nz);
    uv.resize(n);
    double along = 0.0;
    // Cyclic axis pairs (y, z), (z, x), (x, y) keep the sign of the dropped
    // axis's normal component as the projected orientation.
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint3& p = ring[i];
        if (az >= ax && az >= ay) {
            uv[i] = {p.x, p.y};
        } else if (ax >= ay) {
            uv[i] = {p.y, p.z};
        } else {
            uv[i] = {p.z, p.x};
        }
    }
    if (az >= ax && az >= ay) {
        along = nz;
    } else if (ax >= ay) {
        along = nx;
    } else {
        along = ny;
    }
    if (!(std::fabs(along) > 0.0) || !std::isfinite(along)) {
        return 0;
    }
    return along > 0.0 ? 1 : -1;
}

bool PlateFacesSame(const TFaceUv& a, const TFaceUv& b) {
    return a.u == b.u && a.v == b.v;
}

// (a, b, c) with b not reflex and no other vertex of the ring inside the
// triangle or on its edges (vertices lying on a corner do not count).
bool PlateFacesIsEar(const std::vector<TFaceUv>& uv, const std::vector<int>& ring, std::size_t ia,
                     std::size_t ib, std::size_t ic, int sign) {
    const TFaceUv& a = uv[static_cast<std::size_t>(ring[ia])];
    const TFaceUv& b = uv[static_cast<std::size_t>(ring[ib])];
    const TFaceUv& c = uv[static_cast<std::size_t>(ring[ic])];
    if (PlateFacesCross(a, b, c) * sign < 0.0) {
        return false;
    }
    for (std::size_t k = 0; k < ring.size(); ++k) {
        if (k == ia || k == ib || k == ic) {
            continue;
        }
        const TFaceUv& p = uv[static_cast<std::size_t>(ring[k])];
        if (PlateFacesSame(p, a) || PlateFacesSame(p, b) || PlateFacesSame(p, c)) {
            continue;
        }
        if (PlateFacesCross(a, b, p) * sign >= 0.0 && PlateFacesCross(b, c, p) * sign >= 0.0 &&
            PlateFacesCross(c, a, p) * sign >= 0.0) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::array<int, 3>> PlateFaceTriangles(const std::vector<TPoint3>& points) {
    std::vector<std::array<int, 3>> triangles;
    if (points.size() < 3) {
        return triangles;
    }
    std::vector<TFaceUv> uv;
    const int sign = PlateFacesProject(points, uv);
    std::vector<int> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i] = static_cast<int>(i);
    }
    triangles.reserve(ring.size() - 2);
    std::size_t current = 0;
    std::size_t misses = 0;
    while (ring.size() >= 3) {
        const std::size_t m = ring.size();
        const std::size_t next = (current + 1) % m;
        const std::size_t next2 = (current + 2) % m;
        const bool take = m == 3 || sign == 0 || misses >= m ||
                          PlateFacesIsEar(uv, ring, current, next, next2, sign);
        if (!take) {
            current = next;
            ++misses;
            continue;
        }
        triangles.push_back({ring[current], ring[next], ring[next2]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(next));
        current = next2 > next ? next2 - 1 : next2;
        misses = 0;
    }
    return triangles;
}

void WritePlateAs3DFaces(const std::string& layerName, HBINFILE file, const Tplate& plate,
                         const DxfSettings& settings) {
    const int32_t count = plate.GetPointCount();
    if (count < 3 || !(settings.Unit > 0.0)) {
        return;
    }
    std::vector<TPoint3> ring(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const TPoint3& p = plate.points[i];
        // 0 - y: a y of 0 stays 0 rather than becoming -0 ("-0.000000" in the file).
        ring[i] = TPoint3(p.x, 0.0 - p.y, p.z);
    }
    T3Dface face;
    face.LayerName = layerName;
    face.Color = plate.color;
    for (const auto& t : PlateFaceTriangles(ring)) {
        face.SetCorner(0, ring[static_cast<std::size_t>(t[0])]);
        face.SetCorner(1, ring[static_cast<std::size_t>(t[1])]);
        face.SetCorner(2, ring[static_cast<std::size_t>(t[2])]);
        face.SetCorner(3, ring[static_cast<std::size_t>(t[2])]);
        face.WriteDxf(file, settings);
    }
}
