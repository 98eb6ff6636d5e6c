#include "core/damagedfile.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/files.h"

#include <cerrno>
#include <cstring>

std::string DamagedFileNote(const std::string& path) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const std::string kept = Platform::Files::KeepDamagedFile(path);
    return kept.empty() ? Localisation::FormatText(texts.DamagedNotKept, path)
                        : Localisation::FormatText(texts.DamagedKept, path, kept);
}

std::string ReadFailureReason(int error) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    switch (error) {
    case EACCES:
    case EPERM:
        return texts.ReasonNoReadPermission;
    case EISDIR:
        return texts.ReasonIsFolder;
    default:
        return error != 0 ? std::string(std::strerror(error)) : texts.ReasonUnknown;
    }
}
