// The program's seven calls into the report library, against a fake library
// that records which export ran, the record it was given, whether the main
// window was shielded and the current folder: stored and empty reports,
// template files by kind and orientation, an unreadable template, page
// streams, and the shortcut filter of previews and the editor.

#include "reports/ui/reportlibrarycalls.h"

#include "core/programstate.h"
#include "core/tests/recordingsink.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QShortcutEvent>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace reports_ui_reportlibrarycalls_test_file {

namespace {

namespace fs = std::filesystem;
using namespace Report::Custom;

// The main window: counts the shortcut events it gets.
class TShortcutWindow : public QMainWindow {
public:
    int shortcuts = 0;
    // Counts before passing the event on. An event stopped by a filter never arrives here, so the
    // counter tells a shielded window from an open one.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Shortcut || e->type() == QEvent::ShortcutOverride) {
            ++shortcuts;
        }
        return QMainWindow::event(e);
    }
};

// What one call looked like from inside the export. Bytes are copied, and the filter and folder
// are read at that moment, because both may have changed once the call returns.
struct TCall {
    std::string exportName;
    std::string bytes;
    bool null = false;
    int32_t size = 0;
    bool filtered = false;
    std::string folder;
    int shortcutsSeen = 0; // by the window during the call, of one sent
};

// Kept outside the fixture so that the export lambdas, which capture nothing, can reach it.
std::vector<TCall>& Calls() {
    static std::vector<TCall> calls;
    return calls;
}
// Returns the pointer itself by reference, so the fixture can set it and clear it again.
TShortcutWindow*& Window() {
    static TShortcutWindow* window = nullptr;
    return window;
}

// Runs in place of a library export and notes the state the caller has set up around it.
void Record(const char* name, ReportObject record) {
    TCall call;
    call.exportName = name;
    call.null = record.Data == nullptr;
    call.size = record.Size;
    call.bytes = std::string(ReportObjectBytes(record));
    call.filtered = IsMessageFilterActive();
    call.folder = fs::current_path().string();
    if (Window()) {
        // The difference of the counter before and after one sent shortcut is 1 if the window got
        // it and 0 if a filter took it. sendEvent delivers before it returns, so the count is
        // ready at once.
        const int before = Window()->shortcuts;
        QShortcutEvent shortcut(QKeySequence("Ctrl+S"), 1);
        QCoreApplication::sendEvent(Window(), &shortcut);
        call.shortcutsSeen = Window()->shortcuts - before;
    }
    Calls().push_back(call);
}

// Swaps in the fake exports, a temporary program folder and the test's main window, and puts the
// earlier exports and folders back afterwards, since these are shared by the whole process.
class ReportLibraryCalls : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = LibraryExports();
        LibraryExports() = {[](ReportObject r) { Record("FoliosetStart", r); },
                            [](ReportObject r) { Record("TemplatePreview", r); },
                            [](ReportObject r) { Record("TemplatePrint", r); },
                            [](ReportObject r) { Record("DynamicPreview", r); },
                            [](ReportObject r) { Record("DynamicPrint", r); }};
        // The list is static and still holds the calls of the test before.
        Calls().clear();
        folder_ = programFolder_ = ProgramFolder();
        root_ = fs::temp_directory_path() / ("vsm_reportcalls_" + std::to_string(::getpid()));
        // Clears what an earlier test or run with the same process id may have left, so a template
        // found here was put there by the test itself.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Template");
        SetProgramFolder(root_.string());
        // Remembered because the calls move the current folder to the program folder.
        cwd_ = fs::current_path();
        Window() = &window_;
        SetMainForm(&window_);
    }
    void TearDown() override {
        LibraryExports() = saved_;
        // The main form and the static pointer are cleared while the window still exists; it is
        // destroyed with the fixture, after TearDown.
        SetMainForm(nullptr);
        Window() = nullptr;
        // The current folder may be the one about to be removed, so it is left first.
        fs::current_path(cwd_);
        SetProgramFolder(programFolder_);
        std::error_code error;
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        fs::remove_all(root_, error);
    }
    void PutTemplate(const std::string& name, const std::string& bytes) {
        // The names are Japanese text in UTF-8, hence u8path; binary mode keeps the bytes exactly
        // as given.
        std::ofstream(root_ / "Template" / fs::u8path(name), std::ios::binary) << bytes;
    }

    TLibraryExports saved_;
    std::string folder_, programFolder_;
    fs::path root_, cwd_;
    TShortcutWindow window_;
};

TEST_F(ReportLibraryCalls, StoredReportsGoToTheirExportsFromTheProgramFolder) {
    const std::string report = "<FoliosetReport/>";
    const ReportObject stored =
        ViewReportObject(report.data(), static_cast<int32_t>(report.size()));
    StartEditor(stored);
    // A record with only a status of 0 has no data; it must still reach the export, as a null
    // pointer with size 0.
    PreviewTemplate(MakeReportObjectStatus(0));
    PrintTemplate(stored);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[0].exportName, "FoliosetStart");
    EXPECT_EQ(Calls()[0].bytes, report);
    EXPECT_EQ(Calls()[1].exportName, "TemplatePreview");
    EXPECT_TRUE(Calls()[1].null);
    EXPECT_EQ(Calls()[1].size, 0);
    EXPECT_EQ(Calls()[2].exportName, "TemplatePrint");
    for (const TCall& call : Calls()) {
        // canonical resolves symbolic links, which the temporary folder's path may contain, while
        // the current folder is reported resolved.
        EXPECT_EQ(fs::path(call.folder), fs::canonical(root_)) << call.exportName;
    }
    // The editor and previews shield the main window; printing does not.
    EXPECT_TRUE(Calls()[0].filtered);
    EXPECT_TRUE(Calls()[1].filtered);
    EXPECT_FALSE(Calls()[2].filtered);
    // The shield has to end with the call, or the main window would stay without its shortcuts.
    EXPECT_FALSE(IsMessageFilterActive());
}

TEST_F(ReportLibraryCalls, TemplateFilesByKindAndOrientation) {
    // Each file holds a different text, so the bytes an export receives tell which template was
    // read.
    PutTemplate("3D CAD印刷 縦置き.spt", "cad portrait");
    PutTemplate("3D CAD印刷 横置き.spt", "cad landscape");
    PutTemplate("発電量印刷 縦置き.spt", "power portrait");
    PutTemplate("物件登録情報.spt", "facility");
    PreviewTemplateFile(1, false);
    PrintTemplateFile(1, true);
    PreviewTemplateFile(3, false);
    PreviewTemplateFile(9, true); // one form whatever the orientation
    PrintTemplateFile(9, false);
    for (const int kind : {0, 2, 7, 8, 10}) {
        PreviewTemplateFile(kind, true);
    }
    // Five calls with a template and five without; asserted because the entries are read by index.
    ASSERT_EQ(Calls().size(), 10u);
    const char* expected[] = {"cad portrait", "cad landscape", "power portrait", "facility",
                              "facility"};
    // The order is that of the calls above: kind 1 upright and sideways, kind 3, then kind 9 twice
    // with the same form.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Calls()[i].bytes, expected[i]) << i;
    }
    EXPECT_EQ(Calls()[1].exportName, "TemplatePrint");
    EXPECT_FALSE(Calls()[1].filtered);
    EXPECT_TRUE(Calls()[0].filtered);
    // Kinds without a template pass an empty record.
    for (int i = 5; i < 10; ++i) {
        EXPECT_EQ(Calls()[i].exportName, "TemplatePreview");
        EXPECT_TRUE(Calls()[i].null);
        EXPECT_EQ(Calls()[i].size, 0);
    }
    // The names carry a backslash, yet the files put in with the path's own separator were found
    // above, so the separator is converted before a file is opened.
    EXPECT_STREQ(TemplateFileName(6, true), "Template\\電気料金グラフ 横置き.spt");
    EXPECT_STREQ(TemplateFileName(5, false), "Template\\コスト償還グラフ 縦置き.spt");
    EXPECT_STREQ(TemplateFileName(4, true), "Template\\年間グラフ 横置き.spt");
}

TEST_F(ReportLibraryCalls, AnUnreadableTemplateSaysSoAndCallsNothing) {
    TRecordingSink sink;
    // This test puts no template into the empty folder, so both kinds have a name but no file.
    PreviewTemplateFile(4, false);
    PrintTemplateFile(5, true);
    EXPECT_TRUE(Calls().empty());
    // One message for each failed call, from the preview as well as from the print.
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    EXPECT_FALSE(sink.Shown()[0].text.empty());
    EXPECT_FALSE(IsMessageFilterActive());
}

TEST_F(ReportLibraryCalls, PagesAndTheShortcutFilter) {
    // The stream is all zero bytes, so its length can only come from the record's size; treated as
    // a C string it would be empty.
    const std::string stream(8, '\0');
    const ReportObject pages = ViewReportObject(stream.data(), 8);
    PreviewPages(pages);
    PrintPages(pages);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].exportName, "DynamicPreview");
    EXPECT_EQ(Calls()[0].bytes, stream);
    EXPECT_EQ(Calls()[1].exportName, "DynamicPrint");
    // During the preview the window never saw the shortcut; while printing
    // and afterwards it does.
    EXPECT_EQ(Calls()[0].shortcutsSeen, 0);
    EXPECT_EQ(Calls()[1].shortcutsSeen, 1);
    // Sent outside any call, the same shortcut must arrive again, which shows that the preview's
    // filter was removed.
    const int before = window_.shortcuts;
    QShortcutEvent shortcut(QKeySequence("Ctrl+S"), 1);
    QCoreApplication::sendEvent(&window_, &shortcut);
    EXPECT_EQ(window_.shortcuts, before + 1);
}

TEST_F(ReportLibraryCalls, TheMainFormIsTheApplicationsMainWindowUnlessSet) {
    EXPECT_EQ(MainForm(), &window_);
    // Without a set form the search falls back on the application's windows, and the fixture's own
    // QMainWindow is still there to be found.
    SetMainForm(nullptr);
    EXPECT_TRUE(qobject_cast<QMainWindow*>(MainForm()) != nullptr);
}

} // namespace

} // namespace reports_ui_reportlibrarycalls_test_file
