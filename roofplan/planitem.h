#pragma once
// The base of the items of a roof plan: roofs, roof faces, dormers, chimneys,
// no-install areas and module arrays. The plan keeps its items as TPlanItem
// pointers and works on them only through the virtual operations below (the
// order is that of every item class), so it can destroy, clone by kind, read,
// write, name and re-fit them without knowing their classes.
//
// Item records are chains of tagged sections closed by tag 1 (core/sections.h):
// Write returns the bytes it wrote, Read handles its own tags, skips others by
// their length and leaves the file after the tag-1 section, so records follow
// one another without an outer section.

#include "core/binfile.h"

#include <cstdint>
#include <string>

class TYanemen;

// The kind codes of GetKind.
enum TPlanItemKind : int {
    kPlanItemYane = 0,    // roof
    kPlanItemYanemen = 1, // roof face, owned by its roof
    kPlanItemDemado = 2,  // dormer
    kPlanItemEntotu = 3,  // chimney or roof-top structure
    kPlanItemShogai = 4,  // no-install area
    kPlanItemPanel = 5,   // module array
};

class TPlanItem {
public:
    // The face of the plan's first roof the item sits on; -1 on none.
    int32_t face_index = -1;
    // Selected in the roof-plan editor; never stored.
    bool selected = false;

    TPlanItem() = default;
    virtual ~TPlanItem() = default;
    // The empty state of the item; the base has nothing to clear.
    virtual void Clear() {}
    // A complete copy of an item of the same class; any other item (or none)
    // leaves this one unchanged.
    virtual TPlanItem& Assign(const TPlanItem* other) {
        (void)other;
        return *this;
    }
    // One item record from the file position. False for a damaged record (a
    // section length past the file); the base reads nothing.
    virtual bool Read(HBINFILE file) {
        (void)file;
        return true;
    }
    // Writes one item record; returns the bytes written (the base: none).
    virtual int32_t Write(HBINFILE file) const {
        (void)file;
        return 0;
    }
    // The display name, from the program string table; the base has none.
    virtual std::string GetName() const { return {}; }
    // Attaches the item to the face and recomputes what depends on it.
    virtual void SetFace(TYanemen* face) { (void)face; }
    virtual int GetKind() const = 0;

protected:
    TPlanItem(const TPlanItem&) = default;
    TPlanItem& operator=(const TPlanItem&) = default;
};
