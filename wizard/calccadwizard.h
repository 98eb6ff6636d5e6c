#pragma once
// The design wizard's record: the user's inputs (module, mounting kind, roof
// sides, stand layout, building size, reference point; saved with the project
// as its section 15), the wizard's own copies of its PV arrays, houses and
// buildings, a working copy of the site and weather settings, and the working
// values of the project builder.
//
// Units: lengths in metres, angles in degrees, areas in square metres,
// capacities in kilowatts. Coordinates follow the object model: y is held
// negated (the north coordinate with its sign changed), originY included, so
// a position with y = originY - d lies d metres north of the reference point.
// Site outlines and the view window are plan coordinates with y north.
//
// Mounting kinds: 0 gabled, 1 hip, 2 pyramid, 3 shed, 4 hip-and-gable roof of
// a house, 5 house drawn as a roof plan, 6 flat roof (stands on a building),
// 7 facade, 8 ground, 9 building drawn as a flat-roof plan.
//
// Objects made by the wizard carry 0, 1, 2, ... in their group number; every
// other object carries -1. Opening the wizard takes the earlier wizard objects
// out of the project (TakeOverProject), and the builder (BuildProject) puts
// new ones in; both as undoable edits of the document, inside the one undo
// group the document opens around the wizard.
//
// Files: calccadwizard.cpp (lifetime, links, lists), wizardrecord.cpp
// (section 15), wizardtakeover.cpp (the starting state), wizardlayout.cpp
// (arrays on the mounting), wizardhosts.cpp (house, building, site),
// wizardbuilder.cpp (the builder).

#include "core/binfile.h"
#include "core/point.h"
#include "model/pvmodule.h"
#include "model/setubi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Tkage;
class TIV;
class Twatt;
class Tpanel;
class THouse;
class Tbuild;

// One roof side of the wizard: [1] to [4] in the form are the south, north,
// east and west sides.
struct TWizardRoofSide {
    bool checked = false;
    int32_t horizontal = 0; // modules per row
    int32_t vertical = 0;   // rows
    int32_t total = 0;      // modules on the side
    bool operator==(const TWizardRoofSide&) const = default;
};

class TCalcCADWizard {
public:
    // The clamps of the layout: 0.0004 rad away from 0 and from 90 degrees.
    static constexpr double kMinTiltDegrees = 0.02291831180523293;
    static constexpr double kMaxTiltDegrees = 89.97708168819477;
    static constexpr int kMaxRows = 40;
    static constexpr int kMaxModulesPerArray = 400;
    static constexpr int kMaxModuleCount = 160000;
    static constexpr double kMinSpacing = 0.0004;
    // Arrays on a house roof stand 0.1 m above its eaves.
    static constexpr double kRoofArrayHeight = 6.1;
    static constexpr double kEaveHeight = 6.0;

    // Section 15's tags.
    enum : int32_t {
        kTagEstimate = 2,
        kTagMountKind = 3,
        kTagRoofSides = 4,
        kTagLayout = 5,
        kTagOrigin = 6,
        kTagDrawGround = 8,
    };
    enum : int32_t { kTagCountByTotal = 2, kTagSides = 3 };
    enum : int32_t {
        kTagModules = 2,
        kTagStands = 3,
        kTagStandHeights = 4,
        kTagIntervals = 5,
        kTagBuildingSize = 6,
    };

    TCalcCADWizard(Tkage* document, TIV* iv, Twatt* watt);
    ~TCalcCADWizard();
    TCalcCADWizard(const TCalcCADWizard&) = delete;
    TCalcCADWizard& operator=(const TCalcCADWizard&) = delete;

    // The three links, and the document's site settings into setubi.
    void BindDocument(Tkage* document, TIV* iv, Twatt* watt);
    // The persistent inputs (originX to buildingSize) of the source; nothing
    // else changes.
    void CopyInputs(const TCalcCADWizard& source);

    // ---- section 15 (wizardrecord.cpp) ----
    // The record's section list at the file's position; returns the bytes.
    int32_t Write(HBINFILE file) const;
    // The section list from the file's position to the end of the file (the
    // caller hands the section's payload): known sections set their inputs,
    // others are skipped by their length, a missing section or value keeps
    // what the record held, a nested list ends with its enclosing section. A
    // value outside its range is passed over. False when a length pointed
    // beyond what was left; what was read before stays.
    bool Read(HBINFILE file);

    // ---- starting state (wizardtakeover.cpp) ----
    // Fills the record from the project when the wizard opens; every object
    // it takes out goes through the document's undoable delete.
    void TakeOverProject();

    // ---- layout (wizardlayout.cpp) ----
    void LayOutArrays();
    void PlaceArray(int index, int side, int column, int row);
    void TakeHousePlanArrays();
    void TakeBuildingPlanArrays();
    void StoreArraysInHousePlans();
    void StoreArraysInBuildingPlans();
    void ClearPlanArrays();

    // ---- hosts and site (wizardhosts.cpp) ----
    void MakeHouse(int kind);
    void MakeBuilding();
    void MakeFieldSite();
    void MakePlanBuilding();

    // ---- the builder (wizardbuilder.cpp) ----
    // The record's houses and buildings become copies of the form's; the
    // arrays are made anew, so editArrays play no part.
    void BuildProject(const std::vector<Tpanel*>& editArrays,
                      const std::vector<THouse*>& editHouses,
                      const std::vector<Tbuild*>& editBuildings);
    void MakeProject();

    // The module cell: left-right and up-down size of one module with its gap.
    double CellWidth() const;
    double CellDepth() const;
    static bool IsHouseKind(int kind) { return kind >= 0 && kind <= 5; }

    // Raw views of the owned lists, for the services that take them so.
    std::vector<Tpanel*> ArrayPointers() const;
    std::vector<THouse*> HousePointers() const;
    std::vector<Tbuild*> BuildingPointers() const;

    // ---- document links (borrowed) ----
    Tkage* zuzi = nullptr;
    TIV* iv = nullptr;
    Twatt* watt = nullptr;

    // ---- builder working values ----
    double extentX = 0.0, extentY = 0.0;
    double sideWidth = 0.0, sideDepth = 0.0;
    double sideWidth2 = 0.0, sideDepth2 = 0.0;
    int arraySerial = 0, houseSerial = 0, buildingSerial = 0;
    TPoint2 cornerA{0.0, 0.0}, cornerB{0.0, 0.0};
    double fieldHeight = 0.0;
    // Copies of the arrays taken over, which the plan arrays of houses and
    // buildings refer to while they are converted.
    std::vector<std::unique_ptr<Tpanel>> housePlanArrays;
    std::vector<std::unique_ptr<Tpanel>> buildingPlanArrays;

    // ---- module and site ----
    const Tpv* moduleDatabase = nullptr;
    Tsetubi setubi;
    Tpvmodule mainModule;

    // ---- the wizard's objects (owned) ----
    std::vector<std::unique_ptr<Tpanel>> arrays;
    std::vector<std::unique_ptr<THouse>> houses;
    std::vector<std::unique_ptr<Tbuild>> buildings;

    // ---- layout, orientation and wiring (in memory only) ----
    int landscape = 1;
    double pitchHorizontal = 0.0;
    double pitchVertical = 0.0;
    int takenModuleCount = 0;
    int keptModuleCount = 0;
    int wiredModuleCount = 0;
    double azimuth = 0.0;
    double tilt = 30.0;
    int inverterCount = 1;
    int parallelCount = 0;
    int seriesCount = 0;
    std::vector<std::vector<int>> stringLengths;
    std::vector<std::vector<int>> stringLengthsAtStart;
    bool wiringLeftRight = true;
    bool newProject = false;

    // ---- persistent inputs, in this order (CopyInputs, section 15) ----
    double originX = 0.0;
    double originY = 0.0; // held negated
    bool drawGround = true;
    int moduleCount = 0;
    double targetCapacity = 3.0;
    double targetArea = 20.0; // always square metres
    bool estimateByCapacity = true;
    int mountKind = 0;
    bool countByTotal = false;
    std::array<TWizardRoofSide, 4> roofSides{TWizardRoofSide{true, 0, 0, 0}, TWizardRoofSide{},
                                             TWizardRoofSide{}, TWizardRoofSide{}};
    int modulesW = 0;
    int modulesL = 0;
    int standW = 0;
    int standL = 0;
    double standZ = 0.5;
    double standH = 0.0;                            // parapet height
    std::array<double, 3> fInterval{1.0, 2.0, 2.0}; // spacings A, B, C
    bool buildingSizeAuto = true;
    std::array<double, 3> buildingSize{10.0, 10.0, 15.0}; // width, depth, height

private:
    void ResetMainModule();
    // The next free "PV array-NNN" over the document's names and those given
    // in this build.
    std::string NextArrayName(std::vector<std::string>& used) const;
    void TakeModuleFrom(const Tpanel& array);
};
