/*
 * Checks what surrounds a simulation run: where its side windows go, the air temperature curve of
 * a day, and the summaries Twatt draws from its stored results. The summary tests fill
 * watt.results with records from Record and then ask for extremes or annual energy. What comes
 * back also depends on state outside the records: the inverter areas in resultConditions decide
 * whether -1 means the whole system, and calcMode decides how annual energy is summed. Records
 * flagged as missing are left out of both kinds of summary.
 */
#include "yield/watt.h"

#include "localisation/transstring.h"
#include "model/setubi.h"
#include "yield/calkion.h"
#include "yield/runplacement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace yield_runsummaries_test_file {

namespace {

// Every inverter gets the full ac, and the system total at -1 is ac x inverters: 3.2 on two
// inverters is stored as 6.4. Both levels are set because the tests read both.
TDataEachTime Record(const Ttime& time, double ac, int inverters = 1) {
    TDataEachTime r;
    r.chCount = 46;
    r.time = time;
    r.SetInverterCount(inverters);
    for (int i = 0; i < inverters; ++i) {
        r.SetValue(6, ac, i);
    }
    r.SetValue(6, ac * inverters, -1);
    return r;
}

// Side windows take 0.4 of the main window's size, and their left edge lies 1.1 side widths left
// of it, cut to a whole number: 0.4 x 1005 = 402 and 700 - 442.2 = 257.8 gives 257. They stack
// upwards from the bottom edge, 100 + 800 = 900, so the first top is 900 - 320 = 580 and the next
// 260. A window that is not shown takes no slot, which is why the iv window alone sits at 580.
TEST(RunPlacement, SideWindowsStackLeftOfTheMainWindow) {
    const struct {
        int left, width;
        bool cad, iv;
        int w, h, l, cadTop, ivTop, progressTop;
    } cases[] = {
        // 1005 x 800 at (700, 100): both shown stack from 580 up to -60.
        {700, 1005, true, true, 402, 320, 257, 580, 260, -60 + 320 - 50},
        // Neither shown: the progress window sits on the bottom edge (900).
        {700, 1005, false, false, 402, 320, 257, 0, 0, 900 - 50},
        // 700 - 1.1 x 400 lies just below 260 in floating point.
        {700, 1000, true, false, 400, 320, 259, 580, 0, 580 - 50},
        // Left of the screen's edge: 0.
        {100, 1000, false, true, 400, 320, 0, 0, 580, 580 - 50},
    };
    for (const auto& c : cases) {
        const TRunWindowPlacement p =
            PlaceRunWindows(c.left, 100, c.width, 800, c.cad, c.iv, 300, 50);
        EXPECT_EQ(p.sideWidth, c.w) << c.left << " " << c.width;
        EXPECT_EQ(p.sideHeight, c.h);
        if (c.cad) {
            EXPECT_EQ(p.cadLeft, c.l);
            EXPECT_EQ(p.cadTop, c.cadTop);
        }
        if (c.iv) {
            EXPECT_EQ(p.ivLeft, c.l);
            EXPECT_EQ(p.ivTop, c.ivTop);
        }
        // The progress window rests on the topmost shown window, or on the bottom edge if there is
        // none. With both shown its top is 260 - 50 = 210.
        EXPECT_EQ(p.progressTop, c.progressTop);
        // Centred on the side column: half of its own width of 300 is 150.
        EXPECT_EQ(p.progressLeft, c.l + c.w / 2 - 150);
    }
}

TEST(AirTemperatureCurve, RisesHoldsAndFallsThroughTheDay) {
    TCalkion curve;
    // A curve that has been given no day answers 25.0.
    EXPECT_EQ(curve.GetTemperature(Ttime(1970, 1, 1, 9, 0, 0)), 25.0);
    curve.Sunrise = 6.0;
    curve.Sunset = 18.0;
    curve.MaxTime = 14.0;
    curve.PlateauHalfWidth = 1.0;
    curve.MinTemperature = 10.0;
    curve.MaxTemperature = 20.0;
    curve.MeanTemperature = 15.0;
    // The plateau runs from 14 - 1 = 13 to 14 + 1 = 15. Before it the curve climbs 10 degrees in
    // the 7 hours from sunrise, so 9:30 gives 10 + 10 x 3.5 / 7 = 15. After it the curve falls at
    // the same 10/7 per hour until sunset, reaching 20 - 30/7 = 110/7. The remaining 40/7 is
    // spread over the 12 hours to the next sunrise: midnight is halfway, 90/7, and 3:00 is 10 +
    // 10/7.
    const struct {
        int hour, minute;
        double t;
    } cases[] = {
        {6, 0, 10.0},  {9, 30, 15.0},        {13, 0, 20.0},       {15, 0, 20.0},
        {16, 0, 130.0 / 7}, {18, 0, 110.0 / 7}, {0, 0, 90.0 / 7}, {3, 0, 10.0 + 20.0 / 7 * 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(curve.GetTemperature(Ttime(1970, 6, 1, c.hour, c.minute, 0)), c.t, 1e-9)
            << c.hour << ":" << c.minute;
    }
    // Without a sunrise there is no curve to follow, so the mean is returned for the hour asked.
    curve.DayKind = TCalkion::kPolarNight;
    EXPECT_EQ(curve.GetTemperature(Ttime(1970, 6, 1, 12, 0, 0)), 15.0);
}

TEST(AirTemperatureCurve, DayShapeFromTheSun) {
    Tsetubi site;
    site.siteLatitude = 35.7;
    site.siteLongitude = 135.0;
    site.meteoDB = 5; // not a Japanese source: the equation of time alone
    TCalkion curve;
    curve.SetDay(15.0, 10.0, 20.0, Ttime(1970, 3, 21, 12, 0, 0), site);
    EXPECT_EQ(curve.DayKind, TCalkion::kNormalDay);
    EXPECT_NEAR(curve.Sunrise, 6.0, 0.5);
    EXPECT_NEAR(curve.Sunset, 18.0, 0.5);
    EXPECT_NEAR(curve.MaxTime, 14.0, 0.2);
    // A twelfth of the day length on either side of the maximum: a 12 hour day holds its maximum
    // for two hours.
    EXPECT_NEAR(curve.PlateauHalfWidth, (curve.Sunset - curve.Sunrise) / 12.0, 1e-12);
    EXPECT_NEAR(curve.GetTemperature(Ttime(1970, 3, 21, 14, 0, 0)), 20.0, 1e-9);

    site.siteLatitude = 80.0;
    curve.SetDay(0, -20, -10, Ttime(1970, 12, 21, 0, 0, 0), site);
    EXPECT_EQ(curve.DayKind, TCalkion::kPolarNight);
    EXPECT_EQ(curve.GetTemperature(Ttime(1970, 12, 21, 14, 0, 0)), 0.0);
    curve.SetDay(0, -5, 5, Ttime(1970, 6, 21, 0, 0, 0), site);
    EXPECT_EQ(curve.DayKind, TCalkion::kMidnightSun);
    EXPECT_NEAR(curve.Sunset - curve.Sunrise, 24.0, 1e-9);
}

class Summaries : public ::testing::Test {
protected:
    Twatt watt;
};

TEST_F(Summaries, UserWeatherFileIsThatOfTheStoredResults) {
    EXPECT_FALSE(watt.UsesUserWeatherFile());
    watt.useHaspFile = true;
    // Copies the switch into resultConditions, so clearing the live switch afterwards does not
    // change the answer about the stored results.
    watt.RecordFileConditions();
    watt.useHaspFile = false;
    EXPECT_TRUE(watt.UsesUserWeatherFile());
    watt.resultConditions.param.useHaspFile = false;
    watt.resultConditions.param.useMeasuredFile = true;
    EXPECT_TRUE(watt.UsesUserWeatherFile());
}

TEST_F(Summaries, ExtremesPerStepAndPerPeriod) {
    // Two days: the first with a 3.2 step, the second with more energy in all.
    for (int k = 0; k < 6; ++k) {
        TDataEachTime r = Record(Ttime(1970, 6, 1, 10 + k, 0, 0), k == 2 ? 3.2 : 0.5, 2);
        r.SetValue(10, -4.5 + 3.0 * k, -1);
        r.SetValue(14, -1.0, -1);
        watt.results.push_back(r);
    }
    for (int k = 0; k < 6; ++k) {
        watt.results.push_back(Record(Ttime(1970, 6, 2, 10 + k, 0, 0), 1.0, 2));
    }
    // A flagged step counts for no extreme, nor does a day of flagged steps.
    TDataEachTime flagged = Record(Ttime(1970, 6, 3, 17, 0, 0), 9.0, 2);
    // Its 18.0 for both inverters would beat the 6.4 step and the 12.0 day if flagged steps were
    // counted.
    flagged.missing = true;
    watt.results.push_back(flagged);
    // Two areas make -1 mean the system total in the calls below.
    watt.resultConditions.inverterModuleAreas = {1.0, 1.0};

    Tch max;
    watt.FindChannelMaxima(max, 0, watt.results, -1);
    EXPECT_DOUBLE_EQ(max.values[6], 6.4);
    EXPECT_DOUBLE_EQ(max.values[10], 10.5);
    EXPECT_EQ(max.values[14], 0.0); // all negative: the start value stays
    Tch min;
    watt.FindChannelMinima(min, 0, watt.results, -1);
    EXPECT_DOUBLE_EQ(min.values[10], -4.5);
    EXPECT_DOUBLE_EQ(min.values[14], -1.0);
    // The mirror case of the maxima: no energy value is negative, so the minimum stays at its
    // start value of 0.
    EXPECT_EQ(min.values[6], 0.0);

    // Days: the second day's sum (12) beats the first's (5.2 over two inverters).
    Tch days;
    watt.FindChannelMaxima(days, 1, watt.results, -1);
    EXPECT_DOUBLE_EQ(days.values[6], 12.0);
    Tch firstDay;
    watt.FindChannelMaximaInRange(firstDay, 1, watt.results.begin(), watt.results.begin() + 6, 0);
    // One step of 3.2 and five of 0.5 make 5.7 for inverter 0 alone; the end iterator keeps the
    // second day out.
    EXPECT_DOUBLE_EQ(firstDay.values[6], 3.2 + 2.5);

    // Without per-inverter areas inverter 0 is read, also for -1.
    watt.resultConditions.inverterModuleAreas.clear();
    Tch inverter0;
    watt.FindChannelMaxima(inverter0, 0, watt.results, -1);
    EXPECT_DOUBLE_EQ(inverter0.values[6], 3.2);

    watt.results.clear();
    Tch untouched;
    untouched.values[6] = 7.0;
    // With no results the caller's values are left as they are, not reset to zero.
    watt.FindChannelMaxima(untouched, 1, watt.results, -1);
    EXPECT_EQ(untouched.values[6], 7.0);
}

TEST_F(Summaries, AnnualEnergyOfTwelveDaysAndOfSelectedMonths) {
    // Twelve representative days, only January's with energy: 10 kWh x 31.
    for (int month = 1; month <= 12; ++month) {
        watt.results.push_back(Record(Ttime(1970, month, 15, 12, 0, 0), month == 1 ? 10.0 : 0.0));
    }
    for (int mode : {0, 1}) {
        watt.calcMode = mode;
        // Modes 0 and 1 yield no annual figure even though the results hold energy.
        EXPECT_EQ(watt.GetAnnualAcEnergy(), 0.0);
    }
    watt.calcMode = 2;
    // Each representative day is scaled by the days of its month, here 10 x 31.
    EXPECT_DOUBLE_EQ(watt.GetAnnualAcEnergy(), 310.0);

    // Selected months: March's records all flagged are left out.
    watt.results.clear();
    for (int month = 1; month <= 3; ++month) {
        for (int day = 1; day <= 2; ++day) {
            TDataEachTime r = Record(Ttime(1970, month, day, 12, 0, 0), 2.0);
            r.missing = month == 3;
            watt.results.push_back(r);
        }
    }
    watt.calcMode = 3;
    // Mode 3 adds the records without scaling: two months x two days x 2.0 = 8. March would have
    // made it 12.
    EXPECT_DOUBLE_EQ(watt.GetAnnualAcEnergy(), 8.0);
    watt.results.clear();
    EXPECT_EQ(watt.GetAnnualAcEnergy(), 0.0);
}

TEST(InstantaneousChannels, NamesAndUnits) {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const TItemData item;
    EXPECT_EQ(GetInstantaneousChannelName(item, 23), "Wind Speed");
    EXPECT_EQ(GetInstantaneousChannelName(item, 6), "AC Power");
    EXPECT_EQ(GetInstantaneousChannelName(item, 9), ini.ChName.tpv);
    EXPECT_EQ(GetInstantaneousChannelUnit(item, 20), "m/s");
    EXPECT_EQ(GetInstantaneousChannelUnit(item, 0), "kW/m^2");
    EXPECT_EQ(GetInstantaneousChannelUnit(item, 38), ini.InstantaneousChUnit.IrradiationCorrectionByYearlyVariation);
    // Indexes below, between and beyond the named channels all give empty text, so a caller may
    // pass them without checking first.
    for (int c : {-1, 24, 36, 43, 45, 46}) {
        EXPECT_EQ(GetInstantaneousChannelName(item, c), "") << c;
        EXPECT_EQ(GetInstantaneousChannelUnit(item, c), "") << c;
    }
}

} // namespace

}  // namespace yield_runsummaries_test_file
