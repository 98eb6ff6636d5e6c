#pragma once
// A document section's payload handed to its owner's reader or taken from its
// writer through a file in memory: the owners read and write files.

#include "core/binfile.h"
#include "document/kage.h"

#include <functional>
#include <optional>

namespace App {

// False when the reader refused the payload or the file failed.
bool ReadSectionPayload(const TCarriedSection& section,
                        const std::function<bool(HBINFILE file)>& read);
// The payload as the writer writes it; nullopt when the writer failed.
std::optional<TCarriedSection> WrittenSection(int32_t tag,
                                              const std::function<void(HBINFILE file)>& write);

} // namespace App
