/*
 * Runs the application core's file commands without a user interface and checks the document
 * state, the files on disk and the messages shown. Callbacks set on the core stand in for the file
 * dialogs and the batch runner, while answers given to the fixture's message sink stand in for the
 * user's clicks. Each test finishes initialising a core before it issues commands, and an answer
 * must be set before the command that asks for it. Documents live in the fixture's work folder, so
 * paths and the remembered document folder can be compared exactly.
 */
#include "app/tests/appfixture.h"
#include "model/build.h"

namespace app_filecommands_test_file {

namespace {

using namespace AppTest;

class FileCommands : public TAppFixture {};

TEST_F(FileCommands, NewNamesTheDocumentAndTheFirstSaveAsksForAName) {
    App::TApplicationCore core;
    core.FinishInitialising();
    int asked = 0;
    std::string offered;
    core.AskSavePath = [&](const std::string& folder) {
        ++asked;
        offered = folder;
        return std::string();
    };
    core.FileSave(); // no document: nothing
    EXPECT_EQ(asked, 0);

    core.FileNew();
    EXPECT_TRUE(core.IsDocumentOpen());
    EXPECT_TRUE(core.IsNewDocument());
    // Without auto-save the name is new_file.vsm whether or not it exists.
    EXPECT_EQ(core.GetDocumentPath(), App::ProgramValues().DocumentFolder + "/new_file.vsm");
    EXPECT_EQ(DocumentFormatVersion(), 10);

    core.FileSave();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(offered, App::ProgramValues().DocumentFolder);
    EXPECT_FALSE(Exists(core.GetDocumentPath())); // cancelled
    EXPECT_TRUE(core.IsNewDocument());

    // Saving under a chosen name also moves the remembered document folder to that file's folder,
    // which the check on DocumentFolder below relies on.
    core.AskSavePath = [&](const std::string&) { return Work("named.vsm"); };
    core.FileSave();
    EXPECT_TRUE(Exists(Work("named.vsm")));
    EXPECT_FALSE(core.IsNewDocument());
    EXPECT_EQ(App::ProgramValues().DocumentFolder, root_ + "/work");
    // From now on File Save writes in place.
    core.AskSavePath = nullptr;
    // With the file removed, its reappearance proves that the second save wrote it, not that the
    // first one's file was still there.
    fs::remove(Work("named.vsm"));
    core.FileSave();
    EXPECT_TRUE(Exists(Work("named.vsm")));
}

// With unsaved edits File New and File Close ask the one question of every
// replacement (Save, Don't save, Cancel): Cancel keeps the document, Don't
// save goes on. Without edits File Close asks whether to end the work.
TEST_F(FileCommands, QuestionsAnsweredCancelOrNoKeepTheDocument) {
    App::TApplicationCore core;
    core.FinishInitialising();
    core.FileNew();
    // Kept to show after the cancelled File New that the very same object is still the current
    // document.
    Tkage* document = core.GetDocument();
    Tbuild building;
    building.SetDefaultShape();
    document->AddObject(&building); // an edit
    const std::string question = "保存されていない変更があります。\r\n先に保存しますか？\n" +
                                 core.GetDocumentPath();
    sink_.Answer(Message::mrCancel);
    core.FileNew();
    EXPECT_EQ(core.GetDocument(), document);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), question);

    sink_.Answer(Message::mrCancel);
    core.FileClose();
    EXPECT_TRUE(core.IsDocumentOpen());
    EXPECT_EQ(Messages().back(), question);
    sink_.Answer(Message::mrNo); // don't save
    core.FileClose();
    EXPECT_FALSE(core.IsDocumentOpen());

    // This document has no edits, so No now answers the question about ending the work and keeps
    // the document, whereas above it discarded the edits and closed.
    core.FileNew();
    sink_.Answer(Message::mrNo);
    core.FileClose();
    EXPECT_TRUE(core.IsDocumentOpen());
    EXPECT_TRUE(Showed("作業を終了し、初期画面に戻ります"));

    sink_.Answer(Message::mrYes);
    core.FileClose();
    EXPECT_FALSE(core.IsDocumentOpen());
    EXPECT_TRUE(core.GetDocumentPath().empty());
    // A document object exists even after closing, so IsDocumentOpen and not a null pointer tells
    // whether a document is open.
    EXPECT_NE(core.GetDocument(), nullptr);

    // While the demonstration timer runs, File Close asks nothing.
    core.FileNew();
    core.IsDemoTimerRunning = [] { return true; };
    const std::size_t shown = Messages().size();
    core.FileClose();
    EXPECT_FALSE(core.IsDocumentOpen());
    EXPECT_EQ(Messages().size(), shown);
}

TEST_F(FileCommands, OpenOffersTheDocumentFolderAndTheCommandLineOpensTheFirstDocument) {
    {
        App::TApplicationCore writer;
        ASSERT_TRUE(writer.WriteDocument(Work("first.vsm")));
        ASSERT_TRUE(writer.WriteDocument(Work("second.VSM")));
    }
    // Of these arguments notes.txt lacks the extension, /bat=x.vsm is a batch request and
    // missing.vsm was never written. That leaves second.VSM, matched despite its capitals and
    // taken before first.vsm because it comes first.
    App::TApplicationCore core(
        App::TApplicationCore::TOptions{{"vesmira", "notes.txt", "/bat=x.vsm", Work("missing.vsm"),
                                         Work("second.VSM"), Work("first.vsm")},
                                        false});
    core.FinishInitialising();
    EXPECT_TRUE(core.OpenCommandLineDocument());
    EXPECT_EQ(core.GetDocumentPath(), Work("second.VSM"));

    std::string offered;
    core.AskOpenPath = [&](const std::string& folder) {
        offered = folder;
        return Work("first.vsm");
    };
    sink_.Answer(Message::mrYes); // the open document's edits may go
    core.FileOpen();
    EXPECT_EQ(offered, root_ + "/work");
    EXPECT_EQ(core.GetDocumentPath(), Work("first.vsm"));
    EXPECT_FALSE(core.IsNewDocument());
}

TEST_F(FileCommands, BatchRequestsRunOnceAtTheFirstIdleMoment) {
    // Only the first equals sign separates the option from its value, so /bat=b=c.txt requests the
    // file b=c.txt.
    App::TApplicationCore core(
        App::TApplicationCore::TOptions{{"vesmira", "/bat=a.txt", "/bat=b=c.txt"}, false});
    std::vector<std::string> ran;
    core.RunBatchFile = [&](const std::string& file) {
        ran.push_back(file);
        return true;
    };
    EXPECT_TRUE(core.FirstIdle());
    // The second call still succeeds but finds nothing left to run, so the list stays at two
    // entries.
    EXPECT_TRUE(core.FirstIdle());
    EXPECT_EQ(ran, (std::vector<std::string>{"a.txt", "b=c.txt"}));
}

TEST_F(FileCommands, AFailedBatchRequestEndsTheRequestsAndIsNoDocument) {
    {
        App::TApplicationCore writer;
        ASSERT_TRUE(writer.WriteDocument(Work("study.vsm")));
    }
    // The --bat form takes the following argument as its file, so study.vsm becomes the first
    // request although it exists and has a document's extension.
    App::TApplicationCore core(App::TApplicationCore::TOptions{
        {"vesmira", "--bat", Work("study.vsm"), "/bat=b.txt", "/bat=c.txt"}, true});
    // The command file named like a document is no document to open.
    EXPECT_FALSE(core.OpenCommandLineDocument());
    std::vector<std::string> ran;
    core.RunBatchFile = [&](const std::string& file) {
        ran.push_back(file);
        // The name is recorded before the result is returned, so the failing b.txt appears in the
        // list and c.txt, never reached, does not.
        return file != "b.txt";
    };
    EXPECT_FALSE(core.FirstIdle());
    EXPECT_EQ(ran, (std::vector<std::string>{Work("study.vsm"), "b.txt"}));

    // With no RunBatchFile callback set, a pending request counts as failed.
    App::TApplicationCore without(App::TApplicationCore::TOptions{{"vesmira", "/bat=a.txt"}, true});
    EXPECT_FALSE(without.FirstIdle());
}

} // namespace

}  // namespace app_filecommands_test_file
