// The date and time dialog driven as a user drives it: typing into the spin
// edits, leaving them, picking a month.

#include "cadview/ui/formdate.h"
#include "model/setubi.h"
#include "platform/locale.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace cadview_ui_formdate_test_file {

namespace {

// Remembers the locale when the fixture is constructed, before a case can switch it, and puts it
// back afterwards, as it applies to the whole process.
class DateForm : public ::testing::Test {
protected:
    void TearDown() override { Platform::SetActiveLocale(saved_); }

    std::unique_ptr<TZuzi_Date_frm> Open(const std::string& locale, const Ttime& time) {
        // Set before the dialog is built, because the locale decides whether the month is a spin
        // edit or a list.
        Platform::SetActiveLocale(locale);
        auto form = std::make_unique<TZuzi_Date_frm>(nullptr, site_, time);
        form->show();
        return form;
    }
    // Replaces the spin edit's text by typing, then leaves the edit.
    static void TypeAndLeave(QSpinBox* spin, const QString& text) {
        spin->setFocus();
        // With everything selected, a single Backspace empties the edit. The keys then pass
        // through the edit's own input checks, which setValue would go around.
        spin->findChild<QLineEdit*>()->selectAll();
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClicks(spin, text);
        // Leaving is sent as an event of its own, so it works without a second control taking the
        // focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(spin, &out);
    }
    static void Grab(QWidget& form, const char* name) {
        if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
            form.grab().save(QDir(folder).filePath(name));
        }
    }

    Tsetubi site_;
    std::string saved_ = Platform::ActiveLocale();
};

TEST_F(DateForm, JapaneseMonthSpinLowersTheDayToTheMonthLength) {
    struct Case {
        int year, want;
    };
    // A leap year and a common year: 31 January moved to February becomes 29 in 1972 and 28 in
    // 1971.
    for (const Case c : {Case{1972, 29}, Case{1971, 28}}) {
        auto form = Open("JPN", Ttime(c.year, 1, 31, 12, 0, 0));
        EXPECT_TRUE(form->Date_mon_csedt->isVisible());
        EXPECT_FALSE(form->Date_mon_CB->isVisible());
        EXPECT_EQ(form->Date_day_csedt->value(), 31);
        form->Date_mon_csedt->setValue(2);
        EXPECT_EQ(form->Date_day_csedt->value(), c.want) << c.year;
        // The limit must drop along with the value, or a day the month lacks could be entered
        // afterwards.
        EXPECT_EQ(form->Date_day_csedt->maximum(), c.want);
        const Ttime t = form->GetDateTime();
        EXPECT_EQ(t.GetMonth(), 2);
        EXPECT_EQ(t.GetDay(), c.want);
        if (c.year == 1972) {
            Grab(*form, "formdate_jpn.png");
        }
    }
}

TEST_F(DateForm, OtherLocalesListMonthsAndRefuseADayTheMonthLacks) {
    auto form = Open("USA", Ttime(2001, 4, 10, 12, 0, 0));
    EXPECT_FALSE(form->Date_mon_csedt->isVisible());
    ASSERT_TRUE(form->Date_mon_CB->isVisible());
    ASSERT_EQ(form->Date_mon_CB->count(), 12);
    EXPECT_EQ(form->Date_mon_CB->itemText(0).toStdString(), "Jan");
    EXPECT_EQ(form->Date_mon_CB->itemText(11).toStdString(), "Dec");
    EXPECT_EQ(form->Date_mon_CB->currentText().toStdString(), "Apr");
    EXPECT_EQ(form->Date_day_csedt->maximum(), 30);
    TypeAndLeave(form->Date_day_csedt, QStringLiteral("31"));
    // The entry ends at April's limit of 30. If the second digit were merely refused, the edit
    // would be left with 3.
    EXPECT_EQ(form->Date_day_csedt->value(), 30);
    Ttime t = form->GetDateTime();
    EXPECT_EQ(t.GetMonth(), 4);
    EXPECT_EQ(t.GetDay(), 30);

    // Picking a month as the user does.
    form->Date_mon_CB->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted here by hand.
    emit form->Date_mon_CB->activated(1);
    // 2001 is not a leap year, so February takes the day from 30 down to 28.
    EXPECT_EQ(form->Date_day_csedt->maximum(), 28);
    EXPECT_EQ(form->GetDateTime().GetMonth(), 2);
    EXPECT_EQ(form->GetDateTime().GetDay(), 28);
    Grab(*form, "formdate_usa.png");
}

TEST_F(DateForm, TypedValuesEndAtTheLimitsAndTheSunFollows) {
    // The 42 seconds are not touched by any entry below and must still be there after OK.
    Ttime opened(1985, 6, 21, 12, 30, 42);
    auto form = Open("JPN", opened);
    // The sun's position at the opening time, kept to show later that a changed hour moves it.
    const QString azimuth = form->Date_houi_stxt->text();
    const QString altitude = form->Date_koudo_stxt->text();
    EXPECT_FALSE(azimuth.isEmpty());
    EXPECT_TRUE(form->Date_houi_stxt->alignment() & Qt::AlignRight);

    TypeAndLeave(form->Date_min_csedt, QStringLiteral("75"));
    // 75 is brought to the nearest limit, 59, instead of being dropped in favour of the old 30.
    EXPECT_EQ(form->Date_min_csedt->value(), 59);
    EXPECT_EQ(form->GetDateTime().GetMinute(), 59);

    // Letters are not taken.
    QTest::keyClicks(form->Date_min_csedt, QStringLiteral("ab"));
    EXPECT_EQ(form->Date_min_csedt->value(), 59);

    form->Date_hour_csedt->setFocus();
    form->Date_hour_csedt->findChild<QLineEdit*>()->selectAll();
    QTest::keyClick(form->Date_hour_csedt, Qt::Key_Backspace);
    // The edit is empty and has not been left, yet the time already counts it as hour 0 and the
    // sun's position has followed.
    EXPECT_EQ(form->GetDateTime().GetHour(), 0);
    EXPECT_NE(form->Date_houi_stxt->text(), azimuth);
    EXPECT_NE(form->Date_koudo_stxt->text(), altitude);
    QTest::keyClicks(form->Date_hour_csedt, QStringLiteral("9"));
    // The digit goes into the emptied edit and takes effect at once, again without leaving it.
    EXPECT_EQ(form->GetDateTime().GetHour(), 9);

    form->OKBtn->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Read after the dialog has closed: the date and the seconds must be as opened, since only
    // hour and minute were edited.
    const Ttime t = form->GetDateTime();
    EXPECT_EQ(t.GetYear(), 1985);
    EXPECT_EQ(t.GetSecond(), 42);
    EXPECT_EQ(t.GetMonth(), 6);
    EXPECT_EQ(t.GetDay(), 21);
}

} // namespace

}  // namespace cadview_ui_formdate_test_file
