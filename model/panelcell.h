#pragma once
// One module cell of a PV array: the module's wiring, its place in the layout
// grid, an exclusion flag and the shade of the current shade step. Every array
// owns 400 cells; the first GetModuleCount of them are in use.

#include "core/binfile.h"
#include "core/point.h"
#include "core/sections.h"
#include "geometry/projection.h"

#include <array>
#include <cstdint>
#include <memory>

class Tplate;
struct TModuleShadeContext;

// Sample points per side of a module and per module.
constexpr int ModuleSampleGridWidth = 10;
constexpr int ModuleSampleCellCount = ModuleSampleGridWidth * ModuleSampleGridWidth;

// The view turn into a module plate's own plane and the plate's centre there,
// with the plate points they were worked out from.
struct TModuleFrame {
    static constexpr int kMaxPoints = 8;
    int count = -1; // not worked out
    std::array<TPoint3, kMaxPoints> points{};
    TViewTurn turn{0.0, 0.0};
    double cx = 0.0;
    double cy = 0.0;
};

class Tmodule {
public:
    enum : int32_t {
        kTagWiring = 2,
        kTagGrid = 3,
        kTagAux = 4,
    };

    Tmodule() { Clear(); }
    Tmodule(const Tmodule& other) { Assign(other); }
    Tmodule& operator=(const Tmodule& other) {
        Assign(other);
        return *this;
    }
    ~Tmodule() = default;

    // Every field to its cleared value; the sample grid is freed.
    void Clear();
    // Every field; the sample grid follows the other's (allocated, copied or freed).
    void Assign(const Tmodule& other);
    // Circuit, string, position, the fourth wiring number and the exclusion.
    void CopyWiring(const Tmodule& other);

    // Wired when both the string and the position in it are set.
    bool IsWired() const { return StringIndex >= 0 && StringPosition >= 0; }

    // Sets the shade marks for the shadow plate on this cell's module plate
    // (mode 0 the centre, 1 and 3 the sample grid). The context holds the
    // working copy and the containment test's edges; the shadow plate itself
    // is not changed.
    void SampleShadow(const Tplate& modulePlate, const Tplate& shadowPlate, int mode, double width,
                      double height, TModuleShadeContext& context);

    // A zeroed grid when the cell has none. The caller may write to it: the
    // grid counts as marked until the array's next ClearShade.
    int32_t* EnsureSampleGrid();
    // The same for a writer that sets GridMarked itself when it marks.
    int32_t* PrepareSampleGrid();
    // The stored cell: its wiring and grid place, not its shade. Write returns
    // the bytes written.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    int32_t StringPosition = -1;
    int32_t StringIndex = -1;
    int32_t CircuitIndex = -1;
    int32_t WiringAux = 1;
    bool Excluded = false;
    int32_t Column = 0;
    int32_t Row = 0; // 0 = lowest row
    int32_t HalfColumn = 0;
    bool Shaded = false;
    double ShadeRate = 0.0;
    // ModuleSampleCellCount entries or none; entry c + 10 k is column c, row k.
    // Written through EnsureSampleGrid or PrepareSampleGrid only.
    std::unique_ptr<int32_t[]> SampleGrid;
    // False when every entry of the grid is known to be 0: ClearShade zeroes
    // only the grids that may hold marks.
    bool GridMarked = false;
    // The frame of the module plate last sampled, kept from step to step;
    // not copied, as it is remade from the plate whenever the points differ.
    std::unique_ptr<TModuleFrame> Frame;
};
