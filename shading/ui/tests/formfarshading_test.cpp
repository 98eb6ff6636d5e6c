/*
 * Drives the form that edits a horizon profile through its number edits, grid, paste, file import
 * and chart, and compares the point list, the labels and the result. The fixture supplies a site,
 * a time and a sink that records messages and answers questions, so no message waits for a user.
 * The grid and the edits work in degrees, while the horizon and the chart work in radians.
 */
#include "shading/ui/formfarshading.h"

#include "core/tests/recordingsink.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/spinedit.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/widgetdriver.h"
#include "model/setubi.h"
#include "model/sun.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <unistd.h>

namespace shading_ui_formfarshading_test_file {

namespace {

// Converts degrees for calls that take radians, such as GetElevation and ToPixel.
constexpr double kDeg = std::numbers::pi / 180.0;

// Pictures are saved only if VSM_UI_GRAB_DIR is set, so an ordinary run writes none.
void GrabFarShading(QWidget& w, const char* name) {
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        w.grab().save(QDir(folder).filePath(name));
    }
}

// Each pair is azimuth, then elevation, in degrees.
THorizon Profile(std::initializer_list<std::pair<double, double>> degrees) {
    THorizon h;
    for (const auto& [a, e] : degrees) {
        h.Insert(Angle::TDegree(a), Angle::TDegree(e));
    }
    return h;
}

class FarShadingForm : public ::testing::Test {
protected:
    // A northern site. The southern test changes the latitude before it builds its form, because
    // the azimuth range depends on it.
    void SetUp() override {
        site_.siteLatitude = 35.0;
        site_.siteLongitude = 135.0;
    }
    Tsetubi site_;
    Ttime time_{2020, 5, 1, 12, 0, 0};
    TRecordingSink sink_;
};

TEST_F(FarShadingForm, ListGridAndOkHandTheProfileBack) {
    TFormFarShading form(nullptr, nullptr, &site_, time_, true);
    form.SetHorizon(Profile({{90, 30}, {180, 10}}));
    // The header and 100 rows, although there are just two points.
    EXPECT_EQ(form.Grid->RowCount(), 101);
    // Cells takes the column first: column 0 is the row number, 1 the azimuth and 2 the elevation.
    EXPECT_EQ(form.Grid->Cells(1, 1), "90.00");
    EXPECT_EQ(form.Grid->Cells(2, 2), "10.00");
    EXPECT_EQ(form.Grid->Cells(0, 100), "100");
    EXPECT_EQ(form.Lbl_TotalNumber->text(), "2");

    // 90 degrees is already in the profile, so the add is refused with a message and the count
    // stays at 2.
    form.JvSEdit_Azimuth->SetValue(90.0);
    form.JvSEdit_Elevation->SetValue(5.0);
    form.Btn_AddClick();
    ASSERT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(sink_.Shown()[0].text, "方位角の値が重複しています");
    EXPECT_EQ(form.Edit().Count(), 2u);
    // Only the azimuth is changed; the elevation of 5 from the refused add is still in its edit
    // and goes in with 270.
    form.JvSEdit_Azimuth->SetValue(270.0);
    form.Btn_AddClick();
    EXPECT_EQ(form.Edit().Count(), 3u);
    // A successful add sets the azimuth edit back to 0.
    EXPECT_EQ(form.JvSEdit_Azimuth->Value(), 0.0);

    form.Btn_OKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Horizon().Count(), 3u);
    EXPECT_NEAR(form.Horizon().GetElevation(270 * kDeg), 5 * kDeg, 1e-12);
}

TEST_F(FarShadingForm, ResetAndRangeAskFirst) {
    TFormFarShading form(nullptr, nullptr, &site_, time_, true);
    // An empty profile has nothing to lose, so no question comes.
    form.Btn_ResetClick();
    EXPECT_TRUE(sink_.Shown().empty());
    form.SetHorizon(Profile({{5, 1}, {20, 2}, {350, 3}}));
    // A range without points asks nothing.
    form.JvSpinEditBegin->SetValue(100);
    form.JvSpinEditEnd->SetValue(200);
    form.ButtonRemoveRangeClick();
    EXPECT_TRUE(sink_.Shown().empty());
    // Swapped to 10..350; No keeps the points.
    form.JvSpinEditBegin->SetValue(350);
    form.JvSpinEditEnd->SetValue(10);
    // The answer is set before the click, because the question is asked and answered inside that
    // call.
    sink_.Answer(Message::mrNo);
    form.ButtonRemoveRangeClick();
    // The edits keep the swapped order even though the answer was No.
    EXPECT_EQ(form.JvSpinEditBegin->Value(), 10.0);
    EXPECT_EQ(form.JvSpinEditEnd->Value(), 350.0);
    EXPECT_EQ(form.Edit().Count(), 3u);
    sink_.Answer(Message::mrYes);
    form.ButtonRemoveRangeClick();
    // Both ends belong to the range: 10 to 350 takes 20 and 350 and leaves 5.
    EXPECT_EQ(form.Edit().Count(), 1u);
    ASSERT_EQ(sink_.Shown().size(), 2u);
    EXPECT_EQ(sink_.Shown()[1].text, "範囲内の座標を削除してよろしいですか？");

    // The reset is confirmed with OK or Cancel, where the range uses Yes or No.
    sink_.Answer(Message::mrCancel);
    form.Btn_ResetClick();
    EXPECT_EQ(form.Edit().Count(), 1u);
    sink_.Answer(Message::mrOk);
    form.Btn_ResetClick();
    EXPECT_EQ(form.Edit().Count(), 0u);
    EXPECT_EQ(form.Lbl_TotalNumber->text(), "0");
}

TEST_F(FarShadingForm, PasteAndGridRows) {
    TFormFarShading form(nullptr, nullptr, &site_, time_, true);
    std::string text;
    // 100 different azimuths, 0 to 297 in steps of 3.
    for (int i = 0; i < 100; ++i) {
        text += std::to_string(i * 3) + ",2\n";
    }
    form.PasteText(text);
    // The header, 100 points and one row more, so a full list still has a free row.
    EXPECT_EQ(form.Grid->RowCount(), 102);
    form.PasteText("abc,1\n");
    // A text without a readable point leaves the old profile in place.
    EXPECT_EQ(form.Edit().Count(), 100u);
    // A comma or a space may separate the numbers. The two points replace the hundred, and the
    // grid shrinks back to 101 rows.
    form.PasteText("10,5\n20 7\n");
    EXPECT_EQ(form.Grid->RowCount(), 101);
    EXPECT_EQ(form.Grid->Cells(2, 2), "7.00");
}

TEST_F(FarShadingForm, ImportReportsUnreadableFiles) {
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("vsm_farform_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::string survey = "begin data\nA,B,C\n";
    // One line for each whole degree, 0 to 359.
    for (int i = 0; i < 360; ++i) {
        survey += std::to_string(i) + ",0,6\n";
    }
    const std::string good = (root / "good.csv").string();
    const std::string bad = (root / "x.txt").string();
    std::ofstream(good) << survey;
    // Both files hold the same text, so only the extension makes the difference between them.
    std::ofstream(bad) << survey;

    TFormFarShading form(nullptr, nullptr, &site_, time_, true);
    form.SetHorizon(Profile({{45, 6}}));
    // Enter on an empty text or a missing name changes nothing, silently.
    form.JvFilenameEdit->setText("");
    TestDriver::Key(form.JvFilenameEdit, Qt::Key_Return);
    form.ImportFiles((root / "none.csv").string());
    EXPECT_EQ(form.Edit().Count(), 1u);
    EXPECT_TRUE(sink_.Shown().empty());

    form.ImportFiles(bad);
    // The failed import keeps the old point and gives one message.
    EXPECT_EQ(form.Edit().Count(), 1u);
    ASSERT_EQ(sink_.Shown().size(), 1u);

    form.JvFilenameEditAfterDialog({good, bad}, true);
    // Each name is put in quotes with a space between them, so a path that contains spaces stays
    // in one piece.
    EXPECT_EQ(form.JvFilenameEdit->text().toStdString(), "\"" + good + "\" \"" + bad + "\"");
    // The readable file is taken in although the other one of the same choice fails.
    EXPECT_EQ(form.Edit().Count(), 360u);
    EXPECT_EQ(form.Grid->RowCount(), 362);
    ASSERT_EQ(sink_.Shown().size(), 2u);
    const std::string shown = sink_.Shown()[1].text;
    // The message ends with a line break and the path of the failed file, hence the tail of
    // bad.size() + 1 characters.
    EXPECT_EQ(shown.substr(shown.size() - bad.size() - 1), "\n" + bad);
    EXPECT_EQ(sink_.Shown()[1].type, Message::mtError);
    std::filesystem::remove_all(root);
}

TEST_F(FarShadingForm, EnterInAFieldAddsNoPoint) {
    // Shown, as the user has it: Qt then makes the first button of the focus
    // chain that takes Enter the dialog's default.
    TFormFarShading form(nullptr, nullptr, &site_, time_, true);
    form.SetHorizon(Profile({{45, 6}}));
    form.show();
    QApplication::processEvents();
    // 200 and 7 would make a valid new point, so an Enter that reached the add button would raise
    // the count to 2.
    form.JvSEdit_Azimuth->SetValue(200.0);
    form.JvSEdit_Elevation->SetValue(7.0);
    const QList<QLineEdit*> fields = form.findChildren<QLineEdit*>();
    // Makes sure that the search found the fields; with an empty list the loop would pass without
    // checking anything.
    ASSERT_GE(fields.size(), 5);
    for (QLineEdit* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString() + " in " +
                     (field->parentWidget() ? field->parentWidget()->objectName().toStdString()
                                            : std::string()));
        field->setFocus();
        TestDriver::Key(field, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(form.Edit().Count(), 1u);
        // Enter must not press OK or Cancel either, which would close the form.
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_TRUE(sink_.Shown().empty());
    form.hide();
}

TEST_F(FarShadingForm, ChartMouseAddsMovesAndPaints) {
    TFormFarShading form(nullptr, nullptr, &site_, time_, true);
    form.SetHorizon(Profile({{90, 30}}));
    // The form is laid out before any pixel is computed, because ToPixel depends on the size of
    // the chart.
    form.show();
    QApplication::processEvents();
    const auto& chart = form.Chart();
    const FarShading::TPixel p = chart.ToPixel(90 * kDeg, 30 * kDeg);
    // One pixel beside the point still counts as on it. HoveredPoint counts from 0, the label from
    // 1.
    form.ChartMove(p.x + 1, p.y);
    EXPECT_EQ(form.HoveredPoint(), 0);
    EXPECT_EQ(form.Lbl_Number->text(), "1");
    EXPECT_EQ(form.Lbl_XPos->text(), "90.00");
    // Two pixels from the azimuth of an existing point is too close and adds nothing; the click at
    // three pixels further down adds one.
    form.ChartLeftClick(p.x + 2, 40);
    EXPECT_EQ(form.Edit().Count(), 1u);
    GrabFarShading(form, "farshading_one_point.png");
    const QImage flat = form.dkFrameMousing->grab().toImage();
    // One point: a flat yellow area at 30 degrees over the whole width.
    const int y = chart.ToPixel(0, 20 * kDeg).y;
    for (int x : {3, chart.Width() / 2 + 7, chart.Width() - 4}) {
        EXPECT_EQ(flat.pixelColor(x, y), QColor(255, 255, 0)) << x;
    }
    // 40 degrees lies above the profile of 30, so the background colour shows.
    EXPECT_EQ(flat.pixelColor(3, chart.ToPixel(0, 40 * kDeg).y), QColor(172, 255, 255));

    form.ChartLeftClick(p.x + 3, 40);
    EXPECT_EQ(form.Edit().Count(), 2u);
    form.ChartMove(p.x, p.y);
    ASSERT_EQ(form.HoveredPoint(), 0);
    // Dragged past the right edge and above the top: the azimuth stops kMinimumGap before the next
    // point, and the elevation stops at 90 degrees.
    form.ChartDragging(chart.Width() - 1, -20);
    EXPECT_DOUBLE_EQ(form.Edit().Point(0).first,
                     form.Edit().Point(1).first - FarShading::TFarShadingEdit::kMinimumGap);
    EXPECT_EQ(form.Edit().Point(0).second, std::numbers::pi / 2);
    EXPECT_EQ(form.Grid->Cells(2, 1), "90.00");
    form.ChartDragEnd(chart.Width() - 1, -20);
    // The right click in the corner is on no point, so the delete command finds nothing to remove.
    form.ChartRightClick(0, 0);
    form.ActionMouseDeleteExecute();
    EXPECT_EQ(form.Edit().Count(), 2u);

    form.SetHorizon(Profile({{20, 5}, {60, 25}, {100, 12}, {150, 3}, {230, 18}, {300, 8}}));
    form.resize(form.width() + 120, form.height() + 60);
    QApplication::processEvents();
    // The chart must follow the resized frame, or mouse positions and drawing would no longer
    // agree.
    EXPECT_EQ(form.Chart().Width(), form.dkFrameMousing->width());
    GrabFarShading(form, "farshading_profile.png");
}

TEST_F(FarShadingForm, SouthernSiteCentresOnNorth) {
    site_.siteLatitude = -35.0;
    TFormFarShading form(nullptr, nullptr, &site_, time_, false);
    // South of the equator the azimuths run from -180, with north at 0 in the middle.
    EXPECT_EQ(form.JvSEdit_Azimuth->minimum(), -180.0);
    EXPECT_EQ(form.JvSEdit_Azimuth->maximum(), 179.99);
    form.SetHorizon(Profile({{270, 10}, {30, 4}}));
    // 270 is shown as -90 and therefore comes before 30.
    EXPECT_EQ(form.Grid->Cells(1, 1), "-90.00");
    // -30 to 30 runs across north without a swap and takes the point at 30, leaving the one at
    // -90.
    form.JvSpinEditBegin->SetValue(-30);
    form.JvSpinEditEnd->SetValue(30);
    sink_.Answer(Message::mrYes);
    form.ButtonRemoveRangeClick();
    EXPECT_EQ(form.Edit().Count(), 1u);
    form.show();
    QApplication::processEvents();
    // The last constructor argument was false, which hides the file panel. The form is shown
    // first, since a child of a hidden window is never visible.
    EXPECT_FALSE(form.PanelHorizonFile->isVisible());
    GrabFarShading(form, "farshading_southern.png");
}

TEST_F(FarShadingForm, HorizonCommandCopiesTheProfileOnOkOnly) {
    Tsun sun;
    sun.Horizon = Profile({{45, 6}});
    // Cancel goes first: it has to leave the single point with which the OK round then starts.
    for (bool ok : {false, true}) {
        // The driver has to exist before the call, because EditSunHorizon returns only after the
        // dialog has closed.
        TestDriver::TModalDriver driver([&](QWidget* modal) {
            auto* form = dynamic_cast<TFormFarShading*>(modal);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->Edit().Count(), 1u);
            form->PasteText("10,5\n20,7\n");
            (ok ? form->Btn_OK : form->Btn_Cancel)->click();
        });
        EXPECT_EQ(EditSunHorizon(nullptr, sun, site_, time_), ok);
        EXPECT_EQ(sun.Horizon.Count(), ok ? 2u : 1u);
    }
    EXPECT_NEAR(sun.Horizon.GetElevation(20 * kDeg), 7 * kDeg, 1e-12);
}

} // namespace

}  // namespace shading_ui_formfarshading_test_file
