#pragma once
// The module database file MODULE.MDL: a run of records of a 16-bit tag, a
// 16-bit length and a payload, a record 258 starting each module. The user's
// file lives in the user data folder, the installation's in the program
// folder (read when the user has none); MODULE.MDLP of an outside publisher
// in the program folder is read only. Saves go to a temporary file beside the
// target, renamed over it only after a complete write.

#include "core/binfile.h"
#include "model/pvmodule.h"

#include <string>
#include <vector>

// Where the equipment files are found.
struct TEquipmentFolders {
    std::string User;    // the user data folder
    std::string Program; // the program folder
};
// The user data folder (created when missing) and the program folder.
TEquipmentFolders DefaultEquipmentFolders();
// folder + name; a file of the program folder is found whatever its case.
std::string EquipmentFilePath(const std::string& folder, const std::string& name);

namespace ModuleDatabase {

inline constexpr const char* kFileName = "MODULE.MDL";
inline constexpr const char* kPhotonFileName = "MODULE.MDLP";

// The records from the current position to the end of the file. Modules are
// kept when their PhotonIndex is negative, or with photon when it is 0 or
// more. Records the reader does not know stay with their module, whole as
// read, and WriteModules writes them back after its own; those before the
// first module's maker record belong to no module and go to lead (when
// given), for SaveFile to write back first. False for a damaged file (a
// negative length, a record running past the end): modules and lead are then
// left as they were.
bool ReadModules(HBINFILE file, bool photon, std::vector<Tpvmodule>& modules,
                 std::vector<std::string>* lead = nullptr);
// The valid entries, numbered from 0. Returns false when a write failed.
bool WriteModules(HBINFILE file, const std::vector<Tpvmodule>& modules);
// After a load or import: the fit's values from the data sheet when unset,
// the long side the longer.
void RepairEntry(Tpvmodule& module);

// The user's database (the program folder's without one; the MAKER.MDL import
// without either), or with photon the outside publisher's. A damaged file
// shows FailureRead and leaves the database as it was: false. The user's
// damaged file is kept as MODULE.MDL.damaged first (the next save of the
// module dialog writes it anew), and the message says so.
bool LoadFromFile(Tpv& database, bool photon,
                  const TEquipmentFolders& folders = DefaultEquipmentFolders());
// Reads one file as LoadFromFile does, without the folder choice; false (the
// database unchanged, no message) when it cannot be opened or is damaged.
bool LoadFile(const std::string& path, bool photon, Tpv& database);
// The valid entries to the user's MODULE.MDL; Makers rebuilt. A failed save
// shows CantSave and keeps the previous file: false.
bool SaveToFile(Tpv& database, const TEquipmentFolders& folders = DefaultEquipmentFolders());
// Writes the valid entries to the file (temporary file and rename), no message.
bool SaveFile(const std::string& path, const Tpv& database);

} // namespace ModuleDatabase
