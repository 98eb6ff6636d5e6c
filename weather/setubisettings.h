#pragma once
// Payloads of the site and weather defaults in the program settings file
// (SETTING.SET); the settings file frames them in its sections 12 (METPV
// folder, NUL-terminated text), 19 (TMY3 folder, NUL-terminated text), 21
// (default albedo record) and 29 (default snow option, 32-bit integer).
//
// A reader is given the file at the payload, limited to its section. It
// returns false and changes nothing when the payload is damaged.

#include "core/binfile.h"

class Tsetubi;

namespace SetubiSettings {

constexpr int32_t kMetpvFolderTag = 12;
constexpr int32_t kTmy3FolderTag = 19;
constexpr int32_t kDefaultAlbedoTag = 21;
constexpr int32_t kDefaultSnowTag = 29;

bool WriteMetpvFolder(HBINFILE file, const Tsetubi& setubi);
bool ReadMetpvFolder(HBINFILE file, Tsetubi& setubi);
bool WriteTmy3Folder(HBINFILE file, const Tsetubi& setubi);
bool ReadTmy3Folder(HBINFILE file, Tsetubi& setubi);
bool WriteDefaultAlbedo(HBINFILE file, const Tsetubi& setubi);
bool ReadDefaultAlbedo(HBINFILE file, Tsetubi& setubi);
bool WriteDefaultUseSnowData(HBINFILE file, const Tsetubi& setubi);
bool ReadDefaultUseSnowData(HBINFILE file, Tsetubi& setubi);

} // namespace SetubiSettings
