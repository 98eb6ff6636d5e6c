#pragma once
// The user's colour scheme: the colours of the result graphs and of every kind
// of object in the CAD view, most with a darker colour for the shaded side. It
// is stored in the settings file as two tagged sections.

#include "core/binfile.h"
#include "core/color.h"

#include <array>
#include <cstdint>

class TColorSetting {
public:
    // Graph colours.
    TColor GraphAuxLine;   // 補助線
    TColor GraphBack;      // 背景
    TColor Graph;          // グラフ
    TColor GraphFourth;    // not edited
    TColor GraphAxisTitle; // 軸題
    TColor GraphScale;     // 目盛
    TColor GraphFrame;     // 枠

    // CAD colours; a ...Shade colour is the shaded side of the one before it.
    TColor CadBack;
    TColor BuildWall;
    TColor BuildWallShade;
    TColor BuildRoof;
    TColor BuildRoofShade;
    TColor Panel;
    TColor PanelShade;
    TColor PanelFrame;
    TColor Site;
    TColor Free;
    TColor FreeShade;
    TColor DirectionMark;
    TColor Memo;
    TColor HouseWall;
    TColor HouseWallShade;
    TColor HouseRoof;
    TColor HouseRoofShade;
    TColor Tower;
    TColor TowerShade;
    TColor UnstoredA; // set by the constructor only; neither edited nor stored
    TColor UnstoredB;
    TColor Polyhedron;
    TColor PolyhedronShade;
    TColor Sun;
    TColor SunFrame;
    TColor CadData;
    TColor CadDataShade;
    TColor ReflectArea;
    TColor ReflectAreaShade;
    TColor PlacingBack;
    TColor ReflectLight;
    TColor TreeLeaf;
    TColor TreeLeafShade;
    TColor TreeTrunk;
    TColor TreeTrunkShade;

private:
    TColor Skyline;
    TColor Section;

public:
    TColor Intersect;

    TColorSetting();

    TColor GetSkylineColor() const { return Skyline; }
    void SetSkylineColor(TColor color) { Skyline = color; }
    TColor GetSectionColor() const { return Section; }
    void SetSectionColor(TColor color) { Section = color; }

    // The two sections of the settings file. The reflection-check colours are
    // written only by edition 6.
    void WriteGraphColors(HBINFILE file) const;
    void WriteCadColors(HBINFILE file) const;
    // Colours without a record keep their values. True when the section was read
    // to its end; a damaged section changes nothing.
    bool ReadGraphColors(HBINFILE file);
    bool ReadCadColors(HBINFILE file);
    // The untagged form of older settings files: 7 and 24 colours in a row.
    // False, and nothing changed, when the file is too short.
    bool ReadGraphColorsOld(HBINFILE file);
    bool ReadCadColorsOld(HBINFILE file);

private:
    struct TStoredColor {
        int32_t tag;
        TColor TColorSetting::*member;
    };
    static const std::array<TStoredColor, 7>& GraphRecords();
    static const std::array<TStoredColor, 36>& CadRecords();
    static bool ReadColorSection(HBINFILE file, TColorSetting& target, const TStoredColor* records,
                                 std::size_t count);
};
