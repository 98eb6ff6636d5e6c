/*
 * Runs the output-control forms without a user: the calendar grid, the capacity list, the repeat
 * question, the pattern editor and the settings form that ties them together. Messages go to a
 * TRecordingSink, which records what was shown and gives the answer set beforehand; file and modal
 * dialogs are replaced through the hooks AskSavePath, AskOpenPath and RunModal. Many handlers are
 * called directly after a control has been set. A result of 0 means the form has not been closed.
 * Qt's cell calls take row before column, the grid's Cells and SetCells column before row.
 */
#include "yield/ui/arbitrarilycapacityfrm.h"
#include "yield/ui/controlpatternfrm.h"
#include "yield/ui/gridcalendar.h"
#include "yield/ui/outputpowercontrolfrm.h"
#include "yield/ui/repeatschedulefrm.h"

#include "core/inputcheck.h"
#include "core/palette.h"
#include "core/ui/qtcanvas.h"
#include "core/tests/recordingsink.h"
#include "core/textutil.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/tests/widgetdriver.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "yield/controlschedule.h"
#include "yield/outputpowercontrol.h"
#include "yield/ui/patternchartview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yield_ui_outputcontrolforms_ui_test_file {

using namespace PowerControl;

// Switches the active locale for one scope. The destructor brings back the saved one even when a
// failed ASSERT leaves the test early, so later tests do not inherit the language.
class EditionLocale {
public:
    explicit EditionLocale(const char* code) : saved_(Platform::ActiveLocale()) {
        Platform::SetActiveLocale(code);
    }
    ~EditionLocale() { Platform::SetActiveLocale(saved_); }

private:
    std::string saved_;
};

// TColor holds red in its lowest byte and blue in the third: 0xFF8040 gives red 0x40, green 0x80
// and blue 0xFF.
QColor AsQColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

TEST(GridCalendar, PaintsJune2016WithTheScheduledColours) {
    TOutputPowerControl control;
    std::vector<TPattern> patterns;
    // SetPatterns takes the whole list, so the new patterns are appended to the one the control
    // already has.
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
    // This size gives columns of 100 and rows of 50: seven weekdays across, and a heading row with
    // six week rows down.
    calendar.resize(706, 356);
    // 7 puts Sunday in column 0. 1 June 2016 is a Wednesday, so it lands in column 3 of row 1, 15
    // June two rows below it, and 30 June in column 4 of row 5.
    calendar.SetStartOfWeek(7);
    calendar.Layout().SetCalendarDate(2016, 6, 10);
    int changes = 0;
    calendar.OnChange = [&] { ++changes; };
    const QImage image = calendar.grab().toImage();
    UiGrab::Save(image, "gridcalendar_june2016.png");
    EXPECT_EQ(calendar.Layout().ColumnWidth(), 100);
    EXPECT_EQ(calendar.Layout().RowHeight(), 50);

    // The probe lies 15 pixels below the middle, still inside a row 50 high, so it reads the
    // cell's fill away from its centre.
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
    // The click reports one change, and 23 June still answers 0, the value of a day without an
    // entry.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(control.GetPatternIdOfDay(Ttime(2016, 6, 23, 0, 0, 0)), 0);
}

TEST(FormArbitrarilyCapacity, ShowsTheListAndAsksAboutGaps) {
    TRecordingSink sink;
    {
        // -1 stands for an entry without a value and shows as an empty cell.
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
        // The cell has to be current before its text is set, because the check runs when the
        // current cell moves on.
        form.StringGrid->setCurrentCell(1, 1);
        form.StringGrid->SetCells(1, 1, "12.345");
        form.StringGrid->setCurrentCell(2, 1);
        EXPECT_EQ(form.StringGrid->Cells(1, 1), "12.35");
        form.StringGrid->SetCells(1, 2, "1000001");
        form.StringGrid->setCurrentCell(3, 1);
        EXPECT_EQ(form.StringGrid->Cells(1, 2), "");
        // The refusal says why, once the cell change is over.
        const size_t before = sink.Shown().size();
        QApplication::processEvents();
        ASSERT_EQ(sink.Shown().size(), before + 1);
        EXPECT_EQ(sink.Shown().back().type, Message::mtError);
        EXPECT_NE(sink.Shown().back().text.find("PCS2"), std::string::npos);
        // A refusal at OK keeps the dialog open with the old text.
        form.StringGrid->SetCells(1, 3, "2000000");
        form.ButtonOkClick();
        EXPECT_EQ(form.result(), 0);
        EXPECT_EQ(form.StringGrid->Cells(1, 3), "");
        QApplication::processEvents();
        EXPECT_EQ(sink.Shown().size(), before + 2);
        form.ButtonOkClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        std::vector<double> out;
        form.GetCapacities(out);
        // Trailing empty rows are not part of the result: one value gives a list of one.
        EXPECT_EQ(out, (std::vector<double>{12.35}));
    }
}

// Digits typed into the output-control grids arrive whole, the first key
// included: the capacity list and the control pattern's rates.
TEST(OutputControlGrids, DigitsTypedIntoTheCellsArriveWhole) {
    TRecordingSink sink;
    {
        TFormArbitrarilyCapacity form(nullptr, {5.0});
        TestDriver::Activate(&form);
        TestDriver::TypeIntoCell(form.StringGrid, 1, 1, QStringLiteral("12"));
        form.StringGrid->setCurrentCell(2, 1); // leaving the cell checks it
        EXPECT_EQ(form.StringGrid->Cells(1, 1), "12.00");
    }
    {
        // The open editor is yellow while its text would be refused.
        TFormArbitrarilyCapacity capacity(nullptr, {5.0});
        TPattern none;
        none.Color = kNonePatternColor;
        TFormControlPattern pattern(nullptr, 0, {none});
        struct TCase {
            TStringGrid* grid;
            int row;
            const char* refused;
            const char* taken;
        };
        // Each grid is tried one step above its limit and at the limit, which is still accepted:
        // 1000000 for a capacity, 100 for a rate.
        for (const TCase& c : {TCase{capacity.StringGrid, 1, "1000001", "1000000"},
                               TCase{pattern.JvStringGridPattern, 25, "101", "100"}}) {
            TestDriver::Activate(c.grid->window());
            c.grid->setCurrentCell(c.row, 1);
            c.grid->editItem(c.grid->item(c.row, 1));
            auto* editor = qobject_cast<QLineEdit*>(c.grid->window()->focusWidget());
            ASSERT_NE(editor, nullptr) << c.refused;
            // The palette is read anew at each call, since the colour changes with the text.
            const auto base = [editor] { return FromQColor(editor->palette().color(QPalette::Base)); };
            editor->setText(QString::fromUtf8(c.refused));
            EXPECT_EQ(base(), InputErrorColor) << c.refused;
            editor->setText(QString::fromUtf8(c.taken));
            EXPECT_EQ(base(), InputValidColor) << c.taken;
        }
    }
    {
        // The editor gets a list with pattern 0 alone and makes pattern 1 itself, which is why
        // Patterns()[1] can be read below.
        TPattern none;
        none.Color = kNonePatternColor;
        TFormControlPattern form(nullptr, 0, {none});
        TestDriver::Activate(&form);
        TestDriver::TypeIntoCell(form.JvStringGridPattern, 1, 25, QStringLiteral("12"));
        form.JvStringGridPattern->setCurrentCell(26, 1);
        EXPECT_EQ(form.JvStringGridPattern->Cells(1, 25), "12");
        // The two points are the one at the first time of the day and the new one at 12:00.
        EXPECT_EQ(form.Patterns()[1].GetPointCount(), 2);
    }
}

TEST(FormRepeatSchedule, OffersThreePeriodsWithinTheDaysYear) {
    // The expected texts are Japanese, so the locale is set before the form builds its captions.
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
    // The picker's range ends with the day's year, so a date in 2017 is drawn back to 31 December
    // 2016.
    form.DateTimePickerEnd->setDate(QDate(2017, 3, 1));
    EXPECT_EQ(form.DateTimePickerEnd->date(), QDate(2016, 12, 31));
    UiGrab::Save(form.grab(), "formrepeatschedule.png");

    // A start one day after the end is refused, and the form stays open.
    form.DateTimePickerStart->setDate(QDate(2016, 11, 1));
    form.DateTimePickerEnd->setDate(QDate(2016, 10, 31));
    form.ButtonOkClick();
    EXPECT_EQ(form.result(), 0);
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text,
              Translation::TransString().GetVesmiraIni()->OutputPowerControl.ErrMsgRepeat);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);

    // The same day as start and end is accepted, a period of one day.
    form.DateTimePickerEnd->setDate(QDate(2016, 11, 1));
    form.ComboBoxPeriod->setCurrentIndex(1);
    form.ButtonOkClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The list index chosen above, 1, is also the value of Weekly: the entries stand in the order
    // of TPeriodKind.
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
    // One heading row and 48 half hours: row r starts at (r - 1) * 30 minutes, so row 25 is minute
    // 720, 12:00.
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
    // The refusals say why: a rate out of range, the first time's rate removed.
    form.JvStringGridPatternGetEditText(1);
    form.JvStringGridPatternExitCell(1, "");
    // Both refusals are queued, so they reach the sink only once events are processed.
    QApplication::processEvents();
    ASSERT_EQ(sink.Shown().size(), 2u);
    const auto& texts = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
    EXPECT_EQ(sink.Shown()[0].text, texts.RateRefused);
    EXPECT_EQ(sink.Shown()[1].text, texts.FirstRateRequired);
    EXPECT_EQ(form.Chart->Chart().points.back().second, 0.0);

    form.ButtonAddClick();
    EXPECT_EQ(form.ComboBoxName->count(), 2);
    EXPECT_EQ(form.ComboBoxName->currentText(), "2");
    form.ComboBoxName->setCurrentIndex(0);
    form.CheckBoxAll->click();
    // Without the full list the grid shows the points alone: the heading, the first time and
    // 12:00.
    EXPECT_EQ(form.JvStringGridPattern->RowCount(), 3);
    EXPECT_EQ(form.JvStringGridPattern->Cells(0, 2), "12:00\xEF\xBD\x9E");
    UiGrab::Save(form.grab(), "formcontrolpattern.png");
    EXPECT_EQ(sink.Shown().size(), 2u);
    // The caller's list still has its one entry although the form now holds two named patterns.
    EXPECT_EQ(original.size(), 1u);
}

// A control switched on for the given year, with two patterns that change at 10:00, to 50 for
// pattern 1 and to 0 for pattern 2. No day has been given either of them yet.
TOutputPowerControl ControlWithPatterns(int year) {
    TOutputPowerControl control;
    control.SetReferenceYear(year);
    control.Enabled = true;
    std::vector<TPattern> patterns;
    control.GetPatterns(patterns);
    for (int id = 1; id <= 2; ++id) {
        TPattern p;
        p.Id = id;
        p.Color = SeriesColorLight(id);
        p.SetRate(PatternTimeOf(10, 0), id == 1 ? 50.0 : 0.0);
        patterns.push_back(p);
    }
    control.SetPatterns(patterns);
    return control;
}

// A click at the centre of a calendar cell.
void ClickCell(TFormOutputPowerControlSetting& form, int col, int row) {
    // The form's handler gets a position inside the calendar directly; no mouse event is sent, so
    // the calendar's own press handling takes no part.
    const QPoint at = form.Calendar->CellRect(col, row).center();
    form.CalendarMouseDown(at.x(), at.y());
}

// Expected texts are read from the translation in force instead of being spelled out, so the
// checks do not depend on the active language.
const auto& OcpStrings() {
    return Translation::TransString().GetVesmiraIni()->OutputPowerControl;
}

TEST(FormOutputPowerControlSetting, YearsMonthsAndTheSelectedDay) {
    TRecordingSink sink;
    {
        TOutputPowerControl zero;
        // With a reference year of 0 the form opens in the current year.
        zero.SetReferenceYear(0);
        TFormOutputPowerControlSetting fresh(
            nullptr, [] { return false; }, zero);
        EXPECT_EQ(fresh.DisplayedYear(), Ttime(Ttime::Now()).GetYear());
    }
    // 1960 lies before the first year of the list. The box shows 1970 instead, while the form
    // still reports 1960.
    TOutputPowerControl outside = ControlWithPatterns(1960);
    TFormOutputPowerControlSetting form(
        nullptr, [] { return false; }, outside);
    EXPECT_EQ(form.ComboBoxYear->currentText(), "1970");
    EXPECT_EQ(form.ComboBoxYear->count(), kLastCalendarYear - kFirstCalendarYear + 1);
    EXPECT_EQ(form.DisplayedYear(), 1960);

    TFormOutputPowerControlSetting f(
        nullptr, [] { return false; }, ControlWithPatterns(2024));
    EXPECT_EQ(f.ComboBoxYear->currentText(), "2024");
    EXPECT_FALSE(f.ButtonMonthBack->isEnabled());
    EXPECT_TRUE(f.ButtonMonthForward->isEnabled());
    f.ButtonMonthForwardClick();
    EXPECT_EQ(f.DisplayedMonth(), 2);
    EXPECT_EQ(f.ComboBoxMonth->currentIndex(), 1);
    // 29 February 2024 (Thursday; 1 February is a Thursday: column 4, row 1).
    EXPECT_EQ(f.Calendar->GetCellText(4, 5), "29");
    ClickCell(f, 4, 5);
    EXPECT_EQ(f.SelectedDay().GetDay(), 29);
    EXPECT_EQ(f.ComboBoxPatternName->currentText().toStdString(), OcpStrings().None);
    // Index 0 is the entry for no pattern, so index 2 is pattern 2.
    f.ComboBoxPatternName->setCurrentIndex(2);
    f.ComboBoxPatternNameChange();
    // The schedule goes by month and day: the entry made in 2024 is found with a date in 2016.
    // Both years have a 29 February.
    EXPECT_EQ(f.GetOutputPowerControl().GetPatternIdOfDay(Ttime(2016, 2, 29, 0, 0, 0)), 2);

    // The weekday row shows the no-day state.
    ClickCell(f, 2, 0);
    EXPECT_EQ(f.GroupBoxDate->title().toStdString(), OcpStrings().InvalidDate);
    EXPECT_FALSE(f.ComboBoxPatternName->isEnabled());
    EXPECT_FALSE(f.ButtonRepeat->isEnabled());
    // A click outside the days leaves the last valid day in place.
    EXPECT_EQ(f.SelectedDay().GetDay(), 29);

    // A year change answered No changes nothing; Yes clears the schedule and,
    // in a year without 29 February, shows the no-day state without an error.
    ClickCell(f, 4, 5);
    sink.Answer(Message::mrNo);
    // The box already shows 2023 when the question is asked, so No has to set it back to 2024 as
    // well as keep the schedule.
    f.ComboBoxYear->setCurrentIndex(f.ComboBoxYear->findText("2023"));
    f.ComboBoxYearChange();
    EXPECT_EQ(f.DisplayedYear(), 2024);
    EXPECT_EQ(f.ComboBoxYear->currentText(), "2024");
    EXPECT_EQ(f.GetOutputPowerControl().GetPatternIdOfDay(Ttime(2016, 2, 29, 0, 0, 0)), 2);
    sink.Answer(Message::mrYes);
    f.ComboBoxYear->setCurrentIndex(f.ComboBoxYear->findText("2023"));
    f.ComboBoxYearChange();
    EXPECT_EQ(f.DisplayedYear(), 2023);
    EXPECT_EQ(f.GetOutputPowerControl().GetReferenceYear(), 2023);
    EXPECT_TRUE(f.GetOutputPowerControl().Model.GetSchedule().empty());
    EXPECT_EQ(f.GroupBoxDate->title().toStdString(), OcpStrings().InvalidDate);
    EXPECT_EQ(f.Calendar->DaysThisMonth(), 28);
    // There was one question for each attempt to change the year; the clicks and the lost 29
    // February added none.
    ASSERT_EQ(sink.Shown().size(), 2u);
}

TEST(FormOutputPowerControlSetting, RepeatEditPatternsAndReflect) {
    TRecordingSink sink;
    TOutputPowerControl source = ControlWithPatterns(2025);
    TFormOutputPowerControlSetting f(
        nullptr, [] { return true; }, source);
    // 1 January 2025 is a Wednesday (column 3 of row 1 with Sunday first).
    ClickCell(f, 3, 1);
    f.ComboBoxPatternName->setCurrentIndex(1);
    f.ComboBoxPatternNameChange();
    // The hook answers the dialog in code instead of waiting for a user. The cast to a reference
    // throws if a different dialog is opened.
    f.RunModal = [](QDialog& dialog) {
        auto& repeat = dynamic_cast<TFormRepeatSchedule&>(dialog);
        EXPECT_TRUE(repeat.windowTitle().startsWith(QString::fromStdString(OcpStrings().Pattern)));
        repeat.ComboBoxPeriod->setCurrentIndex(1);
        repeat.DateTimePickerEnd->setDate(QDate(2025, 12, 31));
        repeat.ButtonOkClick();
        return repeat.result();
    };
    f.RepeatPattern();
    int wednesdays = 0;
    for (const auto& [day, id] : f.GetOutputPowerControl().Model.GetSchedule()) {
        EXPECT_EQ(id, 1);
        ++wednesdays;
    }
    // 1 January and 31 December 2025 are both Wednesdays, 364 days apart: 364 / 7 + 1 = 53. Both
    // ends of the period count.
    EXPECT_EQ(wednesdays, 53);
    UiGrab::Save(f.grab(), "formoutputpowercontrolsetting.png");
    // The source stays as it was.
    EXPECT_TRUE(source.Model.GetSchedule().empty());

    // Deleting pattern 1 in the editor lets its days fall back to pattern 0.
    f.RunModal = [](QDialog& dialog) {
        auto& editor = dynamic_cast<TFormControlPattern&>(dialog);
        editor.ComboBoxName->setCurrentIndex(0);
        editor.ButtonDeleteClick();
        editor.accept();
        return editor.result();
    };
    f.ButtonEditPatternClick();
    // The schedule is empty because days that fall back to pattern 0 are not kept in it.
    EXPECT_TRUE(f.GetOutputPowerControl().Model.GetSchedule().empty());
    EXPECT_EQ(f.ComboBoxPatternName->count(), 2); // none and pattern 2

    // Reflect: without results refused, the dialog stays open.
    f.ButtonRecalculationClick();
    EXPECT_EQ(f.result(), 0);
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text,
              UnescapeNewlines(OcpStrings().ReCalculationErrMsgNonCalculation));
    // Results without capacities: refused even with control off.
    TFormOutputPowerControlSetting old(
        nullptr, [] { return false; }, ControlWithPatterns(2025));
    // setChecked does not send clicked, so the handler is called by hand.
    old.CheckBoxValid->setChecked(false);
    old.CheckBoxValidClick();
    old.ButtonRecalculationClick();
    EXPECT_EQ(old.result(), 0);
    EXPECT_EQ(sink.Shown().back().text, UnescapeNewlines(OcpStrings().ReCalculationErrMsgOldData));
    // One inverter with one capacity is enough for Reflect, even with the control switched off.
    // The form then closes with its own result code instead of Accepted.
    TOutputPowerControl sized = ControlWithPatterns(2025);
    sized.Capacity.InverterCount = 1;
    sized.Capacity.PvCapacities = {5.0};
    sized.Enabled = false;
    TFormOutputPowerControlSetting ready(
        nullptr, [] { return false; }, sized);
    ready.ButtonRecalculationClick();
    EXPECT_EQ(ready.result(), TFormOutputPowerControlSetting::kReflectResult);
}

TEST(FormOutputPowerControlSetting, FilesSavedLoadedAndDropped) {
    TRecordingSink sink;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("june.ocp").toStdString();
    TOutputPowerControl source = ControlWithPatterns(2022);
    source.SetPatternIdOfDay(Ttime(2016, 6, 21, 0, 0, 0), 1);
    {
        // The saving form is gone before the loading starts, so the file alone carries the pattern
        // over.
        TFormOutputPowerControlSetting f(
            nullptr, [] { return false; }, source);
        f.AskSavePath = [&] { return path; };
        f.ButtonSaveClick();
    }
    TFormOutputPowerControlSetting f(
        nullptr, [] { return false; }, ControlWithPatterns(2030));
    // The form is moved to February first, so that the return to January after the import can be
    // seen.
    f.ButtonMonthForwardClick();
    f.AskOpenPath = [&] { return path; };
    f.ButtonImportClick();
    // A second import replaces what the first one loaded: the year list keeps its length and no
    // message appears.
    f.ButtonImportClick();
    EXPECT_EQ(f.GetOutputPowerControl().GetPatternIdOfDay(Ttime(2016, 6, 21, 0, 0, 0)), 1);
    EXPECT_EQ(f.DisplayedYear(), 2022);
    EXPECT_EQ(f.ComboBoxYear->findText("2022"), f.ComboBoxYear->currentIndex());
    EXPECT_EQ(f.ComboBoxYear->count(), kLastCalendarYear - kFirstCalendarYear + 1);
    EXPECT_EQ(f.DisplayedMonth(), 1);
    EXPECT_FALSE(f.ButtonMonthBack->isEnabled());
    EXPECT_TRUE(sink.Shown().empty());

    // Two files at once are refused; one .OCP file is loaded.
    TFormOutputPowerControlSetting g(
        nullptr, [] { return false; }, ControlWithPatterns(2030));
    // Delivers a drop of the given files. The cast to QObject is needed because event() is
    // protected in the widget classes and public there.
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        // The event keeps a pointer to data, which therefore has to live until the handler
        // returns.
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the widget's handler: the application routes drops
        // only while a drag of its own runs.
        static_cast<QObject&>(g).event(&event);
    };
    const QUrl file = QUrl::fromLocalFile(QString::fromStdString(path));
    drop({file, file});
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, OcpStrings().ErrMsgOCPDrop);
    EXPECT_TRUE(g.GetOutputPowerControl().Model.GetSchedule().empty());
    // The file ending is matched without regard to case, so COPY.OCP is loaded like june.ocp.
    const std::string upper = folder.filePath("COPY.OCP").toStdString();
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), QString::fromStdString(upper)));
    drop({QUrl::fromLocalFile(QString::fromStdString(upper))});
    EXPECT_EQ(g.GetOutputPowerControl().GetPatternIdOfDay(Ttime(2016, 6, 21, 0, 0, 0)), 1);
    EXPECT_EQ(sink.Shown().size(), 1u);
}

} // namespace yield_ui_outputcontrolforms_ui_test_file
