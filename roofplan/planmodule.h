#pragma once
// One module cell of a roof-plan module array: its link to the 3D array, its
// column and row, and its outlines, built on demand and owned by the cell.

#include "geometry/plate.h"

#include <cstdint>
#include <memory>

class TPlanModule {
public:
    // link values: an empty cell, and a module not yet converted to a 3D array.
    static constexpr int32_t kEmpty = -1;
    static constexpr int32_t kNotConverted = 30000;

    // kEmpty, kNotConverted or the module's index in the 3D array made by the
    // last conversion.
    int32_t link = kEmpty;
    int32_t col = -1; // roof arrays: half-module steps; racks: modules
    int32_t row = -1;
    std::unique_ptr<Tplate> model_plate; // module outline for the 3D model
    std::unique_ptr<Tplate> plan_plate;  // cell outline on the plan, z on the face
    std::unique_ptr<Tplate> check_plate; // tested against the face's areas
    std::unique_ptr<Tplate> face_plate;  // cell outline in the face frame

    TPlanModule() = default;
    TPlanModule(const TPlanModule& other) { Assign(other); }
    TPlanModule& operator=(const TPlanModule& other) {
        Assign(other);
        return *this;
    }

    bool IsUsed() const { return link >= 0; }
    // Empty, plates freed.
    void Clear();
    // A copy with plates of its own; a plate this cell has is reused.
    void Assign(const TPlanModule& other);
    static void Swap(TPlanModule& a, TPlanModule& b);
};
