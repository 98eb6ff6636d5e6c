// Sub-roofs: a wing's placement on a piece of the split roof outline, its
// attachment to its house and its walls and roof faces. A wing is built in
// its own unturned frame (internal coordinates, y negated) and then turned
// onto its side of the house.
#include "model/house.h"

#include "core/angle.h"
#include "core/line.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

using Angle::kPi;

constexpr int32_t kHouseChildObjectKind = 4;
// These values must stay equal to the kHouseBody roles in the house geometry:
// THouse::CollectRoofFaces and CollectWalls pick a wing's plates by number, so a change on one
// side alone drops wing faces or walls from the house.
constexpr int32_t kHouseChildRoleRoof = 0;
constexpr int32_t kHouseChildRoleWall = 1;
constexpr int32_t kHouseChildRoleSubRoof = 4;

void SetHouseChildPoints(Tplate& plate, std::initializer_list<TPoint3> points) {
    plate.SetPointCount(static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (const TPoint3& p : points) {
        plate.SetPoint(i++, p);
    }
}

// The points of a hip end's face without the ones its meeting folds away: a
// point on the one before it (a ridge of no length) and a point where the
// outline turns straight back (a gable standing at the wing's root).
void SetFoldedFacePoints(Tplate& plate, std::initializer_list<TPoint3> points) {
    std::vector<TPoint3> kept(points);
    const auto same = [](const TPoint3& a, const TPoint3& b) {
        return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9 &&
               std::fabs(a.z - b.z) < 1e-9;
    };
    // A cross product near zero says the two legs are in line, a negative dot product that the
    // second runs back over the first. For (0,0,0), (2,0,0), (1,0,0) the dot product is -2 and the
    // middle point goes; with (3,0,0) as the third point it is +2 and the middle point stays.
    const auto turnsBack = [](const TPoint3& a, const TPoint3& b, const TPoint3& c) {
        const TPoint3 u(b.x - a.x, b.y - a.y, b.z - a.z);
        const TPoint3 v(c.x - b.x, c.y - b.y, c.z - b.z);
        const TPoint3 n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
        return std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) < 1e-9 &&
               u.x * v.x + u.y * v.y + u.z * v.z < 0.0;
    };
    // Dropping one point can make two others coincide or create a new turn-back, so the scan
    // starts over after each removal. It stops at three points, which keeps the face at least a
    // triangle.
    for (bool folded = true; folded && kept.size() > 3;) {
        folded = false;
        for (std::size_t i = 0; i < kept.size() && kept.size() > 3; ++i) {
            const TPoint3& before = kept[(i + kept.size() - 1) % kept.size()];
            const TPoint3& after = kept[(i + 1) % kept.size()];
            if (same(kept[i], before) || turnsBack(before, kept[i], after)) {
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
                folded = true;
                // Leave the loop right after the erase: before and after refer to elements that it
                // has just shifted.
                break;
            }
        }
    }
    plate.SetPointCount(static_cast<int32_t>(kept.size()));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        plate.SetPoint(static_cast<int32_t>(i), kept[i]);
    }
}

} // namespace

void THus_child::PlaceOnPiece(const Tplate& piece, const TPoint2& houseMin) {
    const int32_t n = piece.GetPointCount();
    if (n < 2) {
        return;
    }
    // The edge from the last point back to the first is taken as the one touching the house, so
    // the order of the piece's points decides which side the wing goes on.
    const TPoint3& last = piece.GetViewPoint(n - 1);
    const TPoint3& first = piece.GetViewPoint(0);
    const double g = TLine2(last.x, last.y, first.x, first.y, false).GetAngle(false);
    // Rounds to the nearest quarter turn, so a slightly skewed edge still finds its side. g = pi/2
    // gives floor(0.5) = 0, g = 0 gives floor(1.5) = 1, and g = pi gives floor(-0.5) = -1, which
    // the loop below lifts to 3.
    int32_t side = static_cast<int32_t>(std::floor((kPi / 2.0 - g) * 2.0 / kPi + 0.5));
    while (side < 0) {
        side += 4;
    }
    while (side > 3) {
        side -= 4;
    }
    Side = side;
    const double xExtent = piece.GetMaxX() - piece.GetMinX();
    const double yExtent = piece.GetMaxY() - piece.GetMinY();
    // RoofWidth runs away from the house and RoofDepth along its side, so the extents swap on
    // sides 1 and 3. Offset goes to the start of the shared edge; on side 2 that is the end with
    // the larger y, which is why later formulas take y0 - D for the other end.
    if (Side == 0 || Side == 2) {
        Offset = last.y - houseMin.y;
        RoofWidth = xExtent;
        RoofDepth = yExtent;
    } else {
        Offset = last.x - houseMin.x;
        RoofWidth = yExtent;
        RoofDepth = xExtent;
    }
}

// Copies the house's outline, tilts and overhangs as they are now, so it has to run again after
// they change and before MakeRoofPlates. A null house only detaches the wing: the other fields
// keep their values, and MakeRoofPlates then clears the plates.
void THus_child::AttachTo(THouse* house) {
    Parent = house;
    if (!house) {
        return;
    }
    const THouse& p = *house;
    const double t = std::tan(p.RoofTilt);
    const int32_t ps = p.GetRoofShape();
    const double py0 = p.OutlineMin.y;
    const double py1 = p.OutlineMax.y;
    const double pw = p.OutlineMax.x - p.OutlineMin.x;
    // The face of a pyramid that a wing on an end meets rises over half the
    // house's width.
    double pyramid = p.RoofTilt;
    // Half the depth times the slope, over half the width; the halves cancel. With slope 0.5,
    // depth 8 and width 10 the face rises 2 over 5, and atan2(4, 10) has the same tangent of 0.4.
    if (ps == HUS_HOGYO && pw > kMinExtent) {
        pyramid = std::atan2(t * (py1 - py0), pw);
    }
    JoinTilt = 0.0;
    HasJoinFace = 0.0;
    const double w = RoofWidth;
    const double d = RoofDepth;
    // A wing with OwnEaves keeps its own overhangs and tilts, but its join tilt and
    // ParentEaveWidth still follow the house.
    auto takeEaves = [this, &p](double overhang) {
        if (!OwnEaves) {
            SetEaveWidth1(overhang);
            SetEaveWidth2(overhang);
            SetRoofTilt(p.RoofTilt);
            SetRoofTiltLeft(p.RoofTilt);
            SetRoofTiltRight(p.RoofTilt);
        }
    };
    switch (Side) {
    case 0:
        OutlineMin = TPoint2(p.OutlineMax.x, py0 + Offset);
        OutlineCentre = TPoint2(OutlineMin.x + w / 2.0, OutlineMin.y + d / 2.0);
        ParentEaveWidth = p.EaveWidth2;
        takeEaves(p.EaveWidth1);
        // A gable or shed roof has no sloping face at its end for the wing to run into, so there
        // JoinTilt and HasJoinFace keep the zeros set above.
        if (ps == HUS_YOSEMUNE || ps == HUS_IRIMOYA) {
            JoinTilt = p.RoofTiltRight;
            HasJoinFace = 1.0;
        } else if (ps == HUS_HOGYO) {
            JoinTilt = pyramid;
            HasJoinFace = 1.0;
        }
        break;
    case 1:
        OutlineMin = TPoint2(p.OutlineMin.x + Offset, py0);
        OutlineCentre = TPoint2(OutlineMin.x + d / 2.0, OutlineMin.y - w / 2.0);
        ParentEaveWidth = p.EaveWidth1;
        takeEaves(p.EaveWidth2);
        JoinTilt = p.RoofTilt;
        HasJoinFace = 1.0;
        break;
    case 2:
        OutlineMin = TPoint2(p.OutlineMin.x, py0 + Offset);
        OutlineCentre = TPoint2(OutlineMin.x - w / 2.0, OutlineMin.y - d / 2.0);
        ParentEaveWidth = p.EaveWidth2;
        takeEaves(p.EaveWidth1);
        if (ps == HUS_YOSEMUNE || ps == HUS_IRIMOYA) {
            JoinTilt = p.RoofTiltLeft;
            HasJoinFace = 1.0;
        } else if (ps == HUS_HOGYO) {
            JoinTilt = pyramid;
            HasJoinFace = 1.0;
        }
        break;
    case 3:
        OutlineMin = TPoint2(p.OutlineMin.x + Offset, py1);
        OutlineCentre = TPoint2(OutlineMin.x - d / 2.0, OutlineMin.y + w / 2.0);
        ParentEaveWidth = p.EaveWidth1;
        takeEaves(p.EaveWidth2);
        if (ps == HUS_KATANAGARE) {
            // The high side of a shed: the wing's roof falls towards the house.
            JoinTilt = -p.RoofTilt;
        } else {
            JoinTilt = p.RoofTilt;
            HasJoinFace = 1.0;
        }
        break;
    default:
        break;
    }
    // This rectangle is in the unturned frame. On sides 1 to 3 the wing does not stand there:
    // TurnToSide swings its plates about OutlineMin, while OutlineCentre already holds the turned
    // position.
    OutlineMax = TPoint2(OutlineMin.x + w, OutlineMin.y + d);
}

// Takes its heights from the parent's EaveEdgeHeight and RidgeHeight, so the house's
// MakeBodyPlates must have run with the current parameters first. Without a parent, or with a size
// under kMinExtent, the wing ends up with no plates.
void THus_child::MakeRoofPlates(int index, bool viewFlag, int32_t defaultShape) {
    RoofFaceCount = 0;
    WallCount = 0;
    const double W = RoofWidth;
    const double D = RoofDepth;
    if (W < kMinExtent || D < kMinExtent || !Parent) {
        ClearPlates();
        return;
    }
    // A negative shape means the default. Anything still out of range becomes a gable, because s
    // indexes kFaces below; the shape stored in the wing is left alone.
    int32_t s = GetRoofShape() >= 0 ? GetRoofShape() : defaultShape;
    if (s < HUS_KIRITUMA || s > HUS_IRIMOYA) {
        s = HUS_KIRITUMA;
    }
    const double e1 = EaveWidth1;
    const double e2 = EaveWidth2;
    const bool thin = W - 2.0 * e2 < kMinExtent || D - 2.0 * e1 < kMinExtent;
    const bool withJoinFace =
        HasJoinFace == 1.0 && (s == HUS_KIRITUMA || s == HUS_YOSEMUNE || s == HUS_IRIMOYA);
    // Three walls, as the side towards the house stays open. The hip-and-gable's triangle counts
    // as one more wall and is kept even when the overhangs leave no room for the others.
    if (thin) {
        WallCount = s == HUS_IRIMOYA ? 1 : 0;
    } else {
        WallCount = s == HUS_IRIMOYA ? 4 : 3;
    }
    // Indexed by the shape's value, so the entries must keep the order of the HUS_ constants. A
    // join face is added on top and takes the last place.
    static constexpr int32_t kFaces[] = {2, 3, 4, 1, 3};
    RoofFaceCount = kFaces[s] + (withJoinFace ? 1 : 0);
    const bool hasWalls = !thin;
    SetPlateCount(WallCount + RoofFaceCount);
    for (int32_t i = 0; i < PlateCount; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        plate = Tplate();
        plate.owner = this;
        plate.objectKind = kHouseChildObjectKind;
        plate.objectIndex = index;
        plate.SetPointCount(4);
        plate.linkRole = i < WallCount ? kHouseChildRoleWall : kHouseChildRoleSubRoof;
    }
    auto wall = [this](int32_t k) -> Tplate& { return Plates[static_cast<std::size_t>(k)]; };
    auto face = [this](int32_t k) -> Tplate& {
        return Plates[static_cast<std::size_t>(WallCount + k)];
    };
    // THouse::MergeRoofFaces joins only faces with the sub-roof role to the body. The plain roof
    // role keeps a hip end, and below all four pyramid faces, as faces of their own.
    if (s == HUS_YOSEMUNE || s == HUS_IRIMOYA) {
        face(2).linkRole = kHouseChildRoleRoof;
    }
    if (s == HUS_HOGYO) {
        for (int32_t k = 0; k < 4; ++k) {
            face(k).linkRole = kHouseChildRoleRoof;
        }
    }

    // Heights: the eaves of a wing meet the house roof.
    const THouse& p = *Parent;
    const double t = std::tan(p.RoofTilt);
    const double pe = p.EaveEdgeHeight;
    const double pr = p.RidgeHeight;
    const double py0 = p.OutlineMin.y;
    const double py1 = p.OutlineMax.y;
    const double pm = (py0 + py1) / 2.0;
    const int32_t ps = p.GetRoofShape();
    const double x0 = OutlineMin.x;
    const double y0 = OutlineMin.y;
    const double x1 = OutlineMax.x;
    const double y1 = OutlineMax.y;
    const double c = std::tan(RoofTilt);
    SetEaveHeight(pe);
    double h = 0.0; // hip inset
    double m = 0.0; // height of the hip-and-gable triangle's foot
    double hA = pe, hB = pe, gA = pe, gB = pe;
    double c00 = 0.0, c10 = 0.0, c01 = 0.0, c11 = 0.0;
    double wa0 = 0.0, wa1 = 0.0, wb0 = 0.0, wb1 = 0.0;
    if (s == HUS_KIRITUMA || s == HUS_YOSEMUNE || s == HUS_IRIMOYA) {
        // On a gable or shed end the eaves start at the height of the house roof above the wing's
        // lower edge. With py0 = 0, py1 = 10, t = 0.5 and pe = 3, a wing from 1 to 3 gets 0.5 * 1
        // + 3 = 3.5; one from 7 to 9 is measured from the other eaves and gets 3.5 too.
        double e = pe;
        if (ps == HUS_KIRITUMA && Side == 0) {
            e = y0 + D / 2.0 <= pm ? t * (y0 - py0) + pe : t * (py1 - y1) + pe;
        } else if (ps == HUS_KIRITUMA && Side == 2) {
            e = y0 - D / 2.0 <= pm ? t * ((y0 - D) - py0) + pe : t * (py1 - y0) + pe;
        } else if (ps == HUS_KATANAGARE && Side == 0) {
            e = t * (y0 - py0) + pe;
        } else if (ps == HUS_KATANAGARE && Side == 2) {
            e = t * ((y0 - D) - py0) + pe;
        } else if (ps == HUS_KATANAGARE && Side == 3) {
            e = pr - c * D / 2.0;
        }
        EaveEdgeHeight = e;
        TopHeight = c * D / 2.0 + EaveEdgeHeight;
        SetEaveHeight(c * e1 + EaveEdgeHeight);
        RidgeHeight = TopHeight;
        if (s != HUS_KIRITUMA) {
            // tan(pi/2 - a) is 1 / tan(a), so this is the run the end face needs for the full
            // rise: a rise of 2 at 45 degrees gives 2.
            h = (TopHeight - EaveEdgeHeight) * std::tan(kPi / 2.0 - RoofTiltRight);
        }
        if (s == HUS_IRIMOYA) {
            m = (RidgeHeight + EaveEdgeHeight) / 2.0;
        }
    } else if (s == HUS_HOGYO) {
        EaveEdgeHeight = pe;
        SetEaveHeight(c * e1 + EaveEdgeHeight);
        TopHeight = c * D / 2.0 + EaveEdgeHeight;
        RidgeHeight = TopHeight;
        SetRoofTiltRight(std::atan2(c * D / 2.0, W / 2.0));
    } else { // shed: one plane through the join heights
        // la and lb are where the two long walls stand after turning; the half turn of side 2
        // swaps them. They give the height of the house roof above each wall.
        double la = 0.0;
        double lb = 0.0;
        if (Side == 0) {
            la = y1 - e1;
            lb = y0 + e1;
        } else if (Side == 2) {
            la = (y0 - D) + e1;
            lb = y0 - e1;
        }
        const bool endSide = Side == 0 || Side == 2;
        if (ps == HUS_KIRITUMA && endSide) {
            hA = t * std::min(la - py0, py1 - la) + pe;
            hB = t * std::min(lb - py0, py1 - lb) + pe;
        } else if (ps == HUS_KATANAGARE && endSide) {
            hA = t * (la - py0) + pe;
            hB = t * (lb - py0) + pe;
        } else if (ps == HUS_KATANAGARE && Side == 3) {
            hA = pr;
            hB = pr;
        }
        if (ps == HUS_KIRITUMA || ps == HUS_KATANAGARE) {
            // The walls go on under the house's overhang, and over that distance the house roof
            // climbs, or falls when JoinTilt is negative.
            gA = hA + std::tan(JoinTilt) * ParentEaveWidth;
            gB = hB + std::tan(JoinTilt) * ParentEaveWidth;
        } else {
            gA = hA;
            gB = hB;
        }
        double sA = 0.0;
        double sB = 0.0;
        // The shed wing carries on the plane it meets: sA slopes along the depth on a gable or
        // shed end, sB along the width elsewhere. b is the height at c00, the y1 corner before
        // turning. With py0 = 0, t = 0.5 and pe = 3, a side 0 wing from 1 to 3 has b = 4.5 and c01
        // = 4.5 - 0.5 * 2 = 3.5.
        double b = pe;
        if (ps == HUS_KIRITUMA && Side == 0) {
            if (y0 + D / 2.0 <= pm) {
                sA = -p.RoofTilt;
                b = t * (y1 - py0) + pe;
            } else {
                sA = p.RoofTilt;
                b = t * (py1 - y1) + pe;
            }
        } else if (ps == HUS_KIRITUMA && Side == 2) {
            if (y0 - D / 2.0 <= pm) {
                sA = p.RoofTilt;
                b = t * ((y0 - D) - py0) + pe;
            } else {
                sA = -p.RoofTilt;
                b = t * (py1 - (y0 - D)) + pe;
            }
        } else if (ps == HUS_KATANAGARE && Side == 0) {
            sA = -p.RoofTilt;
            b = t * (y1 - py0) + pe;
        } else if (ps == HUS_KATANAGARE && Side == 2) {
            sA = p.RoofTilt;
            b = t * ((y0 - D) - py0) + pe;
        } else {
            sB = -JoinTilt;
            b = ps == HUS_KATANAGARE && Side == 3 ? pr : pe;
        }
        const double ta = std::tan(sA);
        const double tb = std::tan(sB);
        c00 = b;
        c10 = b + tb * W;
        c01 = b + ta * D;
        c11 = c01 + tb * W;
        wa0 = b + ta * e1;
        wb0 = b + ta * (D - e1);
        wa1 = wa0 + tb * (W - e2);
        wb1 = wb0 + tb * (W - e2);
        SetEaveHeight(std::min({wa0, wa1, wb0, wb1}));
        TopHeight = std::max({wa0, wa1, wb0, wb1});
        RidgeHeight = std::max({c00, c10, c01, c11});
        EaveEdgeHeight = std::min({c00, c10, c01, c11});
        SetRoofTilt(std::max(std::fabs(sB), std::fabs(sA)));
    }
    // The ridge runs back over the house until it meets the face there, so j is not positive: a
    // rise of 2 against a 45 degree face starts the ridge 2 behind x0.
    const double j = withJoinFace
                         ? -(TopHeight - EaveEdgeHeight) * std::tan(kPi / 2.0 - JoinTilt)
                         : 0.0;
    // A hip end whose run would carry it past the ridge's start (a short
    // wing, a hip flatter than the face it joins) is made steeper until it
    // meets it: a hip at the ridge's start, a hip-and-gable's gable where the
    // valley is halfway down, so no face crosses another.
    if (s == HUS_YOSEMUNE) {
        // The ridge spans x0 + j to x1 - h, so with W = 3 and j = -2 a hip's h may reach 5. The
        // hip-and-gable's gable stands at x1 - h / 2 and may go back to x0 + j / 2, which allows
        // 8.
        h = std::min(h, W - j);
    } else if (s == HUS_IRIMOYA) {
        h = std::min(h, 2.0 * W - j);
    }

    const double H = EaveHeight;
    const double E = EaveEdgeHeight;
    const double T = TopHeight;
    const double R = RidgeHeight;
    const double xw = x1 - e2;
    // x0 is the edge of the house's roof outline; going back by its overhang brings the wing's
    // walls up to the house's wall.
    const double xp = x0 - ParentEaveWidth;
    const double ya = -(y1 - e1);
    const double yb = -(y0 + e1);
    const double yA = -y1;
    const double yB = -y0;
    const double cyc = -(y0 + y1) / 2.0;
    const double cx = (x0 + x1) / 2.0;
    const double q = D / 4.0;
    using P = TPoint3;

    if (hasWalls) {
        if (s == HUS_KATANAGARE) {
            SetHouseChildPoints(wall(0), {P(x0, ya, wa0), P(x0, ya, hA), P(xp, ya, gA),
                                          P(xp, ya, 0.0), P(xw, ya, 0.0), P(xw, ya, wa1)});
            SetHouseChildPoints(wall(1), {P(xw, ya, wa1), P(xw, ya, 0.0), P(xw, yb, 0.0),
                                          P(xw, yb, wb1)});
            SetHouseChildPoints(wall(2), {P(xw, yb, wb1), P(xw, yb, 0.0), P(xp, yb, 0.0),
                                          P(xp, yb, gB), P(x0, yb, hB), P(x0, yb, wb0)});
        } else {
            // A gable wing's walls reach the eaves line, the others' the eaves edge.
            const double top = s == HUS_KIRITUMA ? H : E;
            SetHouseChildPoints(wall(0), {P(x0, ya, top), P(x0, ya, pe), P(xp, ya, pe),
                                          P(xp, ya, 0.0), P(xw, ya, 0.0), P(xw, ya, top)});
            if (s == HUS_KIRITUMA) {
                SetHouseChildPoints(wall(1), {P(xw, ya, H), P(xw, ya, 0.0), P(xw, yb, 0.0),
                                              P(xw, yb, H), P(xw, (ya + yb) / 2.0, T)});
            } else {
                SetHouseChildPoints(wall(1), {P(xw, ya, E), P(xw, ya, 0.0), P(xw, yb, 0.0),
                                              P(xw, yb, E)});
            }
            SetHouseChildPoints(wall(2), {P(xw, yb, top), P(xw, yb, 0.0), P(xp, yb, 0.0),
                                          P(xp, yb, pe), P(x0, yb, pe), P(x0, yb, top)});
        }
    }
    if (s == HUS_IRIMOYA) {
        // Halfway up the slope half of the half-depth is left, so the triangle's foot at height m
        // reaches q = D / 4 to each side.
        SetHouseChildPoints(wall(WallCount - 1), {P(x1 - h / 2.0, cyc, R),
                                                  P(x1 - h / 2.0, cyc - q, m),
                                                  P(x1 - h / 2.0, cyc + q, m)});
    }

    switch (s) {
    case HUS_KIRITUMA:
        SetHouseChildPoints(face(0), {P(x0 + j, cyc, R), P(x1, cyc, R), P(x1, yB, E), P(x0, yB, E)});
        SetHouseChildPoints(face(1), {P(x1, cyc, R), P(x0 + j, cyc, R), P(x0, yA, E), P(x1, yA, E)});
        break;
    case HUS_YOSEMUNE:
        SetFoldedFacePoints(face(0),
                            {P(x0 + j, cyc, R), P(x1 - h, cyc, R), P(x1, yB, E), P(x0, yB, E)});
        SetFoldedFacePoints(face(1),
                            {P(x1 - h, cyc, R), P(x0 + j, cyc, R), P(x0, yA, E), P(x1, yA, E)});
        SetHouseChildPoints(face(2), {P(x1 - h, cyc, R), P(x1, yA, E), P(x1, yB, E)});
        break;
    case HUS_HOGYO:
        SetHouseChildPoints(face(0), {P(cx, cyc, R), P(x1, yB, E), P(x0, yB, E)});
        SetHouseChildPoints(face(1), {P(cx, cyc, R), P(x0, yA, E), P(x1, yA, E)});
        SetHouseChildPoints(face(2), {P(cx, cyc, R), P(x0, yB, E), P(x0, yA, E)});
        SetHouseChildPoints(face(3), {P(cx, cyc, R), P(x1, yA, E), P(x1, yB, E)});
        break;
    case HUS_KATANAGARE:
        SetHouseChildPoints(face(0),
                            {P(x0, yA, c00), P(x1, yA, c10), P(x1, yB, c11), P(x0, yB, c01)});
        break;
    case HUS_IRIMOYA:
        // With j = 0 and h = 2 * W the gable stands at x0. The doubled ridge point is dropped,
        // then the remaining one, where the outline would climb and come straight back down, and a
        // triangle is left.
        SetFoldedFacePoints(face(0), {P(x0 + j, cyc, R), P(x1 - h / 2.0, cyc, R),
                                      P(x1 - h / 2.0, cyc + q, m), P(x1, yB, E), P(x0, yB, E)});
        SetFoldedFacePoints(face(1), {P(x1 - h / 2.0, cyc, R), P(x0 + j, cyc, R), P(x0, yA, E),
                                      P(x1, yA, E), P(x1 - h / 2.0, cyc - q, m)});
        SetHouseChildPoints(face(2), {P(x1 - h / 2.0, cyc + q, m), P(x1 - h / 2.0, cyc - q, m),
                                      P(x1, yA, E), P(x1, yB, E)});
        break;
    default:
        break;
    }
    if (withJoinFace) {
        // This triangle lies back on the house roof and shares the line between the wing's eaves
        // corners with it, which lets MergeRoofFaces cut its notch out of a coplanar body face.
        SetHouseChildPoints(face(RoofFaceCount - 1),
                            {P(x0 + j, cyc, R), P(x0, yB, E), P(x0, yA, E)});
    }
    for (int32_t i = 0; i < PlateCount; ++i) {
        Plates[static_cast<std::size_t>(i)].objectIndex = index;
    }
    // Turning has to come before the copy to the view, or the view points would show the wing
    // unturned. With viewFlag false the points then get the outline's own sign of y back.
    TurnToSide();
    for (int32_t i = 0; i < PlateCount; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        plate.CopyPointsToView(viewFlag);
        if (!viewFlag) {
            for (int32_t k = 0; k < plate.GetPointCount(); ++k) {
                plate.points[static_cast<std::size_t>(k)].y = -plate.points[static_cast<std::size_t>(k)].y;
            }
        }
    }
}

// The points carry a negated y, so the pivot is (ox, -oy). On side 1 a point at (ox + 3, -oy) goes
// to (ox, -oy + 3), which is oy - 3 in the outline's y, outside the house. The turn is made in
// place and adds up if repeated on the same points.
void THus_child::TurnToSide() {
    const double s = Side * kPi / 2.0;
    const double cs = std::cos(s);
    const double sn = std::sin(s);
    const double ox = OutlineMin.x;
    const double oy = OutlineMin.y;
    for (int32_t i = 0; i < PlateCount; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        for (int32_t k = 0; k < plate.GetPointCount(); ++k) {
            TPoint3& p = plate.points[static_cast<std::size_t>(k)];
            const double x = p.x - ox;
            const double y = p.y + oy;
            p.x = cs * x - sn * y + ox;
            p.y = sn * x + cs * y - oy;
        }
    }
}
