/*
 * Lets a section owner's file-based reader or writer work on a file held in memory; a scope guard
 * closes that file on each way out, a refusal or failure included.
 */
#include "app/sectionpayload.h"

#include <string_view>
#include <vector>

namespace App {

bool ReadSectionPayload(const TCarriedSection& section,
                        const std::function<bool(HBINFILE file)>& read) {
    HBINFILE file = BinOpenBytes(std::string_view(section.Payload.data(), section.Payload.size()));
    const TBinFileCloser closer(file);
    return read(file);
}

std::optional<TCarriedSection> WrittenSection(int32_t tag,
                                              const std::function<void(HBINFILE file)>& write) {
    // Written in memory: the section is the bytes the writer wrote.
    HBINFILE file = BinOpenMemory();
    const TBinFileCloser closer(file);
    write(file);
    if (BinFailed(file)) {
        return std::nullopt;
    }
    // The bytes are copied into the section's own vector before the guard closes the file.
    const std::string_view bytes = BinMemoryBytes(file);
    return TCarriedSection{tag, std::vector<char>(bytes.begin(), bytes.end())};
}

} // namespace App
