#pragma once
// The roof plan that every building, house, site and section owns. This form
// of the plan has no items of its own: it has no roofs, chimneys or module
// arrays, so its owners take their outlines from their own vertex lists. A plan
// record read from a document is kept as stored and written back unchanged, so
// a document keeps its roof plans through a save; its items take effect once
// the plan reads them itself.

#include "core/binfile.h"
#include "core/sections.h"
#include "geometry/plate.h"
#include "model/storedrecord.h"

#include <cstdint>
#include <vector>

// A roof of a plan: its outline is a plate whose view points are the outline
// in plan coordinates relative to the owner's base point (y as the plan shows it).
class TYane {
public:
    const Tplate& GetOutline() const { return outline_; }

private:
    Tplate outline_;
};

class TFusezu {
public:
    int GetYaneCount() const { return static_cast<int>(yane_.size()); }
    // Null when there is no roof i.
    const TYane* GetYane(int i) const {
        return i >= 0 && i < GetYaneCount() ? &yane_[static_cast<std::size_t>(i)] : nullptr;
    }

    // The plan's record: its own tagged sections ending with the end section,
    // nested as the payload of one section of the owner's record. Read starts
    // at that payload; a damaged record changes nothing and sets the file's
    // error flag. Write returns the bytes written.
    int32_t Write(HBINFILE file) const { return stored_.Write(file); }
    TReadResult Read(HBINFILE file) { return stored_.Read(file); }

    bool operator==(const TFusezu& other) const { return stored_ == other.stored_; }

private:
    std::vector<TYane> yane_;
    TStoredRecord stored_;
};

class Tbuttai;

// The object's outline comes from its roof plan: buildings and sections by
// their plan flags (houses by theirs, once the house kind exists); false for
// every other kind.
bool IsPlanInputMode(const Tbuttai* object);
