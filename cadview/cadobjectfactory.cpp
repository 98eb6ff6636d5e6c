/*
 * Picks the inspector adapter that fits an object's dynamic type and builds it from the object.
 * Each adapter's constructor copies the object and publishes its rows, so later edits in the grid
 * touch the copy and not the object passed in. The index travels along unchanged for the change
 * notification.
 */
#include "cadview/cadobjects.h"

#include "model/build.h"
#include "model/free.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/section.h"
#include "model/skyline.h"
#include "model/tower.h"
#include "model/tree.h"

namespace CadInspector {

// The caller owns the result and must be ready for null: a null object fails each cast and ends
// there, as does a kind without a branch. A new kind that derives from a listed one needs its
// branch above that one, or the base's adapter would take it.
std::unique_ptr<TCadObjectButtai> CreateCadObject(const Tbuttai* object, int index) {
    // The order matters where one kind derives from another.
    if (const auto* panel = dynamic_cast<const Tpanel*>(object)) {
        return std::make_unique<TCadObjectPanel>(*panel, index);
    }
    if (const auto* house = dynamic_cast<const THouse*>(object)) {
        return std::make_unique<TCadObjectHouse>(*house, index);
    }
    if (const auto* build = dynamic_cast<const Tbuild*>(object)) {
        return std::make_unique<TCadObjectBuild>(*build, index);
    }
    if (const auto* tower = dynamic_cast<const Ttetto*>(object)) {
        return std::make_unique<TCadObjectTetto>(*tower, index);
    }
    if (const auto* shape = dynamic_cast<const Tfree*>(object)) {
        return std::make_unique<TCadObjectFree>(*shape, index);
    }
    if (const auto* poly = dynamic_cast<const Tpolyhedron*>(object)) {
        return std::make_unique<TCadObjectPoly>(*poly, index);
    }
    if (const auto* tree = dynamic_cast<const TTree*>(object)) {
        return std::make_unique<TCadObjectTree>(*tree, index);
    }
    if (const auto* skyline = dynamic_cast<const TSkyline*>(object)) {
        return std::make_unique<TCadObjectSkyline>(*skyline, index);
    }
    if (const auto* section = dynamic_cast<const Cad::TSection*>(object)) {
        return std::make_unique<TCadObjectSection>(*section, index);
    }
    return nullptr;
}

} // namespace CadInspector
