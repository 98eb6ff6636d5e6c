/*
 * Prints a PDF into a temporary beside the resolved target and replaces the target only once the
 * temporary proves to be a complete document. When printing or that check fails, the errno is
 * inferred from the temporary's size, the size limit and the free space. Any error after the
 * temporary is created removes it.
 */
#include "platform/printedfile.h"

#include "platform/files.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace Platform::Files {

namespace {

// Why a document was cut short: the printer does not say. A file that reached
// the file-size limit, or a file system with no room left; else the medium.
int CutShortCause(const std::string& fileName) {
    struct stat st {};
    struct rlimit limit {};
    if (stat(fileName.c_str(), &st) == 0 && getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
        limit.rlim_cur != RLIM_INFINITY && static_cast<rlim_t>(st.st_size) >= limit.rlim_cur) {
        return EFBIG;
    }
    struct statvfs room {};
    const std::string folder = std::filesystem::path(fileName).parent_path().string();
    if (statvfs(folder.empty() ? "." : folder.c_str(), &room) == 0 && room.f_bavail == 0) {
        return ENOSPC;
    }
    return EIO;
}

} // namespace

bool HoldsWholePdf(const std::string& fileName) {
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes) || bytes.compare(0, 5, "%PDF-") != 0) {
        return false;
    }
    const std::size_t end = bytes.find_last_not_of("\r\n ");
    // end is the index of the last byte that is no line break or space, so the five-byte mark must
    // fill end - 4 to end.
    if (end == std::string::npos || end < 5 || bytes.compare(end - 4, 5, "%%EOF") != 0) {
        return false;
    }
    const std::size_t trailer = bytes.rfind("startxref");
    if (trailer == std::string::npos) {
        return false;
    }
    char* after = nullptr;
    const unsigned long long table = std::strtoull(bytes.c_str() + trailer + 9, &after, 10);
    // An unmoved after means no digits followed the nine-letter keyword; table < trailer keeps the
    // offset inside bytes, where compare would otherwise throw.
    return after != bytes.c_str() + trailer + 9 && table < trailer &&
           bytes.compare(static_cast<std::size_t>(table), 4, "xref") == 0;
}

int WritePrintedPdf(const std::string& fileName,
                    const std::function<bool(const std::string& temporary)>& print) {
    const TWriteTarget target = ResolveWriteTarget(fileName);
    if (target.Error != 0) {
        return target.Error;
    }
    const std::string temporary = CreateTemporaryBeside(target.Path);
    if (temporary.empty()) {
        // 0 would tell the caller the print succeeded, so an unset errno becomes EIO.
        return errno != 0 ? errno : EIO;
    }
    bool printed = false;
    try {
        printed = print(temporary);
    } catch (...) {
        printed = false;
    }
    int error = 0;
    if (!printed || !HoldsWholePdf(temporary)) {
        // Must come before the unlink below, since it reads the temporary's size.
        error = CutShortCause(temporary);
    } else {
        SetNewFilePermissions(temporary);
        if (!ReplaceFile(temporary, target.Path)) {
            error = errno != 0 ? errno : EIO;
        }
    }
    if (error != 0) {
        unlink(temporary.c_str());
    }
    return error;
}

}  // namespace Platform::Files
