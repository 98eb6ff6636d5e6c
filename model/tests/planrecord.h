#pragma once
// The record of a roof plan as bytes, to compare plans in the owners' tests.

#include "roofplan/fusezu.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace BuildTest {

inline std::string PlanRecord(const TFusezu& plan) {
    static int serial = 0;
    const std::string name =
        (std::filesystem::temp_directory_path() /
         ("vsm_planrecord_" + std::to_string(::getpid()) + "_" + std::to_string(++serial)))
            .string();
    HBINFILE file = BinOpen(name, "wb+");
    plan.Write(file);
    const int32_t size = BinTell(file);
    BinSeek(file, 0, BIN_BEGIN);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    BinReadRaw(file, bytes.data(), size);
    BinClose(file);
    std::filesystem::remove(name);
    return bytes;
}

} // namespace BuildTest
