#pragma once
// The document's record as bytes, for tests that compare a document with what
// it was.

#include "core/binfile.h"
#include "core/tests/scratchfile.h"
#include "document/kage.h"

#include <string>

namespace ObjectDialogTest {

// The document's record minus its object-id counter: the container never
// hands an id out twice, so an undone add leaves the counter where it went.
inline std::string ObjectBytes(const Tkage& document) {
    TScratchFile file;
    document.Write(file);
    file.Rewind();
    std::string bytes;
    while (BinRemaining(file) > 0) {
        bytes.push_back(BinReadChar(file));
    }
    // The counter follows the house count in its sub-section (tag 270).
    const std::string tag("\x0e\x01\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00", 12);
    const std::size_t at = bytes.find(tag);
    if (at != std::string::npos) {
        bytes.erase(at + tag.size(), 4);
    }
    return bytes;
}

} // namespace ObjectDialogTest
