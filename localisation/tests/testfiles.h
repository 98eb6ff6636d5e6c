#pragma once
// Scratch folders and files for the localisation tests.

#include "platform/codec.h"
#include "platform/ini.h"
#include "platform/tests/codepagescope.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace LocalisationTest {

// A fresh folder under the temporary folder, removed with the object.
class TScratchFolder {
public:
    TScratchFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("vsm_loc_" + std::to_string(rd()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes raw bytes and forgets any parsed copy of the file.
inline void WriteBytes(const std::string& fileName, const std::string& bytes) {
    std::ofstream(fileName, std::ios::binary) << bytes;
    Platform::Ini::FlushProfileCache();
}

inline std::string ReadBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using PlatformTest::TCodePageScope;

// Makes the folder current for the life of the object.
class TCurrentFolderScope {
public:
    explicit TCurrentFolderScope(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~TCurrentFolderScope() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

} // namespace LocalisationTest
