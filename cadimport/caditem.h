#pragma once
// The base of every imported CAD item (lines, circles, texts, inserts, 3D
// faces): the item's layer by name and, once the owner resolved it, by
// pointer; the block it belongs to; its sub-kind; its colour and selection.
//
// The items come from DXF drawings: the DXF reader writes them as records
// into its intermediate file, the roof-plan underlay and the CAD-data import
// read them back. Colours are TColor values or one of the two markers of the
// DXF colour mapping.

#include "core/binfile.h"
#include "core/color.h"
#include "core/point.h"
#include "core/sections.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TLayer;

// Colour markers: the item takes its layer's colour, or its block's.
constexpr TColor kColorByLayer = 0x4000001;
constexpr TColor kColorByBlock = 0x4000000;

// Kind tags: each record of a sequence of item records is one section whose
// tag names the class.
enum : int32_t {
    kTagSenRecord = 2339,
    kTagMojiRecord = 2340,
    kTagCircleRecord = 2341,
    kTagBlockRecord = 2343,
    kTagInsertRecord = 2344,
    kTag3DfaceRecord = 2345,
    kTagLayerRecord = 2347,
};

using TLayerList = std::vector<std::unique_ptr<TLayer>>;

// Texts of the item records (layer names, texts) are written with at most
// this many bytes of the file's code page, cut at a whole character.
constexpr std::size_t kItemTextLimit = 1000;
std::string ItemRecordText(const std::string& text);

class TItem {
public:
    // Fields of the item part, which every item record nests as its tag 2.
    enum : int32_t {
        kTagBlockNumber = 2,
        kTagKind = 3,
        kTagColor = 4,
        kTagSelected = 5,
        kTagLayerName = 6,
    };

    // Kind -1, block -1, layer "0"; colour 0, not selected.
    TItem() = default;

    // Kind -1, block -1, layer "0", no layer; colour and selection stay.
    void Reset();

    // The first layer of the list with exactly the item's layer name becomes
    // its layer; false, the layer left as it was, when there is none.
    bool FindLayer(const TLayerList& layers);

    // Colours compared as signed integers.
    static bool LessByColor(const TItem& a, const TItem& b);
    // Layer names compared byte by byte as unsigned bytes (of the ANSI code
    // page, as the names are stored); a prefix is the smaller. Names the code
    // page holds alike ("?" for what it cannot hold) go by their own bytes.
    static bool LessByLayer(const TItem& a, const TItem& b);

    // The colour drawn: the layer's for the by-layer marker, else its own.
    TColor GetDrawColor() const;
    // Its layer is resolved and shown.
    bool IsOnVisibleLayer() const;

    // The item part: 2 block number, 3 kind, 4 colour (a double holding the
    // integer; read back truncated toward zero), 5 selected, 6 layer name.
    // Read resets first. Write returns the bytes written.
    int32_t WriteItemPart(HBINFILE file) const;
    TReadResult ReadItemPart(HBINFILE file);

    // An item record: the item part as its tag 2, then the fields that
    // writeFields(record) opens with record.Next. Returns the bytes written.
    template <class TWriteFields>
    int32_t WriteItemRecord(HBINFILE file, const TWriteFields& writeFields) const;
    // Reads an item record: tag 2 into the item part, every other field by
    // readField(file, tag). A damaged item part makes the record damaged.
    template <class TReadField>
    TReadResult ReadItemRecord(HBINFILE file, const TReadField& readField);

    std::string LayerName = "0";
    TLayer* Layer = nullptr;  // not owned; resolved by the owner, not stored
    int32_t BlockNumber = -1; // -1: the drawing's own; n: the block numbered n
    int32_t Kind = -1;        // negative: never drawn
    TColor Color = 0;
    bool Selected = false;
};

// A point field of two 32-bit floats; a coordinate the field lacks keeps
// its value.
inline void ReadItemPoint(HBINFILE file, TPoint2& p) {
    p.x = BinReadFloatOr(file, p.x);
    p.y = BinReadFloatOr(file, p.y);
}

// The tag of the nested item part in every item record.
constexpr int32_t kTagItemPart = 2;

// The result of a record whose nested record (item part, placement) was read
// with nested: a damaged nested record makes the whole record damaged.
inline TReadResult CombineReadResult(TReadResult outer, TReadResult nested) {
    return nested == TReadResult::BadLength ? TReadResult::BadLength : outer;
}

template <class TWriteFields>
int32_t TItem::WriteItemRecord(HBINFILE file, const TWriteFields& writeFields) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagItemPart);
    WriteItemPart(file);
    writeFields(record);
    record.End();
    return BinTell(file) - start;
}

template <class TReadField>
TReadResult TItem::ReadItemRecord(HBINFILE file, const TReadField& readField) {
    TReadResult nested = TReadResult::Ok;
    const TReadResult result = ReadRecord(file, [&](HBINFILE f, int32_t tag, int32_t) {
        if (tag == kTagItemPart) {
            nested = CombineReadResult(nested, ReadItemPart(f));
        } else {
            readField(f, tag);
        }
    });
    return CombineReadResult(result, nested);
}
