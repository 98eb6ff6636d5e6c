// The viewpoint and track-image records: a stored slot against its CP932
// fixture, slot 0 taking the view of the moment, empty and out-of-range slots
// with their statuses, and the records read back by the library's readers.

#include "reports/viewpointinformation.h"

#include "document/kage.h"
#include "document/viewinfo.h"
#include "platform/codec.h"
#include "reportlib/informationreaders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace reports_viewpointinformation_test_file {

namespace {

using Platform::Codec::TCodePage;

// Binary mode keeps the CP932 bytes and line ends as they are on disk. A file that cannot be
// opened gives an empty string, so a missing fixture shows as a failed comparison.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ViewPointInformation : public ::testing::Test {
protected:
    // Fills slot 3 alone. The span of 9:00 to 15:00 and the step of 30 are the source of the track
    // text expected below.
    void SetUp() override {
        TViewInfo view;
        view.SetDirection(30.5);
        view.SetElevation(45);
        view.SetWindow(0, 0, 20);
        view.SetTime(Ttime(2026, 6, 21, 12, 30, 0));
        document.SetViewPoint(view, 3);
        document.SimStart = Ttime(2026, 6, 21, 9, 0, 0);
        document.SimEnd = Ttime(2026, 6, 21, 15, 0, 0);
        document.SimStep = 30;
    }

    Tkage document;
};

TEST_F(ViewPointInformation, StoredSlotMatchesFixture) {
    const ReportObject record = Report::MakeViewPointInformationXml(document, 3);
    EXPECT_EQ(record.Status, StatusOk);
    EXPECT_EQ(std::string(ReportObjectBytes(record)),
              ReadBytes(std::string(VSM_TEST_DATA_DIR) + "/viewpoint_slot3.xml"));
    const auto read = Report::Custom::ReadViewPointInformation(record);
    EXPECT_FALSE(read.Failed());
    EXPECT_EQ(read.Record.viewx, "30.5");
    // The minute comes from the 12:30 passed to SetTime.
    EXPECT_EQ(read.Record.viewtimemin, "30");
    // The test owns each record it makes and releases it once the last reader is done with it.
    ReleaseReportObject(record);

    const ReportObject track = Report::MakeTrackImageInformationXml(document, 3);
    EXPECT_EQ(track.Status, StatusOk);
    const auto trackRead = Report::Custom::ReadTrackImageInformation(track);
    EXPECT_EQ(trackRead.Record.trackimagesetting,
              " 6月21日  9時00分～15時00分　計算間隔 30分");
    ReleaseReportObject(track);
}

TEST_F(ViewPointInformation, SlotZeroIsTheViewOfTheMoment) {
    document.SetViewAzimuth(-12.25);
    document.SetViewElevation(60);
    // Both makers share one signature, so a single loop can check the status of each.
    for (auto make : {Report::MakeViewPointInformationXml, Report::MakeTrackImageInformationXml}) {
        const ReportObject record = make(document, 0);
        EXPECT_EQ(record.Status, StatusOk);
        ReleaseReportObject(record);
    }
    const ReportObject record = Report::MakeViewPointInformationXml(document, 0);
    const auto read = Report::Custom::ReadViewPointInformation(record);
    // These values differ from the 30.5 and 45 held in slot 3, so reading the stored view by
    // mistake would fail here.
    EXPECT_EQ(read.Record.viewx, "-12.25");
    EXPECT_EQ(read.Record.viewy, "60");
    ReleaseReportObject(record);
}

TEST_F(ViewPointInformation, EmptyOrUnknownSlotGivesDataAndItsStatus) {
    // Slot 5 is valid but never filled by SetUp, while -1 and 10 lie outside the range on either
    // side.
    for (int slot : {5, -1, 10}) {
        const ReportObject view = Report::MakeViewPointInformationXml(document, slot);
        EXPECT_EQ(view.Status, StatusItem) << slot;
        EXPECT_GT(view.Size, 0);
        EXPECT_NE(view.Owner, nullptr);
        // A status other than StatusOk does not mean an empty record: it still has bytes and an
        // owner, can be parsed, and has to be released like the others.
        EXPECT_FALSE(Report::Custom::ReadViewPointInformation(view).Failed());
        ReleaseReportObject(view);
        const ReportObject track = Report::MakeTrackImageInformationXml(document, slot);
        EXPECT_EQ(track.Status, StatusSubItem) << slot;
        EXPECT_GT(track.Size, 0);
        ReleaseReportObject(track);
    }
}

} // namespace

} // namespace reports_viewpointinformation_test_file
