#pragma once
// The pictures of the plan editors' item tools, by their number in the
// editors' image list: each tool has an idle picture and an active one,
// shown while its input runs. The house editor and the building editor use
// their own numbers for the roof and the structures.

class QIcon;

namespace FszToolImages {

constexpr int kModule = 0;
constexpr int kChimneyActive = 13;
constexpr int kChimney = 14;
constexpr int kDormerActive = 20;
constexpr int kDormer = 21;
constexpr int kArea = 22;
constexpr int kModuleActive = 32;
constexpr int kRackActive = 33;
constexpr int kAreaActive = 36;
constexpr int kRoofActive = 37;
constexpr int kRoof = 38;
constexpr int kBuilding = 39;
constexpr int kBuildingActive = 40;
constexpr int kStructure = 41;
constexpr int kStructureActive = 42;

} // namespace FszToolImages

// The picture of an image-list number; a null icon for a number without one.
QIcon FszToolImage(int index);
