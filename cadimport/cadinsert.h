#pragma once
// A placed copy of a block (kind 0, DXF INSERT) or a dimension drawn through
// its block (kind 1, DXF DIMENSION): the block by its position in the owner's
// block list, and the placement (offset, x and y scale, angle in degrees).
//
// Blocks may insert themselves, directly or through other blocks. Drawing and
// expansion therefore keep the path of blocks being placed: an insert whose
// block is already on it, or that would nest deeper than kMaxInsertDepth, is
// left out, so such a drawing ends.

#include "cadimport/caditem.h"
#include "core/point.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TBlock;
class TCanvas;
class TCircle;
class TDrawInfo;
class TDvkCanvas;
class TSen;

using TBlockList = std::vector<std::unique_ptr<TBlock>>;

// The plan editor's selection: what is selected, by class code and index.
struct TCadSelection {
    bool Active = false;
    int ClassCode = 0;
    int Index = 0;
};
// The class code of the items of a plan's DXF underlay.
constexpr int kSelectionClassDxf = 12;

class TInsert : public TItem {
public:
    enum : int32_t {
        kTagPlacement = 3,
        kTagSpare = 4,
        kTagBlockIndex = 5,
    };
    // Fields of the placement sub-record.
    enum : int32_t {
        kTagOffset = 2,
        kTagScale = 3,
        kTagAngle = 4,
    };
    // Blocks placed inside blocks nest at most this deep.
    static constexpr int kMaxInsertDepth = 16;
    // An expansion enters at most this many inserts and places at most this
    // many items together: blocks that insert other blocks many times over
    // would otherwise multiply without bound within the depth.
    static constexpr std::size_t kMaxExpandSteps = 250000;

    TInsert() { Reset(); }

    // Item reset, block number -1, block index -1, no block; the placement stays.
    void Reset();

    // When 0 <= block index < the list's size, the block becomes that entry.
    void FindBlock(const TBlockList& blocks);

    // This insert inside the outer one: offsets added, scales multiplied,
    // angles added (the outer placement does not move this offset).
    void Combine(const TInsert& outer);

    // Draws the block's texts, circles, lines and inserts placed by this
    // insert; nothing without a block. The block's items are not changed.
    // At most kMaxExpandSteps inserts entered and items drawn.
    void Draw(TCanvas& canvas, TDvkCanvas& dvkCanvas, const TDrawInfo& view,
              const TCadSelection& selection) const;
    // The same with the steps left (inserts entered, items drawn) counted
    // down across several inserts: nothing more once they are spent.
    void Draw(TCanvas& canvas, TDvkCanvas& dvkCanvas, const TDrawInfo& view,
              const TCadSelection& selection, std::size_t& steps) const;

    // The record: 2 item part, 3 placement (2 offset, 3 scale: two 32-bit
    // floats each; 4 angle, double), 4 spare, 5 block index. Read resets
    // first; the placement reader starts from offset (0, 0), scale (1, 1),
    // angle 0.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    TPoint2 Offset{0.0, 0.0};
    TPoint2 Scale{1.0, 1.0};
    double Angle = 0.0; // degrees
    int32_t Spare = 0;  // kept in the record only
    int32_t BlockIndex = -1;
    TBlock* Block = nullptr; // not owned; resolved by FindBlock, not stored

private:
    void DrawNested(TCanvas& canvas, TDvkCanvas& dvkCanvas, const TDrawInfo& view,
                    const TCadSelection& selection, std::vector<const TBlock*>& path,
                    std::size_t& steps) const;
    void ExpandNested(std::vector<std::unique_ptr<TSen>>& lines,
                      std::vector<std::unique_ptr<TCircle>>& circles,
                      std::vector<const TBlock*>& path, std::size_t& steps) const;

    friend void ExpandInsert(const TInsert& insert, std::vector<std::unique_ptr<TSen>>& lines,
                             std::vector<std::unique_ptr<TCircle>>& circles, std::size_t& steps);
};

// Appends to the lists every line and circle that the insert places, through
// the inserts nested in its block, each transformed by its insert (inner
// inserts combined with the outer ones). Texts are not expanded. Nothing for
// an insert without a block. The expansion stops once it has taken
// TInsert::kMaxExpandSteps steps (inserts entered and items placed).
void ExpandInsert(const TInsert& insert, std::vector<std::unique_ptr<TSen>>& lines,
                  std::vector<std::unique_ptr<TCircle>>& circles);
// The same with the steps left counted down across several expansions.
void ExpandInsert(const TInsert& insert, std::vector<std::unique_ptr<TSen>>& lines,
                  std::vector<std::unique_ptr<TCircle>>& circles, std::size_t& steps);
