#pragma once
// Scratch files and byte builders for the record tests of buildings, towers,
// trees, sites and sections.

#include "core/binfile.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace BuildTest {

using RecordBytes::Le16;
using RecordBytes::Le32;
using RecordBytes::Section;
inline std::string Flt(float v) { return RecordBytes::F32(v); }
inline std::string Dbl(double v) { return RecordBytes::F64(v); }
inline std::string End() { return RecordBytes::EndSection(); }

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

    // Writes the bytes and reads them with the record's old reader at a document
    // version, into the record as it stands: what the bytes do not hold keeps the
    // record's own value.
    template <typename T> bool ReadOldRecord(T& record, const std::string& bytes, int version) {
        WriteRaw(bytes);
        return record.ReadOld(OpenRead(), version);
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
