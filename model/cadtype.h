#pragma once
// Kind ids of the model objects, their properties and display names, and sets
// of kind ids for object filters. Plates carry the same ids, plus 2 (shadow
// piece), 3 (site outline), 8 (reflected-light piece), 12 (reflection-monitor
// face) and 13 (height line), which have no object class.

#include <cstdint>
#include <set>
#include <string>

enum TCadKind : int32_t {
    CAD_BUILDING = 0,
    CAD_PANEL = 1,
    CAD_HOUSE = 4,
    CAD_FREE = 5,
    CAD_TETTO = 6,
    CAD_HANSHA_MONI = 8,
    CAD_POLYHEDRON = 9,
    CAD_SUN = 10,
    CAD_HAIKEI = 11,
    CAD_HEIGHT_LINE = 13,
    CAD_TREE = 14,
    CAD_SKYLINE = 15,
    CAD_SECTION = 16,
};

// One kind id and what the rest of the system asks of a kind.
class TCadType {
public:
    TCadType(int32_t id) : id_(id) {} // NOLINT(google-explicit-constructor)
    int32_t Id() const { return id_; }

    // Its plates are shadow casters: all ids but 10, 13 and 15. Asked for
    // every plate at every step of a yield run.
    bool CastsShadow() const { return id_ != 10 && id_ != 13 && id_ != 15; }
    // Taken by the reflected-light check: 0, 4, 5, 6, 9, 14.
    bool CanReflect() const;
    // Taken by the collision test: all ids but 15 and 16.
    bool CanCollide() const;
    // PV arrays mounted on it move and turn with it: 0, 16.
    bool CarriesPanels() const;
    // It has a roof plan that can give its outline: 0, 4, 16.
    bool HasPlan() const;

private:
    int32_t id_;
};

namespace Cad::Object {

// Display name of the kind from the program string table at the time of the
// call; empty for kinds without a name (8, 10, 11 and ids without a class).
std::string GetTypeName(TCadType kind);

// An ordered set of kind ids.
class TTypeList {
public:
    void Add(int32_t id) { ids_.insert(id); }
    bool Contains(int32_t id) const { return ids_.count(id) != 0; }

private:
    std::set<int32_t> ids_;
};

} // namespace Cad::Object

// The display name as the base of new object names.
std::string GetCadTypeName(int32_t id);
