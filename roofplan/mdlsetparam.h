#pragma once
// The parameters of the automatic module layout of a roof plan: the module
// (maker and model), how it lies, the free margins along the roof edges and
// around obstacles, alignment and pattern, and the racked arrays of flat roofs.
// A plain value; every plan holds one, and the user's defaults hold two (house
// roofs and racks).

#include "core/binfile.h"

#include <cstdint>
#include <string>

class Tmdl_set_param {
public:
    // Bytes of each text field of the record, terminator included.
    static constexpr int32_t kTextField = 200;

    std::string maker; // as named in the PV module database
    std::string kata;  // model
    double pitch_LR;   // gap between modules left-right, m
    double pitch_UD;   // gap between modules up-down, m
    int32_t mdl_hoko;  // 1 landscape, any other value portrait (TModuleOrientation)
    double y_haba_up;  // free margins along the roof edges, m
    double y_haba_LR;
    double y_haba_down;
    double s_haba_up; // free margins around obstacles, m
    double s_haba_LR;
    double s_haba_down;
    int32_t yoko;      // 0 left, 1 centre, 2 right
    int32_t tate;      // 0 bottom, 1 centre, 2 top
    int32_t kosi_chdr; // 0 grid, 1 staggered
    double ksha;       // rack tilt, degrees
    double muki;       // rack direction, degrees
    double Z0;         // rack base height, m
    double p_pitch_LR; // rack spacing left-right, m
    double p_pitch_UD; // rack spacing up-down, m
    int32_t keijo_LR;  // modules per rack
    int32_t keijo_UD;
    // The laid module's extents, from the module database; not in the record.
    double mdl_xw;
    double mdl_yw;

    Tmdl_set_param() { SetDefault(); }
    void SetDefault();

    // Reads one block at the file position; members whose sections are absent
    // keep their values (an older block without the rack sections keeps the
    // rack members). A block cut off by the end of the file keeps what was
    // read. False for a damaged block (a length past the file), which keeps
    // the sections read before the damage.
    bool Read(HBINFILE file);
    // Writes the block (608 bytes); returns the bytes written.
    int32_t Write(HBINFILE file) const;

    bool operator==(const Tmdl_set_param&) const = default;
};
