// The length boxes with a range over labelled edits.

#include "core/inputcheck.h"
#include "core/ui/limitededit.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/tests/widgetdriver.h"
#include "core/unitconverter.h"
#include "localisation/ui/stdcontrols.h"

#include <QFocusEvent>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core_ui_limitededit_test_file {

namespace {

class LimitedEdit : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    QWidget form;
    TLabeledEdit* interval = new TLabeledEdit(&form);
    TLabeledEdit* position = new TLabeledEdit(&form);
};

void SendFocusOut(QWidget* w, Qt::FocusReason reason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &out);
}

TEST_F(LimitedEdit, CommitAcceptsALengthInTheKindsRangeOrRestores) {
    TIntervalEdit spacing(interval);
    TEditPosition coordinate(position);
    const struct {
        bool isInterval;
        const char* typed;
        const char* shown; // after the commit, from 5 m accepted before
    } cases[] = {
        {true, "7.5", "7.500"},       {true, "0.01", "0.010"},
        {true, "10000", "10000.000"}, {true, "20000", "5.000"},
        {true, "0", "5.000"},         {true, "-1", "5.000"},
        {true, "", "5.000"},          {true, "abc", "5.000"},
        {true, "0.009", "5.000"},     {false, "-10000", "-10000.000"},
        {false, "0", "0.000"},        {false, "-10000.5", "5.000"},
        {false, "", "5.000"},         {false, "1e9", "5.000"},
    };
    for (const auto& c : cases) {
        TLimitedEdit<TLabeledEdit>& adapter =
            c.isInterval ? static_cast<TLimitedEdit<TLabeledEdit>&>(spacing) : coordinate;
        adapter.SetValue(5);
        adapter.Edit()->setText(c.typed);
        adapter.Commit();
        EXPECT_EQ(adapter.Edit()->text().toStdString(), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(adapter.GetValue(), std::stod(c.shown)) << c.typed;
    }
}

TEST_F(LimitedEdit, RestoresTheLastAcceptedNotTheFirstValue) {
    TIntervalEdit spacing(interval);
    spacing.SetValue(2);
    interval->setText("3");
    spacing.Commit();
    interval->setText("20000");
    spacing.Commit();
    EXPECT_EQ(interval->text(), "3.000");
    // A value set from outside goes through the same rule.
    spacing.SetValue(0);
    EXPECT_EQ(interval->text(), "3.000");
}

TEST_F(LimitedEdit, CheckRangePaintsYellowOutsideTheRange) {
    TIntervalEdit spacing(interval);
    const struct {
        const char* typed;
        TColor colour;
    } cases[] = {
        {"20000", InputErrorColor}, {"0", InputValidColor},    {"10000", InputValidColor},
        {"abc", InputErrorColor},   {"-0.5", InputErrorColor}, {"12.5", InputValidColor},
    };
    for (const auto& c : cases) {
        interval->setText(c.typed);
        spacing.CheckRange(0, 10000);
        EXPECT_EQ(interval->palette().color(QPalette::Base), ToQColor(c.colour)) << c.typed;
        EXPECT_EQ(interval->text(), c.typed) << "checking never changes the text";
    }
}

TEST_F(LimitedEdit, LeavingTheEditCommitsBeforeTheFormsHandler) {
    TIntervalEdit spacing(interval);
    spacing.SetValue(4);
    std::vector<std::string> seen;
    spacing.OnExit = [&] { seen.push_back(interval->text().toStdString()); };
    interval->setText("20000");
    SendFocusOut(interval, Qt::PopupFocusReason); // its context menu: still in the edit
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(interval->text(), "20000");
    SendFocusOut(interval, Qt::TabFocusReason);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "4.000");
}

TEST_F(LimitedEdit, KeyFiltersOfTheKinds) {
    TIntervalEdit spacing(interval);
    TEditPosition coordinate(position);
    for (TLabeledEdit* edit : {interval, position}) {
        edit->clear();
        edit->setFocus();
        for (QChar c : QString("1-2,a.3'")) {
            TestDriver::Key(edit, c.toUpper().unicode(), QString(c));
        }
    }
    EXPECT_EQ(interval->text(), "12,.3");
    EXPECT_EQ(position->text(), "1-2,.3");
}

TEST_F(LimitedEdit, FeetModeShowsAndReadsFeetAndInches) {
    GlobalUnitConverter().SetImperial();
    TEditPosition coordinate(position);
    coordinate.SetValue(-3.048);
    EXPECT_NE(position->text().toStdString().find('\''), std::string::npos) << "feet mark";
    EXPECT_NEAR(coordinate.GetValue(), -3.048, 0.001);
    position->setText("40000"); // feet: beyond 10000 m
    coordinate.Commit();
    EXPECT_NEAR(coordinate.GetValue(), -3.048, 0.001);
}

TEST_F(LimitedEdit, TheHooksGoWithTheAdapter) {
    {
        TIntervalEdit spacing(interval);
        spacing.SetValue(4);
    }
    interval->setText("abc");
    SendFocusOut(interval, Qt::TabFocusReason);
    TestDriver::Key(interval, Qt::Key_X, "x");
    EXPECT_EQ(interval->text(), "abcx");
}

} // namespace

}  // namespace core_ui_limitededit_test_file
