/*
 * Tests the automatic backup of the open document: when a backup is written, where it lies, and
 * how a later start offers it for restoring. Most tests bind a service to a name source and a
 * writer held by the fixture, then compare the files left on disk and the messages the sink
 * recorded. A crash is played by taking the name source away before the service is destroyed,
 * since a service that ends normally removes its backup and its log line. Recovery then runs
 * either through a direct call or through the constructor of the application core. Answers must be
 * queued in the sink before the call that asks.
 */
#include "app/tests/appfixture.h"

#include "app/autosave.h"
#include "app/instancelock.h"
#include "core/sections.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/tests/noreadaccess.h"

#include <sys/stat.h>

namespace app_autosave_test_file {

namespace {

using namespace AppTest;
using namespace RecordBytes;

// Tests steer a bound service through these members. The callbacks read them at the moment of the
// call, so changing the document name or the writer's result needs no second Bind.
class AutoSave : public TAppFixture {
protected:
    // A service on the document path whose writer writes the text.
    void Bind(App::TAutoSave& service, const std::string& text = "backup") {
        // The callback captures the fixture, not the name, so an emptied or changed document_
        // counts from the next call on.
        service.NameSource = [this] { return document_; };
        service.DocumentWriter = [this, text](const std::string& path) {
            // Counts attempts, failed ones included. The text is written before the result is
            // returned, so a writer told to fail still leaves its output at the path it was given.
            ++writes_;
            Put(path, text);
            return writerWorks_;
        };
    }
    std::string document_ = Work("plan.vsm");
    int writes_ = 0;
    bool writerWorks_ = true;
};

TEST_F(AutoSave, IntervalZeroIsOff) {
    App::TAutoSave service;
    Bind(service);
    EXPECT_FALSE(service.IsEnabled()); // a new service is off
    EXPECT_EQ(service.GetIntervalMinutes(), 5);
    // The switch is turned on before the interval goes to zero, so the refusals that follow come
    // from the interval alone. Setting 2 minutes then makes the service enabled again without
    // another SetEnabled, and 2 * 60 * 1000 gives the 120000 ms.
    service.SetEnabled(true);
    service.SetIntervalMinutes(0);
    EXPECT_FALSE(service.IsEnabled());
    EXPECT_FALSE(service.Backup());
    service.OnTimer();
    EXPECT_EQ(writes_, 0);
    service.SetIntervalMinutes(2);
    EXPECT_TRUE(service.IsEnabled());
    EXPECT_EQ(service.GetIntervalMs(), 120000);
}

TEST_F(AutoSave, HoldsNestUntilClearedAndTheBackupSitsBesideTheDocument) {
    App::TAutoSave service;
    Bind(service);
    service.SetEnabled(true);
    service.Hold(); // a fresh backup before the long run
    service.Hold();
    EXPECT_EQ(Bytes(Work("plan.vsm#")), "backup");
    // With the fresh backup removed, its presence or absence after each timer call shows whether
    // that call wrote one.
    fs::remove(Work("plan.vsm#"));
    // Two holds less one release leave one, so the timer still writes nothing; ClearHold then
    // drops whatever count remains.
    service.Release();
    service.OnTimer();
    EXPECT_FALSE(Exists(Work("plan.vsm#")));
    service.ClearHold();
    service.OnTimer();
    EXPECT_TRUE(Exists(Work("plan.vsm#")));
    service.Release(); // below zero stays zero
    EXPECT_EQ(service.GetHoldCount(), 0u);
}

TEST_F(AutoSave, AFailedBackupKeepsThePreviousOne) {
    App::TAutoSave service;
    Bind(service, "half written");
    service.SetEnabled(true);
    Put(Work("plan.vsm#"), "previous");
    // The writer will put "half written" at its path and report failure. The earlier backup must
    // survive that, so the text may reach the backup's name only after the writer has succeeded.
    writerWorks_ = false;
    EXPECT_FALSE(service.Backup());
    EXPECT_EQ(Bytes(Work("plan.vsm#")), "previous");
    // Nothing is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_ + "/work")) {
        ++files;
    }
    // The one file is the previous backup; plan.vsm itself was never put on disk here. A scratch
    // file left by the failed write would make it two.
    EXPECT_EQ(files, 1);
    // Without a document there is no backup, and no ".vsm#" in the current folder.
    document_.clear();
    // The writer works again, so the refusal below can only come from the empty document name.
    writerWorks_ = true;
    EXPECT_FALSE(service.Backup());
    EXPECT_FALSE(service.LogDocument());
}

TEST_F(AutoSave, ALeftOverBackupRestoresAfterOneYes) {
    Put(Work("plan.vsm"), "as saved");
    Put(Work("plan.vsm#"), "as edited");
    Put(Work("gone.vsm"), "untouched");
    {
        App::TAutoSave service;
        Bind(service);
        service.SetEnabled(true);
        // Logged twice (opened, then saved under its name): asked once.
        EXPECT_TRUE(service.LogDocument());
        EXPECT_TRUE(service.LogDocument());
        document_ = Work("gone.vsm");
        EXPECT_TRUE(service.LogDocument()); // its backup does not exist
        service.NameSource = nullptr;       // the crash: the backup stays
    }
    Put(GetTempDir() + "/vsmLEFTOVER", "scratch");

    // One answer is enough for the single question; the second message only reports that the
    // restore is complete.
    sink_.Answer(Message::mrYes);
    // Constructing the core runs the recovery and also clears the leftover scratch file from the
    // temporary folder.
    App::TApplicationCore core;
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].rfind("編集中に異常終了したファイルがあります。", 0), 0u);
    EXPECT_TRUE(Messages()[0].ends_with("\n" + Work("plan.vsm")));
    EXPECT_EQ(Messages()[1], "復元が完了しました。");
    EXPECT_EQ(Bytes(Work("plan.vsm")), "as edited");
    EXPECT_FALSE(Exists(Work("plan.vsm#")));
    EXPECT_EQ(Bytes(Work("gone.vsm")), "untouched");
    EXPECT_EQ(Bytes(App::AutoSaveLogPath()), "");
    EXPECT_FALSE(Exists(GetTempDir() + "/vsmLEFTOVER"));
}

TEST_F(AutoSave, BackupsUnderAnyFolderNameAreOfferedInBothEditions) {
    using Platform::Codec::TCodePage;
    for (TCodePage page : {TCodePage::Cp932, TCodePage::Cp1252}) {
        SCOPED_TRACE(static_cast<int>(page));
        Platform::Codec::SetAnsiCodePage(page);
        std::vector<std::string> documents;
        // Code page 932 has no é and code page 1252 has no Japanese letters, so under either page
        // one of the two paths cannot be written in the ANSI code page. The log has to carry both
        // names all the same.
        for (const char* folder : {"ドキュメント", "Café"}) {
            fs::create_directories(Work(folder));
            documents.push_back(Work(std::string(folder) + "/plan.vsm"));
            Put(documents.back(), "as saved");
            Put(documents.back() + "#", "as edited");
        }
        {
            App::TAutoSave service;
            Bind(service);
            service.SetEnabled(true);
            for (const std::string& document : documents) {
                document_ = document;
                EXPECT_TRUE(service.LogDocument());
            }
            service.NameSource = nullptr; // the crash
        }
        // The sink keeps its messages over both passes of the loop, so the second pass counts from
        // here.
        const std::size_t before = Messages().size();
        // Answers are used in message order: yes to the first question, OK to its completion
        // notice, yes to the second question. Two documents with two messages each make the four
        // expected below, and the question for document i stands at before + 2 * i.
        for (int answer : {Message::mrYes, Message::mrOk, Message::mrYes}) {
            sink_.Answer(answer);
        }
        App::TAutoSave service;
        EXPECT_TRUE(service.Recover());
        ASSERT_EQ(Messages().size(), before + 4);
        for (std::size_t i = 0; i < documents.size(); ++i) {
            EXPECT_EQ(Bytes(documents[i]), "as edited") << documents[i];
            EXPECT_FALSE(Exists(documents[i] + "#"));
            EXPECT_TRUE(Messages()[before + 2 * i].ends_with("\n" + documents[i]));
        }
        EXPECT_EQ(Bytes(App::AutoSaveLogPath()), "");
    }
}

TEST_F(AutoSave, OldLogsInTheAnsiCodePageAreStillRead) {
    Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp932);
    fs::create_directories(Work("ドキュメント"));
    const std::string document = Work("ドキュメント/plan.vsm");
    Put(document, "as saved");
    Put(document + "#", "as edited");
    EnsureTempDir();
    // The line is written by hand in code page 932 instead of through LogDocument, and it names
    // the backup, with its "#", not the document.
    Put(App::AutoSaveLogPath(), Platform::Codec::FromUtf8(document + "#") + "\r\n");
    sink_.Answer(Message::mrYes);
    App::TAutoSave service;
    EXPECT_TRUE(service.Recover());
    EXPECT_EQ(Bytes(document), "as edited");
}

TEST_F(AutoSave, AMissingBackupIsReportedAndAFinishedOneIsNot) {
    {
        // A session that ended: its backup went, and so did its log line,
        // though the untitled document was never saved.
        App::TAutoSave service;
        Bind(service);
        service.SetEnabled(true);
        document_ = Work("untitled1.vsm");
        EXPECT_TRUE(service.LogDocument());
        EXPECT_TRUE(service.Backup());
    }
    App::TAutoSave().Recover();
    EXPECT_TRUE(Messages().empty());

    // A crash whose backup and document cannot be found.
    Put(App::AutoSaveLogPath(), Work("lost/plan.vsm#") + "\r\n");
    // Neither the backup nor its folder exists, so there is nothing to ask. The loss is reported
    // once and the log is emptied, so the next start does not repeat it.
    App::TAutoSave().Recover();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("自動保存ファイルが見つかりません。", 0), 0u);
    EXPECT_TRUE(Messages()[0].ends_with("\n" + Work("lost/plan.vsm#")));
    EXPECT_EQ(Bytes(App::AutoSaveLogPath()), "");
}

TEST_F(AutoSave, AnsweringNoDeletesTheBackupAndBatchModeNeverAsks) {
    Put(Work("plan.vsm"), "as saved");
    Put(Work("plan.vsm#"), "as edited");
    EnsureTempDir();
    Put(App::AutoSaveLogPath(), Work("plan.vsm#") + "\r\n");
    { App::TApplicationCore batch(App::TApplicationCore::TOptions{{}, true}); }
    EXPECT_TRUE(Messages().empty());
    // The batch run leaves the backup alone, so the interactive start below can still offer it.
    EXPECT_TRUE(Exists(Work("plan.vsm#")));

    sink_.Answer(Message::mrNo);
    App::TApplicationCore core;
    // A refusal brings only the question; no completion notice follows.
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Bytes(Work("plan.vsm")), "as saved");
    EXPECT_FALSE(Exists(Work("plan.vsm#")));
}

TEST_F(AutoSave, ASecondInstanceSkipsRecoveryAndTakesTheNextUntitledName) {
    App::TApplicationCore first;
    first.FinishInitialising();
    first.GetAutoSave().SetEnabled(true);
    first.FileNew();
    const std::string folder = App::ProgramValues().DocumentFolder;
    EXPECT_EQ(first.GetDocumentPath(), folder + "/new_file1.vsm");
    EXPECT_TRUE(Exists(folder + "/new_file1.vsm#"));

    // The first instance's log names its backup: the second must not offer it.
    App::TApplicationCore second;
    // Both cores live in one process, so the lock has to tell instances apart and not merely
    // processes.
    EXPECT_TRUE(second.GetInstanceLock().IsOtherInstanceRunning());
    EXPECT_TRUE(Messages().empty());
    second.FinishInitialising();
    second.GetAutoSave().SetEnabled(true);
    second.FileNew();
    EXPECT_EQ(second.GetDocumentPath(), folder + "/new_file2.vsm");
    EXPECT_TRUE(Exists(folder + "/new_file1.vsm#"));
}

TEST_F(AutoSave, ALockLeftByAnEndedInstanceDoesNotCount) {
    EnsureTempDir();
    const std::string stale = GetTempDir() + "/instance-1-0.lock";
    // The file exists but no running instance holds it. Existence alone must not count as another
    // instance, and the leftover file is removed.
    Put(stale, "");
    App::TInstanceLock own;
    EXPECT_FALSE(own.IsOtherInstanceRunning());
    EXPECT_FALSE(Exists(stale));
    {
        App::TInstanceLock other;
        EXPECT_TRUE(own.IsOtherInstanceRunning());
    }
    EXPECT_FALSE(own.IsOtherInstanceRunning());
}

TEST_F(AutoSave, SettingsRecordRoundTripsAndDamagedRecordsChangeNothing) {
    App::TAutoSave service;
    service.SetEnabled(true);
    service.SetIntervalMinutes(3);
    const std::string path = Work("record.bin");
    HBINFILE out = BinOpen(path, "wb");
    service.WriteSettings(out);
    BinClose(out);
    EXPECT_EQ(Bytes(path), Section(2, Le32(1)) + Section(3, Le32(180000)) + EndSection());

    // Puts the bytes in the file and reads them from the start into the target, closing the handle
    // before returning, so each case is independent of where the last read stopped.
    auto read = [&](App::TAutoSave& target, const std::string& bytes) {
        Put(path, bytes);
        HBINFILE in = BinOpen(path, "rb");
        const bool ok = target.ReadSettings(in);
        BinClose(in);
        return ok;
    };
    App::TAutoSave copy;
    // The argument is read from the file before the lambda overwrites that same file. Reading must
    // stop at the end section and ignore the bytes after it.
    EXPECT_TRUE(read(copy, Bytes(path) + "trailing"));
    EXPECT_TRUE(copy.IsEnabled());
    EXPECT_EQ(copy.GetIntervalMs(), 180000);
    // Each record opens with a valid section that would switch the service off, followed by a bad
    // interval: a negative one, one of two bytes instead of four, and one that breaks off after
    // announcing 400 bytes. That the copy stays enabled shows that nothing is applied until the
    // whole record has proved good.
    const std::string damaged[] = {
        Section(2, Le32(0)) + Section(3, Le32(-5)) + EndSection(),
        Section(2, Le32(0)) + Section(3, "ab") + EndSection(),
        Section(2, Le32(0)) + Le32(3) + Le32(400),
    };
    for (const std::string& bytes : damaged) {
        EXPECT_FALSE(read(copy, bytes));
        EXPECT_TRUE(copy.IsEnabled());
        EXPECT_EQ(copy.GetIntervalMs(), 180000);
    }
    // The settings dialog's copy takes callbacks and setting, not the holds.
    service.Hold();
    App::TAutoSave dialog(service);
    EXPECT_TRUE(dialog.IsEnabled());
    EXPECT_EQ(dialog.GetHoldCount(), 0u);
}

TEST_F(AutoSave, ALogLineNamingAnotherFileTouchesNothing) {
    // A damaged log names a user's file: neither answer may replace or delete it.
    Put(Work("report.txt"), "the user's");
    Put(Work("report.vsm"), "a project");
    EnsureTempDir();
    // The line lacks the "#" of a backup name, so it is dropped without a question. Both answers
    // are tried because, if it were asked, yes could overwrite a file and no could delete one.
    for (int answer : {Message::mrYes, Message::mrNo}) {
        Put(App::AutoSaveLogPath(), Work("report.txt") + "\r\n");
        sink_.Answer(answer);
        App::TAutoSave service;
        EXPECT_TRUE(service.Recover());
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Bytes(Work("report.txt")), "the user's");
        EXPECT_EQ(Bytes(Work("report.vsm")), "a project");
        EXPECT_EQ(Bytes(App::AutoSaveLogPath()), "");
    }
}

// The log that stands there and cannot be read (no permission; its folder and
// the document's let anyone replace and delete, so that a write would pass)
// is no empty log: the start says so, naming it and why, offers nothing and
// leaves it as it is, and the backup it lists is another run's to this run,
// neither replaced nor deleted.
TEST_F(AutoSave, ALogThatCannotBeReadIsSaidAndLeftWithItsBackups) {
    Put(Work("plan.vsm"), "as saved");
    Put(Work("plan.vsm#"), "as edited");
    EnsureTempDir();
    const std::string log = App::AutoSaveLogPath();
    const std::string listed = Work("plan.vsm#") + "\r\n";
    Put(log, listed);
    ASSERT_EQ(chmod(GetTempDir().c_str(), 0777), 0);
    ASSERT_EQ(chmod((root_ + "/work").c_str(), 0777), 0);
    ASSERT_EQ(chmod(log.c_str(), 0200), 0);
    sink_.Answer(Message::mrYes);
    {
        // Mode bits alone do not stop a superuser from reading, so the refusal is made to hold for
        // this block whoever runs the tests.
        const TNoReadAccess nobody;
        App::TAutoSave service;
        EXPECT_FALSE(service.Recover());
        Bind(service);
        service.SetEnabled(true);
        EXPECT_FALSE(service.Backup());
        EXPECT_FALSE(service.CopyDocument());
    }
    // Reading is allowed again before the comparison, because Bytes gives an empty string for a
    // file it cannot open.
    chmod(log.c_str(), 0644);
    EXPECT_EQ(Bytes(log), listed);
    EXPECT_EQ(Bytes(Work("plan.vsm")), "as saved");
    EXPECT_EQ(Bytes(Work("plan.vsm#")), "as edited");
    // The backup is refused before the writer is called, not undone afterwards.
    EXPECT_EQ(writes_, 0);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    // One message is about the log and one about the kept backup; Backup and CopyDocument were
    // both refused, yet the second message appears only once.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], UnescapeNewlines(Localisation::FormatText(
                                 texts.BackupLogNotRead, log, texts.ReasonNoReadPermission)));
    EXPECT_EQ(Messages()[1], UnescapeNewlines(Localisation::FormatText(texts.BackupKept,
                                                                       Work("plan.vsm#"))));
}

TEST_F(AutoSave, AnyBytesInTheLogAreSurvived) {
    EnsureTempDir();
    std::string junk(70000, '\0');
    for (std::size_t i = 0; i < junk.size(); ++i) {
        // Since 251 is prime, the bytes run through every value from 0 to 250 in scrambled order,
        // which includes zeros, line ends, "#" and bytes that are not valid UTF-8. The text put
        // after them adds empty lines and a long last line without an ending.
        junk[i] = static_cast<char>((i * 131) % 251);
    }
    Put(App::AutoSaveLogPath(), junk + "\r\n\r\n\n" + std::string(5000, 'x'));
    App::TAutoSave service;
    EXPECT_TRUE(service.Recover());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Bytes(App::AutoSaveLogPath()), "");
}

} // namespace

namespace {

using namespace AppTest;

class AutoSaveSetting : public TAppFixture {};

TEST_F(AutoSaveSetting, TheDialogsChoiceTakesEffectAndIsKept) {
    App::TApplicationCore core;
    core.FinishInitialising();
    core.FileNew();
    const std::string backup = App::ReplaceExtension(core.GetDocumentPath(), ".vsm#");
    EXPECT_FALSE(Exists(backup));

    core.AutoSaveSettingChosen(nullptr); // cancelled: unchanged, settings still written
    EXPECT_FALSE(core.GetAutoSave().IsEnabled());
    EXPECT_TRUE(Exists(App::TApplicationCore::UserSettingPath()));

    App::TAutoSave edited(core.GetAutoSave());
    edited.SetEnabled(true);
    edited.SetIntervalMinutes(1);
    // Switching on writes the backup and its log line at once, without waiting for the timer;
    // switching off below deletes the backup just as directly.
    core.AutoSaveSettingChosen(&edited);
    EXPECT_TRUE(core.GetAutoSave().IsEnabled());
    EXPECT_TRUE(Exists(backup));
    EXPECT_NE(Bytes(App::AutoSaveLogPath()).find(backup), std::string::npos);

    edited.SetEnabled(false);
    core.AutoSaveSettingChosen(&edited);
    EXPECT_FALSE(Exists(backup));
    // The copy took over the core's callbacks and is destroyed before the core. Without a name
    // source its end has no document whose backup or log line it could remove.
    edited.NameSource = nullptr;
}

} // namespace

}  // namespace app_autosave_test_file
