#include "core/colorsetting.h"

#include "core/programstate.h"
#include "core/recordread.h"
#include "core/sections.h"

namespace {

constexpr TColor kWhite = ColorRGB(255, 255, 255);
constexpr TColor kSilver = ColorRGB(192, 192, 192);
constexpr TColor kBlue = ColorRGB(0, 0, 255);
constexpr TColor kYellow = ColorRGB(255, 255, 0);
constexpr TColor kLime = ColorRGB(0, 255, 0);

constexpr int32_t kReflectAreaTag = 24;
constexpr int32_t kReflectAreaShadeTag = 25;
// Only this edition stores the reflection-check colours.
constexpr int kReflectionEdition = 6;

void ReadColors(HBINFILE file, TColorSetting& target, TColor TColorSetting::*const* members,
                std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        target.*members[i] = static_cast<TColor>(BinReadLong(file));
    }
}

} // namespace

TColorSetting::TColorSetting()
    : GraphAuxLine(kWhite), GraphBack(ColorRGB(210, 255, 210)), Graph(ColorRGB(64, 255, 255)),
      GraphFourth(kLime), GraphAxisTitle(kBlue), GraphScale(ColorRGB(0, 0, 128)), GraphFrame(kBlue),
      CadBack(kBlue), BuildWall(kWhite), BuildWallShade(kSilver), BuildRoof(kWhite),
      BuildRoofShade(kSilver), Panel(ColorRGB(255, 128, 255)), PanelShade(DarkenColor64(Panel)),
      PanelFrame(DarkenColor32(PanelShade)), Site(ColorRGB(0, 255, 255)),
      Free(ColorRGB(64, 255, 64)), FreeShade(DarkenColor64(Free)), DirectionMark(kYellow),
      Memo(kWhite), HouseWall(kWhite), HouseWallShade(kSilver), HouseRoof(kWhite),
      HouseRoofShade(kSilver), Tower(kWhite), TowerShade(kSilver), UnstoredA(ColorRGB(64, 255, 64)),
      UnstoredB(kLime), Polyhedron(kWhite), PolyhedronShade(kSilver), Sun(ColorRGB(255, 125, 0)),
      SunFrame(kYellow), CadData(kWhite), CadDataShade(kSilver), ReflectArea(kSilver),
      ReflectAreaShade(DarkenColor64(ReflectArea)), PlacingBack(kWhite), ReflectLight(kYellow),
      TreeLeaf(ColorRGB(0, 128, 0)), TreeLeafShade(ColorRGB(0, 64, 0)),
      TreeTrunk(ColorRGB(128, 0, 0)), TreeTrunkShade(ColorRGB(64, 0, 0)), Skyline(kWhite),
      Section(ColorRGB(170, 204, 255)), Intersect(kBlue) {}

const std::array<TColorSetting::TStoredColor, 7>& TColorSetting::GraphRecords() {
    static const std::array<TStoredColor, 7> records = {{
        {2, &TColorSetting::GraphAuxLine},
        {3, &TColorSetting::GraphBack},
        {4, &TColorSetting::Graph},
        {5, &TColorSetting::GraphFourth},
        {6, &TColorSetting::GraphAxisTitle},
        {7, &TColorSetting::GraphScale},
        {8, &TColorSetting::GraphFrame},
    }};
    return records;
}

// In tag order, as they are written.
const std::array<TColorSetting::TStoredColor, 36>& TColorSetting::CadRecords() {
    static const std::array<TStoredColor, 36> records = {{
        {2, &TColorSetting::CadBack},
        {3, &TColorSetting::BuildWall},
        {4, &TColorSetting::BuildWallShade},
        {5, &TColorSetting::Panel},
        {6, &TColorSetting::PanelShade},
        {7, &TColorSetting::PanelFrame},
        {8, &TColorSetting::Site},
        {9, &TColorSetting::Free},
        {10, &TColorSetting::FreeShade},
        {11, &TColorSetting::Memo},
        {12, &TColorSetting::HouseWall},
        {13, &TColorSetting::HouseWallShade},
        {14, &TColorSetting::Tower},
        {15, &TColorSetting::TowerShade},
        {16, &TColorSetting::Polyhedron},
        {17, &TColorSetting::PolyhedronShade},
        {18, &TColorSetting::DirectionMark},
        {19, &TColorSetting::Sun},
        {20, &TColorSetting::SunFrame},
        {21, &TColorSetting::CadData},
        {22, &TColorSetting::CadDataShade},
        {23, &TColorSetting::PlacingBack},
        {kReflectAreaTag, &TColorSetting::ReflectArea},
        {kReflectAreaShadeTag, &TColorSetting::ReflectAreaShade},
        {26, &TColorSetting::TreeLeaf},
        {27, &TColorSetting::TreeLeafShade},
        {28, &TColorSetting::TreeTrunk},
        {29, &TColorSetting::TreeTrunkShade},
        {30, &TColorSetting::Skyline},
        {31, &TColorSetting::Intersect},
        {32, &TColorSetting::ReflectLight},
        {33, &TColorSetting::Section},
        {34, &TColorSetting::BuildRoof},
        {35, &TColorSetting::BuildRoofShade},
        {36, &TColorSetting::HouseRoof},
        {37, &TColorSetting::HouseRoofShade},
    }};
    return records;
}

void TColorSetting::WriteGraphColors(HBINFILE file) const {
    TWriteRecord record(file);
    bool first = true;
    for (const TStoredColor& stored : GraphRecords()) {
        if (first) {
            record.Begin(stored.tag);
            first = false;
        } else {
            record.Next(stored.tag);
        }
        BinWriteLong(file, static_cast<int32_t>(this->*stored.member));
    }
    record.End();
}

void TColorSetting::WriteCadColors(HBINFILE file) const {
    const bool withReflection = EditionCode == kReflectionEdition;
    TWriteRecord record(file);
    bool first = true;
    for (const TStoredColor& stored : CadRecords()) {
        if (!withReflection &&
            (stored.tag == kReflectAreaTag || stored.tag == kReflectAreaShadeTag)) {
            continue;
        }
        if (first) {
            record.Begin(stored.tag);
            first = false;
        } else {
            record.Next(stored.tag);
        }
        BinWriteLong(file, static_cast<int32_t>(this->*stored.member));
    }
    record.End();
}

bool TColorSetting::ReadColorSection(HBINFILE file, TColorSetting& target,
                                     const TStoredColor* records, std::size_t count) {
    TColorSetting next = target;
    bool complete = false;
    const bool sound = ReadRecordChecked(
        file,
        [&next, records, count](HBINFILE f, int32_t tag, int32_t) {
            for (std::size_t i = 0; i < count; ++i) {
                if (records[i].tag == tag) {
                    TColor& color = next.*records[i].member;
                    color = static_cast<TColor>(BinReadIntOr(f, static_cast<int32_t>(color)));
                    return;
                }
            }
        },
        &complete);
    if (!sound) {
        return false;
    }
    target = next;
    return complete;
}

bool TColorSetting::ReadGraphColors(HBINFILE file) {
    return ReadColorSection(file, *this, GraphRecords().data(), GraphRecords().size());
}

bool TColorSetting::ReadCadColors(HBINFILE file) {
    return ReadColorSection(file, *this, CadRecords().data(), CadRecords().size());
}

bool TColorSetting::ReadGraphColorsOld(HBINFILE file) {
    static TColor TColorSetting::*const members[] = {
        &TColorSetting::GraphAuxLine, &TColorSetting::GraphBack,      &TColorSetting::Graph,
        &TColorSetting::GraphFourth,  &TColorSetting::GraphAxisTitle, &TColorSetting::GraphScale,
        &TColorSetting::GraphFrame,
    };
    constexpr std::size_t count = sizeof(members) / sizeof(members[0]);
    if (BinRemaining(file) < static_cast<int32_t>(4 * count)) {
        BinSetError(file);
        return false;
    }
    ReadColors(file, *this, members, count);
    return true;
}

bool TColorSetting::ReadCadColorsOld(HBINFILE file) {
    static TColor TColorSetting::*const members[] = {
        &TColorSetting::CadBack,        &TColorSetting::BuildWall,
        &TColorSetting::BuildWallShade, &TColorSetting::Panel,
        &TColorSetting::PanelShade,     &TColorSetting::PanelFrame,
        &TColorSetting::Site,           &TColorSetting::Free,
        &TColorSetting::FreeShade,      &TColorSetting::Memo,
        &TColorSetting::HouseWall,      &TColorSetting::HouseWallShade,
        &TColorSetting::Tower,          &TColorSetting::TowerShade,
        &TColorSetting::Polyhedron,     &TColorSetting::PolyhedronShade,
        &TColorSetting::DirectionMark,  &TColorSetting::Sun,
        &TColorSetting::SunFrame,       &TColorSetting::TreeLeaf,
        &TColorSetting::TreeLeafShade,  &TColorSetting::TreeTrunk,
        &TColorSetting::TreeTrunkShade, &TColorSetting::Skyline,
    };
    constexpr std::size_t count = sizeof(members) / sizeof(members[0]);
    static_assert(count == 24);
    if (BinRemaining(file) < static_cast<int32_t>(4 * count)) {
        BinSetError(file);
        return false;
    }
    ReadColors(file, *this, members, count);
    return true;
}
