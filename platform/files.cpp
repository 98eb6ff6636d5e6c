#include "platform/files.h"

#include <fcntl.h>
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

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/tmp");
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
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
    std::ifstream in(ConfigFolder() + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string prefix = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            value = HomeFolder() + value.substr(5);
        }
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
        if (name.empty() || name == "." || name == "..") {
            resolved /= part;
            continue;
        }
        const fs::path exact = resolved / part;
        if (fs::exists(exact, ec)) {
            resolved = exact;
            continue;
        }
        const fs::path folder = resolved.empty() ? fs::path(".") : resolved;
        bool matched = false;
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
    return fs::is_directory(folder, ec);
}

bool FileExists(const std::string& fileName) {
    std::error_code ec;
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
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0) {
        return {};
    }
    close(fd);
    return std::string(buf.data());
}

bool ReplaceFile(const std::string& tempName, const std::string& fileName) {
    // Keep the permissions of the file being replaced.
    struct stat st {};
    if (stat(fileName.c_str(), &st) == 0) {
        chmod(tempName.c_str(), st.st_mode & 07777);
    }
    return std::rename(tempName.c_str(), fileName.c_str()) == 0;
}

bool ReplaceFileAs(const std::string& tempName, const std::string& fileName, unsigned mode) {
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
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<unsigned>(0666 & ~mask);
}

std::optional<TFileStamp> FileStamp(const std::string& fileName) {
    struct stat st {};
    if (stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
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
bool WriteAtomically(const std::string& fileName, std::string_view bytes,
                     std::optional<unsigned> mode) {
    const fs::path target(fileName);
    std::string folder = target.parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string temp = CreateUniqueFile(folder, "." + target.filename().string() + ".");
    if (temp.empty()) {
        return false;
    }
    const int fd = open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        if (ok) {
            done += static_cast<std::size_t>(n);
        }
    }
    if (fd >= 0) {
        ok = fsync(fd) == 0 && ok;
        ok = close(fd) == 0 && ok;
    }
    if (ok && !mode) {
        SetNewFilePermissions(temp);
        ok = ReplaceFile(temp, fileName);
    } else if (ok) {
        ok = ReplaceFileAs(temp, fileName, *mode);
    }
    if (!ok) {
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
        return written ? copy : std::string();
    }
    return {};
}

std::string KeepDamagedFile(const std::string& fileName) {
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) {
        return {};
    }
    return KeepCopyBeside(fileName, ".damaged", bytes);
}

TFileRead ReadFile(const std::string& fileName, std::string& bytes) {
    const auto unreadable = [](int error) {
        return TFileRead{TReadOutcome::Unreadable, error != 0 ? error : EIO};
    };
    if (fileName.empty()) {
        return TFileRead{TReadOutcome::Absent, ENOENT};
    }
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return TFileRead{TReadOutcome::Absent, error};
        }
        return unreadable(error);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return unreadable(error);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return unreadable(EISDIR);
    }
    std::string read;
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        read.reserve(static_cast<std::size_t>(info.st_size));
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
