#pragma once
// Stored forms in tests: the bytes a writer produces, and a file holding
// given bytes for a reader.

#include "core/binfile.h"
#include "core/tests/scratchfile.h"

#include <functional>
#include <string>

namespace EconomicsTest {

inline std::string BytesOf(TScratchFile& file) {
    const int32_t size = BinSize(file);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    BinSeek(file, 0, BIN_BEGIN);
    BinReadRaw(file, bytes.data(), size);
    BinSeek(file, 0, BIN_BEGIN);
    return bytes;
}

// Writes the bytes into the scratch file and rewinds it.
inline void Fill(TScratchFile& file, const std::string& bytes) {
    BinWriteRaw(file, bytes.data(), static_cast<int32_t>(bytes.size()));
    BinSeek(file, 0, BIN_BEGIN);
}

} // namespace EconomicsTest
