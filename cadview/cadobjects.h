#pragma once
// The objects through which the property inspector edits model objects: each
// adapter holds its own copy of one document object and the object's index in
// the document's object list, and publishes the copy's values as properties
// (Inspector::TInspectable) in row order, the common rows first. Units are
// fixed whatever the program's length unit: metres, degrees, module pitches in
// millimetres. Setters go through the copy's own setters, which ignore, fold
// or clamp values outside their range; the document sees nothing until the
// inspector puts the copy in place of the object at the index.

#include "core/inspect.h"

#include <functional>
#include <memory>
#include <string>

class Tbuild;
class Tbuttai;
class Tfree;
class THouse;
class Tpanel;
class Tpolyhedron;
class TSkyline;
class Ttetto;
class TTree;
namespace Cad {
class TSection;
}

namespace CadInspector {

class TCadObjectBase : public Inspector::TInspectable {
public:
    virtual std::string GetName() const = 0;
    virtual double GetX() const = 0;
    virtual double GetY() const = 0;
    virtual double GetZ() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetX(double x) = 0;
    virtual void SetY(double y) = 0;
    virtual void SetZ(double z) = 0;
};

class TCadObjectButtai : public TCadObjectBase {
public:
    // Called after Name, X, Y, Z, NameVisible or ReflectionCheckEnabled was
    // written, with the adapter, its copy and the index.
    using TChange = std::function<void(TCadObjectButtai* data, Tbuttai* copy, int index)>;
    TChange OnChange;

    // Longer names are cut to their first 20 bytes in the ANSI code page; a
    // character is never split.
    static constexpr std::size_t kMaxNameBytes = 20;

    ~TCadObjectButtai() override;

    Tbuttai* GetButtai() const { return copy_.get(); }
    int GetIndex() const { return index_; }

    std::string GetName() const override;
    // The position as the user sees it: y north (the model stores it negated).
    double GetX() const override;
    double GetY() const override;
    double GetZ() const override;
    void SetName(const std::string& name) override;
    void SetX(double x) override;
    void SetY(double y) override;
    // A negative base height is stored as 0 by the kind's SetPosition.
    void SetZ(double z) override;
    bool GetNameVisible() const;
    bool GetReflectionCheckEnabled() const;
    bool GetIsOwnColor() const;
    void SetNameVisible(bool visible);
    void SetReflectionCheckEnabled(bool enabled);
    void SetIsOwnColor(bool own);

protected:
    // Which of the common rows a kind publishes.
    enum TCommonRows : int {
        kRowsNameXY = 0,
        kRowZ = 1,
        kRowReflection = 2,
    };

    TCadObjectButtai(std::unique_ptr<Tbuttai> copy, int index);
    // Name, X, Y, (Z), NameVisible, IsOwnColor, (ReflectionCheckEnabled).
    void PublishCommon(int rows);
    // A colour row whose setter also sets the copy's own-colour flag.
    void PublishOwnColor(const std::string& name, TColor& colour);
    // Direction shown and stored negated (buildings, sections, towers) or as
    // stored (PV arrays, polyhedra); the model ignores or folds the value.
    void PublishDirection(bool negated);

private:
    void Changed();

    std::unique_ptr<Tbuttai> copy_;
    int index_;
};

class TCadObjectBuild : public TCadObjectButtai {
public:
    TCadObjectBuild(const Tbuild& object, int index);
    std::string ClassName() const override { return "TCadObjectBuild"; }
};

class TCadObjectFree : public TCadObjectButtai {
public:
    TCadObjectFree(const Tfree& object, int index);
    std::string ClassName() const override { return "TCadObjectFree"; }
};

class TCadObjectHouse : public TCadObjectButtai {
public:
    TCadObjectHouse(const THouse& object, int index);
    std::string ClassName() const override { return "TCadObjectHouse"; }
};

class TCadObjectPanel : public TCadObjectButtai {
public:
    TCadObjectPanel(const Tpanel& object, int index);
    std::string ClassName() const override { return "TCadObjectPanel"; }

private:
    Tpanel& Panel() const;
    bool Allows(int32_t option) const;
};

class TCadObjectPoly : public TCadObjectButtai {
public:
    TCadObjectPoly(const Tpolyhedron& object, int index);
    std::string ClassName() const override { return "TCadObjectPoly"; }
};

class TCadObjectSection : public TCadObjectButtai {
public:
    TCadObjectSection(const Cad::TSection& object, int index);
    std::string ClassName() const override { return "TCadObjectSection"; }
};

class TCadObjectSkyline : public TCadObjectButtai {
public:
    TCadObjectSkyline(const TSkyline& object, int index);
    std::string ClassName() const override { return "TCadObjectSkyline"; }
};

class TCadObjectTetto : public TCadObjectButtai {
public:
    TCadObjectTetto(const Ttetto& object, int index);
    std::string ClassName() const override { return "TCadObjectTetto"; }
};

class TCadObjectTree : public TCadObjectButtai {
public:
    TCadObjectTree(const TTree& object, int index);
    std::string ClassName() const override { return "TCadObjectTree"; }
};

// The adapter of the object's kind, tested in the order PV array, house,
// building, tower, free shape, polyhedron, tree, skyline, section; null for
// any other kind (houses have no adapter in this program yet).
std::unique_ptr<TCadObjectButtai> CreateCadObject(const Tbuttai* object, int index);

} // namespace CadInspector
