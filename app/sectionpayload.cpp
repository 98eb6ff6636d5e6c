#include "app/sectionpayload.h"

#include "core/folders.h"
#include "platform/files.h"

#include <string>
#include <string_view>

namespace App {

namespace Files = Platform::Files;

bool ReadSectionPayload(const TCarriedSection& section,
                        const std::function<bool(HBINFILE file)>& read) {
    const std::string path = MakeTempFileName();
    if (path.empty()) {
        return false;
    }
    bool sound = Files::WriteFileAtomically(
        path, std::string_view(section.Payload.data(), section.Payload.size()));
    if (sound) {
        HBINFILE file = BinOpen(path, "rb");
        sound = file != nullptr;
        if (file) {
            TBinFileCloser closer(file);
            sound = read(file);
        }
    }
    DeleteFileForced(path);
    return sound;
}

std::optional<TCarriedSection> WrittenSection(int32_t tag,
                                              const std::function<void(HBINFILE file)>& write) {
    const std::string path = MakeTempFileName();
    if (path.empty()) {
        return std::nullopt;
    }
    std::optional<TCarriedSection> section;
    if (HBINFILE file = BinOpen(path, "wb")) {
        write(file);
        const bool failed = BinFailed(file);
        std::string bytes;
        if (BinClose(file) && !failed && Files::ReadWholeFile(path, bytes)) {
            section = TCarriedSection{tag, std::vector<char>(bytes.begin(), bytes.end())};
        }
    }
    DeleteFileForced(path);
    return section;
}

} // namespace App
