#pragma once
// Scratch files and byte builders for the record tests of buildings, towers,
// trees, sites and sections.

#include "core/binfile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace BuildTest {

inline std::string Le16(int16_t v) {
    std::string s(2, '\0');
    std::memcpy(s.data(), &v, 2);
    return s;
}
inline std::string Le32(int32_t v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}
inline std::string Flt(float v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}
inline std::string Dbl(double v) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
}
inline std::string Section(int32_t tag, const std::string& payload) {
    return Le32(tag) + Le32(static_cast<int32_t>(payload.size())) + payload;
}
inline std::string End() {
    return Section(1, "");
}

// A file of the test's own name in the temporary folder, removed afterwards.
class TRecordFile : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = (std::filesystem::temp_directory_path() /
                 ("vsm_bldg_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    void TearDown() override {
        Close();
        std::filesystem::remove(name_);
    }

    HBINFILE OpenWrite() {
        Close();
        file_ = BinOpen(name_, "wb+");
        return file_;
    }
    HBINFILE OpenRead() {
        Close();
        file_ = BinOpen(name_, "rb");
        return file_;
    }
    void Close() {
        if (file_) {
            BinClose(file_);
            file_ = nullptr;
        }
    }
    void WriteRaw(const std::string& bytes) {
        Close();
        std::ofstream(name_, std::ios::binary) << bytes;
    }
    std::string ReadRaw() {
        Close();
        std::ifstream in(name_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Writes with the object's writer and opens the file for reading.
    template <typename W> HBINFILE RoundTrip(W write) {
        HBINFILE out = OpenWrite();
        write(out);
        return OpenRead();
    }

    std::string name_;
    HBINFILE file_ = nullptr;
};

} // namespace BuildTest
