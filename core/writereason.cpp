/*
 * Turns a failed write into an error dialog: the errno becomes a reason text and the path is
 * exchanged for the name the user knows. The exchanges are TWrittenAs objects, linked from the
 * innermost outward.
 */
#include "core/writereason.h"

#include "core/message.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace Message {

std::string WriteFailureReason(int error) {
    const auto& t = Translation::Texts().Message;
    switch (error) {
    case EACCES:
    case EPERM:
        return t.ReasonPermission;
    case ENOSPC:
    case EDQUOT:
        return t.ReasonNoSpace;
    case EFBIG:
        return t.ReasonTooLarge;
    case EROFS:
        return t.ReasonReadOnlyFileSystem;
    case EISDIR:
        return t.ReasonIsFolder;
    case ENOENT:
        return t.ReasonNoFolder;
    case 0:
        return t.ReasonUnknown;
    default:
        return std::strerror(error);
    }
}

namespace {
const TWrittenAs* innermost = nullptr;
} // namespace

// outer_ takes the former head before this object becomes the head. The destructor puts it back,
// so these objects must end in reverse order of creation.
TWrittenAs::TWrittenAs(std::string written, std::string shown)
    : written_(std::move(written)), shown_(std::move(shown)), outer_(innermost) {
    innermost = this;
}

TWrittenAs::~TWrittenAs() { innermost = outer_; }

// The innermost match wins. The result refers to that object's text or to path itself, so it must
// not outlive them.
const std::string& TWrittenAs::Shown(const std::string& path) {
    for (const TWrittenAs* as = innermost; as; as = as->outer_) {
        if (as->written_ == path) {
            return as->shown_;
        }
    }
    return path;
}

void ShowFileNotWritten(const std::string& path, int error) {
    TErrorDialog().Show(Localisation::FormatText(Translation::Texts().Message.SaveFileNotWritable,
                                                 TWrittenAs::Shown(path),
                                                 WriteFailureReason(error)));
}

} // namespace Message
