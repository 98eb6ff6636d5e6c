#pragma once
// Fuzz targets: each feeds one reader of outside input with any bytes. A
// target source holds the reader call, the seeds (inputs written through the
// project's own writers, or built byte by byte for old formats) and one
// registration line:
//
//   namespace FuzzCsv {
//   void Read(std::string_view data) { ... }
//   void Seeds(const Fuzz::TSeedSink& seed) { seed("two-rows", "a,b\r\nc,d\r\n"); }
//   } // namespace FuzzCsv
//   VSM_FUZZ_TARGET(csv, FuzzCsv::Read, FuzzCsv::Seeds)
//
// The line registers the target, so the seed program, the replay test and the
// libFuzzer executable (libfuzzer.cpp) find every target without a list kept
// by hand.

#include "core/binfile.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz {

using TEntry = void (*)(std::string_view data);
// Receives one seed: a file name (letters, digits, '-') and its bytes.
using TSeedSink = std::function<void(const std::string& label, const std::string& bytes)>;
using TSeeds = void (*)(const TSeedSink& seed);

struct TTarget {
    std::string name;
    TEntry entry;
    TSeeds seeds;
};

// Every registered target, by name.
const std::vector<TTarget>& Targets();
const TTarget* FindTarget(std::string_view name);
bool Register(const char* name, TEntry entry, TSeeds seeds);

// Process settings every target runs under: silent message dialogs and text
// reports, the Japanese code page (multi-byte decoding is the harder case).
// Called once before the first input.
void Initialize();

// A broken promise of a reader (a refused input that changed what was loaded,
// a value out of its range): reported and aborted, so that libFuzzer keeps the
// input and the replay test fails on it.
[[noreturn]] void Fail(const char* what, const char* file, int line);

// The input as a file of this process in the temporary folder (the readers
// take files); removed when the object ends. One at a time per suffix.
class TInputFile {
public:
    explicit TInputFile(std::string_view data, std::string_view suffix = ".bin");
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    const std::string& Path() const { return path_; }
    // Opened for reading; closed by the destructor.
    HBINFILE Open();

private:
    std::string path_;
    HBINFILE file_ = nullptr;
};

// The bytes a writer produces, through a scratch file.
std::string WrittenBytes(const std::function<void(HBINFILE)>& write);
// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);
// A scratch file name of this process (not created).
std::string ScratchPath(std::string_view suffix);

// Bytes that a reader's first input byte chooses among: the rest of the input.
inline unsigned char Selector(std::string_view& data) {
    if (data.empty()) {
        return 0;
    }
    const auto c = static_cast<unsigned char>(data[0]);
    data.remove_prefix(1);
    return c;
}

} // namespace Fuzz

#define VSM_FUZZ_CHECK(cond) ((cond) ? (void)0 : ::Fuzz::Fail(#cond, __FILE__, __LINE__))

#define VSM_FUZZ_TARGET(name, entry, seeds)                                                        \
    static const bool vsmFuzzRegistered_##name = ::Fuzz::Register(#name, entry, seeds);
