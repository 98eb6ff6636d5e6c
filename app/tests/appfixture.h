#pragma once
// A private world for one test of the application core: its own config,
// documents and program folders under the temporary folder, the Japanese
// edition, fresh process values, and a message sink that records and answers.

#include "app/applicationcore.h"
#include "app/programvalues.h"
#include "core/documentversion.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "core/tests/recordbytes.h"
#include "core/tests/recordingsink.h"
#include "core/tests/scratchfolder.h"
#include "core/unitconverter.h"
#include "equipment/moduledatabase.h"
#include "model/setubi.h"
#include "platform/codec.h"
#include "platform/locale.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace AppTest {

namespace fs = std::filesystem;

// The open document takes the bundled modules and the bundled weather folder,
// as a run of a bundled sample needs them.
inline bool UseBundledModulesAndWeather(App::TApplicationCore& core) {
    if (!core.IsDocumentOpen() ||
        !ModuleDatabase::LoadFile(std::string(VSM_DATA_DIR) + "/MODULE.MDL", false,
                                  core.ModuleDatabase)) {
        return false;
    }
    Tkage& document = *core.GetDocument();
    Tsetubi site = document.GetSetubi();
    site.tmy3Folder = std::string(VSM_DATA_DIR) + "/TMY3";
    document.SetSetubi(site);
    return true;
}

// A sample opened ready for a run: its file, the bundled modules and weather.
inline bool OpenBundledSample(App::TApplicationCore& core, const std::string& path) {
    return core.OpenDocumentFile(path) && UseBundledModulesAndWeather(core);
}

// A run of the twelve representative days of the year (a day of each month),
// the shortest run that is priced as a whole year.
inline bool CalculateTwelveDays(App::TApplicationCore& core, int year,
                                TYieldRunDisplay* display) {
    Twatt& watt = core.GetWatt();
    watt.calcMode = 2;
    watt.calcYear = year;
    watt.SnapshotReportSelection();
    watt.SnapshotPageSelection();
    return core.CalculateYield(display);
}

class TAppFixture : public ::testing::Test {
protected:
    TAppFixture()
        : locale_(Platform::ActiveLocale()), page_(Platform::Codec::AnsiCodePage()),
          programFolder_(ProgramFolder()), scratch_("vsm_app"), root_(scratch_.Path()) {
        fs::create_directories(root_ + "/config");
        fs::create_directories(root_ + "/documents");
        fs::create_directories(root_ + "/program");
        fs::create_directories(root_ + "/work");
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (root_ + "/documents").c_str(), 1);
        Platform::SetActiveLocale("JPN");
        SetProgramFolder(root_ + "/program");
        ResetGlobalUnitConverter();
        App::ResetProgramValues();
        App::InitProgramValues();
    }
    ~TAppFixture() override {
        Platform::SetActiveLocale(locale_);
        Platform::Codec::SetAnsiCodePage(page_);
        SetProgramFolder(programFolder_);
        ResetGlobalUnitConverter();
        DemoPlaying = false;
    }

    std::string Work(const std::string& name) const { return root_ + "/work/" + name; }
    std::string ProgramFile(const std::string& name) const { return root_ + "/program/" + name; }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static bool Exists(const std::string& path) { return fs::exists(path); }
    // The texts of the messages shown so far.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : sink_.Shown()) {
            texts.push_back(shown.text);
        }
        return texts;
    }
    bool Showed(const std::string& part) const {
        for (const std::string& text : Messages()) {
            if (text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TRecordingSink sink_;

private:
    std::string locale_;
    Platform::Codec::TCodePage page_;
    std::string programFolder_;
    TScratchFolder scratch_; // removed after the members above are restored

protected:
    std::string root_;
};

} // namespace AppTest
