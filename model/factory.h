#pragma once
// Makes an empty model object of a kind id without the caller knowing the
// kind's class.
//
// Kinds made: 0 building, 1 PV array, 6 tower, 9 polyhedron, 10 sun, 14 tree,
// 15 skyline, 16 section. Null for every other id: reflection monitors (8) and
// background data (11) are made only by their own dialogs and importers, ids
// 2, 3, 7, 12 and 13 name no class, and houses (4) and free shapes (5) have no
// class in this model yet, so they too give null until their kinds are added
// here. Callers test for null; an unknown id is not an error.

#include "model/cadtype.h"

class Tbuttai;

namespace Cad::Object {

// A new object made by its kind's default constructor, owned by the caller.
Tbuttai* CreateButtai(TCadType kind);
Tbuttai* CreateButtai(int kind);
// Whether CreateButtai makes the kind. Documents carry the sections of kinds
// it does not make (houses, free shapes) as stored bytes.
bool IsBuiltKind(int kind);

} // namespace Cad::Object
