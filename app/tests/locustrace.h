#pragma once
// The bytes of a .trc file holding one small locus of the given step count
// (legend times from 10:00 every two hours), as the document's locus writer
// writes them.

#include "core/binfile.h"
#include "document/locus.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace AppTest {

inline std::string LocusTrace(int32_t steps = 2) {
    Cad::Draw::Locus::TKiseki_1day locus;
    locus.rect = {0, 0, 40, 30};
    locus.stepCount = steps;
    locus.points.push_back({3, 4, -1, 1, -1, -1, 0});
    for (int32_t i = 0; i < steps; ++i) {
        locus.times.push_back(600 + 120 * i);
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vsm_trace_" + std::to_string(getpid())))
            .string();
    HBINFILE file = BinOpen(path, "wb");
    Cad::Draw::Locus::WriteLocusRecord(file, locus);
    BinClose(file);
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::filesystem::remove(path);
    return s.str();
}

} // namespace AppTest
