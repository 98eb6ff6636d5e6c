#pragma once
// How a PV module lies: shared by the 3D arrays and the roof-plan arrays.

#include <cstdint>

enum TModuleOrientation : int32_t {
    TATE = 0, // portrait
    YOKO = 1, // landscape
};
