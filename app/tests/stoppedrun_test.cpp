// What a stopped run and a run still going are told as: the records of a run
// stopped midway name the period they cover wherever they are shown or
// priced, in the yield's own words; a run in progress is never told as
// stopped.

#include "app/documentplots.h"
#include "app/economygraphtables.h"
#include "app/tests/appfixture.h"
#include "core/csv.h"
#include "core/progress.h"
#include "core/recordingcanvas.h"
#include "economics/econo.h"
#include "equipment/moduledatabase.h"
#include "graphs/economygraphs.h"
#include "graphs/graphctrlvsx.h"
#include "graphs/graphitem.h"
#include "graphs/graphview.h"
#include "graphs/powergraph.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "reports/econochohyo.h"
#include "reports/simulationinformation.h"
#include "yield/coveredperiod.h"
#include "yield/headlessrundisplay.h"
#include "yield/watt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app_stoppedrun_test_file {

namespace {

using namespace AppTest;

const std::string kData = VSM_DATA_DIR;

// The house of the samples, opened as the program folder provides it, in
// the edition of its site.
class StoppedRunNotes : public TAppFixture {
protected:
    StoppedRunNotes() {
        Platform::SetActiveLocale("USA");
        core_ = std::make_unique<App::TApplicationCore>();
        core_->FinishInitialising();
    }
    ~StoppedRunNotes() override { std::fclose(progress_); }

    void OpenHouse() {
        ASSERT_TRUE(OpenBundledSample(*core_, kData + "/samples/house.vsm"));
    }

    // The yield page's header (its second information text) of the records
    // as they are now.
    static std::string PageHeader(const Twatt& watt) {
        Tgraph_ctrl_vsx page;
        EXPECT_TRUE(page.Create());
        for (int i = 0; i < 19; ++i) {
            page.View()->items.push_back(std::make_unique<Tgraph_item_text>());
        }
        EXPECT_TRUE(page.SetPowerInfoTexts(watt, watt.calcMode, false, 7, watt.selectedInverter));
        return dynamic_cast<Tgraph_item_text&>(*page.View()->items[10]).text;
    }

    // The stop note's own words, which no header of a whole run holds: the
    // edition's text after its last argument.
    static std::string StopWords() {
        const std::string& text = Translation::Texts().CutRun.Records;
        return text.substr(text.rfind("%s") + 2);
    }

    std::unique_ptr<App::TApplicationCore> core_;
    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};
};

// Asks for the run to stop as the given step begins, and takes the yield
// page's header at the start of every day of the run.
class TWatchingDisplay final : public THeadlessRunDisplay {
public:
    TWatchingDisplay(std::FILE* out, const Twatt& watt, int stopStep)
        : THeadlessRunDisplay(out), watt_(watt), left_(stopStep) {}
    void StartDay(const Ttime& day) override {
        THeadlessRunDisplay::StartDay(day);
        headers.push_back(PageHeaderOf(watt_));
    }
    void ShowStepProgress(const Ttime& time) override {
        THeadlessRunDisplay::ShowStepProgress(time);
        if (--left_ == 0) {
            Progress::RequestAbort();
        }
    }
    std::function<std::string(const Twatt&)> PageHeaderOf;
    std::vector<std::string> headers;

private:
    const Twatt& watt_;
    int left_;
};

// A day run stopped at noon is priced as what its records cover: the economy
// report is headed with the period instead of "[Annual]", its CSV title and
// the economy graphs' money units name it, and its rows are the day's month
// alone, so that its mean is that month's and not a twelfth of it. The same
// day run to its end is no year either: it is named by its day, in the one
// row of its month.
TEST_F(StoppedRunNotes, AStoppedRunsMoneyNamesThePeriodItsRecordsCover) {
    OpenHouse();
    App::TApplicationCore& core = *core_;
    const Twatt& watt = core.GetWatt();
    TWatchingDisplay stopping(progress_, watt, 72);
    stopping.PageHeaderOf = PageHeader;
    ASSERT_TRUE(core.CalculateSpecificDay(2013, 6, 21, &stopping));
    Progress::ClearAbort();
    ASSERT_EQ(watt.results.size(), 72u);
    const std::string note = CutPeriodText(watt);
    ASSERT_NE(note.find(" 6/21 00:00"), std::string::npos) << note;
    ASSERT_NE(note.find(" 6/21 11:50"), std::string::npos) << note;

    const TEcono& econo = core.GetEcono();
    const std::string prices = econo.PriceNotice();
    ASSERT_EQ(prices, Translation::Texts().EcoGraph.LoadSettingsPrices);
    EXPECT_EQ(econo.PeriodNotice(), note);
    EXPECT_EQ(econo.MoneyNotice(), note + "; " + prices);
    TEconoChohyo& report = core.GetEconomyReport();
    EXPECT_EQ(report.TypeText(), note);
    EXPECT_EQ(report.TitleLine(), note + "; " + prices);
    ASSERT_EQ(report.GetRowCount(), 1);
    EXPECT_EQ(report.GetCellText(0, 0), Translation::TransString().GetMonthName(6));
    // One month: its mean and its sum are its own value (generation, load,
    // charge reduction, selling and purchase charge).
    for (int f = 1; f < report.GetColumnCount(); ++f) {
        SCOPED_TRACE(f);
        const double value = std::strtod(report.GetCellText(f, 0).c_str(), nullptr);
        const double step = std::pow(10.0, -report.GetColumnDecimals(f));
        const std::string mean = report.GetMeanText(f, {}, 0.0);
        const std::string sum = report.GetSumText(f);
        if (!mean.empty()) {
            EXPECT_NEAR(std::strtod(mean.c_str(), nullptr), value, step) << mean;
        }
        if (!sum.empty()) {
            EXPECT_NEAR(std::strtod(sum.c_str(), nullptr), value, step) << sum;
        }
    }
    const std::string csv = Work("stopped_economy.csv");
    ASSERT_TRUE(report.SaveCsv(csv));
    const std::string written = Bytes(csv);
    // The CSV file holds the note in the edition's code page: its dates read
    // the same in any.
    const std::string title = written.substr(0, written.find('\n'));
    EXPECT_NE(title.find(" 6/21 00:00"), std::string::npos) << written;
    EXPECT_NE(title.find(" 6/21 11:50"), std::string::npos) << written;
    TEconomyGraphTables tables;
    ASSERT_TRUE(App::EconomyGraphTablesOf(econo, tables));
    // The axes name the period in their short words, with the prices.
    for (const std::string& unit : tables.moneyUnits) {
        EXPECT_NE(unit.find(CutPeriodShortText(econo.PricedPeriod) + "; " + prices),
                  std::string::npos)
            << unit;
    }

    ASSERT_TRUE(core.CalculateSpecificDay(2013, 6, 21, &display_));
    EXPECT_EQ(CutPeriodText(watt), "");
    const std::string day = Localisation::FormatText(
        Translation::Texts().CutRun.DayRun,
        Localisation::FormatText(Translation::Texts().Common.MonDay_d_d, 6, 21));
    EXPECT_EQ(econo.PeriodNotice(), day);
    EXPECT_EQ(econo.MoneyNotice(), day + "; " + prices);
    EXPECT_EQ(report.TypeText(), day);
    EXPECT_EQ(report.TitleLine(), day + "; " + prices);
    ASSERT_EQ(report.GetRowCount(), 1);
    EXPECT_EQ(report.GetCellText(0, 0), Translation::TransString().GetMonthName(6));
}

// The header of the yield page while a run of the twelve representative days
// goes (taken at the start of each of its days) says nothing of a stop, nor
// after the run ends; a run stopped on its third day says so once it stopped.
TEST_F(StoppedRunNotes, TheYieldPageSaysStoppedOnlyOfARunThatStopped) {
    OpenHouse();
    App::TApplicationCore& core = *core_;
    Twatt& watt = core.GetWatt();
    watt.calcMode = 2;
    watt.monthSelected.fill(true);
    const std::string stop = StopWords();
    ASSERT_FALSE(stop.empty());

    TWatchingDisplay whole(progress_, watt, -1);
    whole.PageHeaderOf = PageHeader;
    ASSERT_TRUE(core.CalculateYield(&whole));
    ASSERT_EQ(watt.results.size(), 12u * 144u);
    ASSERT_EQ(whole.headers.size(), 12u);
    for (std::size_t d = 0; d < whole.headers.size(); ++d) {
        EXPECT_EQ(whole.headers[d].find(stop), std::string::npos) << d << ": " << whole.headers[d];
    }
    const std::string after = PageHeader(watt);
    EXPECT_EQ(after.find(stop), std::string::npos) << after;
    EXPECT_EQ(after, whole.headers.back());

    watt.calcMode = 2;
    TWatchingDisplay stopped(progress_, watt, 2 * 144 + 30);
    stopped.PageHeaderOf = PageHeader;
    ASSERT_TRUE(core.CalculateYield(&stopped));
    Progress::ClearAbort();
    ASSERT_EQ(watt.results.size(), 2u * 144u + 30u);
    for (std::size_t d = 0; d < stopped.headers.size(); ++d) {
        EXPECT_EQ(stopped.headers[d].find(stop), std::string::npos)
            << d << ": " << stopped.headers[d];
    }
    const std::string told = PageHeader(watt);
    EXPECT_NE(told.find(CutPeriodText(watt)), std::string::npos) << told;
    EXPECT_NE(told.find(stop), std::string::npos) << told;
}

// The roof house asked for March and stopped on the 15th at noon (a step an
// hour, so that the run stays short): its money is March's part alone. The
// month's load, purchase and sale are taken for the 14.5 days the records
// cover, the report's March row shows that load, and no payback period is
// told: the graph's text and the integrated report's row say that a whole
// year's run is needed.
TEST_F(StoppedRunNotes, TheRoofHouseStoppedInMarchIsPricedForWhatItsRecordsCover) {
    App::TApplicationCore& core = *core_;
    ASSERT_TRUE(OpenBundledSample(core, kData + "/samples/roofhouse.vsm"));
    Twatt& watt = core.GetWatt();
    watt.calcMode = 3;
    watt.monthSelected.fill(false);
    watt.monthSelected[2] = true;
    watt.intervalMinutes = 60;
    TWatchingDisplay stopping(progress_, watt, 14 * 24 + 12);
    stopping.PageHeaderOf = [](const Twatt&) { return std::string(); };
    ASSERT_TRUE(core.CalculateYield(&stopping));
    Progress::ClearAbort();
    ASSERT_FALSE(watt.results.empty());
    const Ttime last(watt.results.back().time.GetTotalSeconds());
    ASSERT_EQ(last.GetMonth(), 3);
    ASSERT_EQ(last.GetDay(), 15);
    const std::string note = CutPeriodText(watt);
    ASSERT_NE(note.find(" 3/15"), std::string::npos) << note;

    const TEcono& econo = core.GetEcono();
    EXPECT_EQ(econo.PeriodNotice(), note);
    const double share =
        (last.GetTotalSeconds() + 3600.0 - Ttime(last.GetYear(), 3, 1, 0, 0, 0).GetTotalSeconds()) /
        (31.0 * 86400.0);
    ASSERT_GT(share, 0.4);
    ASSERT_LT(share, 0.6);
    const TEnergyPrice& t = econo.Tariff;
    double marchLoad = 0.0;
    for (int b = 0; b < 3; ++b) {
        marchLoad += t.LoadTable.Energy(b, 2);
    }
    ASSERT_GT(marchLoad, 0.0);
    EXPECT_NEAR(t.MonthlyLoad[2], share * marchLoad, 1e-6 * marchLoad);
    EXPECT_NEAR(t.PurchaseWithoutPvTable.Energy(0, 2) + t.PurchaseWithoutPvTable.Energy(1, 2) +
                    t.PurchaseWithoutPvTable.Energy(2, 2),
                share * marchLoad, 1e-6 * marchLoad);
    // What was not used of March's output is sold, what it lacked is bought,
    // against the load of the part covered.
    double sold = 0.0;
    double bought = 0.0;
    for (int b = 0; b < 3; ++b) {
        sold += t.SoldTable.Energy(b, 2);
        bought += t.PurchaseWithPvTable.Energy(b, 2);
    }
    EXPECT_NEAR(t.MonthlyGeneration[2] - sold + bought, t.LoadFactor * share * marchLoad,
                1e-6 * marchLoad);
    for (int m = 3; m < 12; ++m) {
        EXPECT_EQ(t.MonthlyLoad[static_cast<std::size_t>(m)], 0.0) << m;
    }
    EXPECT_EQ(econo.PaybackMonths, TEcono::kNeedsWholeYear);
    EXPECT_EQ(RecoveryPayOffText(econo.PaybackMonths),
              Translation::Texts().EcoGraph.PayOffNeedsWholeYear);

    // The report's March row: the load of the part covered.
    TEconoChohyo& report = core.GetEconomyReport();
    report.BuildRows(watt.GetSysInf().spec.capacity);
    int marchRow = -1;
    for (int r = 0; r < report.GetRowCount(); ++r) {
        if (report.GetCellText(0, r) == Translation::TransString().GetMonthName(3)) {
            marchRow = r;
        }
    }
    ASSERT_GE(marchRow, 0);
    int loadColumn = -1;
    for (int f = 0; f < report.GetColumnCount(); ++f) {
        if (report.columns[static_cast<std::size_t>(f)].GetItemNo() == 3) {
            loadColumn = f;
        }
    }
    ASSERT_GE(loadColumn, 0);
    const double step = std::pow(10.0, -report.GetColumnDecimals(loadColumn));
    EXPECT_NEAR(std::strtod(report.GetCellText(loadColumn, marchRow).c_str(), nullptr),
                share * marchLoad, step);
}

// A run of less than a year is no year's money, whether it ran to its end or
// not. The roof house run for January to March (selected months), for March
// alone, for 15 March alone (its day standing for its month) and for the
// representative days of January to March (as the period dialog runs
// selected months on a monthly weather table), a step an hour: none tells a
// payback period, a month not run is not priced (no load charged against no
// output), the report holds the months run alone and is
// headed with them (the day run with its day) instead of "[Annual]" (the
// window, the CSV's report-type row), and every row of the integrated report
// names them.
TEST_F(StoppedRunNotes, ARunOfSomeMonthsIsPricedForThemAlone) {
    App::TApplicationCore& core = *core_;
    ASSERT_TRUE(OpenBundledSample(core, kData + "/samples/roofhouse.vsm"));
    const auto& names = Translation::TransString();
    const struct {
        const char* name;
        int mode;
        std::vector<int> months; // run, 1..12
    } cases[] = {
        {"January to March", 3, {1, 2, 3}},
        {"March", 1, {3}},
        {"15 March", 0, {3}},
        {"representative days of January to March", 2, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Twatt& watt = core.GetWatt();
        watt.calcMode = c.mode;
        watt.monthSelected.fill(false);
        for (const int month : c.months) {
            watt.monthSelected[static_cast<std::size_t>(month - 1)] = true;
        }
        watt.calcMonth = c.months.front();
        watt.calcDay = 15;
        watt.intervalMinutes = 60;
        ASSERT_TRUE(core.CalculateYield(&display_));
        EXPECT_EQ(CutPeriodText(watt), "");
        std::string monthNames;
        for (const int month : c.months) {
            monthNames += (monthNames.empty() ? "" : ", ") + names.GetMonthName(month);
        }
        const std::string notice =
            c.mode == 0
                ? Localisation::FormatText(Translation::Texts().CutRun.DayRun,
                                           Localisation::FormatText(
                                               Translation::Texts().Common.MonDay_d_d, 3, 15))
                : Localisation::FormatText(Translation::Texts().CutRun.MonthsRun, monthNames);

        const TEcono& econo = core.GetEcono();
        EXPECT_EQ(econo.PeriodNotice(), notice);
        EXPECT_EQ(econo.PaybackMonths, TEcono::kNeedsWholeYear);
        EXPECT_EQ(RecoveryPayOffText(econo.PaybackMonths),
                  Translation::Texts().EcoGraph.PayOffNeedsWholeYear);
        const TEnergyPrice& t = econo.Tariff;
        for (int m = 0; m < 12; ++m) {
            const bool run = std::find(c.months.begin(), c.months.end(), m + 1) != c.months.end();
            double load = 0.0;
            double bought = 0.0;
            for (int b = 0; b < 3; ++b) {
                load += t.LoadTable.Energy(b, m);
                bought += t.PurchaseWithPvTable.Energy(b, m);
            }
            ASSERT_GT(load, 0.0) << m;
            EXPECT_NEAR(t.MonthlyLoad[static_cast<std::size_t>(m)], run ? load : 0.0, 1e-6 * load)
                << m;
            if (!run) {
                EXPECT_EQ(bought, 0.0) << m;
                EXPECT_EQ(t.MonthlyGeneration[static_cast<std::size_t>(m)], 0.0) << m;
            }
        }

        TEconoChohyo& report = core.GetEconomyReport();
        report.BuildRows(watt.GetSysInf().spec.capacity);
        EXPECT_EQ(report.TypeText(), notice);
        ASSERT_EQ(report.GetRowCount(), static_cast<int>(c.months.size()));
        for (std::size_t r = 0; r < c.months.size(); ++r) {
            EXPECT_EQ(report.GetCellText(0, static_cast<int>(r)), names.GetMonthName(c.months[r]));
        }
        const std::string csv = Work("months_economy.csv");
        ASSERT_TRUE(report.SaveCsv(csv));
        TCsv table;
        table.options.insert(TCsv::Quoted);
        table.commentChar = 0;
        ASSERT_TRUE(table.LoadFromFile(csv));
        EXPECT_EQ(table.GetCell(0, 0), Translation::Texts().Report.ReportName);
        // The type in the edition's code page: the month names read the same
        // in any.
        EXPECT_NE(table.GetCell(1, 0).find(c.mode == 0 ? "3/15" : monthNames), std::string::npos)
            << table.GetCell(1, 0);
        EXPECT_NE(table.GetCell(1, 0), Translation::Texts().Report.Yearlydate);

        // The integrated report: every row made from the records names them.
        const std::string xml = Report::SimulationInformationText(*core.GetDocument(), watt, econo);
        for (const char* row : {"TotalPower", "TotalLoad", "TotalCostdown", "TotalOil", "TotalCo2"}) {
            const std::string open = std::string("<") + row + ">";
            const std::size_t at = xml.find(open);
            ASSERT_NE(at, std::string::npos) << row;
            const std::string value =
                xml.substr(at + open.size(), xml.find(std::string("</") + row, at) - at - open.size());
            EXPECT_NE(value.find("(" + notice + ")"), std::string::npos) << row << ": " << value;
        }
        EXPECT_EQ(Report::PaybackPeriodText(econo.PaybackMonths),
                  Translation::Texts().EcoGraph.NeedsWholeYear);
    }
}

// A run of February and April of the roof house, a step an hour: the year
// graphs of the yield page and of the summary print draw nothing of the
// months not run (January, March, May to December), whose records are
// empty: no output bar, and no irradiance or temperature point (which read 0
// and 0 degrees). Each line joins February to April; each bar series has the
// two months' bars.
TEST_F(StoppedRunNotes, TheYearGraphDrawsNothingOfTheMonthsNotRun) {
    App::TApplicationCore& core = *core_;
    ASSERT_TRUE(OpenBundledSample(core, kData + "/samples/roofhouse.vsm"));
    Twatt& watt = core.GetWatt();
    watt.calcMode = 3;
    watt.monthSelected.fill(false);
    watt.monthSelected[1] = true;
    watt.monthSelected[3] = true;
    watt.intervalMinutes = 60;
    ASSERT_TRUE(core.CalculateYield(&display_));
    ASSERT_EQ(watt.pageSelection.periodKind, 3);
    App::TDocumentPlots& plots = core.GetPlots();
    const TPowerGraphPlots power{&plots.PowerDayPlot, &plots.PowerMonthPlot, &plots.PowerYearPlot};
    PreparePowerGraphPlot(watt, power);
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print ? "summary print" : "yield page");
        Tgraph_ctrl_vsx ctrl;
        ASSERT_TRUE(ctrl.Create());
        TRecordingCanvasBackend backend;
        TCanvas canvas(&backend);
        const TRect rect{0, 0, 800, 500};
        if (print) {
            DrawYearlyPowerGraph(ctrl, plots.PowerYearPlot, watt, kData, canvas, rect);
        } else {
            ASSERT_EQ(DrawPowerGraph(ctrl, power, watt, kData, canvas, rect), 2);
        }
        Tgraph_model& model = *ctrl.Model();
        const Tgraph_view& view = *ctrl.View();
        // The plot area, the first rectangle drawn; a month's point stands
        // in the middle of its twelfth.
        const std::vector<TCanvasCall> boxes = backend.Of(TCanvasCall::Rectangle);
        ASSERT_FALSE(boxes.empty());
        const TRect area = boxes.front().rect;
        const auto monthAt = [&](int x) {
            const double pitch = (area.right - area.left) / 12.0;
            for (int m = 0; m < 12; ++m) {
                if (std::abs(x - (area.left + (m + 0.5) * pitch)) <= 1.0) {
                    return m;
                }
            }
            return -1;
        };
        int lineSeries = 0;
        for (int a = 0; a < kGraphJikuCount - 1; ++a) {
            for (int k = 0; k < kGraphKeiCount; ++k) {
                const std::vector<double>* values = model.GetKei(a, k);
                if (!model.IsKeiUsed(a, k) || !values) {
                    continue;
                }
                SCOPED_TRACE("axis " + std::to_string(a) + " series " + std::to_string(k));
                ASSERT_EQ(values->size(), 12u);
                for (int m = 0; m < 12; ++m) {
                    const bool run = m == 1 || m == 3;
                    EXPECT_EQ((*values)[static_cast<std::size_t>(m)] == kGraphGapValue, !run) << m;
                }
                const Tgraph_view::t_keiretsu& style = view.y_jiku[static_cast<std::size_t>(a)]
                                                           .keiretsu[static_cast<std::size_t>(k)];
                if (style.style == 1) {
                    // Its strokes (the legend's sample is level): February's
                    // point to April's, none to a month not run.
                    ++lineSeries;
                    int strokes = 0;
                    for (const TCanvasCall& line : backend.Of(TCanvasCall::Line)) {
                        if (line.pen.Color != style.sen_color || line.pen.Width != style.sen_width ||
                            line.points[0].y == line.points[1].y) {
                            continue;
                        }
                        ++strokes;
                        EXPECT_EQ(monthAt(line.points[0].x), 1) << line.points[0].x;
                        EXPECT_EQ(monthAt(line.points[1].x), 3) << line.points[1].x;
                    }
                    EXPECT_EQ(strokes, 1);
                } else if (style.style == 2) {
                    // Its bars stand on the area's bottom: February's and
                    // April's alone.
                    std::vector<int> months;
                    for (const TCanvasCall& bar : boxes) {
                        if (bar.brush.Color == style.bou_color && bar.rect.bottom == area.bottom &&
                            bar.rect.top > area.top) {
                            const double pitch = (area.right - area.left) / 12.0;
                            months.push_back(static_cast<int>(
                                ((bar.rect.left + bar.rect.right) / 2.0 - area.left) / pitch));
                        }
                    }
                    EXPECT_EQ(months, (std::vector<int>{1, 3}));
                }
            }
        }
        EXPECT_GT(lineSeries, 0);
    }
}

} // namespace

} // namespace app_stoppedrun_test_file
