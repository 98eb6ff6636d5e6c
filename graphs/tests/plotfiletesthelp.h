/*
 * Builds expected or damaged file contents byte by byte and gives each test its own temporary
 * folder. PlotFileTest points the program folder and the chart image loader at its own members in
 * SetUp() and undoes this in TearDown(). Written() and WriteRaw() put files in that folder, and
 * TPlotBytes supplies bytes to store or to compare with.
 */
#pragma once
// Shared set-up of the graph-plot file tests: stored bytes built by hand, a
// scratch folder that is also the program folder, and a picture loader that
// records what it was asked for.

#include "core/binfile.h"
#include "core/programstate.h"
#include "graphs/chartpicture.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Little-endian bytes of 16-bit records.
struct TPlotBytes {
    std::string b;
    // Keeps the low 16 bits, low byte first, so -20 becomes EC FF. Returns the object itself for
    // chaining; a chain begun on a temporary must be used or copied within the same statement.
    TPlotBytes& S(int32_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>((v >> 8) & 0xFF));
        return *this;
    }
    // Low word first: 0x123456 is stored as 56 34 12 00.
    TPlotBytes& L(int32_t v) {
        S(v & 0xFFFF);
        return S((v >> 16) & 0xFFFF);
    }
    TPlotBytes& F(float f) {
        uint32_t u = 0;
        std::memcpy(&u, &f, 4);
        return L(static_cast<int32_t>(u));
    }
    TPlotBytes& D(double d) {
        uint64_t u = 0;
        std::memcpy(&u, &d, 8);
        L(static_cast<int32_t>(u & 0xFFFFFFFFu));
        return L(static_cast<int32_t>(u >> 32));
    }
    TPlotBytes& Raw(const std::string& bytes) {
        b += bytes;
        return *this;
    }
    // A record with this payload and its own length.
    TPlotBytes& Rec(int32_t tag, const std::string& payload) {
        // The length leaves out the 4 bytes of tag and length, so tag 343 with a single 16-bit 3
        // gives 57 01 02 00 03 00.
        S(tag).S(static_cast<int32_t>(payload.size()));
        return Raw(payload);
    }
    TPlotBytes& Rec(int32_t tag, const TPlotBytes& payload) { return Rec(tag, payload.b); }
};

struct TPlotTestPicture : IChartPicture {
    int Width() const override { return 10; }
    int Height() const override { return 10; }
    void Draw(TCanvas&, const TRect&) const override {}
};

// Hands out a picture for any path, existing or not, and keeps the paths in the order they were
// asked for.
struct TPlotTestLoader : IChartImageLoader {
    std::vector<std::string> asked;
    std::unique_ptr<IChartPicture> Load(const std::string& path) override {
        asked.push_back(path);
        return std::make_unique<TPlotTestPicture>();
    }
};

class PlotFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("vsm_plotfile_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "elsewhere");
        previousFolder_ = ProgramFolder();
        SetProgramFolder(dir_.string());
        SetChartImageLoader(&loader_);
    }
    void TearDown() override {
        // loader_ dies with the fixture, so its address must not stay registered.
        SetChartImageLoader(nullptr);
        SetProgramFolder(previousFolder_);
        std::filesystem::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadRaw(const std::string& name) const {
        std::string bytes;
        Platform::Files::ReadWholeFile(Path(name), bytes);
        return bytes;
    }
    // The bytes a writer leaves in a scratch file.
    template <typename Writer> std::string Written(Writer&& write) const {
        const std::string path = Path("written.bin");
        HBINFILE f = BinOpen(path, "wb");
        write(f);
        // Closed before the file is read back, so that buffered bytes have reached it.
        BinClose(f);
        return ReadRaw("written.bin");
    }

    std::filesystem::path dir_;
    std::string previousFolder_;
    TPlotTestLoader loader_;
};
