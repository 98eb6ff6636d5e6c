/*
 * Lays out a two-page sample document, prints it to a PDF file and shows it in the preview,
 * checking page geometry, dialogs, messages and mouse handling. The PrintTest fixture joins
 * document, content and printer and directs the output to a file of its own; PreviewTest adds a
 * shown preview form over pages already laid out. Printed files are read back with the pdfinfo and
 * pdftotext programs. Print dialogs are answered through the engine's hook, while other modal
 * windows are answered by TModalAnswers, whose acts must be given before the call that opens the
 * window.
 */
#include "core/drawfunc.h"
#include "core/tests/writerrule.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "core/message.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "core/ui/printpreview.h"
#include "localisation/transstring.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace core_ui_print_test_file {

namespace {

using namespace Common::Print;

// A document of two pages with a heading, a frame and a few lines of text.
class TSampleDocument {
public:
    // Counts the runs of Draw, which tells a print that reused its pages (1) from one that laid
    // them out again (2).
    int layouts = 0;
    std::vector<TRect> printRects;

    void Draw(TPage& page) {
        ++layouts;
        DrawPage(page, "Vesmira print test, page one", 1);
        // The first page is open when Draw is called, so NewPage comes between pages and one call
        // gives two pages.
        page.NewPage();
        DrawPage(page, "Vesmira print test, page two", 2);
    }

private:
    void DrawPage(TPage& page, const char* heading, int number) {
        TDvkCanvas& canvas = *page.GetCanvas();
        const TRect r = page.GetPrintRect();
        printRects.push_back(r);
        canvas.Font.Log.lfFaceName = "DejaVu Sans";
        canvas.Font.Log.lfCharSet = SHIFTJIS_CHARSET;
        page.SetFontSize(16);
        // The heading starts at the corner of the print rectangle. The preview screenshot test
        // looks for its dark pixels there and the PDF tests search for its words, so a change here
        // affects them.
        TextOutFormat(canvas, r.left, r.top, clBlack, "%s", heading);
        canvas.Pen = TCanvasPen{3, psSolid, clBlack, pmCopy};
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(r.left, r.top + 120, r.right, r.bottom);
        page.SetFontSize(10);
        for (int i = 0; i < 12; ++i) {
            // Rows are 60 units (6 mm) apart. On upright A4 r.top is 150, so the first row is at
            // 310 and the twelfth at 970 with its rule at 1025, well inside the frame.
            const int y = r.top + 160 + i * 60;
            canvas.Pen = TCanvasPen{1, psSolid, 0x808080, pmCopy};
            canvas.MoveTo(r.left, y + 55);
            canvas.LineTo(r.right, y + 55);
            TextOutFormat(canvas, r.left + 30, y, clBlack, "Line %d of page %d  日本語の行", i + 1,
                          number);
        }
        FillRectSolid(canvas, clBlack, 1, 0x30A0F0,
                      {r.right - 600, r.top + 200, r.right - 100, r.top + 500});
    }
};

// Keeps each message text and answers OK at once, so no message box blocks a test and the number
// of messages can be checked.
class TRecordingMessages : public Message::IMessageSink {
public:
    std::vector<std::string> texts;
    int ShowMessage(const std::string& text, Message::TMsgDlgType,
                    Message::TMsgDlgButtons) override {
        texts.push_back(text);
        return Message::mrOk;
    }
    bool NeedsMainThread() const override { return false; }
};

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        Message::SetMessageSink(&messages);
        // The process id and the test's name keep tests that run side by side from writing to the
        // same file.
        pdf = (std::filesystem::temp_directory_path() /
               ("vsm_print_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                ".pdf"))
                  .string();
        // A file left by an earlier run would defeat the checks that take the file's existence as
        // proof of a print.
        std::filesystem::remove(pdf);
        QPrinter& q = printer.Engine().SetPrinter().Printer();
        q.setOutputFormat(QPrinter::PdfFormat);
        q.setOutputFileName(QString::fromStdString(pdf));
        // Paper and orientation are set here because the tests expect exact sizes, which must not
        // depend on the machine's default paper.
        q.setPageSize(QPageSize(QPageSize::A4));
        q.setPageOrientation(QPageLayout::Portrait);
        printer.SetTitle("Print test");
        printer.SetContent(&content);
    }
    void TearDown() override {
        // The sink is a member of this fixture, so the global pointer is cleared before the
        // fixture is destroyed.
        Message::SetMessageSink(nullptr);
        std::filesystem::remove(pdf);
    }

    static std::string Run(const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        // A program that cannot be started also ends here, so a missing tool gives an empty text,
        // just as one that runs for over a minute does.
        if (!process.waitForFinished(60000)) {
            return {};
        }
        return process.readAllStandardOutput().toStdString();
    }

    // The page count that pdfinfo reports.
    static int PdfPages(const std::string& info) {
        const auto at = info.find("Pages:");
        // The 6 skips "Pages:" and atoi skips the blanks after it. Without the label the result is
        // -1, which no expected page count equals.
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
    }

    // The order matters: content is given the address of document, and printer that of content.
    // Members are destroyed in reverse, so the printer goes before what it points to.
    TRecordingMessages messages;
    TSampleDocument document;
    TContent<TSampleDocument> content{&document, &TSampleDocument::Draw};
    TPrinter printer;
    std::string pdf;
};

TEST(PrintMarginTest, OneMarginOfAtLeast150OnEverySide) {
    struct Case {
        TRect printable;
        int margin;
    };
    // The margin is the largest of 150 and the four unprintable strips. With a right edge at 1800
    // the strip is 2100 - 1800 = 300, and with a bottom edge at 2720 it is 2970 - 2720 = 250; each
    // then applies to all four sides.
    const Case cases[] = {
        {{0, 0, 2100, 2970}, 150}, {{60, 60, 2040, 2910}, 150}, {{60, 200, 2040, 2910}, 200},
        {{0, 0, 1800, 2970}, 300}, {{0, 0, 2100, 2720}, 250},   {{151, 0, 2100, 2970}, 151},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintRectFromClip(2100, 2970, c.printable),
                  TRect(c.margin, c.margin, 2100 - c.margin, 2970 - c.margin));
    }
}

TEST_F(PrintTest, PagesAreInTenthsOfAMillimetre) {
    LayoutContent(&content, printer.Engine());
    TplPrev& engine = printer.Engine();
    EXPECT_EQ(engine.PageCount(), 2);
    // Layout ended on page 2, but the current page is back at the first one.
    EXPECT_EQ(engine.CurrentPage, 1);
    EXPECT_EQ(engine.PageWidth(), 2100);
    EXPECT_EQ(engine.PageHeight(), 2970);
    ASSERT_EQ(document.printRects.size(), 2u);
    EXPECT_EQ(document.printRects[0], TRect(150, 150, 1950, 2820));
    // The recording covers the whole sheet, margins included, not just the print rectangle.
    EXPECT_EQ(engine.PageMetafile(1).boundingRect(), QRect(0, 0, 2100, 2970));
    // Pages count from 1, and a number past the last page gives an empty picture instead of
    // failing.
    EXPECT_EQ(engine.PageMetafile(3).size(), 0u);

    printer.SetOrientation(true);
    LayoutContent(&content, engine);
    EXPECT_EQ(engine.PageWidth(), 2970);
    EXPECT_EQ(engine.PageHeight(), 2100);
}

TEST_F(PrintTest, PrinterSettingForTheReportLibrary) {
    // The setting is a copy of the printer's state at this moment, so it has to be fetched again
    // after a change to the printer.
    TPrinterSetting s = printer.GetPrinterSetting();
    // Paper and bin numbers agree with the Windows DEVMODE constants: A4 is 9, Letter 1, manual
    // feed 4, cassette 14. The orientation does not follow them: here it is 0 for portrait and 1
    // for landscape.
    EXPECT_EQ(s.paperNumber, 9); // A4
    EXPECT_EQ(s.orientation, 0);
    printer.SetOrientation(true);
    printer.Engine().SetPrinter().Printer().setPageSize(QPageSize(QPageSize::Letter));
    s = printer.GetPrinterSetting();
    EXPECT_EQ(s.paperNumber, 1);
    EXPECT_EQ(s.orientation, 1);
    printer.Engine().SetPrinter().Printer().setPaperSource(QPrinter::Manual);
    EXPECT_EQ(printer.GetPrinterSetting().paperBin, 4);
    printer.Engine().SetPrinter().Printer().setPaperSource(QPrinter::Cassette);
    EXPECT_EQ(printer.GetPrinterSetting().paperBin, 14);
}

TEST_F(PrintTest, ContentThatThrowsStillEndsTheDocument) {
    struct TFailing {
        void Draw(TPage& page) {
            page.NewPage();
            throw std::runtime_error("drawing failed");
        }
    } failing;
    TContent<TFailing> bad(&failing, &TFailing::Draw);
    // The exception reaches the caller, yet the engine has left its drawing state and keeps the
    // two pages begun before the throw. An engine still drawing would not be ready for the next
    // layout.
    EXPECT_THROW(LayoutContent(&bad, printer.Engine()), std::runtime_error);
    EXPECT_FALSE(printer.Engine().Drawing());
    EXPECT_EQ(printer.Engine().PageCount(), 2);
}

TEST_F(PrintTest, ContentWithDataPassesItsValue) {
    struct TPages {
        int seen = 0;
        void Draw(TPage& page, int32_t count) {
            seen = count;
            // Starts at 1 because one page is open already: a count of 4 makes three NewPage calls
            // and four pages.
            for (int i = 1; i < count; ++i) {
                page.NewPage();
            }
        }
    } pages;
    TContentWithData<TPages> withData(&pages, &TPages::Draw, 4);
    EXPECT_TRUE(LayoutContent(&withData, printer.Engine()));
    EXPECT_EQ(pages.seen, 4);
    EXPECT_EQ(printer.Engine().PageCount(), 4);
}

TEST_F(PrintTest, TwoPagesPrintedToPdf) {
    int dialogs = 0;
    // The hook takes the place of running the dialog: it receives the prepared dialog, and what it
    // returns counts as the dialog's result, so no window opens. The range of 1 to 2 is known here
    // because the pages are laid out before the dialog.
    printer.Engine().OnExecPrintDialog = [&](QPrintDialog& dialog) {
        ++dialogs;
        EXPECT_EQ(dialog.minPage(), 1);
        EXPECT_EQ(dialog.maxPage(), 2);
        EXPECT_EQ(dialog.fromPage(), 1);
        EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        return static_cast<int>(QDialog::Accepted);
    };
    ASSERT_TRUE(PrintWithNotice(printer));
    EXPECT_EQ(dialogs, 1);
    // The pages laid out for the dialog's range are the ones printed; nothing changed in the
    // dialog, so no second layout is needed.
    EXPECT_EQ(document.layouts, 1);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(messages.texts.size(), 1u);
    // The notice belongs to PrintWithNotice. Print alone is silent on success, which
    // PrintToAFileFollowsTheWritersRule relies on.
    EXPECT_EQ(messages.texts[0], Translation::TransString().GetVesmiraIni()->Message.CompletePrint);

    const std::string info = Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    EXPECT_EQ(PdfPages(info), 2) << info;
    // A4 in points of 1/72 inch: 210 mm / 25.4 x 72 is about 595, and 297 mm gives about 842.
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    const std::string text = Run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), "-"});
    const auto one = text.find("Vesmira print test, page one");
    // pdftotext ends each page with a form feed, so the first one must lie between the two
    // headings if they are on separate pages.
    const auto feed = text.find('\f');
    const auto two = text.find("Vesmira print test, page two");
    ASSERT_NE(one, std::string::npos) << text;
    ASSERT_NE(two, std::string::npos) << text;
    EXPECT_LT(one, feed);
    EXPECT_LT(feed, two);
    EXPECT_NE(text.find("Line 12 of page 2"), std::string::npos);
    EXPECT_NE(text.find("日本語の行"), std::string::npos) << text;
}

TEST_F(PrintTest, ChosenPagesOnly) {
    printer.Engine().OnExecPrintDialog = [](QPrintDialog& dialog) {
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
        // One page out of two: the PDF must hold a single page, and its text must be that of page
        // two.
        dialog.setFromTo(2, 2);
        return static_cast<int>(QDialog::Accepted);
    };
    ASSERT_TRUE(printer.Print());
    const std::string info = Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    EXPECT_EQ(PdfPages(info), 1) << info;
    const std::string text = Run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), "-"});
    EXPECT_EQ(text.find("page one"), std::string::npos);
    EXPECT_NE(text.find("page two"), std::string::npos);
}

TEST_F(PrintTest, OrientationChangedInTheDialogLaysThePagesOutAgain) {
    printer.Engine().OnExecPrintDialog = [](QPrintDialog& dialog) {
        dialog.printer()->setPageOrientation(QPageLayout::Landscape);
        return static_cast<int>(QDialog::Accepted);
    };
    ASSERT_TRUE(printer.Print());
    // The first layout served the dialog with pages 2100 wide. Turning the paper makes those pages
    // unfit, so the document is drawn a second time at 2970.
    EXPECT_EQ(document.layouts, 2);
    EXPECT_EQ(printer.Engine().PageWidth(), 2970);
    const std::string info = Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info;
}

TEST_F(PrintTest, CancelledDialogPrintsNothing) {
    printer.Engine().OnExecPrintDialog = [](QPrintDialog&) {
        return static_cast<int>(QDialog::Rejected);
    };
    EXPECT_FALSE(PrintWithNotice(printer));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(messages.texts.empty());
}

// A print to a PDF file is written as every file of the program: the file
// chosen when there is no printer, and the print dialog's output file alike.
// A read-only file is refused and kept, a link stays and the file it leads to
// takes the document, and a print cut short by the file-size limit fails,
// keeps the file and leaves no temporary; each failure names the file.
TEST_F(PrintTest, PrintToAFileFollowsTheWritersRule) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    // Checks what one print said: nothing on success, exactly one message with the path on
    // failure. It clears the list afterwards because the same fixture serves several prints in a
    // row.
    const auto said = [this](const std::string& path, bool printed) {
        if (printed) {
            EXPECT_TRUE(messages.texts.empty());
        } else {
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_NE(messages.texts[0].find(path), std::string::npos) << messages.texts[0];
        }
        messages.texts.clear();
    };
    {
        SCOPED_TRACE("the print dialog's output file");
        printer.Engine().OnExecPrintDialog = [](QPrintDialog&) {
            return static_cast<int>(QDialog::Accepted);
        };
        WriterRule::ExpectWriterFollowsTheRule(folder, "dialog.pdf", [&](const std::string& path) {
            QPrinter& q = printer.Engine().SetPrinter().Printer();
            q.setOutputFileName(QString::fromStdString(path));
            const bool printed = printer.Print();
            // Wherever the print wrote its data meanwhile, the printer must still hold the chosen
            // name, or the next print would go elsewhere.
            EXPECT_EQ(q.outputFileName().toStdString(), path);
            said(path, printed);
            return printed;
        });
    }
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "a printer is installed: no print asks for its file";
    }
    SCOPED_TRACE("the file chosen without a printer");
    WriterRule::ExpectWriterFollowsTheRule(folder, "chosen.pdf", [&](const std::string& path) {
        // With no output name and no printer installed, Print has to ask for the file. The name
        // must be empty again afterwards, as checked below, so that the next print asks too.
        printer.Engine().SetPrinter().Printer().setOutputFileName(QString());
        // The file question, then its replace question (or, for a file it
        // refuses itself, the question again: cancelled).
        TestDriver::TModalAnswers answers;
        bool askedAgain = false;
        answers.Add(TestDriver::FileAnswer(QString::fromStdString(path)));
        // The second act meets one of two windows. A message box is the replace question and gets
        // Yes; anything else is the file dialog still open after refusing the path, which is
        // cancelled so that its loop ends.
        answers.Add([&askedAgain](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->button(QMessageBox::Yes)->click();
                return;
            }
            askedAgain = true;
            TestDriver::Reject(modal);
        });
        const bool printed = printer.Print();
        EXPECT_TRUE(answers.Done());
        EXPECT_TRUE(printer.Engine().SetPrinter().Printer().outputFileName().isEmpty());
        // Here the file dialog turned the path down, so the print was cancelled before writing and
        // the message rule of said does not apply.
        if (askedAgain) {
            EXPECT_FALSE(printed);
            messages.texts.clear();
        } else {
            said(path, printed);
        }
        return printed;
    });
}

// The edition's texts: the built-in Japanese, or the English of the language file.
struct TOrientationTexts {
    const char* title;
    const char* question;
    const char* portrait;
    const char* landscape;
};

// Asks the question once, checks its texts and clicks the button with the given caption. Returns
// whether an orientation was chosen, then the landscape flag: clicking the landscape button gives
// (true, true).
std::pair<bool, bool> AnswerOrientation(const TOrientationTexts& texts, const char* button) {
    TestDriver::TModalAnswers answers({[&texts, button](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8(texts.title));
        EXPECT_EQ(box->text(), QString::fromUtf8(texts.question));
        QStringList shown;
        for (QAbstractButton* b : box->buttons()) {
            if (b->isVisible()) {
                shown << b->text();
            }
        }
        // The order of buttons in a message box depends on the platform's style, so both lists are
        // sorted before they are compared.
        shown.sort();
        QStringList expected{QString::fromUtf8(texts.portrait), QString::fromUtf8(texts.landscape)};
        expected.sort();
        EXPECT_EQ(shown, expected);
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == QString::fromUtf8(button)) {
                b->click();
                return;
            }
        }
        // No button has the caption: rejecting ends the modal loop, so the test fails on the
        // returned pair instead of hanging.
        box->reject();
    }});
    bool landscape = false;
    const bool asked = AskPaperOrientation(landscape);
    EXPECT_TRUE(answers.Done()) << "no question asked";
    return std::make_pair(asked, landscape);
}

TEST_F(PrintTest, PaperOrientationQuestion) {
    const TOrientationTexts japanese{"用紙方向", "用紙方向を選択してください", "縦方向", "横方向"};
    EXPECT_EQ(AnswerOrientation(japanese, "横方向"), std::make_pair(true, true));
    EXPECT_EQ(AnswerOrientation(japanese, "縦方向"), std::make_pair(true, false));
    {
        // The English edition: the language file of a fresh installation.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("vsm_print_lang_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Lang");
        std::filesystem::copy_file(VSM_SHARED_DATA_DIR "/Lang/default.ini",
                                   folder / "Lang/default.ini",
                                   std::filesystem::copy_options::overwrite_existing);
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(folder.string()));
        const TOrientationTexts english{"Paper orientation", "Choose the paper orientation.",
                                        "Portrait", "Landscape"};
        EXPECT_EQ(AnswerOrientation(english, "Landscape"), std::make_pair(true, true));
        EXPECT_EQ(AnswerOrientation(english, "Portrait"), std::make_pair(true, false));
        // The texts are shared by the whole process. Without this, the dismissals below and later
        // tests would run with the English ones.
        Translation::ResetTransString();
        std::filesystem::remove_all(folder);
    }
    // Escape and closing the window cancel, whatever was asked before.
    const auto dismiss = [](bool byEscape) {
        TestDriver::TModalAnswers answers({[byEscape](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            if (byEscape) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &press);
            } else {
                box->close();
            }
        }});
        // Starts as true, unlike in AnswerOrientation, so the expected pair (false, true) shows
        // that a cancelled question leaves the caller's value alone.
        bool landscape = true;
        const bool asked = AskPaperOrientation(landscape);
        EXPECT_TRUE(answers.Done()) << "no question asked";
        return std::make_pair(asked, landscape);
    };
    EXPECT_EQ(dismiss(true), std::make_pair(false, true));
    EXPECT_EQ(dismiss(false), std::make_pair(false, true));
}

class PreviewTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The form shows pages the engine already holds, so the layout has to come before the form
        // is made.
        LayoutContent(&content, printer.Engine());
        form = std::make_unique<TdkPlPrevForm>(printer.Engine(), &content);
        form->resize(700, 800);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The form was given the engine and the content, so it goes first, while both still exist.
        form.reset();
        PrintTest::TearDown();
    }
    // Sends the event straight to the page image, with the position in the image's own
    // coordinates. For a move, button is NoButton and the held button is passed in buttons, as Qt
    // reports it.
    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at) {
        QWidget* image = form->PageImage();
        QMouseEvent event(type, QPointF(at), QPointF(image->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(image, &event);
    }

    std::unique_ptr<TdkPlPrevForm> form;
};

TEST_F(PreviewTest, CaptionPagesAndMenu) {
    const auto* ini = Translation::TransString().GetVesmiraIni();
    EXPECT_EQ(form->windowTitle().toStdString(),
              ini->PrintPreview.PrintPreviewTitle + " - Print test");
    EXPECT_EQ(form->CurrentPage(), 1);
    form->ShowPage(2);
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_EQ(printer.Engine().CurrentPage, 2);
    // There is no page 9, so the request is ignored and page 2 stays.
    form->ShowPage(9);
    EXPECT_EQ(form->CurrentPage(), 2);

    const QList<QAction*> items = form->PageMenu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QString::fromUtf8("現在の頁をコピー"));
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_TRUE(items[0]->icon().isNull());
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(items[i]->isVisible()) << items[i]->objectName().toStdString();
    }
    // The printer's preview has no close button.
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("CloseBtn"))->isVisibleTo(form.get()));
}

TEST_F(PreviewTest, WheelZoomStopsAtItsLimits) {
    const QSize screen = form->screen()->size();
    const QPoint centre = form->ScrollBox()->viewport()->rect().center();

    form->SetPageImageSize(QSize(100, 141));
    // At this size a further step down is refused and the size stays exactly the same.
    form->WheelZoom(-120, centre);
    EXPECT_EQ(form->PageImageSize(), QSize(100, 141));
    form->SetPageImageSize(QSize(400, 566));
    // One wheel step of 120 adds 12 percent: 400 becomes 448, and 566 becomes 633 with the
    // fraction of 633.92 dropped.
    form->WheelZoom(120, centre);
    EXPECT_EQ(form->PageImageSize(), QSize(448, 633));
    // Zooming out divides by the same factor. Taking 12 percent off 448 would give 394, outside
    // the tolerance.
    form->WheelZoom(-120, centre);
    EXPECT_NEAR(form->PageImageSize().width(), 400, 1);

    form->SetPageImageSize(QSize(2 * screen.width(), 2 * screen.width() * 1414 / 1000));
    const QSize big = form->PageImageSize();
    form->WheelZoom(120, centre);
    EXPECT_EQ(form->PageImageSize(), big);
    // The height has a limit of its own: the width is just one screen here, yet a page three
    // screens high grows no more.
    form->SetPageImageSize(QSize(screen.width(), 3 * screen.height()));
    form->WheelZoom(120, centre);
    EXPECT_EQ(form->PageImageSize(), QSize(screen.width(), 3 * screen.height()));
}

TEST_F(PreviewTest, WheelZoomKeepsThePagePointUnderTheMouse) {
    form->SetPageImageSize(QSize(1000, 1414));
    // Lets the scroll area take in the new size first; the mapping below depends on where the page
    // then lies.
    QApplication::processEvents();
    QWidget* viewport = form->ScrollBox()->viewport();
    const QPoint mouse(200, 300);
    const QPoint before = form->PageImage()->mapFrom(viewport, mouse);
    form->WheelZoom(240, mouse);
    QApplication::processEvents();
    const QSize size = form->PageImageSize();
    // Two steps in one event add 24 percent to the starting width; applying 12 percent twice would
    // give 1254.
    EXPECT_EQ(size.width(), 1240);
    const QPoint after = form->PageImage()->mapFrom(viewport, mouse);
    // Positions are compared as fractions of the page, since the page has grown. The tolerance of
    // 0.003 is under 4 pixels at this width and leaves room for whole-pixel scrolling.
    EXPECT_NEAR(after.x() / static_cast<double>(size.width()), before.x() / 1000.0, 0.003);
    EXPECT_NEAR(after.y() / static_cast<double>(size.height()), before.y() / 1414.0, 0.003);
}

TEST_F(PreviewTest, RightClickOpensTheMenuAndRightDragPans) {
    form->SetPageImageSize(QSize(1400, 1980));
    QApplication::processEvents();
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {300, 300});
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {300, 300});
    EXPECT_TRUE(form->PageMenu()->isVisible());
    // Hidden again so that the check after the drag can tell whether a new menu opened.
    form->PageMenu()->hide();

    QScrollBar* h = form->ScrollBox()->horizontalScrollBar();
    QScrollBar* v = form->ScrollBox()->verticalScrollBar();
    h->setValue(100);
    v->setValue(100);
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {300, 300});
    // The mouse goes 20 left and 30 up and the page follows it, so the scroll bars rise from 100
    // to 120 and 130. Having moved, the release opens no menu.
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {280, 270});
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {280, 270});
    EXPECT_FALSE(form->PageMenu()->isVisible());
    EXPECT_EQ(h->value(), 120);
    EXPECT_EQ(v->value(), 130);
}

TEST_F(PreviewTest, CancelledPrintKeepsThePageAndGivesNoNotice) {
    form->ShowPage(2);
    printer.Engine().OnExecPrintDialog = [](QPrintDialog&) {
        return static_cast<int>(QDialog::Rejected);
    };
    form->findChild<QToolButton*>(QStringLiteral("PrintBtn"))->click();
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_TRUE(messages.texts.empty());

    printer.Engine().OnExecPrintDialog = [](QPrintDialog&) {
        return static_cast<int>(QDialog::Accepted);
    };
    form->findChild<QToolButton*>(QStringLiteral("PrintBtn"))->click();
    EXPECT_EQ(form->CurrentPage(), 2);
    // A single message after both prints: the accepted one gave it, and the cancelled one added
    // none.
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST_F(PreviewTest, ScreenshotOfThePreview) {
    form->ShowPage(1);
    form->FitWholePage();
    QApplication::processEvents();
    const QImage shot = form->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    UiGrab::Save(shot, QStringLiteral("printpreview.png"));
    // White paper, with the heading's dark text where the page has it.
    const QWidget* image = form->PageImage();
    // Three pixels above the bottom edge lies in the page margin, where the document draws
    // nothing.
    const QPoint paper = image->mapTo(form.get(), QPoint(image->width() / 2, image->height() - 3));
    EXPECT_EQ(shot.pixelColor(paper), QColor(Qt::white));
    // Preview pixels per tenth of a millimetre. An image 525 pixels wide gives 0.25, so the
    // heading is sought in rows 37 to 52 and columns 37 to 249.
    const double s = image->width() / 2100.0;
    int dark = 0;
    for (int y = static_cast<int>(150 * s); y < static_cast<int>(215 * s); ++y) {
        for (int x = static_cast<int>(150 * s); x < static_cast<int>(1000 * s); ++x) {
            dark += qGray(shot.pixel(image->mapTo(form.get(), QPoint(x, y)))) < 128;
        }
    }
    EXPECT_GT(dark, 50);
}

TEST_F(PrintTest, ModalPreviewReturnsTheFormsResult) {
    TestDriver::TModalAnswers answers({[](QWidget* window) {
        auto* form = qobject_cast<TdkPlPrevForm*>(window);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->CurrentPage(), 1);
        auto* label = form->findChild<QLabel*>(QStringLiteral("PageLabel"));
        ASSERT_NE(label, nullptr);
        // Nothing was laid out before Preview was called, so the total of 2 shows that Preview did
        // it itself.
        EXPECT_EQ(label->text(), QStringLiteral("1 / 2")) << "the pages laid out";
        form->done(QDialog::Accepted);
    }});
    EXPECT_EQ(printer.Preview(), QDialog::Accepted);
    EXPECT_TRUE(answers.Done()) << "no preview shown";
    // Once closed, the form leaves no pointer or name behind in the engine, but the pages stay
    // available.
    EXPECT_EQ(printer.Engine().PreviewForm, nullptr);
    EXPECT_TRUE(printer.Engine().FormName.empty());
    EXPECT_EQ(printer.Engine().PageCount(), 2);
}

} // namespace

}  // namespace core_ui_print_test_file
