#pragma once
// A named group of imported CAD items that inserts place: its header (name,
// number, base point) and the texts, lines, circles and inserts it owns. The
// header record is a 16-bit tagged record; the items are records of their own
// whose block number names the block, filed into it by the owner.

#include "cadimport/caditem.h"
#include "core/binfile.h"
#include "core/point.h"
#include "core/sections.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TCircle;
class TInsert;
class TMoji;
class TSen;

class TBlock {
public:
    // Fields of the header record (16-bit tags and lengths).
    enum : int16_t {
        kTagDropped = 0,
        kTagSpare = 3,
        kTagBasePoint = 4,
        kTagName = 5,
        kTagNumber = 6,
        kTagLayer = 7,
        kTagLayerAlt = 8,
    };
    static constexpr int16_t kNameField = 256;

    TBlock();
    // The header and a copy of every item (lines, texts, inserts, circles, each
    // list in order); the copies keep their layer and block pointers.
    TBlock(const TBlock& other);
    TBlock& operator=(const TBlock&) = delete;
    ~TBlock();

    // TItem::FindLayer for every text, line, circle and insert; items without
    // a match keep their layer.
    void FindLayers(const TLayerList& layers);

    // The header record: 3 spare, 4 base point, 5 name (256 bytes, at most 255
    // of them text), 6 number, then the end (1, 0). The reader does not reset;
    // it also takes 7 or 8 (layer name and a second integer) and 0 (dropped).
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    int32_t Spare = 0;
    std::string Name;
    int32_t Number = 0; // the block's position in the DXF file's block list
    std::string LayerName;
    int32_t SecondInt = 0;
    TPoint2 BasePoint{0.0, 0.0}; // kept; no placement uses it
    std::vector<std::unique_ptr<TMoji>> Texts;
    std::vector<std::unique_ptr<TSen>> Lines;
    std::vector<std::unique_ptr<TCircle>> Circles;
    std::vector<std::unique_ptr<TInsert>> Inserts;
};
