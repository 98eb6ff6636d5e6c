/*
 * Turns a kind id into a new, default-constructed model object, and tells without constructing one
 * whether an id can be built. Both switches list the same ids and must change together, or the
 * test would contradict the creation.
 */
#include "model/factory.h"

#include "model/build.h"
#include "model/free.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/section.h"
#include "model/skyline.h"
#include "model/sun.h"
#include "model/tower.h"
#include "model/tree.h"

namespace Cad::Object {

Tbuttai* CreateButtai(TCadType kind) {
    return CreateButtai(static_cast<int>(kind.Id()));
}

// The caller receives a raw pointer and must take ownership. An id without a case, such as
// CAD_HAIKEI (11), yields null, so check the result before use.
Tbuttai* CreateButtai(int kind) {
    switch (kind) {
    case CAD_BUILDING:
        return new Tbuild();
    case CAD_PANEL:
        return new Tpanel();
    case CAD_HOUSE:
        return new THouse();
    case CAD_FREE:
        return new Tfree();
    case CAD_TETTO:
        return new Ttetto();
    case CAD_POLYHEDRON:
        return new Tpolyhedron();
    case CAD_SUN:
        return new Tsun();
    case CAD_TREE:
        return new TTree();
    case CAD_SKYLINE:
        return new TSkyline();
    case CAD_SECTION:
        return new Cad::TSection();
    default:
        return nullptr;
    }
}

bool IsBuiltKind(int kind) {
    switch (kind) {
    case CAD_BUILDING:
    case CAD_PANEL:
    case CAD_HOUSE:
    case CAD_FREE:
    case CAD_TETTO:
    case CAD_POLYHEDRON:
    case CAD_SUN:
    case CAD_TREE:
    case CAD_SKYLINE:
    case CAD_SECTION:
        return true;
    default:
        return false;
    }
}

} // namespace Cad::Object
