// The power graph settings dialog on a day chart: its controls filled from
// the chart, a stream click rebuilding the axes, the colour and save hooks,
// OK writing the chart and the flags, Cancel leaving it; both pages saved as
// watt_graph_streams.png and watt_graph_general.png for a look.

#include "graphs/ui/wattgraphfrm.h"
#include "core/ui/tests/uigrab.h"

#include "core/numutil.h"
#include "core/programstate.h"
#include "core/tests/recordingsink.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/qtcanvas.h"
#include "graphs/graphctrlvsx.h"
#include "graphs/plotchart.h"
#include "graphs/powergraph.h"
#include "graphs/resultplots.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "yield/watt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace graphs_ui_wattgraphfrm_test_file {

namespace {

namespace fs = std::filesystem;

// Looks through the series of each axis, since a stream may sit on whichever axis the dialog built
// for it. The number sought is the chart's channel, not the dialog's box index: the tests click
// StreamChecks[9] and then look for channel 11, or click StreamChecks[5] and look for channel 7.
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

// Each test gets a new day chart and Twatt, which the dialogs take as their targets. As fixture
// members they outlive the forms made in the test bodies, so results can be checked after a form
// is gone. The program state is reset on both sides of a test because some tests change it.
class WattGraphForm : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        SetResultPowerPlot(day, kPowerPlotDay);
        // All flags start off, so a single click on the automatic range box has to turn it on.
        watt.graphAutoRange = {false, false, false};
    }
    void TearDown() override { ResetProgramState(); }

    Tgraph_plot day{nullptr, 8};
    Twatt watt;
};

} // namespace

TEST_F(WattGraphForm, ShowsTheChartAndWritesItOnOk) {
    TWatt_Graph_frm form(nullptr, watt, day);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.StreamChecks[0]->isChecked());
    EXPECT_TRUE(form.StreamChecks[2]->isChecked());
    EXPECT_FALSE(form.StreamChecks[9]->isChecked());
    EXPECT_TRUE(form.MinEdits[kWattGroupPower]->isEnabled());
    // No stream of the efficiency group is on the day chart yet, so its range edits start
    // disabled.
    EXPECT_FALSE(form.MinEdits[kWattGroupEfficiency]->isEnabled());
    EXPECT_EQ(form.windowTitle().toStdString(), "グラフ設定");

    UiGrab::Save(form.grab(), QStringLiteral("watt_graph_streams.png"));

    // Efficiency joins on an axis of its own, with its edits enabled.
    form.StreamChecks[9]->click();
    EXPECT_TRUE(form.MinEdits[kWattGroupEfficiency]->isEnabled());
    form.MaxEdits[kWattGroupEfficiency]->setText("80");
    // setText alone does not count as leaving the edit. The exit step is run by hand, and it turns
    // "80" into "80.00".
    DialogControls::RunEditExit(form.MaxEdits[kWattGroupEfficiency]);
    EXPECT_EQ(form.MaxEdits[kWattGroupEfficiency]->text().toStdString(), "80.00");

    // The hook stands in for the colour dialog, which would wait for a user. Returning true means
    // a colour was chosen.
    form.PickColor = [](TColor& color) {
        color = 0x204060;
        return true;
    };
    // The press is built by hand and sent straight to the panel. sendEvent delivers it before
    // returning, so the new colour can be read on the next line.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.StreamPanels[9], &press);
    // The colour is in the dialog's own settings at once; the chart gets it only with OK.
    EXPECT_EQ(form.Settings().colors[9], 0x204060u);

    // The second page has to be in front before the grab, or the picture would show the streams
    // again.
    form.PageControl->setCurrentIndex(1);
    form.ChkIs3D->click();
    EXPECT_TRUE(form.EdtAngleJouge->isEnabled());
    UiGrab::Save(form.grab(), QStringLiteral("watt_graph_general.png"));

    // The click turns the automatic range on, which disables the button for adjusting the range by
    // hand.
    form.CheckBoxAutoRange->click();
    EXPECT_FALSE(form.BtnAdjustRange->isEnabled());
    form.BtnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(ChartHasChannel(day, 11));
    EXPECT_EQ(day.is3D, 1);
    EXPECT_TRUE(watt.graphAutoRange[0]);
    // This loop checks nothing if channel 11 is absent, so it depends on the ChartHasChannel check
    // above.
    for (const Tjiku& axis : day.axes) {
        for (const TjikuSeries& slot : axis.series) {
            if (slot.channel == 11) {
                EXPECT_EQ(slot.color, 0x204060u);
            }
        }
    }
}

TEST_F(WattGraphForm, CancelLeavesTheChartUnlessSaved) {
    // The process id in the name keeps test processes running side by side from sharing a file.
    const fs::path path =
        fs::temp_directory_path() / ("vsm_wattgraphfrm_" + std::to_string(::getpid()) + ".ksk");
    {
        TWatt_Graph_frm form(nullptr, watt, day);
        form.show();
        QApplication::processEvents();
        form.StreamChecks[9]->click();
        form.BtnCancel->click();
        // Besides testing Cancel, this shows that the second dialog starts from a chart without
        // channel 11.
        EXPECT_FALSE(ChartHasChannel(day, 11));
    }
    {
        TWatt_Graph_frm form(nullptr, watt, day);
        form.show();
        QApplication::processEvents();
        form.StreamChecks[9]->click();
        form.AskSavePath = [&path] { return path.string(); };
        form.BtnSave->click();
        form.BtnCancel->click();
        // Saving applied the settings to the chart already.
        EXPECT_TRUE(ChartHasChannel(day, 11));
    }
    // A separate chart reads the file back, so the check covers what was written to disk and not
    // what is in memory.
    Tgraph_plot loaded(nullptr, 8);
    ASSERT_TRUE(loaded.LoadFromFile(path.string()));
    fs::remove(path);
    EXPECT_TRUE(ChartHasChannel(loaded, 11));
}

TEST_F(WattGraphForm, UnreadableOrUnwritablePlotFilesAreNamed) {
    // One sink gathers the messages of both clicks in order: the failed save first, then the
    // failed restore if the factory file is missing.
    TRecordingSink sink;
    TWatt_Graph_frm form(nullptr, watt, day);
    form.show();
    QApplication::processEvents();
    form.AskSavePath = [] { return std::string("/nonexistent-folder/plot.ksk"); };
    form.BtnSave->click();
    // The program folder of the tests holds no Env_data/Watt0.ksk.
    const bool factory = fs::exists(fs::path(ProgramFolder()) / "Env_data" / "Watt0.ksk");
    form.BtnOpen->click();
    const auto shown = sink.Shown();
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(shown.size(), factory ? 1u : 2u);
    EXPECT_EQ(shown[0].text,
              Localisation::FormatText(Translation::Texts().Message.PlotFileNotWritten,
                                       "/nonexistent-folder/plot.ksk",
                                       Translation::Texts().Message.ReasonNoFolder));
    if (!factory) {
        const std::string path =
            (fs::path(ProgramFolder()) / "Env_data" / "Watt0.ksk").string();
        EXPECT_EQ(shown[1].text,
                  Localisation::FormatText(Translation::Texts().Message.PlotFileNotOpened, path));
    }
    for (const auto& message : shown) {
        EXPECT_EQ(message.type, Message::mtError);
    }
    form.BtnCancel->click();
}

// Save (KSKの保存) that cannot write its file names it and says why: a
// read-only file in place, a folder in place, and the file-size limit (its
// signal ignored), each leaving what stood there.
TEST_F(WattGraphForm, APlotFileThatCannotBeWrittenIsNamedWithItsReason) {
    const fs::path folder =
        fs::temp_directory_path() / ("vsm_wattgraphfrm_save_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Cleans up from its destructor, so the folder also goes when an ASSERT returns early. The
    // error_code overloads report failures without throwing out of the destructor.
    struct TRemoved {
        fs::path path;
        ~TRemoved() {
            std::error_code ignored;
            fs::permissions(path / "locked.ksk", fs::perms::owner_all, ignored);
            fs::remove_all(path, ignored);
        }
    } removed{folder};
    const auto& texts = Translation::Texts().Message;
    const fs::path locked = folder / "locked.ksk";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file becomes read-only.
    std::ofstream(locked) << "kept";
    // The case needs an ordinary user, since root can write despite these permission bits.
    fs::permissions(locked, fs::perms::owner_read);
    fs::create_directories(folder / "folder.ksk");
    struct TCase {
        const char* name;
        fs::path path;
        std::string reason;
        bool sizeLimit;
    };
    const TCase cases[] = {
        {"a read-only file", locked, texts.ReasonPermission, false},
        {"a folder", folder / "folder.ksk", texts.ReasonIsFolder, false},
        {"past the file-size limit", folder / "big.ksk", texts.ReasonTooLarge, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sink for each case, so exactly one message is expected every time.
        TRecordingSink sink;
        TWatt_Graph_frm form(nullptr, watt, day);
        form.show();
        QApplication::processEvents();
        form.AskSavePath = [&c] { return c.path.string(); };
        // Holds the soft and hard limits as they were, to be put back after the save.
        struct rlimit kept {};
        ::getrlimit(RLIMIT_FSIZE, &kept);
        void (*oldHandler)(int) = nullptr;
        if (c.sizeLimit) {
            // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
            // ignored, the write fails with an error that the dialog can report.
            oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = kept;
            // Only the soft limit drops, to 16 bytes, less than a plot file needs. The hard limit
            // stays, so the process may raise the soft one again.
            small.rlim_cur = 16;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        form.BtnSave->click();
        // The limit holds for the whole process, so it is lifted before anything else is written.
        // The signal handler returns only after that, so no write meets the small limit with the
        // default action in force.
        if (c.sizeLimit) {
            ::setrlimit(RLIMIT_FSIZE, &kept);
            std::signal(SIGXFSZ, oldHandler);
        }
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(sink.Shown()[0].text,
                  Localisation::FormatText(texts.PlotFileNotWritten, c.path.string(), c.reason));
        EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
        form.BtnCancel->click();
    }
    std::ifstream in(locked);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "kept");
    // The save that broke off at the limit leaves no partial file behind.
    EXPECT_FALSE(fs::exists(folder / "big.ksk"));
}

// The factory file of the day chart cut short or overwritten with other
// bytes: the restore says the file by name is damaged and leaves the
// dialog's settings as they were; the whole file restores them.
TEST_F(WattGraphForm, ADamagedFactoryPlotFileIsNamedAndChangesNothing) {
    const fs::path folder =
        fs::temp_directory_path() / ("vsm_wattgraphfrm_factory_" + std::to_string(::getpid()));
    fs::create_directories(folder / "Env_data");
    struct TRemoved {
        fs::path path;
        ~TRemoved() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removed{folder};
    // The dialog's restore looks for Env_data/Watt0.ksk under the program folder, so the folder is
    // set before a form is opened.
    SetProgramFolder(folder.string());
    const fs::path file = folder / "Env_data" / "Watt0.ksk";
    // The factory file is written from the untouched day chart, so it has no channel 11. That is
    // how a restore can be told from a kept edit.
    ASSERT_TRUE(day.SaveToFile(file.string()));
    const auto size = fs::file_size(file);
    // Makes sure the cuts below really shorten the file: 40 bytes is less than the whole, and so
    // is the size minus 6.
    ASSERT_GT(size, 64u);
    std::string whole;
    {
        std::ifstream in(file, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    struct TCase {
        const char* name;
        std::string bytes;
    };
    // The last case has the same length as the good file, so its size alone cannot give it away.
    const TCase cases[] = {
        {"cut in its first axis", whole.substr(0, 40)},
        {"cut before its end record", whole.substr(0, whole.size() - 6)},
        {"other bytes", std::string(whole.size(), '\x7f')},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        TRecordingSink sink;
        // Each case has its own chart, because OK writes channel 11 into it while the last block
        // needs day without that channel.
        Tgraph_plot chart(nullptr, 8);
        SetResultPowerPlot(chart, kPowerPlotDay);
        TWatt_Graph_frm form(nullptr, watt, chart);
        form.show();
        QApplication::processEvents();
        form.StreamChecks[9]->click(); // an edit the restore would undo
        form.BtnOpen->click();
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(sink.Shown()[0].text,
                  Localisation::FormatText(Translation::Texts().Message.PlotFileDamaged,
                                           file.string()));
        EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
        // OK copies the dialog's settings to the chart, which shows whether the click on stream 9
        // outlived the failed restore.
        form.BtnOK->click();
        EXPECT_TRUE(ChartHasChannel(chart, 11)) << "the settings as they were";
    }
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole;
        TRecordingSink sink;
        TWatt_Graph_frm form(nullptr, watt, day);
        form.show();
        QApplication::processEvents();
        form.StreamChecks[9]->click();
        form.BtnOpen->click();
        EXPECT_TRUE(sink.Shown().empty());
        form.BtnOK->click();
        // The click added channel 11 and the restore took it out again, so OK writes a chart
        // without it.
        EXPECT_FALSE(ChartHasChannel(day, 11)) << "restored from the whole file";
    }
}

TEST_F(WattGraphForm, TheControlRateIsOfferedOnTheJapaneseDayChart) {
    // The locale outlives the test body's forms, so the old one is kept and set again at the end.
    const std::string before = Platform::ActiveLocale();
    Platform::SetActiveLocale("JPN");
    {
        TWatt_Graph_frm form(nullptr, watt, day);
        form.show();
        QApplication::processEvents();
        // isVisible is true only if the parents are shown too, so the form must be open with this
        // page in front.
        EXPECT_TRUE(form.StreamChecks[kWattStreamCount - 1]->isVisible());
        EXPECT_TRUE(form.GroupBoxAutoRange->isVisible());
        UiGrab::Save(form.grab(), QStringLiteral("watt_graph_streams_jpn.png"));
    }
    {
        // Under the same locale a month chart hides both controls, so the locale alone does not
        // bring them up.
        Tgraph_plot monthPlot(nullptr, 6);
        SetResultPowerPlot(monthPlot, kPowerPlotMonth);
        TWatt_Graph_frm form(nullptr, watt, monthPlot);
        form.show();
        QApplication::processEvents();
        EXPECT_FALSE(form.StreamChecks[kWattStreamCount - 1]->isVisible());
        EXPECT_FALSE(form.GroupBoxAutoRange->isVisible());
    }
    Platform::SetActiveLocale(before);
}

TEST_F(WattGraphForm, OkDrawsTheNewStream) {
    // A day with a PV voltage of up to 300 V.
    for (int h = 0; h < 24; ++h) {
        TDataEachTime record;
        record.chCount = kChannelCount;
        record.SetInverterCount(1);
        record.time = Ttime(2013, 6, 12, h, 0, 0);
        // Light from hour 6 to hour 18, 13 records; the others hold zeros.
        const bool light = h > 5 && h < 19;
        record.SetValue(5, light ? 3.0 : 0.0, 0);
        record.SetValue(6, light ? 2.8 : 0.0, 0);
        // Channel 7 rises from 274 at hour 6 to 322 at hour 18, the peak that the axis check at
        // the end uses.
        record.SetValue(7, light ? 250.0 + 4.0 * h : 0.0, 0);
        watt.results.push_back(record);
    }
    // The selected day has to match the date of the records, 12 June.
    watt.pageSelection.periodKind = 0;
    watt.pageSelection.month = 6;
    watt.pageSelection.day = 12;
    // Set before the dialog opens, and not touched in it, so it still holds when the plot is
    // prepared.
    watt.graphAutoRange[0] = true;
    constexpr TColor kVoltageColor = 0x7F00FF;
    {
        TWatt_Graph_frm form(nullptr, watt, day);
        form.show();
        QApplication::processEvents();
        form.PickColor = [](TColor& color) {
            color = kVoltageColor;
            return true;
        };
        form.StreamChecks[5]->click();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.StreamPanels[5], &press);
        form.BtnOK->click();
    }
    Tgraph_ctrl_vsx ctrl;
    ctrl.Create();
    Tgraph_plot month(nullptr, 6);
    Tgraph_plot year(nullptr, 6);
    const TPowerGraphPlots plots{&day, &month, &year};
    // Preparing comes before drawing; the axis maximum checked at the end is read from day
    // afterwards.
    PreparePowerGraphPlot(watt, plots);
    QImage image(800, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is saved and read. The canvas and backend,
        // declared later, are destroyed before the painter they use.
        QPainter painter(&image);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas(&backend);
        DrawPowerGraph(ctrl, plots, watt, VSM_SHARED_DATA_DIR, canvas, TRect{0, 0, 800, 500});
    }
    UiGrab::Save(image, QStringLiteral("watt_graph_voltage_day.png"));
    // The mask drops the alpha byte here and in the pixels below, so only the colour parts are
    // compared.
    const QRgb want = ToQColor(kVoltageColor).rgb() & 0xFFFFFF;
    int voltage = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            voltage += (image.pixel(x, y) & 0xFFFFFF) == want ? 1 : 0;
        }
    }
    EXPECT_GT(voltage, 100);
    // The automatic range gave the voltage axis its nice maximum.
    int axis = -1;
    // The axis is searched for by its first series, since its place in the list depends on which
    // streams are on.
    for (std::size_t k = 0; k < day.axes.size(); ++k) {
        if (day.axes[k].series[0].channel == 7) {
            axis = static_cast<int>(k);
        }
    }
    // Keeps the -1 of a failed search from being used as an index.
    ASSERT_GE(axis, 0);
    // 322 is 250 + 4 * 18, the highest voltage in the records.
    EXPECT_EQ(day.axes[static_cast<std::size_t>(axis)].max, CeilToNiceValue(322.0));
}

} // namespace graphs_ui_wattgraphfrm_test_file
