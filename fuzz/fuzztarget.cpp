#include "fuzz/fuzztarget.h"

#include "core/documentversion.h"
#include "core/message.h"
#include "localisation/textreport.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Fuzz {

namespace {

std::vector<TTarget>& Registry() {
    static std::vector<TTarget> targets;
    return targets;
}

// Dialogs answer with their default button and show nothing: a reader that
// reports every damaged input would otherwise fill the fuzzer's log.
class TSilentMessageSink : public Message::IMessageSink {
public:
    int ShowMessage(const std::string&, Message::TMsgDlgType,
                    Message::TMsgDlgButtons buttons) override {
        return Message::ModalResultOf(Message::DefaultButton(buttons));
    }
    bool NeedsMainThread() const override { return false; }
};

std::string ScratchFolder() {
    // The system's temporary folder, not /dev/shm: the shared memory of other
    // programs (a browser engine's above all) fills a small /dev/shm, and a
    // target whose input or saved file is cut short there would report the
    // reader as broken.
    static const std::string folder = [] {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        return error ? std::string("/tmp") : temp.string();
    }();
    return folder;
}

} // namespace

const std::vector<TTarget>& Targets() {
    return Registry();
}

const TTarget* FindTarget(std::string_view name) {
    for (const TTarget& t : Registry()) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

bool Register(const char* name, TEntry entry, TSeeds seeds) {
    auto& targets = Registry();
    targets.push_back({name, entry, seeds});
    std::sort(targets.begin(), targets.end(),
              [](const TTarget& a, const TTarget& b) { return a.name < b.name; });
    return true;
}

void Initialize() {
    static TSilentMessageSink sink;
    Message::SetMessageSink(&sink);
    Localisation::SetTextReportHandler([](const std::string&) {});
    Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp932);
    SetDocumentFormatVersion(0);
}

void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: reader promise broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

std::string ScratchPath(std::string_view suffix) {
    return ScratchFolder() + "/vsm_fuzz_" + std::to_string(::getpid()) + std::string(suffix);
}

TInputFile::TInputFile(std::string_view data, std::string_view suffix)
    : path_(ScratchPath(suffix)) {
    FILE* f = std::fopen(path_.c_str(), "wb");
    bool written = f != nullptr;
    if (f) {
        written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
        written = std::fclose(f) == 0 && written;
    }
    if (!written) {
        // Not the reader's fault: the scratch folder is full or not writable.
        std::fprintf(stderr, "the fuzz input cannot be written to %s\n", path_.c_str());
        std::fflush(stderr);
        std::abort();
    }
}

TInputFile::~TInputFile() {
    if (file_) {
        BinClose(file_);
    }
    std::remove(path_.c_str());
}

HBINFILE TInputFile::Open() {
    if (file_) {
        BinClose(file_);
    }
    file_ = BinOpen(path_, "rb");
    if (!file_) {
        Fail("the input file cannot be opened", __FILE__, __LINE__);
    }
    return file_;
}

std::string WrittenBytes(const std::function<void(HBINFILE)>& write) {
    const std::string path = ScratchPath(".written");
    HBINFILE file = BinOpen(path, "wb");
    if (!file) {
        Fail("a scratch file cannot be written", __FILE__, __LINE__);
    }
    write(file);
    BinClose(file);
    std::string bytes = FileBytes(path);
    std::remove(path.c_str());
    return bytes;
}

std::string FileBytes(const std::string& path) {
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(path, bytes)) {
        bytes.clear();
    }
    return bytes;
}

} // namespace Fuzz
