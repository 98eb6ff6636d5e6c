// What a save, a backup and an open keep of the user's work: a restored backup
// never takes the last save's results as its own, a save never replaces in
// silence what another window saved, a failed save names what it could not
// write, a refused result file whose copy cannot be made is not replaced, and
// every file of a set has the document's permissions.

#include "app/saveset.h"

#include "app/tests/appfixture.h"
#include "app/tests/locustrace.h"
#include "app/tests/savefiles.h"
#include "app/tests/saverecordbytes.h"
#include "core/folders.h"
#include "core/progress.h"
#include "core/tests/filesizelimit.h"
#include "equipment/moduledatabase.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "platform/files.h"
#include "yield/headlessrundisplay.h"
#include "yield/watt.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace app_savesafety_test_file {

namespace {

using namespace AppTest;
using namespace App::SaveSet;

const std::string kData = VSM_DATA_DIR;

class SaveSafety : public TAppFixture {
protected:
    SaveSafety() { Platform::SetActiveLocale("USA"); }
    ~SaveSafety() override {
        Progress::StepProgressHooks() = {};
        std::fclose(progress_);
    }

    // The house sample with the bundled modules and weather.
    static void OpenHouse(App::TApplicationCore& core, const std::string& path) {
        ASSERT_TRUE(OpenBundledSample(core, path)) << path;
    }
    static void SaveAs(App::TApplicationCore& core, const std::string& path) {
        core.AskSavePath = [path](const std::string&) { return path; };
        core.FileSaveAs();
        core.AskSavePath = nullptr;
    }
    // The house saved at folder/house.vsm with the results of a day.
    void SaveHouseWithADay(const std::string& folder, int month) {
        fs::create_directories(folder);
        App::TApplicationCore core;
        core.FinishInitialising();
        OpenHouse(core, kData + "/samples/house.vsm");
        ASSERT_TRUE(core.CalculateSpecificDay(2013, month, 21, &display_));
        ASSERT_FALSE(core.GetWatt().results.empty());
        SaveAs(core, folder + "/house.vsm");
        ASSERT_EQ(core.GetDocumentPath(), folder + "/house.vsm");
    }
    // An edit of the site that keeps every section's size.
    static void EditAlbedo(App::TApplicationCore& core, double value) {
        Tsetubi site = core.GetDocument()->GetSetubi();
        site.albedo.SetAnnual(value);
        core.GetDocument()->SetSetubi(site);
    }
    std::vector<std::string> MessagesSince(std::size_t from) const {
        const std::vector<std::string> all = Messages();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    static std::size_t Count(const std::vector<std::string>& texts, const std::string& part) {
        return static_cast<std::size_t>(
            std::count_if(texts.begin(), texts.end(),
                          [&](const auto& t) { return t.find(part) != std::string::npos; }));
    }
    static std::string Line(const std::string& text) { return UnescapeNewlines(text); }
    static std::string Saved() { return Line(Translation::Texts().Message.CompleteSave); }

    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};
};

// The house is saved with a June day's results; a December day is calculated
// and backed up, and the program ends without closing (the backup stays). At
// the next start the backup is restored over the document: the project opens
// as backed up, without results, says once that the last save's results are
// not its own, and leaves the result files beside it as they were. The backup
// records the three kinds as not its own in the bytes the older builds read,
// so they do not take them either. The next save writes the set anew.
TEST_F(SaveSafety, ARestoredBackupOpensWithoutTheResultsOfTheLastSave) {
    const std::string folder = Work("house");
    const std::string path = folder + "/house.vsm";
    SaveHouseWithADay(folder, 6);
    const std::map<std::string, std::string> saved = FolderFiles(folder);
    ASSERT_EQ(saved.size(), 4u);
    {
        App::TApplicationCore core;
        core.FinishInitialising();
        OpenHouse(core, path);
        ASSERT_EQ(core.GetWatt().calcMonth, 6);
        ASSERT_FALSE(core.GetWatt().results.empty());
        core.GetAutoSave().SetEnabled(true);
        core.GetAutoSave().SetIntervalMinutes(1);
        ASSERT_TRUE(core.CalculateSpecificDay(2013, 12, 21, &display_));
        ASSERT_TRUE(core.GetAutoSave().Backup());
        ASSERT_TRUE(core.GetAutoSave().LogDocument());
        core.GetAutoSave().NameSource = nullptr; // the end without a close
    }
    const std::string backup = Bytes(path + "#");
    ASSERT_FALSE(backup.empty());
    const std::optional<TSaveRecord> olderBuilds =
        OlderBuildsRecord(SectionPayload(backup, kTagSaveSet));
    ASSERT_TRUE(olderBuilds) << "the older builds would take the record for damage";
    ASSERT_EQ(olderBuilds->Entries.size(), 3u);
    for (const TResultEntry& entry : olderBuilds->Entries) {
        EXPECT_FALSE(entry.Saved);
    }
    EXPECT_EQ(SectionPayload(backup, kTagSaveSetTrace), "");

    const auto& texts = Translation::Texts().Message;
    sink_.Answer(Message::mrYes); // restore it
    App::TApplicationCore restarted;
    restarted.FinishInitialising();
    ASSERT_EQ(Bytes(path), backup);
    const std::size_t before = Messages().size();
    ASSERT_TRUE(restarted.OpenDocumentFile(path));
    const std::vector<std::string> shown = MessagesSince(before);
    EXPECT_EQ(shown, std::vector<std::string>{Line(texts.BackupWithoutResults)});
    EXPECT_EQ(restarted.GetWatt().calcMonth, 12);
    EXPECT_TRUE(restarted.GetWatt().results.empty());
    std::map<std::string, std::string> beside = FolderFiles(folder);
    beside.erase("house.vsm");
    std::map<std::string, std::string> savedResults = saved;
    savedResults.erase("house.vsm");
    EXPECT_EQ(beside, savedResults) << "the result files stay as the last save left them";

    // The next save replaces them as one set, which opens without a word.
    ASSERT_TRUE(restarted.SaveDocument());
    App::TApplicationCore reader;
    reader.FinishInitialising();
    const std::size_t reopened = Messages().size();
    ASSERT_TRUE(reader.OpenDocumentFile(path));
    EXPECT_EQ(MessagesSince(reopened), std::vector<std::string>{});
    EXPECT_NE(FolderFiles(folder).at("house.wdt"), saved.at("house.wdt"));
}

// Two windows open one document. The first saves an edit that keeps the file's
// size; the second window's save then asks before it replaces that save,
// naming the file and when it changed. No leaves the first window's save and
// the second project unsaved; Yes replaces it. A window's save over its own
// last save asks nothing.
TEST_F(SaveSafety, ASaveOverWhatAnotherWindowSavedAsksFirst) {
    const std::string folder = Work("house");
    const std::string path = folder + "/house.vsm";
    SaveHouseWithADay(folder, 6);
    App::TApplicationCore first;
    first.FinishInitialising();
    App::TApplicationCore second;
    second.FinishInitialising();
    OpenHouse(first, path);
    OpenHouse(second, path);
    const std::string opened = Bytes(path);

    EditAlbedo(first, 0.31);
    std::size_t before = Messages().size();
    ASSERT_TRUE(first.SaveDocument());
    EXPECT_EQ(MessagesSince(before), std::vector<std::string>{Saved()});
    const std::string firstSave = Bytes(path);
    ASSERT_NE(firstSave, opened);
    ASSERT_EQ(firstSave.size(), opened.size()) << "the edit is to keep the size";

    EditAlbedo(second, 0.17);
    const auto& texts = Translation::Texts().Message;
    const std::string question = Line(Localisation::FormatText(
        texts.ChangedOnDisk, path,
        Platform::Files::ModifiedTimeText(*Platform::Files::FileStamp(path))));
    before = Messages().size();
    sink_.Answer(Message::mrNo);
    EXPECT_FALSE(second.SaveDocument());
    EXPECT_EQ(MessagesSince(before), std::vector<std::string>{question});
    EXPECT_EQ(Bytes(path), firstSave);
    EXPECT_TRUE(second.IsDocumentModified());

    before = Messages().size();
    sink_.Answer(Message::mrYes);
    second.FileSave();
    EXPECT_EQ(MessagesSince(before), (std::vector<std::string>{question, Saved()}));
    EXPECT_NE(Bytes(path), firstSave);
    EXPECT_FALSE(second.IsDocumentModified());

    // Its own last save: no question.
    EditAlbedo(second, 0.19);
    before = Messages().size();
    second.FileSave();
    EXPECT_EQ(MessagesSince(before), std::vector<std::string>{Saved()});
    // The first window now asks in its turn.
    EditAlbedo(first, 0.33);
    before = Messages().size();
    sink_.Answer(Message::mrNo);
    first.FileSave();
    EXPECT_EQ(Count(MessagesSince(before), path), 1u);
    EXPECT_EQ(Count(MessagesSince(before), Saved()), 0u);
}

// Save As into a folder nothing can be written to: the save is an error that
// names the folder and why; the project keeps its name and stays unsaved. A
// result file that cannot be written in full (the file size limit) is named
// with that reason.
TEST_F(SaveSafety, AFailedSaveNamesTheFolderOrFileAndWhyAsAnError) {
    const std::string folder = Work("house");
    const std::string path = folder + "/house.vsm";
    SaveHouseWithADay(folder, 6);
    App::TApplicationCore core;
    core.FinishInitialising();
    OpenHouse(core, path);
    EditAlbedo(core, 0.29);
    const auto& texts = Translation::Texts().Message;

    const std::string locked = Work("locked");
    fs::create_directories(locked);
    {
        // Root writes past the permission bits: the immutable flag holds it too.
        std::optional<TImmutableFile> held;
        if (geteuid() == 0) {
            held.emplace(locked);
            if (!held->Held()) {
                GTEST_SKIP() << "no immutable flag here and root writes any folder";
            }
        } else {
            fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        }
        const std::size_t before = sink_.Shown().size();
        SaveAs(core, locked + "/house.vsm");
        const auto shown = sink_.Shown();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().type, Message::mtError);
        EXPECT_EQ(shown.back().text, Line(texts.CantSave) + "\n" +
                                         Localisation::FormatText(texts.SaveFolderNotWritable,
                                                                  locked, texts.ReasonPermission));
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(locked));
    EXPECT_EQ(core.GetDocumentPath(), path);
    EXPECT_TRUE(core.IsDocumentModified());

    // The yield results stop at the file size limit.
    const rlim_t limit = 4096;
    ASSERT_GT(FolderFiles(folder).at("house.wdt").size(), 2 * limit);
    ASSERT_LT(FolderFiles(folder).at("house.idt").size(), limit);
    const std::size_t before = sink_.Shown().size();
    {
        const TFileSizeLimit small(limit);
        SaveAs(core, Work("other.vsm"));
    }
    const auto shown = sink_.Shown();
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back().type, Message::mtError);
    EXPECT_EQ(shown.back().text,
              Line(texts.CantSave) + "\n" +
                  Localisation::FormatText(texts.SaveFileNotWritable, Work("other.wdt"),
                                           texts.ReasonTooLarge));
    EXPECT_EQ(core.GetDocumentPath(), path);
    EXPECT_TRUE(core.IsDocumentModified());
}

// A yield file beside the document that is not its own is refused on open, and
// its copy cannot be made (the file size limit stops it, as a full folder
// would): the open says so, and the next save leaves the file as it is and
// says so, the project unsaved. Once the copy can be made the save keeps it
// and replaces the file; when the user agrees the file is replaced without it.
TEST_F(SaveSafety, ARefusedFileWhoseCopyCannotBeMadeIsNotReplaced) {
    const std::string folder = Work("house");
    const std::string path = folder + "/house.vsm";
    const std::string wdt = folder + "/house.wdt";
    SaveHouseWithADay(folder, 6);
    // Another yield file: the saved one with 64 kB more.
    const std::string other = Bytes(wdt) + std::string(1 << 20, '\x5A');
    const rlim_t limit = 1 << 19;
    ASSERT_GT(other.size(), limit);
    for (const auto& [name, bytes] : FolderFiles(folder)) {
        ASSERT_LT(bytes.size(), limit) << name << " is to be saved under the limit";
    }
    const auto& texts = Translation::Texts().Message;
    const std::string notCopied = Localisation::FormatText(
        texts.RefusedNotCopied, "house.wdt", texts.LostYieldResults, "house.wdt.refused");
    const std::string left = Localisation::FormatText(texts.RefusedLeft, "house.wdt");
    const std::string ask = Line(Localisation::FormatText(texts.RefusedReplaceAsk, "house.wdt"));

    // Opens under the limit from the copies for reading on, to the end of the
    // refusals.
    const auto openLimited = [&](App::TApplicationCore& core) {
        std::optional<TFileSizeLimit> held;
        int steps = 0;
        Progress::StepProgressHooks().SetMaximum = [&](int) { steps = 0; };
        Progress::StepProgressHooks().Step = [&] {
            ++steps;
            if (steps == 6) {
                held.emplace(limit);
            } else if (steps == 7) {
                held.reset();
            }
        };
        core.FinishInitialising();
        OpenHouse(core, path);
        Progress::StepProgressHooks() = {};
    };
    for (const int answer : {Message::mrNo, Message::mrYes}) {
        SCOPED_TRACE(answer == Message::mrNo ? "kept till the copy" : "replaced when agreed");
        Put(wdt, other);
        App::TApplicationCore core;
        std::size_t before = Messages().size();
        openLimited(core);
        ASSERT_EQ(Count(MessagesSince(before), notCopied), 1u);
        EXPECT_TRUE(core.GetWatt().results.empty());
        EXPECT_FALSE(Exists(wdt + ".refused"));
        EXPECT_TRUE(Bytes(wdt) == other);

        before = Messages().size();
        sink_.Answer(answer);
        {
            const TFileSizeLimit small(limit);
            core.FileSave();
        }
        std::vector<std::string> shown = MessagesSince(before);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0], ask);
        EXPECT_FALSE(Exists(wdt + ".refused"));
        if (answer == Message::mrYes) {
            EXPECT_EQ(shown, (std::vector<std::string>{ask, Saved()}));
            EXPECT_TRUE(Bytes(wdt) != other);
            EXPECT_FALSE(core.IsDocumentModified());
            continue;
        }
        EXPECT_EQ(Count(shown, left), 1u);
        EXPECT_TRUE(Bytes(wdt) == other);
        EXPECT_TRUE(core.IsDocumentModified());
        // The next save asks again while the copy cannot be made.
        before = Messages().size();
        sink_.Answer(Message::mrNo);
        {
            const TFileSizeLimit small(limit);
            core.FileSave();
        }
        EXPECT_EQ(Count(MessagesSince(before), ask), 1u);
        EXPECT_TRUE(Bytes(wdt) == other);
        // Without the limit the copy is kept and the file replaced.
        before = Messages().size();
        core.FileSave();
        EXPECT_EQ(MessagesSince(before), std::vector<std::string>{Saved()});
        EXPECT_TRUE(Bytes(wdt + ".refused") == other);
        EXPECT_TRUE(Bytes(wdt) != other);
        EXPECT_FALSE(core.IsDocumentModified());
        fs::remove(wdt + ".refused");
    }
}

// Every file a save writes has the document's permissions: a 0600 document
// saved in place gives 0600 result files (they were 0644) and a 0600 backup;
// one saved over a 0600 file takes its trace along as 0600 too, and the copy
// of a refused file is 0600. A new document has the permissions of the umask.
TEST_F(SaveSafety, EveryFileOfAPrivateDocumentsSaveIsPrivate) {
    const mode_t mask = umask(022);
    const std::string folder = Work("house");
    const std::string path = folder + "/house.vsm";
    SaveHouseWithADay(folder, 6);
    for (const auto& [name, bytes] : FolderFiles(folder)) {
        EXPECT_EQ(ModeOf(folder + "/" + name), 0644) << name;
    }
    Put(folder + "/house.trc", LocusTrace(2));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    {
        App::TApplicationCore core;
        core.FinishInitialising();
        OpenHouse(core, path);
        ASSERT_FALSE(core.GetDocument()->Loci.empty());
        EditAlbedo(core, 0.27);
        ASSERT_TRUE(core.SaveDocument());
        for (const char* name : {"house.vsm", "house.idt", "house.wdt", "house.edt"}) {
            EXPECT_EQ(ModeOf(folder + "/" + name), 0600) << name;
        }
        App::TAutoSave& autoSave = core.GetAutoSave();
        autoSave.SetEnabled(true);
        autoSave.SetIntervalMinutes(1);
        ASSERT_TRUE(autoSave.Backup());
        EXPECT_EQ(ModeOf(path + "#"), 0600) << "the backup";
        fs::remove(path + "#");
        ASSERT_TRUE(autoSave.CopyDocument());
        EXPECT_EQ(ModeOf(path + "#"), 0600) << "the copy of the document";
        autoSave.SetEnabled(false);

        // Over another private document, the trace taken along.
        const std::string over = Work("private/plan.vsm");
        fs::create_directories(Work("private"));
        Put(over, "an older plan");
        fs::permissions(over, fs::perms::owner_read | fs::perms::owner_write);
        SaveAs(core, over);
        ASSERT_EQ(core.GetDocumentPath(), over);
        const std::map<std::string, std::string> written = FolderFiles(Work("private"));
        EXPECT_EQ(written.size(), 5u);
        for (const auto& [name, bytes] : written) {
            EXPECT_EQ(ModeOf(Work("private/") + name), 0600) << name;
        }
        // A new document under another umask.
        umask(027);
        fs::create_directories(Work("shared"));
        SaveAs(core, Work("shared/plan.vsm"));
        ASSERT_EQ(core.GetDocumentPath(), Work("shared/plan.vsm"));
        for (const auto& [name, bytes] : FolderFiles(Work("shared"))) {
            EXPECT_EQ(ModeOf(Work("shared/") + name), 0640) << name;
        }
        umask(022);
    }
    // The copy of a refused file.
    Put(folder + "/house.edt", "another project's economy");
    App::TApplicationCore reader;
    reader.FinishInitialising();
    OpenHouse(reader, path);
    EXPECT_EQ(ModeOf(folder + "/house.edt.refused"), 0600);
    umask(mask);
}

// The arguments ./run.sh passes the program: the checkout's script on a
// checkout laid out as the build leaves it (data/samples/ and the program
// folder's copy in build/app/samples/).
std::vector<std::string> RunArguments(const std::string& checkout,
                                      const std::vector<std::string>& arguments) {
    const std::string script = fs::path(kData).parent_path().string() + "/scripts/runargs.sh";
    std::string command = "bash -c 'source \"$0\" && vsm_run_args \"$@\" && printf \"%s\\0\" "
                          "\"${VSM_RUN_ARGS[@]}\"' '" +
                          script + "' '" + checkout + "' '" + checkout + "/build/app'";
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    std::vector<std::string> passed;
    std::FILE* out = popen(command.c_str(), "r");
    if (!out) {
        return passed;
    }
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) {
        bytes.append(buffer, n);
    }
    if (pclose(out) != 0) {
        return {};
    }
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos;
         start = end + 1) {
        passed.push_back(bytes.substr(start, end - start));
    }
    return passed;
}

// ./run.sh data/samples/house.vsm opens the program folder's copy: File > Save
// asks for a name and writes among the user's documents, and data/samples/
// stays as shipped. Other arguments pass as they are.
TEST_F(SaveSafety, RunShOpensASampleAsTheProgramFoldersCopy) {
    const std::string checkout = Work("checkout");
    fs::create_directories(checkout + "/data/samples");
    fs::create_directories(checkout + "/build/app/samples");
    for (const char* folder : {"/data/samples/house.vsm", "/build/app/samples/house.vsm"}) {
        fs::copy_file(kData + "/samples/house.vsm", checkout + folder);
    }
    Put(Work("mine.vsm"), "");
    const std::vector<std::string> passed =
        RunArguments(checkout, {checkout + "/data/samples/house.vsm", "--bat", Work("mine.vsm"),
                                Work("mine.vsm")});
    ASSERT_EQ(passed, (std::vector<std::string>{checkout + "/build/app/samples/house.vsm", "--bat",
                                                Work("mine.vsm"), Work("mine.vsm")}));

    const std::map<std::string, std::string> shipped = FolderFiles(checkout + "/data/samples");
    SetProgramFolder(checkout + "/build/app");
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira", passed[0]}, false});
    core.FinishInitialising();
    ASSERT_TRUE(core.OpenCommandLineDocument());
    ASSERT_TRUE(UseBundledModulesAndWeather(core));
    ASSERT_TRUE(core.CalculateSpecificDay(2013, 6, 21, &display_));
    std::string offered;
    core.AskSavePath = [&](const std::string& folder) {
        offered = folder;
        return Work("house.vsm");
    };
    core.FileSave();
    EXPECT_EQ(core.GetDocumentPath(), Work("house.vsm"));
    EXPECT_TRUE(Exists(Work("house.wdt")));
    EXPECT_EQ(FolderFiles(checkout + "/data/samples"), shipped);
}

} // namespace

} // namespace app_savesafety_test_file
