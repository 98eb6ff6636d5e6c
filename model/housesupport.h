#pragma once
// What the plate assembly and the placement edits ask of a house (kind 4):
// its eaves geometry, its roof faces and the module arrays of its roof plan.
// The house kind implements this interface beside Tbuttai; an object of kind 4
// that does not is treated as a house without roof faces or module arrays.

#include <cstdint>
#include <vector>

class Tbuttai;
class Tplate;

class THouseSupport {
public:
    virtual ~THouseSupport() = default;

    // Metres, default 6.0.
    virtual double GetWallHeight() const = 0;
    // The eaves overhang that separates the roof length from the house depth;
    // metres, default 0.6.
    virtual double GetEavesOverhang() const = 0;
    // The main roof slope in radians, default 30 degrees.
    virtual double GetMainRoofSlope() const = 0;

    // The first roof plate whose outline, seen from above, encloses the plan
    // point (x, y as GetPosition gives them); null when none does. The plate is
    // the house's own, valid until its next rebuild.
    virtual const Tplate* FindRoofPlateAt(double x, double y) const = 0;

    // Module array number item of the house's roof plan: its module count, the
    // module plates of its used cells in cell order (the house's own, valid
    // until its next rebuild) and the index of the roof face it lies on. False
    // when the plan has no such array.
    virtual bool GetRoofModuleArray(int32_t item, int32_t& moduleCount,
                                    std::vector<const Tplate*>& modulePlates,
                                    int32_t& roofFace) const = 0;
};

// The object's house interface when it is a house that has one, else null.
const THouseSupport* AsHouseSupport(const Tbuttai* object);

// The base height at which the eaves of a roof of this slope and overhang
// clear the ground above walls of this height: tan(slope) x overhang - wall
// height when the drop below the eaves exceeds the walls, else 0.
double EavesBaseHeight(double roofSlope, double eavesOverhang, double wallHeight);
