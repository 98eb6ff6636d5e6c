/*
 * Checks how the CAD colours are filled in and edited. Two functions overwrite a TColorSetting in
 * place: one sets the standard colours with their shades, the other derives shades from the bases
 * already there. The row functions read, write and copy colours by a row index, and colours
 * outside the rows must stay as they were.
 */
#include "cadview/cadcolorscheme.h"

#include "core/colorsetting.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace cadview_cadcolorscheme_test_file {

namespace {

using namespace Cad::Colors;

TEST(CadColorScheme, StandardColoursGiveTheShadesOfTheirBases) {
    TColorSetting s;
    s.Panel = 0;
    s.TreeLeafShade = 0x123456;
    ApplyStandardColors(s);
    EXPECT_EQ(s.PanelShade, ColorRGB(191, 64, 191));
    EXPECT_EQ(s.PanelFrame, ColorRGB(159, 32, 159));
    for (TColor shade : {s.HouseWallShade, s.HouseRoofShade, s.BuildWallShade, s.BuildRoofShade,
                         s.TowerShade, s.PolyhedronShade, s.CadDataShade}) {
        EXPECT_EQ(shade, ColorRGB(191, 191, 191));
    }
    EXPECT_EQ(s.TreeLeafShade, ColorRGB(0, 64, 0));
    EXPECT_EQ(s.TreeTrunkShade, ColorRGB(64, 0, 0));
    EXPECT_EQ(s.FreeShade, ColorRGB(0, 191, 0));
    EXPECT_EQ(s.ReflectAreaShade, ColorRGB(128, 128, 128));
    EXPECT_EQ(s.GetSectionColor(), ColorRGB(170, 204, 255));
    EXPECT_EQ(s.Sun, ColorRGB(255, 125, 0));
}

TEST(CadColorScheme, AFreshSchemeChangesItsSilverShadesByOneStep) {
    const TColorSetting fresh;
    TColorSetting s;
    ApplyStandardColors(s);
    EXPECT_EQ(fresh.HouseWallShade, ColorRGB(192, 192, 192));
    EXPECT_EQ(s.HouseWallShade, ColorRGB(191, 191, 191));
}

TEST(CadColorScheme, AutomaticShadeOfBlackIsBlackAndFollowsTheNewModuleShade) {
    TColorSetting s;
    s.Tower = 0;
    s.Panel = ColorRGB(40, 100, 200);
    ApplyAutomaticShade(s);
    EXPECT_EQ(s.TowerShade, 0u);
    // Each channel falls by 64 and stops at 0: 40 gives 0, 100 gives 36, 200 gives 136. The frame
    // falls by 96, so 100 gives 4 and 200 gives 104.
    EXPECT_EQ(s.PanelShade, ColorRGB(0, 36, 136));
    EXPECT_EQ(s.PanelFrame, ColorRGB(0, 4, 104));
}

TEST(CadColorScheme, RowsReachEveryEditedColourOnceAndNothingElse) {
    const auto& rows = CadColorRows();
    std::set<std::string> names;
    for (const TCadColorRow& r : rows) {
        names.insert(r.Button);
        names.insert(r.Swatch);
    }
    // Each row adds two names and the set drops duplicates, so 72 needs at least 36 rows.
    EXPECT_EQ(names.size(), 72u);
    EXPECT_STREQ(rows[0].Caption, "背景");
    EXPECT_STREQ(rows[35].Button, "BtnFree");
    EXPECT_TRUE(IsHiddenRow(21));
    EXPECT_TRUE(IsHiddenRow(24));
    EXPECT_FALSE(IsHiddenRow(20));
    EXPECT_FALSE(IsHiddenRow(25));

    // Each row writes its own colour.
    TColorSetting s;
    // All rows are written before the first is read back; if two rows shared a field, the earlier
    // one would return the later one's value.
    for (int row = 0; row < kCadColorRows; ++row) {
        SetRowColor(s, row, static_cast<TColor>(0x010000 + row));
    }
    for (int row = 0; row < kCadColorRows; ++row) {
        EXPECT_EQ(GetRowColor(s, row), static_cast<TColor>(0x010000 + row)) << row;
    }
    EXPECT_EQ(GetRowColor(s, 31), s.GetSkylineColor());
    EXPECT_EQ(GetRowColor(s, 33), s.GetSectionColor());
    // Colours the dialog does not show are left alone.
    const TColorSetting fresh;
    EXPECT_EQ(s.GraphBack, fresh.GraphBack);
    EXPECT_EQ(s.UnstoredA, fresh.UnstoredA);
    // Row 35 is the last, so 36 is the first index past the end and must throw.
    EXPECT_THROW(GetRowColor(s, 36), std::out_of_range);
}

TEST(CadColorScheme, CopyingTheRowsLeavesTheOtherColours) {
    TColorSetting source;
    ApplyStandardColors(source);
    // A marker in a colour without a row: it must not reach the target.
    source.GraphBack = 1;
    TColorSetting target;
    target.Panel = 7;
    CopyRowColors(source, target);
    EXPECT_EQ(target.Panel, source.Panel);
    EXPECT_EQ(target.PanelFrame, source.PanelFrame);
    EXPECT_NE(target.GraphBack, 1u);
}

} // namespace

}  // namespace cadview_cadcolorscheme_test_file
