// The main window's print and preview commands on the house sample: the
// paths they take into the report library (a fake that records what it is
// given) or the print driver (to a PDF file, as where no printer exists), the
// pages they draw and the locus view.

#include "app/autosave.h"
#include "app/calccommands.h"
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/locussurface.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "core/ui/filefilters.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "economics/quotationbridge.h"
#include "economics/quotationfrontend.h"
#include "economics/ui/formquotation.h"
#include "economics/ui/qtquotationbridge.h"
#include "economics/ui/qtquotationlibrary.h"
#include "equipment/moduledatabase.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/setubi.h"
#include "platform/files.h"
#include "reports/reporttemplates.h"
#include "reports/ui/reportlibrarycalls.h"
#include "reportlib/include/folioset.h"
#include "shading/calctime.h"
#include "yield/headlessrundisplay.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace app_ui_mainformprint_test_file {

namespace {

using namespace AppTest;

struct TCall {
    std::string kind;
    std::string bytes;
    bool null = false;
};
std::vector<TCall> calls;

void Record(const char* kind, ReportObject r) {
    calls.push_back({kind, std::string(ReportObjectBytes(r)), r.Data == nullptr && r.Size == 0});
}
void TemplatePrint(ReportObject r) {
    Record("template print", r);
}
void TemplatePreview(ReportObject r) {
    Record("template preview", r);
}
void PagesPrint(ReportObject r) {
    Record("pages print", r);
}
void PagesPreview(ReportObject r) {
    Record("pages preview", r);
}

int64_t PageCount(const std::string& stream) {
    int64_t count = -1;
    if (stream.size() >= sizeof count) {
        std::memcpy(&count, stream.data(), sizeof count);
    }
    return count;
}

std::string TemplateBytes(int kind, bool landscape) {
    std::string bytes;
    Platform::Files::ReadWholeFile(
        Platform::Files::NativePath(std::string(VSM_DATA_DIR) + "/" +
                                    Report::Custom::TemplateFileName(kind, landscape)),
        bytes);
    return bytes;
}

// The pages of a PDF file.
int PdfPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string pdf = s.str();
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// Draws a page-drawing function into an engine of the orientation.
class TFunctionContent : public Common::Print::IContent {
public:
    explicit TFunctionContent(std::function<void(Common::Print::TPage&)> draw)
        : draw_(std::move(draw)) {}
    void Draw(Common::Print::TPage& page) override { draw_(page); }

private:
    std::function<void(Common::Print::TPage&)> draw_;
};

class MainFormPrint : public TAppFixture {
protected:
    MainFormPrint() {
        SetProgramFolder(VSM_DATA_DIR);   // databases, templates and Env_data
        Platform::SetActiveLocale("USA"); // the sample site's
        core = std::make_unique<App::TApplicationCore>(
            App::TApplicationCore::TOptions{{"vesmira"}, false});
        core->FinishInitialising();
        window = std::make_unique<App::TMainForm>(*core);
        window->resize(1000, 750);
        window->show();
        QApplication::processEvents();
        saved_ = Report::Custom::LibraryExports();
        Report::Custom::LibraryExports().TemplatePrint = &TemplatePrint;
        Report::Custom::LibraryExports().TemplatePreview = &TemplatePreview;
        Report::Custom::LibraryExports().DynamicPrint = &PagesPrint;
        Report::Custom::LibraryExports().DynamicPreview = &PagesPreview;
        calls.clear();
        window->AskOrientation = [this](bool& landscape) {
            landscape = landscape_;
            return true;
        };
    }
    ~MainFormPrint() override {
        Report::Custom::LibraryExports() = saved_;
        window.reset();
        core.reset();
    }
    void Trigger(const char* name) { window->Item(QString::fromLatin1(name))->trigger(); }
    // The house sample (or another) after a day of yield (or a year) and its
    // I-V calculation.
    void OpenHouse(bool year = false, const std::string& sample = "house") {
        const std::string data = VSM_DATA_DIR;
        ASSERT_TRUE(window->OpenDocumentFile(
            QString::fromStdString(data + "/samples/" + sample + ".vsm")));
        ASSERT_TRUE(ModuleDatabase::LoadFile(data + "/MODULE.MDL", false, core->ModuleDatabase));
        Tkage& document = *core->GetDocument();
        Tsetubi site = document.GetSetubi();
        site.tmy3Folder = data + "/TMY3";
        document.SetSetubi(site);
        THeadlessRunDisplay display(nullptr);
        if (year) {
            ASSERT_TRUE(core->CalculateYield(&display));
        } else {
            ASSERT_TRUE(core->CalculateSpecificDay(2013, 6, 21, &display));
        }
        ASSERT_TRUE(window->CalcCommands().IVPVCalculation());
    }
    int RenderedPages(App::TMainForm::TPageMethod method, bool landscape) {
        const ReportObject pages = window->RenderPages(method, landscape);
        const int64_t count = PageCount(std::string(ReportObjectBytes(pages)));
        ReleaseReportObject(pages);
        return static_cast<int>(count);
    }

    std::unique_ptr<App::TApplicationCore> core;
    std::unique_ptr<App::TMainForm> window;
    Report::Custom::TLibraryExports saved_;
    bool landscape_ = false;
};

// The tool button prints what the active page shows; on the economy page
// the active tab decides. It never previews.
TEST_F(MainFormPrint, ThePrintButtonPrintsTheActivePage) {
    OpenHouse();
    const struct {
        int page;
        QWidget* tab;
        int kind; // template kind, 0 for the drawn I-V and wiring pages
    } cases[] = {
        {App::TMainForm::kCadPage, nullptr, 1},
        {App::TMainForm::kIvPage, nullptr, 0},
        {App::TMainForm::kPowerPage, nullptr, 3},
        {App::TMainForm::kEconomyPage, window->Sht_RecovGraph, 5},
        {App::TMainForm::kEconomyPage, window->Sht_YearlyGraph, 4},
        {App::TMainForm::kEconomyPage, window->Sht_ChargeGraph, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        calls.clear();
        window->SetActivePage(c.page);
        if (c.tab) {
            window->EconomicsChart_PC->setCurrentWidget(c.tab);
        }
        window->Button(QStringLiteral("TBtnPrint"))->click();
        ASSERT_EQ(calls.size(), 1u);
        if (c.kind == 0) {
            EXPECT_EQ(calls[0].kind, "pages print");
            EXPECT_GE(PageCount(calls[0].bytes), 1);
        } else {
            EXPECT_EQ(calls[0].kind, "template print");
            EXPECT_EQ(calls[0].bytes, TemplateBytes(c.kind, false));
        }
    }
}

// Every file dialog of an export or a print starts by one rule: the export
// folder the settings keep, else the document's folder, else the user's
// documents folder; never the program folder (the current folder while the
// report library runs). The commands: the report library's print and preview
// (its PDF dialogs start in the folder the window hands it), the locus page
// printed without a printer (the PDF file question), the result windows' CSV
// export.
TEST_F(MainFormPrint, EveryExportAndPrintDialogStartsInTheDocumentOrDocumentsFolder) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "a printer is installed";
    }
    namespace fs = std::filesystem;
    // The edition's folder in the user's documents, which the program makes.
    const std::string documents = GetDocumentDir();
    ASSERT_TRUE(fs::is_directory(documents));
    const std::string chosen = Work("exports");
    fs::create_directories(chosen);
    fs::create_directories(Work("project"));
    const std::string copy = Work("project/house.vsm");
    fs::copy_file(std::string(VSM_DATA_DIR) + "/samples/house.vsm", copy);
    const std::string inProgram = std::string(VSM_DATA_DIR) + "/samples/house.vsm";
    struct TCase {
        const char* what;
        std::string document; // "" for a new project
        std::string exportFolder;
        std::string expected;
    };
    const TCase cases[] = {
        {"a saved project", copy, "", Work("project")},
        {"a remembered export folder", copy, chosen, chosen},
        {"a remembered folder that is gone", copy, Work("gone"), Work("project")},
        {"a project in the program folder", inProgram, ProgramFolder(), documents},
        {"a new project", "", "", documents},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.document.empty()) {
            window->FileNewItemClick();
        } else {
            ASSERT_TRUE(window->OpenDocumentFile(QString::fromStdString(c.document)));
        }
        App::ProgramValues().ExportFolder = c.exportFolder;
        const auto same = [](const std::string& a, const std::string& b) {
            return fs::weakly_canonical(a) == fs::weakly_canonical(b);
        };

        // The report library's print and preview.
        for (const char* item : {"TotalPrintItem", "TotalPrintPreviewItem"}) {
            SCOPED_TRACE(item);
            window->setProperty(FOLIOSET_OUTPUT_FOLDER_PROPERTY, QVariant());
            calls.clear();
            Trigger(item);
            ASSERT_EQ(calls.size(), 1u);
            const std::string folder =
                window->property(FOLIOSET_OUTPUT_FOLDER_PROPERTY).toString().toStdString();
            EXPECT_TRUE(same(folder, c.expected)) << folder;
        }

        // The print driver without a printer asks for the PDF file.
        std::string asked;
        TestDriver::TModalAnswers answers({[&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                asked = dialog->directory().absolutePath().toStdString();
                dialog->reject();
            } else if (auto* other = qobject_cast<QDialog*>(modal)) {
                other->reject();
            }
        }});
        window->PrintLocusItemClick();
        EXPECT_TRUE(answers.Done());
        EXPECT_TRUE(same(asked, c.expected)) << asked;

        // The result windows' CSV and workbook export.
        std::string exported;
        answers.Add([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                exported = dialog->directory().absolutePath().toStdString();
                dialog->reject();
            }
        });
        RunExportSaveDialog(window.get(), App::ProgramValues().ExportFolder,
                            Translation::Texts().FileType.CSVAndExcel);
        EXPECT_TRUE(answers.Done());
        EXPECT_TRUE(same(exported, c.expected)) << exported;
    }
}

// The menus: every print and preview item takes its path with its title;
// the integrated report without a stored one passes an empty record,
// landscape, and leaves the window enabled.
TEST_F(MainFormPrint, MenuItemsTakeTheirPaths) {
    OpenHouse();
    landscape_ = true;
    const struct {
        const char* item;
        const char* kind;
        int templateKind;
    } cases[] = {
        {"PowerPrintPreviewItem", "template preview", 3},
        {"EcoYearlyPrintItem", "template print", 4},
        {"EcoRecoveryPrintPreviewItem", "template preview", 5},
        {"EcoChargePrintItem", "template print", 6},
        {"CADPrintPreviewItem", "template preview", 1},
        {"KessenPrintPreviewItem", "pages preview", 0},
        {"IVKessenPrintItem", "pages print", 0},
    };
    window->UpdateMenuStates();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        calls.clear();
        QAction* item = window->Item(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled()); // also without a printer
        item->trigger();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, c.kind);
        if (c.templateKind != 0) {
            EXPECT_EQ(calls[0].bytes, TemplateBytes(c.templateKind, true));
        } else {
            // Landscape puts the wiring of the I-V page on a page of its own.
            EXPECT_EQ(PageCount(calls[0].bytes),
                      std::string(c.item) == "IVKessenPrintItem" ? 2 : 1);
        }
    }
    const auto& titles = Translation::TransString().GetVesmiraIni()->PrintTitle;
    EXPECT_EQ(window->PrintDriver().Engine().Title, titles.Iv);

    calls.clear();
    landscape_ = false;
    ASSERT_FALSE(core->IntegratedReport());
    Trigger("TotalPrintItem");
    Trigger("TotalPrintPreviewItem");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "template print");
    EXPECT_TRUE(calls[0].null);
    EXPECT_EQ(calls[1].kind, "template preview");
    EXPECT_TRUE(calls[1].null);
    EXPECT_EQ(window->PrintDriver().Engine().Title, titles.Total);
    EXPECT_TRUE(window->PrintDriver().Engine().SetPrinter().Landscape());
    EXPECT_TRUE(window->isEnabled());
    core->SetIntegratedReport("report");
    Trigger("TotalPrintItem");
    EXPECT_EQ(calls.back().bytes, "report");
}

// Every print preview of the roof house (whose roof arrays' plates are built
// again for the 3D CAD page) hands its pages on, and the 3D view paints after
// each; the drawn pages each give at least one page.
TEST_F(MainFormPrint, EveryPreviewOfTheRoofHouseHandsItsPagesOn) {
    OpenHouse(false, "roofhouse");
    const struct {
        const char* item;
        const char* kind;
    } cases[] = {
        {"CADPrintPreviewItem", "template preview"},
        {"IVKessenPrintPreviewItem", "pages preview"},
        {"PowerPrintPreviewItem", "template preview"},
        {"EcoYearlyPrintPreviewItem", "template preview"},
        {"EcoRecoveryPrintPreviewItem", "template preview"},
        {"EcoChargePrintPreviewItem", "template preview"},
        {"KessenPrintPreviewItem", "pages preview"},
        {"TotalPrintPreviewItem", "template preview"},
    };
    window->UpdateMenuStates();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        window->SetActivePage(App::TMainForm::kCadPage);
        calls.clear();
        Trigger(c.item);
        ASSERT_EQ(calls.size(), 1u) << (Messages().empty() ? "" : Messages().back());
        EXPECT_EQ(calls[0].kind, c.kind);
        window->CadFrame()->repaint();
        QApplication::processEvents();
        EXPECT_TRUE(window->isEnabled());
    }
    for (const App::TMainForm::TPageMethod method :
         {&App::TMainForm::DrawCadPage, &App::TMainForm::DrawIvWiringPage,
          &App::TMainForm::DrawWiringPage, &App::TMainForm::DrawPowerPrintPage}) {
        EXPECT_GE(RenderedPages(method, false), 1);
        window->CadFrame()->repaint();
    }
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// 3D CAD is refused while objects overlap: the error, nothing printed.
TEST_F(MainFormPrint, CadPrintIsRefusedWhileObjectsOverlap) {
    window->FileNewItemClick();
    Tbuild building;
    building.SetDefaultShape();
    core->GetDocument()->AddObject(&building);
    core->GetDocument()->AddObject(&building);
    Trigger("CADPrintItem");
    Trigger("CADPrintPreviewItem");
    EXPECT_TRUE(calls.empty());
    const std::string& error =
        Translation::TransString().GetVesmiraIni()->Message.ObjectIntersectError;
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], error);
}

// The I-V and wiring page: the wiring under the chart on a portrait page, on
// a page of its own on a landscape one; the wiring alone is one page.
TEST_F(MainFormPrint, TheIvPagePutsTheWiringUnderTheChartInPortrait) {
    OpenHouse();
    EXPECT_EQ(RenderedPages(&App::TMainForm::DrawIvWiringPage, false), 1);
    EXPECT_EQ(RenderedPages(&App::TMainForm::DrawIvWiringPage, true), 2);
    EXPECT_EQ(RenderedPages(&App::TMainForm::DrawWiringPage, false), 1);

    Common::Print::TplPrev engine;
    engine.SetPrinter().SetLandscape(false);
    Common::Print::TContent<App::TMainForm> content(window.get(),
                                                    &App::TMainForm::DrawIvWiringPage);
    ASSERT_TRUE(Common::Print::LayoutContent(&content, engine));
    const QPicture& page = engine.PageMetafile(1);
    QImage image(engine.PageWidth() / 2, engine.PageHeight() / 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(0.5, 0.5);
        painter.drawPicture(0, 0, page);
    }
    // Ink below the chart, which ends at 0.6 of the width from the top: the
    // wiring boxes under it.
    const int below = image.width() * 62 / 100;
    int inked = 0;
    for (int y = below; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 100);
    UiGrab::Save(image, QStringLiteral("print_iv_wiring.png"));
}

// "Integrated report Ver2" through the print driver to a PDF file: the power
// page, the 3D view and the I-V and wiring page, then the printed notice. Its
// menu item stays hidden and disabled with a document, as the menu states
// keep it.
TEST_F(MainFormPrint, TotalPrintV2WritesThreePages) {
    OpenHouse(true);
    const std::string pdf = Work("total.pdf");
    Common::Print::TplPrev& engine = window->PrintDriver().Engine();
    QPrinter& printer = engine.SetPrinter().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageOrientation(QPageLayout::Portrait);
    int asked = 0;
    engine.OnExecPrintDialog = [&](QPrintDialog&) {
        ++asked;
        return static_cast<int>(QDialog::Accepted);
    };
    window->TotalPrintV2ItemClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine.PageCount(), 3);
    EXPECT_EQ(PdfPages(pdf), 3);
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        std::filesystem::copy_file(pdf, std::string(folder) + "/total_v2.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_TRUE(Showed(Translation::TransString().GetVesmiraIni()->Message.CompletePrint));
    window->UpdateMenuStates();
    EXPECT_FALSE(window->Item(QStringLiteral("TotalPrintV2Item"))->isVisible());
    EXPECT_FALSE(window->Item(QStringLiteral("TotalPrintV2Item"))->isEnabled());

    // A cancelled print dialog prints nothing and says nothing.
    std::filesystem::remove(pdf);
    const std::size_t shown = Messages().size();
    engine.OnExecPrintDialog = [](QPrintDialog&) { return static_cast<int>(QDialog::Rejected); };
    window->TotalPrintV2ItemClick();
    EXPECT_FALSE(Exists(pdf));
    EXPECT_EQ(Messages().size(), shown);
}

// The locus pages: one per stored locus at its day; the locus view shows the
// locus menu alone and puts everything back when closed.
TEST_F(MainFormPrint, LocusPagesAndTheLocusView) {
    InstallQtLocusSurfaces(); // as the program does
    OpenHouse();
    Tkage& document = *core->GetDocument();
    document.PeriodMode = Shadow::LocusPeriodSeasons;
    ASSERT_TRUE(window->RunSilentLocus());
    ASSERT_EQ(document.Loci.size(), 4u);
    document.Loci.pop_back();
    const std::vector<Shadow::TCalcTime> days = Shadow::MakeCalcDays(document);
    ASSERT_GE(days.size(), 3u);
    Common::Print::TplPrev engine;
    TFunctionContent content(
        [&](Common::Print::TPage& page) { window->DrawLocusPages(page, &days); });
    ASSERT_TRUE(Common::Print::LayoutContent(&content, engine));
    EXPECT_EQ(engine.PageCount(), 3);
    {
        QImage image(engine.PageWidth() / 2, engine.PageHeight() / 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.5, 0.5);
        painter.drawPicture(0, 0, engine.PageMetafile(1));
        painter.end();
        UiGrab::Save(image, QStringLiteral("print_locus_page.png"));
    }
    EXPECT_EQ(document.GetTime().GetMonth(), days[2].Start.GetMonth()); // the last page's day
    TFunctionContent none(
        [&](Common::Print::TPage& page) { window->DrawLocusPages(page, nullptr); });
    Common::Print::LayoutContent(&none, engine);
    EXPECT_EQ(engine.PageCount(), 1); // the engine's empty page

    core->GetAutoSave().Hold();
    window->EnterLocusDisplay();
    QMenuBar* bar = window->menuBar();
    for (QAction* action : bar->actions()) {
        const bool locus = action->objectName() == QLatin1String("LocusCloseItem") ||
                           action->objectName() == QLatin1String("PrintLocusItem") ||
                           action->objectName() == QLatin1String("LocusIndexItem");
        EXPECT_EQ(action->isVisible(), locus) << action->objectName().toStdString();
    }
    EXPECT_TRUE(window->IsLocusDisplay());
    EXPECT_TRUE(document.LociShown);
    EXPECT_FALSE(window->CAD_x_sclb->isVisible());
    EXPECT_FALSE(window->ToolBar->isEnabled());
    EXPECT_FALSE(window->Vsmr_Page->isEnabled());
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // The view spans the page without its scroll bars and shows the first
    // stored locus over the model.
    EXPECT_EQ(window->Frame3dCad->width(), window->Zuzi_pnl->width());
    const QImage withLoci = window->Frame3dCad->grab().toImage();
    const auto loci = document.Loci;
    document.Loci.clear();
    const QImage scene = window->Frame3dCad->grab().toImage();
    document.Loci = loci;
    EXPECT_NE(withLoci, scene);
    UiGrab::Save(window->grab(), QStringLiteral("locus_view.png"));

    window->Item(QStringLiteral("LocusIndexItem"))->trigger(); // does nothing
    EXPECT_TRUE(window->IsLocusDisplay());
    window->Item(QStringLiteral("LocusCloseItem"))->trigger();
    EXPECT_FALSE(window->IsLocusDisplay());
    EXPECT_TRUE(document.Loci.empty());
    EXPECT_FALSE(document.LociShown);
    EXPECT_TRUE(window->CAD_x_sclb->isVisible());
    EXPECT_TRUE(window->ToolBar->isEnabled());
    EXPECT_TRUE(window->Vsmr_Page->isEnabled());
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(core->GetAutoSave().GetHoldCount(), 0u);
    for (QAction* action : bar->actions()) {
        const bool locus = action->objectName() == QLatin1String("LocusCloseItem") ||
                           action->objectName() == QLatin1String("PrintLocusItem") ||
                           action->objectName() == QLatin1String("LocusIndexItem");
        const bool main = !locus && action != window->StopDemoItem;
        EXPECT_EQ(action->isVisible(), main) << action->objectName().toStdString();
    }
}

// The quotation editor works on a copy of the costs, in portrait: only a
// confirmed edit is kept.
TEST_F(MainFormPrint, TheQuotationEditorKeepsTheCostsOnlyWhenConfirmed) {
    Quotation::Ui::InstallQtQuotationLibrary();
    Economy::InitialCost::InstallQtQuotationBridge();
    window->FileNewItemClick();
    TEcono& econo = core->GetEcono();
    ASSERT_FALSE(econo.SystemCost.Quotation.has_value());
    window->PrintDriver().SetOrientation(true);
    bool save = false;
    int shown = 0;
    const auto answer = [&](QWidget* modal) {
        auto* form = qobject_cast<Quotation::Ui::TQuotationForm*>(modal);
        ASSERT_NE(form, nullptr);
        ++shown;
        // A change, so that Save has an edit to keep.
        form->CheckBoxPageNumber->click();
        QTest::mouseClick(save ? form->ButtonSave : form->ButtonCancel, Qt::LeftButton);
    };
    TestDriver::TModalAnswers answers({answer});
    Trigger("QuotationTemplateItem");
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(econo.SystemCost.Quotation.has_value());
    EXPECT_FALSE(window->PrintDriver().Engine().SetPrinter().Landscape());
    EXPECT_EQ(window->PrintDriver().Engine().Title,
              Translation::TransString().GetVesmiraIni()->PrintTitle.QuotationEditor);
    save = true;
    answers.Add(answer);
    Trigger("QuotationTemplateItem");
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(econo.SystemCost.Quotation.has_value());
    Quotation::SetFrontEnd({});
    Economy::InitialCost::SetQuotationBridgeUi({});
}

} // namespace

} // namespace app_ui_mainformprint_test_file
