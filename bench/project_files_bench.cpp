// Saving and opening a bundled sample with a year of its results, as File
// Save and File Open do: the document and the files beside it (the yield
// results .wdt, the economy's .edt) written in a temporary folder, the project
// opened from there, and the look at whether the open document changed (what
// a save would write against what was saved last), which the program takes
// before a document is closed or replaced. The year runs once per sample
// before its first timing (shading linked, the run's own worker count), so a
// save writes what a designer's does after the year's run. The argument
// names the sample: 0 the house, 1 the plant, 2 the roof house.
//
// With VSM_BENCH_DIGEST set it prints a digest of each file saved and of the
// records read back, so two builds can be compared bit for bit; with
// VSM_BENCH_KEEP naming a folder the files saved are copied there too, to
// compare them with cmp.
#include "app/applicationcore.h"
#include "bench/yieldsample.h"
#include "yield/tests/recorddigest.h"
#include "yield/watt.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kSamples{"house", "plant", "roofhouse"};

// The files of the project at the path: the document and those beside it
// with its name.
std::vector<fs::path> ProjectFiles(const fs::path& document) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(document.parent_path())) {
        if (entry.is_regular_file() && entry.path().stem() == document.stem()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sample opened with its year run, saved once under a folder of its own.
class TSampleProject {
public:
    explicit TSampleProject(const std::string& sample)
        : sample_(sample), folder_(fs::temp_directory_path() /
                                   ("vsm_bench_files_" + sample + "_" + std::to_string(::getpid()))),
          document_(folder_ / (sample + ".vsm")) {
        fs::create_directories(folder_);
        if (!PrepareSampleYield(core_, sample, 3, 0) || !core_.CalculateYield(nullptr)) {
            return;
        }
        core_.AskSavePath = [this](const std::string&) { return document_.string(); };
        core_.FileSaveAs();
        ready_ = core_.GetDocumentPath() == document_.string() && fs::exists(document_);
    }
    ~TSampleProject() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    TSampleProject(const TSampleProject&) = delete;
    TSampleProject& operator=(const TSampleProject&) = delete;

    bool Ready() const { return ready_; }
    App::TApplicationCore& Core() { return core_; }
    App::TApplicationCore& Reader() { return reader_; }
    const fs::path& Document() const { return document_; }

    // The files saved and their bytes in all.
    std::uintmax_t SavedBytes() const {
        std::uintmax_t bytes = 0;
        for (const fs::path& file : ProjectFiles(document_)) {
            bytes += fs::file_size(file);
        }
        return bytes;
    }

    // Once a run: the digests of the files saved (and a copy of them in
    // VSM_BENCH_KEEP), and the digest of the records the open read back.
    void ReportSaved() {
        if (savedReported_) {
            return;
        }
        savedReported_ = true;
        const char* keep = std::getenv("VSM_BENCH_KEEP");
        for (const fs::path& file : ProjectFiles(document_)) {
            if (std::getenv("VSM_BENCH_DIGEST")) {
                const std::string bytes = FileBytes(file);
                std::uint64_t h = kDigestStart;
                AddToDigest(h, bytes.data(), bytes.size());
                std::fprintf(stderr, "%s file %s digest %016llx (%zu bytes)\n", sample_.c_str(),
                             file.filename().c_str(), static_cast<unsigned long long>(h),
                             bytes.size());
            }
            if (keep) {
                fs::create_directories(keep);
                fs::copy_file(file, fs::path(keep) / file.filename(),
                              fs::copy_options::overwrite_existing);
            }
        }
    }
    void ReportOpened() {
        if (openedReported_ || !std::getenv("VSM_BENCH_DIGEST")) {
            return;
        }
        openedReported_ = true;
        std::fprintf(stderr, "%s records saved digest %016llx, read back %016llx\n",
                     sample_.c_str(),
                     static_cast<unsigned long long>(RecordDigest(core_.GetWatt().results)),
                     static_cast<unsigned long long>(RecordDigest(reader_.GetWatt().results)));
    }

private:
    std::string sample_;
    fs::path folder_;
    fs::path document_;
    App::TApplicationCore core_{App::TApplicationCore::TOptions{{"bench"}, true}};
    App::TApplicationCore reader_{App::TApplicationCore::TOptions{{"bench"}, true}};
    bool ready_ = false;
    bool savedReported_ = false;
    bool openedReported_ = false;
};

// The settings folder of the whole run and each sample's project, made when
// a benchmark first asks for it and gone before the framework shuts down.
std::unique_ptr<TBenchSettingsFolder>& SettingsFolder() {
    static std::unique_ptr<TBenchSettingsFolder> folder;
    return folder;
}
std::map<std::string, std::unique_ptr<TSampleProject>>& Projects() {
    static std::map<std::string, std::unique_ptr<TSampleProject>> projects;
    return projects;
}

TSampleProject* ProjectOf(benchmark::State& state) {
    const std::string sample = kSamples.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(sample);
    if (!SettingsFolder()) {
        SettingsFolder() = std::make_unique<TBenchSettingsFolder>("files");
    }
    std::unique_ptr<TSampleProject>& project = Projects()[sample];
    if (!project) {
        project = std::make_unique<TSampleProject>(sample);
    }
    if (!project->Ready()) {
        state.SkipWithError("the sample's year cannot be run and saved");
        return nullptr;
    }
    return project.get();
}

// File Save of the project with its year's results.
void BM_SaveSampleWithYear(benchmark::State& state) {
    TSampleProject* project = ProjectOf(state);
    if (!project) {
        return;
    }
    for (auto _ : state) {
        if (!project->Core().SaveDocument()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    project->ReportSaved();
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(project->SavedBytes()));
}
BENCHMARK(BM_SaveSampleWithYear)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// File Open of the saved project with its year's results (the economy runs
// again on them, as every open does).
void BM_OpenSampleWithYear(benchmark::State& state) {
    TSampleProject* project = ProjectOf(state);
    if (!project) {
        return;
    }
    for (auto _ : state) {
        if (!project->Reader().OpenDocumentFile(project->Document().string())) {
            state.SkipWithError("the open failed");
            return;
        }
    }
    project->ReportOpened();
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(project->SavedBytes()));
}
BENCHMARK(BM_OpenSampleWithYear)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The look at whether the saved project changed: the document's bytes made
// again and set against those of the save.
void BM_IsSampleModified(benchmark::State& state) {
    TSampleProject* project = ProjectOf(state);
    if (!project) {
        return;
    }
    for (auto _ : state) {
        if (project->Core().IsDocumentModified()) {
            state.SkipWithError("the saved project reads as changed");
            return;
        }
    }
}
BENCHMARK(BM_IsSampleModified)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    Projects().clear();
    SettingsFolder().reset();
    benchmark::Shutdown();
    return 0;
}
