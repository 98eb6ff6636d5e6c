/*
 * Turns stored and user-given paths into native ones and reads, writes, replaces and stamps files
 * on a POSIX system. A write runs through a fixed chain: the path is resolved past its links, a
 * temporary is made in the target's folder, filled, synced and given its permissions, and a rename
 * puts it in place. Temporaries carry their writer's process id in their names, and this is how a
 * later write in the folder finds and removes those of ended processes. Reads open the path once,
 * check the open descriptor and report absent apart from unreadable. Failures of writes travel in
 * errno, so several steps save and restore it.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace Platform::Files {

namespace {

// An empty HOME counts as unset, so paths built on the result never begin at the root by accident.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/tmp");
}

// Compares byte by byte under the C locale's tolower, so a letter stored as several bytes matches
// another case only if its single bytes fold alike.
bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is defined only for unsigned char values and EOF; a plain char above 127 could
        // reach it as a negative number.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb)) {
            return false;
        }
    }
    return true;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs
std::string DocumentsFromUserDirs() {
    // A file that does not open makes the first getline fail, and the result is then empty like
    // that of a file without the entry.
    std::ifstream in(ConfigFolder() + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string prefix = "XDG_DOCUMENTS_DIR=";
        // Looks for the prefix at position 0 only, so a commented or indented entry is passed
        // over.
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // With HOME=/home/u the quoted value "$HOME/Documents" loses its quotes above and becomes
        // /home/u/Documents here; 5 is the length of "$HOME".
        if (value.rfind("$HOME", 0) == 0) {
            value = HomeFolder() + value.substr(5);
        }
        // A value that is still relative is not accepted, and the search goes on with the lines
        // after it.
        if (!value.empty() && value.front() == '/') {
            return value;
        }
    }
    return {};
}

}  // namespace

std::string ExecutablePath() {
    std::error_code ec;
    const fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is ignored as if the variable were unset, since it would change meaning
    // with the working directory.
    if (xdg && *xdg == '/') {
        return xdg;
    }
    return HomeFolder() + "/.config";
}

std::string DocumentsFolder() {
    const char* xdg = std::getenv("XDG_DOCUMENTS_DIR");
    if (xdg && *xdg == '/') {
        return xdg;
    }
    std::string fromFile = DocumentsFromUserDirs();
    if (!fromFile.empty()) {
        return fromFile;
    }
    return HomeFolder();
}

// A path that exists after the slashes are converted is returned at once, so an exact name wins
// over one that differs in case. Otherwise every component has to be found: one without a match
// gives back the converted path, not a half-corrected one.
std::string NativePath(std::string_view storedPath) {
    std::string path(storedPath);
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec)) {
        return path;
    }
    // Walk the components, matching each one without regard to letter case,
    // from the longest leading part that exists as written (a part exists
    // only when every part before it does): a file missing from its folder
    // costs that folder's listing, not a look at every folder above it.
    const fs::path p(path);
    fs::path resolved = p.is_absolute() ? fs::path("/") : fs::path();
    const fs::path relative = p.relative_path();
    const std::vector<fs::path> parts(relative.begin(), relative.end());
    if (parts.empty()) {
        return path;
    }
    // For /srv/Env_data/DXF_Head.CSV where only /srv/env_data/dxf_head.csv exists, first starts at
    // 2 and /srv/Env_data is missing; at 1 /srv exists, and the matching below starts with
    // Env_data. If first falls to 0, resolved is still the root or empty.
    std::size_t first = parts.size() - 1;
    for (; first > 0; --first) {
        fs::path leading = resolved;
        for (std::size_t k = 0; k < first; ++k) {
            leading /= parts[k];
        }
        if (fs::exists(leading, ec)) {
            resolved = leading;
            break;
        }
    }
    for (std::size_t k = first; k < parts.size(); ++k) {
        const fs::path& part = parts[k];
        const std::string name = part.string();
        // A trailing slash yields an empty part, and a folder listing never contains "." or "..",
        // so these are appended unmatched.
        if (name.empty() || name == "." || name == "..") {
            resolved /= part;
            continue;
        }
        const fs::path exact = resolved / part;
        if (fs::exists(exact, ec)) {
            resolved = exact;
            continue;
        }
        // An empty path here means the first component of a relative path, which is looked up in
        // the working directory.
        const fs::path folder = resolved.empty() ? fs::path(".") : resolved;
        bool matched = false;
        // A folder that cannot be opened gives an end iterator and so no match. When several names
        // differ only in case, the first one listed is taken, and the listing has no set order.
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (EqualNoCase(entry.path().filename().string(), name)) {
                resolved /= entry.path().filename();
                matched = true;
                break;
            }
        }
        if (!matched) {
            return path;
        }
    }
    return resolved.string();
}

bool ForceDirectories(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The answer comes from a check afterwards because create_directories returns false for a
    // folder that already existed.
    return fs::is_directory(folder, ec);
}

bool FileExists(const std::string& fileName) {
    std::error_code ec;
    // Follows symbolic links: a link to a regular file counts, while a folder or a link leading
    // nowhere does not.
    return fs::is_regular_file(fileName, ec);
}

bool DirectoryExists(const std::string& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

std::string CreateUniqueFile(const std::string& folder, std::string_view prefix) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '/') {
        pattern += '/';
    }
    pattern += prefix;
    pattern += "XXXXXX";
    // mkstemp writes the chosen letters over the six X's, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0) {
        return {};
    }
    // Only the name is wanted. The empty file stays behind to hold it, and the caller opens it
    // again by path.
    close(fd);
    return std::string(buf.data());
}

namespace {

constexpr std::string_view kTemporaryMark = ".~vsm";
// Must equal the number of X's in CreateUniqueFile's pattern, or the names made there are no
// longer recognised.
constexpr std::size_t kUniqueLetters = 6;

bool IsUniqueLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The name a temporary was made beside ("name" of ".name.~vsm<pid>.XXXXXX")
// and its writer; false for any other name.
bool SplitTemporaryName(std::string_view fileName, std::string_view& inner, long& pid) {
    // The shortest form is a dot, the mark, one digit, a dot and the six letters; the name inside
    // is checked for later. The name is then taken apart from its end, because the inner name may
    // itself hold dots, digits or the mark. For ".a.~vsm12.AbC123" the letters AbC123 go first,
    // then the dot, then the digits 12, then the mark; ".a" is left, giving inner "a" and pid 12.
    if (fileName.size() < 1 + kTemporaryMark.size() + 2 + kUniqueLetters || fileName[0] != '.') {
        return false;
    }
    const std::string_view unique = fileName.substr(fileName.size() - kUniqueLetters);
    for (const char c : unique) {
        if (!IsUniqueLetter(c)) {
            return false;
        }
    }
    std::string_view rest = fileName.substr(0, fileName.size() - kUniqueLetters);
    if (rest.back() != '.') {
        return false;
    }
    rest.remove_suffix(1);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[rest.size() - 1 - digits] >= '0' &&
           rest[rest.size() - 1 - digits] <= '9') {
        ++digits;
    }
    // Ten digits hold any 32-bit process id; the limit also keeps the sum below within a 64-bit
    // long. Values above INT_MAX are turned away by IsRunning.
    if (digits == 0 || digits > 10) {
        return false;
    }
    const std::string_view number = rest.substr(rest.size() - digits);
    rest.remove_suffix(digits);
    if (rest.size() < 1 + kTemporaryMark.size() + 1 ||
        rest.substr(rest.size() - kTemporaryMark.size()) != kTemporaryMark) {
        return false;
    }
    rest.remove_suffix(kTemporaryMark.size());
    long value = 0;
    for (const char c : number) {
        value = value * 10 + (c - '0');
    }
    inner = rest.substr(1);
    pid = value;
    return !inner.empty();
}

// Signal 0 delivers nothing and only tests whether the process exists. Any error but ESRCH, such
// as EPERM for another user's process, counts as running, so a doubtful temporary is kept. The
// range check matters because kill takes 0 and negative numbers as process groups.
bool IsRunning(long pid) {
    return pid > 0 && pid <= INT_MAX &&
           (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

} // namespace

std::string CreateTemporaryBeside(const std::string& fileName) {
    const fs::path target(fileName);
    std::string folder = target.parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    // What writers that ended before they put theirs in place left here (a
    // killed run's) goes first, so no temporary outlives the next write in
    // its folder.
    const int error = errno;
    // A process never removes its own temporaries here, since its id is running; writers in other
    // threads keep theirs.
    RemoveStaleTemporaries(folder);
    errno = error;
    return CreateUniqueFile(folder, "." + target.filename().string() + std::string(kTemporaryMark) +
                                        std::to_string(getpid()) + ".");
}

bool IsTemporaryName(std::string_view fileName, long* pid) {
    std::string_view inner;
    long writer = 0;
    if (!SplitTemporaryName(fileName, inner, writer)) {
        return false;
    }
    if (pid) {
        *pid = writer;
    }
    return true;
}

// The recursion peels one wrapping at a time: "..a.~vsm12.AbC123.~vsm34.XyZ789" first gives
// ".a.~vsm12.AbC123", then "a". The inner call gets no pid pointer, so pid holds the outermost
// writer, 34. It is set for any temporary name, even when the result is false.
bool IsTemporaryNameOf(std::string_view fileName, std::string_view targetName, long* pid) {
    std::string_view inner;
    long writer = 0;
    if (targetName.empty() || !SplitTemporaryName(fileName, inner, writer)) {
        return false;
    }
    if (pid) {
        *pid = writer;
    }
    return inner == targetName || IsTemporaryNameOf(inner, targetName);
}

int RemoveStaleTemporaries(const std::string& folder,
                           const std::function<bool(std::string_view fileName)>& accepts) {
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? std::string(".") : folder, error);
    if (error) {
        return 0;
    }
    // Paths are gathered first and removed afterwards, because whether a running iteration sees
    // changes to its folder is unspecified.
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        const std::string name = entry.path().filename().string();
        long pid = 0;
        // The link test comes first because is_regular_file follows links. The filter runs last
        // and gets the temporary's full name, not the target's.
        if (entry.is_symlink(typeError) || !entry.is_regular_file(typeError) ||
            !IsTemporaryName(name, &pid) || IsRunning(pid) || (accepts && !accepts(name))) {
            continue;
        }
        stale.push_back(entry.path());
    }
    int removed = 0;
    for (const fs::path& path : stale) {
        if (fs::remove(path, error)) {
            ++removed;
        }
    }
    return removed;
}

TWriteTarget ResolveWriteTarget(const std::string& fileName) {
    struct stat st {};
    if (lstat(fileName.c_str(), &st) != 0) {
        // Nothing stands there (or its folder is missing, which the write says).
        return TWriteTarget{fileName, 0};
    }
    // lstat describes the link itself, so st always tells whether path, as it stands now, is one
    // more link to follow.
    std::string path = fileName;
    // Each link in turn to the file where the chain ends, made yet or not.
    for (int links = 0; S_ISLNK(st.st_mode); ++links) {
        std::error_code error;
        const fs::path next = fs::read_symlink(path, error);
        // Forty links are followed and the next one is refused, which ends a link that leads back
        // to itself.
        if (error || links == 40) {
            return TWriteTarget{{}, error ? error.value() : ELOOP};
        }
        // A link's ".." is taken from the folder it really stands in: the
        // folders on the way may be links themselves.
        const fs::path joined = next.is_absolute() ? next : fs::path(path).parent_path() / next;
        const fs::path parent = joined.parent_path().empty() ? fs::path(".") : joined.parent_path();
        // If /a is a link to /x/y, a link /a/cur to ../b/f means /x/b/f; shortening the text alone
        // would give /b/f. Only the parent is made canonical, as the last name may be another link
        // or not exist yet.
        const fs::path folder = fs::canonical(parent, error);
        path = error ? joined.lexically_normal().string() : (folder / joined.filename()).string();
        if (lstat(path.c_str(), &st) != 0) {
            return TWriteTarget{path, 0};
        }
    }
    if (S_ISDIR(st.st_mode)) {
        return TWriteTarget{{}, EISDIR};
    }
    if (!S_ISREG(st.st_mode)) {
        return TWriteTarget{{}, EINVAL};
    }
    // The rename needs write permission on the folder only, so without this test a file marked
    // read-only would be replaced all the same.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return TWriteTarget{{}, EACCES};
    }
    return TWriteTarget{path, 0};
}

bool ReplaceFile(const std::string& tempName, const std::string& fileName) {
    // Keep the permissions of the file being replaced.
    struct stat st {};
    // Set before the rename, so the target's name never shows a file with other permissions. With
    // no file to replace, the temporary keeps the mode it has.
    if (stat(fileName.c_str(), &st) == 0) {
        chmod(tempName.c_str(), st.st_mode & 07777);
    }
    return std::rename(tempName.c_str(), fileName.c_str()) == 0;
}

bool ReplaceFileAs(const std::string& tempName, const std::string& fileName, unsigned mode) {
    // The order matters: if the permissions cannot be set, the rename is not tried and the old
    // file stays.
    return SetFilePermissions(tempName, mode) &&
           std::rename(tempName.c_str(), fileName.c_str()) == 0;
}

bool SetFilePermissions(const std::string& fileName, unsigned mode) {
    return chmod(fileName.c_str(), static_cast<mode_t>(mode & 07777)) == 0;
}

std::optional<unsigned> FilePermissions(const std::string& fileName) {
    struct stat st {};
    if (stat(fileName.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return static_cast<unsigned>(st.st_mode & 07777);
}

unsigned NewFilePermissions() {
    // The umask can be read only by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<unsigned>(0666 & ~mask);
}

std::optional<TFileStamp> FileStamp(const std::string& fileName) {
    struct stat st {};
    if (stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    // Joins seconds and nanoseconds into one number: 2 s and 5 ns become 2000000005.
    const auto ns = [](const timespec& t) {
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    };
    return TFileStamp{static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino),
                      static_cast<long long>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

std::string ModifiedTimeText(const TFileStamp& stamp) {
    const time_t seconds = static_cast<time_t>(stamp.ModifiedNs / 1000000000LL);
    struct tm local {};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

namespace {

// Without a mode the file has the permissions of the one it replaces, else
// those of a new file.
bool WriteAtomically(const std::string& path, std::string_view bytes,
                     std::optional<unsigned> mode) {
    // From here on the resolved path is used, so that the rename replaces the file a link leads to
    // and not the link.
    const TWriteTarget target = ResolveWriteTarget(path);
    if (target.Error != 0) {
        errno = target.Error;
        return false;
    }
    const std::string& fileName = target.Path;
    const std::string temp = CreateTemporaryBeside(fileName);
    if (temp.empty()) {
        return false;
    }
    const int fd = open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that arrives before anything is written is no failure. A short write is none
        // either: done advances by what was taken and the rest follows in the next round.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        if (ok) {
            done += static_cast<std::size_t>(n);
        }
    }
    if (fd >= 0) {
        // The call stands before "&& ok" so that it runs after a failed write too; close below
        // likewise, or the descriptor would leak. Syncing before the rename keeps the new name
        // from pointing to data that has not reached the disk.
        ok = fsync(fd) == 0 && ok;
        ok = close(fd) == 0 && ok;
    }
    if (ok && !mode) {
        // The temporary was made 0600. It first gets a new file's permissions, which ReplaceFile
        // then overrides with those of an existing target.
        SetNewFilePermissions(temp);
        ok = ReplaceFile(temp, fileName);
    } else if (ok) {
        ok = ReplaceFileAs(temp, fileName, *mode);
    }
    if (!ok) {
        // unlink may change errno, and the caller is to see why the write failed.
        const int error = errno;
        unlink(temp.c_str());
        errno = error;
    }
    return ok;
}

} // namespace

bool WriteFileAtomically(const std::string& fileName, std::string_view bytes) {
    return WriteAtomically(fileName, bytes, std::nullopt);
}

bool WriteFileAtomicallyAs(const std::string& fileName, std::string_view bytes, unsigned mode) {
    return WriteAtomically(fileName, bytes, mode);
}

void SetNewFilePermissions(const std::string& fileName) {
    const mode_t mask = umask(0);
    umask(mask);
    chmod(fileName.c_str(), 0666 & ~mask);
}

std::string KeepCopyBeside(const std::string& fileName, const std::string& suffix,
                           std::string_view bytes, std::optional<unsigned> mode) {
    // The names tried are suffix, suffix2 and on to suffix999. A copy that cannot be read counts
    // as holding other bytes and is left alone.
    for (int n = 1; n < 1000; ++n) {
        const std::string copy = fileName + suffix + (n == 1 ? std::string() : std::to_string(n));
        if (FileExists(copy)) {
            std::string held;
            if (ReadWholeFile(copy, held) && held == bytes) {
                return copy;
            }
            continue;
        }
        const bool written =
            mode ? WriteFileAtomicallyAs(copy, bytes, *mode) : WriteFileAtomically(copy, bytes);
        // A failed write ends the search, as the next name in the same folder would most likely
        // fail too.
        return written ? copy : std::string();
    }
    return {};
}

std::string KeepDamagedFile(const std::string& fileName) {
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) {
        return {};
    }
    // No mode is passed, so a new copy gets a new file's permissions, not those of the damaged
    // file.
    return KeepCopyBeside(fileName, ".damaged", bytes);
}

namespace {

// The descriptor of a regular file opened to read (blocking reads), or -1
// with the error why: what is no regular file is refused before anything
// waits on it.
int OpenRegularFileToRead(const std::string& fileName, int& error, off_t& size) {
    if (fileName.empty()) {
        error = ENOENT;
        return -1;
    }
    // Not blocking: a named pipe at the path would hold the open until a
    // writer came.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno != 0 ? errno : EIO;
        return -1;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = errno != 0 ? errno : EIO;
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = info.st_size;
    return fd;
}

}  // namespace

std::FILE* OpenFileToRead(const std::string& fileName, int* error) {
    int why = 0;
    off_t size = 0;
    const int fd = OpenRegularFileToRead(fileName, why, size);
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (fd >= 0 && !file) {
        why = errno != 0 ? errno : EIO;
        ::close(fd);
    }
    if (!file && error) {
        *error = why;
    }
    return file;
}

// Collects into a local string and hands it over only at the end, which is what leaves the
// caller's bytes untouched when a read breaks off halfway.
TFileRead ReadFile(const std::string& fileName, std::string& bytes) {
    const auto unreadable = [](int error) {
        return TFileRead{TReadOutcome::Unreadable, error != 0 ? error : EIO};
    };
    int why = 0;
    off_t size = 0;
    const int fd = OpenRegularFileToRead(fileName, why, size);
    if (fd < 0) {
        // Only these two errors mean absent; an empty file name arrives as ENOENT and counts as
        // absent too.
        if (why == ENOENT || why == ENOTDIR) {
            return TFileRead{TReadOutcome::Absent, why};
        }
        return unreadable(why);
    }
    std::string read;
    // The size only saves reallocations. The loop reads until end of file, so a file that reports
    // 0 or grows meanwhile is still read to its end.
    if (size > 0) {
        read.reserve(static_cast<std::size_t>(size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return unreadable(error);
        }
        if (got == 0) {
            break;
        }
        read.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    bytes = std::move(read);
    return TFileRead{TReadOutcome::Read, 0};
}

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
    return ReadFile(fileName, bytes).IsRead();
}

}  // namespace Platform::Files
