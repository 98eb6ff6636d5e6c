#pragma once
// Shared pieces of the container tests: a house of the tests (kind 4 with the
// house interface), objects that report their destruction, and builders of
// PV arrays, buildings and towers at given places.

#include "core/command.h"
#include "core/sharedptr.h"
#include "geometry/plate.h"
#include "model/build.h"
#include "model/buttai.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "model/housesupport.h"
#include "model/panel.h"
#include "model/placement.h"
#include "model/section.h"
#include "model/tower.h"
#include "model/tree.h"

#include <memory>
#include <string>
#include <vector>

namespace mgr_test {

// A horizontal or sloped quadrilateral in the internal frame (y negated).
inline Tplate Quad(const TPoint3& a, const TPoint3& b, const TPoint3& c, const TPoint3& d) {
    Tplate plate;
    plate.SetPointCount(4);
    plate.SetPoint(0, a);
    plate.SetPoint(1, b);
    plate.SetPoint(2, c);
    plate.SetPoint(3, d);
    plate.CopyPointsToView(false);
    return plate;
}

// A house of the tests over the user-frame square 0..10 x 0..10: one roof
// plate rising from 6 m at user y = 0 to 11 m at user y = 10, and a roof-plan
// module array (item 0) of ModulePlateCount plates on roof face 0.
class TTestHouse : public Tbuttai, public THouseSupport {
public:
    int GetCadType() const override { return CAD_HOUSE; }
    Tbuttai& Assign(const Tbuttai* source) override {
        CopyBase(*source);
        if (const auto* house = dynamic_cast<const TTestHouse*>(source)) {
            WallHeight = house->WallHeight;
            EavesOverhang = house->EavesOverhang;
            RoofSlope = house->RoofSlope;
            ModulePlateCount = house->ModulePlateCount;
        }
        return *this;
    }
    double GetTopHeight() const override { return Z + 11.0; }
    int MakePlates(int, const TColorSetting*) override {
        SetPlateCount(1);
        Plates[0].CopyFrom(Quad(TPoint3(0, 0, Z + 6), TPoint3(10, 0, Z + 6),
                                TPoint3(10, -10, Z + 11), TPoint3(0, -10, Z + 11)));
        Plates[0].owner = this;
        modulePlates_.clear();
        for (int i = 0; i < ModulePlateCount; ++i) {
            const double x = 1.0 + 2.0 * i;
            modulePlates_.push_back(Quad(TPoint3(x, -1, Z + 6.5), TPoint3(x + 1, -1, Z + 6.5),
                                         TPoint3(x + 1, -2, Z + 7), TPoint3(x, -2, Z + 7)));
        }
        return PlateCount;
    }

    double GetWallHeight() const override { return WallHeight; }
    double GetEavesOverhang() const override { return EavesOverhang; }
    double GetMainRoofSlope() const override { return RoofSlope; }
    const Tplate* FindRoofPlateAt(double x, double y) const override {
        if (PlateCount > 0 && PlateEnclosesPoint(x, -y, Plates[0])) {
            return &Plates[0];
        }
        return nullptr;
    }
    bool GetRoofModuleArray(int32_t item, int32_t& moduleCount, std::vector<const Tplate*>& plates,
                            int32_t& roofFace) const override {
        if (item != 0) {
            return false;
        }
        moduleCount = static_cast<int32_t>(modulePlates_.size());
        plates.clear();
        for (const Tplate& p : modulePlates_) {
            plates.push_back(&p);
        }
        roofFace = 0;
        return true;
    }

    double WallHeight = 6.0;
    double EavesOverhang = 0.6;
    double RoofSlope = 0.5235987755982988; // 30 degrees
    int ModulePlateCount = 3;

private:
    std::vector<Tplate> modulePlates_;
};

// A tree that sets a flag when it is destroyed.
class TTrackedTree : public TTree {
public:
    explicit TTrackedTree(bool* destroyed) : destroyed_(destroyed) {}
    ~TTrackedTree() override {
        if (destroyed_) {
            *destroyed_ = true;
        }
    }

private:
    bool* destroyed_;
};

// An 8 m square building of the height with its base point at (x, y).
inline Tbuild* NewBuilding(double x, double y, double height) {
    auto* b = new Tbuild();
    b->SetDefaultShape();
    b->SetHeight(height);
    b->SetPosition(TPoint3(x, y, 0.0));
    return b;
}

inline Ttetto* NewTower(double x, double y, double height) {
    auto* t = new Ttetto();
    t->SetDefaultShape();
    t->SetHeight(height);
    t->SetPosition(TPoint3(x, y, 0.0));
    return t;
}

// A 2 x 1 array of 1.0 x 1.6 m modules at the user-frame point, on the host id.
inline Tpanel* NewPanel(double x, double y, double z, int32_t hostId = -1) {
    auto* p = new Tpanel();
    p->ArrayShape = PANEL_KUKEI;
    p->ModuleNumberHorizontal = 2;
    p->ModuleNumberVertical = 1;
    p->ModuleWidth = 1.0;
    p->ModuleHeight = 1.6;
    p->SetPosition(TPoint3(x, y, z));
    p->HostId = hostId;
    return p;
}

// Every module in use wired into string 0 of circuit circuit.
inline void Wire(Tpanel& panel, int32_t circuit) {
    for (int i = 0; i < panel.GetModuleCount(); ++i) {
        panel.Cell(i).CircuitIndex = circuit;
        panel.Cell(i).StringIndex = 0;
        panel.Cell(i).StringPosition = i;
    }
}

// A container on a history that keeps its steps.
class TManagerWithHistory {
public:
    TManagerWithHistory() : history(new Dvk::Command::TComManager()) {
        manager.SetExecutor(history);
    }
    Dvk::Command::TComExecutor& History() { return *history; }

    Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComExecutor> history;
    TButtaiManager manager;
};

// Rebuilds the plates of every listed object (the settle operations read them).
inline void MakeAllPlates(TButtaiManager& manager) {
    for (int i = 0; i < manager.Count(); ++i) {
        manager.At(i)->MakePlates(i, nullptr);
    }
}

} // namespace mgr_test
