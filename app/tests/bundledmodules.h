#pragma once
// The first modules of the bundled module database as a user's older database
// holds them, not yet adjusted (the bundled file ships them adjusted): the input
// of the module-data conversion tests, headless and in the window.

#include "equipment/moduledatabase.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace AppTest {

inline Tpv BundledModules(std::size_t count) {
    Tpv all;
    EXPECT_TRUE(ModuleDatabase::LoadFile(std::string(VSM_DATA_DIR) + "/MODULE.MDL", false, all));
    Tpv db;
    db.Modules.assign(all.Modules.begin(), all.Modules.begin() + static_cast<std::ptrdiff_t>(count));
    for (Tpvmodule& module : db.Modules) {
        module.Adjusted = false;
        module.UsedVoc = module.Voc;
        module.UsedIsc = module.Isc;
    }
    db.RebuildMakers();
    return db;
}

} // namespace AppTest
