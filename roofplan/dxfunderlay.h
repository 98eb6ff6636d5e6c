#pragma once
// The DXF underlay of a roof plan (TFusezu::TDxf): an imported CAD drawing
// shown under the plan as a tracing aid. It holds the drawing's layers, its
// blocks (each owning its own texts, lines, circles and inserts), the
// drawing's own texts, lines, circles and inserts, and the exploded lines and
// circles: every top-level line and circle plus what the top-level inserts
// place, in plan coordinates, which the plan editor snaps to. Everything is
// owned; the exploded lists are derived and never stored.
//
// Items are filed by their block number (-1 the drawing's own, n the block
// at position n, anything else discarded) and linked to their layer by name,
// the first layer when no layer has the name. Inserts find their block by
// index. After Clear the first layer is the default layer "0".

#include "cadimport/cadblock.h"
#include "cadimport/cadcircle.h"
#include "cadimport/cadinsert.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "cadimport/moji.h"
#include "core/binfile.h"
#include "core/sections.h"

#include <cstdint>
#include <memory>
#include <vector>

class TCanvas;
class TDrawInfo;
class TDvkCanvas;

class TDxfUnderlay {
public:
    // Empty lists, not even a layer: the plan clears its underlay at once.
    TDxfUnderlay() = default;
    // Empty lists, then the deep assignment.
    TDxfUnderlay(const TDxfUnderlay& other);
    // Clear; a copy of every layer (AddLayer); a copy of every block with its
    // items linked to these layers; the inserts inside the blocks resolved
    // against these blocks; copies of the top-level lines, texts, inserts and
    // circles filed; Rebuild.
    TDxfUnderlay& operator=(const TDxfUnderlay& other);
    TDxfUnderlay(TDxfUnderlay&&) noexcept = default;
    TDxfUnderlay& operator=(TDxfUnderlay&&) noexcept = default;
    ~TDxfUnderlay() = default;

    // Deletes everything; the one layer left is a new default layer "0".
    void Clear();

    // A layer named "0" gives its values to the first layer when there is
    // one (the given layer is deleted); any other layer is appended.
    void AddLayer(std::unique_ptr<TLayer> layer);
    // Linked to its layer and filed by its block number; discarded when that
    // names no block.
    void AddText(std::unique_ptr<TMoji> text);
    void AddLine(std::unique_ptr<TSen> line);
    void AddCircle(std::unique_ptr<TCircle> circle);
    // The same after it found its block by index (none when it names none).
    void AddInsert(std::unique_ptr<TInsert> insert);

    // The exploded lists again: copies of the top-level lines and circles,
    // then what every top-level insert places (TInsert::kMaxExpandSteps
    // steps for all inserts together).
    void Rebuild();
    bool HasGeometry() const { return !ExplodedLines.empty() || !ExplodedCircles.empty(); }

    // The record: one section per object, no end section of its own: every
    // layer (2347), every block header (2343), the lines (2339), texts
    // (2340), circles (2341) and inserts (2344) of each block in block order,
    // then the drawing's own lines, texts, circles and inserts. Returns the
    // bytes written.
    int32_t Write(HBINFILE file) const;
    // Adds the sections from the current position up to an end section, the
    // end of the file or the end of the enclosing section, then Rebuild.
    // Other tags are passed over by their length; an end section may be the
    // bare 32-bit 1 that ends the DXF reader's intermediate file. The block
    // numbers and indexes of what is read count from the blocks already held,
    // so a drawing added to another keeps its items in its own blocks. Tag 0
    // puts its int32 into the version, when one is given. Text records cut
    // short are reported once, after the read. A damaged section stops the
    // read with what was read so far.
    TReadResult Read(HBINFILE file, int32_t* version = nullptr);

    // The drawing's own texts, circles, lines and inserts (the inserts' block
    // contents, within one budget of steps), leaving out negative kinds and
    // hidden layers. Drawing a line clears its selected flag.
    void Draw(TCanvas& canvas, TDvkCanvas& dvkCanvas, const TDrawInfo& view);

    std::vector<std::unique_ptr<TMoji>> Texts;
    std::vector<std::unique_ptr<TSen>> Lines;
    std::vector<std::unique_ptr<TCircle>> Circles;
    std::vector<std::unique_ptr<TInsert>> Inserts;
    TBlockList Blocks;
    TLayerList Layers;
    std::vector<std::unique_ptr<TSen>> ExplodedLines;
    std::vector<std::unique_ptr<TCircle>> ExplodedCircles;

private:
    // The item's layer of its name, else the first layer (none without
    // layers): never a layer of another underlay.
    void LinkLayer(TItem& item) const;
    template <class T>
    void File(std::unique_ptr<T> item, std::vector<std::unique_ptr<T>>& topLevel,
              std::vector<std::unique_ptr<T>> TBlock::*inBlock);
};
