#pragma once
// Records of the CAD items through a scratch file: the bytes a writer makes,
// and a reader run over given bytes.

#include "core/binfile.h"
#include "core/tests/recordbytes.h"
#include "core/tests/scratchfile.h"

#include <functional>
#include <string>

namespace CadTest {

using RecordBytes::EndSection;
using RecordBytes::F32;
using RecordBytes::F64;
using RecordBytes::Le16;
using RecordBytes::Le32;
using RecordBytes::Section;

inline std::string Written(const std::function<void(HBINFILE)>& write) {
    TScratchFile file;
    write(file);
    const int32_t size = BinTell(file);
    file.Rewind();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    BinReadRaw(file, bytes.data(), size);
    return bytes;
}

// Runs the reader over the bytes; returns where it stopped.
inline int32_t ReadBytes(const std::string& bytes, const std::function<void(HBINFILE)>& read) {
    TScratchFile file;
    BinWriteRaw(file, bytes.data(), static_cast<int32_t>(bytes.size()));
    file.Rewind();
    read(file);
    return BinTell(file);
}

} // namespace CadTest
