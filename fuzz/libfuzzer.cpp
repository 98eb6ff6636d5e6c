// The libFuzzer entry points of every target, in one executable: it fuzzes the
// target its name names (fuzz_NAME, a link to it that the build makes for each
// target), so the fuzz build compiles and links the targets once.

#include "fuzz/fuzztarget.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const Fuzz::TTarget* Chosen = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::Initialize();
    std::string_view name = *argc > 0 ? (*argv)[0] : "";
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    constexpr std::string_view prefix = "fuzz_";
    if (name.substr(0, prefix.size()) == prefix) {
        name.remove_prefix(prefix.size());
    }
    Chosen = Fuzz::FindTarget(name);
    if (Chosen == nullptr) {
        std::fprintf(stderr, "no fuzz target is named '%.*s' (run it as fuzz_NAME)\n",
                     static_cast<int>(name.size()), name.data());
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    Chosen->entry(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
