/*
 * Has damaged files copied aside before they are overwritten and remembers, in one process-wide
 * set of paths, those whose copy failed. DamagedFileNote adds or clears a path,
 * DamagedFileMayBeWritten refuses while a listed file still cannot be copied, and
 * DamagedFileReadWhole clears the path. Paths are compared as text, so a file must be spelled the
 * same way in each call. KeepBeforeWritingAnew stands apart: it reports in a dialog and leaves the
 * set alone.
 */
#include "core/damagedfile.h"

#include "core/message.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

namespace {
namespace damagedfile_detail {

// The files found damaged whose copy could not be made.
std::mutex& UnkeptMutex() {
    static std::mutex mutex;
    return mutex;
}
std::set<std::string>& Unkept() {
    static std::set<std::string> paths;
    return paths;
}

} // namespace damagedfile_detail
} // namespace

std::string DamagedFileNote(const std::string& path) {
    using namespace damagedfile_detail;
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const std::string kept = Platform::Files::KeepDamagedFile(path);
    {
        const std::lock_guard<std::mutex> lock(UnkeptMutex());
        if (kept.empty()) {
            Unkept().insert(path);
        } else {
            Unkept().erase(path);
        }
    }
    return kept.empty() ? Localisation::FormatText(texts.DamagedNotKept, path)
                        : Localisation::FormatText(texts.DamagedKept, path, kept);
}

bool DamagedFileMayBeWritten(const std::string& path) {
    using namespace damagedfile_detail;
    {
        // The lock covers just the lookup. The copy below runs without it, so slow file work does
        // not hold up other threads.
        const std::lock_guard<std::mutex> lock(UnkeptMutex());
        if (Unkept().count(path) == 0) {
            return true;
        }
    }
    if (Platform::Files::KeepDamagedFile(path).empty()) {
        return false;
    }
    const std::lock_guard<std::mutex> lock(UnkeptMutex());
    Unkept().erase(path);
    return true;
}

void DamagedFileReadWhole(const std::string& path) {
    using namespace damagedfile_detail;
    const std::lock_guard<std::mutex> lock(UnkeptMutex());
    Unkept().erase(path);
}

bool TextEndsInsideALine(const std::string& bytes) {
    // Decoding comes first because the last byte says little in wide encodings: a line feed in
    // little-endian UTF-16 ends with a 0 byte. An empty text counts as whole, "a\r" too, while
    // "a\r\nb" ends inside a line.
    const std::string text =
        Platform::TextFile::Decode(bytes, Platform::TextFile::FormOf(bytes));
    return !text.empty() && text.back() != '\n' && text.back() != '\r';
}

std::string ReadFailureReason(int error) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    switch (error) {
    case EACCES:
    case EPERM:
        return texts.ReasonNoReadPermission;
    case EISDIR:
        return texts.ReasonIsFolder;
    case EINVAL:
        // Platform::Files::ReadFile's answer for anything but a regular file
        // (a named pipe, a device, a socket).
        return texts.ReasonNotAFile;
    default:
        return error != 0 ? std::string(std::strerror(error)) : texts.ReasonUnknown;
    }
}

bool KeepBeforeWritingAnew(const std::string& path, bool keptAsError) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const std::string kept = Platform::Files::KeepDamagedFile(path);
    if (kept.empty()) {
        Message::TErrorDialog().Show(Localisation::FormatText(texts.DamagedNotKept, path));
        return false;
    }
    const std::string said = Localisation::FormatText(texts.DamagedKept, path, kept);
    if (keptAsError) {
        Message::TErrorDialog().Show(said);
    } else {
        Message::TInfoDialog().Show(said);
    }
    return true;
}
