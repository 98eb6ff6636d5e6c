// The main window's graph settings on the house sample: the economy graph
// settings after a yield run (automatic ranges after the economy rebuild, a
// money unit changed through the dialog redraws the charts from tables in
// the new unit), the graph colours recolouring the power graph and the
// conversion factors, both kept over a restart.

#include "app/documentplots.h"
#include "app/startupdata.h"
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "core/moneyscale.h"
#include "core/numutil.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "graphs/ui/ecographfrm.h"
#include "reports/ui/convertcoefficientform.h"
#include "yield/settingsdialogs.h"
#include "yield/watt.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace app_ui_mainformgraphsettings_test_file {

namespace {

using namespace AppTest;

int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += (image.pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
        }
    }
    return n;
}

// The program folder a copy of the bundled data, the house sample a copy in
// the work folder, opened as the program opens it.
class TDataFolder : public TAppFixture {
protected:
    TDataFolder() {
        fs::copy(VSM_DATA_DIR, root_ + "/program",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(std::string(VSM_DATA_DIR) + "/samples/house.vsm", Work("house.vsm"));
        Platform::SetActiveLocale("USA"); // the sample site's
    }
};

class GraphSettingsWindow : public TDataFolder {
protected:
    GraphSettingsWindow()
        : core(App::TApplicationCore::TOptions{{"vesmira", Work("house.vsm")}, false}) {
        core.FinishInitialising();
        App::LoadStartupData(core);
        window = std::make_unique<App::TMainForm>(core);
        window->resize(1000, 750);
        window->show();
        window->FormCreate();
        QApplication::processEvents();
        // The period dialog before a run answers OK with the document's period.
        YieldSettingsDialogs::SetCalcPeriodDialog(
            [](Tsetubi&, Twatt&, bool, TOutputControlState) { return 1; });
    }
    ~GraphSettingsWindow() override {
        YieldSettingsDialogs::SetCalcPeriodDialog({});
        window.reset();
    }

    // Runs the action while the next modal window is answered by the function.
    static void WithModal(const std::function<void()>& action,
                          const std::function<void(QWidget*)>& answer) {
        TestDriver::TModalAnswers answers({answer});
        action();
    }
    QImage Box(const char* sheet, const char* name) {
        window->SetActivePage(App::TMainForm::kEconomyPage);
        window->EconomicsChart_PC->setCurrentWidget(
            window->findChild<QWidget*>(QString::fromLatin1(sheet)));
        QApplication::processEvents();
        auto* box = window->findChild<QWidget*>(QString::fromLatin1(name));
        return box ? box->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    }
    void RunYield() {
        window->Item(QStringLiteral("PowerCalcItem"))->trigger();
        QApplication::processEvents();
    }

    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
};

TEST_F(GraphSettingsWindow, EconomyGraphSettingsRedrawTheChartsOfTheRun) {
    ASSERT_TRUE(core.IsDocumentOpen());
    RunYield();
    ASSERT_FALSE(core.GetWatt().results.empty()) << (Messages().empty() ? "" : Messages()[0]);
    const TEconomyGraphTables* tables = window->EconomyGraphTables();
    ASSERT_NE(tables, nullptr);

    // After the rebuild the yearly energy axis fits the year's best month.
    double most = 0.0;
    for (std::size_t m = 0; m < 12 && m < tables->yearly.size(); ++m) {
        most = std::max({most, tables->yearly[m].values[0], tables->yearly[m].values[1]});
    }
    ASSERT_GT(most, 0.0);
    App::TDocumentPlots& plots = core.GetPlots();
    EXPECT_DOUBLE_EQ(plots.EcoYearlyPlot.axes[0].max, CeilToNiceValue(most));

    const QImage before = Box("Sht_RecovGraph", "RecoveryGraph_Pb");
    const TEcono& econo = core.GetEcono();
    const int month = 120;
    ASSERT_GT(econo.CostRecoverySeries.size(), static_cast<std::size_t>(month));
    const double cost = econo.CostRecoverySeries[month].values[1];
    const int unit = plots.EcoRecoveryPlot.GetUnitScale();
    ASSERT_EQ(unit, DefaultScaleKind(econo.GetCurrency(1)));

    // The tool button of the economy page opens the dialog; a smaller unit
    // for the payback chart, then OK.
    ASSERT_TRUE(window->IsButtonShown(QStringLiteral("TBtnEcoGraphConfig")));
    QToolButton* button = window->Button(QStringLiteral("TBtnEcoGraphConfig"));
    ASSERT_TRUE(button->isEnabled());
    QString opened;
    WithModal([&] { button->click(); },
              [&](QWidget* modal) {
                  opened = modal->objectName();
                  auto* form = qobject_cast<TEco_Graph_frm*>(modal);
                  ASSERT_NE(form, nullptr);
                  UiGrab::Save(form->grab(), QStringLiteral("house_eco_graph_settings.png"));
                  form->UnitCombos[kEcoPageRecovery]->setCurrentIndex(0);
                  form->BtnOK->click();
              });
    EXPECT_EQ(opened, QStringLiteral("Eco_Graph_frm"));
    EXPECT_EQ(plots.EcoRecoveryPlot.GetUnitScale(), 0);
    // The table holds its money in the new unit, and the chart shows it.
    EXPECT_NEAR(econo.CostRecoverySeries[month].values[1], cost * ScaleDivisor(unit),
                1e-6 * std::abs(cost * ScaleDivisor(unit)) + 1e-9);
    EXPECT_EQ(econo.CostRecoverySeries[month].units[1], MoneyUnitText(0, econo.GetCurrency(1)));
    EXPECT_EQ(plots.EcoRecoveryPlot.dataRow.units[1], MoneyUnitText(0, econo.GetCurrency(1)));
    const QImage after = Box("Sht_RecovGraph", "RecoveryGraph_Pb");
    UiGrab::Save(after, QStringLiteral("house_recovery_after_settings.png"));
    EXPECT_NE(before, after);
}

TEST_F(GraphSettingsWindow, GraphColoursRecolourThePowerGraphAndSurviveARestart) {
    RunYield();
    ASSERT_FALSE(core.GetWatt().results.empty());
    const QColor chosen(10, 120, 30);
    WithModal([&] { window->Item(QStringLiteral("GraphColorSettingsItem"))->trigger(); },
              [&](QWidget* modal) {
                  auto* form = qobject_cast<TColor_Select_Graph_frm*>(modal);
                  ASSERT_NE(form, nullptr);
                  form->RunColorDialog = [&](QColorDialog* dialog) {
                      dialog->setCurrentColor(chosen);
                      return true;
                  };
                  form->ColorButtons[0]->click(); // the background
                  form->OKBtn->click();
              });
    EXPECT_EQ(core.ColorSetting.GraphBack, ColorRGB(10, 120, 30));
    window->SetActivePage(App::TMainForm::kPowerPage);
    QApplication::processEvents();
    auto* box = window->findChild<QWidget*>(QStringLiteral("WattGraph_Pb"));
    ASSERT_NE(box, nullptr);
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    UiGrab::Save(shown, QStringLiteral("house_power_recoloured.png"));
    EXPECT_GT(CountColour(shown, chosen.rgb() & 0xFFFFFF), 1000);

    // The factors too go into the settings file with OK.
    WithModal([&] { window->Item(QStringLiteral("ConvertCoefficientItem"))->trigger(); },
              [&](QWidget* modal) {
                  auto* form = qobject_cast<TFormConvertCoefficient*>(modal);
                  ASSERT_NE(form, nullptr);
                  form->LabeledEditCrudeOil->setText(QStringLiteral("0.3"));
                  form->ButtonOk->click();
              });
    EXPECT_DOUBLE_EQ(core.GetEcono().CrudeOilFactor, 0.3);

    App::TApplicationCore again;
    again.FinishInitialising();
    EXPECT_EQ(again.ColorSetting.GraphBack, ColorRGB(10, 120, 30));
    EXPECT_DOUBLE_EQ(again.GetEcono().CrudeOilFactor, 0.3);
}

} // namespace

} // namespace app_ui_mainformgraphsettings_test_file
