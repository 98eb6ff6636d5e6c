#include "core/writereason.h"

#include "core/message.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <cerrno>
#include <cstring>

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

void ShowFileNotWritten(const std::string& path, int error) {
    TErrorDialog().Show(Localisation::FormatText(Translation::Texts().Message.SaveFileNotWritable,
                                                 path, WriteFailureReason(error)));
}

} // namespace Message
