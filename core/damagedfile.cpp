#include "core/damagedfile.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/files.h"

std::string DamagedFileNote(const std::string& path) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const std::string kept = Platform::Files::KeepDamagedFile(path);
    return kept.empty() ? Localisation::FormatText(texts.DamagedNotKept, path)
                        : Localisation::FormatText(texts.DamagedKept, path, kept);
}
