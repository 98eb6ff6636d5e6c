// The yield page's graph of a stopped run at the main window's opening size,
// in both editions: its title ("Annual transition") and the line beside it
// that names what the records cover stand apart, each whole within the graph.
#include "app/ui/mainform.h"
#include "app/ui/resultpages.h"
#include "app/ui/tests/editionsample.h"
#include "core/progress.h"
#include "core/recordingcanvas.h"
#include "core/ui/qtcanvas.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/coveredperiod.h"

#include <QImage>
#include <QPainter>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_ui_yieldpagetitle_test_file {

namespace {

using namespace AppTest;

// Asks for the run to stop as the given step begins.
class TStoppingDisplay final : public THeadlessRunDisplay {
public:
    // stopStep counts calls of ShowStepProgress from one: 1 asks for the stop at the first call,
    // while 0 starts below the match, so the count goes negative and the run isn't stopped.
    TStoppingDisplay(std::FILE* out, int stopStep) : THeadlessRunDisplay(out), left_(stopStep) {}
    void ShowStepProgress(const Ttime& time) override {
        THeadlessRunDisplay::ShowStepProgress(time);
        // The test is for equality, so the request goes out once; later calls take the count below
        // zero and ask nothing more.
        if (--left_ == 0) {
            Progress::RequestAbort();
        }
    }

private:
    int left_;
};

// The parameter is the edition name given to OpenInEdition, so each test body runs once per
// edition, with that edition's words and text widths.
class YieldPageTitle : public TEditionSample, public ::testing::WithParamInterface<const char*> {};

TEST_P(YieldPageTitle, AStoppedRunsPeriodStandsBesideTheTitleWithinTheGraph) {
    OpenInEdition("roofhouse", GetParam());
    CopyPictures();
    Twatt& watt = core->GetWatt();
    watt.calcMode = 2;
    watt.calcYear = 2013;
    watt.monthSelected.fill(true);
    // 2 * 144 + 30 is 318, so the abort is requested at the 318th progress call, after the run has
    // recorded some steps but before its end.
    TStoppingDisplay stopping(progress, 2 * 144 + 30);
    // A stopped run must still count as a result: CalculateYield has to return true here, or there
    // would be no partial graph to look at.
    ASSERT_TRUE(core->CalculateYield(&stopping));
    // The request is held by Progress and not by the display, so it would outlast this run and
    // could stop the next one.
    Progress::ClearAbort();
    const std::string note = CutPeriodText(watt);
    // An empty note would be found in every drawn text, since find("") matches at position 0, and
    // the search below would prove nothing.
    ASSERT_FALSE(note.empty());
    const std::string title = Translation::Texts().Watt.AnnualTransition;

    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("Vsmr_Page"));
    ASSERT_NE(pages, nullptr);
    window->resize(App::TMainForm::kCoverWidth, App::TMainForm::kWindowHeight);
    QWidget* sheet = window->findChild<QWidget*>(QStringLiteral("Watt_sht"));
    ASSERT_NE(sheet, nullptr);
    pages->setCurrentWidget(sheet);
    // The resize and the page change take effect on the layout through pending events; the graph
    // box is measured only after these are handled.
    QApplication::processEvents();
    QWidget* box = window->findChild<QWidget*>(QStringLiteral("WattGraph_Pb"));
    ASSERT_NE(box, nullptr);
    const QSize size = box->size();
    ASSERT_GT(size.width(), 100);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // Drawing goes through a real Qt painter, so that the text boxes worked out later from the
    // recorded calls rest on actual font measures.
    TQtCanvasBackend qt(&painter);
    TMeasuredRecordingBackend recorder(&qt);
    recorder.clipRect = TRect(0, 0, size.width(), size.height());
    TCanvas canvas(&recorder);
    window->ResultPages().DrawPowerGraph(canvas, TRect(0, 0, size.width(), size.height()), watt);

    std::vector<TRect> titles;
    std::vector<TRect> notes;
    for (const TCanvasCall& call : recorder.Of(TCanvasCall::Text)) {
        // The title must match in full, while the note may be part of a longer text, hence the
        // search within the call's text.
        if (call.text == title) {
            titles.push_back(RecordedTextBox(qt, call));
        } else if (call.text.find(note) != std::string::npos) {
            notes.push_back(RecordedTextBox(qt, call));
        }
    }
    // Exactly one of each is demanded, and fatally, because front() on an empty vector is
    // undefined.
    ASSERT_EQ(titles.size(), 1u);
    ASSERT_EQ(notes.size(), 1u);
    const TRect& t = titles.front();
    const TRect& n = notes.front();
    for (const TRect& r : {t, n}) {
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, size.width());
        EXPECT_LE(r.bottom, size.height());
    }
    // Two boxes are apart if one ends before the other begins on either axis; touching edges pass.
    // A title spanning 10..120 and a note spanning 120..300 are apart whatever their heights.
    const bool apart = t.right <= n.left || n.right <= t.left || t.bottom <= n.top ||
                       n.bottom <= t.top;
    EXPECT_TRUE(apart) << "title " << t.left << ".." << t.right << " x " << t.top << ".."
                       << t.bottom << ", note " << n.left << ".." << n.right << " x " << n.top
                       << ".." << n.bottom << " in " << size.width() << " x " << size.height();
}

// The yield page's year graph of a run of some months, run to its end, at the
// main window's opening size: beside its title ("Annual transition") a line
// names the months it holds, in the edition's words, each whole within the
// graph and apart; the graph of a whole year's run names no period.
TEST_P(YieldPageTitle, AYearGraphOfSomeMonthsNamesThemBesideTheTitle) {
    OpenInEdition("roofhouse", GetParam());
    CopyPictures();
    const auto& names = Translation::TransString();
    // The text must hold a "%s" for the month names. What follows the last one is the same for
    // every choice of months: "Run of %s only" would give " only".
    const std::string& monthsRun = Translation::Texts().CutRun.MonthsRun;
    // The words every text of the months run ends in.
    const std::string partWords = monthsRun.substr(monthsRun.rfind("%s") + 2);
    ASSERT_FALSE(partWords.empty());
    const std::string title = Translation::Texts().Watt.AnnualTransition;
    const struct {
        const char* name;
        int mode;
        std::vector<int> months;
    } cases[] = {
        {"January to March", 3, {1, 2, 3}},
        {"representative days of February and May", 2, {2, 5}},
        {"representative days of every month but December", 2,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"representative days of the whole year", 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Twatt& watt = core->GetWatt();
        watt.calcMode = c.mode;
        watt.calcYear = 2013;
        watt.intervalMinutes = 60;
        // The cases share one core, so the months of the case before must be cleared or they would
        // join this run.
        watt.monthSelected.fill(false);
        std::string monthNames;
        for (const int month : c.months) {
            watt.monthSelected[static_cast<std::size_t>(month - 1)] = true;
            // Builds the list in calendar order with ", " between names and none in front; months
            // {2, 5} give the second and fifth names joined by one comma.
            monthNames += (monthNames.empty() ? "" : ", ") + names.GetMonthName(month);
        }
        ASSERT_TRUE(core->CalculateYield(&display));
        // These runs reach their end, so any period on the graph comes from the selected months
        // and not from a stop.
        ASSERT_EQ(CutPeriodText(watt), "");
        const bool wholeYear = c.months.size() == 12;
        const std::string note = Localisation::FormatText(monthsRun, monthNames);

        auto* pages = window->findChild<QTabWidget*>(QStringLiteral("Vsmr_Page"));
        ASSERT_NE(pages, nullptr);
        window->resize(App::TMainForm::kCoverWidth, App::TMainForm::kWindowHeight);
        QWidget* sheet = window->findChild<QWidget*>(QStringLiteral("Watt_sht"));
        ASSERT_NE(sheet, nullptr);
        pages->setCurrentWidget(sheet);
        QApplication::processEvents();
        QWidget* box = window->findChild<QWidget*>(QStringLiteral("WattGraph_Pb"));
        ASSERT_NE(box, nullptr);
        const QSize size = box->size();
        ASSERT_GT(size.width(), 100);
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        TQtCanvasBackend qt(&painter);
        TMeasuredRecordingBackend recorder(&qt);
        recorder.clipRect = TRect(0, 0, size.width(), size.height());
        TCanvas canvas(&recorder);
        window->ResultPages().DrawPowerGraph(canvas, TRect(0, 0, size.width(), size.height()),
                                             watt);

        std::vector<TRect> titles;
        std::vector<TRect> notes;
        int partTexts = 0;
        for (const TCanvasCall& call : recorder.Of(TCanvasCall::Text)) {
            // Counted apart from the exact note, so that a months text with the wrong names is
            // noticed too.
            partTexts += call.text.find(partWords) != std::string::npos ? 1 : 0;
            if (call.text == title) {
                titles.push_back(RecordedTextBox(qt, call));
            } else if (call.text.find(note) != std::string::npos) {
                notes.push_back(RecordedTextBox(qt, call));
            }
        }
        ASSERT_EQ(titles.size(), 1u);
        // With all twelve months no months text may be drawn; the case ends here because the
        // checks below require one.
        if (wholeYear) {
            EXPECT_EQ(partTexts, 0);
            continue;
        }
        ASSERT_EQ(notes.size(), 1u) << note;
        // Together with the single note above, this rules out a second months text naming other
        // months.
        EXPECT_EQ(partTexts, 1);
        const TRect& t = titles.front();
        const TRect& n = notes.front();
        for (const TRect& r : {t, n}) {
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, size.width());
            EXPECT_LE(r.bottom, size.height());
        }
        const bool apart = t.right <= n.left || n.right <= t.left || t.bottom <= n.top ||
                           n.bottom <= t.top;
        EXPECT_TRUE(apart) << "title " << t.left << ".." << t.right << " x " << t.top << ".."
                           << t.bottom << ", note " << n.left << ".." << n.right << " x "
                           << n.top << ".." << n.bottom;
    }
}

// Two editions and two tests make four test runs.
INSTANTIATE_TEST_SUITE_P(Editions, YieldPageTitle, ::testing::Values("JPN", "USA"));

} // namespace

} // namespace app_ui_yieldpagetitle_test_file
