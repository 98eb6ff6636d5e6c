#pragma once
// Module files besides MODULE.MDL: single-module exchange files (.MD0, one
// module each, exported as folder/maker/model.MD0) and the legacy maker list
// MAKER.MDL with one text file of modules per maker in the program folder,
// imported once when no MODULE.MDL exists.

#include "equipment/moduledatabase.h"

#include <string>

namespace ModuleExchange {

inline constexpr const char* kMakerListName = "MAKER.MDL";
inline constexpr const char* kExtension = ".MD0";

// MAKER.MDL and its maker files into the database (replacing its modules),
// saved as the user's MODULE.MDL. Without MAKER.MDL the database is left
// empty and nothing is saved. False only when the save failed (CantSave shown).
bool ImportMakerList(Tpv& database, const TEquipmentFolders& folders);

// One line of a maker file into a cleared record (maker not set); false when
// the line holds no model name.
bool ParseModuleLine(const std::string& line, Tpvmodule& module);
// One line of MAKER.MDL: the maker name and its module file's name, cut after
// the first dot and three more characters. False when the line holds no file
// name, or one that is not a plain file name.
bool ParseMakerLine(const std::string& line, std::string& maker, std::string& fileName);

enum class TMd0Result {
    Imported,
    Unreadable, // the file could not be opened
    Damaged,    // a length that is negative or runs past the end of the file
    Rejected,   // no maker or model, a negative data sheet value or a value that is no number
};
// Reads the file into the (cleared) record and adds it with Tpv::AddModule.
// Any result but Imported leaves the record cleared and the database unchanged.
TMd0Result ImportMD0(Tpv& database, const std::string& path, Tpvmodule& module);
// The record from an .MD0 file's records; false for a damaged file.
bool ReadMD0(HBINFILE file, Tpvmodule& module);
void WriteMD0Records(HBINFILE file, const Tpvmodule& module);

// The file name of a maker or model text: characters that would make it a
// path (separators, '%', control characters, a name of only dots) are written
// as %XX.
std::string SafeFileName(const std::string& text);
// folder/maker/model.MD0 (the maker folder created, one level); false when
// the file could not be written, which leaves a previous file as it was.
bool WriteMD0(const std::string& folder, const Tpvmodule& module);

// folder/maker/model.MD0, as WriteMD0 names it.
std::string MD0Path(const std::string& folder, const Tpvmodule& module);

struct TExportCount {
    int written = 0;
    int failed = 0;
    // The first file that could not be written and the error of its write.
    std::string firstFailed;
    int firstError = 0;
};
// Every valid entry of the maker and model.
TExportCount ExportModuleMD0(const Tpv& database, const std::string& folder,
                             const std::string& maker, const std::string& model);
// Every valid entry of the maker with a model name.
TExportCount ExportMakerMD0(const Tpv& database, const std::string& folder,
                            const std::string& maker);
// Every valid entry with maker and model names.
TExportCount ExportAllMD0(const Tpv& database, const std::string& folder);

} // namespace ModuleExchange
