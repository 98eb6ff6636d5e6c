// The inspector adapters of buildings, houses, polyhedra, sections, skylines,
// towers and trees.

#include "cadview/cadobjects.h"

#include "model/build.h"
#include "model/fusezu.h"
#include "model/house.h"
#include "model/polyhedron.h"
#include "model/section.h"
#include "model/skyline.h"
#include "model/tower.h"
#include "model/tree.h"

#include <cstdint>
#include <limits>

namespace CadInspector {

namespace {

// Must stay equal to kRowZ | kRowReflection, the bits PublishCommon tests.
constexpr int kAllCommonRows = 1 | 2; // Z and ReflectionCheckEnabled

// An unsigned count from the grid; a value it cannot hold is passed on as 0,
// which every count setter here refuses.
uint32_t KindCount(int64_t v) {
    // The range is tested before the cast because a plain cast would wrap: 4294967299 would turn
    // into a believable 3. Here it becomes 0, as does -3.
    return v < 0 || v > std::numeric_limits<uint32_t>::max() ? 0u : static_cast<uint32_t>(v);
}

} // namespace

TCadObjectBuild::TCadObjectBuild(const Tbuild& object, int index)
    : TCadObjectButtai(std::make_unique<Tbuild>(object), index) {
    // The base class was just given a Tbuild, so the cast holds. The reference points at the copy
    // on the heap, which the adapter keeps for its whole life, so the lambdas below may capture
    // it.
    auto& b = static_cast<Tbuild&>(*GetButtai());
    PublishCommon(kAllCommonRows);
    // The stored direction has the opposite sign to the one shown: 30 in the grid is -30 in the
    // object.
    PublishDirection(true);
    // Reading takes the field itself while writing goes through the setter, so the row shows what
    // the setter really stored.
    PublishFloat(
        "Height", [&b] { return b.Height; }, [&b](double v) { b.SetHeight(v); });
    PublishBool(
        "ParapetChecked", [&b] { return b.ParapetChecked; },
        [&b](bool v) { b.ParapetChecked = v; });
    // This row is published whether or not ParapetChecked is set, so the height can be entered
    // before the parapet is switched on.
    PublishFloat(
        "ParapetHeight", [&b] { return b.ParapetHeight; },
        [&b](double v) { b.SetParapetHeight(v); });
    PublishOwnColor("ColorMain", b.ColorMain);
    PublishOwnColor("ColorMainShade", b.ColorMainShade);
    PublishOwnColor("ColorSub", b.ColorSub);
    PublishOwnColor("ColorSubShade", b.ColorSubShade);
}

TCadObjectHouse::TCadObjectHouse(const THouse& object, int index)
    : TCadObjectButtai(std::make_unique<THouse>(object), index) {
    auto& h = static_cast<THouse&>(*GetButtai());
    // The roof tilts are stored in radians and shown in degrees: 30 is stored as about 0.5236 and
    // multiplied back on reading. Both factors must be used as a pair in each tilt row, and the
    // last digits may differ through rounding.
    constexpr double kToRadians = 0.017453292519943295;
    constexpr double kToDegrees = 57.29577951308232;
    PublishCommon(kAllCommonRows);
    PublishDirection(true);
    // The plan's shape while the outline comes from the plan, which then
    // keeps it.
    PublishEnum(
        "RoofShape", "TRoofShape",
        {"HUS_KIRITUMA", "HUS_YOSEMUNE", "HUS_HOGYO", "HUS_KATANAGARE", "HUS_IRIMOYA"},
        [&h] { return static_cast<int64_t>(h.GetRoofShape()); },
        [&h](int64_t v) {
            // The plan test runs at each edit, not when the row is published, so a change of input
            // mode takes effect without new rows. The range test comes before the cast and relies
            // on HUS_KIRITUMA being the lowest value and HUS_IRIMOYA the highest; a refused value
            // leaves the old shape.
            if (!IsPlanInputMode(&h) && v >= HUS_KIRITUMA && v <= HUS_IRIMOYA) {
                h.SetRoofShape(static_cast<int32_t>(v));
            }
        });
    PublishFloat(
        "HouseWidth", [&h] { return h.GetHouseWidth(); }, [&h](double v) { h.SetHouseWidth(v); });
    PublishFloat(
        "HouseDepth", [&h] { return h.GetHouseDepth(); }, [&h](double v) { h.SetHouseDepth(v); });
    PublishFloat(
        "EaveHeight", [&h] { return h.EaveHeight; }, [&h](double v) { h.SetEaveHeight(v); });
    PublishFloat(
        "EaveWidth1", [&h] { return h.EaveWidth1; }, [&h](double v) { h.SetEaveWidth1(v); });
    PublishFloat(
        "EaveWidth2", [&h] { return h.EaveWidth2; }, [&h](double v) { h.SetEaveWidth2(v); });
    PublishFloat(
        "RoofTilt", [&h] { return h.RoofTilt * kToDegrees; },
        [&h](double v) { h.SetRoofTilt(v * kToRadians); });
    PublishFloat(
        "RoofTiltLeft", [&h] { return h.RoofTiltLeft * kToDegrees; },
        [&h](double v) { h.SetRoofTiltLeft(v * kToRadians); });
    PublishFloat(
        "RoofTiltRight", [&h] { return h.RoofTiltRight * kToDegrees; },
        [&h](double v) { h.SetRoofTiltRight(v * kToRadians); });
    PublishOwnColor("ColorMain", h.ColorMain);
    PublishOwnColor("ColorMainShade", h.ColorMainShade);
    PublishOwnColor("ColorSub", h.ColorSub);
    PublishOwnColor("ColorSubShade", h.ColorSubShade);
}

TCadObjectPoly::TCadObjectPoly(const Tpolyhedron& object, int index)
    : TCadObjectButtai(std::make_unique<Tpolyhedron>(object), index) {
    auto& p = static_cast<Tpolyhedron&>(*GetButtai());
    PublishCommon(kAllCommonRows);
    PublishFloat(
        "CenterHeight", [&p] { return p.GetCenterHeight(); },
        [&p](double v) {
            // While the base is fixed the entered height is dropped without a message and the row
            // goes on showing the current one. The flag is read at the moment of the edit, so
            // clearing BaseFixChecked in the row below opens this one at once.
            if (!p.BaseFixChecked) {
                p.SetCenterHeight(v);
            }
        });
    PublishBool(
        "BaseFixChecked", [&p] { return p.BaseFixChecked; },
        [&p](bool v) { p.BaseFixChecked = v; });
    // Unlike the building, house, section and tower, the polyhedron shows its direction with the
    // stored sign: 30 in the grid is 30 in the object.
    PublishDirection(false);
    PublishFloat(
        "Radius", [&p] { return p.Radius; }, [&p](double v) { p.SetRadius(v); });
    PublishEnum(
        "PolyPattern", "TPolyPattern",
        {"PTN_4", "PTN_6", "PTN_8", "PTN_12", "PTN_20", "PTN_SOCCER", "PTN_GLOBE"},
        [&p] { return static_cast<int64_t>(p.PolyPattern); },
        [&p](int64_t v) {
            // PolyPattern is assigned directly, so this test is the only thing here that keeps a
            // number outside the enumeration from being cast into it.
            if (v >= PTN_4 && v <= PTN_GLOBE) {
                p.PolyPattern = static_cast<TPolyPattern>(v);
            }
        });
    PublishOwnColor("ColorMain", p.ColorMain);
    PublishOwnColor("ColorMainShade", p.ColorMainShade);
}

TCadObjectSection::TCadObjectSection(const Cad::TSection& object, int index)
    : TCadObjectButtai(std::make_unique<Cad::TSection>(object), index) {
    auto& s = static_cast<Cad::TSection&>(*GetButtai());
    // A section always lies on the ground and takes no part in the
    // reflected-light check.
    PublishCommon(kRowsNameXY);
    PublishOwnColor("ColorMain", s.ColorMain);
    // Published after the colour here, whereas the building and the house publish it before
    // theirs; the order of calls is the order of publication.
    PublishDirection(true);
}

TCadObjectSkyline::TCadObjectSkyline(const TSkyline& object, int index)
    : TCadObjectButtai(std::make_unique<TSkyline>(object), index) {
    auto& s = static_cast<TSkyline&>(*GetButtai());
    // Z is offered but ReflectionCheckEnabled is not, and a skyline gets no Direction row either.
    PublishCommon(kRowZ);
    PublishOwnColor("ColorMain", s.ColorMain);
}

TCadObjectTetto::TCadObjectTetto(const Ttetto& object, int index)
    : TCadObjectButtai(std::make_unique<Ttetto>(object), index) {
    auto& t = static_cast<Ttetto&>(*GetButtai());
    PublishCommon(kAllCommonRows);
    PublishDirection(true);
    // A count that does not fit into 32 bits reaches the setter as 0 and is refused, so the tower
    // keeps its former Kakusu.
    PublishInteger(
        "Kakusu", [&t] { return static_cast<int64_t>(t.Kakusu); },
        [&t](int64_t v) { t.SetKakusu(KindCount(v)); });
    PublishEnum(
        "TettoShape", "TTettoShape", {"tsSUI", "tsCHU", "tsDAI"},
        [&t] { return static_cast<int64_t>(t.TettoShape); },
        [&t](int64_t v) {
            // Values outside tsSUI to tsDAI are ignored and the row keeps the old shape. A shape
            // added beyond these ends needs both this range and the name list extended.
            if (v >= tsSUI && v <= tsDAI) {
                t.TettoShape = static_cast<TTettoShape>(v);
            }
        });
    PublishFloat(
        "Height", [&t] { return t.Height; }, [&t](double v) { t.SetHeight(v); });
    PublishFloat(
        "Radius", [&t] { return t.Radius; }, [&t](double v) { t.SetRadius(v); });
    // The two radii are passed on separately; no relation between them is enforced in this
    // adapter.
    PublishFloat(
        "UpperRadius", [&t] { return t.UpperRadius; }, [&t](double v) { t.SetUpperRadius(v); });
    PublishOwnColor("ColorMain", t.ColorMain);
    PublishOwnColor("ColorMainShade", t.ColorMainShade);
}

TCadObjectTree::TCadObjectTree(const TTree& object, int index)
    : TCadObjectButtai(std::make_unique<TTree>(object), index) {
    auto& t = static_cast<TTree&>(*GetButtai());
    // Trees get the common rows but no Direction row.
    PublishCommon(kAllCommonRows);
    PublishFloat(
        "TreeHeight", [&t] { return t.TreeHeight; }, [&t](double v) { t.SetTreeHeight(v); });
    PublishFloat(
        "TrunkRadius", [&t] { return t.TrunkRadius; }, [&t](double v) { t.SetTrunkRadius(v); });
    PublishInteger(
        "Kakusu", [&t] { return static_cast<int64_t>(t.Kakusu); },
        [&t](int64_t v) { t.SetKakusu(KindCount(v)); });
    PublishInteger(
        "ShedRate", [&t] { return static_cast<int64_t>(t.ShedRate); },
        [&t](int64_t v) {
            // Both ends count as valid. The test is made on the 64-bit value before it is
            // narrowed; otherwise 4294967396 could wrap to 100 and be accepted.
            if (v >= 0 && v <= 100) {
                t.SetShedRate(static_cast<int32_t>(v));
            }
        });
    // Setting one of these four colours marks the whole tree as having its own colours, since
    // IsOwnColor is a single flag on the object.
    PublishOwnColor("ColorMain", t.ColorMain);
    PublishOwnColor("ColorMainShade", t.ColorMainShade);
    PublishOwnColor("ColorSub", t.ColorSub);
    PublishOwnColor("ColorSubShade", t.ColorSubShade);
}

} // namespace CadInspector
