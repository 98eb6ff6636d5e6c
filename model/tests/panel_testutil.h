#pragma once
// Shared helpers of the PV array tests: a scratch file per test, little-endian
// byte builders and a small module database.

#include "core/tests/recordbytes.h"
#include "model/panel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace panel_test {

class PanelFile : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = (std::filesystem::temp_directory_path() /
                 ("vsm_panel_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    void TearDown() override { std::filesystem::remove(name_); }

    void WriteRaw(const std::string& bytes) const {
        std::ofstream(name_, std::ios::binary) << bytes;
    }
    std::string ReadRaw() const {
        std::ifstream in(name_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Writes with the writer, returns the file's bytes.
    template <typename F> std::string WriteWith(F write) const {
        HBINFILE file = BinOpen(name_, "wb");
        write(file);
        BinClose(file);
        return ReadRaw();
    }
    HBINFILE OpenForReading() const { return BinOpen(name_, "rb"); }

    std::string name_;
};

using RecordBytes::EndSection;
using RecordBytes::F32;
using RecordBytes::F64;
using RecordBytes::Fixed;
using RecordBytes::Le16;
using RecordBytes::Le32;
using RecordBytes::Section;

inline Tpvmodule MakeModule(const std::string& maker, const std::string& model, double longSide,
                            double shortSide) {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = maker;
    m.Model = model;
    m.LongSide = longSide;
    m.ShortSide = shortSide;
    return m;
}

// Two makers, three modules; the second maker's first record is not valid.
inline Tpv SampleDatabase() {
    Tpv db;
    db.Modules.push_back(MakeModule("Acme", "A-100", 1600.0, 1000.0));
    db.Modules.push_back(MakeModule("Acme", "A-200", 1700.0, 1100.0));
    Tpvmodule stale = MakeModule("Brite", "B-0", 900.0, 500.0);
    stale.Valid = false;
    db.Modules.push_back(stale);
    db.Modules.push_back(MakeModule("Brite", "B-1", 1200.0, 800.0));
    db.Makers = {"Acme", "Brite"};
    return db;
}

// A rectangle of h x v modules of 1.0 x 1.6 m with 0.02 m pitches.
inline void MakeRectangle(Tpanel& p, int h, int v) {
    p.ArrayShape = PANEL_KUKEI;
    p.ModuleNumberHorizontal = h;
    p.ModuleNumberVertical = v;
    p.ModuleWidth = 1.0;
    p.ModuleHeight = 1.6;
    p.PitchHorizontal = 0.02;
    p.PitchVertical = 0.02;
}

} // namespace panel_test
