/*
 * Answers what a kind id permits and which name it shows. The property tests compare the bare id,
 * while the name lookup reads the program string table on each call, so a name follows whatever
 * the table holds then.
 */
#include "model/cadtype.h"

#include "localisation/transstring.h"

bool TCadType::CanReflect() const {
    switch (id_) {
    case 0:
    case 4:
    case 5:
    case 6:
    case 9:
    case 14:
        return true;
    default:
        return false;
    }
}

// An exclusion test: an id without an object class, such as 2, passes here, whereas CanReflect
// answers false for it.
bool TCadType::CanCollide() const {
    return id_ != 15 && id_ != 16;
}

bool TCadType::CarriesPanels() const {
    return id_ == 0 || id_ == 16;
}

bool TCadType::HasPlan() const {
    return id_ == 0 || id_ == 4 || id_ == 16;
}

namespace Cad::Object {

std::string GetTypeName(TCadType kind) {
    const auto& items = Translation::TransString().GetVesmiraIni()->Items;
    switch (kind.Id()) {
    case CAD_BUILDING:
        return items.Building;
    case CAD_PANEL:
        return items.Array;
    case CAD_HOUSE:
        return items.House;
    case CAD_FREE:
        return items.Free;
    case CAD_TETTO:
        return items.Tetto;
    case CAD_POLYHEDRON:
        return items.Poly;
    case CAD_TREE:
        return items.Tree;
    case CAD_SKYLINE:
        return items.Skyline;
    case CAD_SECTION:
        return items.Section;
    // CAD_SUN ends here too, although it has an object class.
    default:
        return std::string();
    }
}

} // namespace Cad::Object

std::string GetCadTypeName(int32_t id) {
    return Cad::Object::GetTypeName(TCadType(id));
}
