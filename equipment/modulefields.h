#pragma once
// The module fields of the 16-bit module files, MODULE.MDL and the .MD0
// exchange files: each group is one record whose payload is laid out the same
// in every file that has it (in MODULE.MDL the data sheet stands behind the
// entry's index). Each file names the groups with its own tags.

#include "core/binfile.h"
#include "equipment/payload.h"
#include "model/pvmodule.h"

#include <cstdint>
#include <span>

enum class TModuleFields {
    Sheet,         // Pmax, Voc, Isc, Vpm, Ipm: five 32-bit floats
    CellType,      // 32-bit
    TempCoef,      // 32-bit flag, double
    ExpectedYield, // 32-bit flag, double
    UsedValues,    // Voc and Isc used: two doubles
    Adjusted,      // 32-bit flag, the two fitted doubles
    LowLight,      // 32-bit flag, double
    PhotonIndex,   // 32-bit
    Price,         // double
    HasCellCount,  // 32-bit flag (the .MD0 files; MODULE.MDL keeps it with the count)
};

// A file's tag for a group.
struct TModuleFieldsTag {
    int16_t tag;
    TModuleFields fields;
};
// Reads the record into m when its tag is one of tags (fields from byte 0);
// false for any other tag.
bool ReadModuleFieldsRecord(Tpvmodule& m, std::span<const TModuleFieldsTag> tags, int16_t tag,
                            const TRecordPayload& p);
// Each group of tags as a whole record, in the order given.
void WriteModuleFieldsRecords(HBINFILE file, const Tpvmodule& m,
                              std::span<const TModuleFieldsTag> tags);

// Whether every number of the record is finite: a NaN or an infinity in a
// module file is damage, whatever the field.
bool ModuleNumbersFinite(const Tpvmodule& m);
// The largest magnitude the files' 32-bit fields hold (the data sheet, the
// cell count and the sides): a value typed past it has no place in the file.
constexpr double kModuleFloatMax = 3.4028234663852886e38;

// The payload's length in bytes.
int16_t ModuleFieldsLength(TModuleFields fields);
// The group from a payload whose fields start at byte at.
void ReadModuleFields(Tpvmodule& m, TModuleFields fields, const TRecordPayload& p, int at = 0);
// The group's payload alone.
void WriteModuleFields(HBINFILE file, const Tpvmodule& m, TModuleFields fields);
// The group as a whole record under tag: header, then payload.
void WriteModuleRecord(HBINFILE file, int16_t tag, const Tpvmodule& m, TModuleFields fields);
