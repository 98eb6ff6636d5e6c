#pragma once
// Shared fixtures of the circuit configuration tests: a document with named
// arrays, and the bytes of what a configuration may change.

#include "core/binfile.h"
#include "core/folders.h"
#include "document/kage.h"
#include "electrical/tests/wiringtestutil.h"
#include "iv/iv.h"
#include "yield/watt.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace circuit_test {

// The bytes a writer produces.
template <typename W> std::string Bytes(W write) {
    const std::string name = MakeTempFileName();
    HBINFILE f = BinOpen(name, "wb+");
    write(f);
    BinClose(f);
    std::ifstream in(name, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::remove(name.c_str());
    return bytes;
}

// Everything of the document that the configuration may change.
inline std::string ProjectBytes(const TIV& iv, const Twatt& watt, const Tkage& doc) {
    std::string s = Bytes([&](HBINFILE f) { iv.Write(f); });
    s += Bytes([&](HBINFILE f) { watt.WriteDocument(f); });
    for (unsigned i = 0; i < doc.GetPanelCount(); ++i) {
        s += Bytes([&](HBINFILE f) { doc.GetPanel(i)->Write(f); });
    }
    return s;
}

// A document whose arrays have these names and columns (one row each).
inline void AddArrays(Tkage& doc, const std::vector<std::pair<std::string, int>>& arrays) {
    for (const auto& [name, columns] : arrays) {
        Tpanel p = wiring_test::MakeArray(columns, 1, name);
        p.AssignModuleGrid();
        doc.AddObject(&p);
    }
}

inline Tinv Record(const std::string& model, double capacity = -1.0, int inputType = 0) {
    Tinv r;
    r.Model = model;
    r.NominalAcPower = capacity;
    r.InputType = inputType;
    return r;
}

} // namespace circuit_test
