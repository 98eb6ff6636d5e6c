#pragma once
// A block of 32-bit tagged sections kept as its stored bytes. Parts of the
// model whose own reader is not part of this program yet (the items of a roof
// plan) are carried through a document this way: read as they were stored and
// written back unchanged.

#include "core/binfile.h"
#include "core/sections.h"

#include <cstdint>
#include <vector>

class TStoredRecord {
public:
    bool Empty() const { return bytes_.empty(); }
    const std::vector<char>& Bytes() const { return bytes_; }
    void Clear() { bytes_.clear(); }

    // The block at the file's position, through its end section. A block that
    // the file ends inside is kept with an end section added. A damaged block (a
    // length beyond the file) changes nothing and sets the file's error flag.
    TReadResult Read(HBINFILE file);
    // The stored bytes; a block never read is written as its end section alone.
    // Returns the bytes written.
    int32_t Write(HBINFILE file) const;

    bool operator==(const TStoredRecord& other) const { return bytes_ == other.bytes_; }

private:
    std::vector<char> bytes_;
};
