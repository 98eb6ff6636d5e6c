/*
 * Drives the library's entry points as a host would, then the editor commands behind them. The
 * entry points return once their window is closed, so a test queues a timer that inspects and
 * closes the window before it makes the call. That fixture works in a temporary copy of the
 * templates with the fake host registered. The second one runs the editor form on a fake designer
 * with scripted answers, and looks at the report, at what the host was passed and at the files
 * written. Both take the host's answers from one responder and its global buffers.
 */
#include "reportlib/engine/boundcontent.h"
#include "reportlib/engine/reportfile.h"
#include "reportlib/hostcallbacks.h"
#include "reportlib/include/folioset.h"
#include "reportlib/reporteditorform.h"
#include "reportlib/tests/fakedesigner.h"
#include "reportlib/tests/fakehost.h"
#include "reportlib/ui/adddialog.h"
#include "reportlib/ui/pagesettingsdialog.h"
#include "reportlib/ui/reportdesigner.h"
#include "reportlib/ui/reportpreview.h"
#include "reportlib/ui/startdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace reportlib_invocation_test_file {

using namespace Report::Custom;
using namespace Report::Engine;
using namespace Report::Ui;
using namespace ReportlibTests;

namespace fs = std::filesystem;

// Holds the bytes of the latest picture answer. The record points into it, so it is good until the
// next picture request replaces the string.
std::string gGraph;
int gOwner = 0;
const std::string gFacility = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Facility>"
                              "<FacilityName>A邸</FacilityName></Facility>";

// Records a filled rectangle as a QPicture and returns its serialized bytes, the form in which the
// responder answers picture requests.
std::string InvocationGraph(int w, int h) {
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, w, h), QColor(30, 140, 60));
    // The painter has to end before the data is read, as the recording is completed at that point.
    painter.end();
    picture.setBoundingRect(QRect(0, 0, w, h));
    return std::string(picture.data(), picture.size());
}

// Facility requests get the fixed XML and picture requests a drawing of the size asked for.
// Simulation, track and viewpoint requests are answered with StatusKind and no data.
ReportObject InvocationRespond(const std::string& which, const std::vector<int32_t>& a) {
    if (which == "facility") {
        return {const_cast<char*>(gFacility.data()), static_cast<int32_t>(gFacility.size()), 0,
                &gOwner};
    }
    if (which == "image") {
        // The arguments keep the callback's order, so a[2] is kind and a[8] is locusRequest. Kind
        // 5 with request 1 answers as pending; the same kind with request 2 gets a picture.
        if ((a[2] == 5 || a[2] == 6) && a[8] == 1) {
            return {nullptr, 0, StatusLocusPending, nullptr};
        }
        gGraph = InvocationGraph(a[0], a[1]);
        return {const_cast<char*>(gGraph.data()), static_cast<int32_t>(gGraph.size()), 0, &gOwner};
    }
    return {nullptr, 0, StatusKind, nullptr};
}

// A file that cannot be opened gives an empty string, so callers check for that before they use
// the bytes.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the answer once the next modal window is up.
void WhenModal(std::function<void(QWidget*)> answer) {
    // Call this before the code that opens the window, since that code does not return while the
    // window is up. What the answer captures by reference must live until it has run.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopped before the answer runs: an answer may process events, and a timer still
            // running would then fire again and answer twice.
            timer->stop();
            // The timer's own slot is running here, so its deletion is left to the event loop.
            timer->deleteLater();
            answer(w);
        }
    });
    timer->start();
}

ReportDesigner* OpenDesigner() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A designer that was closed but still exists is not visible, so it is not taken for the
        // open one.
        if (auto* d = dynamic_cast<ReportDesigner*>(w); d && d->isVisible()) {
            return d;
        }
    }
    return nullptr;
}

class InvocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHost();
        RegisterAll(&gOwner);
        Host().Respond = InvocationRespond;
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("invocation_test_" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "Template");
        for (const auto& e : fs::directory_iterator(fs::path(VSM_SHARED_DATA_DIR) / "Template")) {
            fs::copy_file(e.path(), folder_ / "Template" / e.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
        previous_ = fs::current_path();
        // The templates are looked up relative to the current folder, so the copy is found from
        // here and a test can remove a template without touching the shared data.
        fs::current_path(folder_);
    }
    void TearDown() override {
        // The old folder is restored first, so that the temporary one is no longer the current
        // folder when it is removed.
        fs::current_path(previous_);
        fs::remove_all(folder_);
        ResetHost();
    }
    fs::path folder_;
    fs::path previous_;
};

TEST_F(InvocationTest, AnEmptyRecordOpensTheDefaultTemplateAndBytesOpenAsTheHostsReport) {
    std::string seen;
    std::size_t objects = 0;
    WhenModal([&](QWidget*) {});
    // The designer runs inside the call below. The timer looks at it once it is up, keeps what the
    // checks need and closes it, which lets the call return.
    QTimer::singleShot(50, [&] {
        ReportDesigner* d = OpenDesigner();
        ASSERT_NE(d, nullptr);
        seen = d->Report().FileName;
        objects = d->Report().Pages[0].Objects.size();
        d->close();
    });
    _InvokeFoliosetStart(ReportObject{nullptr, 0, 0, nullptr});
    // The default template goes by a name with a backslash, whatever separator the file system
    // uses. A report from the host's bytes is named レポート instead.
    EXPECT_EQ(seen, "Template\\統合レポート.spt");
    EXPECT_GT(objects, 10u);

    TReport own = TReport::New();
    own.Name = "own";
    // The tag marks the memo as the user's own, not bound to host data.
    AddMemo(own, own.Pages[0]).TagStr = "User";
    const std::string bytes = WriteReport(own);
    QTimer::singleShot(50, [&] {
        ReportDesigner* d = OpenDesigner();
        ASSERT_NE(d, nullptr);
        seen = d->Report().FileName;
        objects = d->Report().Pages[0].Objects.size();
        d->close();
    });
    _InvokeFoliosetStart(ReportObject{const_cast<char*>(bytes.data()),
                                      static_cast<int32_t>(bytes.size()), 0, nullptr});
    EXPECT_EQ(seen, "レポート");
    // One object is the memo made above; the default template would have brought more than ten.
    EXPECT_EQ(objects, 1u);
}

TEST_F(InvocationTest, ForeignBytesAreAnnouncedOnceAndAMissingTemplateGivesOnePage) {
    const std::string foreign = "<?xml version=\"1.0\"?><TfrxReport Version=\"4.9\"/>";
    const ReportObject record{const_cast<char*>(foreign.data()),
                              static_cast<int32_t>(foreign.size()), 0, nullptr};
    int announced = 0;
    std::size_t objects = 0;
    std::function<void()> step;
    // Looks at what is open, deals with it and queues itself again until it has closed a designer.
    // It can therefore meet the message and the designer in turn, or the designer alone.
    step = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = dynamic_cast<QMessageBox*>(modal)) {
            ++announced;
            box->accept();
            // The next look is queued, not made at once, so that the message box can finish
            // closing first.
            QTimer::singleShot(20, step);
            return;
        }
        if (ReportDesigner* d = OpenDesigner()) {
            objects = d->Report().Pages[0].Objects.size();
            d->close();
            return;
        }
        QTimer::singleShot(20, step);
    };
    QTimer::singleShot(20, step);
    _InvokeFoliosetStart(record);
    EXPECT_EQ(announced, 1);
    // The foreign bytes are dropped and the default template is opened in their place, as the
    // number of objects shows.
    EXPECT_GT(objects, 10u);
    QTimer::singleShot(20, step);
    _InvokeFoliosetStart(record);
    // The second call with the same bytes goes straight to the designer, so the count stays at 1.
    EXPECT_EQ(announced, 1);

    fs::remove(folder_ / "Template" / "統合レポート.spt");
    // Loads through the start dialog directly, without showing a window. With the template gone,
    // an empty record gives a report with one empty page.
    TStartDialog start;
    start.LoadReport(ReportObject{nullptr, 0, 0, nullptr});
    ASSERT_EQ(start.Report.Pages.size(), 1u);
    EXPECT_TRUE(start.Report.Pages[0].Objects.empty());
}

TEST_F(InvocationTest, ATemplatePreviewShowsTheFilledReport) {
    const std::string bytes = ReadAll(folder_ / "Template" / "発電量印刷 縦置き.spt");
    ASSERT_FALSE(bytes.empty());
    int pages = 0;
    WhenModal([&](QWidget* w) {
        auto* preview = dynamic_cast<TReportPreviewDialog*>(w);
        ASSERT_NE(preview, nullptr);
        // The pages are counted while the preview is open, as the dialog may be gone once the call
        // returns.
        pages = preview->Preview()->pageCount();
        // When the variable is set, a picture of the preview is saved for looking at. The checks
        // do not depend on it.
        if (const char* save = std::getenv("VSM_TEMPLATE_PREVIEW_PNG")) {
            preview->resize(700, 900);
            QApplication::processEvents();
            preview->grab().save(QString::fromLocal8Bit(save));
        }
        preview->accept();
    });
    _InvokeTemplatePreview(ReportObject{const_cast<char*>(bytes.data()),
                                        static_cast<int32_t>(bytes.size()), 0, nullptr});
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(Host().ImageRequests.size(), 4u); // two pictures, each initial then before output
}

TEST_F(InvocationTest, APendingLocusAsksFirstAndClosingTheQuestionShowsNothing) {
    TReport report = TReport::New();
    TReportObject& locus = AddPicture(report, report.Pages[0]);
    // The leading 5 is the picture's kind, one of the two for which the responder answers as
    // pending when the locus request is 1.
    locus.TagStr = "5,0,0,-1,-1,-1,1,-1";
    locus.Width = 300;
    locus.Height = 200;
    const std::string bytes = WriteReport(report);
    // A window that is active before the call, so that the end of the test can check that the
    // focus comes back to it.
    QWidget front;
    front.setObjectName(QStringLiteral("FrontWindow"));
    front.show();
    front.activateWindow();
    QApplication::processEvents();
    std::vector<std::string> shown;
    WhenModal([&](QWidget* w) {
        shown.push_back(w->metaObject()->className());
        // Closes the question without choosing an answer, which must count as not going on.
        w->close();
        // front as the timer's context: a timer still pending when the test ends
        // must not fire into the next test's modal and this test's gone locals.
        QTimer::singleShot(50, &front, [&] {
            // A preview opened in spite of that would be noted and closed here, so the test fails
            // on the list and does not hang in the window.
            if (QWidget* m = QApplication::activeModalWidget()) {
                shown.push_back(m->metaObject()->className());
                m->close();
            }
        });
    });
    _InvokeTemplatePreview(ReportObject{const_cast<char*>(bytes.data()),
                                        static_cast<int32_t>(bytes.size()), 0, nullptr});
    QApplication::processEvents();
    // One window was shown, and it was the question; no preview followed.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "QMessageBox");
    EXPECT_EQ(QApplication::activeWindow(), &front);
}

TEST_F(InvocationTest, ADynamicPrintOfThreePagesWritesAThreePagePdf) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "a printer is installed: the print would go there";
    }
    std::string stream;
    // Appends the eight bytes of the number as they lie in memory.
    const auto put64 = [&](int64_t v) { stream.append(reinterpret_cast<const char*>(&v), 8); };
    // The stream starts with the number of pages. Each page follows as its size in eight bytes and
    // then that many bytes of picture.
    put64(3);
    for (int i = 0; i < 3; ++i) {
        const std::string page = InvocationGraph(794, 1123);
        put64(static_cast<int64_t>(page.size()));
        stream += page;
    }
    const fs::path pdf = folder_ / "pages.pdf";
    // Without a printer the print asks for a file name, and this fills it in.
    WhenModal([&](QWidget* w) {
        auto* dialog = dynamic_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(QString::fromStdString(folder_.string()));
        // This is the name Qt gives the line edit inside its own file dialog.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("pages.pdf"));
        // The slot is called by name because accept is protected in QFileDialog. Queued, it runs
        // after this answer has returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    _InvokeDynamicPrint(
        ReportObject{stream.data(), static_cast<int32_t>(stream.size()), 0, nullptr});
    const std::string bytes = ReadAll(pdf);
    ASSERT_FALSE(bytes.empty());
    std::size_t count = 0;
    // Counts the page objects in the PDF. The line break after the word keeps the page tree, whose
    // type is Pages, out of the count.
    for (std::size_t at = bytes.find("/Type /Page\n"); at != std::string::npos;
         at = bytes.find("/Type /Page\n", at + 1)) {
        ++count;
    }
    // A writer may put something other than a line break after the type. This second count takes
    // any ending and leaves out the page tree by comparing twelve characters, the length of its
    // type entry.
    if (count == 0) {
        for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
             at = bytes.find("/Type /Page", at + 1)) {
            count += bytes.compare(at, 12, "/Type /Pages") != 0;
        }
    }
    EXPECT_EQ(count, 3u);
}

TEST_F(InvocationTest, ThroughTheSharedLibraryTheHostsCallbacksFillTheTemplate) {
    // The library has its own callback table, apart from the one that SetUp filled in this
    // program. RTLD_LOCAL keeps its symbols from being used to resolve those of libraries loaded
    // later.
    void* library = dlopen(VSM_FOLIOSET_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    using TInvoke = void (*)(ReportObject);
    auto invoke = reinterpret_cast<TInvoke>(dlsym(library, "_InvokeTemplatePreview"));
    ASSERT_NE(invoke, nullptr);
    const std::string bytes = ReadAll(folder_ / "Template" / "年間グラフ 縦置き.spt");
    const ReportObject record{const_cast<char*>(bytes.data()), static_cast<int32_t>(bytes.size()),
                              0, nullptr};
    std::vector<std::string> seen;
    std::function<void()> step;
    // Notes each window as it comes, answers the question with Yes and stops at the preview. Until
    // then it queues itself again, even while no window is open.
    step = [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* box = dynamic_cast<QMessageBox*>(w)) {
            seen.push_back("question");
            box->button(QMessageBox::Yes)->click();
        } else if (w && w->objectName() == "TReportPreviewDialog") {
            seen.push_back("preview");
            static_cast<QDialog*>(w)->accept();
            return;
        }
        QTimer::singleShot(20, step);
    };
    // The library's own table is empty at first: every picture is
    // unavailable, the check asks whether to go on, and Yes shows the preview.
    QTimer::singleShot(20, step);
    invoke(record);
    EXPECT_EQ(seen, (std::vector<std::string>{"question", "preview"}));
    // The fake host was never asked, which shows that the registrations made in SetUp did not
    // reach the library.
    EXPECT_TRUE(Host().ImageRequests.empty());

    // Registered through the library's own exports, the host answers.
    using TRegisterImage = void (*)(HostGetCreateImageFunc, void*);
    using TRegisterFacility = void (*)(HostGetFacilityInformationFunc, void*);
    using TRegisterRelease = void (*)(HostReleaseReportObjectFunc, void*);
    // Three callbacks are enough for this template: once they answer, the question no longer
    // appears and the preview comes first.
    reinterpret_cast<TRegisterImage>(dlsym(library, "_RegisterGetCreateImage"))(FakeGetCreateImage,
                                                                                &gOwner);
    reinterpret_cast<TRegisterFacility>(dlsym(library, "_RegisterGetFacilityInformation"))(
        FakeGetFacilityInformation, &gOwner);
    reinterpret_cast<TRegisterRelease>(dlsym(library, "_RegisterReleaseReportObject"))(FakeRelease,
                                                                                       &gOwner);
    seen.clear();
    QTimer::singleShot(20, step);
    invoke(record);
    EXPECT_EQ(seen, (std::vector<std::string>{"preview"}));
    EXPECT_EQ(Host().ImageRequests.size(), 2u);
    // At least one record came back, so the release callback registered through the export is in
    // use as well.
    EXPECT_FALSE(Host().Released.empty());
    // By now step has stopped queuing itself, so no timer is left to open or answer a window of
    // the library.
    dlclose(library);
}

TEST_F(InvocationTest, TwoCallsInARowShareNothing) {
    TReport three = TReport::New();
    AppendPage(three);
    AppendPage(three);
    const std::string bytes = WriteReport(three);
    std::vector<int> pages;
    // WhenModal answers one window and is then spent, so it is set up again before each of the two
    // calls.
    const auto answer = [&] {
        WhenModal([&](QWidget* w) {
            auto* preview = dynamic_cast<TReportPreviewDialog*>(w);
            ASSERT_NE(preview, nullptr);
            pages.push_back(preview->Preview()->pageCount());
            preview->accept();
        });
    };
    answer();
    _InvokeTemplatePreview(ReportObject{const_cast<char*>(bytes.data()),
                                        static_cast<int32_t>(bytes.size()), 0, nullptr});
    answer();
    _InvokeTemplatePreview(ReportObject{nullptr, 0, 0, nullptr});
    // The second call has an empty record and shows one page. Anything kept from the first call
    // would show as three.
    EXPECT_EQ(pages, (std::vector<int>{3, 1}));
}

// The editor's commands on a designer without window.
class EditorCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHost();
        RegisterAll(&gOwner);
        Host().Respond = InvocationRespond;
        form_.Questions = &script_;
        form_.FormShow();
        path_ =
            (fs::temp_directory_path() / ("editor_commands_" + std::to_string(::getpid()) + ".spt"))
                .string();
    }
    void TearDown() override {
        fs::remove(path_);
        ResetHost();
    }
    struct TScript : TQuestionBox {
        std::deque<int> Answers;
        std::vector<std::string> Asked;
        std::vector<std::string> Errors;
        // Answers are used from front to back. With none left the answer is cancel, and Asked
        // still records the question, so an unexpected one shows.
        int Ask(const std::string& text) override {
            Asked.push_back(text);
            const int a = Answers.empty() ? mrCancel : Answers.front();
            if (!Answers.empty()) {
                Answers.pop_front();
            }
            return a;
        }
        void ShowError(const std::string& text) override { Errors.push_back(text); }
    };
    // Members are built in the order they are declared: the designer takes the report and the form
    // takes the designer, so these three must stay in this order.
    TReport report_ = TReport::New();
    TFakeDesigner designer_{report_};
    TReportEditorForm form_{designer_};
    TScript script_;
    std::string path_;
};

TEST_F(EditorCommandsTest, ApplySendsTheBindingsAloneAndKeepsTheEditorsContent) {
    ReferenceStatus r;
    r.SetValues(0, 1, 0, -1, 0, 0, -1, -1);
    form_.CreateBoundPicture(r);
    r.SetValues(11, 0, 0, -1, -1, -1, -1, -1);
    // Adds two memos: the bound value, found below as object 1, and its caption, object 2.
    form_.CreateBoundText(r);
    form_.CreateUserText("自由テキスト");
    // A copy of the filled report, to show later that sending it to the host changed nothing in
    // the editor.
    const TReport before = report_;
    script_.Answers = {mrCancel};
    form_.SaveToVsmFileClick();
    // After cancel nothing is passed; the yes that follows passes the report once.
    EXPECT_TRUE(Host().Passed.empty());
    script_.Answers = {mrYes};
    form_.SaveToVsmFileClick();
    ASSERT_EQ(Host().Passed.size(), 1u);
    TReport stored;
    ASSERT_TRUE(ReadReport(Host().Passed[0], stored).Ok());
    const auto& objects = stored.Pages[0].Objects;
    // What the host can supply again, the bound picture and the bound value, is stored empty. The
    // caption and the user's own text are stored as they are.
    EXPECT_TRUE(objects[0].Graphic.IsEmpty());
    EXPECT_EQ(objects[1].Text, "");
    EXPECT_EQ(objects[2].Text, "物件名");
    EXPECT_EQ(objects[3].Text, "自由テキスト");
    // The values are emptied in what is sent and not in the report on screen, which also counts as
    // unmodified now.
    EXPECT_TRUE(report_.SameContent(before));
    EXPECT_FALSE(designer_.Modified());
    // Save applies at once and leaves the mark.
    designer_.SetModified(true);
    form_.SaveCmdExecute();
    EXPECT_EQ(Host().Passed.size(), 2u);
    EXPECT_TRUE(designer_.Modified());
}

// A report file of this version holding elements this edition does not read
// (a later edition's: at the top, in a page, in a memo) is imported, edited
// and exported: the file holds each as it stood, in its own element, and so
// does the report the editor stores in the project. The export imported and
// exported again gives the same bytes.
TEST_F(EditorCommandsTest, ElementsThisEditionDoesNotReadAreCarriedThroughImportAndExport) {
    TReport made = TReport::New();
    made.Name = "later";
    AddMemo(made, made.Pages[0]).Text = "memo";
    std::string bytes = WriteReport(made);
    const std::string band = "<Band kind=\"later\"><Memo name=\"x\"/></Band>";
    const std::string shape = "<Shape name=\"Shape1\" sides=\"5\"/>";
    const std::string note = "<Note lang=\"ja\">注記 &amp; &lt;more&gt;</Note>";
    bytes.insert(bytes.find("    </Memo>"), "      " + note + "\n");
    bytes.insert(bytes.find("  </Page>"), "    " + shape + "\n");
    // The band goes in before the page but is expected after the last page in the export: the
    // parent element is kept, not the place among its children.
    bytes.insert(bytes.find("  <Page "), "  " + band + "\n");
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    // The path that the designer's next file dialog gives back.
    designer_.Files = {path_};
    form_.ImportReport();
    ASSERT_TRUE(script_.Errors.empty());
    ASSERT_EQ(report_.Name, "later");
    // An edit between import and export, so that the file cannot simply be the imported bytes
    // again.
    form_.CreateUserText("added");
    // Where each stands: the band in the root after the pages, the shape in
    // the page after its objects, the note in the memo after its text.
    const auto expectCarried = [&](const std::string& written) {
        const std::size_t memo = written.find("<Memo name=\"Memo1\"");
        const std::size_t memoEnd = written.find("</Memo>", memo);
        const std::size_t pageEnd = written.find("</Page>");
        const std::size_t rootEnd = written.find("</FoliosetReport>");
        ASSERT_NE(memo, std::string::npos);
        ASSERT_NE(rootEnd, std::string::npos);
        const std::size_t at = written.find(note);
        EXPECT_TRUE(at > memo && at < memoEnd) << written;
        const std::size_t shapeAt = written.find(shape);
        EXPECT_TRUE(shapeAt > memoEnd && shapeAt < pageEnd) << written;
        // The last page end is searched from the back, so the band must follow every page and
        // still lie inside the root.
        const std::size_t bandAt = written.find(band);
        EXPECT_TRUE(bandAt > written.rfind("</Page>") && bandAt < rootEnd) << written;
    };
    const std::string exported = path_ + ".exported.spt";
    designer_.Files = {exported};
    form_.SaveAsCmdExecute();
    const auto fileBytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = fileBytes(exported);
    expectCarried(first);
    script_.Answers = {mrYes};
    form_.SaveToVsmFileClick();
    ASSERT_EQ(Host().Passed.size(), 1u);
    // The report passed to the host has its bound contents emptied, but it must carry the unknown
    // elements like the file does.
    expectCarried(Host().Passed[0]);

    form_.CreateUserText("not exported");
    designer_.Files = {exported};
    // The text just added makes the report modified, so the import asks; no means going on without
    // saving.
    script_.Answers = {mrNo};
    form_.ImportReport();
    // The last object is the one from the exported file, which shows that the import took place
    // and the later text is gone.
    ASSERT_EQ(report_.Pages[0].Objects.back().Text, "added");
    const std::string again = path_ + ".again.spt";
    designer_.Files = {again};
    form_.SaveAsCmdExecute();
    // Equal bytes show that a second round neither doubles an unknown element nor moves it.
    EXPECT_TRUE(fileBytes(again) == first);
    fs::remove(exported);
    fs::remove(again);
}

// Elements this edition does not read inside a font (the page's and a
// memo's) or a picture's graphic (a picture file's and a stand-in's) stay in
// that element through an import, an edit and an export, and the export
// imported and exported again gives the same bytes.
TEST_F(EditorCommandsTest, ElementsInAFontOrAGraphicThisEditionDoesNotReadStayInIt) {
    TReport made = TReport::New();
    made.Name = "later fonts";
    AddMemo(made, made.Pages[0]).Text = "memo";
    // The user's own pictures (not bound).
    TReportObject& file = AddPicture(made, made.Pages[0]);
    file.TagStr = "User";
    // The picture's content does not matter here; the test looks at the XML around it.
    file.Graphic = TGraphic::PictureFile("png", "abc");
    TPlaceholder stand;
    stand.Width = 40;
    stand.Height = 30;
    stand.Lines = {{"line", true}};
    TReportObject& standIn = AddPicture(made, made.Pages[0]);
    standIn.TagStr = "User";
    standIn.Graphic = TGraphic::MakePlaceholder(stand);
    std::string bytes = WriteReport(made);
    const std::string kerning = "<Kerning pairs=\"on\"/>";
    const std::string shadow = "<Shadow offset=\"2\"><Colour>#808080</Colour></Shadow>";
    const std::string crop = "<Crop left=\"1\" top=\"2\"/>";
    const std::string frame = "<Frame style=\"dotted\"/>";
    // The element named that follows from: the child added as its last.
    const auto addTo = [&](const std::string& name, std::size_t from, const std::string& child) {
        const std::size_t open = bytes.find("<" + name + " ", from);
        ASSERT_NE(open, std::string::npos);
        const std::size_t tagEnd = bytes.find('>', open);
        // A self-closing element is opened up: its last two characters become the end of a start
        // tag, the child and an end tag. An element that has content gets the child just before
        // its end tag.
        if (bytes[tagEnd - 1] == '/') {
            bytes.replace(tagEnd - 1, 2, ">" + child + "</" + name + ">");
        } else {
            bytes.insert(bytes.find("</" + name + ">", open), child);
        }
    };
    // Each place is searched anew, so the text inserted by one call does not shift the position
    // used by the next.
    addTo("Graphic", bytes.find("<Picture name=\"Picture2\""), frame);
    addTo("Graphic", bytes.find("<Picture name=\"Picture1\""), crop);
    addTo("Font", bytes.find("<Memo "), shadow);
    addTo("Font", bytes.find("<Page "), kerning);
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    designer_.Files = {path_};
    form_.ImportReport();
    ASSERT_TRUE(script_.Errors.empty());
    ASSERT_EQ(report_.Name, "later fonts");
    form_.CreateUserText("added");
    // Each once, inside its own element: the page's font, the memo's, each
    // picture's graphic.
    const auto expectIn = [](const std::string& written, const std::string& name,
                             std::size_t from, const std::string& child) {
        const std::size_t open = written.find("<" + name + " ", from);
        ASSERT_NE(open, std::string::npos) << written;
        const std::size_t end = written.find("</" + name + ">", open);
        const std::size_t other = written.find("<" + name + " ", open + 1);
        const std::size_t at = written.find(child, open);
        // The child must come before this element's end tag, and that tag before the next element
        // of the same name. If there is no next one, other is npos, the largest value, and the
        // comparison still holds.
        EXPECT_TRUE(at != std::string::npos && at < end && end < other) << name << written;
        // Searching on from the first place found shows that the child is not written a second
        // time further on.
        EXPECT_EQ(written.find(child, at + 1), std::string::npos) << written;
    };
    const auto expectCarried = [&](const std::string& written) {
        expectIn(written, "Font", written.find("<Page "), kerning);
        expectIn(written, "Font", written.find("<Memo name=\"Memo1\""), shadow);
        expectIn(written, "Graphic", written.find("<Picture name=\"Picture1\""), crop);
        expectIn(written, "Graphic", written.find("<Picture name=\"Picture2\""), frame);
    };
    const std::string exported = path_ + ".exported.spt";
    designer_.Files = {exported};
    form_.SaveAsCmdExecute();
    const auto fileBytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = fileBytes(exported);
    expectCarried(first);
    script_.Answers = {mrYes};
    form_.SaveToVsmFileClick();
    ASSERT_EQ(Host().Passed.size(), 1u);
    // The emptied report for the host keeps the children of fonts and graphics too.
    expectCarried(Host().Passed[0]);

    form_.CreateUserText("not exported");
    designer_.Files = {exported};
    script_.Answers = {mrNo};
    form_.ImportReport();
    ASSERT_EQ(report_.Pages[0].Objects.back().Text, "added");
    const std::string again = path_ + ".again.spt";
    designer_.Files = {again};
    form_.SaveAsCmdExecute();
    // Reaching the same bytes from the file's second import means that nothing was added, lost or
    // reordered on the way.
    EXPECT_TRUE(fileBytes(again) == first);
    fs::remove(exported);
    fs::remove(again);
}

TEST_F(EditorCommandsTest, ImportAsksOnlyWhenModifiedAndAFailedImportKeepsTheReport) {
    TReport other = TReport::New();
    other.Name = "imported";
    AppendPage(other);
    ASSERT_TRUE(SaveReportFile(other, path_).Ok());
    designer_.Files = {path_};
    form_.ImportReport();
    // The report had no changes, so it is replaced without a question.
    EXPECT_TRUE(script_.Asked.empty());
    EXPECT_EQ(report_.Name, "imported");
    EXPECT_EQ(report_.Pages.size(), 2u);

    form_.CreateUserText("x");
    designer_.Files = {path_};
    script_.Answers = {mrCancel};
    form_.ImportReport();
    EXPECT_EQ(script_.Asked.size(), 1u);
    // Cancel keeps the report with the text just added.
    EXPECT_EQ(report_.Pages[0].Objects.size(), 1u);
    designer_.Files = {path_};
    script_.Answers = {mrNo};
    form_.ImportReport();
    // No goes on with the import: the added text is gone, and nothing was passed to the host.
    EXPECT_TRUE(report_.Pages[0].Objects.empty());
    EXPECT_TRUE(Host().Passed.empty());

    form_.CreateUserText("kept");
    std::ofstream(path_, std::ios::trunc) << "not a report";
    designer_.Files = {path_};
    script_.Answers = {mrNo};
    form_.ImportReport();
    ASSERT_EQ(script_.Errors.size(), 1u);
    // The failed import gave one error message, and the report still holds its last text.
    EXPECT_EQ(report_.Pages[0].Objects.back().Text, "kept");
    // Without a path the import ends quietly: the number of errors stays at 1.
    designer_.Files = {std::nullopt};
    form_.ImportReport();
    EXPECT_EQ(script_.Errors.size(), 1u);
}

// A damaged file imported: the report stays, and the one message names the
// file and says what is wrong in words (where the text stops being XML, by
// its line), the reader's own detail after it on a line of its own.
TEST_F(EditorCommandsTest, ADamagedFileIsNamedAndSaidWhatIsWrong) {
    TReport other = TReport::New();
    AppendPage(other);
    const std::string good = WriteReport(other);
    // Returns a changed copy and leaves the good text as it is, so the damages below do not add
    // up.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        const std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return bytes.replace(at, from.size(), to);
    };
    // The parser stops at the element whose end tag does not match: the first
    // page, from its start tag's line.
    const std::size_t page = good.find("<Page ");
    ASSERT_NE(page, std::string::npos);
    const int pageLine = 1 + static_cast<int>(std::count(good.begin(), good.begin() + page, '\n'));
    const std::string head = "ファイル " + path_ + " を読み込めません。レポートファイルが壊れています。";
    // Each case has the damaged bytes, the words expected after the common head and whether the
    // reader's detail follows. The second gives its length, 8, so that the NUL after the seven
    // characters is kept; the third claims three pages where the report has two.
    const struct {
        const char* name;
        std::string bytes;
        std::string words;
        bool detail;
    } cases[] = {
        {"a closing tag misspelt", replaced("</Page>", "</Pag>"),
         std::to_string(pageLine) + " 行目から先が XML として読めません。", true},
        {"a NUL byte", replaced("</Page>", std::string("</Page>\0", 8)),
         "文字でないバイト (NUL) を含みます。", false},
        {"a page count past the end", replaced("pages=\"2\"", "pages=\"3\""),
         "中身の値が正しくありません。", true},
    };
    // Leaves the report modified, so each import below asks first, and marks the content that has
    // to stay.
    form_.CreateUserText("kept");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << c.bytes;
        // Emptied for each case, so that exactly one message can be expected every time.
        script_.Errors.clear();
        designer_.Files = {path_};
        script_.Answers = {mrNo};
        form_.ImportReport();
        ASSERT_EQ(script_.Errors.size(), 1u);
        const std::string& shown = script_.Errors[0];
        EXPECT_EQ(shown.substr(0, std::min(shown.size(), (head + c.words).size())),
                  head + c.words);
        if (c.detail) {
            // The start is limited to the string's length, since substr throws past its end; a
            // message that is too short then fails the comparison instead. The detail stands in
            // brackets on a new line.
            EXPECT_EQ(shown.substr(std::min(shown.size(), (head + c.words).size()), 2), "\n(");
            EXPECT_EQ(shown.back(), ')');
        } else {
            // Without a detail the message must end with the words.
            EXPECT_EQ(shown, head + c.words);
        }
        EXPECT_EQ(report_.Pages[0].Objects.back().Text, "kept");
    }
}

TEST_F(EditorCommandsTest, ClearExportPagesAndCloseQuestion) {
    ReferenceStatus r;
    r.SetValues(11, 0, 0, -1, -1, -1, -1, -1);
    form_.CreateBoundText(r);
    designer_.Files = {path_};
    form_.SaveAsCmdExecute();
    TReport exported;
    ASSERT_TRUE(LoadReportFile(path_, exported).Ok());
    // The file gets the bound memo empty, while the editor goes on showing the host's value.
    EXPECT_EQ(exported.Pages[0].Objects[0].Text, "");
    EXPECT_EQ(report_.Pages[0].Objects[0].Text, "A邸");
    EXPECT_EQ(designer_.Dialogs.back(), "エクスポート|レポート(*.spt)|*.spt|spt");

    for (int i = 0; i < 3; ++i) {
        form_.AddPageClick();
    }
    // One page and three added make four, so index 3 is the last, and it has the default font.
    EXPECT_EQ(report_.Pages[3].Font.Name, DefaultFontName());
    designer_.SetPage(3);
    form_.DeleteCurrentPage();
    EXPECT_EQ(report_.Pages.size(), 3u);
    // Deleting the last page moves the current page to index 2, the new last one.
    EXPECT_EQ(designer_.CurrentPage(), 2u);

    script_.Answers = {mrCancel};
    form_.NewReportCmdExecute();
    // Cancel keeps the three pages; yes then gives one empty page that counts as unmodified.
    EXPECT_EQ(report_.Pages.size(), 3u);
    script_.Answers = {mrYes};
    form_.NewReportCmdExecute();
    ASSERT_EQ(report_.Pages.size(), 1u);
    EXPECT_TRUE(report_.Pages[0].Objects.empty());
    EXPECT_EQ(report_.Pages[0].Font.Size, 20);
    EXPECT_FALSE(designer_.Modified());

    designer_.SetModified(true);
    script_.Answers = {mrCancel};
    // Cancel keeps the editor open. No closes it without saving, and yes passes the report to the
    // host before it closes.
    EXPECT_FALSE(form_.EditorCloseQuery());
    script_.Answers = {mrNo};
    EXPECT_TRUE(form_.EditorCloseQuery());
    script_.Answers = {mrYes};
    // Counted just before the last close query, so the check does not depend on what was passed
    // earlier.
    const std::size_t passed = Host().Passed.size();
    EXPECT_TRUE(form_.EditorCloseQuery());
    EXPECT_EQ(Host().Passed.size(), passed + 1);
    form_.WorkspacePopup();
    EXPECT_EQ(designer_.PopupShown,
              (std::vector<std::string>{"CutMI1", "CopyMI1", "PasteMI1", "DeleteMI1",
                                        "BringtoFrontMI1", "SendtoBackMI1"}));
}

TEST_F(EditorCommandsTest, PasteAndUndoRefillBoundObjects) {
    ReferenceStatus r;
    r.SetValues(0, 1, 0, -1, 0, 0, -1, -1);
    form_.CreateBoundPicture(r);
    designer_.Select({0});
    form_.CopyCmdExecute();
    // Taken before the paste: the pasted picture is bound, so it has to be asked for again and the
    // number must grow.
    const std::size_t requests = Host().ImageRequests.size();
    form_.PasteCmdExecute();
    EXPECT_EQ(report_.Pages[0].Objects.size(), 2u);
    EXPECT_GT(Host().ImageRequests.size(), requests);
    EXPECT_TRUE(designer_.Modified());
    form_.UndoCmdExecute();
    // Undo takes back the paste but not the picture it was copied from, and redo brings the second
    // one back.
    EXPECT_EQ(report_.Pages[0].Objects.size(), 1u);
    form_.RedoCmdExecute();
    EXPECT_EQ(report_.Pages[0].Objects.size(), 2u);
    designer_.Select({1});
    form_.CutCmdExecute();
    EXPECT_EQ(report_.Pages[0].Objects.size(), 1u);
}

} // namespace reportlib_invocation_test_file

namespace reportlib_invocation_test_file {

TEST_F(EditorCommandsTest, TheAddDialogShowsItsFormAndAddsWhatIsChosen) {
    TAddDialog dialog(nullptr, form_);
    EXPECT_EQ(dialog.size(), QSize(438, 213));
    EXPECT_EQ(dialog.windowTitle(), "オブジェクト追加");
    dialog.Pick("ObjectTerm", 3);
    dialog.Pick("ObjectMonth", 1);
    // With 29 entries the highest index is 28, the one picked below, so the end of the list is
    // tested.
    EXPECT_EQ(dialog.List("ObjectDay")->count(), 29);
    EXPECT_FALSE(dialog.List("ObjectDay")->isHidden());
    dialog.Pick("ObjectDay", 28);
    // Saves a picture of the dialog for looking at when the variable is set; nothing is checked
    // here.
    if (const char* save = std::getenv("VSM_ADD_DIALOG_PNG")) {
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(QString::fromLocal8Bit(save));
    }
    dialog.GetObjectButtonClick();
    ASSERT_EQ(report_.Pages[0].Objects.size(), 1u);
    // The tag begins with the positions chosen in the lists: type 0, then term 3, month 1 and day
    // 28.
    EXPECT_EQ(report_.Pages[0].Objects[0].TagStr.substr(0, 8), "0,3,1,28");
    TAddDialog text(nullptr, form_);
    // Type 12 is the user's own text: the text box appears, and its content becomes the memo's
    // text.
    text.Pick("ObjectType", 12);
    EXPECT_FALSE(text.TextBox()->isHidden());
    text.TextBox()->setPlainText(QStringLiteral("メモ"));
    text.GetObjectButtonClick();
    EXPECT_EQ(report_.Pages[0].Objects.back().Text, "メモ");
}

} // namespace reportlib_invocation_test_file

namespace reportlib_invocation_test_file {

// Visible texts fit their controls and no label runs into a list.
void ExpectFits(QWidget* form, const std::string& where) {
    const auto children = form->findChildren<QWidget*>();
    for (QWidget* w : children) {
        // Asks whether the control itself was hidden; controls not used by the chosen kind are
        // passed over.
        if (w->isHidden()) {
            continue;
        }
        QString text;
        int room = w->width();
        if (auto* label = dynamic_cast<QLabel*>(w)) {
            text = label->text();
        } else if (auto* button = dynamic_cast<QAbstractButton*>(w)) {
            text = button->text();
            // Part of a button's width is not free for its text. A radio button 100 wide has room
            // for 76, another button of that width for 92.
            room -= dynamic_cast<QRadioButton*>(w) ? 24 : 8;
        }
        if (!text.isEmpty()) {
            EXPECT_LE(w->fontMetrics().horizontalAdvance(text), room)
                << where << ": " << w->objectName().toStdString();
        }
        // A geometry is relative to the parent, so the rectangles can be compared only between
        // direct children of the form.
        if (dynamic_cast<QLabel*>(w) && w->parentWidget() == form) {
            for (QWidget* other : children) {
                if (dynamic_cast<QComboBox*>(other) && !other->isHidden() &&
                    other->parentWidget() == form) {
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << where << ": " << w->objectName().toStdString() << " on "
                        << other->objectName().toStdString();
                }
            }
        }
    }
}

TEST_F(EditorCommandsTest, TheLibrarysFormsFitTheirTexts) {
    for (int kind = 0; kind < 14; ++kind) {
        // A new dialog for each kind, so that the layout of the one before has no influence.
        TAddDialog dialog(nullptr, form_);
        dialog.Pick("ObjectType", kind);
        dialog.show();
        // Lets the pending layout and show events run before widths and positions are measured.
        QApplication::processEvents();
        ExpectFits(&dialog, "kind " + std::to_string(kind));
        // The terms are gone through for kinds 0 and 1. They are picked one after another in the
        // same dialog, so changing from one layout to the next is covered too.
        if (kind == 0 || kind == 1) {
            for (int term = 0; term < 7; ++term) {
                dialog.Pick("ObjectTerm", term);
                ExpectFits(&dialog, "term " + std::to_string(term));
            }
        }
    }
    TPageSettingsDialog settings(report_.Pages[0], nullptr);
    settings.show();
    QApplication::processEvents();
    ExpectFits(&settings, "page settings");
}

} // namespace reportlib_invocation_test_file
