#pragma once
// Scratch files and byte builders of the I-V record tests.

#include "core/binfile.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace IvTest {

using RecordBytes::EndSection;
using RecordBytes::F32;
using RecordBytes::F64;
using RecordBytes::Le16;
using RecordBytes::Le32;
using RecordBytes::Section;

// An old 16-bit record: tag, stored length, payload.
inline std::string Old(int16_t tag, const std::string& payload) {
    return Le16(tag) + Le16(static_cast<int16_t>(payload.size())) + payload;
}

// A file of the test's own name in the temporary folder, removed afterwards.
class TIvFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        name_ = (std::filesystem::temp_directory_path() /
                 ("vsm_iv_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                  info->name()))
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
    HBINFILE WriteRaw(const std::string& bytes) {
        Close();
        std::ofstream(name_, std::ios::binary) << bytes;
        return OpenRead();
    }
    std::string ReadRaw() {
        Close();
        std::ifstream in(name_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The bytes the writer produces.
    template <typename W> std::string Bytes(W write) {
        write(OpenWrite());
        return ReadRaw();
    }

    std::string name_;
    HBINFILE file_ = nullptr;
};

} // namespace IvTest
