// The main window's report-library callbacks (the records' contents are
// checked against the library's readers in the reports tests) and the editor command: the
// editor on the default template, then on the report handed back (the second
// of two), the viewpoint records and their statuses, the printer setting the
// editor leaves, and requests the window cannot answer.

#include "app/tests/appfixture.h"
#include "app/ui/foliosethost.h"
#include "app/ui/mainform.h"
#include "document/kage.h"
#include "reports/ui/reportlibrarycalls.h"

#include <QAction>
#include <QApplication>

namespace app_ui_mainformfolioset_test_file {

namespace {

using namespace AppTest;
namespace Host = App::FoliosetHost;

std::vector<std::string> editorCalls;

void FakeEditor(ReportObject report) {
    editorCalls.push_back(report.Data ? std::string(ReportObjectBytes(report)) : "<default>");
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
        editorCalls.clear();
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

} // namespace

} // namespace app_ui_mainformfolioset_test_file
