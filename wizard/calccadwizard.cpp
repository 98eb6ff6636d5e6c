/*
 * Sets up the wizard's record, links it to a document, copies the user's inputs between records
 * and turns a module's sizes into the layout's grid cell. Construction sets the sample module and
 * then binds; BindDocument can be called again later.
 */
#include "wizard/calccadwizard.h"

#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/house.h"
#include "model/namemaker.h"
#include "model/panel.h"

TCalcCADWizard::TCalcCADWizard(Tkage* document, TIV* calculator, Twatt* engine) {
    ResetMainModule();
    BindDocument(document, calculator, engine);
}

// Defined here, where Tpanel, THouse and Tbuild are complete types, because deleting through
// unique_ptr needs them.
TCalcCADWizard::~TCalcCADWizard() = default;

void TCalcCADWizard::BindDocument(Tkage* document, TIV* calculator, Twatt* engine) {
    zuzi = document;
    iv = calculator;
    watt = engine;
    // setubi is a copy, so later changes in the document reach it only through another bind; a
    // null document leaves the old copy.
    if (zuzi) {
        setubi = zuzi->GetSetubi();
    }
}

void TCalcCADWizard::CopyInputs(const TCalcCADWizard& source) {
    // Copied member by member: a new persistent input must be added here or the target keeps its
    // old value.
    originX = source.originX;
    originY = source.originY;
    drawGround = source.drawGround;
    moduleCount = source.moduleCount;
    targetCapacity = source.targetCapacity;
    targetArea = source.targetArea;
    estimateByCapacity = source.estimateByCapacity;
    mountKind = source.mountKind;
    countByTotal = source.countByTotal;
    roofSides = source.roofSides;
    modulesW = source.modulesW;
    modulesL = source.modulesL;
    standW = source.standW;
    standL = source.standL;
    standZ = source.standZ;
    standH = source.standH;
    fInterval = source.fInterval;
    buildingSizeAuto = source.buildingSizeAuto;
    buildingSize = source.buildingSize;
}

void TCalcCADWizard::ResetMainModule() {
    mainModule.Clear();
    mainModule.Maker = "sample";
    mainModule.Model = "sample_1";
}

double TCalcCADWizard::CellWidth() const {
    // Module sides are in millimetres, the gap in metres: a long side of 1650 laid across with a
    // gap of 0.02 gives 1.67.
    const double across = landscape == 1 ? mainModule.LongSide : mainModule.ShortSide;
    return across * 0.001 + pitchHorizontal;
}

double TCalcCADWizard::CellDepth() const {
    const double along = landscape == 1 ? mainModule.ShortSide : mainModule.LongSide;
    return along * 0.001 + pitchVertical;
}

namespace {

template <class T> std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<T*> pointers;
    pointers.reserve(list.size());
    for (const auto& element : list) {
        // The list keeps ownership, so a pointer lasts only as long as its element.
        pointers.push_back(element.get());
    }
    return pointers;
}

} // namespace

std::vector<Tpanel*> TCalcCADWizard::ArrayPointers() const {
    return Pointers(arrays);
}

std::vector<THouse*> TCalcCADWizard::HousePointers() const {
    return Pointers(houses);
}

std::vector<Tbuild*> TCalcCADWizard::BuildingPointers() const {
    return Pointers(buildings);
}

std::string TCalcCADWizard::NextArrayName(std::vector<std::string>& used) const {
    const std::string name =
        TButtaiNameMaker(used, Translation::TransString().GetVesmiraIni()->Items.Array, 1)
            .GetName();
    // Recording the name keeps the next call with the same list from giving it again.
    used.push_back(name);
    return name;
}

void TCalcCADWizard::TakeModuleFrom(const Tpanel& array) {
    mainModule = array.Module;
    pitchHorizontal = array.PitchHorizontal;
    pitchVertical = array.PitchVertical;
    tilt = array.Tilt;
    landscape = array.ModuleOrientation == YOKO ? 1 : 0;
}
