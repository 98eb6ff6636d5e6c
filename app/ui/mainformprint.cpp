// The main window's printing: the integrated report, the library's fixed
// templates and the pages this window draws through the report library, the
// own print driver for the pages printed directly, and the quotation.
//
// Without a printer the library writes the pages it prints to a PDF file the
// user chooses, and the print driver asks for its PDF file in the same way.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/calccommands.h"
#include "app/calcmessages.h"
#include "app/ui/mousemovebackup.h"
#include "cadview/ui/framecadview.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "document/cadmanager.h"
#include "document/facilityinformation.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "economics/initialcosttable.h"
#include "economics/quotationbridge.h"
#include "localisation/transstring.h"
#include "reports/metaimages.h"
#include "reports/ui/reportlibrarycalls.h"
#include "shading/calctime.h"

#include <QPicture>
#include <QTabWidget>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace App {

namespace {

// The AskOrientation hook answers in place of the library's question when it is set. A false
// return means there is no choice to act on, and both callers then leave before they touch the
// driver's orientation.
bool AskPrintOrientation(const std::function<bool(bool&)>& ask, bool& landscape) {
    return ask ? ask(landscape) : Common::Print::AskPaperOrientation(landscape);
}

} // namespace

// Mode 0 prints and mode 1 previews. With another value the orientation is still asked for and
// set, but nothing is put out.
void TMainForm::PrintOrPreviewTemplate(int kind, int mode) {
    bool landscape = false;
    if (!AskPrintOrientation(AskOrientation, landscape)) {
        return;
    }
    PrintDriver().SetOrientation(landscape);
    // Held until the function returns, so it spans the library's print or preview call.
    TMouseMoveEventBackup backup(Frame3dCad);
    if (mode == 0) {
        Report::Custom::PrintTemplateFile(kind, landscape);
    } else if (mode == 1) {
        Report::Custom::PreviewTemplateFile(kind, landscape);
    }
}

// Works as PrintOrPreviewTemplate does, but on pages drawn by this window: method is rendered to a
// record first, and the same record then serves print or preview.
void TMainForm::PrintOrPreviewPages(TPageMethod method, int mode) {
    bool landscape = false;
    if (!AskPrintOrientation(AskOrientation, landscape)) {
        return;
    }
    PrintDriver().SetOrientation(landscape);
    TMouseMoveEventBackup backup(Frame3dCad);
    const ReportObject pages = RenderPages(method, landscape);
    if (mode == 0) {
        Report::Custom::PrintPages(pages);
    } else if (mode == 1) {
        Report::Custom::PreviewPages(pages);
    }
    // The record came from MakeReportObject and is released by hand, once the library call is
    // over. The early return above comes before rendering, so it has nothing to release. A new
    // return between the two would have to release the record itself.
    ReleaseReportObject(pages);
}

// Lays the content out on a local engine with its own landscape setting, records each page as a
// picture and packs the recordings into one stream. The window's own print driver takes no part
// here, so the orientation has to be handed in.
ReportObject TMainForm::RenderPages(TPageMethod method, bool landscape) {
    Common::Print::TplPrev engine;
    engine.SetPrinter().SetLandscape(landscape);
    Common::Print::TContent<TMainForm> content(this, method);
    Common::Print::LayoutContent(&content, engine);
    Report::TMetaImages pages;
    // The engine's pages count from 1: with a PageCount of 3 the loop takes pages 1, 2 and 3, and
    // with 0 the stream is written from an empty set.
    for (int page = 1; page <= engine.PageCount(); ++page) {
        const QPicture& recording = engine.PageMetafile(page);
        // A recording is binary and may hold zero bytes, so the view gets its length explicitly
        // instead of relying on a terminator.
        pages.Add(std::string_view(recording.data(), recording.size()));
    }
    std::string stream;
    pages.SaveToStream(stream);
    return MakeReportObject(stream);
}

// ---- the print and preview commands ----

namespace {

const auto& PrintTitles() {
    return Translation::TransString().GetVesmiraIni()->PrintTitle;
}

// Drops the driver's content however the print ends.
class TContentScope {
public:
    // The driver gets a plain pointer, so the content must outlive this scope. Callers declare the
    // content first and the scope second; destruction runs in reverse, and the driver lets go
    // before the content dies.
    TContentScope(Common::Print::TPrinter& printer, Common::Print::IContent* content)
        : printer_(printer) {
        printer_.SetContent(content);
    }
    ~TContentScope() { printer_.SetContent(nullptr); }
    TContentScope(const TContentScope&) = delete;
    TContentScope& operator=(const TContentScope&) = delete;

private:
    Common::Print::TPrinter& printer_;
};

// A drawing of this window as print content.
class TDrawContent : public Common::Print::IContent {
public:
    // Wraps any callable as content, for drawings that need more than the page and so do not fit a
    // TPageMethod.
    explicit TDrawContent(std::function<void(Common::Print::TPage&)> draw)
        : draw_(std::move(draw)) {}
    void Draw(Common::Print::TPage& page) override { draw_(page); }

private:
    std::function<void(Common::Print::TPage&)> draw_;
};

} // namespace

// Prints straight through the window's driver, with no orientation question and no rendering to a
// record. The driver keeps the title and orientation that were last set on it.
void TMainForm::PrintContent(TPageMethod method) {
    Common::Print::TContent<TMainForm> content(this, method);
    TContentScope scope(PrintDriver(), &content);
    Common::Print::PrintWithNotice(PrintDriver());
}

void TMainForm::PrintContentWithData(TPageDataMethod method, int32_t data) {
    Common::Print::TContentWithData<TMainForm> content(this, method, data);
    TContentScope scope(PrintDriver(), &content);
    Common::Print::PrintWithNotice(PrintDriver());
}

void TMainForm::PrintLocusPages(const std::vector<Shadow::TCalcTime>& days) {
    // The list is captured by reference, not copied; both the content and its closure end with
    // this call, while the caller still holds the list.
    TDrawContent content(
        [this, &days](Common::Print::TPage& page) { DrawLocusPages(page, &days); });
    TContentScope scope(PrintDriver(), &content);
    Common::Print::PrintWithNotice(PrintDriver());
}

// Prints in landscape without asking. The report's bytes come from the core as an optional string,
// and the one record made from them serves either the preview or the print.
void TMainForm::PrintIntegratedReport(bool preview) {
    PrintDriver().SetOrientation(true);
    PrintDriver().SetTitle(PrintTitles().Total);
    const std::optional<std::string> report = core_.IntegratedReport();
    // The record is made from the string's own buffer, so report has to stay in scope until the
    // library call returns. Without a report the library gets a null record of size 0 with
    // StatusOk.
    const ReportObject record =
        report ? ViewReportObject(report->data(), static_cast<int32_t>(report->size()))
               : ReportObject{nullptr, 0, StatusOk, nullptr};
    {
        TMouseMoveEventBackup backup(Frame3dCad);
        if (preview) {
            Report::Custom::PreviewTemplate(record);
        } else {
            Report::Custom::PrintTemplate(record);
        }
    }
    // Reached after the block above has ended the mouse move backup. The window and its 3D view
    // are enabled here whatever the library call left behind.
    setEnabled(true);
    if (Frame3dCad) {
        Frame3dCad->setEnabled(true);
    }
}

void TMainForm::TotalPrintItemClick() {
    PrintIntegratedReport(false);
}

void TMainForm::TotalPrintPreviewItemClick() {
    PrintIntegratedReport(true);
}

void TMainForm::TotalPrintV2ItemClick() {
    PrintDriver().SetTitle(PrintTitles().Total);
    PrintContent(&TMainForm::DrawTotalV2Pages);
    RepaintActivePage();
}

// Tells whether the CAD page may be printed. Without a document the answer is a silent no; with
// intersecting objects the user gets the error message first.
bool TMainForm::CadPrintAllowed() {
    Tkage* document = Document();
    if (!document) {
        return false;
    }
    // The list read next is brought up to date first, since an edit may have changed which objects
    // intersect.
    CalcCommands().RefreshIntersections();
    if (!document->GetCadManager().GetIntersections().empty()) {
        CalcMessages::Error(CalcMessages::Texts().Message.ObjectIntersectError);
        return false;
    }
    return true;
}

// The title goes to the driver before the orientation question, so it stays set even if the user
// cancels there.
void TMainForm::PrintTemplateOf(int kind, const std::string& title, int mode) {
    PrintDriver().SetTitle(title);
    PrintOrPreviewTemplate(kind, mode);
}

void TMainForm::PrintPagesOf(TPageMethod method, const std::string& title, int mode) {
    PrintDriver().SetTitle(title);
    PrintOrPreviewPages(method, mode);
}

void TMainForm::CADPrintItemClick() {
    PrintDriver().SetTitle(PrintTitles().Cad);
    // The check comes before the orientation question, so a refused print asks for nothing
    // further.
    if (CadPrintAllowed()) {
        PrintOrPreviewTemplate(1, 0);
    }
}

void TMainForm::CADPrintPreviewItemClick() {
    PrintDriver().SetTitle(PrintTitles().Cad);
    if (CadPrintAllowed()) {
        PrintOrPreviewTemplate(1, 1);
    }
}

void TMainForm::IVKessenPrintItemClick() {
    // The wiring pages are drawn by this window and go through RenderPages, whereas the power and
    // economy commands name a fixed template by its number.
    PrintPagesOf(&TMainForm::DrawIvWiringPage, PrintTitles().Iv, 0);
}

void TMainForm::IVKessenPrintPreviewItemClick() {
    PrintPagesOf(&TMainForm::DrawIvWiringPage, PrintTitles().Iv, 1);
}

void TMainForm::PowerPrintItemClick() {
    PrintTemplateOf(3, PrintTitles().Power, 0);
}

void TMainForm::PowerPrintPreviewItemClick() {
    PrintTemplateOf(3, PrintTitles().Power, 1);
}

void TMainForm::EcoYearlyPrintItemClick() {
    PrintTemplateOf(4, PrintTitles().EconomyYearly, 0);
}

void TMainForm::EcoYearlyPrintPreviewItemClick() {
    PrintTemplateOf(4, PrintTitles().EconomyYearly, 1);
}

void TMainForm::EcoRecoveryPrintItemClick() {
    PrintTemplateOf(5, PrintTitles().EconomyRecovery, 0);
}

void TMainForm::EcoRecoveryPrintPreviewItemClick() {
    PrintTemplateOf(5, PrintTitles().EconomyRecovery, 1);
}

void TMainForm::EcoChargePrintItemClick() {
    PrintTemplateOf(6, PrintTitles().EconomyCharge, 0);
}

void TMainForm::EcoChargePrintPreviewItemClick() {
    PrintTemplateOf(6, PrintTitles().EconomyCharge, 1);
}

void TMainForm::KessenPrintItemClick() {
    PrintPagesOf(&TMainForm::DrawWiringPage, PrintTitles().Connection, 0);
}

void TMainForm::KessenPrintPreviewItemClick() {
    PrintPagesOf(&TMainForm::DrawWiringPage, PrintTitles().Connection, 1);
}

// Print, preview and editor share one preparation: a local copy of the system cost, the grid
// filled from it, and the driver with its title. Printing and previewing store nothing back.
void TMainForm::RunQuotation(int mode) {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    namespace Cost = Economy::InitialCost;
    TEcono& econo = core_.GetEcono();
    TSystemCost cost;
    econo.GetSystemCost(cost);
    Cost::GridAccessor::TCostGrid grid;
    Cost::FillInitialCostGrid(cost, grid, econo);
    Common::Print::TPrinter& printer = PrintDriver();
    printer.SetTitle(PrintTitles().QuotationEditor);
    // Preview and editor are set to portrait; a direct print takes the driver's orientation as it
    // stands.
    if (mode != kQuotationPrint) {
        printer.SetOrientation(false);
    }
    const TCurrency& currency = econo.GetCurrency(1);
    switch (mode) {
    case kQuotationPrint:
        Cost::PrintQuotation(cost, grid, document->FacilityWithCapacity(), &printer, this,
                             currency);
        break;
    case kQuotationPreview:
        Cost::PreviewQuotation(cost, grid, document->FacilityWithCapacity(), &printer, this,
                               currency);
        break;
    // Modes other than print and preview all open the editor.
    default:
        // The quotation kept with the costs is one step named by the editor.
        document->RunProjectStep(
            [&] {
                const Report::TFacilityInformation facility = document->FacilityWithCapacity();
                if (!Cost::EditQuotation(cost, grid, facility, &printer, currency)) {
                    // The editor was not accepted. Up to here the edits are in the local cost
                    // alone, so the stored costs are untouched.
                    return 2;
                }
                // The quotation alone: the rows stay as the record held them
                // (one without rows is shown the default list).
                TSystemCost stored;
                // Read afresh, because cost has been through the grid filling and the editor. Only
                // its quotation is carried over before the record is written back.
                econo.GetSystemCost(stored);
                stored.Quotation = cost.Quotation;
                econo.SetSystemCost(stored);
                return 1;
            },
            [] { return PrintTitles().QuotationEditor; });
        break;
    }
}

void TMainForm::EcoQuotationPrintItemClick() {
    RunQuotation(kQuotationPrint);
}

void TMainForm::EcoQuotationPreviewItemClick() {
    RunQuotation(kQuotationPreview);
}

void TMainForm::QuotationTemplateItemClick() {
    RunQuotation(kQuotationEditor);
}

// Prints what the active page shows, through the same commands as the menu. A rotation is
// cancelled first if the hook is set, and pages without a case print nothing.
void TMainForm::TBtnPrintClick() {
    if (CancelRotation) {
        CancelRotation();
    }
    switch (ActivePage()) {
    case kCadPage:
        CADPrintItemClick();
        break;
    case kIvPage:
        IVKessenPrintItemClick();
        break;
    case kPowerPage:
        PowerPrintItemClick();
        break;
    case kEconomyPage: {
        // The economy page has a print command for each of three graph tabs; the one in front
        // decides, and another tab prints nothing.
        QWidget* tab = EconomicsChart_PC ? EconomicsChart_PC->currentWidget() : nullptr;
        if (tab == Sht_YearlyGraph) {
            EcoYearlyPrintItemClick();
        } else if (tab == Sht_RecovGraph) {
            EcoRecoveryPrintItemClick();
        } else if (tab == Sht_ChargeGraph) {
            EcoChargePrintItemClick();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace App
