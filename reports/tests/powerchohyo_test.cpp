// The power report: its standard layout, the offered channels, the column
// edits in channel numbers, the title texts and copies.

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "reports/powerchohyo.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reports_powerchohyo_test_file {

namespace {

// The active locale and the text table are shared by the whole process. Each test may switch them,
// so TearDown puts the locale back and drops the loaded texts; otherwise a later test could see
// the wrong edition.
class PowerChohyoTest : public ::testing::Test {
protected:
    void TearDown() override {
        Platform::SetActiveLocale(saved_);
        Translation::ResetTransString();
    }
    // Initialised when the fixture is constructed, which is before the test body can switch the
    // locale.
    std::string saved_ = Platform::ActiveLocale();
};

TEST_F(PowerChohyoTest, TheStandardLayoutHasSixteenColumnsInEveryLocale) {
    // These are item numbers, which are one higher than channel numbers because item 0 is the time
    // label. Column 1 holds item 2 and thus shows channel 1.
    const int items[] = {0, 2, 1, 4, 5, 3, 6, 7, 8, 9, 10, 11, 17, 12, 13, 14};
    // The kind decides which summary cells a column gets: 5 gives maximum and sum, 4 gives maximum
    // and mean, and the label column has 0.
    const int kinds[] = {0, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 5, 5};
    for (const char* locale : {"USA", "JPN"}) {
        Platform::SetActiveLocale(locale);
        Twatt watt;
        TPowerChohyo report(&watt, nullptr, nullptr);
        ASSERT_EQ(report.GetColumnCount(), 16) << locale;
        ASSERT_EQ(report.columns.size(), 16u);
        for (int c = 0; c < 16; ++c) {
            EXPECT_EQ(report.columns[static_cast<size_t>(c)].GetItemNo(), items[c]) << c;
            EXPECT_EQ(report.columns[static_cast<size_t>(c)].GetSummaryKind(), kinds[c]) << c;
            EXPECT_EQ(report.columns[static_cast<size_t>(c)].GetDecimals(), c == 0 ? 0 : 2) << c;
        }
        const auto& ini = *Translation::TransString().GetVesmiraIni();
        EXPECT_EQ(report.GetColumnTitle(0), ini.Report.Time);
        EXPECT_EQ(report.GetColumnUnit(0), ini.Report.Hour_Min);
        EXPECT_EQ(report.GetColumnTitle(1), watt.items.names[1]);
        // Column 6 holds item 6, so its name comes from channel 5.
        EXPECT_EQ(report.columns[6].GetInstName(), GetInstantaneousChannelName(watt.items, 5));
        EXPECT_EQ(report.items.size(), 47u);
        EXPECT_EQ(report.GetRowCount(), 0);
        EXPECT_EQ(report.plainSummary, 0);
        // Channel 37 is offered in the Japanese edition only.
        const size_t names = report.GetItemNames().size();
        // Of 46 channels the two ranges rejected below take out 6 + 13 = 19, which leaves 27.
        // Without channel 37 it is 26.
        EXPECT_EQ(names, std::string(locale) == "JPN" ? 27u : 26u) << locale;
        bool has37 = false;
        for (const Tch_name& entry : report.GetItemNames()) {
            EXPECT_FALSE((entry.channel >= 17 && entry.channel <= 22) ||
                         (entry.channel >= 24 && entry.channel <= 36))
                << entry.channel;
            has37 = has37 || entry.channel == 37;
        }
        EXPECT_EQ(has37, std::string(locale) == "JPN");
    }
}

// Callers speak in channel numbers while the columns store item numbers. SetColumn and PutColumn
// add one on the way in and CopyColumn takes one off on the way out; mixing the two shifts a
// column to its neighbour's data.
TEST_F(PowerChohyoTest, ColumnEditsTakeChannelNumbers) {
    Twatt watt;
    TPowerChohyo report(&watt, nullptr, nullptr);
    TFieldConfig label;
    ASSERT_TRUE(report.CopyColumn(0, label));
    // The label column is item 0, so its copy reads -1. Putting that copy back has to give 0
    // again.
    EXPECT_EQ(label.GetItemNo(), -1);
    report.PutColumn(0, label);
    EXPECT_EQ(report.columns[0].GetItemNo(), 0);

    // Column 0 is reserved for the label: the call is ignored, and both the item and the title
    // stay.
    report.SetColumn(0, 5, "x", "y", 1, 1, true);
    EXPECT_EQ(report.columns[0].GetItemNo(), 0);
    EXPECT_EQ(report.GetColumnTitle(0), label.GetTitle());

    report.SetColumn(1, 5, "DC", "kWh", 1, 3, true);
    EXPECT_EQ(report.columns[1].GetItemNo(), 6);
    TFieldConfig copy;
    ASSERT_TRUE(report.CopyColumn(1, copy));
    EXPECT_EQ(copy.GetItemNo(), 5);
    // The standard layout ends at index 15, so index 16 is refused with false.
    EXPECT_FALSE(report.CopyColumn(16, copy));

    // An index past the end appends one column instead of filling the gap. Asked for 30, the
    // report grows from 16 to 17 columns and the new one is at index 16, with channel 23 stored as
    // item 24.
    report.SetColumn(30, 23, "Wind", "m/s", 1, 4, true);
    EXPECT_EQ(report.GetColumnCount(), 17);
    EXPECT_EQ(report.columns[16].GetItemNo(), 24);
}

// A copy takes over the columns, the row count, the offered names and the Twatt pointer, which is
// shared and not owned anew. The inverter goes back to -1, the whole system.
TEST_F(PowerChohyoTest, ACopyStartsWithTheWholeSystem) {
    Twatt watt;
    TPowerChohyo report(&watt, nullptr, nullptr);
    report.inverterIndex = 2;
    report.rowCount = 3;
    report.SetColumn(1, 6, "AC", "kWh", 1, 7, true);
    int steps = 0;
    // The callback refers to a local variable of this test. It belongs to the one report it was
    // set on, so the copy must come out without it.
    report.OnProgressStep = [&steps] { ++steps; };
    const TPowerChohyo copy(report);
    EXPECT_EQ(copy.inverterIndex, -1);
    EXPECT_EQ(copy.GetRowCount(), 3);
    EXPECT_EQ(copy.columns, report.columns);
    EXPECT_EQ(copy.GetItemNames().size(), report.GetItemNames().size());
    EXPECT_EQ(copy.GetWatt(), &watt);
    EXPECT_FALSE(copy.OnProgressStep);
}

// Mind two fields that sound alike: daySelection becomes the report selection's dayKind (chosen,
// largest or smallest day), while dayKind becomes the averageDayPattern of the conditions, which
// the subtitle names.
struct TitleCase {
    const char* name;
    int periodKind, daySelection, calcMode;
    bool measured, hasp;
    int meteoDB;
    bool nedo;
    int dayKind;
    const char* title;
    const char* subtitle;
};

TEST_F(PowerChohyoTest, TitlesByPeriodDatesAndDaySelection) {
    // The year appears in the title for measured and HASP data; a database day has none. The fine
    // or mean day subtitle goes with databases 0 and 1 and is dropped for hourly database 2, NEDO,
    // measured and HASP data. For an extreme day, mode 1 uses the month's wording and modes 2 and
    // 3 the year's; mode 0 has no such title, so it stays empty, as it does for an unknown period.
    const TitleCase cases[] = {
        {"day of a database", 0, 0, 0, false, false, 0, false, 0, "[Daily Report Month: 6 Day: 1]",
         "[Fine Day]"},
        {"mean day", 0, 0, 2, false, false, 1, false, 1, "[Daily Report Month: 6 Day: 1]",
         "[Mean Day]"},
        {"hourly database", 0, 0, 2, false, false, 2, false, 0, "[Daily Report Month: 6 Day: 1]",
         ""},
        {"NEDO data", 0, 0, 2, false, false, 0, true, 0, "[Daily Report Month: 6 Day: 1]", ""},
        {"measured day", 0, 0, 0, true, false, 0, false, 0,
         "[Daily Report Year:2013 Month: 6 Day: 1]", ""},
        {"measured month's smallest day", 0, 2, 1, true, false, 0, false, 0,
         "【日報 月間発電量最小の日（2013年 6月 1日）】", ""},
        {"HASP year's largest day", 0, 1, 3, false, true, 6, false, 0,
         "【日報 年間発電量最大の日（2013年 6月 1日）】", ""},
        {"largest day of twelve days", 0, 1, 2, false, false, 0, false, 0,
         "【日報 年間発電量最大の日（ 6月 1日）】", "[Fine Day]"},
        {"largest day of one day", 0, 1, 0, false, false, 0, false, 0, "", "[Fine Day]"},
        {"month", 1, 0, 1, false, false, 0, false, 0, "[Monthly Report Month: 6]", ""},
        {"measured month", 1, 0, 1, true, false, 0, false, 0, "[Monthly Report Year:2013 Month: 6]",
         ""},
        {"year", 2, 0, 2, false, false, 0, false, 0, "[Annual]", ""},
        {"measured year", 3, 0, 3, true, false, 0, false, 0, "[Annual Report Year:2013]", ""},
        {"unknown period", 4, 0, 2, false, false, 0, false, 0, "", ""},
    };
    for (const TitleCase& c : cases) {
        // A new Twatt for each case keeps flags such as measured or nedo from leaking into the
        // next one.
        Twatt watt;
        watt.calcYear = 2013;
        watt.reportSelection.periodKind = c.periodKind;
        watt.reportSelection.dayKind = c.daySelection;
        watt.reportSelection.month = 6;
        watt.reportSelection.day = 1;
        watt.resultConditions.param.calcMode = c.calcMode;
        watt.resultConditions.param.useMeasuredFile = c.measured;
        watt.resultConditions.param.useHaspFile = c.hasp;
        watt.resultConditions.param.averageDayPattern = c.dayKind;
        watt.resultConditions.facilities.meteoDB = c.meteoDB;
        watt.resultConditions.nedoData = c.nedo;
        // The titles are read without building any rows: they come from the selection and the
        // conditions, and the results are empty here.
        TPowerChohyo report(&watt, nullptr, nullptr);
        EXPECT_EQ(report.GetTitle(), c.title) << c.name;
        EXPECT_EQ(report.GetSubtitle(), c.subtitle) << c.name;
    }
}

// A year's report of a run of less than a year names what its records hold
// beside its heading, in either edition; a whole year's names nothing.
TEST_F(PowerChohyoTest, AYearsReportOfPartOfAYearNamesItsPeriod) {
    // Adds records every 600 seconds, both ends included, so a last time of 23:50 closes its day.
    const auto tenMinutes = [](Twatt& watt, const Ttime& first, const Ttime& last) {
        for (int t = first.GetTotalSeconds(); t <= last.GetTotalSeconds(); t += 600) {
            TDataEachTime step;
            step.time = Ttime(t);
            watt.results.push_back(step);
        }
    };
    // Adds one record a day at midnight with no values set. They fill the months that were not
    // run, and the report must not count them as part of the run.
    const auto dailyZeros = [](Twatt& watt, const Ttime& from, const Ttime& to) {
        for (int t = from.GetTotalSeconds(); t <= to.GetTotalSeconds(); t += 86400) {
            TDataEachTime step;
            step.time = Ttime(t);
            watt.results.push_back(step);
        }
    };
    struct TCase {
        const char* name;
        int lastMonth;     // the months 1..lastMonth asked for
        Ttime last;        // the last ten-minute record
        int periodKind;    // the report's period: 1 a month, 2 the year
        bool monthsNamed;  // "Months run: ..." beside the heading
        bool stopped;      // "Records of ... stopped" beside the heading
    };
    // The second and third cases vary the first: March alone starts late, and a February report
    // asks for a month that was run completely, so it needs no note. The last case asks for three
    // months but its records end on February 10 at 11:50.
    const TCase cases[] = {
        {"January to March, the year", 3, Ttime(1970, 3, 31, 23, 50, 0), 2, true, false},
        {"March alone, the year", 3, Ttime(1970, 3, 31, 23, 50, 0), 2, true, false},
        {"January to March, February", 3, Ttime(1970, 3, 31, 23, 50, 0), 1, false, false},
        {"the whole year", 12, Ttime(1970, 12, 31, 23, 50, 0), 2, false, false},
        {"stopped in February", 3, Ttime(1970, 2, 10, 11, 50, 0), 2, false, true},
    };
    for (const char* locale : {"USA", "JPN"}) {
        Platform::SetActiveLocale(locale);
        // The reset has to come before the references below are taken, so that they point into the
        // texts of the locale just set.
        Translation::ResetTransString();
        const auto& names = Translation::TransString();
        const auto& ini = *names.GetVesmiraIni();
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.name);
            // A starts-with test on the case name. It decides which data is built, so renaming
            // that case changes what is tested.
            const bool marchAlone = std::string(c.name).rfind("March alone", 0) == 0;
            Twatt watt;
            watt.calcMode = 3;
            watt.monthSelected.fill(false);
            for (int m = marchAlone ? 3 : 1; m <= c.lastMonth; ++m) {
                watt.monthSelected[static_cast<std::size_t>(m - 1)] = true;
            }
            // The run months are recorded after the flags are set, since the call takes no
            // argument and has to work from the state of the Twatt.
            watt.RecordRunMonths();
            watt.resultConditions.param.calcMode = 3;
            if (marchAlone) {
                // The fill for January and February goes in before the March records, which keeps
                // the results in time order.
                dailyZeros(watt, Ttime(1970, 1, 1, 0, 0, 0), Ttime(1970, 2, 28, 0, 0, 0));
            }
            tenMinutes(watt, Ttime(1970, marchAlone ? 3 : 1, 1, 0, 0, 0), c.last);
            // A run that completed part of a year is filled up to December 31. The whole year
            // needs no fill, and a stopped run must end at its last record, because that end is
            // what its note reports.
            if (c.lastMonth < 12 && !c.stopped) {
                dailyZeros(watt, Ttime(1970, 4, 1, 0, 0, 0), Ttime(1970, 12, 31, 0, 0, 0));
            }
            watt.reportSelection.periodKind = c.periodKind;
            // The month matters for the one case with period 1, whose heading names month 2.
            watt.reportSelection.month = 2;
            watt.reportSelection.day = 1;
            TPowerChohyo report(&watt, nullptr, nullptr);
            std::string months;
            // The cases that name months all end in March, so the expected list is either January
            // to March or March alone, joined with commas.
            for (int m = marchAlone ? 3 : 1; m <= 3; ++m) {
                months += (months.empty() ? "" : ", ") + names.GetMonthName(m);
            }
            // A stopped run is described by its first and last record, January 1 0:00 and February
            // 10 11:50, and not by months. The two notes exclude each other.
            const std::string expected =
                c.monthsNamed ? Localisation::FormatText(ini.CutRun.MonthsRun, months)
                : c.stopped   ? Localisation::FormatText(
                                  ini.CutRun.Records,
                                  Localisation::FormatText(ini.Common.MonDayHourMin_d_d_d_d, 1, 1,
                                                           0, 0),
                                  Localisation::FormatText(ini.Common.MonDayHourMin_d_d_d_d, 2,
                                                           10, 11, 50))
                              : std::string();
            // The heading itself is the same for a partial and a whole year; the difference is
            // carried by the subtitle.
            EXPECT_EQ(report.GetTitle(), c.periodKind == 1
                                             ? Localisation::FormatText(ini.Report.MntRep1, 2)
                                             : ini.Report.Yearlydate);
            EXPECT_EQ(report.GetSubtitle(), expected);
        }
    }
}

} // namespace

}  // namespace reports_powerchohyo_test_file
