// Every stored seed and crash input of every fuzz target goes through its
// reader in the ordinary build, so a fault found once cannot come back
// unnoticed; the seeds of the current writers go through too.

#include "fuzz/fuzztarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_replay_test_file {

namespace {

namespace fs = std::filesystem;

// The folder comes from the build as a macro, so the tests do not depend on the working directory
// if it is an absolute path.
const fs::path kFuzzFolder = VSM_FUZZ_DIR;

// A folder that does not exist gives an empty list, not an error. Subfolders and files whose names
// start with a dot are skipped. The list is sorted because directory iteration has no fixed order,
// and the replay order should not vary between machines.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return files;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const Fuzz::TTarget& t : Fuzz::Targets()) {
        names.push_back(t.name);
    }
    return names;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {
protected:
    // Runs once before the first test of the suite, but after TargetNames has supplied the
    // parameters, so the target list must be available without it.
    static void SetUpTestSuite() { Fuzz::Initialize(); }
    // FindTarget can answer null; the dereference relies on GetParam coming from the same target
    // list.
    const Fuzz::TTarget& Target() const { return *Fuzz::FindTarget(GetParam()); }
};

TEST_P(FuzzReplay, StoredSeedsAndCrashInputs) {
    const std::vector<fs::path> seeds = FilesIn(kFuzzFolder / "corpus" / GetParam());
    // An expectation, not an assertion, so the crash inputs are still replayed when the seeds are
    // missing.
    EXPECT_FALSE(seeds.empty()) << "every target keeps its seeds in fuzz/corpus/" << GetParam();
    std::vector<fs::path> inputs = seeds;
    for (const fs::path& crash : FilesIn(kFuzzFolder / "crashes" / GetParam())) {
        inputs.push_back(crash);
    }
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        Target().entry(Fuzz::FileBytes(input.string()));
    }
}

TEST_P(FuzzReplay, SeedsOfTheCurrentWriters) {
    int count = 0;
    Target().seeds([&](const std::string& label, const std::string& bytes) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(bytes.empty());
        Target().entry(bytes);
        ++count;
    });
    // Without the count, a target whose seed function produces nothing would pass.
    EXPECT_GT(count, 0);
}

// The target name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

// The replay goes from target names to folders, so a folder left behind by a renamed target would
// never be read. This test looks the other way.
TEST(FuzzCorpus, EveryFolderNamesATarget) {
    for (const char* kind : {"corpus", "crashes"}) {
        std::error_code error;
        if (!fs::is_directory(kFuzzFolder / kind, error)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(kFuzzFolder / kind)) {
            if (entry.is_directory()) {
                EXPECT_NE(Fuzz::FindTarget(entry.path().filename().string()), nullptr)
                    << entry.path();
            }
        }
    }
}

} // namespace

}  // namespace fuzz_replay_test_file
