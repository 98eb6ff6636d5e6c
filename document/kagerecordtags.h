#pragma once
// Tags of the sub-sections of the document's section of the project file.

#include <cstdint>

namespace KageRecord {

enum : int32_t {
    kView = 257,
    kPosition = 258,
    kTime = 259,
    kSun = 263,
    kOldBuildings = 268, // read only: buildings in the older layout
    kPeriod = 269,
    kHouses = 270,
    kFreeShapes = 271,
    kLegacySite = 272,
    kSettingsTexts = 274,
    kPanels = 276,
    kIgnored = 277, // read only
    kTowers = 279,
    kAnnualAlbedo = 280, // read only
    kShadeMode = 281,
    kPolyhedra = 282,
    kOldPrintTexts = 286, // read only
    kBackground = 287,
    kPeriodList = 288,
    kPrintTexts = 289,
    kShadeCurve = 290,
    kBuildings = 291,
    kReportTitles = 292, // read only
    kShadeOption = 293,
    kPicture = 294,
    kAlbedo = 295,
    kMetpvYear = 296,
    kSnowAlbedo = 297,
    kReflectionLoci = 298,
    kTrees = 299,
    kSkylines = 300,
    kViewPoints = 301,
    kHorizon = 302,
    kPeriodAux = 303,
    kSites = 304,
    kSections = 305,
    kGroups = 306,
    kMapTexts = 307,
};

} // namespace KageRecord
