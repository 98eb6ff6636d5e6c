/*
 * Connects the numbered rows of the colours dialog with the members of a colour scheme. Two tables
 * run in parallel, one with control names and captions, one telling where the row's colour lives;
 * GetRowColor and SetRowColor look the row up in the second, and CopyRowColors is built on the
 * two. The automatic shade and the standard colours write to the scheme by member name instead.
 * Both tables are constant once built, so the only state that changes is the scheme passed in.
 */
#include "cadview/cadcolorscheme.h"

#include "core/colorsetting.h"

#include <stdexcept>

namespace Cad::Colors {

namespace {

constexpr TColor kWhiteColor = ColorRGB(255, 255, 255);
constexpr TColor kYellowColor = ColorRGB(255, 255, 0);
constexpr TColor kBlueColor = ColorRGB(0, 0, 255);

// The scheme entry of each row, in row order; the skyline and section
// colours have accessors of their own.
enum TRowAccess { kDirect, kSkyline, kSection };
// Member is null when Access is kSkyline or kSection, so Access has to be looked at before the
// pointer is followed.
struct TRowTarget {
    TColor TColorSetting::*Member;
    TRowAccess Access;
};

// The position is the only link to CadColorRows: entry 31 is the skyline in both tables. A row
// added, removed or moved has to change in both, along with kCadColorRows and the hidden range. An
// entry left out still compiles, as the array is then filled up with a null Member marked kDirect.
// The last pair has its shade before its base colour, unlike the pairs above it.
const std::array<TRowTarget, kCadColorRows>& RowTargets() {
    static const std::array<TRowTarget, kCadColorRows> targets = {{
        {&TColorSetting::CadBack, kDirect},
        {&TColorSetting::Site, kDirect},
        {&TColorSetting::Panel, kDirect},
        {&TColorSetting::PanelFrame, kDirect},
        {&TColorSetting::PanelShade, kDirect},
        {&TColorSetting::HouseWall, kDirect},
        {&TColorSetting::HouseWallShade, kDirect},
        {&TColorSetting::BuildWall, kDirect},
        {&TColorSetting::BuildWallShade, kDirect},
        {&TColorSetting::Tower, kDirect},
        {&TColorSetting::TowerShade, kDirect},
        {&TColorSetting::HouseRoof, kDirect},
        {&TColorSetting::HouseRoofShade, kDirect},
        {&TColorSetting::BuildRoof, kDirect},
        {&TColorSetting::BuildRoofShade, kDirect},
        {&TColorSetting::Polyhedron, kDirect},
        {&TColorSetting::PolyhedronShade, kDirect},
        {&TColorSetting::TreeLeaf, kDirect},
        {&TColorSetting::TreeLeafShade, kDirect},
        {&TColorSetting::TreeTrunk, kDirect},
        {&TColorSetting::TreeTrunkShade, kDirect},
        {&TColorSetting::CadData, kDirect},
        {&TColorSetting::CadDataShade, kDirect},
        {&TColorSetting::ReflectArea, kDirect},
        {&TColorSetting::ReflectAreaShade, kDirect},
        {&TColorSetting::Memo, kDirect},
        {&TColorSetting::DirectionMark, kDirect},
        {&TColorSetting::Sun, kDirect},
        {&TColorSetting::SunFrame, kDirect},
        {&TColorSetting::PlacingBack, kDirect},
        {&TColorSetting::ReflectLight, kDirect},
        {nullptr, kSkyline},
        {&TColorSetting::Intersect, kDirect},
        {nullptr, kSection},
        {&TColorSetting::FreeShade, kDirect},
        {&TColorSetting::Free, kDirect},
    }};
    return targets;
}

const TRowTarget& TargetOf(int row) {
    // Rows 0 to 35 pass. The test comes before the cast, which would turn -1 into a huge index.
    if (row < 0 || row >= kCadColorRows) {
        throw std::out_of_range("CAD colour row");
    }
    return RowTargets()[static_cast<std::size_t>(row)];
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the reference
// and the texts.
const std::array<TCadColorRow, kCadColorRows>& CadColorRows() {
    static const std::array<TCadColorRow, kCadColorRows> rows = {{
        {"BtnKgBack", "EdtKgBack", "背景"},
        {"BtnSikiti", "EdtSikiti", "敷地"},
        {"BtnPVModule", "EdtPVModule", "太陽電池モジュール"},
        {"BtnModuleFrame", "EdtModuleFrame", "太陽電池モジュールの枠"},
        {"BtnPanelZuzi", "EdtPanelZuzi", "太陽電池(日影部分)"},
        {"BtnHouse", "EdtHouse", "家屋壁面"},
        {"BtnHouseZuzi", "EdtHouseZuzi", "家屋壁面(日影部分)"},
        {"BtnBuil", "EdtBuil", "ビル壁面"},
        {"BtnBuilZuzi", "EdtBuilZuzi", "ビル壁面(日影部分)"},
        {"BtnTetto", "EdtTetto", "角錐・角柱"},
        {"BtnTettoZuzi", "EdtTettoZuzi", "角錐・角柱(日影部分)"},
        {"BtnHouseRoof", "EdtHouseRoof", "家屋屋根"},
        {"BtnHouseRoofZuzi", "EdtHouseRoofZuzi", "家屋屋根(日影部分)"},
        {"BtnBuilRoof", "EdtBuilRoof", "ビル屋根"},
        {"BtnBuilRoofZuzi", "EdtBuilRoofZuzi", "ビル屋根(日影部分)"},
        {"BtnPoly", "EdtPoly", "多面体"},
        {"BtnPolyZuzi", "EdtPolyZuzi", "多面体(日影部分)"},
        {"BtnTreeLeaves", "EdtTreeLeaves", "樹木の葉"},
        {"BtnTreeLeavesZuzi", "EdtTreeLeavesZuzi", "樹木の葉(日影部分)"},
        {"BtnTreeTrunk", "EdtTreeTrunk", "樹木の幹"},
        {"BtnTreeTrunkZuzi", "EdtTreeTrunkZuzi", "樹木の幹(日影部分)"},
        {"BtnHaikei", "EdtHaikei", "CADデータ"},
        {"BtnHaikeiZuzi", "EdtHaikeiZuzi", "CADデータ(日影部分)"},
        {"BtnH_moni", "EdtH_moni", "反射光検証領域"},
        {"BtnH_moni_zuzi", "EdtH_moni_zuzi", "反射光検証(日影部分)"},
        {"BtnMemo", "EdtMemo", "文字"},
        {"BtnDirection", "EdtDirection", "方角マーク"},
        {"BtnSun", "EdtSun", "太陽"},
        {"BtnSunFrame", "EdtSunFrame", "太陽の枠"},
        {"BtnHaichi", "EdtHaichi", "背景（配置時）"},
        {"ButtonReflection", "EditReflection", "反射光"},
        {"BtnSkyline", "EdtSkyline", "スカイライン"},
        {"ButtonIntersect", "EditIntersect", "重なり物体"},
        {"ButtonSection", "EditSection", "太陽電池設置区画"},
        {"BtnFreeZuzi", "EdtFreeZuzi", "任意形状(日影部分)"},
        {"BtnFree", "EdtFree", "任意形状"},
    }};
    return rows;
}

// True for 21 to 24. Numbers outside the table are not refused here but simply count as not
// hidden.
bool IsHiddenRow(int row) {
    return row >= kFirstHiddenRow && row <= kLastHiddenRow;
}

TColor GetRowColor(const TColorSetting& scheme, int row) {
    const TRowTarget& t = TargetOf(row);
    switch (t.Access) {
    case kSkyline:
        return scheme.GetSkylineColor();
    case kSection:
        return scheme.GetSectionColor();
    case kDirect:
        break;
    }
    // Reached for kDirect alone; the rows with a null Member have returned above.
    return scheme.*t.Member;
}

// The counterpart of GetRowColor: a new kind of access needs its case in both, or a colour read
// from one place would be written to another.
void SetRowColor(TColorSetting& scheme, int row, TColor color) {
    const TRowTarget& t = TargetOf(row);
    switch (t.Access) {
    case kSkyline:
        scheme.SetSkylineColor(color);
        return;
    case kSection:
        scheme.SetSectionColor(color);
        return;
    case kDirect:
        scheme.*t.Member = color;
        return;
    }
}

// Goes row by row instead of assigning the whole scheme, which would also overwrite the colours
// that have no row. The hidden rows are copied like the others.
void CopyRowColors(const TColorSetting& source, TColorSetting& target) {
    for (int row = 0; row < kCadColorRows; ++row) {
        SetRowColor(target, row, GetRowColor(source, row));
    }
}

// Reads base colours and writes only shades and the module frame, so a second call changes nothing
// more. Colours without a shade, such as Site or Sun, stay as they are.
void ApplyAutomaticShade(TColorSetting& s) {
    s.PanelShade = DarkenColor64(s.Panel);
    // Must follow the line above, as it starts from the new shade. With the standard module colour
    // (255, 128, 255) the shade is (191, 64, 191) and the frame (159, 32, 159).
    s.PanelFrame = ShiftColor(s.PanelShade, -32);
    s.HouseWallShade = DarkenColor64(s.HouseWall);
    s.HouseRoofShade = DarkenColor64(s.HouseRoof);
    s.BuildWallShade = DarkenColor64(s.BuildWall);
    s.BuildRoofShade = DarkenColor64(s.BuildRoof);
    s.TowerShade = DarkenColor64(s.Tower);
    s.PolyhedronShade = DarkenColor64(s.Polyhedron);
    s.FreeShade = DarkenColor64(s.Free);
    // A channel already at 0 stays there: the standard leaf (0, 128, 0) gives (0, 64, 0).
    s.TreeLeafShade = DarkenColor64(s.TreeLeaf);
    s.TreeTrunkShade = DarkenColor64(s.TreeTrunk);
    s.CadDataShade = DarkenColor64(s.CadData);
    s.ReflectAreaShade = DarkenColor64(s.ReflectArea);
}

// Sets each of the 36 rows, 23 here and 13 through the automatic shade, so the result does not
// depend on the colours the scheme had before.
void ApplyStandardColors(TColorSetting& s) {
    s.CadBack = kBlueColor;
    s.Site = ColorRGB(0, 255, 255);
    s.Panel = ColorRGB(255, 128, 255);
    for (TColor* white : {&s.HouseWall, &s.HouseRoof, &s.BuildWall, &s.BuildRoof, &s.Tower,
                          &s.Polyhedron, &s.CadData, &s.Memo, &s.PlacingBack}) {
        *white = kWhiteColor;
    }
    // Not part of the loop above, because the skyline colour is reached through its setter and has
    // no member pointer to take.
    s.SetSkylineColor(kWhiteColor);
    s.Free = ColorRGB(64, 255, 64);
    s.TreeLeaf = ColorRGB(0, 128, 0);
    s.TreeTrunk = ColorRGB(128, 0, 0);
    s.ReflectArea = ColorRGB(192, 192, 192);
    s.DirectionMark = kYellowColor;
    s.Sun = ColorRGB(255, 125, 0);
    s.SunFrame = kYellowColor;
    s.ReflectLight = kYellowColor;
    s.Intersect = kBlueColor;
    // Taken from a newly constructed scheme, so the default of the section colour is kept in one
    // place.
    s.SetSectionColor(TColorSetting().GetSectionColor());
    // Has to come last, since the shades are worked out from the base colours just set: the white
    // walls and roofs get (191, 191, 191).
    ApplyAutomaticShade(s);
}

} // namespace Cad::Colors
