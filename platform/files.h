#pragma once
// File-system services in place of the platform's file, module and folder functions.

#include <string>
#include <string_view>

namespace Platform::Files {

// Full path of the running executable.
std::string ExecutablePath();

// The user's documents folder: XDG_DOCUMENTS_DIR (from the environment or
// user-dirs.dirs), else $HOME.
std::string DocumentsFolder();
// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
std::string ConfigFolder();

// A path named in the stored Windows form ("Env_data\DXF_Head.CSV") as a native
// path: backslashes become slashes, and when the path does not exist as written,
// each component is looked up without regard to letter case. Returns the path
// as converted when nothing matches.
std::string NativePath(std::string_view storedPath);

// Creates a folder and its missing parents; true when it exists afterwards.
bool ForceDirectories(const std::string& folder);

bool FileExists(const std::string& fileName);
bool DirectoryExists(const std::string& folder);

// Creates a new empty file with a unique name in the folder (mkstemp) and returns
// its path, or an empty text on failure. The file is the user's only (0600).
std::string CreateUniqueFile(const std::string& folder, std::string_view prefix);
// Gives a file the permissions of any new file (0666 less the umask), as a
// file made from a unique one before it replaces its target.
void SetNewFilePermissions(const std::string& fileName);

// Writes the bytes to a temporary file beside the target and renames it over the
// target, so that a failed save leaves the previous file intact.
bool WriteFileAtomically(const std::string& fileName, std::string_view bytes);
// Renames a finished temporary file over the target (same folder).
bool ReplaceFile(const std::string& tempName, const std::string& fileName);

// Keeps the bytes beside the file as "<name><suffix>" (or "<name><suffix>2"
// and on while those hold other bytes), written as WriteFileAtomically writes;
// a copy that already holds the same bytes is the one kept. The copy's path,
// empty when none could be made.
std::string KeepCopyBeside(const std::string& fileName, const std::string& suffix,
                           std::string_view bytes);

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& fileName, std::string& bytes);

}  // namespace Platform::Files
