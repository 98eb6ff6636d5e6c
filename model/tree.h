#pragma once
// A tree (kind 14): a crown of revolution given by a profile of (radius,
// height) points, approximated by a regular polygon of 3 to 10 sides, above a
// trunk cylinder that reaches the ground. In the months whose flag is set the
// leaves are off: the crown shrinks towards the trunk, keeping ShedRate percent
// of its radius beyond the trunk, so a deciduous tree's shadow follows the
// model's date.

#include "core/color.h"
#include "core/point.h"
#include "model/buttai.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TTree : public Tbuttai {
public:
    enum : int32_t {
        kTagGeometry = 2,
        kTagProfile = 3,
        kTagKakusu = 4,
        kTagName = 5,
        kTagShedMonths = 6,
        kTagShedRate = 7,
        kTagColors = 8,
        kTagReflectionCheck = 9,
        kTagGroup = 10,
    };
    static constexpr uint32_t kMinSides = 3;
    static constexpr uint32_t kMaxSides = 10;
    static constexpr TColor kDefaultCrownColor = 0x008000;
    static constexpr TColor kDefaultTrunkColor = 0x000080;

    // The month 1 to 12 of the model's current date; set by the object container.
    using TMonthSource = std::function<int()>;

    TTree();
    TTree(const TTree& other);
    TTree& operator=(const TTree& other) {
        Assign(other);
        return *this;
    }
    ~TTree() override;

    void Assign(const TTree& source);

    int GetCadType() const override { return 14; }
    // The full assignment from a tree, the base part otherwise.
    Tbuttai& Assign(const Tbuttai* source) override;
    double GetTopHeight() const override { return Z + TreeHeight; }
    void SetPosition(const TPoint3& p) override;
    TPoint3 GetPosition() const override;
    // The default crown profile, 7.78 m high, at the origin.
    void SetDefaultShape() override;
    void SetDefaultColor(const TColorSetting* colours) override;
    // Crown bands from the bottom, the crown top, the ring that closes the crown
    // against a wider trunk, and the trunk; not turned by the direction.
    int MakePlates(int index, const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;
    std::string GetDefaultName() const override;
    bool CanAdjustHeight() const override { return true; }
    // Scales the tree so that its top lies on the skyline's horizon; setting is
    // the site azimuth in radians. Throws Skyline::TExceptionUnderHeight, with
    // the tree unchanged, when the top would not be above the base; the
    // altitude calculation's own exceptions pass through.
    void AdjustHeight(const TSkyline* skyline, const double* setting) override;
    void SetReflectionCheckEnabled(bool enabled) override { ReflectionCheckEnabled = enabled; }

    // Scales the whole tree so that the last profile point ends at height h;
    // with an empty profile the height becomes 0. Negative heights are ignored.
    void SetTreeHeight(double h);
    // Out-of-range values are ignored: a negative radius, sides outside 3..10,
    // a rate outside 0..100.
    void SetTrunkRadius(double r);
    void SetKakusu(uint32_t n);
    void SetShedRate(int32_t rate);
    // Month i, 0 = January.
    int32_t GetShedMonth(int i) const { return ShedMonths[static_cast<std::size_t>(i)]; }
    void SetShedMonth(int i, int32_t value) { ShedMonths[static_cast<std::size_t>(i)] = value; }
    // The leaves are off in the month (1 = January) when its flag is set.
    void UpdateShedState(int month);
    // The largest radius of the profile; 0 without one.
    double GetMaxCrownRadius() const;

    // The tree's own record; returns the bytes written. The group number is
    // written in its section when the tree belongs to a group. A damaged record
    // changes nothing and sets the file's error flag.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    // ---- fields, in declaration order ----
    uint32_t Kakusu = 6;
    double TreeHeight = 0.0;
    double TrunkRadius = 0.3;
    int32_t ShedRate = 100;
    std::array<int32_t, 12> ShedMonths{};
    int32_t ShedState = 0;
    TColor ColorMain = kDefaultCrownColor;
    TColor ColorMainShade;
    TColor ColorSub = kDefaultTrunkColor;
    TColor ColorSubShade;
    TMonthSource MonthSource;
    std::vector<TPoint2> Profile; // x radius, y height above the base
};
