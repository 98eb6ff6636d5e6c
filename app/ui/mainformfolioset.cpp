// The main window's side of the report library: the eight callbacks through
// which the library pulls the document's pictures and texts, the integrated
// report it edits and hands back, and the editor command.
//
// The callbacks are plain functions called from inside the library's modal
// windows with the main window as their context word; nothing may be thrown
// back across the library, so each answers a failure as "not available".

#include "app/ui/mainform.h"

#include "app/ui/foliosethost.h"

#include "app/applicationcore.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/framecadview.h"
#include "core/reportobject.h"
#include "document/kage.h"
#include "facility/facilityxml.h"
#include "reports/simulationinformation.h"
#include "reports/ui/reportlibrarycalls.h"
#include "reports/ui/reportpicturedrawer.h"
#include "reports/viewpointinformation.h"

#include <QEvent>
#include <QObject>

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

// Swallows the CAD frame's mouse moves while the library's windows are up,
// so that the view under them neither highlights nor drags.
class TMouseMoveEventBackup : public QObject {
public:
    explicit TMouseMoveEventBackup(QWidget* frame) : frame_(frame) {
        if (frame_) {
            frame_->installEventFilter(this);
        }
    }
    ~TMouseMoveEventBackup() override {
        if (frame_) {
            frame_->removeEventFilter(this);
        }
    }
    TMouseMoveEventBackup(const TMouseMoveEventBackup&) = delete;
    TMouseMoveEventBackup& operator=(const TMouseMoveEventBackup&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == frame_ && event->type() == QEvent::MouseMove;
    }

private:
    QWidget* frame_;
};

} // namespace folioset_detail
} // namespace

namespace detail = folioset_detail;

namespace FoliosetHost {

using detail::Answer;
using detail::Form;
using detail::kPaperA4;

PrinterSetting* HostGetPrinterSetting(PrinterSetting* out, void* context) {
    *out = PrinterSetting{kPaperA4, static_cast<uint8_t>(Form(context).ReportLandscape() ? 1 : 0),
                          {0, 0, 0}, 0};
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
        const Report::TFacilityInformation record = document->SyncFacilityCapacity();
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

} // namespace FoliosetHost

void TMainForm::RegisterFoliosetCallbacks() {
    void* context = this;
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
    Tkage* document = core_.GetDocument();
    if (!document) {
        return MakeReportObjectStatus(StatusKind);
    }
    ReportPictureDrawer::TViewHooks hooks;
    hooks.GoToViewPoint = [this, document](int slot) {
        // The picture stored the view of the moment in slot 0 first, so the
        // recall's own store into slot 0 keeps the same view.
        document->RecallViewPoint(slot);
        SetTimeTrackBars();
        if (Frame3dCad) {
            Frame3dCad->repaint();
        }
    };
    switch (request.kind) {
    case 4:
        return ReportPictureDrawer::CreateCadViewImage(request, *document, hooks);
    default:
        // The result pictures are not drawn by this window yet.
        return MakeReportObjectStatus(StatusKind);
    }
}

void TMainForm::FoliosetItemClick() {
    reportLandscape_ = true;
    const std::optional<std::string> report = core_.IntegratedReport();
    const ReportObject record =
        report ? ViewReportObject(report->data(), static_cast<int32_t>(report->size()))
               : ReportObject{nullptr, 0, StatusOk, nullptr};
    {
        detail::TMouseMoveEventBackup backup(Frame3dCad);
        Report::Custom::StartEditor(record);
    }
    setEnabled(true);
    if (Frame3dCad) {
        Frame3dCad->setEnabled(true);
    }
}

} // namespace App
