#pragma once
// Records through scratch files: the bytes a writer produces, and a file
// holding given bytes for a reader.

#include "core/binfile.h"
#include "core/tests/recordbytes.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace RoofplanTest {

// A binary file of its own in the temporary folder, removed afterwards; any
// number may be open at once.
class TScratchFile {
public:
    TScratchFile() {
        static int serial = 0;
        name_ = (std::filesystem::temp_directory_path() /
                 ("vsm_roofplan_" + std::to_string(::getpid()) + "_" + std::to_string(++serial)))
                    .string();
        file_ = BinOpen(name_, "wb+");
    }
    ~TScratchFile() {
        if (file_) {
            BinClose(file_);
        }
        std::filesystem::remove(name_);
    }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

    operator HBINFILE() const { return file_; }
    void Rewind() { BinSeek(file_, 0, BIN_BEGIN); }

private:
    std::string name_;
    HBINFILE file_ = nullptr;
};

// The bytes from the start of the file to its position.
inline std::string FileBytes(HBINFILE file) {
    const int32_t end = BinTell(file);
    BinSeek(file, 0, BIN_BEGIN);
    std::string bytes(static_cast<std::size_t>(end > 0 ? end : 0), '\0');
    BinReadRaw(file, bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
}

inline std::string Written(const std::function<void(HBINFILE)>& write) {
    TScratchFile file;
    write(file);
    return FileBytes(file);
}

// The scratch file holds the bytes, positioned at its start.
inline void Load(TScratchFile& file, const std::string& bytes) {
    BinWriteRaw(file, bytes.data(), static_cast<int32_t>(bytes.size()));
    file.Rewind();
}

} // namespace RoofplanTest
