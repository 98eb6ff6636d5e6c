#pragma once
// Makes an empty model object of a kind id without the caller knowing the
// kind's class.
//
// Kinds made: 0 building, 1 PV array, 4 house, 5 free shape, 6 tower, 9
// polyhedron, 10 sun, 14 tree, 15 skyline, 16 section. Null for every other
// id: check areas (8) live in their hosts' lists and background data (11) is
// made only by its own dialogs and importers, and ids 2, 3, 7, 12 and 13 name
// no class. Callers test for null; an unknown id is not an error.

#include "model/cadtype.h"

class Tbuttai;

namespace Cad::Object {

// A new object made by its kind's default constructor, owned by the caller.
Tbuttai* CreateButtai(TCadType kind);
Tbuttai* CreateButtai(int kind);
// Whether CreateButtai makes the kind.
bool IsBuiltKind(int kind);

} // namespace Cad::Object
