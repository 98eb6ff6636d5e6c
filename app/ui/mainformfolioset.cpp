// The main window's side of the report library: the eight callbacks through
// which the library pulls the document's pictures and texts, the integrated
// report it edits and hands back, and the editor command.
//
// The callbacks are plain functions called from inside the library's modal
// windows with the main window as their context word; nothing may be thrown
// back across the library, so each answers a failure as "not available".

#include "app/ui/mainform.h"

#include "app/ui/foliosethost.h"
#include "app/ui/mousemovebackup.h"

#include "app/applicationcore.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/framecadview.h"
#include "core/reportobject.h"
#include "core/ui/print.h"
#include "document/kage.h"
#include "facility/facilityxml.h"
#include "reports/simulationinformation.h"
#include "reports/ui/reportlibrarycalls.h"
#include "reports/ui/reportpicturedrawer.h"
#include "reports/viewpointinformation.h"
#include "app/calccommands.h"
#include "app/periodchoice.h"
#include "app/ui/resultpages.h"
#include "graphs/economygraphs.h"
#include "graphs/resultplots.h"
#include "yield/watt.h"

#include <array>


namespace App {

namespace {
namespace folioset_detail {

// The paper code the library is told without a printer: A4.
constexpr int32_t kPaperA4 = 9;

TMainForm& Form(void* context) {
    return *static_cast<TMainForm*>(context);
}

template <class TMake> ReportObject* Answer(ReportObject* out, TMake make) {
    try {
        *out = make();
    } catch (...) {
        *out = MakeReportObjectStatus(StatusKind);
    }
    return out;
}

} // namespace folioset_detail
} // namespace

namespace detail = folioset_detail;

namespace FoliosetHost {

using detail::Answer;
using detail::Form;
using detail::kPaperA4;

PrinterSetting* HostGetPrinterSetting(PrinterSetting* out, void* context) {
    TMainForm& form = Form(context);
    const Common::Print::TPrinterSetting setting = form.PrintDriver().GetPrinterSetting();
    // Without a printer the pages are A4 in the orientation last set.
    *out = form.HasPrinter()
               ? PrinterSetting{setting.paperNumber, setting.orientation, {0, 0, 0},
                                setting.paperBin}
               : PrinterSetting{kPaperA4, setting.orientation, {0, 0, 0}, 0};
    return out;
}

ReportObject* HostGetViewPointInformation(ReportObject* out, void* context, int32_t item) {
    return Answer(out, [&] {
        Tkage* document = Form(context).Core().GetDocument();
        return document ? Report::MakeViewPointInformationXml(*document, item)
                        : MakeReportObjectStatus(StatusItem);
    });
}

ReportObject* HostGetTrackImageInformation(ReportObject* out, void* context, int32_t item) {
    return Answer(out, [&] {
        Tkage* document = Form(context).Core().GetDocument();
        return document ? Report::MakeTrackImageInformationXml(*document, item)
                        : MakeReportObjectStatus(StatusSubItem);
    });
}

ReportObject* HostGetSimulationInformation(ReportObject* out, void* context) {
    return Answer(out, [&] {
        TApplicationCore& core = Form(context).Core();
        const Tkage* document = core.GetDocument();
        return document ? Report::MakeSimulationInformationXml(*document, core.GetWatt(),
                                                               core.GetEcono())
                        : MakeReportObjectStatus(StatusKind);
    });
}

ReportObject* HostGetFacilityInformation(ReportObject* out, void* context) {
    return Answer(out, [&] {
        Tkage* document = Form(context).Core().GetDocument();
        if (!document) {
            return MakeReportObjectStatus(StatusKind);
        }
        // As a print shows it: the document's record stays as stored.
        const Report::TFacilityInformation record = document->FacilityWithCapacity();
        std::vector<char> xml;
        Report::SaveXmlToStream(record, xml);
        return MakeReportObject(std::string_view(xml.data(), xml.size()));
    });
}

ReportObject* HostGetCreateImage(ReportObject* out, void* context, int32_t width, int32_t height,
                                 int32_t kind, int32_t item, int32_t p1, int32_t p2, int32_t p3,
                                 int32_t p4, int32_t p5) {
    TMainForm& form = Form(context);
    const ReportPictureDrawer::TPictureRequest request{width, height, kind, item, p1,
                                                       p2,    p3,     p4,   p5};
    if (kind < 0 || kind > 7) {
        return out;
    }
    return Answer(out, [&] { return form.CreateReportPicture(request); });
}

void HostReleaseReportObject(void*, ReportObject record) {
    ReleaseReportObject(record);
}

int32_t HostPassFoliosetFile(void* context, ReportObject record) {
    try {
        Form(context).Core().SetIntegratedReport(ReportObjectBytes(record));
    } catch (...) {
    }
    return 0;
}

namespace {
// The context word of the callbacks registered last.
const void* gRegisteredContext = nullptr;
} // namespace

void UnregisterCallbacksOf(const void* context) {
    if (context == nullptr || context != gRegisteredContext) {
        return;
    }
    gRegisteredContext = nullptr;
    _RegisterGetCreateImage(nullptr, nullptr);
    _RegisterGetSimulationInformation(nullptr, nullptr);
    _RegisterGetTrackImageInformation(nullptr, nullptr);
    _RegisterGetViewPointInformation(nullptr, nullptr);
    _RegisterGetFacilityInformation(nullptr, nullptr);
    _RegisterReleaseReportObject(nullptr, nullptr);
    _RegisterPassFoliosetFile(nullptr, nullptr);
    _RegisterGetPrinterSetting(nullptr, nullptr);
}

} // namespace FoliosetHost

void TMainForm::RegisterFoliosetCallbacks() {
    void* context = this;
    FoliosetHost::gRegisteredContext = context;
    _RegisterGetCreateImage(&FoliosetHost::HostGetCreateImage, context);
    _RegisterGetSimulationInformation(&FoliosetHost::HostGetSimulationInformation, context);
    _RegisterGetTrackImageInformation(&FoliosetHost::HostGetTrackImageInformation, context);
    _RegisterGetViewPointInformation(&FoliosetHost::HostGetViewPointInformation, context);
    _RegisterGetFacilityInformation(&FoliosetHost::HostGetFacilityInformation, context);
    _RegisterReleaseReportObject(&FoliosetHost::HostReleaseReportObject, context);
    _RegisterPassFoliosetFile(&FoliosetHost::HostPassFoliosetFile, context);
    _RegisterGetPrinterSetting(&FoliosetHost::HostGetPrinterSetting, context);
    _RegisterHostInfo(this, nullptr);
}

ReportObject TMainForm::CreateReportPicture(const ReportPictureDrawer::TPictureRequest& request) {
    namespace Pictures = ReportPictureDrawer;
    Tkage* document = core_.GetDocument();
    if (!document) {
        return MakeReportObjectStatus(StatusKind);
    }
    Twatt& watt = core_.GetWatt();
    TResultPages& pages = ResultPages();
    // The months and days that hold results, rebuilt before each picture.
    const std::function<void()> refreshDates = [this] { PeriodChoice().BuildResultCalendar(); };
    Pictures::TViewHooks hooks;
    hooks.GoToViewPoint = [this, document](int slot) {
        // The picture stored the view of the moment in slot 0 first, so the
        // recall's own store into slot 0 keeps the same view.
        document->RecallViewPoint(slot);
        SetTimeTrackBars();
        if (Frame3dCad) {
            Frame3dCad->repaint();
        }
    };
    hooks.ShowCadPage = [this] {
        SetActivePage(kCadPage);
        SetupPageControls(kCadPage);
        if (Frame3dCad) {
            Frame3dCad->repaint();
        }
    };
    hooks.RunLocusSimulation = [this] { RunSilentLocus(); };
    switch (request.kind) {
    case 0: {
        refreshDates();
        const Pictures::TDateList dates = PeriodChoice().ResultCalendar;
        return Pictures::CreatePowerGraphImage(
            request, watt, core_.ColorSetting,
            [&pages, &watt](TCanvas& canvas, const TRect& rect) {
                pages.DrawPowerPrintGraph(canvas, rect, watt);
            },
            refreshDates, dates);
    }
    case 1: {
        refreshDates();
        const Pictures::TDateList dates = PeriodChoice().ResultCalendar;
        return Pictures::CreatePowerSheetImage(request, watt, core_.GetPowerReport(),
                                               refreshDates, dates);
    }
    case 2: {
        const TEconomyGraphTables* tables = EconomyGraphTables ? EconomyGraphTables() : nullptr;
        std::array<Pictures::TDraw, 3> draws;
        const int which[3] = {kEconomyEnergyBalance, kEconomyRecovery, kEconomyCharge};
        for (std::size_t i = 0; i < draws.size(); ++i) {
            draws[i] = [&pages, tables, graph = which[i]](TCanvas& canvas, const TRect& rect) {
                if (tables) {
                    pages.DrawEconomyGraph(canvas, rect, graph, *tables);
                }
            };
        }
        return Pictures::CreateEconomyGraphImage(request, watt, draws);
    }
    case 3:
        return Pictures::CreateEconomySheetImage(request, watt, core_.GetEconomyReport());
    case 4:
        return Pictures::CreateCadViewImage(request, *document, hooks);
    case 5:
    case 6: {
        // The locus run enables the window at its end; the library's window
        // is a child of this one, so the window gets back the state it had
        // rather than being disabled under the library's open window.
        const bool enabled = isEnabled();
        const ReportObject record = request.kind == 5
                                        ? Pictures::CreateShadowLocusImage(request, *document, hooks)
                                        : Pictures::CreateReflectionLocusImage(request, *document,
                                                                               hooks);
        Pictures::TLocusFinish finish;
        finish.ClearLocusDisplay = [document] { document->LociShown = false; };
        finish.InvalidatePlates = [this] {
            if (Frame3dCad) {
                Frame3dCad->update();
            }
        };
        Pictures::FinishLocusImage(finish, 0, record.Status);
        setEnabled(enabled);
        return record;
    }
    case 7:
        return Pictures::CreateIvGraphImage(
            request, core_.GetIV(), [this] { return CalcCommands().IsIvSystemReady(); },
            [this, &pages, document](TCanvas& canvas, int upper, int lower, const TRect& rect) {
                pages.DrawIVGraph(canvas, rect, core_.GetIV(), *document, upper, lower);
            });
    default:
        return MakeReportObjectStatus(StatusKind);
    }
}

void TMainForm::FoliosetItemClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    PrintDriver().SetOrientation(true);
    const std::optional<std::string> report = core_.IntegratedReport();
    const ReportObject record =
        report ? ViewReportObject(report->data(), static_cast<int32_t>(report->size()))
               : ReportObject{nullptr, 0, StatusOk, nullptr};
    // What the editor hands back, however often before its window closes,
    // is one step named by the command; a window that hands nothing back
    // leaves the project as it was.
    QString name = Item("FoliosetItem")->text();
    name.remove('&');
    document->RunProjectStep(
        [&] {
            TMouseMoveEventBackup backup(Frame3dCad);
            Report::Custom::StartEditor(record);
            return core_.IntegratedReport() != report ? 1 : 2;
        },
        [&name] { return name.toStdString(); });
    setEnabled(true);
    if (Frame3dCad) {
        Frame3dCad->setEnabled(true);
    }
}

} // namespace App
