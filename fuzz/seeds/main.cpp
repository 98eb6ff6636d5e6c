// Writes the seeds of every fuzz target, each in a folder named after its
// target:  vsm_fuzz_seeds FOLDER [TARGET...];  vsm_fuzz_seeds --list names the
// targets, one a line.

#include "fuzz/fuzztarget.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Returns 0 when all seeds were written, 1 when any failed, and 2 when no folder is given.
int main(int argc, char** argv) {
    // Comes before any seed is built, so that the seed writers run under the same code page and
    // silent dialogs as the fuzzed readers.
    Fuzz::Initialize();
    if (argc >= 2 && std::string(argv[1]) == "--list") {
        for (const Fuzz::TTarget& t : Fuzz::Targets()) {
            std::printf("%s\n", t.name.c_str());
        }
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [TARGET...] | --list\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    int failures = 0;
    for (const Fuzz::TTarget& t : Fuzz::Targets()) {
        // With only a folder given, argc is 2 and every target is chosen; otherwise a target must
        // be named.
        bool chosen = argc == 2;
        for (int i = 2; i < argc; ++i) {
            chosen = chosen || t.name == argv[i];
        }
        if (!chosen) {
            continue;
        }
        const std::filesystem::path dir = folder / t.name;
        std::filesystem::create_directories(dir);
        int count = 0;
        t.seeds([&](const std::string& label, const std::string& bytes) {
            // Binary mode keeps line ends and zero bytes exactly as the target made them.
            std::ofstream out(dir / label, std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // A failed file is counted and the rest are still written.
            failures += out ? 0 : 1;
            ++count;
        });
        std::printf("%-14s %3d seeds\n", t.name.c_str(), count);
    }
    return failures == 0 ? 0 : 1;
}
