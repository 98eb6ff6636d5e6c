// The summary print and the conditions list from the main window on the house
// sample: after a twelve-day run the summary prints one PDF page with both
// graphs and the 3D view, and the conditions list shows its rows, whose
// caption opens the site dialog.

#include "app/calccommands.h"
#include "app/documentplots.h"
#include "app/ui/mainform.h"
#include "app/ui/resultpages.h"
#include "app/ui/tests/editionsample.h"
#include "core/recordingcanvas.h"
#include "app/ui/tests/plainenglish.h"
#include "core/progress.h"
#include "core/ui/metafile.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "document/kage.h"
#include "equipment/moduledatabase.h"
#include "localisation/transstring.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "reports/summaryprint.h"
#include "reports/ui/chohyofrm.h"
#include "reports/ui/conditionslistform.h"
#include "reports/ui/ecochohyofrm.h"
#include "reports/ui/totalprintfrm.h"
#include "yield/coveredperiod.h"
#include "yield/headlessrundisplay.h"
#include "yield/settingsdialogs.h"
#include "yield/watt.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace app_ui_summaryprint_test_file {

namespace {

using namespace AppTest;

const std::string kData = VSM_DATA_DIR;

// The sample open in the main window, its pictures beside the program and
// the twelve days' run (TEditionSample).
class SummaryPrint : public TEditionSample {};

TEST_F(SummaryPrint, TwelveDaysPrintOnePageWithBothGraphsAndTheView) {
    Open("JPN");
    CopyPictures();
    RunTwelveDays();
    QAction* item = window->Item("TotalPrintSetUpItem");
    ASSERT_NE(item, nullptr);
    window->UpdateMenuStates();
    EXPECT_TRUE(item->isEnabled());

    const std::string pdf = Work("summary.pdf");
    QPrinter& printer = window->PrintDriver().Engine().SetPrinter().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    window->PrintDriver().Engine().OnExecPrintDialog = [](QPrintDialog&) {
        return static_cast<int>(QDialog::Accepted);
    };
    bool shown = false;
    window->ExecTotalPrint = [&](TTotalPrint_frm& dialog) {
        shown = true;
        EXPECT_TRUE(dialog.Print_btn->isEnabled());
        dialog.Print_btn->click();
        // The page as it prints, for a person to look at.
        TPictureRecording picture(1351, 953);
        Report::TSummaryPrintPage page(
            *core->GetDocument(), core->GetWatt(), core->GetEcono(), core->GetEconomyReport(),
            window->ResultPages().PowerYearPlot(), window->ResultPages().EcoRecoveryPlot(), kData);
        dialog.LoadBackground();
        page.Pictures.backgroundWidth = dialog.Background().width();
        page.Pictures.backgroundHeight = dialog.Background().height();
        page.Pictures.DrawCadView = [this](TCanvas& canvas, const TRect& rect) {
            core->GetDocument()->DrawView(canvas, rect);
        };
        page.DrawPage(*picture.Canvas(), TRect(0, 0, 1351, 953));
        UiGrab::Save(RenderPicture(picture.Finish(), 1351, 953), "summary_print_page.png");
        UiGrab::Save(dialog.grab(), "summary_print_dialog_jpn.png");
    };
    item->trigger();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(Exists(pdf));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    ASSERT_TRUE(info.waitForFinished(60000));
    const std::string text = info.readAllStandardOutput().toStdString();
    const auto at = text.find("Pages:");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(std::atoi(text.c_str() + at + 6), 1);
    // Both graphs and the view draw ink into their boxes of the page.
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                  QString::fromStdString(pdf), QString::fromStdString(Work("summary"))});
    ASSERT_TRUE(raster.waitForFinished(60000));
    QImage image(QString::fromStdString(Work("summary-1.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), image.height()); // landscape
    // Boxes of the 1351 x 953 layout as fractions of the page: the year graph,
    // the 3D view and the cost-recovery graph.
    auto inked = [&](double x1, double y1, double x2, double y2) {
        int n = 0;
        for (int y = static_cast<int>(y1 / 953 * image.height());
             y < static_cast<int>(y2 / 953 * image.height()); ++y) {
            for (int x = static_cast<int>(x1 / 1351 * image.width());
                 x < static_cast<int>(x2 / 1351 * image.width()); ++x) {
                n += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(inked(60, 200, 650, 480), 200);
    EXPECT_GT(inked(1055, 335, 1245, 475), 50);
    EXPECT_GT(inked(1035, 560, 1305, 860), 50);
    UiGrab::Save(image, "summary_print_pdf.png");
}

// The summary page of each sample in each edition, printed through the print
// driver to a PDF file and rasterised: the economy table stands on the paper,
// never on a key colour, and the texts the user never set are not printed.
class SummaryPages : public SummaryPrint,
                     public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
protected:
    // The piece without the runs of its words that the document holds as they
    // stand (the names its designer gave, printed one after the other), but
    // for the English edition's texts it keeps.
    static std::string WithoutDocumentPhrases(const std::string& piece,
                                              const std::string& document) {
        std::vector<std::string> words;
        std::istringstream in(piece);
        for (std::string w; in >> w;) {
            words.push_back(w);
        }
        std::string out;
        for (std::size_t i = 0; i < words.size();) {
            std::size_t end = i;
            std::string run;
            for (std::size_t j = i; j < words.size(); ++j) {
                run += (j > i ? " " : "") + words[j];
                if (PlainEnglish::IsDocumentData(run, document)) {
                    end = j + 1;
                }
            }
            if (end > i) {
                i = end;
                continue;
            }
            out += words[i] + " ";
            ++i;
        }
        return out;
    }
    // The English words of a printed file beyond the reviewed units, codes and
    // names and the sample's own data: none in the Japanese edition.
    void ExpectNoEnglishIn(const std::string& pdf, const std::string& sample) {
        QProcess words;
        words.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
        ASSERT_TRUE(words.waitForFinished(60000));
        std::string text = words.readAllStandardOutput().toStdString();
        // The font's ligatures back to their letters.
        for (const auto& [ligature, letters] :
             {std::pair<std::string, std::string>{"\uFB00", "ff"}, {"\uFB01", "fi"},
              {"\uFB02", "fl"}, {"\uFB03", "ffi"}, {"\uFB04", "ffl"}}) {
            for (std::size_t at = text.find(ligature); at != std::string::npos;
                 at = text.find(ligature, at)) {
                text.replace(at, ligature.size(), letters);
            }
        }
        const std::string document = PlainEnglish::FileBytes(kData + "/samples/" + sample + ".vsm");
        std::set<std::string> english;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Columns of the layout stand two blanks or more apart.
            for (std::size_t at = 0; at < line.size();) {
                const std::size_t gap = line.find("  ", at);
                std::string piece = line.substr(at, gap == std::string::npos ? gap : gap - at);
                while (!piece.empty() && piece.front() == ' ') {
                    piece.erase(0, 1);
                }
                piece = WithoutDocumentPhrases(piece, document);
                for (const std::string& word : PlainEnglish::UnlistedWords(piece, document)) {
                    english.insert(word + " (in \"" + piece + "\")");
                }
                at = gap == std::string::npos ? line.size() : line.find_first_not_of(' ', gap);
            }
        }
        EXPECT_TRUE(english.empty()) << pdf << ": " << english.size() << " English words:\n"
                                     << PlainEnglish::Listed(english);
    }
    // The page as printed, at 100 dots per inch.
    QImage PrintedPage() {
        const std::string pdf = Work("summary.pdf");
        QPrinter& printer = window->PrintDriver().Engine().SetPrinter().Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        window->PrintDriver().Engine().OnExecPrintDialog = [](QPrintDialog&) {
            return static_cast<int>(QDialog::Accepted);
        };
        window->ExecTotalPrint = [&](TTotalPrint_frm& dialog) { dialog.Print_btn->click(); };
        window->TotalPrintSetUpItemClick();
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), QString::fromStdString(pdf),
                      QString::fromStdString(Work("page"))});
        EXPECT_TRUE(raster.waitForFinished(60000));
        return QImage(QString::fromStdString(Work("page.png")));
    }
};

TEST_P(SummaryPages, NoKeyColourNoPlaceholderTheTableOnWhite) {
    const std::string sample = std::get<0>(GetParam());
    const std::string locale = std::get<1>(GetParam());
    OpenInEdition(sample, locale);
    CopyPictures();
    RunTwelveDays();
    const QImage page = PrintedPage();
    ASSERT_FALSE(page.isNull());
    UiGrab::Save(page, QString::fromStdString("summary_print_" + sample + "_" + locale + ".png"));
    // The key colour of the overlays and pictures (magenta) nowhere on the
    // page, and the table's box as white as the paper around its lines.
    int key = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            key += c.red() > 230 && c.green() < 25 && c.blue() > 230 ? 1 : 0;
        }
    }
    EXPECT_EQ(key, 0);
    std::map<QRgb, int> colours;
    for (int y = 570 * page.height() / 953; y < 860 * page.height() / 953; ++y) {
        for (int x = 70 * page.width() / 1351; x < 645 * page.width() / 1351; ++x) {
            ++colours[page.pixel(x, y)];
        }
    }
    const auto most = std::max_element(colours.begin(), colours.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(QColor(most->first), QColor(Qt::white)) << QColor(most->first).name().toStdString();

    // The user of the sample set no free title, text or address: no
    // placeholder stands on the page, and the totals' labels read as words.
    QProcess words;
    words.start(QStringLiteral("pdftotext"),
                {QString::fromStdString(Work("summary.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(words.waitForFinished(60000));
    const std::string text = words.readAllStandardOutput().toStdString();
    for (const char* placeholder : {"[Title]", "[Words]", "[address]", "GeneratedPower(", "()"}) {
        EXPECT_EQ(text.find(placeholder), std::string::npos) << placeholder << "\n" << text;
    }
    if (locale == "JPN") {
        ExpectNoEnglishIn(Work("summary.pdf"), sample);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SummaryPages,
                         ::testing::Combine(::testing::Values("house", "plant", "roofhouse"),
                                            ::testing::Values("JPN", "USA")));

// Two texts stand on each other when their boxes meet across and by more
// than an eighth of the lower one down: lines set at their font's height
// (the notes) share the leading of their cells, which holds no ink.
bool Cover(const TRect& a, const TRect& b) {
    const int across = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return across > 0 && 8 * down > std::min(a.Height(), b.Height());
}

// The summary page of the house, drawn as printed (on a 1351 x 953 page) and
// recorded with its texts measured by a real canvas: the cost-recovery
// picture's texts, enlarged for paper, stay inside its frame, no text of the
// page stands on another one, and the year graph's bars stand inside its
// plot, in either edition.
class SummaryPageTexts : public SummaryPages {};

TEST_P(SummaryPageTexts, NoTextOnAnotherAndThePicturesInsideTheirFrames) {
    const std::string locale = std::get<1>(GetParam());
    OpenInEdition(std::get<0>(GetParam()), locale);
    CopyPictures();
    RunTwelveDays();
    ASSERT_TRUE(core->GetEcono().CostReturnFlag);
    Report::TSummaryPrintPage page(*core->GetDocument(), core->GetWatt(), core->GetEcono(),
                                   core->GetEconomyReport(), window->ResultPages().PowerYearPlot(),
                                   window->ResultPages().EcoRecoveryPlot(), kData);
    TPictureRecording picture(Report::kSummaryPageWidth, Report::kSummaryPageHeight);
    TMeasuredRecordingBackend recording(picture.Canvas()->Handle());
    recording.clipRect = TRect(0, 0, Report::kSummaryPageWidth, Report::kSummaryPageHeight);
    TCanvas canvas;
    canvas.SetHandle(&recording);
    canvas.Font = picture.Canvas()->Font;
    page.DrawPage(canvas, TRect(0, 0, Report::kSummaryPageWidth, Report::kSummaryPageHeight));

    // The picture's frame, then the picture's texts after it.
    std::size_t frameAt = recording.calls.size();
    for (std::size_t i = 0; i < recording.calls.size(); ++i) {
        const TCanvasCall& c = recording.calls[i];
        if (c.kind == TCanvasCall::Rectangle && c.rect.left == 1028 && c.rect.right == 1312) {
            frameAt = i;
        }
    }
    ASSERT_LT(frameAt, recording.calls.size());
    const TRect frame = recording.calls[frameAt].rect;
    std::vector<std::pair<TRect, std::string>> texts;
    int inPicture = 0;
    for (std::size_t i = 0; i < recording.calls.size(); ++i) {
        const TCanvasCall& c = recording.calls[i];
        if (c.kind != TCanvasCall::Text || c.text.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        const TRect box = RecordedTextBox(recording, c);
        if (i > frameAt) {
            ++inPicture;
            EXPECT_TRUE(box.left >= frame.left && box.right <= frame.right &&
                        box.top >= frame.top && box.bottom <= frame.bottom)
                << "\"" << c.text << "\" at " << box.left << "," << box.top << " to " << box.right
                << "," << box.bottom << ", the frame " << frame.left << "," << frame.top << " to "
                << frame.right << "," << frame.bottom;
        }
        texts.emplace_back(box, c.text);
    }
    EXPECT_GT(inPicture, 5);

    // The year graph (printed before the window showed its yield page): its
    // plot frame the largest box inside the graph's, every bar below the
    // frame's top (a bar above the axis' range is cut at it).
    const TRect year(50, 185, 660, 495);
    std::vector<TRect> boxes;
    for (const TCanvasCall& c : recording.calls) {
        if ((c.kind == TCanvasCall::Rectangle || c.kind == TCanvasCall::FillRect) &&
            c.rect.left >= year.left && c.rect.right <= year.right && c.rect.top >= year.top &&
            c.rect.bottom <= year.bottom && !(c.rect == year)) {
            boxes.push_back(c.rect);
        }
    }
    ASSERT_FALSE(boxes.empty());
    const TRect plot =
        *std::max_element(boxes.begin(), boxes.end(), [](const TRect& a, const TRect& b) {
            return static_cast<long>(a.Width()) * a.Height() <
                   static_cast<long>(b.Width()) * b.Height();
        });
    int bars = 0;
    for (const TRect& box : boxes) {
        if (box.left >= plot.left && box.right <= plot.right && box.Width() < plot.Width() / 10 &&
            box.bottom >= plot.bottom - 1) {
            ++bars;
            EXPECT_GT(box.top, plot.top)
                << "a bar at x " << box.left << " reaches the plot's top " << plot.top;
        }
    }
    EXPECT_GE(bars, 12);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(Cover(texts[i].first, texts[j].first))
                << "\"" << texts[i].second << "\" " << texts[i].first.top << "-"
                << texts[i].first.bottom << " and \"" << texts[j].second << "\" "
                << texts[j].first.top << "-" << texts[j].first.bottom;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, SummaryPageTexts,
                         ::testing::Combine(::testing::Values("house"),
                                            ::testing::Values("JPN", "USA")));

// The power report window's print of the house's months in portrait and in
// landscape, as PDF files: the table's type, read from the heights of its
// numbers, and the part of the page it takes.
class PowerReportPrint : public SummaryPages {};

TEST_P(PowerReportPrint, TheTableUsesThePage) {
    const std::string locale = std::get<1>(GetParam());
    const std::string sample = std::get<0>(GetParam());
    // A project of many arrays: the house with twelve more copies of its
    // first array, each on a ground place of its own south of the house.
    const bool many = sample == "many arrays";
    OpenInEdition(many ? "house" : sample, locale);
    if (many) {
        Tkage& document = *core->GetDocument();
        for (int i = 0; i < 12; ++i) {
            Tpanel copy = *document.GetPanel(0);
            copy.Name = "アレイ" + std::to_string(i + 1);
            copy.HostId = -1;
            const TPoint3 at = copy.GetPosition();
            copy.SetPosition(TPoint3(at.x + 6.0 * (i % 4), at.y - 30.0 - 8.0 * (i / 4), 0.0));
            document.AddObject(&copy);
        }
    }
    CopyPictures();
    RunTwelveDays();
    Tfrm_chohyo report(window.get(), &core->GetStandardPowerReport(), true, &core->GetPowerReport(),
                       nullptr);
    report.FormShow();
    for (const bool landscape : {false, true}) {
        const std::string name = landscape ? "landscape" : "portrait";
        const std::string pdf = Work("power_" + name + ".pdf");
        QPrinter& printer = report.Printer().Engine().SetPrinter().Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        report.Printer().Engine().OnExecPrintDialog = [](QPrintDialog&) {
            return static_cast<int>(QDialog::Accepted);
        };
        report.AskOrientation = [landscape](bool& chosen) {
            chosen = landscape;
            return true;
        };
        report.btn_printClick();
        ASSERT_TRUE(Exists(pdf)) << name;
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), QString::fromStdString(pdf),
                      QString::fromStdString(Work("power_" + name))});
        ASSERT_TRUE(raster.waitForFinished(60000));
        UiGrab::Save(QImage(QString::fromStdString(Work("power_" + name + ".png"))),
                     QString::fromStdString("power_report_print_" + locale +
                                            (landscape ? "_landscape" : "") + ".png"));

        // The words of the page with their boxes, in points.
        QProcess words;
        words.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QString::fromStdString(pdf), QStringLiteral("-")});
        ASSERT_TRUE(words.waitForFinished(60000));
        const std::string html = words.readAllStandardOutput().toStdString();
        const std::regex page("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
        std::smatch size;
        ASSERT_TRUE(std::regex_search(html, size, page));
        const double pageWidth = std::stod(size[1]);
        const double pageHeight = std::stod(size[2]);
        EXPECT_EQ(landscape, pageWidth > pageHeight) << name;
        const std::regex number("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">"
                                "([0-9][0-9,]*\\.[0-9]+)</word>");
        double lowest = 0.0;
        std::vector<double> heights;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), number);
             it != std::sregex_iterator(); ++it) {
            heights.push_back(std::stod((*it)[2]) - std::stod((*it)[1]));
            lowest = std::max(lowest, std::stod((*it)[2]));
        }
        ASSERT_GT(heights.size(), 50u) << html;
        std::sort(heights.begin(), heights.end());
        const double type = heights[heights.size() / 2];
        std::printf("power table, %s: type %.1f pt, lowest number at %.0f of %.0f pt\n",
                    name.c_str(), type, lowest, pageHeight);
        EXPECT_GE(type, 7.5) << name;                // 4 points when one strip of 17 columns
        EXPECT_GE(lowest, 0.7 * pageHeight) << name; // 0.42 then
        if (locale == "JPN") {
            ExpectNoEnglishIn(pdf, many ? "house" : sample);
        }
    }
    if (locale == "JPN") {
        // The window in Japanese after the run, as the economy report's window.
        const std::string document =
            PlainEnglish::FileBytes(kData + "/samples/" + (many ? "house" : sample) + ".vsm");
        std::set<std::string> english;
        report.show();
        QApplication::processEvents();
        PlainEnglish::CollectFormWords(&report, "Tfrm_chohyo", english, document);
        Tfrm_eco_chohyo economy(window.get(), &core->GetStandardEconomyReport(), true,
                                &core->GetEconomyReport(), nullptr);
        economy.FormShow();
        economy.show();
        QApplication::processEvents();
        PlainEnglish::CollectFormWords(&economy, "Tfrm_eco_chohyo", english, document);
        EXPECT_TRUE(english.empty()) << english.size() << " English words:\n"
                                     << PlainEnglish::Listed(english);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, PowerReportPrint,
                         ::testing::Combine(::testing::Values("house", "roofhouse", "plant",
                                                              "many arrays"),
                                            ::testing::Values("JPN", "USA")));

TEST_F(SummaryPrint, ConditionsListShowsItsRowsAndOpensTheSiteDialog) {
    Open("JPN");
    QAction* item = window->Item("ConditionsListItem");
    ASSERT_NE(item, nullptr);
    window->UpdateMenuStates();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QApplication::processEvents();
    TConditionsListForm* list = window->ConditionsList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->ConditionsListFrame->rowCount(), 21);
    EXPECT_EQ(list->height(), 579);
    EXPECT_EQ(list->ConditionsListFrame->item(5, 1)->text().toInt(),
              core->GetIV().CircuitModuleCount);
    EXPECT_GT(core->GetIV().CircuitModuleCount, 0);
    UiGrab::Save(list->grab(), "conditions_list_jpn.png");

    std::vector<QString> opened;
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        opened.push_back(modal->metaObject()->className());
        static_cast<QDialog*>(modal)->reject();
    }});
    list->SpinGridGridCaptionClick(0, 3); // the place name: the site dialog
    EXPECT_TRUE(answers.Done());
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), QStringLiteral("TZuzi_Setubi_Form")) << opened.front().toStdString();

    // Opening it again replaces the window; the old one is gone.
    QPointer<TConditionsListForm> first = list;
    item->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(window->ConditionsList(), nullptr);
}

TEST_F(SummaryPrint, ConditionsListOutsideTheJapaneseEditionHasTwentyRows) {
    Open("USA");
    window->ConditionsListItemClick();
    QApplication::processEvents();
    TConditionsListForm* list = window->ConditionsList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ConditionsListFrame->rowCount(), 20);
    EXPECT_EQ(list->RowList()[17], 18);
    UiGrab::Save(list->grab(), "conditions_list_default.png");
}

} // namespace

} // namespace app_ui_summaryprint_test_file

namespace app_ui_summaryprint_test_file {

namespace {

// Asks for the run to stop as the given step begins.
class TStopAt final : public THeadlessRunDisplay {
public:
    TStopAt(std::FILE* out, int stopStep) : THeadlessRunDisplay(out), left_(stopStep) {}
    void ShowStepProgress(const Ttime& time) override {
        THeadlessRunDisplay::ShowStepProgress(time);
        if (--left_ == 0) {
            Progress::RequestAbort();
        }
    }

private:
    int left_;
};

// The summary page of the house's twelve days stopped on the third, drawn as
// printed over the page's background picture (1351 x 953, one unit a pixel):
// each line above the economy table and above the year's figures that names
// the period stands on one colour of the background, inside its frame and on
// none of its lines, and on no other text, in either edition; the figures
// below it are not named as a year's.
class SummaryStoppedRun : public SummaryPages {};

TEST_P(SummaryStoppedRun, ThePeriodLinesStandInsideTheirFramesOnNoText) {
    const std::string locale = std::get<1>(GetParam());
    OpenInEdition(std::get<0>(GetParam()), locale);
    CopyPictures();
    TStopAt stopping(progress, 2 * 144 + 30);
    App::TCalcCommands commands(*core);
    commands.Dialogs.RunDisplay = [&]() -> TYieldRunDisplay* { return &stopping; };
    YieldSettingsDialogs::SetCalcPeriodDialog([](Tsetubi&, Twatt& watt, bool, TOutputControlState) {
        watt.calcMode = 2;
        watt.calcYear = 2013;
        return Message::mrOk;
    });
    commands.PowerCalc();
    YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
    Progress::ClearAbort();
    const std::string period = CutPeriodText(core->GetWatt());
    ASSERT_FALSE(period.empty());
    ASSERT_EQ(core->GetEcono().PeriodNotice(), period);
    if (!UiGrab::PicturePath(QStringLiteral("x")).isEmpty()) {
        UiGrab::Save(PrintedPage(), QString::fromStdString("summary_print_stopped_" + locale + ".png"));
    }

    const QImage background(QString::fromStdString(kData + "/Images/report01.bmp"));
    ASSERT_EQ(background.width(), Report::kSummaryPageWidth);
    ASSERT_EQ(background.height(), Report::kSummaryPageHeight);
    Report::TSummaryPrintPage page(*core->GetDocument(), core->GetWatt(), core->GetEcono(),
                                   core->GetEconomyReport(), window->ResultPages().PowerYearPlot(),
                                   window->ResultPages().EcoRecoveryPlot(), kData);
    page.Pictures.backgroundWidth = background.width();
    page.Pictures.backgroundHeight = background.height();
    TPictureRecording picture(Report::kSummaryPageWidth, Report::kSummaryPageHeight);
    TMeasuredRecordingBackend recording(picture.Canvas()->Handle());
    recording.clipRect = TRect(0, 0, Report::kSummaryPageWidth, Report::kSummaryPageHeight);
    TCanvas canvas;
    canvas.SetHandle(&recording);
    canvas.Font = picture.Canvas()->Font;
    page.DrawPage(canvas, TRect(0, 0, Report::kSummaryPageWidth, Report::kSummaryPageHeight));

    // The year graph draws its own background, and its subtitle names the
    // period too.
    const TRect yearGraph(50, 185, 660, 495);
    std::vector<std::pair<TRect, std::string>> texts;
    std::vector<TRect> lines;
    for (const TCanvasCall& c : recording.Of(TCanvasCall::Text)) {
        if (c.text.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        const TRect box = RecordedTextBox(recording, c);
        texts.emplace_back(box, c.text);
        const bool inGraph = box.left >= yearGraph.left && box.right <= yearGraph.right &&
                             box.top >= yearGraph.top && box.bottom <= yearGraph.bottom;
        if (c.text == period && !inGraph) {
            lines.push_back(box);
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    // The figures below the line are those of the records: in the Japanese
    // edition no row says "annual" (年間).
    const TRect figures(700, 600, 1020, 800);
    int rows = 0;
    for (const auto& [box, text] : texts) {
        if (box.left >= figures.left && box.right <= figures.right && box.top >= figures.top &&
            box.bottom <= figures.bottom) {
            ++rows;
            if (locale == "JPN") {
                EXPECT_EQ(text.find("年間"), std::string::npos) << text;
            }
        }
    }
    EXPECT_GE(rows, 5);
    for (const TRect& line : lines) {
        SCOPED_TRACE(std::to_string(line.left) + "," + std::to_string(line.top) + " to " +
                     std::to_string(line.right) + "," + std::to_string(line.bottom));
        ASSERT_TRUE(line.left >= 0 && line.top >= 0 && line.right <= background.width() &&
                    line.bottom <= background.height());
        const QRgb under = background.pixel(line.left, line.top);
        int other = 0;
        int firstOther = -1;
        for (int y = line.top; y < line.bottom; ++y) {
            for (int x = line.left; x < line.right; ++x) {
                if ((background.pixel(x, y) & 0xFFFFFF) != (under & 0xFFFFFF)) {
                    firstOther = other++ == 0 ? y : firstOther;
                }
            }
        }
        EXPECT_EQ(other, 0) << "a line of the background under the text at y " << firstOther;
        for (const auto& [box, text] : texts) {
            if (box == line) {
                continue;
            }
            const int across = std::min(box.right, line.right) - std::max(box.left, line.left);
            const int down = std::min(box.bottom, line.bottom) - std::max(box.top, line.top);
            EXPECT_FALSE(across > 0 && down > 0)
                << "on \"" << text << "\" " << box.left << "," << box.top << " to " << box.right
                << "," << box.bottom;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, SummaryStoppedRun,
                         ::testing::Combine(::testing::Values("house"),
                                            ::testing::Values("JPN", "USA")));

} // namespace

} // namespace app_ui_summaryprint_test_file
