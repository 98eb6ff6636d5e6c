#include "app/saveset.h"

#include "app/tests/appfixture.h"
#include "app/tests/locustrace.h"
#include "app/tests/savefiles.h"
#include "app/tests/saverecordbytes.h"
#include "core/progress.h"
#include "core/tests/filesizelimit.h"
#include "equipment/moduledatabase.h"
#include "iv/ivanswer.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "yield/headlessrundisplay.h"
#include "yield/tests/recorddigest.h"
#include "yield/watt.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

namespace app_saveset_test_file {

namespace {

using namespace AppTest;
using namespace App::SaveSet;

const std::string kData = VSM_DATA_DIR;
const char* const kResultExtensions[] = {".idt", ".wdt", ".edt"};

// The names of the files that differ between two folders' files, or that one
// of them lacks.
std::vector<std::string> Differing(const std::map<std::string, std::string>& a,
                                   const std::map<std::string, std::string>& b) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) {
        if (!b.count(name) || b.at(name) != bytes) {
            names.push_back(name);
        }
    }
    for (const auto& [name, bytes] : b) {
        if (!a.count(name)) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(SaveSetRecord, ARecordReadsBackAndDamageIsRefused) {
    TSaveRecord record;
    record.Entries = {{TResultKind::Iv, true, 12, 0x0123456789ABCDEFull},
                      {TResultKind::Yield, true, 90'000'000'123ll, 42},
                      {TResultKind::Economy, false, 0, 0}};
    const TCarriedSection section = RecordSection(record);
    EXPECT_EQ(section.Tag, kTagSaveSet);
    ASSERT_EQ(section.Payload.size(), 8u + 3u * 24u);
    EXPECT_EQ(ReadRecord(section), record);
    struct TCase {
        const char* what;
        std::size_t at;
        char value;
    };
    for (const TCase& c : {TCase{"layout", 0, 2}, TCase{"count", 4, 4}, TCase{"kind", 8, 9},
                           TCase{"the trace's kind", 8, 4}, TCase{"kind 0", 8, 0},
                           TCase{"kind twice", 32, 1}, TCase{"saved flag", 12, 2},
                           TCase{"negative size", 23, '\x80'}}) {
        SCOPED_TRACE(c.what);
        TCarriedSection damaged = section;
        damaged.Payload[c.at] = c.value;
        EXPECT_EQ(ReadRecord(damaged), std::nullopt);
    }
    for (std::size_t cut = 0; cut < section.Payload.size(); ++cut) {
        TCarriedSection shorter = section;
        shorter.Payload.resize(cut);
        EXPECT_EQ(ReadRecord(shorter), std::nullopt) << cut;
    }
}

// A backup's record lists the three result kinds as not its own, in bytes the
// older builds read whole (three kinds not saved); a record that saved any
// kind, lacks one or carries another digest is no backup's.
TEST(SaveSetRecord, ABackupsRecordCarriesNoResultFiles) {
    const TSaveRecord backup = BackupRecord();
    EXPECT_TRUE(IsBackupRecord(backup));
    const TCarriedSection section = RecordSection(backup);
    EXPECT_EQ(ReadRecord(section), backup);
    const std::string payload(section.Payload.begin(), section.Payload.end());
    const std::optional<TSaveRecord> older = OlderBuildsRecord(payload);
    ASSERT_TRUE(older);
    EXPECT_EQ(*older, backup);
    EXPECT_EQ(RecordSections(backup).size(), 1u);
    for (std::size_t i = 0; i < 3; ++i) {
        TSaveRecord saved = backup;
        saved.Entries[i].Saved = true;
        EXPECT_FALSE(IsBackupRecord(saved)) << i;
        TSaveRecord digest = backup;
        digest.Entries[i].Digest = 0;
        EXPECT_FALSE(IsBackupRecord(digest)) << i;
        TSaveRecord lacking = backup;
        lacking.Entries.erase(lacking.Entries.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_FALSE(IsBackupRecord(lacking)) << i;
    }
}

// A save that takes a trace along records it in a section of its own after the
// result files' one, which holds the same bytes as without the trace.
TEST(SaveSetRecord, TheTraceIsRecordedInASectionOfItsOwn) {
    TSaveRecord results;
    results.Entries = {{TResultKind::Iv, true, 12, 7},
                       {TResultKind::Yield, false, 0, 0},
                       {TResultKind::Economy, true, 40, 9}};
    TSaveRecord withTrace = results;
    withTrace.Entries.insert(withTrace.Entries.begin() + 1, {TResultKind::Loci, true, 96, 5});
    const std::vector<TCarriedSection> sections = RecordSections(withTrace);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].Payload, RecordSection(results).Payload);
    EXPECT_EQ(sections[0].Tag, kTagSaveSet);
    EXPECT_EQ(sections[1].Tag, kTagSaveSetTrace);
    ASSERT_EQ(sections[1].Payload.size(), 8u + 24u);
    TSaveRecord trace;
    trace.Entries = {{TResultKind::Loci, true, 96, 5}};
    EXPECT_EQ(ReadRecord(sections[0]), results);
    EXPECT_EQ(ReadRecord(sections[1]), trace);
    const std::vector<TCarriedSection> withoutTrace = RecordSections(results);
    ASSERT_EQ(withoutTrace.size(), 1u);
    EXPECT_EQ(withoutTrace[0].Tag, kTagSaveSet);
    EXPECT_EQ(withoutTrace[0].Payload, sections[0].Payload);
    // Each section holds its own kinds only; another tag holds none.
    TCarriedSection damaged = sections[1];
    for (const char kind : {'\0', '\1', '\3', '\5'}) {
        damaged.Payload[8] = kind;
        EXPECT_EQ(ReadRecord(damaged), std::nullopt) << int(kind);
    }
    EXPECT_EQ(ReadRecord({kTagSaveSet, sections[1].Payload}), std::nullopt);
    EXPECT_EQ(ReadRecord({6003, RecordSection({}).Payload}), std::nullopt);
    EXPECT_EQ(ReadRecord({kTagSaveSetTrace, RecordSection({}).Payload}), TSaveRecord{});
}

TEST(SaveSetRecord, TheDigestOfAFileIsThatOfItsBytes) {
    const std::string path =
        (fs::temp_directory_path() / ("vsm_digest_" + std::to_string(getpid()))).string();
    // More than one read chunk, and a length that is no multiple of 8.
    std::string bytes(3 * 1024 * 1024 + 5, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((i * 7919) >> 3);
    }
    std::ofstream(path, std::ios::binary) << bytes;
    int64_t size = 0;
    uint64_t digest = 0;
    ASSERT_TRUE(FileDigest(path, size, digest));
    fs::remove(path);
    EXPECT_EQ(size, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(digest, BytesDigest(bytes));
    std::string other = bytes;
    other[bytes.size() - 1] ^= 1;
    EXPECT_NE(BytesDigest(other), digest);
    other = bytes;
    other[8] ^= 1;
    EXPECT_NE(BytesDigest(other), digest);
    EXPECT_NE(BytesDigest(bytes.substr(0, bytes.size() - 1)), digest);
}

TEST(SaveSetRecord, OnlyTheSavesOwnTemporariesAreTakenForThem) {
    const struct {
        const char* file;
        const char* target;
        bool temporary;
    } cases[] = {
        {".plant.wdt.~vsm4242.Ab12Cd", "plant.wdt", true},
        {"..plant.wdt.~vsm4242.Ab12Cd.~vsm4242.x9Y8z7", "plant.wdt", true},
        {".plant.vsm.~vsm1.000000", "plant.vsm", true},
        {"..hidden.vsm.~vsm77.Ab12Cd", ".hidden.vsm", true},
        // The user's own hidden files named like temporaries of other builds.
        {".plant.wdt.Ab12Cd", "plant.wdt", false},
        {".plant.vsm.backup", "plant.vsm", false},
        {".plant.edt.oldest", "plant.edt", false},
        {"..plant.wdt.Ab12Cd.x9Y8z7", "plant.wdt", false},
        {"plant.wdt.~vsm4242.Ab12Cd", "plant.wdt", false},
        {".plant.wdt", "plant.wdt", false},
        {".plant.wdt.~vsm.Ab12Cd", "plant.wdt", false},
        {".plant.wdt.vsm4242.Ab12Cd", "plant.wdt", false},
        {".plant.wdt.~vsm4242.Ab12C", "plant.wdt", false},
        {".plant.wdt.~vsm4242.Ab12Cde", "plant.wdt", false},
        {".plant.wdt.~vsm4242.Ab-2Cd", "plant.wdt", false},
        {".plant.vsm#.~vsm4242.Ab12Cd", "plant.vsm", false},
        {".plant2.wdt.~vsm4242.Ab12Cd", "plant.wdt", false},
        {".hidden.vsm.~vsm4242.Ab12Cd", ".hidden.vsm", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSaveTemporaryOf(c.file, c.target), c.temporary) << c.file << " " << c.target;
    }
}

class InterruptedSaves : public TAppFixture {
protected:
    InterruptedSaves() {
        Platform::SetActiveLocale("USA");
        core_.FinishInitialising();
    }
    ~InterruptedSaves() override {
        Progress::StepProgressHooks() = {};
        std::fclose(progress_);
    }

    static void OpenSample(App::TApplicationCore& core, const std::string& path) {
        ASSERT_TRUE(OpenBundledSample(core, path)) << path;
    }
    void SaveAs(const std::string& path) {
        core_.AskSavePath = [path](const std::string&) { return path; };
        core_.FileSaveAs();
        core_.AskSavePath = nullptr;
        ASSERT_EQ(core_.GetDocumentPath(), path);
    }

    // What a fresh program opens at the path: the yield engine's mode and
    // results, and the messages of the open.
    struct TOpened {
        bool opened = false;
        bool damaged = false;
        int calcMode = -1;
        std::size_t results = 0;
        uint64_t digest = 0;
        int32_t lociSteps = -1; // of the one locus read, -1 without
        std::vector<std::string> messages;
    };
    TOpened Open(const std::string& path) {
        const std::size_t before = Messages().size();
        App::TApplicationCore reader;
        reader.FinishInitialising();
        TOpened opened;
        opened.opened = reader.OpenDocumentFile(path);
        opened.damaged = reader.IsLastReadDamaged();
        opened.calcMode = reader.GetWatt().calcMode;
        opened.results = reader.GetWatt().results.size();
        opened.digest = RecordDigest(reader.GetWatt().results);
        if (reader.IsDocumentOpen() && reader.GetDocument()->Loci.size() == 1) {
            opened.lociSteps = reader.GetDocument()->Loci.front().stepCount;
        }
        const std::vector<std::string> all = Messages();
        opened.messages.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        return opened;
    }
    static bool Names(const std::vector<std::string>& messages, const std::string& file) {
        for (const std::string& text : messages) {
            if (text.find(file) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static std::vector<std::string> Hidden(const std::string& folder) {
        std::vector<std::string> hidden;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string()[0] == '.') {
                hidden.push_back(entry.path().filename().string());
            }
        }
        return hidden;
    }

    App::TApplicationCore core_;
    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};
};

// The save's step that ends the child (0: none), or the time after which the
// parent kills it.
struct TKill {
    int step = 0;
    std::chrono::microseconds after{0};
};

// Saves in a child process that ends as the kill says; waits for it.
void SaveInChild(App::TApplicationCore& core, const TKill& kill) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The folder was put back as another program would: replacing it is
        // what the save is for.
        TRecordingSink replace;
        replace.Answer(Message::mrYes);
        int steps = 0;
        Progress::StepProgressHooks().Step = [&steps, kill] {
            if (++steps == kill.step) {
                _exit(0);
            }
        };
        core.FileSave();
        _exit(0);
    }
    if (kill.step == 0) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(kill.after);
        timespec pause{static_cast<time_t>(seconds.count()),
                       static_cast<long>((kill.after - seconds).count() * 1000)};
        nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

// The plant is saved with a June day's results (the old set), then its year is
// run and the save of the new set is ended after each file's write and rename
// and killed at times spread over the save. Every time, what is left opens as
// a whole document with its own results or none, says so when the results
// beside it were not the document's, and leaves no temporary behind.
TEST_F(InterruptedSaves, EveryEndOfAPlantSaveLeavesADocumentWithItsOwnResultsOrNone) {
    OpenSample(core_, kData + "/samples/plant.vsm");
    const std::string folder = Work("plant");
    fs::create_directories(folder);
    const std::string path = folder + "/plant.vsm";
    Twatt& watt = core_.GetWatt();
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    ASSERT_EQ(watt.results.size(), 144u);
    const uint64_t dayDigest = RecordDigest(watt.results);
    SaveAs(path);
    const std::map<std::string, std::string> oldSet = FolderFiles(folder);
    ASSERT_EQ(oldSet.size(), 4u);

    watt.calcMode = 3;
    watt.monthSelected.fill(true);
    ASSERT_TRUE(core_.CalculateYield(&display_));
    ASSERT_EQ(watt.results.size(), 365u * 144u);
    const uint64_t yearDigest = RecordDigest(watt.results);
    // The new set, saved whole, and how long that takes.
    const auto start = std::chrono::steady_clock::now();
    core_.FileSave();
    const auto saveTime = std::chrono::steady_clock::now() - start;
    const std::map<std::string, std::string> newSet = FolderFiles(folder);
    ASSERT_EQ(newSet.size(), 4u);
    ASSERT_GT(newSet.at("plant.wdt").size(), 50'000'000u);
    {
        const TOpened whole = Open(path);
        EXPECT_EQ(whole.calcMode, 3);
        EXPECT_EQ(whole.digest, yearDigest);
        EXPECT_EQ(whole.messages, std::vector<std::string>{});
    }

    std::vector<TKill> kills;
    for (int step = 1; step <= 7; ++step) {
        kills.push_back({step, {}});
    }
    for (int k = 1; k <= 12; ++k) {
        kills.push_back(
            {0, std::chrono::duration_cast<std::chrono::microseconds>(saveTime * k / 13)});
    }
    int newDocuments = 0;
    int withoutResults = 0;
    for (const TKill& kill : kills) {
        SCOPED_TRACE(kill.step ? "ended after step " + std::to_string(kill.step)
                               : "killed after " + std::to_string(kill.after.count()) + " us");
        PutFolder(folder, oldSet);
        SaveInChild(core_, kill);
        const std::map<std::string, std::string> left = FolderFiles(folder);
        const TOpened opened = Open(path);
        ASSERT_TRUE(opened.opened);
        EXPECT_FALSE(opened.damaged);
        EXPECT_EQ(Hidden(folder), std::vector<std::string>{});
        if (opened.calcMode == 0) {
            // The old document: nothing of its set was replaced yet.
            EXPECT_EQ(left.at("plant.vsm"), oldSet.at("plant.vsm"));
            EXPECT_EQ(opened.digest, dayDigest);
            EXPECT_EQ(opened.messages, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(opened.calcMode, 3);
        EXPECT_EQ(left.at("plant.vsm"), newSet.at("plant.vsm"));
        ++newDocuments;
        if (opened.results == 0) {
            ++withoutResults;
        } else {
            EXPECT_EQ(opened.digest, yearDigest);
        }
        // Each result file beside it is read when it is the one saved with
        // it, and named as not kept when not.
        for (const char* extension : kResultExtensions) {
            const std::string name = std::string("plant") + extension;
            const bool own = left.count(name) && left.at(name) == newSet.at(name);
            EXPECT_EQ(Names(opened.messages, name), !own) << name;
        }
        EXPECT_EQ(opened.results == 0,
                  !(left.count("plant.wdt") && left.at("plant.wdt") == newSet.at("plant.wdt")));
    }
    // The ends after the document's rename left it with the old results.
    EXPECT_GE(newDocuments, 4);
    EXPECT_GE(withoutResults, 2);

    // A temporary of an interrupted save goes with the next save.
    PutFolder(folder, newSet);
    SaveInChild(core_, TKill{2, {}});
    EXPECT_EQ(Hidden(folder).size(), 2u);
    core_.FileSave();
    EXPECT_EQ(Hidden(folder), std::vector<std::string>{});
    EXPECT_EQ(FolderFiles(folder), newSet);
}

// With a umask of 022 every file a save writes (the document and its three
// result files) is 0644, as the document is. A result file beside the
// document that is not the one saved with it is refused on open and kept as
// "<name>.refused", which the message names; the next save replaces the
// refused file by the document's own and leaves the kept copy as it was.
TEST_F(InterruptedSaves, ASavesFilesAreReadableAsTheDocumentAndARefusedResultFileIsKept) {
    OpenSample(core_, kData + "/samples/house.vsm");
    const std::string folder = Work("house");
    fs::create_directories(folder);
    const std::string path = folder + "/house.vsm";
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    const mode_t mask = umask(022);
    SaveAs(path);
    const std::map<std::string, std::string> saved = FolderFiles(folder);
    ASSERT_EQ(saved.size(), 4u);
    for (const auto& [name, bytes] : saved) {
        EXPECT_EQ(ModeOf(folder + "/" + name), 0644) << name;
    }

    // Another yield file beside the document: a byte of the saved one changed.
    std::string other = saved.at("house.wdt");
    ASSERT_GT(other.size(), 100u);
    other[other.size() / 2] = static_cast<char>(other[other.size() / 2] ^ 0x5A);
    std::map<std::string, std::string> tampered = saved;
    tampered["house.wdt"] = other;
    PutFolder(folder, tampered);
    const TOpened opened = Open(path);
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(opened.results, 0u);
    EXPECT_TRUE(Names(opened.messages, "house.wdt.refused"));
    std::map<std::string, std::string> kept = tampered;
    kept["house.wdt.refused"] = other;
    EXPECT_EQ(FolderFiles(folder), kept);
    // Opened again, the same refused file is kept once.
    EXPECT_TRUE(Names(Open(path).messages, "house.wdt.refused"));
    EXPECT_EQ(FolderFiles(folder), kept);

    core_.FileSave();
    std::map<std::string, std::string> after = FolderFiles(folder);
    EXPECT_EQ(after.at("house.wdt"), saved.at("house.wdt"));
    EXPECT_EQ(after.at("house.wdt.refused"), other);
    EXPECT_EQ(after.size(), 5u);
    EXPECT_EQ(ModeOf(folder + "/house.wdt.refused"), 0644);
    umask(mask);
}

// The house saved with a June day's results and a locus trace of 2 steps (the
// old set), then saved under that name from a project of a December day, its
// own I-V answers and a trace of 3 steps (the new set): the save writes the
// five files of the set, .idt, .wdt, .edt, .trc and the document. Each file is
// made to fail in turn, before its write (it is read-only), in the middle of
// its write (the file size limit at half its size) and at its rename (it
// cannot be replaced). Every time the save says it could not save and names
// the file, never that it saved, and the project keeps the name it had. What
// is left opens whole: the old set as it was when the failure came before the
// document took its place, else the new document with each file of the old
// set beside it refused by name and never read.
TEST_F(InterruptedSaves, ASaveThatFailsAtAnyFileLeavesASetThatOpensAsOne) {
    const std::string oldFolder = Work("old");
    const std::string source = Work("new") + "/house.vsm";
    const std::string path = oldFolder + "/house.vsm";
    fs::create_directories(oldFolder);
    fs::create_directories(Work("new"));
    OpenSample(core_, kData + "/samples/house.vsm");
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    const uint64_t oldDigest = RecordDigest(core_.GetWatt().results);
    SaveAs(path);
    Put(oldFolder + "/house.trc", LocusTrace(2));
    const std::map<std::string, std::string> oldSet = FolderFiles(oldFolder);
    ASSERT_EQ(oldSet.size(), 5u);

    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 12, 21, &display_));
    const uint64_t newDigest = RecordDigest(core_.GetWatt().results);
    ASSERT_NE(newDigest, oldDigest);
    TivAns answer;
    answer.Voc = 412.5;
    answer.Pmax = 3875.25;
    core_.GetIV().Answers.assign(1, answer);
    SaveAs(source);
    Put(Work("new/house.trc"), LocusTrace(3));

    // The project of the new set, as a user opens it again to save it under
    // the old name.
    struct TProject {
        App::TApplicationCore core;
        explicit TProject(const std::string& path) {
            core.FinishInitialising();
            EXPECT_TRUE(core.OpenDocumentFile(path));
        }
    };
    auto saveAs = [&](App::TApplicationCore& core) {
        core.AskSavePath = [path](const std::string&) { return path; };
        core.FileSaveAs();
        core.AskSavePath = nullptr;
    };
    std::map<std::string, std::string> newSet;
    {
        PutFolder(oldFolder, oldSet);
        TProject project(source);
        saveAs(project.core);
        ASSERT_EQ(project.core.GetDocumentPath(), path);
        newSet = FolderFiles(oldFolder);
    }
    ASSERT_EQ(newSet.size(), 5u);
    for (const auto& [name, bytes] : oldSet) {
        ASSERT_NE(newSet.at(name), bytes) << name;
    }
    // The builds before the trace's own section read the new document's
    // record of its result files whole, and keep those files.
    const std::optional<TSaveRecord> olderBuilds =
        OlderBuildsRecord(SectionPayload(newSet.at("house.vsm"), kTagSaveSet));
    ASSERT_TRUE(olderBuilds) << "older builds would refuse every result file";
    ASSERT_EQ(olderBuilds->Entries.size(), 3u);
    for (const auto& [kind, name] : {std::pair{TResultKind::Iv, "house.idt"},
                                     std::pair{TResultKind::Yield, "house.wdt"},
                                     std::pair{TResultKind::Economy, "house.edt"}}) {
        ASSERT_NE(olderBuilds->Find(kind), nullptr) << name;
        EXPECT_TRUE(Matches(*olderBuilds->Find(kind), newSet.at(name))) << name;
    }

    // The files in the order the save writes them.
    const std::vector<std::string> written{"house.idt", "house.wdt", "house.edt", "house.trc",
                                           "house.vsm"};
    // At its rename the file beside the document cannot be replaced, or (for
    // the files put in place after the document, on any machine) the written
    // file was taken away before its rename.
    enum class TPoint { BeforeWrite, MidWrite, AtRename, AtRenameTakenAway };
    const std::map<TPoint, std::string> pointNames{
        {TPoint::BeforeWrite, "before its write"},
        {TPoint::MidWrite, "in the middle of its write"},
        {TPoint::AtRename, "at its rename"},
        {TPoint::AtRenameTakenAway, "at its rename, taken away"}};
    int rows = 0;
    int renamesNotRun = 0;
    for (std::size_t k = 0; k < written.size(); ++k) {
        const std::string& failing = written[k];
        for (const TPoint point :
             {TPoint::BeforeWrite, TPoint::MidWrite, TPoint::AtRename, TPoint::AtRenameTakenAway}) {
            if (point == TPoint::AtRenameTakenAway && failing == "house.vsm") {
                continue;
            }
            SCOPED_TRACE(failing + " fails " + pointNames.at(point));
            PutFolder(oldFolder, oldSet);
            const std::string target = oldFolder + "/" + failing;
            TProject project(source);
            ASSERT_EQ(project.core.GetDocument()->Loci.size(), 1u);
            const std::size_t before = Messages().size();
            if (point == TPoint::BeforeWrite) {
                fs::permissions(target, fs::perms::owner_read | fs::perms::group_read |
                                            fs::perms::others_read);
                saveAs(project.core);
                fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
            } else if (point == TPoint::MidWrite) {
                // The limit holds while the file is written: from the step
                // after the file before it to the step after its own write.
                std::optional<TFileSizeLimit> limit;
                const rlim_t bytes = newSet.at(failing).size() / 2;
                ASSERT_GT(bytes, 0u);
                int steps = 0;
                if (k == 0) {
                    limit.emplace(bytes);
                }
                Progress::StepProgressHooks().Step = [&] {
                    ++steps;
                    if (steps == static_cast<int>(k)) {
                        limit.emplace(bytes);
                    } else if (steps == static_cast<int>(k) + 1) {
                        limit.reset();
                    }
                };
                saveAs(project.core);
                limit.reset();
                Progress::StepProgressHooks() = {};
            } else if (point == TPoint::AtRenameTakenAway) {
                // After the document's write, the written file's temporary.
                int steps = 0;
                Progress::StepProgressHooks().Step = [&] {
                    if (++steps != static_cast<int>(written.size())) {
                        return;
                    }
                    for (const fs::directory_entry& entry : fs::directory_iterator(oldFolder)) {
                        if (IsSaveTemporaryOf(entry.path().filename().string(), failing)) {
                            fs::remove(entry.path());
                        }
                    }
                };
                saveAs(project.core);
                Progress::StepProgressHooks() = {};
            } else {
                const TImmutableFile held(target);
                if (!held.Held()) {
                    ++renamesNotRun;
                    continue;
                }
                saveAs(project.core);
            }
            ++rows;
            const std::vector<std::string> all = Messages();
            const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(before),
                                                 all.end());
            const auto& texts = Translation::Texts().Message;
            EXPECT_TRUE(Names(shown, texts.CantSave)) << ::testing::PrintToString(shown);
            EXPECT_TRUE(Names(shown, target)) << ::testing::PrintToString(shown);
            EXPECT_EQ(std::count(shown.begin(), shown.end(), texts.CompleteSave), 0);
            EXPECT_EQ(project.core.GetDocumentPath(), source);
            EXPECT_EQ(Hidden(oldFolder), std::vector<std::string>{});

            const std::map<std::string, std::string> left = FolderFiles(oldFolder);
            const TOpened opened = Open(path);
            ASSERT_TRUE(opened.opened);
            EXPECT_FALSE(opened.damaged);
            // Only a file that could not take its place after the document did
            // leaves the new document beside a file of the old set.
            if (point < TPoint::AtRename || failing == "house.vsm") {
                EXPECT_EQ(Differing(left, oldSet), std::vector<std::string>{});
                EXPECT_EQ(opened.messages, std::vector<std::string>{});
                EXPECT_EQ(opened.digest, oldDigest);
                EXPECT_EQ(opened.lociSteps, 2);
                continue;
            }
            std::map<std::string, std::string> mixed = newSet;
            mixed[failing] = oldSet.at(failing);
            EXPECT_EQ(Differing(left, mixed), std::vector<std::string>{});
            for (const std::string& name : written) {
                if (name != "house.vsm") {
                    EXPECT_EQ(Names(opened.messages, name), name == failing) << name;
                }
            }
            EXPECT_TRUE(Names(opened.messages, failing + ".refused"));
            EXPECT_EQ(opened.results == 0, failing == "house.wdt");
            if (failing != "house.wdt") {
                EXPECT_EQ(opened.digest, newDigest);
            }
            EXPECT_EQ(opened.lociSteps, failing == "house.trc" ? -1 : 3);
        }
    }
    std::printf("[ note     ] %d failures tested, %d renames not run (no immutable flag here)\n",
                rows, renamesNotRun);
    EXPECT_EQ(rows + renamesNotRun, 19);
}

// A trace the save does not write does not stay as the saved project's own.
// Another project's set lies at the name, its trace of 2 steps beside its
// document; a project without a trace saved under that name leaves no trace
// there to be read as its own. The demonstration's trace of 3 steps then
// written beside it stays through a save in place and is read as before.
TEST_F(InterruptedSaves, ASaveUnderANewNameLeavesNoTraceOfAnotherProject) {
    const std::string folder = Work("other");
    fs::create_directories(folder);
    const std::string path = folder + "/house.vsm";
    OpenSample(core_, kData + "/samples/house.vsm");
    SaveAs(path);
    Put(folder + "/house.trc", LocusTrace(2));
    ASSERT_EQ(Open(path).lociSteps, 2) << "the other project's own";

    OpenSample(core_, kData + "/samples/house.vsm");
    ASSERT_NE(core_.GetDocumentPath(), path);
    SaveAs(path);
    EXPECT_EQ(Open(path).lociSteps, -1);
    EXPECT_FALSE(fs::exists(folder + "/house.trc"));

    Put(folder + "/house.trc", LocusTrace(3));
    core_.FileSave();
    EXPECT_EQ(core_.GetDocumentPath(), path);
    EXPECT_EQ(Open(path).lociSteps, 3);
}

} // namespace

} // namespace app_saveset_test_file
