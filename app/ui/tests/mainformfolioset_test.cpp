// The main window's report-library callbacks (the records' contents are
// checked against the library's readers in the reports tests) and the editor command: the
// editor on the default template, then on the report handed back (the second
// of two), the viewpoint records and their statuses, the printer setting the
// editor leaves, and requests the window cannot answer.

#include "app/calccommands.h"
#include "app/tests/appfixture.h"
#include "app/ui/foliosethost.h"
#include "app/ui/mainform.h"
#include "cadview/ui/locussurface.h"
#include "core/programstate.h"
#include "document/facilityinformation.h"
#include "document/kage.h"
#include "equipment/moduledatabase.h"
#include "model/setubi.h"
#include "platform/files.h"
#include "reports/reporttemplates.h"
#include "reports/ui/reportlibrarycalls.h"
#include "yield/headlessrundisplay.h"

#include <QAction>
#include <QApplication>
#include <QDialog>

#include <cstring>

namespace app_ui_mainformfolioset_test_file {

namespace {

using namespace AppTest;
namespace Host = App::FoliosetHost;

std::vector<std::string> editorCalls;

void FakeEditor(ReportObject report) {
    editorCalls.push_back(report.Data ? std::string(ReportObjectBytes(report)) : "<default>");
}

// What the library's template and page calls were given, by call.
struct TLibraryCall {
    std::string kind;
    std::string bytes;
};
std::vector<TLibraryCall> libraryCalls;
void FakeTemplatePrint(ReportObject r) {
    libraryCalls.push_back({"template print", std::string(ReportObjectBytes(r))});
}
void FakeTemplatePreview(ReportObject r) {
    libraryCalls.push_back({"template preview", std::string(ReportObjectBytes(r))});
}
void FakePagesPrint(ReportObject r) {
    libraryCalls.push_back({"pages print", std::string(ReportObjectBytes(r))});
}
void FakePagesPreview(ReportObject r) {
    libraryCalls.push_back({"pages preview", std::string(ReportObjectBytes(r))});
}

// The page count at the head of a page stream.
int64_t PageCount(const std::string& stream) {
    int64_t count = -1;
    if (stream.size() >= sizeof count) {
        std::memcpy(&count, stream.data(), sizeof count);
    }
    return count;
}

class MainFormFolioset : public TAppFixture {
protected:
    MainFormFolioset() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        core.FinishInitialising();
        window = std::make_unique<App::TMainForm>(core);
        window->show();
        QApplication::processEvents();
        window->FileNewItemClick();
        saved_ = Report::Custom::LibraryExports();
        Report::Custom::LibraryExports().FoliosetStart = &FakeEditor;
        Report::Custom::LibraryExports().TemplatePrint = &FakeTemplatePrint;
        Report::Custom::LibraryExports().TemplatePreview = &FakeTemplatePreview;
        Report::Custom::LibraryExports().DynamicPrint = &FakePagesPrint;
        Report::Custom::LibraryExports().DynamicPreview = &FakePagesPreview;
        editorCalls.clear();
        libraryCalls.clear();
    }
    ~MainFormFolioset() override {
        Report::Custom::LibraryExports() = saved_;
        window.reset();
    }
    void* Context() { return window.get(); }

    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
    Report::Custom::TLibraryExports saved_;
};

TEST_F(MainFormFolioset, TheEditorOpensOnTheReportHandedBack) {
    window->UpdateMenuStates();
    QAction* item = window->Item("FoliosetItem");
    ASSERT_TRUE(window->IsBuilt("FoliosetItem"));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(editorCalls, std::vector<std::string>{"<default>"});
    EXPECT_TRUE(window->isEnabled());

    PrinterSetting printer{};
    Host::HostGetPrinterSetting(&printer, Context());
    EXPECT_EQ(printer.Orientation, 1); // the editor opens landscape

    const std::string first = "first";
    const std::string second = "<report>R&amp;D</report>";
    EXPECT_EQ(Host::HostPassFoliosetFile(Context(), ViewReportObject(first.data(), 5)), 0);
    std::string buffer = second;
    EXPECT_EQ(Host::HostPassFoliosetFile(
                  Context(), ViewReportObject(buffer.data(), static_cast<int32_t>(buffer.size()))),
              0);
    buffer.assign(buffer.size(), 'x'); // the library frees its buffer after the call
    EXPECT_EQ(core.IntegratedReport(), second);
    item->trigger();
    EXPECT_EQ(editorCalls.back(), second);
}

TEST_F(MainFormFolioset, ViewPointRecordsAndTheirStatuses) {
    Tkage& document = *core.GetDocument();
    document.SetViewAzimuth(22.5);
    ReportObject record{};
    Host::HostGetViewPointInformation(&record, Context(), 0);
    EXPECT_EQ(record.Status, StatusOk);
    EXPECT_NE(ReportObjectBytes(record).find("<viewx>22.5</viewx>"), std::string_view::npos);
    Host::HostReleaseReportObject(Context(), record);

    ASSERT_FALSE(document.HasViewPoint(6));
    Host::HostGetViewPointInformation(&record, Context(), 6);
    EXPECT_EQ(record.Status, StatusItem);
    EXPECT_GT(record.Size, 0);
    Host::HostReleaseReportObject(Context(), record);
    Host::HostGetTrackImageInformation(&record, Context(), 6);
    EXPECT_EQ(record.Status, StatusSubItem);
    EXPECT_NE(ReportObjectBytes(record).find("<trackimagesetting>"), std::string_view::npos);
    Host::HostReleaseReportObject(Context(), record);
    Host::HostReleaseReportObject(Context(), ReportObject{nullptr, 0, 0, nullptr});
}

TEST_F(MainFormFolioset, TextRecordsAndPictureRequests) {
    core.GetDocument()->SyncFacilityCapacity().FacilityName = "R&D";
    ReportObject record{};
    Host::HostGetFacilityInformation(&record, Context());
    EXPECT_EQ(record.Status, StatusOk);
    EXPECT_NE(ReportObjectBytes(record).find("R&amp;D"), std::string_view::npos);
    Host::HostReleaseReportObject(Context(), record);

    Host::HostGetSimulationInformation(&record, Context());
    EXPECT_EQ(record.Status, StatusOk);
    EXPECT_NE(ReportObjectBytes(record).find("<TotalPrint>"), std::string_view::npos);
    Host::HostReleaseReportObject(Context(), record);

    // Another kind writes nothing into the record.
    ReportObject untouched{reinterpret_cast<void*>(1), 7, 99, nullptr};
    Host::HostGetCreateImage(&untouched, Context(), 100, 100, 8, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(untouched.Size, 7);
    EXPECT_EQ(untouched.Status, 99);
    // A stored viewpoint's CAD view is drawn; an empty slot is not available.
    core.GetDocument()->StoreViewPoint(2);
    Host::HostGetCreateImage(&record, Context(), 120, 80, 4, 2, 0, 0, 0, 0, 0);
    EXPECT_EQ(record.Status, StatusOk);
    EXPECT_GT(record.Size, 0);
    Host::HostReleaseReportObject(Context(), record);
    Host::HostGetCreateImage(&record, Context(), 120, 80, 4, 7, 0, 0, 0, 0, 0);
    EXPECT_EQ(record.Status, StatusItem);
}

// The facility record the library is given for a print is the record as a
// print shows it, the capacity of now where the record follows the design;
// the document's record stays as stored (a print is no edit).
TEST_F(MainFormFolioset, TheFacilityRecordGivenToAPrintLeavesTheDocumentsRecord) {
    Report::TFacilityInformation& stored = *core.GetDocument()->FacilityInformation;
    stored.SyncCapacity = true;
    stored.SiteCapacity = "9.99";
    const std::string now = core.GetDocument()->FacilityWithCapacity().SiteCapacity;
    ASSERT_NE(now, "9.99");
    ReportObject record{};
    Host::HostGetFacilityInformation(&record, Context());
    EXPECT_EQ(record.Status, StatusOk);
    const std::string_view xml = ReportObjectBytes(record);
    EXPECT_NE(xml.find(">" + now + "<"), std::string_view::npos) << xml;
    EXPECT_EQ(xml.find("9.99"), std::string_view::npos) << xml;
    Host::HostReleaseReportObject(Context(), record);
    EXPECT_EQ(stored.SiteCapacity, "9.99");
}

// The print bridges ask the orientation first: a cancelled question calls
// nothing; an answer is the orientation the library is told, the template of
// that orientation is printed and the drawn pages reach the preview as a
// page stream.
TEST_F(MainFormFolioset, PrintBridgesAskTheOrientationFirst) {
    SetProgramFolder(VSM_DATA_DIR); // the fixed templates of data/Template
    int asked = 0;
    window->AskOrientation = [&](bool&) {
        ++asked;
        return false;
    };
    window->PrintOrPreviewTemplate(3, 0);
    window->PrintOrPreviewPages(&App::TMainForm::DrawCadPage, 1);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(libraryCalls.empty());

    window->AskOrientation = [](bool& landscape) {
        landscape = true;
        return true;
    };
    window->PrintOrPreviewTemplate(3, 0);
    ASSERT_EQ(libraryCalls.size(), 1u);
    EXPECT_EQ(libraryCalls[0].kind, "template print");
    std::string expected;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(
        Platform::Files::NativePath(ProgramFolder() + "/" + Report::Custom::TemplateFileName(3, true)),
        expected));
    EXPECT_EQ(libraryCalls[0].bytes, expected);
    PrinterSetting printer{};
    Host::HostGetPrinterSetting(&printer, Context());
    EXPECT_EQ(printer.Orientation, 1);

    window->PrintOrPreviewPages(&App::TMainForm::DrawCadPage, 1);
    ASSERT_EQ(libraryCalls.size(), 2u);
    EXPECT_EQ(libraryCalls[1].kind, "pages preview");
    EXPECT_EQ(PageCount(libraryCalls[1].bytes), 1);
    window->PrintOrPreviewTemplate(5, 7); // another mode does nothing
    EXPECT_EQ(libraryCalls.size(), 2u);
    EXPECT_TRUE(window->isEnabled());
}

// Without results the result pictures are not available; after a day of the
// house sample and its I-V calculation every kind draws, and a locus picture
// leaves the window as enabled as it was (the library's window is its child).
TEST_F(MainFormFolioset, ResultPicturesOfEveryKind) {
    ReportObject record{};
    for (int kind : {0, 1, 2, 3, 7}) {
        Host::HostGetCreateImage(&record, Context(), 200, 150, kind, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(record.Status, StatusKind) << kind;
        EXPECT_EQ(record.Data, nullptr) << kind;
    }

    const std::string data = VSM_DATA_DIR;
    ASSERT_TRUE(window->OpenDocumentFile(QString::fromStdString(data + "/samples/house.vsm")));
    ASSERT_TRUE(ModuleDatabase::LoadFile(data + "/MODULE.MDL", false, core.ModuleDatabase));
    Tkage& document = *core.GetDocument();
    Tsetubi site = document.GetSetubi();
    site.tmy3Folder = data + "/TMY3";
    document.SetSetubi(site);
    THeadlessRunDisplay display(nullptr);
    ASSERT_TRUE(core.CalculateSpecificDay(2013, 6, 21, &display));
    ASSERT_TRUE(window->CalcCommands().IVPVCalculation());
    const struct {
        int kind, item, p1, p2;
    } requests[] = {
        {0, 3, 5, 20}, // the power graph of June 21
        {1, 3, 5, 20}, // its report table
        {2, 1, 0, 0},  // the cost-recovery graph
        {3, 0, 0, 0},  // the economy table
        {7, 0, 0, 0},  // the first inverter's I-V graph
    };
    for (const auto& r : requests) {
        Host::HostGetCreateImage(&record, Context(), 320, 240, r.kind, r.item, r.p1, r.p2, 0, 1,
                                 0);
        EXPECT_EQ(record.Status, StatusOk) << r.kind;
        EXPECT_GT(record.Size, 0) << r.kind;
        Host::HostReleaseReportObject(Context(), record);
    }
    // An I-V graph of a lower inverter the results do not have.
    Host::HostGetCreateImage(&record, Context(), 320, 240, 7, 0, 9, 0, 0, 0, 0);
    EXPECT_EQ(record.Status, StatusSubItem);

    // A locus only asked for, then computed, under an open child window.
    InstallQtLocusSurfaces(); // as the program does
    document.StoreViewPoint(3);
    Host::HostGetCreateImage(&record, Context(), 320, 240, 5, 3, 0, 0, 0, 0, 1);
    EXPECT_EQ(record.Status, StatusLocusPending);
    QDialog library(window.get());
    library.show();
    Host::HostGetCreateImage(&record, Context(), 320, 240, 5, 3, 0, 0, 0, 0, 2);
    EXPECT_EQ(record.Status, StatusOk);
    EXPECT_GT(record.Size, 0);
    Host::HostReleaseReportObject(Context(), record);
    EXPECT_FALSE(document.Loci.empty()); // the loci stay for the report
    EXPECT_FALSE(document.LociShown);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(library.isEnabled());
}

} // namespace

} // namespace app_ui_mainformfolioset_test_file
