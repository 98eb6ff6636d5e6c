#pragma once
// File-system services in place of the platform's file, module and folder functions.

#include <cstdio>
#include <functional>
#include <optional>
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
// The temporary a writer makes beside the file it is to replace (same folder,
// so that a rename puts it in place): ".<name>.~vsm<pid>.XXXXXX", made as
// CreateUniqueFile makes its files. The mark "~vsm" with the writing
// process's id is in no name a user gives a file: a clean-up tells the
// program's own temporaries from the user's hidden files by it, and a
// running writer's from those of one that ended before it put them in place.
// The temporaries of ended writers in the folder are removed first
// (RemoveStaleTemporaries), so every write there clears what a killed run left.
std::string CreateTemporaryBeside(const std::string& fileName);
// Whether the name is that of a temporary made beside the target name, or
// beside such a temporary (a writer's inside another's); the process that
// made the outermost one in pid.
bool IsTemporaryNameOf(std::string_view fileName, std::string_view targetName,
                       long* pid = nullptr);
// Whether the name is that of any temporary the program makes, with its writer.
bool IsTemporaryName(std::string_view fileName, long* pid = nullptr);
// Removes the program's temporaries in the folder whose writer no longer runs
// (of the targets the filter accepts, all without one); how many. A user's
// file, whatever its name, is never one of them.
int RemoveStaleTemporaries(const std::string& folder,
                           const std::function<bool(std::string_view fileName)>& accepts = {});

// Where a writer puts the file it writes at a path, and whether it may: every
// writer follows this one rule. A symbolic link is written through (the link
// stays, the file it leads to is replaced or made); a folder (EISDIR), a
// read-only file (no write permission for anyone, whoever we run as: EACCES)
// and anything else but a regular file (EINVAL) are refused. A path where
// nothing stands is written as it is.
struct TWriteTarget {
    std::string Path; // the file to replace; empty when refused
    int Error = 0;    // the errno of the refusal, 0 when it may be written
};
TWriteTarget ResolveWriteTarget(const std::string& fileName);

// Gives a file the permissions of any new file (0666 less the umask), as a
// file made from a unique one before it replaces its target.
void SetNewFilePermissions(const std::string& fileName);

// Gives a file the permission bits (mode & 07777); false when it cannot.
bool SetFilePermissions(const std::string& fileName, unsigned mode);
// The permission bits of a file (07777 of its mode); nullopt when there is none.
std::optional<unsigned> FilePermissions(const std::string& fileName);
// The permissions a new file gets (0666 less the umask).
unsigned NewFilePermissions();

// What tells one version of a file from another without reading it: its
// inode, size and the times of its last change, to the nanosecond. A file
// replaced by a rename has another inode; one written in place another time.
struct TFileStamp {
    unsigned long long Device = 0;
    unsigned long long Inode = 0;
    long long Size = 0;
    long long ModifiedNs = 0;
    long long ChangedNs = 0;
    bool operator==(const TFileStamp&) const = default;
};
// The stamp of a regular file; nullopt when there is none.
std::optional<TFileStamp> FileStamp(const std::string& fileName);
// The local time of a stamp's last modification, "YYYY-MM-DD HH:MM:SS".
std::string ModifiedTimeText(const TFileStamp& stamp);

// Writes the bytes to a temporary file beside the target and renames it over the
// target, so that a failed save leaves the previous file intact. The target
// is what ResolveWriteTarget makes of the path; false with errno set (the
// refusal's, or that of the write that failed: EFBIG past a file-size limit,
// ENOSPC on a full disk), no temporary left.
bool WriteFileAtomically(const std::string& fileName, std::string_view bytes);
// Writes as WriteFileAtomically, the file given the permission bits.
bool WriteFileAtomicallyAs(const std::string& fileName, std::string_view bytes, unsigned mode);
// Renames a finished temporary file over the target (same folder), keeping the
// permissions of the file it replaces.
bool ReplaceFile(const std::string& tempName, const std::string& fileName);
// Renames a finished temporary file over the target, given the permission bits.
bool ReplaceFileAs(const std::string& tempName, const std::string& fileName, unsigned mode);

// Keeps the bytes beside the file as "<name><suffix>" (or "<name><suffix>2"
// and on while those hold other bytes), written as WriteFileAtomically writes;
// a copy that already holds the same bytes is the one kept. The copy's path,
// empty when none could be made. With a mode the copy takes those permissions.
std::string KeepCopyBeside(const std::string& fileName, const std::string& suffix,
                           std::string_view bytes, std::optional<unsigned> mode = std::nullopt);
// A program file found damaged, kept before the program writes a new one over
// it: its bytes as "<name>.damaged" beside it (KeepCopyBeside). The copy's
// path, empty when the file could not be read or the copy made.
std::string KeepDamagedFile(const std::string& fileName);

// What a read of a whole file found: the file read whole, no file at the path
// (nor a folder on the way to it), or a file that stands there and could not
// be read, with the error that says why (EACCES: no permission, EISDIR: a
// folder, EIO: the medium). A caller never takes the third for the second:
// what was not read is not written over as if there were none.
enum class TReadOutcome { Read, Absent, Unreadable };
struct TFileRead {
    TReadOutcome Outcome = TReadOutcome::Absent;
    int Error = 0;
    bool IsRead() const { return Outcome == TReadOutcome::Read; }
    bool IsAbsent() const { return Outcome == TReadOutcome::Absent; }
    bool IsUnreadable() const { return Outcome == TReadOutcome::Unreadable; }
};
// Reads a whole file; the bytes are left as they were unless it is read.
TFileRead ReadFile(const std::string& fileName, std::string& bytes);

// Opens a file to read it, as ReadFile opens it: what is no regular file (a
// named pipe, a device, a socket, a folder) is refused at once, never waited
// on. nullptr when it cannot be read, with the error why in *error when
// given (ENOENT/ENOTDIR: nothing there, EISDIR: a folder, EINVAL: no regular
// file, else the open's own).
std::FILE* OpenFileToRead(const std::string& fileName, int* error = nullptr);

// Reads a whole file; false when it is absent or unreadable (ReadFile tells
// the two apart).
bool ReadWholeFile(const std::string& fileName, std::string& bytes);

}  // namespace Platform::Files
