/*
 * Checks how the live chart turns each time step's sweep into I-V and P-V lines, operating points,
 * trails and axis limits. Update takes one entry per inverter, and the axes and trails carry over
 * from step to step while the lines are replaced.
 */
#include "iv/liveivchart.h"

#include <gtest/gtest.h>

namespace iv_liveivchart_test_file {

namespace {

// Volts and ohms are parallel lists. No current is stored: the chart derives it as voltage /
// resistance, so a resistance of 0 has no usable point.
TWatt_IV_data Step(std::vector<double> volts, std::vector<double> ohms, double power,
                   double voltage) {
    TWatt_IV_data d;
    d.Voltages = std::move(volts);
    d.LoadResistances = std::move(ohms);
    d.OperatingPower = power;
    d.OperatingVoltage = voltage;
    return d;
}

} // namespace

TEST(LiveIvChartTest, AnAxisWidensPastThreePercentAndNeverShrinks) {
    // The limit moves when value x 1.03 exceeds it, and then to value x 1.2: 100 gives 103 > 102,
    // so 120; 99 gives 101.97, so 102 stays.
    struct TCase {
        double max;
        double value;
        double after;
    } cases[] = {{102.0, 100.0, 120.0},
                 {102.0, 99.0, 102.0},
                 {0.0, 0.0, 0.0},
                 {0.0, 5.0, 6.0},
                 {120.0, 10.0, 120.0}};
    for (const TCase& c : cases) {
        double axis = c.max;
        TLiveIvChart::Widen(axis, c.value);
        EXPECT_DOUBLE_EQ(axis, c.after) << c.max << " " << c.value;
    }
}

TEST(LiveIvChartTest, CurvesSkipPointsWithoutResistanceAndTheOperatingPointIsInKilowatts) {
    TLiveIvChart chart(1);
    chart.Update({Step({10.0, 20.0, 30.0}, {0.0, 4.0, 10.0}, 150.0, 30.0)});
    const TLiveIvSeries& s = chart.Series[0];
    ASSERT_EQ(s.IvLine.size(), 2u);
    // 20 V / 4 ohm = 5 A, and 20 V x 5 A = 100 W = 0.1 kW on the power line.
    EXPECT_EQ(s.IvLine[0], (TLivePoint{20.0, 5.0}));
    EXPECT_EQ(s.IvLine[1], (TLivePoint{30.0, 3.0}));
    ASSERT_EQ(s.PvLine.size(), 2u);
    EXPECT_DOUBLE_EQ(s.PvLine[0].y, 0.1);
    ASSERT_EQ(s.PvPoint.size(), 1u);
    EXPECT_DOUBLE_EQ(s.PvPoint[0].y, 0.15);
    ASSERT_EQ(s.IvPoint.size(), 1u);
    // The operating current is 150 W / 30 V = 5 A.
    EXPECT_DOUBLE_EQ(s.IvPoint[0].y, 5.0);
    // Each axis started at 0 and went to 1.2 times its largest value: 30 V, 5 A and 0.15 kW.
    EXPECT_DOUBLE_EQ(chart.VoltageMax, 36.0);
    EXPECT_DOUBLE_EQ(chart.CurrentMax, 6.0);
    EXPECT_DOUBLE_EQ(chart.PowerMax, 0.18);
}

TEST(LiveIvChartTest, ZeroVoltageAddsOnlyThePvPointAndTrailsCoverTheRun) {
    TLiveIvChart chart(2);
    chart.Update({Step({10.0}, {2.0}, 50.0, 10.0), Step({10.0}, {2.0}, 40.0, 0.0)});
    EXPECT_EQ(chart.Series[1].PvPoint.size(), 1u);
    EXPECT_EQ(chart.Series[1].PvPoint[0], (TLivePoint{0.0, 0.04}));
    // At 0 V the current, power / voltage, is undefined, so the I-V point and its trail get
    // nothing.
    EXPECT_TRUE(chart.Series[1].IvPoint.empty());
    EXPECT_TRUE(chart.Series[1].IvTrail.empty());
    // The next step: inverter 0 has no sweep points, inverter 1 no entry.
    chart.Update({Step({}, {}, 70.0, 12.0)});
    const TLiveIvSeries& s = chart.Series[0];
    EXPECT_TRUE(s.IvLine.empty());
    // Without sweep points the 70 W at 12 V is not plotted either, and the trails keep just the
    // first step's entry.
    EXPECT_TRUE(s.PvPoint.empty());
    EXPECT_EQ(s.IvTrail.size(), 1u);
    EXPECT_EQ(s.PvTrail.size(), 1u);
    EXPECT_EQ(chart.Series[1].PvTrail.size(), 1u);
    // An inverter without an entry keeps its last drawing.
    EXPECT_EQ(chart.Series[1].PvPoint.size(), 1u);
}

}  // namespace iv_liveivchart_test_file
