#pragma once
// A project for the wizard's tests: a document with its I-V calculator and
// yield engine, a record bound to them, a valid 1500 x 1000 mm module.

#include "wizard/calccadwizard.h"

#include "core/binfile.h"
#include "core/tests/recordingsink.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "model/panel.h"
#include "yield/watt.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace WizardTest {

inline Tpvmodule Module(double longSide = 1500.0, double shortSide = 1000.0) {
    Tpvmodule module;
    module.Valid = true;
    module.Maker = "maker";
    module.Model = "model";
    module.Pmax = 250.0;
    module.Vpm = 30.0;
    module.LongSide = longSide;
    module.ShortSide = shortSide;
    return module;
}

struct TProject {
    TRecordingSink sink;
    Tkage doc;
    TIV iv;
    Twatt watt;
    TCalcCADWizard wizard{&doc, &iv, &watt};

    TProject() {
        iv.Reset();
        wizard.mainModule = Module();
        wizard.tilt = 30.0;
    }
};

// A free-standing (group -1) or wizard-made (group 0 and up) array of a
// rectangle of modules.
inline Tpanel Array(const std::string& name, int columns, int rows, int group = -1) {
    Tpanel array;
    array.Name = name;
    array.Module = Module();
    array.SetModuleNumberHorizontal(columns);
    array.SetModuleNumberVertical(rows);
    array.GroupNo = group;
    return array;
}

// The bytes a writer gives.
template <class TWrite> std::string Bytes(TWrite write) {
    HBINFILE memory = BinOpenMemory();
    write(memory);
    std::string bytes(BinMemoryBytes(memory));
    BinClose(memory);
    return bytes;
}

// Reads the bytes through a file of their own.
template <class TRead> auto ReadBytes(const std::string& bytes, TRead read) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("vsm-wizard-" + std::to_string(::getpid()) + ".bin");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    HBINFILE file = BinOpen(path.string(), "rb");
    auto result = read(file);
    BinClose(file);
    std::filesystem::remove(path);
    return result;
}

// Little-endian fields, written by hand for the byte fixtures.
inline std::string Int(int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) {
        s[static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    }
    return s;
}
inline std::string Double(double v) {
    uint64_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof v);
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i) {
        s[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return s;
}
inline std::string Section(int32_t tag, const std::string& payload) {
    return Int(tag) + Int(static_cast<int32_t>(payload.size())) + payload;
}
inline std::string End() {
    return Section(1, "");
}

} // namespace WizardTest
