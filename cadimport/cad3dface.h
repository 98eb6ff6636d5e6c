#pragma once
// A 3D face of imported CAD data: four corners (the fourth repeats the third
// for a triangle) and the invisible-edge bits 1, 2, 4, 8 of its four edges.
// The faces become background data sets; the kind stays -1.

#include "cadimport/caditem.h"
#include "cadimport/dxfcolor.h"
#include "core/point.h"

#include <array>
#include <cstdint>

class T3Dface : public TItem {
public:
    enum : int32_t {
        kTagCorner = 3,
        kTagEdgeFlags = 4,
    };
    static constexpr int kCornerCount = 4;
    static constexpr int32_t kMaxEdgeFlags = 15;

    T3Dface() { Reset(); }

    // Item reset, every corner coordinate 1e-10, edge flags 0.
    void Reset();

    // i from 0 to 3.
    const TPoint3& Corner(int i) const { return corners_[static_cast<std::size_t>(i)]; }
    void SetCorner(int i, const TPoint3& p) { corners_[static_cast<std::size_t>(i)] = p; }
    int32_t GetEdgeFlags() const { return edgeFlags_; }
    // Values above 15 are ignored.
    void SetEdgeFlags(int32_t value);

    // The record: 2 item part, four fields 3 (one corner each, three 32-bit
    // floats, in corner order), 4 edge flags. Read resets first; corner fields
    // beyond the fourth and edge flags above 15 are ignored.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    // A DXF 3DFACE on the face's layer in its colour, the corners in drawing
    // units; nothing while the drawing unit is not positive.
    void WriteDxf(HBINFILE file, const DxfSettings& settings) const;

private:
    std::array<TPoint3, kCornerCount> corners_;
    int32_t edgeFlags_ = 0;
};
