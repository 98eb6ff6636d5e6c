// The economy graph settings dialog on the charts a new project has: its
// pages filled from the charts, typing and leaving the edits, a series box, a
// colour panel, the money unit, OK writing the charts and Cancel leaving
// them; the three pages saved as eco_graph_*.png for a look.

#include "core/ui/tests/uigrab.h"
#include "graphs/ui/ecographfrm.h"

#include "core/numformat.h"
#include "core/numutil.h"
#include "core/programstate.h"
#include "core/ui/dialogcontrols.h"
#include "graphs/plotchart.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace graphs_ui_ecographfrm_test_file {

namespace {

// Drives the settings dialog through its real widgets and checks what reaches the three charts.
// The fixture loads the charts from shared data files and fills small tables with known figures; a
// test then builds the form on them, shows it and works its boxes, edits and buttons. Changes wait
// in the form until OK writes them to the charts, so the tests look at the widgets before closing
// and at the charts afterwards. Leaving an edit is run explicitly through
// DialogControls::RunEditExit, apart from the last angle entry, which OK has to take by itself.
std::string EnvData(const std::string& name) {
    return std::string(VSM_SHARED_DATA_DIR) + "/Env_data/" + name;
}

// Yellow is how the form marks an entry it refuses. It is read from the palette, so a mark made
// through a style sheet would not be seen here.
bool IsYellow(QWidget* w) {
    return w->palette().color(w->backgroundRole()) == QColor(255, 255, 0);
}

// Looks through the series slots of all the axes, so the answer does not depend on which axis or
// slot holds the channel.
bool ChartHasChannel(const Tgraph_plot& chart, int channel) {
    for (const Tjiku& axis : chart.axes) {
        for (const TjikuSeries& slot : axis.series) {
            if (slot.channel == channel) {
                return true;
            }
        }
    }
    return false;
}

// Types the text into the edit as a user would and leaves it.
void Type(QLineEdit* edit, const char* text) {
    // Selecting all makes the first accepted key replace the old text; if no key is accepted, the
    // old text stays. The edit keeps the focus, and its exit rule runs when the caller asks for
    // it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

// The test framework builds a fresh fixture for each test, so charts changed by one test are
// loaded anew for the next. Program state is reset at both ends.
class EcoGraphForm : public ::testing::Test {
protected:
    EcoGraphForm() {
        ResetProgramState();
        EXPECT_TRUE(yearly.LoadFromFile(EnvData("Cost0.ksk")));
        EXPECT_TRUE(recovery.LoadFromFile(EnvData("Cost1.ksk")));
        EXPECT_TRUE(charges.LoadFromFile(EnvData("Cost2.ksk")));
        yen.CurrencyName = "円";
        for (int m = 0; m < 12; ++m) {
            Tch_data row;
            // The same row is refilled for the second table, which works because push_back stores
            // a copy.
            row.values = {};
            row.values[0] = 400.0 + m;
            row.values[1] = 300.0;
            row.values[2] = 0.9;
            tables.yearly.push_back(row);
            row.values[0] = 120.0;
            row.values[1] = 80.0;
            row.values[2] = 60.0;
            tables.charges.push_back(row);
        }
        for (int m = 0; m <= 1200; ++m) {
            Tch_data row;
            row.values = {};
            row.values[1] = 150.0;
            // The rising column passes the flat 150 between m = 187 (149.6) and m = 188 (150.4).
            // paybackMonths is set separately to 190 and not worked out from these rows.
            row.values[2] = 0.8 * m;
            tables.monthly.push_back(row);
        }
        tables.paybackMonths = 190;
    }
    ~EcoGraphForm() override { ResetProgramState(); }

    TGraphPlotEconomy yearly{nullptr, 0, false, 6};
    TGraphPlotEconomy recovery{nullptr, 2, true, 6};
    TGraphPlotEconomy charges{nullptr, 0, false, 6};
    TEconomyGraphTables tables;
    TCurrency yen;
};

} // namespace

TEST_F(EcoGraphForm, ShowsTheChartsAndWritesThemOnOk) {
    // The charts go in as charges, recovery, yearly, the reverse of the page order. All three have
    // one type, so the compiler would not notice a swap.
    TEco_Graph_frm form(nullptr, yen, tables, charges, recovery, yearly);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle().toStdString(), "グラフ設定");
    EXPECT_EQ(form.PageControl->count(), 3);
    for (int page = 0; page < kEcoPageCount; ++page) {
        int count = 0;
        const TEcoGraphSeries* table = EcoGraphPageSeries(page, count);
        for (int i = 0; i < count; ++i) {
            const bool shown = ChartHasChannel(page == 0   ? yearly
                                               : page == 1 ? recovery
                                                           : charges,
                                               table[i].series);
            EXPECT_EQ(form.SeriesChecks[static_cast<std::size_t>(page)][static_cast<std::size_t>(i)]
                          ->isChecked(),
                      shown)
                << page << " " << i;
        }
    }
    // The yen offers ten thousands; the payback chart is in them.
    EXPECT_EQ(form.UnitCombos[kEcoPageRecovery]->count(), 4);
    EXPECT_EQ(form.UnitCombos[kEcoPageRecovery]->currentText().toStdString(), "10,000 ");
    EXPECT_EQ(form.UnitLabels[kEcoPageRecovery]->text().toStdString(), "万円");
    EXPECT_FALSE(form.RangeEdits[kEdtTimePeriodMax]->isEnabled());
    for (int page = 0; page < kEcoPageCount; ++page) {
        // The page is made current and its events are handled before the grab, so the picture
        // shows that page laid out.
        form.PageControl->setCurrentIndex(page);
        QApplication::processEvents();
        UiGrab::Save(form.grab(), QStringLiteral("eco_graph_%1.png").arg(page));
    }
    // The typing below goes to the first page, and an edit on a hidden page cannot take the focus.
    form.PageControl->setCurrentIndex(0);

    // The yearly page with all three series: typing "abc" is yellow and
    // leaving gives the stored value back.
    for (int i = 0; i < 3; ++i) {
        // A click toggles, so a box already ticked is left alone.
        if (!form.SeriesChecks[0][static_cast<std::size_t>(i)]->isChecked()) {
            form.SeriesChecks[0][static_cast<std::size_t>(i)]->click();
        }
    }
    QLineEdit* powerMax = form.RangeEdits[kEdtPowerMax];
    ASSERT_TRUE(powerMax->isEnabled());
    const QString stored = powerMax->text();
    // Letters are not typed; pasted they are refused.
    Type(powerMax, "abc");
    EXPECT_EQ(powerMax->text(), stored);
    // setText goes past the key filtering, as pasted text could, and so brings the bad text into
    // the edit.
    powerMax->setText(QStringLiteral("abc"));
    EXPECT_TRUE(IsYellow(powerMax));
    DialogControls::RunEditExit(powerMax);
    EXPECT_EQ(powerMax->text(), stored);
    // The automatic range from the table, then an entry of the user's.
    form.AdjustButtons[0]->click();
    // The highest first column value is 400 + 11 = 411, rounded up by CeilToNiceValue and shown
    // with two decimals.
    EXPECT_EQ(powerMax->text().toStdString(), FormatFixed(CeilToNiceValue(411.0), 2));
    EXPECT_EQ(form.RangeEdits[kEdtYearlyPaymentMax]->text().toStdString(), "1");
    Type(powerMax, "612.345");
    EXPECT_FALSE(IsYellow(powerMax));
    // Three decimals are accepted while typing; leaving cuts the entry to two. The chart later
    // gets 612.34, not 612.345.
    DialogControls::RunEditExit(powerMax);
    EXPECT_EQ(powerMax->text().toStdString(), "612.34");

    // A colour of the user's on the saving's panel.
    form.PickColor = [](TColor& color) {
        color = 0x204060;
        return true;
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the press has been handled, so the event can live on the stack and
    // the colour is already taken.
    QApplication::sendEvent(form.SeriesPanels[0][2], &press);

    // 3D with an angle of 45 degrees; 46 is refused.
    form.Is3DChecks[0]->click();
    ASSERT_TRUE(form.AngleJougeEdits[0]->isEnabled());
    const QString angle = form.AngleJougeEdits[0]->text();
    Type(form.AngleJougeEdits[0], "46");
    EXPECT_TRUE(IsYellow(form.AngleJougeEdits[0]));
    DialogControls::RunEditExit(form.AngleJougeEdits[0]);
    EXPECT_EQ(form.AngleJougeEdits[0]->text(), angle);

    // The charges in thousands; Enter on OK takes the angle still being typed.
    form.UnitCombos[kEcoPageCharges]->setCurrentText(QStringLiteral("1,000 "));
    EXPECT_EQ(form.UnitLabels[kEcoPageCharges]->text().toStdString(), "千円");
    Type(form.AngleJougeEdits[0], "45");
    form.BtnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    EXPECT_EQ(yearly.is3D, 1);
    // 45 degrees are stored as radians, 45 * pi / 180 = 0.785398.
    EXPECT_NEAR(yearly.elevation, 0.785398, 1e-5);
    EXPECT_TRUE(ChartHasChannel(yearly, 0) && ChartHasChannel(yearly, 1) &&
                ChartHasChannel(yearly, 2));
    EXPECT_DOUBLE_EQ(yearly.axes[0].max, 612.34);
    bool coloured = false;
    for (const TjikuSeries& slot : yearly.axes[1].series) {
        // Channel and colour must match in the same slot, whichever slot of the second axis the
        // saving has.
        coloured = coloured || (slot.channel == 2 && slot.color == 0x204060u);
    }
    EXPECT_TRUE(coloured);
    EXPECT_EQ(charges.GetUnitScale(), 1);
    EXPECT_EQ(charges.dataRow.units[0], "千円");
    // The payback unit was not touched, so OK must leave it in ten thousands.
    EXPECT_EQ(recovery.dataRow.units[1], "万円");
}

TEST_F(EcoGraphForm, CancelLeavesTheCharts) {
    // The values are noted before the form exists, so a write while it is built or shown would
    // also be caught.
    const double before = yearly.axes[0].max;
    const int unit = charges.GetUnitScale();
    TEco_Graph_frm form(nullptr, yen, tables, charges, recovery, yearly);
    form.show();
    QApplication::processEvents();
    form.AdjustButtons[0]->click();
    form.UnitCombos[kEcoPageCharges]->setCurrentText(QStringLiteral("1,000,000 "));
    form.BtnCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(yearly.axes[0].max, before);
    EXPECT_EQ(charges.GetUnitScale(), unit);
}

TEST_F(EcoGraphForm, ACurrencyLedByADigitHidesTheUnitCombos) {
    TCurrency pesos;
    pesos.CurrencyName = "3 pesos";
    TEco_Graph_frm form(nullptr, pesos, tables, charges, recovery, yearly);
    form.show();
    QApplication::processEvents();
    for (int page = 0; page < kEcoPageCount; ++page) {
        // isVisible() is false for anything on a page that is not current, so without this switch
        // the checks would pass even for combos that are not hidden.
        form.PageControl->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_FALSE(form.UnitCombos[static_cast<std::size_t>(page)]->isVisible());
        EXPECT_FALSE(form.DigitLabels[static_cast<std::size_t>(page)]->isVisible());
        EXPECT_EQ(form.UnitLabels[static_cast<std::size_t>(page)]->text().toStdString(), "3 pesos");
    }
}

} // namespace graphs_ui_ecographfrm_test_file
