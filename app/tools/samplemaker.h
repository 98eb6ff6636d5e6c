#pragma once
// The bundled sample projects, built through the document and equipment code
// from the bundled module and inverter databases.

#include <string>

namespace App {

class TApplicationCore;

namespace Samples {

// The station of the bundled TMY3 weather file: its number, name and place.
inline constexpr int kHouseStation = 723170;
inline constexpr const char* kHouseStationName = "GREENSBORO";
inline constexpr double kHouseLatitude = 36.1;
inline constexpr double kHouseLongitude = -79.95;
inline constexpr int kHouseModules = 30;
inline constexpr int kPlantModules = 3000;
inline constexpr int kPlantArrays = 10;
inline constexpr int kFieldModules = 30000;
inline constexpr int kFieldArrays = 100;
// The year the samples' calculation period, output-control calendar and
// cost record name, whenever they are made.
inline constexpr int kSampleYear = 2026;

// Fills the core's open document with the house: a flat-roofed building with
// two arrays of 15 modules on its roof, each array one string of the one
// inverter, a tree and a tower to the south-east, the site at the weather
// file's station. dataFolder holds MODULE.MDL and inverters.inv. Returns an
// empty text, or what could not be found.
std::string MakeHouse(TApplicationCore& core, const std::string& dataFolder);
// The plant at the same site: 3,000 modules on the ground in ten rows of 300,
// each row one inverter, and a hall along the south edge that shades the
// first rows.
std::string MakePlant(TApplicationCore& core, const std::string& dataFolder);
// The roof house at the same site, made through the house dialog in roof-plan
// input and the roof-plan editor as a user makes it: an L-shaped roof of a
// gable main roof and a hip wing, a chimney and a dormer on the south face,
// the modules laid automatically on the south and west faces, wired to one
// inverter of the bundled list whose voltage window the strings fit at the
// coldest hour of the TMY3 year, and a tree that shades the west face in the
// afternoon (roofhousemaker.cpp).
std::string MakeRoofHouse(TApplicationCore& core, const std::string& dataFolder);
// A utility-scale field at the same site, a benchmark input rather than a
// bundled sample: 30,000 modules on the ground in four columns of 25 rows of
// 300, each row one inverter, a hall at the south edge and a line of trees
// along the east and west edges.
std::string MakeField(TApplicationCore& core, const std::string& dataFolder);

} // namespace Samples
} // namespace App
