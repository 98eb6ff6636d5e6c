/*
 * Drives the form that shows the loci of a calculated run, using hand-made days, loci and pictures
 * in place of a real calculation. The fixture fills a document and a recorder, bundles them in a
 * TLocusResult, and each test builds a form from it and reads its widgets back. Switching tabs
 * moves the labels, the impact table and the legend to another day. Output goes to a recording
 * writer, so nothing is printed or written. Within a day, hits must reach the recorder before
 * CloseDay() is called for it.
 */
#include "shading/ui/zuzianimationoutputform.h"

#include "core/ui/stringgrid.h"
#include "document/kage.h"
#include "model/build.h"
#include "shading/ui/kisekihanreidlg.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace shading_ui_zuzianimationoutputform_test_file {

namespace {

using Shadow::TCalcTime;

// Saves a picture only when VSM_UI_GRAB_DIR is set, so an ordinary run leaves no files behind.
void GrabOutputForm(QWidget& w, const char* name) {
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        w.grab().save(QDir(folder).filePath(name));
    }
}

// Keeps the number of days and the recorder's address per call, which is enough to tell which run
// the form handed over.
struct TRecordingWriter : Shadow::IZuziAnimationWriter {
    void Print(const std::vector<TCalcTime>& days) override { printed.push_back(days.size()); }
    void WriteCsv(const std::vector<TCalcTime>& days,
                  const Shadow::TReflectionRecorder& recorder) override {
        written.push_back(days.size());
        recorders.push_back(&recorder);
    }
    std::vector<std::size_t> printed;
    std::vector<std::size_t> written;
    std::vector<const Shadow::TReflectionRecorder*> recorders;
};

TCalcTime Day(int month, int day, int h0, int m0, int h1, int m1, int interval) {
    return {Ttime(2020, month, day, h0, m0, 0), Ttime(2020, month, day, h1, m1, 0), interval};
}

// Times are minutes since midnight: Locus(3, 545, 30) holds 545, 575 and 605, that is 9:05, 9:35
// and 10:05.
Cad::Draw::Locus::TKiseki_1day Locus(int steps, int first, int step) {
    Cad::Draw::Locus::TKiseki_1day locus;
    locus.stepCount = steps;
    for (int i = 0; i < steps; ++i) {
        locus.times.push_back(first + i * step);
    }
    return locus;
}

QImage Picture(QColor colour) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(colour, 3));
    painter.drawEllipse(QRect(60, 40, 280, 220));
    painter.drawLine(200, 150, 330, 60);
    return image;
}

// A run of the four season days: the first without impact, the second with
// two.
class LocusOutput : public ::testing::Test {
protected:
    // The order matters: the objects enter the document first, CollectTargets() then picks them
    // up, and only after that are hits added and days closed.
    void SetUp() override {
        for (const char* name : {"east wall", "north roof"}) {
            Tbuild building;
            building.Name = name;
            building.SetReflectionCheckEnabled(true);
            document.AddObject(&building);
        }
        recorder.CollectTargets();
        days = {Day(3, 21, 4, 0, 15, 0, 30), Day(6, 21, 9, 0, 15, 0, 30),
                Day(9, 23, 9, 0, 15, 0, 30), Day(12, 22, 9, 0, 15, 0, 30)};
        for (std::size_t i = 0; i < days.size(); ++i) {
            if (i == 1) {
                // A hit carries no time of its own, so the document's clock is set before each
                // AddHit().
                document.SetTime(Ttime(2020, 6, 21, 10, 0, 0));
                recorder.AddHit(0, "north roof");
                document.SetTime(Ttime(2020, 6, 21, 11, 0, 0));
                recorder.AddHit(0, "east wall");
            }
            recorder.CloseDay(days[i]);
            // The first day gets 13 steps and the others 3, so a change of day shows in the
            // legend's line count and height.
            loci.push_back(Locus(i == 0 ? 13 : 3, 540 + 5, 30));
            pictures.push_back(Picture(i == 0 ? Qt::red : Qt::blue));
        }
    }
    Shadow::TLocusResult Result(bool reflection, int mode = 0) const {
        return {printer, reflection, mode, recorder, days, loci};
    }

    // Declared before the recorder, which is constructed from it; members are initialised in order
    // of declaration.
    Tkage document;
    Shadow::TReflectionRecorder recorder{document};
    std::vector<TCalcTime> days;
    std::vector<Cad::Draw::Locus::TKiseki_1day> loci;
    std::vector<QImage> pictures;
    bool printer = true;
    TRecordingWriter writer;
};

TEST_F(LocusOutput, OneTabPerDayWithItsImpactTable) {
    TZuziAnimationOutputForm form(nullptr, writer, Result(true), pictures);
    EXPECT_EQ(form.windowTitle(), "反射光軌跡");
    ASSERT_EQ(form.PageControl1->count(), 4);
    const char* seasons[] = {"春分", "夏至", "秋分", "冬至"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form.PageControl1->tabText(i), QString::fromUtf8(seasons[i]));
    }
    EXPECT_EQ(form.LabelDate->text(), " 3月21日");
    EXPECT_EQ(form.LabelStart->text(), "04:00");
    EXPECT_EQ(form.LabelStop->text(), "15:00");
    EXPECT_EQ(form.LabelInterval->text(), "30");
    EXPECT_EQ(form.StringGrid->Cells(1, 0), "領域名称");
    EXPECT_EQ(form.StringGrid->Cells(4, 0), "影響時間(分)");
    // A day without impact still fills its first row, with the notice in the name column and
    // dashes in the other three.
    EXPECT_EQ(form.StringGrid->Cells(1, 1), "影響領域無し");
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(form.StringGrid->Cells(c, 1), "---");
    }
    // One heading row plus thirty rows, kept even when a day has fewer intervals.
    EXPECT_EQ(form.StringGrid->RowCount(), 31);

    form.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form.LabelDate->text(), " 6月21日");
    // "east wall" comes first although "north roof" was hit an hour earlier: the rows follow the
    // order of the objects in the document, not the time of impact.
    EXPECT_EQ(form.StringGrid->Cells(1, 1), "east wall");
    EXPECT_EQ(form.StringGrid->Cells(2, 1), "11:00");
    // A single hit starts and ends at the same moment, so its interval lasts 0 minutes.
    EXPECT_EQ(form.StringGrid->Cells(4, 1), "0");
    EXPECT_EQ(form.StringGrid->Cells(1, 2), "north roof");
    EXPECT_EQ(form.StringGrid->Cells(3, 2), "10:00");
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(form.StringGrid->Cells(c, 3), "") << c;
    }
    // There is one content panel for all days; it is moved onto the page of the active tab.
    EXPECT_EQ(form.PanelContent->parentWidget(), form.PageControl1->widget(1));
    // isVisibleTo() answers for a form that has not been shown, where isVisible() would be false
    // in any case.
    EXPECT_FALSE(form.PanelNone->isVisibleTo(&form));

    form.ButtonPrintClick();
    form.ButtonCsvClick();
    // The braces make a vector with one element of value 4: one call that passed all four days,
    // whichever tab is active.
    EXPECT_EQ(writer.printed, std::vector<std::size_t>{4});
    EXPECT_EQ(writer.written, std::vector<std::size_t>{4});
    EXPECT_EQ(writer.recorders[0], &recorder);
    form.PageControl1->setCurrentIndex(1);
    form.resize(960, 640);
    GrabOutputForm(form, "zuzianimationoutputform.png");
}

// A day of more intervals than the grid's thirty rows lists every one of
// them; the next day of two shows its two and nothing of the longer day.
TEST_F(LocusOutput, EveryIntervalOfALongDayHasItsRow) {
    Tkage many;
    for (int k = 0; k < 40; ++k) {
        Tbuild building;
        building.Name = "wall " + std::to_string(k);
        building.SetReflectionCheckEnabled(true);
        many.AddObject(&building);
    }
    Shadow::TReflectionRecorder recorderOfMany{many};
    recorderOfMany.CollectTargets();
    const std::vector<TCalcTime> two = {Day(6, 21, 9, 0, 15, 0, 30), Day(9, 23, 9, 0, 15, 0, 30)};
    for (int k = 0; k < 40; ++k) {
        // Each wall is hit once, at its own minute from 09:00 to 09:39, so start and end agree and
        // each row can be told apart.
        many.SetTime(Ttime(2020, 6, 21, 9, k, 0));
        recorderOfMany.AddHit(0, "wall " + std::to_string(k));
    }
    recorderOfMany.CloseDay(two[0]);
    many.SetTime(Ttime(2020, 9, 23, 10, 0, 0));
    recorderOfMany.AddHit(0, "wall 3");
    recorderOfMany.AddHit(0, "wall 7");
    recorderOfMany.CloseDay(two[1]);
    const std::vector<Cad::Draw::Locus::TKiseki_1day> twoLoci = {Locus(3, 540, 30),
                                                                 Locus(3, 540, 30)};
    TZuziAnimationOutputForm form(nullptr, writer, {printer, true, 2, recorderOfMany, two, twoLoci},
                                  {Picture(Qt::red), Picture(Qt::blue)});
    ASSERT_EQ(form.PageControl1->count(), 2);
    // Forty intervals and the heading; the grid grows beyond its usual 31 rows.
    ASSERT_EQ(form.StringGrid->RowCount(), 41);
    for (int k = 0; k < 40; ++k) {
        char start[8];
        std::snprintf(start, sizeof start, "09:%02d", k);
        EXPECT_EQ(form.StringGrid->Cells(1, k + 1), "wall " + std::to_string(k)) << k;
        EXPECT_EQ(form.StringGrid->Cells(2, k + 1), start) << k;
        EXPECT_EQ(form.StringGrid->Cells(3, k + 1), start) << k;
        EXPECT_EQ(form.StringGrid->Cells(4, k + 1), "0") << k;
    }
    form.PageControl1->setCurrentIndex(1);
    // Back to the usual size, so the row count follows the active day in both directions.
    ASSERT_EQ(form.StringGrid->RowCount(), 31);
    EXPECT_EQ(form.StringGrid->Cells(1, 1), "wall 3");
    EXPECT_EQ(form.StringGrid->Cells(1, 2), "wall 7");
    EXPECT_EQ(form.StringGrid->Cells(2, 2), "10:00");
    // Rows 3 to 30 held walls of the longer day a moment ago and must have been blanked.
    for (int r = 3; r <= 30; ++r) {
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(form.StringGrid->Cells(c, r), "") << r << " " << c;
        }
    }
}

TEST_F(LocusOutput, LegendFollowsTheActiveDayWhileShown) {
    TZuziAnimationOutputForm form(nullptr, writer, Result(true), pictures);
    // Called directly because the test never shows the form itself.
    form.FormShow();
    TKiseki_Hanrei_dlg* legend = form.Legend();
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->pos(), QPoint(100, 100));
    EXPECT_EQ(legend->width(), 100);
    // The height is 14 per line plus 8: 13 lines give 190, 3 lines give 50 and an empty legend 8.
    EXPECT_EQ(legend->height(), 190);
    EXPECT_EQ(legend->Times().front(), 545);
    EXPECT_EQ(Shadow::LocusLegendLine(legend->Times().front()), "----  9:05");
    GrabOutputForm(*legend, "kisekihanreidlg.png");

    form.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(legend->LineCount(), 3);
    EXPECT_EQ(legend->height(), 50);
    // While the legend is hidden a change of day leaves it alone, so it keeps 3 lines; showing it
    // again brings in the 13 lines of the day now active.
    form.ButtonLegendClick();
    EXPECT_FALSE(legend->isVisible());
    form.PageControl1->setCurrentIndex(0);
    EXPECT_FALSE(legend->isVisible());
    EXPECT_EQ(legend->LineCount(), 3);
    form.ButtonLegendClick();
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->LineCount(), 13);
    EXPECT_EQ(legend->pos(), QPoint(100, 100));
    form.FormClose();
    EXPECT_FALSE(legend->isVisible());
}

TEST_F(LocusOutput, ShadowLociShowNoImpactTable) {
    // Set before Result() is called, which reads it into the result.
    printer = false;
    TZuziAnimationOutputForm form(nullptr, writer, Result(false, 1), pictures);
    EXPECT_EQ(form.windowTitle(), "影軌跡");
    // isHidden() reports an explicit hide, so it can be checked without showing the form.
    EXPECT_TRUE(form.PanelRight->isHidden());
    EXPECT_TRUE(form.ButtonCsv->isHidden());
    EXPECT_TRUE(form.ButtonOpenGrid->isHidden());
    EXPECT_FALSE(form.ButtonPrint->isEnabled());
    // In mode 1 the caption comes from the tab's position: the fourth day is 22 December, yet its
    // tab reads April.
    EXPECT_EQ(form.PageControl1->tabText(3), "4月");
}

TEST_F(LocusOutput, NoCheckedObjectShowsTheNotice) {
    Tkage empty;
    Shadow::TReflectionRecorder none(empty);
    none.CollectTargets();
    // Only two days are closed here while the days, loci and pictures hold four; two tabs are
    // expected.
    none.CloseDay(days[0]);
    none.CloseDay(days[1]);
    const Shadow::TLocusResult result{true, true, 2, none, days, loci};
    TZuziAnimationOutputForm form(nullptr, writer, result, pictures);
    ASSERT_EQ(form.PageControl1->count(), 2);
    EXPECT_EQ(form.PageControl1->tabText(1), "2");
    EXPECT_TRUE(form.StringGrid->isHidden());
    EXPECT_FALSE(form.PanelNone->isHidden());
    EXPECT_EQ(form.LabelNone->text(), "「反射光検証」チェックがONの物体がありません");
    form.ButtonCloseGridClick();
    // The panel and the button that reopens it are opposites: one is hidden exactly when the other
    // is not.
    EXPECT_TRUE(form.PanelRight->isHidden());
    EXPECT_FALSE(form.ButtonOpenGrid->isHidden());
    form.ButtonOpenGridClick();
    EXPECT_FALSE(form.PanelRight->isHidden());
    EXPECT_TRUE(form.ButtonOpenGrid->isHidden());
}

TEST_F(LocusOutput, RunWithoutDaysShowsNoTab) {
    Shadow::TReflectionRecorder none(document);
    // Named variables rather than temporaries, so they outlive the form even if the result merely
    // refers to them.
    const std::vector<TCalcTime> noDays;
    const std::vector<Cad::Draw::Locus::TKiseki_1day> noLoci;
    const Shadow::TLocusResult result{true, true, 3, none, noDays, noLoci};
    TZuziAnimationOutputForm form(nullptr, writer, result, {});
    form.FormShow();
    EXPECT_EQ(form.PageControl1->count(), 0);
    EXPECT_EQ(form.Legend()->LineCount(), 0);
    EXPECT_EQ(form.Legend()->height(), 8);
    // Hiding and showing the legend must also work when there is no active day to take times from.
    form.ButtonLegendClick();
    form.ButtonLegendClick();
    EXPECT_EQ(form.LabelDate->text(), "");
}

} // namespace

}  // namespace shading_ui_zuzianimationoutputform_test_file
