#include "yield/ui/arbitrarilycapacityfrm.h"
#include "yield/ui/controlpatternfrm.h"
#include "yield/ui/gridcalendar.h"
#include "yield/ui/repeatschedulefrm.h"

#include "core/palette.h"
#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "yield/outputpowercontrol.h"
#include "yield/ui/patternchartview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yield_ui_outputcontrolforms_ui_test_file {

using namespace PowerControl;

class EditionLocale {
public:
    explicit EditionLocale(const char* code) : saved_(Platform::ActiveLocale()) {
        Platform::SetActiveLocale(code);
    }
    ~EditionLocale() { Platform::SetActiveLocale(saved_); }

private:
    std::string saved_;
};

QColor AsQColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

TEST(GridCalendar, PaintsJune2016WithTheScheduledColours) {
    TOutputPowerControl control;
    std::vector<TPattern> patterns;
    control.GetPatterns(patterns);
    for (int id = 1; id <= 2; ++id) {
        TPattern p;
        p.Id = id;
        p.Color = SeriesColorLight(id);
        patterns.push_back(p);
    }
    control.SetPatterns(patterns);
    control.SetPatternIdOfDay(Ttime(2016, 6, 1, 0, 0, 0), 1);
    control.SetPatternIdOfDay(Ttime(2016, 6, 15, 0, 0, 0), 2);
    control.SetPatternIdOfDay(Ttime(2016, 6, 30, 0, 0, 0), 1);

    TGridCalendar calendar(nullptr, &control);
    calendar.resize(706, 356);
    calendar.SetStartOfWeek(7);
    calendar.Layout().SetCalendarDate(2016, 6, 10);
    int changes = 0;
    calendar.OnChange = [&] { ++changes; };
    const QImage image = calendar.grab().toImage();
    UiGrab::Save(image, "gridcalendar_june2016.png");
    EXPECT_EQ(calendar.Layout().ColumnWidth(), 100);
    EXPECT_EQ(calendar.Layout().RowHeight(), 50);

    auto centre = [&](int col, int row) {
        return calendar.CellRect(col, row).center() + QPoint(0, 15);
    };
    EXPECT_EQ(image.pixelColor(centre(3, 1)), AsQColor(SeriesColorLight(1))); // 1 June
    EXPECT_EQ(image.pixelColor(centre(3, 3)), AsQColor(SeriesColorLight(2))); // 15 June
    EXPECT_EQ(image.pixelColor(centre(4, 5)), AsQColor(SeriesColorLight(1))); // 30 June
    EXPECT_EQ(image.pixelColor(centre(4, 1)), QColor(Qt::white));             // 2 June: none
    EXPECT_EQ(calendar.GetCellText(3, 1), "1");
    EXPECT_EQ(calendar.GetCellText(0, 0), "Sun");

    // A click on 23 June makes it the day; the schedule is not touched.
    const QPoint at = calendar.CellRect(4, 4).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), calendar.mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&calendar, &press);
    EXPECT_EQ(calendar.GetDateElement(CalendarLayout::Day), 23);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(control.GetPatternIdOfDay(Ttime(2016, 6, 23, 0, 0, 0)), 0);
}

TEST(FormArbitrarilyCapacity, ShowsTheListAndAsksAboutGaps) {
    TRecordingSink sink;
    {
        TFormArbitrarilyCapacity form(nullptr, {5.0, -1.0, 4.5});
        EXPECT_EQ(form.StringGrid->Cells(1, 1), "5.00");
        EXPECT_EQ(form.StringGrid->Cells(1, 2), "");
        EXPECT_EQ(form.StringGrid->Cells(1, 3), "4.50");
        EXPECT_EQ(form.StringGrid->Cells(0, 400), "400");
        UiGrab::Save(form.grab(), "formarbitrarilycapacity.png");

        // No: the dialog stays open and hands out nothing.
        sink.Answer(Message::mrNo);
        form.ButtonOkClick();
        EXPECT_EQ(form.result(), 0);
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_NE(sink.Shown()[0].text.find("PCS3"), std::string::npos);
        EXPECT_EQ(sink.Shown()[0].type, Message::mtConfirmation);
        // Yes: three entries, the blank one -1.
        sink.Answer(Message::mrYes);
        form.ButtonOkClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        std::vector<double> out;
        form.GetCapacities(out);
        EXPECT_EQ(out, (std::vector<double>{5.0, -1.0, 4.5}));
    }
    {
        // An entry is checked when its cell is left: rounded, or the old text back.
        TFormArbitrarilyCapacity form(nullptr, {});
        form.StringGrid->setCurrentCell(1, 1);
        form.StringGrid->SetCells(1, 1, "12.345");
        form.StringGrid->setCurrentCell(2, 1);
        EXPECT_EQ(form.StringGrid->Cells(1, 1), "12.35");
        form.StringGrid->SetCells(1, 2, "1000001");
        form.StringGrid->setCurrentCell(3, 1);
        EXPECT_EQ(form.StringGrid->Cells(1, 2), "");
        const size_t before = sink.Shown().size();
        form.ButtonOkClick();
        EXPECT_EQ(sink.Shown().size(), before);
        std::vector<double> out;
        form.GetCapacities(out);
        EXPECT_EQ(out, (std::vector<double>{12.35}));
    }
}

TEST(FormRepeatSchedule, OffersThreePeriodsWithinTheDaysYear) {
    EditionLocale japanese("JPN");
    TRecordingSink sink;
    // 5 October 2016 is a Wednesday.
    TFormRepeatSchedule form(nullptr, "パターン 2", Ttime(2016, 10, 5, 0, 0, 0));
    ASSERT_EQ(form.ComboBoxPeriod->count(), 3);
    EXPECT_EQ(form.ComboBoxPeriod->itemText(0).toStdString(), "毎日");
    EXPECT_EQ(form.ComboBoxPeriod->itemText(1).toStdString(), "毎週 (水曜日)");
    EXPECT_EQ(form.ComboBoxPeriod->itemText(2).toStdString(), "毎月 (05日)");
    EXPECT_EQ(form.ComboBoxPeriod->currentIndex(), 2);
    EXPECT_EQ(form.windowTitle().toStdString(), "パターン 2 10月05日 (水曜日)");
    EXPECT_EQ(form.DateTimePickerStart->minimumDate(), QDate(2016, 1, 1));
    EXPECT_EQ(form.DateTimePickerEnd->maximumDate(), QDate(2016, 12, 31));
    form.DateTimePickerEnd->setDate(QDate(2017, 3, 1));
    EXPECT_EQ(form.DateTimePickerEnd->date(), QDate(2016, 12, 31));
    UiGrab::Save(form.grab(), "formrepeatschedule.png");

    form.DateTimePickerStart->setDate(QDate(2016, 11, 1));
    form.DateTimePickerEnd->setDate(QDate(2016, 10, 31));
    form.ButtonOkClick();
    EXPECT_EQ(form.result(), 0);
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text,
              Translation::TransString().GetVesmiraIni()->OutputPowerControl.ErrMsgRepeat);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);

    form.DateTimePickerEnd->setDate(QDate(2016, 11, 1));
    form.ComboBoxPeriod->setCurrentIndex(1);
    form.ButtonOkClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.PeriodKind(), TFormRepeatSchedule::Weekly);
    EXPECT_EQ(form.StartDate().GetTotalSeconds(), Ttime(2016, 11, 1, 0, 0, 0).GetTotalSeconds());
    EXPECT_EQ(form.EndDate().GetTotalSeconds(), Ttime(2016, 11, 1, 0, 0, 0).GetTotalSeconds());
}

TEST(FormControlPattern, EditsACopyOfThePatterns) {
    TRecordingSink sink;
    TPattern none;
    none.Color = kNonePatternColor;
    const std::vector<TPattern> original{none};
    TFormControlPattern form(nullptr, 0, original);
    ASSERT_EQ(form.ComboBoxName->count(), 1);
    EXPECT_EQ(form.ComboBoxName->currentText(), "1");
    EXPECT_TRUE(form.CheckBoxAll->isChecked());
    EXPECT_EQ(form.JvStringGridPattern->RowCount(), 49);
    EXPECT_EQ(form.JvStringGridPattern->Cells(0, 25), "12:00\xEF\xBD\x9E");

    // 0 % from noon on, then a refused rate.
    form.JvStringGridPatternGetEditText(25);
    form.JvStringGridPatternExitCell(25, "0");
    EXPECT_EQ(form.JvStringGridPattern->Cells(1, 25), "0");
    form.JvStringGridPatternGetEditText(26);
    form.JvStringGridPatternExitCell(26, "101");
    EXPECT_EQ(form.JvStringGridPattern->Cells(1, 26), "");
    EXPECT_EQ(form.Patterns()[1].GetPointCount(), 2);
    EXPECT_EQ(form.Chart->Chart().points.back().second, 0.0);

    form.ButtonAddClick();
    EXPECT_EQ(form.ComboBoxName->count(), 2);
    EXPECT_EQ(form.ComboBoxName->currentText(), "2");
    form.ComboBoxName->setCurrentIndex(0);
    form.CheckBoxAll->click();
    EXPECT_EQ(form.JvStringGridPattern->RowCount(), 3);
    EXPECT_EQ(form.JvStringGridPattern->Cells(0, 2), "12:00\xEF\xBD\x9E");
    UiGrab::Save(form.grab(), "formcontrolpattern.png");
    EXPECT_TRUE(sink.Shown().empty());
    EXPECT_EQ(original.size(), 1u);
}

} // namespace yield_ui_outputcontrolforms_ui_test_file
