// What an open does with a result file beside the document that it could not
// take the working copy of or could not read, and what the next save does
// with it: a file whose copy cannot be made is read in place, one that cannot
// be read is said by name and left as it is by every save; none is taken for
// a file that is not there and written over.

#include "app/saveset.h"
#include "app/startupdata.h"
#include "app/tests/appfixture.h"
#include "app/tests/savefiles.h"
#include "cadimport/dxfreader.h"
#include "core/binfile.h"
#include "core/errorcode.h"
#include "core/progress.h"
#include "core/tests/filesizelimit.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/weatherfileerror.h"
#include "platform/files.h"
#include "platform/tests/namedpipe.h"
#include "platform/tests/noreadaccess.h"
#include "shading/elevationfile.h"
#include "weather/hourlydb.h"
#include "yield/headlessrundisplay.h"
#include "yield/watt.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

namespace app_readoutcome_test_file {

namespace {

using namespace AppTest;

const std::string kData = VSM_DATA_DIR;

class ReadOutcome : public TAppFixture {
protected:
    ReadOutcome() { Platform::SetActiveLocale("USA"); }
    ~ReadOutcome() override {
        Progress::StepProgressHooks() = {};
        std::fclose(progress_);
    }

    // The house saved at folder/house.vsm with the results of a June day.
    void SaveHouseWithADay(const std::string& folder) {
        fs::create_directories(folder);
        App::TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(OpenBundledSample(core, kData + "/samples/house.vsm"));
        ASSERT_TRUE(core.CalculateSpecificDay(2013, 6, 21, &display_));
        ASSERT_FALSE(core.GetWatt().results.empty());
        core.AskSavePath = [folder](const std::string&) { return folder + "/house.vsm"; };
        core.FileSaveAs();
        core.AskSavePath = nullptr;
        ASSERT_EQ(core.GetDocumentPath(), folder + "/house.vsm");
    }
    // Opens the document with the condition held over the steps of the open
    // from the first to the last given (the reads of the document's files are
    // steps 1 to 6: the document's copy after step 1, the .idt's after 2 and
    // on), once.
    void OpenHolding(App::TApplicationCore& core, const std::string& path, int from, int to,
                     const std::function<std::function<void()>()>& hold) {
        int steps = 0;
        bool done = false;
        std::function<void()> release;
        Progress::StepProgressHooks().SetMaximum = [&](int) { steps = 0; };
        Progress::StepProgressHooks().Step = [&] {
            ++steps;
            if (!done && steps == from) {
                release = hold();
            } else if (!done && steps == to && release) {
                release();
                release = nullptr;
                done = true;
            }
        };
        core.FinishInitialising();
        ASSERT_TRUE(OpenBundledSample(core, path));
        Progress::StepProgressHooks() = {};
        ASSERT_TRUE(done);
    }
    std::vector<std::string> MessagesSince(std::size_t from) const {
        const std::vector<std::string> all = Messages();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& part) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }

    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};
};

enum class TFault { NoRoomForCopy, TemporaryFolderNotWritable, NoPermission };

struct TCase {
    const char* Extension;
    int Copy;  // the file's place among the copies: .idt 1, .wdt 2, .edt 3
    TFault Fault;
};

std::string CaseName(const TCase& c) {
    switch (c.Fault) {
    case TFault::NoRoomForCopy:
        return std::string(c.Extension) + ": no room for its working copy";
    case TFault::TemporaryFolderNotWritable:
        return std::string(c.Extension) + ": the temporary folder is not writable";
    case TFault::NoPermission:
        return std::string(c.Extension) + ": no permission to read it";
    }
    return {};
}

// Each result file of a house saved with a day's results, opened when its
// working copy cannot be made (the file size limit stops it, as a full
// temporary folder would; or the temporary folder cannot be written) or when
// the file cannot be read (no permission), and saved again at once. A file
// whose copy could not be made is read in place: the save writes the same
// bytes again. One that could not be read is said by name on opening, and the
// save leaves it byte for byte, says so and leaves the project unsaved; once
// it can be read, the project opens with it as its own.
TEST_F(ReadOutcome, AResultFileThatWasNotReadIsNeverWrittenOver) {
    const std::string folder = Work("house");
    const std::string path = folder + "/house.vsm";
    SaveHouseWithADay(folder);
    const std::map<std::string, std::string> saved = FolderFiles(folder);
    ASSERT_EQ(saved.size(), 4u);
    const auto& texts = Translation::Texts().Message;
    const std::vector<TCase> cases = {
        {".idt", 1, TFault::NoRoomForCopy},
        {".wdt", 2, TFault::NoRoomForCopy},
        {".edt", 3, TFault::NoRoomForCopy},
        {".wdt", 2, TFault::TemporaryFolderNotWritable},
        {".idt", 1, TFault::NoPermission},
        {".wdt", 2, TFault::NoPermission},
        {".edt", 3, TFault::NoPermission},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(CaseName(c));
        PutFolder(folder, saved);
        const std::string name = std::string("house") + c.Extension;
        const std::string file = folder + "/" + name;
        const std::string& bytes = saved.at(name);
        ASSERT_GT(bytes.size(), 64u) << "a file of results";
        const bool unreadable = c.Fault == TFault::NoPermission;
        if (unreadable) {
            ASSERT_EQ(chmod(file.c_str(), 0200), 0);
        }
        App::TApplicationCore core;
        std::size_t before = Messages().size();
        const int from = c.Fault == TFault::TemporaryFolderNotWritable ? 1 : c.Copy + 1;
        const int to = c.Fault == TFault::TemporaryFolderNotWritable ? 6 : c.Copy + 2;
        OpenHolding(core, path, from, to, [&c]() -> std::function<void()> {
            if (c.Fault == TFault::NoRoomForCopy) {
                auto limit = std::make_shared<TFileSizeLimit>(16);
                return [limit]() mutable { limit.reset(); };
            }
            auto access = std::make_shared<TNoReadAccess>();
            return [access]() mutable { access.reset(); };
        });
        const std::vector<std::string> opened = MessagesSince(before);
        const std::string notRead = Localisation::FormatText(
            texts.FileNotRead, name,
            c.Copy == 1   ? texts.LostIvResults
            : c.Copy == 2 ? texts.LostYieldResults
                          : texts.LostEconomyResults,
            texts.ReasonNoReadPermission);
        EXPECT_EQ(Has(opened, notRead), unreadable);
        if (c.Copy == 2) {
            EXPECT_EQ(core.GetWatt().results.empty(), unreadable);
        }

        before = Messages().size();
        core.FileSave();
        const std::vector<std::string> shown = MessagesSince(before);
        EXPECT_TRUE(Bytes(file) == bytes) << name << " is " << Bytes(file).size() << " bytes, was "
                                          << bytes.size();
        EXPECT_EQ(Has(shown, Localisation::FormatText(texts.UnreadLeft, name)), unreadable);
        EXPECT_EQ(core.IsDocumentModified(), unreadable);
        EXPECT_EQ(core.LastSaveLeftFiles().size(), unreadable ? 1u : 0u);
        chmod(file.c_str(), 0644);
        // Opened again once it can be read, it is the project's own file
        // still (the save that left it recorded it as it was saved): its
        // results are read, nothing is refused, and the next save writes
        // the same bytes again.
        if (unreadable) {
            App::TApplicationCore again;
            again.FinishInitialising();
            ASSERT_TRUE(OpenBundledSample(again, path));
            EXPECT_FALSE(Exists(file + ".refused")) << name << " was refused as another's";
            if (c.Copy == 2) {
                EXPECT_FALSE(again.GetWatt().results.empty());
            }
            before = Messages().size();
            again.FileSave();
            EXPECT_FALSE(Has(MessagesSince(before), Localisation::FormatText(texts.UnreadLeft, name)));
            EXPECT_FALSE(again.IsDocumentModified());
            EXPECT_TRUE(Bytes(file) == bytes) << name << " is " << Bytes(file).size()
                                              << " bytes, was " << bytes.size();
        }
    }
}

// A named pipe given where a file of the user's is read: every reader refuses
// it at once as no regular file, as a whole-file read does, and none waits
// for a writer that never comes. The pipe's other end is opened again and
// again and writes what the reader would take for a good file, so a reader
// that waited reads that instead of hanging the test (the report file's
// reader has its own row in the report library's tests).
TEST_F(ReadOutcome, EveryReaderOfAUserNamedFileRefusesANamedPipe) {
    const auto& texts = Translation::Texts();
    const std::string tmy3Header = "723170,\"GREENSBORO, NC\",NC,-5.0,36.1,-79.9,273\n";
    std::string survey = "SunEye export\nSession,1\nbegin data\nAzimuth,Heading,Elevation\n";
    for (int azimuth = 0; azimuth < 360; ++azimuth) {
        survey += std::to_string(azimuth) + ",N,12.5\n";
    }
    const struct {
        const char* reader;
        std::string bytes; // what the other end writes
        std::function<void(const std::string& pipe)> check;
    } cases[] = {
        {"the opener of the readers", "bytes\n",
         [](const std::string& pipe) {
             int error = 0;
             EXPECT_EQ(Platform::Files::OpenFileToRead(pipe, &error), nullptr);
             EXPECT_EQ(error, EINVAL);
             std::string bytes = "before";
             EXPECT_EQ(Platform::Files::ReadFile(pipe, bytes).Error, EINVAL);
             EXPECT_EQ(bytes, "before");
         }},
        {"the binary file reader", "bytes\n",
         [](const std::string& pipe) {
             EXPECT_EQ(BinOpen(pipe, "rb"), nullptr);
             EXPECT_EQ(errno, EINVAL);
         }},
        {"the hourly weather year", tmy3Header,
         [&texts](const std::string& pipe) {
             const auto db = SimulationSetting::Meteo::CreateHourlyDatabase(9);
             EXPECT_FALSE(db->Load(pipe));
             EXPECT_EQ(db->Error().kind, TWeatherFileError::TKind::CannotOpen);
             EXPECT_EQ(db->Error().reason, EINVAL);
             EXPECT_EQ(WeatherFileErrorText(db->Error()),
                       Localisation::FormatText(texts.Meteo.FileCantOpenReason, pipe,
                                                texts.Message.ReasonNotAFile));
         }},
        {"the weather year's header", tmy3Header,
         [](const std::string& pipe) {
             double latitude = 1.5;
             double longitude = 2.5;
             EXPECT_FALSE(SimulationSetting::Meteo::ReadTmy3HeaderPosition(pipe, latitude, longitude));
             EXPECT_EQ(latitude, 1.5);
             EXPECT_EQ(longitude, 2.5);
         }},
        {"the weather year's clock", tmy3Header,
         [](const std::string& pipe) {
             double offset = 3.5;
             EXPECT_FALSE(SimulationSetting::Meteo::ReadTmy3HeaderUtcOffset(pipe, offset));
             EXPECT_EQ(offset, 3.5);
         }},
        {"the horizon survey", survey,
         [](const std::string& pipe) {
             std::size_t count = 99;
             EXPECT_NO_THROW(count = Solmetric::LoadElevations(pipe).Values().size());
             EXPECT_EQ(count, 0u);
         }},
        {"the DXF drawing", "0\nSECTION\n",
         [this, &texts](const std::string& pipe) {
             TDxfReader reader;
             EXPECT_EQ(reader.Convert(Work("drawing.fsz"), pipe), DXF_FILE_Open);
             EXPECT_EQ(reader.ErrorText(), GetErrorText(DXF_FILE_Open) + "\n" + pipe + ": " +
                                               texts.Message.ReasonNotAFile);
             EXPECT_FALSE(fs::exists(Work("drawing.fsz")));
         }},
        {"the digest of a result file", "bytes\n",
         [](const std::string& pipe) {
             int64_t size = -1;
             uint64_t digest = 7;
             EXPECT_FALSE(App::SaveSet::FileDigest(pipe, size, digest));
             EXPECT_EQ(size, -1);
             EXPECT_EQ(digest, 7u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        const TNamedPipe pipe(Work("pipe.csv"), c.bytes);
        ASSERT_TRUE(pipe.Made());
        c.check(pipe.Path());
    }
}

// A yield file that is no file of bytes: a named pipe no one writes and a
// link that leads to itself. The open says it could not be read (and does not
// wait on the pipe), the save leaves it as it stands and says so, naming it.
TEST_F(ReadOutcome, AYieldFileThatIsNoFileIsSaidAndLeft) {
    const std::string folder = Work("house");
    const std::string path = folder + "/house.vsm";
    const std::string file = folder + "/house.wdt";
    SaveHouseWithADay(folder);
    std::map<std::string, std::string> saved = FolderFiles(folder);
    saved.erase("house.wdt");
    const auto& texts = Translation::Texts().Message;
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a named pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
        {"a link loop", [&] { fs::create_symlink("house.wdt", file); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        PutFolder(folder, saved);
        make();
        const fs::file_type type = fs::symlink_status(file).type();
        App::TApplicationCore core;
        core.FinishInitialising();
        std::size_t before = Messages().size();
        ASSERT_TRUE(OpenBundledSample(core, path));
        EXPECT_TRUE(Has(MessagesSince(before), "house.wdt"));
        // The pipe's cause is said in words; the loop's is the system's.
        EXPECT_TRUE(Has(MessagesSince(before), type == fs::file_type::fifo
                                                   ? texts.ReasonNotAFile
                                                   : std::string(std::strerror(ELOOP))));
        EXPECT_TRUE(core.GetWatt().results.empty());

        before = Messages().size();
        core.FileSave();
        const std::vector<std::string> shown = MessagesSince(before);
        EXPECT_TRUE(Has(shown, Localisation::FormatText(texts.UnreadLeft, "house.wdt")));
        EXPECT_FALSE(Has(shown, texts.ReasonPermission));
        EXPECT_EQ(fs::symlink_status(file).type(), type);
        EXPECT_EQ(core.LastSaveLeftFiles().size(), 1u);
        fs::remove(file);
    }
}

// A yield file cut at a record boundary (its records whole, fewer than it
// held) or inside a record is not the file the project was saved with: the
// open keeps it as house.wdt.refused, shows no results, and the save writes
// the project's file in its place.
TEST_F(ReadOutcome, ACutYieldFileIsKeptBeforeTheSaveReplacesIt) {
    const std::string folder = Work("house");
    const std::string path = folder + "/house.vsm";
    SaveHouseWithADay(folder);
    const std::map<std::string, std::string> saved = FolderFiles(folder);
    const std::string& whole = saved.at("house.wdt");
    // The records: a 16-bit tag, a 16-bit length and the payload.
    std::size_t boundary = 0;
    while (boundary + 4 <= whole.size()) {
        const std::size_t length = static_cast<unsigned char>(whole[boundary + 2]) |
                                   static_cast<std::size_t>(static_cast<unsigned char>(whole[boundary + 3])) << 8;
        if (boundary + 4 + length > whole.size() / 2) {
            break;
        }
        boundary += 4 + length;
    }
    ASSERT_GT(boundary, 0u);
    for (const std::string& cut : {whole.substr(0, boundary), whole.substr(0, boundary + 3)}) {
        SCOPED_TRACE(cut.size() == boundary ? "at a record boundary" : "inside a record");
        PutFolder(folder, saved);
        Put(folder + "/house.wdt", cut);
        App::TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(OpenBundledSample(core, path));
        EXPECT_TRUE(core.GetWatt().results.empty());
        EXPECT_TRUE(Bytes(folder + "/house.wdt.refused") == cut);
        core.FileSave();
        EXPECT_FALSE(Bytes(folder + "/house.wdt") == cut);
        EXPECT_TRUE(Bytes(folder + "/house.wdt.refused") == cut);
    }
}

// A damaged language file gives its built-in texts, and the start of the
// window says so in a box naming the file and what is wrong with it in the
// edition's words, as it says a damaged SETTING.SET or MODULE.MDL (batch mode
// said it on standard error only).
TEST_F(ReadOutcome, ADamagedLanguageFileIsSaidInABoxAtStart) {
    using TMessages = Dovuvaz_VesmiraIni::_Message;
    const struct {
        const char* what;
        std::string bytes;
        std::function<std::string(const TMessages&)> cause;
    } cases[] = {
        {"cut inside a value", "[Undo]\nAdd=[Added]\n[Message]\nError=Oo",
         [](const TMessages& m) { return m.LanguageFileCutShort; }},
        {"empty", "\r\n", [](const TMessages& m) { return m.LanguageFileEmpty; }},
        {"in UTF-16", std::string("\xFF\xFE[\0U\0]\0\r\0\n\0", 12),
         [](const TMessages& m) { return Localisation::FormatText(m.LanguageFileWide, "UTF-16"); }},
        {"no text", "[Undo]\nAdd=\x01\n",
         [](const TMessages& m) { return m.LanguageFileNotText; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(ProgramFile("Lang"));
        Put(ProgramFile("Lang/default.ini"), c.bytes);
        Translation::ResetTransString(
            std::make_unique<Translation::TTransString>(root_ + "/program"));
        const std::string file = Translation::TransString().LanguageFileInEffect();
        const TMessages& texts = Translation::Texts().Message;
        const std::string said =
            Localisation::FormatText(texts.LanguageFileDamaged, file, c.cause(texts));
        EXPECT_NE(Translation::Texts().Undo.Add, "[Added]");
        std::vector<std::string> shown;
        {
            App::TApplicationCore core;
            core.FinishInitialising();
            const std::size_t before = Messages().size();
            App::LoadStartupData(core);
            shown = MessagesSince(before);
        }
        Translation::ResetTransString();
        EXPECT_NE(file.find("default.ini"), std::string::npos) << file;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], said);
    }
}

} // namespace

} // namespace app_readoutcome_test_file
