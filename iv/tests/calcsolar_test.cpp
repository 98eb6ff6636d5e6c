/*
 * Checks how a solar calculator fills the plane and row irradiance fields of the arrays in an
 * object list, for a given sun, time and site. Tests put arrays into the fixture's list, run one
 * of the calculator's entry points and compare what it wrote into the array with values taken
 * directly from the sun or the site. An arch with rows is calculated row by row and then averaged,
 * other arrays as one plane. The same array is often calculated again within a test, so an
 * expectation belongs to the latest call before it.
 */
#include "iv/calcsolar.h"

#include "model/build.h"
#include "model/buttaimanager.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "yield/timeseries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace iv_calcsolar_test_file {

namespace {

// GoogleTest builds a new fixture for every test, so changes to the list, the site or the sun's
// cache do not carry over into the next one.
class CalcSolarTest : public ::testing::Test {
protected:
    CalcSolarTest() : time(2026, 5, 10, 10, 20, 0) {
        site.siteLatitude = 35.0;
        site.siteLongitude = 135.0;
    }

    Tpanel* AddArray(int columns, int rows) {
        auto* p = new Tpanel();
        p->ArrayShape = PANEL_KUKEI;
        p->ModuleNumberHorizontal = columns;
        p->ModuleNumberVertical = rows;
        p->SetDirection(20.0);
        objects.PushBack(p);
        return p;
    }
    Tpanel* AddArch(double start, double end, int rows) {
        Tpanel* p = AddArray(2, rows);
        p->ArchChecked = true;
        p->ArchTiltStart = start;
        p->ArchTiltEnd = end;
        return p;
    }
    // The sun's plane irradiance as an independent copy of the sun gives it.
    TGa_dt SunOn(double tilt, double azimuth) {
        // Clearing the cache of the copy forces a fresh calculation, so a stale value held by the
        // shared sun cannot confirm itself. The fixture's time is used, which must therefore equal
        // the calculator's time. The -1.0 takes the place of a measured horizontal value, as there
        // is none here.
        Tsun copy = sun;
        copy.ClearIrradianceCache();
        return copy.GetIrradiance(time, tilt, azimuth, site, -1.0);
    }

    TButtaiManager objects;
    Tsun sun;
    Tsetubi site;
    Ttime time;
};

} // namespace

TEST_F(CalcSolarTest, ArchRowsTiltDownTheArchAndAverage) {
    Tpanel* arch = AddArch(-30.0, 30.0, 6);
    IV::TCalcSolar calc(objects, sun, time, site);
    calc.CalcArray(arch);
    ASSERT_EQ(arch->RowGlobal.size(), 6u);
    const double azimuth = arch->GetDirection() + arch->GetAzimuthOffset();
    // The arch is cut into equal steps and each row takes the angle at the middle of its step: 60
    // degrees over 6 rows gives steps of 10 and middles at -25, -15 and so on up to 25. The tilt
    // is 90 minus that angle, so row 0 gets 90 + 25 = 115 and row 5 gets 65.
    const double tilts[6] = {115.0, 105.0, 95.0, 85.0, 75.0, 65.0};
    double sum[4] = {};
    for (std::size_t i = 0; i < 6; ++i) {
        const TGa_dt expected = SunOn(tilts[i], azimuth);
        EXPECT_DOUBLE_EQ(arch->RowGlobal[i], expected.total) << i;
        EXPECT_DOUBLE_EQ(arch->RowDirect[i], expected.beam) << i;
        EXPECT_DOUBLE_EQ(arch->RowDiffuse[i], expected.diffuse) << i;
        EXPECT_DOUBLE_EQ(arch->RowReflected[i], expected.reflected) << i;
        sum[0] += expected.total;
        sum[1] += expected.beam;
        sum[2] += expected.diffuse;
        sum[3] += expected.reflected;
    }
    // If all rows had equal values, a wrong row order or a wrong average would go unnoticed by the
    // checks around this one.
    EXPECT_GT(arch->RowGlobal[5], arch->RowGlobal[0] + 0.01); // the rows differ
    // The mean gets a tolerance because adding the rows in another order may change the last bits,
    // while the single rows above are compared as doubles.
    EXPECT_NEAR(arch->PlaneGlobal, sum[0] / 6.0, 1e-12);
    EXPECT_NEAR(arch->PlaneDirect, sum[1] / 6.0, 1e-12);
    EXPECT_NEAR(arch->PlaneDiffuse, sum[2] / 6.0, 1e-12);
    EXPECT_NEAR(arch->PlaneReflected, sum[3] / 6.0, 1e-12);
}

TEST_F(CalcSolarTest, FreeRowsWeighTheirRowsInReverseOrder) {
    Tpanel* arch = AddArch(0.0, 60.0, 2);
    arch->ArrayShape = PANEL_NINI;
    arch->FreeRowCount = 2;
    // The counts run opposite to the row values: the last count, 5, weighs row 0 and the first, 3,
    // weighs row 1, out of 8 modules. Unequal counts are needed here, since equal ones would hide
    // a swapped order.
    arch->FreeRowModules[0] = 3;
    arch->FreeRowModules[1] = 5;
    IV::TCalcSolar calc(objects, sun, time, site);
    calc.CalcArray(arch);
    ASSERT_EQ(arch->RowGlobal.size(), 2u);
    EXPECT_NEAR(arch->PlaneGlobal, (5.0 * arch->RowGlobal[0] + 3.0 * arch->RowGlobal[1]) / 8.0,
                1e-12);
    EXPECT_NEAR(arch->PlaneDirect, (5.0 * arch->RowDirect[0] + 3.0 * arch->RowDirect[1]) / 8.0,
                1e-12);
}

TEST_F(CalcSolarTest, PlainArraysUseTheirSurfaceOrRoofMaterialTilt) {
    Tpanel* plain = AddArray(3, 2);
    plain->SetTilt(30.0);
    Tpanel* roof = AddArray(3, 2);
    roof->SetTilt(30.0);
    roof->RoofMaterialChecked = true;
    // The roof material's tilt is taken off the array's own, so 30 - 12 = 18 is the tilt expected
    // below.
    roof->RoofMaterialTilt = 12.0;
    // An arch without rows counts as one plane.
    Tpanel* empty = AddArch(-30.0, 30.0, 0);
    // A leftover row value from an earlier calculation, which has to be gone once the array counts
    // as one plane.
    empty->RowGlobal = {9.0};
    IV::TCalcSolar calc(objects, sun, time, site);
    calc.CalcArray(plain);
    calc.CalcArray(roof);
    calc.CalcArray(empty);
    const TGa_dt p = SunOn(plain->GetSurfaceTilt(), plain->GetAzimuth());
    EXPECT_DOUBLE_EQ(plain->PlaneGlobal, p.total);
    EXPECT_DOUBLE_EQ(plain->PlaneReflected, p.reflected);
    EXPECT_TRUE(plain->RowGlobal.empty());
    EXPECT_DOUBLE_EQ(roof->PlaneGlobal, SunOn(18.0, roof->GetAzimuth()).total);
    EXPECT_DOUBLE_EQ(empty->PlaneGlobal, SunOn(empty->GetSurfaceTilt(), empty->GetAzimuth()).total);
    EXPECT_TRUE(empty->RowGlobal.empty());
    // Averaging over zero rows would divide by zero and leave a value that is not finite.
    EXPECT_TRUE(std::isfinite(empty->PlaneDirect));
}

TEST_F(CalcSolarTest, MissingMeasuredTotalZeroesTheStepsParts) {
    Tpanel* arch = AddArch(-30.0, 30.0, 3);
    Tpanel* plain = AddArray(2, 2);
    IV::TCalcSolar calc(objects, sun, time, site);
    TDataEachTime step;
    // A negative direct part makes the step unusable. The calculator then writes zero back into
    // the step itself as well as into the array, and the arch still gets one zero for each of its
    // three rows.
    step.SetValue(IV::TCalcSolar::kChannelDirect, -1.0, -1);
    step.SetValue(IV::TCalcSolar::kChannelDiffuse, 0.0, -1);
    ASSERT_EQ(step.GetValue(IV::TCalcSolar::kChannelTotal, -1), -1.0);
    calc.CalcArrayMeasured(arch, step, false);
    EXPECT_EQ(step.GetValue(IV::TCalcSolar::kChannelDirect, -1), 0.0);
    EXPECT_EQ(arch->PlaneGlobal, 0.0);
    EXPECT_EQ(arch->PlaneDirect, 0.0);
    EXPECT_EQ(arch->RowGlobal, std::vector<double>(3, 0.0));

    TDataEachTime measured;
    // With usable parts their sum, 0.5 + 0.2 = 0.7, becomes the plane's total and is booked wholly
    // as direct, leaving diffuse and reflected at 0. Each arch row gets the same 0.7 whatever its
    // tilt, and the step keeps its 0.5.
    measured.SetValue(IV::TCalcSolar::kChannelDirect, 0.5, -1);
    measured.SetValue(IV::TCalcSolar::kChannelDiffuse, 0.2, -1);
    calc.CalcArrayMeasured(arch, measured, false);
    calc.CalcArrayMeasured(plain, measured, false);
    EXPECT_DOUBLE_EQ(plain->PlaneGlobal, 0.7);
    EXPECT_DOUBLE_EQ(plain->PlaneDirect, 0.7);
    EXPECT_EQ(plain->PlaneDiffuse, 0.0);
    EXPECT_EQ(arch->RowDirect, std::vector<double>(3, 0.7));
    EXPECT_EQ(arch->RowReflected, std::vector<double>(3, 0.0));
    EXPECT_DOUBLE_EQ(measured.GetValue(IV::TCalcSolar::kChannelDirect, -1), 0.5);

    // From a measured horizontal value: the sun's split of it.
    measured.SetValue(IV::TCalcSolar::kChannelHorizontal, 0.6, -1);
    // The last argument switches to the horizontal channel: the expected total is built from 0.6
    // alone, although the direct and diffuse channels still hold their values.
    calc.CalcArrayMeasured(plain, measured, true);
    Tsun copy = sun;
    copy.ClearIrradianceCache();
    EXPECT_DOUBLE_EQ(
        plain->PlaneGlobal,
        copy.GetIrradiance(time, plain->GetSurfaceTilt(), plain->GetAzimuth(), site, 0.6).total);
}

TEST_F(CalcSolarTest, ScaledValuesFromTheModelOrTheHourlyDatabase) {
    Tpanel* arch = AddArch(-30.0, 30.0, 4);
    Tpanel* plain = AddArray(2, 2);
    plain->SetTilt(25.0);
    IV::TCalcSolar calc(objects, sun, time, site);
    calc.CalcArray(plain);
    // Kept before the scaled call, which overwrites the same field.
    const double model = plain->PlaneGlobal;
    calc.CalcArrayScaled(plain, 0.5);
    EXPECT_DOUBLE_EQ(plain->PlaneGlobal, 0.5 * model);

    // An hourly source gives the database's plane values.
    Tsetubi hourly = site;
    hourly.meteoDB = 9;
    ASSERT_TRUE(hourly.IsHourlyDB());
    // Equal values in all 24 hours make the result independent of which hours the step reads.
    for (int h = 0; h < 24; ++h) {
        hourly.dayData.SetGlobal(h, 0.6);
        hourly.dayData.SetDirect(h, 0.5);
        hourly.dayData.SetDiffuse(h, 0.2);
    }
    // The sun's position has to be set for this site and time first, because its altitude is
    // passed on to the site's own calculation below.
    sun.CalcPosition(hourly, time);
    IV::TCalcSolar fromHours(objects, sun, time, hourly);
    fromHours.CalcArrayScaled(plain, 2.0);
    fromHours.CalcArrayScaled(arch, 2.0);
    double beam = 0.0, diffuse = 0.0, reflected = 0.0;
    const double total =
        hourly.CalcPlaneIrradiance(beam, diffuse, reflected, time, plain->GetSurfaceTilt(),
                                   plain->GetAzimuth(), sun.GetAltitude(), hourly.GetTimeConfig());
    // With a total of 0 the doubled values would match without proving anything.
    ASSERT_GT(total, 0.0);
    EXPECT_DOUBLE_EQ(plain->PlaneGlobal, 2.0 * total);
    EXPECT_DOUBLE_EQ(plain->PlaneDiffuse, 2.0 * diffuse);
    ASSERT_EQ(arch->RowGlobal.size(), 4u);
    const double azimuth = arch->GetDirection() + arch->GetAzimuthOffset();
    // This overwrites beam, diffuse and reflected, so the checks of the plain array come before
    // it. Four rows over 60 degrees give steps of 15, the first middle lies at -22.5, and the tilt
    // is 90 + 22.5 = 112.5.
    const double rowTotal =
        hourly.CalcPlaneIrradiance(beam, diffuse, reflected, time, 90.0 + 22.5, azimuth,
                                   sun.GetAltitude(), hourly.GetTimeConfig());
    EXPECT_DOUBLE_EQ(arch->RowGlobal[0], 2.0 * rowTotal);
}

// A step that takes the site's sky once for all its planes gets every plane
// bit for bit as the plane asked for on its own: random days of an hourly
// source (now and then an hour missing), times, sun altitudes (also below the
// horizon), plain arrays and arches.
TEST_F(CalcSolarTest, TheStepsSkyGivesEveryPlaneAsItsOwnCallDoes) {
    std::mt19937 random(2033);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Tpanel* arch = AddArch(-35.0, 25.0, 5);
    Tpanel* plain = AddArray(3, 2);
    Tsetubi hourly = site;
    hourly.meteoDB = 9;
    ASSERT_TRUE(hourly.IsHourlyDB());
    // Comparing bits is stricter than ==, as it tells 0.0 from -0.0, and it also lets two
    // identical NaN values count as equal.
    const auto bits = [](double x) {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        return b;
    };
    // An array's plane values and row values, as bits.
    const auto valuesOf = [&](const Tpanel& a) {
        std::vector<std::uint64_t> v{bits(a.PlaneGlobal), bits(a.PlaneDirect),
                                     bits(a.PlaneDiffuse), bits(a.PlaneReflected)};
        for (const std::vector<double>* row :
             {&a.RowGlobal, &a.RowDirect, &a.RowDiffuse, &a.RowReflected}) {
            // The length goes in front of the values, so rows divided differently among the four
            // lists cannot give the same sequence.
            v.push_back(row->size());
            for (const double x : *row) {
                v.push_back(bits(x));
            }
        }
        return v;
    };
    int lit = 0;
    for (int trial = 0; trial < 300; ++trial) {
        for (int h = 0; h < 24; ++h) {
            const bool missing = unit(random) < 0.05;
            hourly.dayData.SetGlobal(h, missing ? MissingValue::Irradiance() : unit(random));
            hourly.dayData.SetDirect(h, 0.8 * unit(random));
            hourly.dayData.SetDiffuse(h, 0.4 * unit(random));
        }
        // Two draws within one argument list could be made in either order, which would make the
        // trials depend on the compiler.
        const int hour = static_cast<int>(unit(random) * 24); // drawn before the minute
        // Days stay within 1 to 28, so each month has them. Trial 30, for example, gives month 7
        // and day 3.
        const Ttime when(2026, 1 + trial % 12, 1 + trial % 28, hour,
                         static_cast<int>(unit(random) * 60), 0);
        sun.CalcPosition(hourly, when);
        plain->SetTilt(unit(random) * 90.0);
        plain->SetDirection(unit(random) * 360.0 - 180.0);
        arch->SetDirection(unit(random) * 360.0 - 180.0);
        const double altitude = sun.GetAltitude();
        // The sky is made from the time and altitude without any tilt or azimuth, which is why one
        // sky can serve both arrays.
        const Meteo::TStepSky sky = hourly.StepSky(when, altitude, hourly.GetTimeConfig());
        lit += sky.lit ? 1 : 0;
        for (Tpanel* array : {plain, arch}) {
            IV::TCalcSolar alone(objects, sun, when, hourly);
            alone.CalcArrayScaled(array, 0.97);
            // Both calculators write into the same array, so the first result must be copied out
            // before the second run.
            const std::vector<std::uint64_t> own = valuesOf(*array);
            IV::TCalcSolar shared(objects, sun, when, hourly);
            shared.CalcArrayScaled(array, 0.97, &sky);
            ASSERT_EQ(valuesOf(*array), own) << "trial " << trial;
        }
        double b0 = 0, d0 = 0, r0 = 0, b1 = 0, d1 = 0, r1 = 0;
        const double a = hourly.CalcPlaneIrradiance(b0, d0, r0, when, 0.0, 0.0, altitude,
                                                    hourly.GetTimeConfig());
        const double c = Tsetubi::PlaneIrradiance(sky, b1, d1, r1, 0.0, 0.0);
        ASSERT_TRUE(bits(a) == bits(c) && bits(b0) == bits(b1) && bits(d0) == bits(d1) &&
                    bits(r0) == bits(r1))
            << "trial " << trial;
        if (!sky.lit) {
            EXPECT_EQ(c, 0.0);
        }
    }
    // Both kinds of step were met: lit, and at night or in a missing hour.
    EXPECT_GT(lit, 60);
    EXPECT_LT(lit, 290);
}

TEST_F(CalcSolarTest, ObjectsOutsideTheListAreLeftAlone) {
    Tpanel* listed = AddArray(2, 2);
    auto* building = new Tbuild();
    objects.PushBack(building);
    Tpanel stranger;
    // A marker value that shows whether a call wrote to the array.
    stranger.PlaneGlobal = 7.0;
    IV::TCalcSolar calc(objects, sun, time, site);
    EXPECT_EQ(calc.FindArray(listed), listed);
    // Being in the list is not enough: the building is found there but is no array, so the result
    // is null, as it is for an array outside the list.
    EXPECT_EQ(calc.FindArray(building), nullptr);
    EXPECT_EQ(calc.FindArray(&stranger), nullptr);
    EXPECT_EQ(calc.FindArray(nullptr), nullptr);
    calc.CalcArray(&stranger);
    calc.CalcArrayScaled(&stranger, 2.0);
    calc.CalcArray(building);
    EXPECT_EQ(stranger.PlaneGlobal, 7.0);
}

TEST_F(CalcSolarTest, NewTimeDropsTheSunsCache) {
    Tpanel* plain = AddArray(2, 2);
    plain->SetTilt(30.0);
    IV::TCalcSolar calc(objects, sun, time, site);
    calc.CalcArray(plain);
    const double morning = plain->PlaneGlobal;
    const Ttime noon(2026, 5, 10, 12, 0, 0);
    // Tilt and azimuth are the same as in the call before, so irradiance still cached from 10:20
    // would come back as the noon value.
    calc.SetTime(noon);
    calc.CalcArray(plain);
    // SunOn reads the fixture's time, so it has to move to noon too before the expected value is
    // calculated.
    time = noon;
    EXPECT_DOUBLE_EQ(plain->PlaneGlobal, SunOn(plain->GetSurfaceTilt(), plain->GetAzimuth()).total);
    EXPECT_NE(plain->PlaneGlobal, morning);
}

}  // namespace iv_calcsolar_test_file
