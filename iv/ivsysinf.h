#pragma once
// Which module (maker and model) each PV array used when the I-V results were
// produced, kept with the document so that output can name the modules after
// the arrays changed.

#include "core/recordread.h"

#include <cstdint>
#include <string>
#include <vector>

class TIvSysInf {
public:
    enum : int32_t { kTagPanels = 2 };

    struct TPanelInfo {
        enum : int32_t { kTagNames = 2 };
        std::string Maker;
        std::string Model;
    };

    void Clear() { PanelInfos.clear(); }
    // New elements have empty texts.
    void Resize(int n) { PanelInfos.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }

    // Section 2: int32 n, then n records of one section 2 with the maker and
    // the model as counted texts.
    int32_t Write(HBINFILE file) const;
    // Empties the list and reads it. A damaged record changes nothing and
    // gives BadLength with the file's error flag set.
    TReadResult Read(HBINFILE file);

    std::vector<TPanelInfo> PanelInfos; // one per PV array, document order
};
