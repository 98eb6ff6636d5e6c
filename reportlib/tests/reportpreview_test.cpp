/*
 * Tests the preview, printing, PDF export, question box and clipboard of a report whose bound
 * objects are served by a fake host. The fixture installs the host's answers and scripted replies
 * to the editor's questions, Build fills the first page through the editor, and a test then drives
 * a dialog or writes a file and inspects pixels, page objects or the output of the pdf command
 * line tools. The host's buffers live in file-level strings, because it hands out pointers into
 * them. A modal dialog blocks its caller, so the code that answers it is queued or registered
 * before the call that opens it.
 */
#include "reportlib/engine/reportmodel.h"
#include "reportlib/reporteditor.h"
#include "reportlib/include/folioset.h"
#include "reportlib/tests/fakehost.h"
#include "reportlib/ui/hostinfo.h"
#include "reportlib/ui/pagerenderer.h"
#include "reportlib/ui/questionbox.h"
#include "reportlib/ui/reportclipboard.h"
#include "reportlib/ui/reportpdf.h"
#include "reportlib/ui/reportpreview.h"

#include "core/tests/writerrule.h"
#include "core/ui/tests/modalanswers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace reportlib_reportpreview_test_file {

using namespace Report::Custom;
using namespace Report::Engine;
using namespace Report::Ui;
using namespace ReportlibTests;

const QColor GraphBlue(20, 60, 200);

// Records one filled rectangle and returns the raw bytes. The painter has to end before they are
// read, as that completes the recording, and the size is passed along because the binary data may
// hold zero bytes.
std::string GraphRecording(int w, int h) {
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, w, h), GraphBlue);
    painter.end();
    picture.setBoundingRect(QRect(0, 0, w, h));
    return std::string(picture.data(), picture.size());
}

// The name in here is what the bound text on the first page and the exported PDF are later checked
// for.
const std::string gFacility = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Facility>"
                              "<FacilityName>A邸</FacilityName></Facility>";
// Holds the latest recording so that the pointer given to the library stays valid after the
// responder returns. The next recording overwrites it.
std::string gGraph;
// A token: its address is what counts, passed at registration and again with the host's data.
int gOwner = 0;

// Replays prepared answers in order and notes each question. With no answer left it replies
// mrCancel, so a question a test did not expect stops the action instead of blocking on a real
// box.
class TAnswers : public TQuestionBox {
public:
    std::vector<int> Answers;
    std::vector<std::string> Asked;
    int Ask(const std::string& text) override {
        Asked.push_back(text);
        const int a = Answers.empty() ? mrCancel : Answers.front();
        if (!Answers.empty()) {
            Answers.erase(Answers.begin());
        }
        return a;
    }
};

// Returns standard output alone. A tool that cannot start gives an empty string, which makes the
// checks for expected text fail.
QString RunTool(const char* tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ReportPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHost();
        RegisterAll(&gOwner);
        // Answers from memory, in order of precedence: the facility text, then the image requests
        // that may be pending, then a newly made recording for everything else.
        Host().Respond = [](const std::string& which, const std::vector<int32_t>& a) {
            if (which == "facility") {
                return ReportObject{const_cast<char*>(gFacility.data()),
                                    static_cast<int32_t>(gFacility.size()), 0, &gOwner};
            }
            // These images count as not computed yet: the reply is StatusLocusPending without data
            // until a[8] is 2. From then on the recording last stored in gGraph is handed out as
            // it is, in the size it was made for.
            if (which == "image" && (a[2] == 5 || a[2] == 6)) {
                return a[8] == 2 ? ReportObject{const_cast<char*>(gGraph.data()),
                                                static_cast<int32_t>(gGraph.size()), 0, &gOwner}
                                 : ReportObject{nullptr, 0, StatusLocusPending, nullptr};
            }
            // The recording is made in the requested size, a[0] by a[1], so it fills the bound
            // object.
            gGraph = GraphRecording(a[0], a[1]);
            return ReportObject{const_cast<char*>(gGraph.data()),
                                static_cast<int32_t>(gGraph.size()), 0, &gOwner};
        };
        editor_.Questions = &answers_;
        editor_.PictureLoads = RecordingLoads;
        // The process id keeps test runs going on at the same time from writing the same file.
        path_ = (std::filesystem::temp_directory_path() /
                 ("reportpreview_test_" + std::to_string(::getpid()) + ".pdf"))
                    .string();
    }
    // Removing a path that does not exist is no error, so tests that wrote no file end here as
    // well.
    void TearDown() override {
        ResetHost();
        std::filesystem::remove(path_);
    }
    // The fields passed as -1 stay unset; the locus request is the one optional field a test needs
    // to give.
    ReferenceStatus Ref(int kind, int item, int subItem, int locusRequest = -1) {
        ReferenceStatus r;
        r.SetValues(kind, item, subItem, -1, -1, -1, locusRequest, -1);
        return r;
    }
    // A bound graph, a pending locus and a facility text on the first page.
    void Build() {
        report_.Name = "統合レポート";
        editor_.CreateBoundPicture(Ref(0, 0, 0));
        editor_.CreateBoundPicture(Ref(5, 1, 0, 1));
        // One bound text adds two memos, the value and then its caption. The three calls therefore
        // leave four objects on the page: pictures at 0 and 1, the value at 2 and the caption at
        // 3.
        editor_.CreateBoundText(Ref(11, 0, 0));
        editor_.RefreshBoundObjects(BoundRefreshMode::Initial);
    }
    TAnswers answers_;
    TReport report_ = TReport::New();
    // Declared after report_, which its initializer uses: members are built in the order of their
    // declaration.
    TReportEditor editor_{report_};
    std::string path_;
};

TEST_F(ReportPreviewTest, ABoundReportPreviewsWithItsPlaceholderAndTextsAndKeepsItsContent) {
    Build();
    // A full copy taken before the preview, compared at the end to show that previewing changes
    // nothing in the report.
    const TReport before = report_;
    // The locus is still pending, so one question comes up. Answering No goes on to the preview
    // with the placeholder in place.
    answers_.Answers = {mrNo};
    bool shown = false;
    // The callback shows and closes the dialog itself, so the test does not wait for a user.
    ASSERT_TRUE(PreviewReport(editor_, nullptr, [&](TReportPreviewDialog& dialog) {
        dialog.show();
        // Lets the pending show, layout and paint events run before pages are counted and the
        // window is grabbed.
        QApplication::processEvents();
        EXPECT_EQ(dialog.Preview()->pageCount(), 1);
        const QImage grab = dialog.grab().toImage();
        EXPECT_FALSE(grab.isNull());
        // Saves the grabbed window for a look by eye if the variable names a file; otherwise
        // nothing is written.
        if (const char* save = std::getenv("VSM_REPORT_PREVIEW_PNG")) {
            grab.save(QString::fromLocal8Bit(save));
        }
        shown = true;
        dialog.accept();
    }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(answers_.Asked, std::vector<std::string>{PendingLocusQuestion});
    // The page as previewed: the graph at 150,150, the locus placeholder sky
    // blue below it at 150,558, the facility texts.
    const TReportPage& page = report_.Pages[0];
    ASSERT_EQ(page.Objects.size(), 4u);
    EXPECT_EQ(page.Objects[1].Graphic.Placeholder.Headline, "軌跡図画像");
    EXPECT_EQ(page.Objects[2].Text, "A邸");
    EXPECT_EQ(page.Objects[3].Text, "物件名");
    const QImage image = RenderPageImage(page);
    const int mx = 38, my = 38; // the 10 mm margins
    // Page positions are offset by the margin: 150 + 5 gives pixel 38 + 155 = 193, just inside the
    // graph's corner. At 500 down the graph still shows, as the locus begins at 558, and 700 lies
    // 142 below that start, in the placeholder.
    EXPECT_EQ(QColor(image.pixel(mx + 155, my + 155)), GraphBlue);
    EXPECT_EQ(QColor(image.pixel(mx + 500, my + 500)), GraphBlue);
    EXPECT_EQ(QColor(image.pixel(mx + 500, my + 700)), QColor(166, 202, 240));
    EXPECT_TRUE(report_.SameContent(before));
}

// The exported PDF is the user's file: a read-only one is refused and kept, a
// link stays and the file it leads to takes the document, and past the
// file-size limit the export fails and keeps the file that stood there.
TEST_F(ReportPreviewTest, TheExportedPdfIsWrittenAsEveryFileOfTheProgram) {
    Build();
    std::string error;
    // The shared rule check calls the writer with paths of its own choosing and judges it by the
    // returned bool and by what is on disk afterwards.
    WriterRule::ExpectWriterFollowsTheRule(
        std::filesystem::path(path_).parent_path().string(),
        std::filesystem::path(path_).filename().string(),
        [&](const std::string& path) { return WriteReportPdf(report_, path, &error); });
}

// The print dialog's print to a file writes the user's file as the export
// does: a failed print keeps the file that stood there, leaves no temporary,
// and is said once, naming the file.
TEST_F(ReportPreviewTest, ThePrintDialogsFileIsWrittenAsEveryFileOfTheProgram) {
    Build();
    WriterRule::ExpectWriterFollowsTheRule(
        std::filesystem::path(path_).parent_path().string(),
        std::filesystem::path(path_).filename().string(), [&](const std::string& path) {
            // A new printer for each call, so no file name or state carries over from the previous
            // one.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            QStringList said;
            TestDriver::TModalAnswers answers;
            // A failed print opens a message box that would block the test. Each one is noted and
            // closed, and anything modal that is not a message box is an error.
            answers.AnswerEvery([&said](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                said << box->text();
                box->close();
            });
            // The callback takes the place of the user in the print dialog: it sets the output
            // file and reports Accepted.
            const bool printed =
                PrintOnPrinter(printer, report_, nullptr, [&](QPrintDialog& dialog) {
                    EXPECT_EQ(dialog.printer(), &printer);
                    printer.setOutputFileName(QString::fromStdString(path));
                    return static_cast<int>(QDialog::Accepted);
                });
            // The printer has to carry the user's path after the call, whether the print succeeded
            // or failed.
            EXPECT_EQ(printer.outputFileName().toStdString(), path);
            if (printed) {
                EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
            } else {
                EXPECT_EQ(said.size(), 1);
                // The size check above does not stop the test when it fails, so the list is tested
                // again before front() is used.
                EXPECT_TRUE(!said.isEmpty() && said.front().contains(QString::fromStdString(path)))
                    << said.join('|').toStdString();
            }
            return printed;
        });
}

TEST_F(ReportPreviewTest, TheExportedPdfHasThePagesWithTheirSizesTextsAndVectorPictures) {
    Build();
    // A second page in the other orientation shows that the size is written per page and not once
    // for the document.
    AppendPage(report_).SetOrientation(TPageOrientation::Landscape);
    ASSERT_TRUE(WriteReportPdf(report_, path_));
    const QString info = RunTool("pdfinfo", {"-f", "1", "-l", "2", QString::fromStdString(path_)});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +2"))) << info.toStdString();
    // A4 is about 595.3 by 841.9 points. The pattern accepts 841 and 842, as the tool's rounding
    // may give either, and the landscape page has the two numbers swapped.
    EXPECT_TRUE(info.contains(QRegularExpression("Page +1 size: +595(\\.\\d+)? x 84[12]")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page +2 size: +84[12](\\.\\d+)? x 595")));
    EXPECT_TRUE(info.contains(QRegularExpression("Title: +統合レポート")));
    // No author may be named: either the field is empty or the tool does not list it.
    EXPECT_TRUE(info.contains(QRegularExpression("Author: *\\n")) || !info.contains("Author"));
    const QString text = RunTool("pdftotext", {QString::fromStdString(path_), "-"});
    EXPECT_TRUE(text.contains("A邸"));
    EXPECT_TRUE(text.contains("物件名"));
    EXPECT_TRUE(text.contains("軌跡図画像"));
    // The host's recording stays vectors: the file embeds no image.
    const QString images = RunTool("pdfimages", {"-list", QString::fromStdString(path_)});
    EXPECT_EQ(images.count('\n'), 2) << images.toStdString(); // the header lines only
}

// The PDF export's dialog starts in the folder the host window carries (else
// the user's documents folder), never in the current folder; a file that
// exists is replaced only after the dialog's question was answered Yes.
TEST_F(ReportPreviewTest, ThePdfDialogStartsInTheHostsFolderAndAsksBeforeReplacing) {
    namespace fs = std::filesystem;
    Build();
    const fs::path folder = fs::path(path_).parent_path() /
                            ("reportpreview_out_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path existing = folder / "report.pdf";
    QWidget host;
    // Makes this widget the host window, whose property the export reads for its start folder. It
    // is a local object, so the registration is withdrawn before the test ends.
    Report::Custom::SetHostInfo(&host, nullptr);
    const auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    enum TAnswer { Cancel, ReplaceNo, ReplaceYes };
    struct TCase {
        bool property;
        TAnswer answer;
    };
    // Three rounds: no folder set and the dialog cancelled, then the folder set with the replace
    // question answered No, then Yes. The export may report success in the last round alone.
    for (const TCase c : {TCase{false, Cancel}, TCase{true, ReplaceNo}, TCase{true, ReplaceYes}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Written anew in each round, so the check for unchanged content does not depend on the
        // round before.
        std::ofstream(existing, std::ios::binary) << "kept";
        host.setProperty(FOLIOSET_OUTPUT_FOLDER_PROPERTY,
                         c.property ? QString::fromStdString(folder.string()) : QString());
        std::string start;
        // Queued before the export call, which blocks in the dialog's own event loop; the timer
        // fires inside that loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            start = dialog->directory().absolutePath().toStdString();
            if (c.answer == Cancel) {
                dialog->reject();
                return;
            }
            // Accepting an existing file opens the replace question and blocks again, so its
            // answer has to be queued before accept is called.
            QTimer::singleShot(0, [&c] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                box->button(c.answer == ReplaceYes ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            dialog->selectFile(QString::fromStdString(existing.string()));
            // QFileDialog declares accept as protected. Through the base class it can be called,
            // and the virtual call still reaches the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
            // After No the file dialog stays open, and without this reject the export would not
            // return.
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        EXPECT_EQ(ExportReportPdf(report_, nullptr), c.answer == ReplaceYes);
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Without a folder from the host the documents folder is expected, or the home folder
        // where no documents folder exists.
        const std::string expected =
            c.property ? folder.string()
                       : (QDir(documents).exists() ? documents : QDir::homePath()).toStdString();
        // Both sides are resolved first, so a temporary folder reached through a link still
        // compares equal.
        EXPECT_EQ(fs::weakly_canonical(start), fs::weakly_canonical(expected));
        if (c.answer == ReplaceYes) {
            EXPECT_EQ(bytes(existing).substr(0, 5), "%PDF-");
        } else {
            EXPECT_EQ(bytes(existing), "kept");
        }
    }
    Report::Custom::SetHostInfo(nullptr, nullptr);
    fs::remove_all(folder);
}

TEST_F(ReportPreviewTest, PrintingDrawsEachPageInItsOrientation) {
    Build();
    AppendPage(report_).SetOrientation(TPageOrientation::Landscape);
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF lets pdfinfo measure the size each printed page got.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path_));
    PrintPages(printer, report_);
    const QString info = RunTool("pdfinfo", {"-f", "1", "-l", "2", QString::fromStdString(path_)});
    EXPECT_TRUE(info.contains(QRegularExpression("Page +1 size: +595(\\.\\d+)? x 84[12]")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page +2 size: +84[12](\\.\\d+)? x 595")));
}

TEST_F(ReportPreviewTest, ARefusedCheckShowsNothing) {
    Build();
    // Build leaves a locus pending, so the question is asked. With mrCancel the preview returns
    // false without calling the callback.
    answers_.Answers = {mrCancel};
    bool shown = false;
    EXPECT_FALSE(PreviewReport(editor_, nullptr, [&](TReportPreviewDialog&) { shown = true; }));
    EXPECT_FALSE(shown);
}

TEST_F(ReportPreviewTest, TheQuestionBoxAnswersYesNoAndClosed) {
    TQtQuestionBox box;
    const auto answer = [&](const char* button) {
        // Runs inside the box's event loop, because Ask does not return before the box is closed.
        QTimer::singleShot(0, [button] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(m, nullptr);
            if (std::string(button) == "close") {
                m->close();
            } else {
                m->button(std::string(button) == "yes" ? QMessageBox::Yes : QMessageBox::No)
                    ->click();
            }
        });
        return box.Ask("計算されていない軌跡図があります。");
    };
    EXPECT_EQ(answer("yes"), mrYes);
    EXPECT_EQ(answer("no"), mrNo);
    // Closing the box without a choice must not count as No, since No lets a preview go on and
    // mrCancel stops it.
    EXPECT_EQ(answer("close"), mrCancel);
}

TEST_F(ReportPreviewTest, OnlyRecordingsLoad) {
    // The fixture gives this same check to the editor as PictureLoads. Foreign bytes and no bytes
    // at all have to be refused.
    EXPECT_TRUE(RecordingLoads(GraphRecording(10, 10)));
    EXPECT_FALSE(RecordingLoads("garbage bytes"));
    EXPECT_FALSE(RecordingLoads(""));
}

TEST_F(ReportPreviewTest, ThePreviewStepsThroughThePages) {
    Build();
    // A landscape page in a portrait preview is turned onto its sheet.
    TReportPage& wide = AppendPage(report_);
    wide.SetOrientation(TPageOrientation::Landscape);
    TReportObject& band = AddPicture(report_, wide);
    // At about 3.8 units per millimetre 1000 units are some 263 mm: wider than an upright A4 sheet
    // of 210 mm, but within the 297 mm of a landscape one. The 10 by 1 recording is enlarged a
    // hundredfold both ways.
    band.Width = 1000;
    band.Height = 100;
    band.Graphic = TGraphic::Recorded(GraphRecording(10, 1));
    band.KeepAspectRatio = false;
    AppendPage(report_);
    TReportPreviewDialog dialog(report_);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.Preview()->pageCount(), 3);
    // Finds the action by its object name, runs it and returns the page shown afterwards, so each
    // check below starts from where the last one ended.
    const auto trigger = [&](const char* name) {
        dialog.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        return dialog.Preview()->currentPage();
    };
    EXPECT_EQ(trigger("NextPageAction"), 2);
    if (const char* save = std::getenv("VSM_REPORT_PREVIEW2_PNG")) {
        QApplication::processEvents();
        dialog.grab().save(QString::fromLocal8Bit(save));
    }
    EXPECT_EQ(trigger("LastPageAction"), 3);
    // On the last page the step forward stays at 3 and does not wrap to the first.
    EXPECT_EQ(trigger("NextPageAction"), 3);
    EXPECT_EQ(trigger("PriorPageAction"), 2);
    EXPECT_EQ(trigger("FirstPageAction"), 1);
    const qreal zoom = dialog.Preview()->zoomFactor();
    trigger("ZoomInAction");
    EXPECT_GT(dialog.Preview()->zoomFactor(), zoom);
    // Zooming keeps the page, so the label still shows the first of three.
    EXPECT_EQ(dialog.findChild<QLabel*>("PageLabel")->text().trimmed(), "1 / 3");
}

TEST_F(ReportPreviewTest, TheClipboardCarriesObjectsWithTheirPictures) {
    Build();
    // Takes the graph and the facility value and skips the locus between them. In the target they
    // become objects 0 and 1.
    CopyObjectsToClipboard(report_.Pages[0], {0, 2});
    TReportPage& target = AppendPage(report_);
    ASSERT_TRUE(PasteObjectsFromClipboard(report_, target));
    ASSERT_EQ(target.Objects.size(), 2u);
    EXPECT_EQ(target.Objects[0].Graphic, report_.Pages[0].Objects[0].Graphic);
    EXPECT_EQ(target.Objects[1].Text, "A邸");
    // Plain text replaces the copied objects. Pasting it has to fail and leave the two objects
    // already there as they are.
    QGuiApplication::clipboard()->setText("plain");
    EXPECT_FALSE(PasteObjectsFromClipboard(report_, target));
    EXPECT_EQ(target.Objects.size(), 2u);
}

} // namespace reportlib_reportpreview_test_file
