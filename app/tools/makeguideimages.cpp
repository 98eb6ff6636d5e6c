// Takes the pictures of the user guide (docs/user-guide.md) from the program
// itself: the program starts as vesmira does, in the edition of its setting
// file (the English one in a fresh configuration folder), opens the roof house
// sample from its program folder and walks the guide's steps through its
// menus, saving each window and dialog the guide shows as a PNG into the
// folder named on the command line. Runs offscreen; scripts/make_guide_images.sh
// runs it in a private configuration folder.
//
// With --charts it takes the result charts instead, for a look at how they
// read in the edition of the setting file: the yield page, the economy page's
// annual and cost-recovery graphs, the cost-recovery graph as the print's
// picture draws it and the summary print's page
// (scripts/grab_charts.sh takes them in both editions).
//
// With --compare it compares the pictures of a folder with the guide's and
// exits 1, naming each picture that shows something else
// (scripts/check_guide_images.sh, a ctest entry).
//
//   makeguideimages [--charts] FOLDER
//   makeguideimages --compare GUIDE_FOLDER FOLDER

#include "app/applicationcore.h"
#include "app/calccommands.h"
#include "app/programvalues.h"
#include "app/startupdata.h"
#include "app/ui/mainform.h"
#include "app/ui/mainrundisplay.h"
#include "app/ui/qtsetup.h"
#include "app/ui/resultpages.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/metafile.h"
#include "economics/econo.h"
#include "graphs/resultplots.h"
#include "localisation/transstring.h"
#include "reports/summaryprint.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

QString guideFolder;
std::vector<std::string> guideFaults;

void SavePicture(QWidget* widget, const QString& name) {
    QApplication::processEvents();
    const QImage picture = widget->grab().toImage();
    if (picture.isNull() || !picture.save(QDir(guideFolder).filePath(name))) {
        guideFaults.push_back("could not save " + name.toStdString());
    } else {
        std::printf("%s %dx%d\n", name.toUtf8().constData(), picture.width(), picture.height());
    }
}

// Runs `open`, which opens a modal dialog; once the dialog shows, `inside` acts
// on it, its picture is saved (unless `picture` is empty) and it is cancelled.
void Modal(const std::function<void()>& open, const QString& picture,
           const std::function<void(QWidget*)>& inside = {}) {
    bool seen = false;
    QWidget* before = QApplication::activeModalWidget();
    const std::function<void()> look = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == before) {
            return;
        }
        seen = true;
        QApplication::processEvents();
        if (!picture.isEmpty()) {
            SavePicture(dialog, picture);
        }
        if (inside) {
            inside(dialog);
        }
        if (!dialog->isVisible()) {
            return; // `inside` answered it
        }
        if (auto* shown = qobject_cast<QDialog*>(dialog)) {
            shown->reject();
        } else {
            dialog->close();
        }
    };
    QTimer::singleShot(100, look);
    open();
    if (!seen) {
        guideFaults.push_back("no dialog for " + picture.toStdString());
    }
}

void Trigger(App::TMainForm& window, const char* item) {
    QAction* action = window.Item(QString::fromLatin1(item));
    if (!action || !action->isEnabled()) {
        guideFaults.push_back(std::string("no enabled menu item ") + item);
        return;
    }
    action->trigger();
}

void MenuDialog(App::TMainForm& window, const char* item, const QString& picture,
                const std::function<void(QWidget*)>& inside = {}) {
    Modal([&] { Trigger(window, item); }, picture, inside);
}

template <class T>
T* Child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        guideFaults.push_back(std::string("no control ") + name);
    }
    return found;
}

void Click(QWidget* parent, const char* button) {
    if (auto* found = Child<QAbstractButton>(parent, button)) {
        found->click();
    }
}

void ShowPage(App::TMainForm& window, const char* page) {
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("Vsmr_Page"));
    QWidget* sheet = window.findChild<QWidget*>(QString::fromLatin1(page));
    if (!pages || !sheet) {
        guideFaults.push_back(std::string("no page ") + page);
        return;
    }
    pages->setCurrentWidget(sheet);
    QApplication::processEvents();
}

void WalkTheGuide(App::TApplicationCore& core, App::TMainForm& window) {
    ShowPage(window, "Zuzi_sht");
    SavePicture(&window, QStringLiteral("main_window.png"));

    // The house dialog of the sample's house, its roof-plan editor, and the
    // editor's roof shapes and module layout settings.
    MenuDialog(window, "HouseItem", QStringLiteral("house_dialog.png"), [](QWidget* house) {
        Modal([house] { Click(house, "Fsz_set_btn"); }, QStringLiteral("roof_plan_editor.png"),
              [](QWidget* editor) {
                  for (auto [item, picture] :
                       {std::pair{"Menu_yane_settei", "roof_shape.png"},
                        std::pair{"Menu_auto_module_settei", "module_layout_settings.png"}}) {
                      Modal(
                          [editor, item = item] {
                              if (auto* action = Child<QAction>(editor, item)) {
                                  action->trigger();
                              }
                          },
                          QString::fromLatin1(picture));
                  }
              });
    });

    // Wiring and the system check.
    MenuDialog(window, "ModuleStructureItem", QStringLiteral("circuits.png"), [](QWidget* circuits) {
        Modal([circuits] { Click(circuits, "ButtonSystemDetail"); },
              QStringLiteral("system_check.png"));
    });

    // The year: the period dialog, then the run itself as the dialog's OK
    // starts it, the yield graph and the report.
    MenuDialog(window, "PowerCalcItem", QStringLiteral("period_choice.png"));
    auto* display =
        dynamic_cast<App::TMainRunDisplay*>(window.CalcCommands().Dialogs.RunDisplay());
    ShowPage(window, "Watt_sht");
    if (!display || !core.CalculateYield(display)) {
        guideFaults.push_back("the year's run failed");
        return;
    }
    QApplication::processEvents();
    SavePicture(&window, QStringLiteral("yield_graph.png"));
    MenuDialog(window, "ShowReportItem", QStringLiteral("power_report.png"));

    // Economics: costs, load, tariff, the graphs and the report.
    MenuDialog(window, "CostConfigItem", QStringLiteral("cost_settings.png"));
    MenuDialog(window, "LoadConfigItem", QStringLiteral("load_consumption.png"));
    ShowPage(window, "Eco_sht");
    if (window.EconomicsChart_PC) {
        window.EconomicsChart_PC->setCurrentWidget(
            window.findChild<QWidget*>(QStringLiteral("Sht_YearlyGraph")));
    }
    SavePicture(&window, QStringLiteral("economics_graph.png"));
    MenuDialog(window, "Eco_ShowReportItem", QStringLiteral("economics_report.png"));

    // Prints: the summary print, the integrated report and the quotation.
    MenuDialog(window, "TotalPrintSetUpItem", QStringLiteral("summary_print.png"));
    MenuDialog(window, "TotalPrintPreviewItem", QStringLiteral("integrated_report.png"));
    MenuDialog(window, "QuotationTemplateItem", QStringLiteral("quotation.png"));

    // The design wizard, a page after the other as Next >> turns them.
    MenuDialog(window, "CADWizardItem", QStringLiteral("design_wizard_1.png"), [](QWidget* wizard) {
        for (int step = 2; step <= 5; ++step) {
            Click(wizard, "Next_Btn");
            SavePicture(wizard, QStringLiteral("design_wizard_%1.png").arg(step));
        }
    });
}

void SaveImage(const QImage& picture, const QString& name) {
    if (picture.isNull() || !picture.save(QDir(guideFolder).filePath(name))) {
        guideFaults.push_back("could not save " + name.toStdString());
    } else {
        std::printf("%s %dx%d\n", name.toUtf8().constData(), picture.width(), picture.height());
    }
}

void ShowEconomySheet(App::TMainForm& window, const char* sheet) {
    ShowPage(window, "Eco_sht");
    if (window.EconomicsChart_PC) {
        window.EconomicsChart_PC->setCurrentWidget(
            window.findChild<QWidget*>(QString::fromLatin1(sheet)));
    }
    QApplication::processEvents();
}

void WalkTheCharts(App::TApplicationCore& core, App::TMainForm& window) {
    auto* display = dynamic_cast<App::TMainRunDisplay*>(window.CalcCommands().Dialogs.RunDisplay());
    ShowPage(window, "Watt_sht");
    if (!display || !core.CalculateYield(display)) {
        guideFaults.push_back("the year's run failed");
        return;
    }
    // An initial cost of thirteen years' charge reduction, so that the
    // cost-recovery graphs show twenty years of months.
    TEcono& econo = core.GetEcono();
    double saving = 0.0;
    for (const Tch& month : econo.ChargeSeries) {
        saving += month.values[2];
    }
    TInitialCostItem cost;
    cost.Kind = TInitialCostItem::Item;
    cost.Amount = std::to_string(static_cast<long long>(13.0 * saving));
    econo.SystemCost.InitialCosts = {cost};
    econo.CostReturnFlag = true;
    core.RecalculateEconomy();
    QApplication::processEvents();
    SavePicture(&window, QStringLiteral("yield_page.png"));
    ShowEconomySheet(window, "Sht_YearlyGraph");
    if (auto* box = Child<QWidget>(&window, "YearlyGraph_Pb")) {
        SavePicture(box, QStringLiteral("economy_annual_graph.png"));
    }
    ShowEconomySheet(window, "Sht_RecovGraph");
    if (auto* box = Child<QWidget>(&window, "RecoveryGraph_Pb")) {
        SavePicture(box, QStringLiteral("payback_graph.png"));
    }
    const TEconomyGraphTables* tables =
        window.EconomyGraphTables ? window.EconomyGraphTables() : nullptr;
    if (!tables) {
        guideFaults.push_back("no economy tables");
        return;
    }
    // The cost-recovery print's picture, of the size its landscape template
    // asks for.
    TPictureRecording print(1047, 670);
    window.ResultPages().DrawEconomyGraph(*print.Canvas(), TRect(0, 0, 1047, 670), kEconomyRecovery,
                                          *tables);
    SaveImage(RenderPicture(print.Finish(), 1047, 670), QStringLiteral("cost_recovery_print.png"));
    // The summary print's page, twice the size of its layout.
    constexpr int kPageWidth = 2 * 1351;
    constexpr int kPageHeight = 2 * 953;
    TPictureRecording page(kPageWidth, kPageHeight);
    Report::TSummaryPrintPage summary(*core.GetDocument(), core.GetWatt(), core.GetEcono(),
                                      core.GetEconomyReport(), window.ResultPages().PowerYearPlot(),
                                      window.ResultPages().EcoRecoveryPlot(), ProgramFolder());
    summary.DrawPage(*page.Canvas(), TRect(0, 0, kPageWidth, kPageHeight));
    SaveImage(RenderPicture(page.Finish(), kPageWidth, kPageHeight),
              QStringLiteral("summary_print_page.png"));
}

// The pictures made against the guide's: every picture of the reference
// folder is made, no other is, each of the same size, and no 8 x 8 block of
// one differs from the other's in its mean grey by more than
// kBlockTolerance grey levels. The reduction to 64 colours moves a block's
// mean by 3 levels at most (the program's pictures against the reduced ones
// of the same run); one letter of a caption changed, by about 10, a changed
// control or figure by tens. Prints each picture that differs and what differs.
constexpr int kBlock = 8;
constexpr double kBlockTolerance = 6.0;

std::vector<double> BlockMeans(const QImage& picture) {
    const int columns = (picture.width() + kBlock - 1) / kBlock;
    const int rows = (picture.height() + kBlock - 1) / kBlock;
    std::vector<double> sums(static_cast<std::size_t>(columns * rows), 0.0);
    std::vector<int> counts(sums.size(), 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const std::size_t block = static_cast<std::size_t>((y / kBlock) * columns + x / kBlock);
            sums[block] += qGray(picture.pixel(x, y));
            ++counts[block];
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        sums[i] /= counts[i];
    }
    return sums;
}

// The names of the PNG pictures of a folder, sorted.
QStringList Pictures(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

// 0 when the pictures made show what the reference pictures show, 1 when one
// differs (each named), 2 when a folder holds no pictures.
int ComparePictures(const QString& referenceFolder, const QString& madeFolder) {
    const QStringList reference = Pictures(referenceFolder);
    const QStringList made = Pictures(madeFolder);
    if (reference.isEmpty() || made.isEmpty()) {
        std::fprintf(stderr, "makeguideimages: no pictures in %s\n",
                     (reference.isEmpty() ? referenceFolder : madeFolder).toUtf8().constData());
        return 2;
    }
    std::vector<std::string> differ;
    for (const QString& name : reference) {
        if (!made.contains(name)) {
            differ.push_back(name.toStdString() + ": not made");
        }
    }
    for (const QString& name : made) {
        if (!reference.contains(name)) {
            differ.push_back(name.toStdString() + ": made, but the guide has no such picture");
            continue;
        }
        const QImage was(QDir(referenceFolder).filePath(name));
        const QImage is(QDir(madeFolder).filePath(name));
        if (was.isNull() || is.isNull()) {
            differ.push_back(name.toStdString() + ": cannot be read");
            continue;
        }
        if (was.size() != is.size()) {
            char text[160];
            std::snprintf(text, sizeof text, "%s: %dx%d, the guide's %dx%d",
                          name.toUtf8().constData(), is.width(), is.height(), was.width(),
                          was.height());
            differ.push_back(text);
            continue;
        }
        const std::vector<double> a = BlockMeans(was);
        const std::vector<double> b = BlockMeans(is);
        const int columns = (was.width() + kBlock - 1) / kBlock;
        std::size_t worst = 0;
        int blocks = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const double d = std::fabs(a[i] - b[i]);
            if (d > kBlockTolerance) {
                ++blocks;
            }
            if (d > std::fabs(a[worst] - b[worst])) {
                worst = i;
            }
        }
        if (blocks > 0) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "%s: %d blocks of %dx%d differ, most at (%d, %d) by %.0f grey levels",
                          name.toUtf8().constData(), blocks, kBlock, kBlock,
                          static_cast<int>(worst % columns) * kBlock,
                          static_cast<int>(worst / columns) * kBlock,
                          std::fabs(a[worst] - b[worst]));
            differ.push_back(text);
        }
    }
    if (differ.empty()) {
        std::printf("%d pictures show what the guide's show\n", static_cast<int>(made.size()));
        return 0;
    }
    std::printf("pictures that differ from the guide's (%d):\n", static_cast<int>(differ.size()));
    for (const std::string& line : differ) {
        std::printf("  %s\n", line.c_str());
    }
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--compare") {
        return ComparePictures(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    const bool charts = argc == 3 && std::string(argv[1]) == "--charts";
    if (argc != 2 && !charts) {
        std::fprintf(stderr, "usage: makeguideimages [--charts] FOLDER\n"
                             "       makeguideimages --compare GUIDE_FOLDER FOLDER\n");
        return 2;
    }
    guideFolder = QDir(QString::fromLocal8Bit(argv[argc - 1])).absolutePath();
    QDir().mkpath(guideFolder);
    const std::string folder = FindProgramFolder();
    const Translation::TTransString& translation = Translation::StartTransString(folder);
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "makeguideimages: cannot enter %s\n", folder.c_str());
        return 1;
    }
    SetProgramFolder(folder);
    SetUiFontForLocale(translation.Locale);
    QApplication app(argc, argv);
    App::InstallQtSetup(app);

    App::InitProgramValues();
    App::TApplicationCore core(
        App::TApplicationCore::TOptions{{argv[0], folder + "/samples/roofhouse.vsm"}, false});
    App::TMainForm window(core);
    core.FinishInitialising();
    App::LoadStartupData(core);
    window.resize(1100, 720);
    window.show();
    window.FormCreate();
    QApplication::processEvents();
    if (!core.IsDocumentOpen()) {
        std::fprintf(stderr, "makeguideimages: the roof house sample did not open\n");
        return 1;
    }
    // A dialog that no step closes would wait for ever.
    QTimer::singleShot(60000, [] {
        QWidget* open = QApplication::activeModalWidget();
        std::fprintf(stderr, "makeguideimages: %s stayed open; stopped\n",
                     open ? open->metaObject()->className() : "a dialog");
        std::_Exit(1);
    });
    if (charts) {
        WalkTheCharts(core, window);
    } else {
        WalkTheGuide(core, window);
    }
    for (const std::string& fault : guideFaults) {
        std::fprintf(stderr, "makeguideimages: %s\n", fault.c_str());
    }
    return guideFaults.empty() ? 0 : 1;
}
