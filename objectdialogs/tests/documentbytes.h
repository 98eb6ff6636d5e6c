#pragma once
// The document's record as bytes, for tests that compare a document with what
// it was.

#include "core/binfile.h"
#include "core/tests/scratchfile.h"
#include "document/kage.h"
#include "model/panel.h"

#include <algorithm>
#include <vector>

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

// The wiring record of every PV array: per array its name, then per module
// cell its circuit, string, position, wiring mark and dummy mark.
inline std::vector<std::string> WiringOf(const Tkage& document) {
    std::vector<std::string> record;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        const Tpanel& panel = *document.GetPanel(i);
        std::string line = panel.Name + ":";
        const int used = std::clamp(panel.GetModuleCount(), 0, Tpanel::kMaxModules);
        for (int k = 0; k < used; ++k) {
            const Tmodule& cell = panel.Cell(k);
            line += " " + std::to_string(cell.CircuitIndex) + "/" +
                    std::to_string(cell.StringIndex) + "/" + std::to_string(cell.StringPosition) +
                    "/" + std::to_string(cell.WiringAux) + (cell.Excluded ? "x" : "");
        }
        record.push_back(line);
    }
    return record;
}

} // namespace ObjectDialogTest
