/*
 * Exercises two paths through a report: turning a stream of recorded pages into report pages or a
 * preview, and taking bound content out of a report and putting it back. The stream tests build
 * their input as bytes, wrap it in a record and check the resulting pages, the calls counted by
 * the fake host, or the refusal. The bound content tests share one two-page report and compare it
 * before and after saving and restoring. The fake host is global state, so the tests that use it
 * run in a fixture that resets it on both sides.
 */
#include "reportlib/engine/boundcontent.h"
#include "reportlib/engine/metafilepages.h"
#include "reportlib/engine/reportfile.h"
#include "reportlib/include/folioset.h"
#include "reportlib/tests/fakehost.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace reportlib_metafilepages_test_file {

using namespace Report::Engine;
using namespace ReportlibTests;

// Appends the value low byte first, whatever the machine's own byte order. The cast to unsigned
// makes the shift well defined for negative values: -1 becomes eight 0xFF bytes.
void PutInt64(std::string& s, int64_t v) {
    for (int i = 0; i < 8; ++i) {
        s += static_cast<char>(static_cast<uint64_t>(v) >> (8 * i) & 0xFF);
    }
}

// Layout: a page count, then for each page its length and its bytes, with both numbers eight bytes
// wide. One page of "page one" gives 8 + 8 + 8 = 24 bytes.
std::string PageStream(const std::vector<std::string>& pages) {
    std::string s;
    PutInt64(s, static_cast<int64_t>(pages.size()));
    for (const std::string& p : pages) {
        PutInt64(s, static_cast<int64_t>(p.size()));
        s += p;
    }
    return s;
}

// The record points into the string and does not own it, so the string must outlive the record and
// keep its size. Taking a non-const reference stops a temporary from being passed.
ReportObject Record(std::string& bytes) {
    return {bytes.data(), static_cast<int32_t>(bytes.size()), 0, nullptr};
}

class MetafilePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHost();
        // Registration comes after the reset, so it starts from a fresh host. The address of
        // context_ serves as an identity that a test can look for in LastContext.
        RegisterAll(&context_);
    }
    void TearDown() override { ResetHost(); }
    int context_ = 0;
};

TEST_F(MetafilePagesTest, OnePageCoversTheSheetWithOnePicture) {
    Host().Orientation = 0;
    std::string stream = PageStream({"page one"});
    TReport report = TReport::New();
    // Set beforehand so that the check for false below proves the build clears the flag, not that
    // it was never set.
    report.Modified = true;
    ASSERT_TRUE(BuildMetafilePages(report, Record(stream)));
    ASSERT_EQ(report.Pages.size(), 1u);
    const TReportPage& page = report.Pages[0];
    EXPECT_EQ(page.Name, "Page1");
    EXPECT_EQ(page.Orientation, TPageOrientation::Portrait);
    EXPECT_EQ(page.TopMargin, 0);
    EXPECT_EQ(page.LeftMargin, 0);
    EXPECT_EQ(page.RightMargin, 10);
    EXPECT_EQ(page.BottomMargin, 10);
    ASSERT_EQ(page.Objects.size(), 1u);
    const TReportObject& picture = page.Objects[0];
    EXPECT_TRUE(picture.IsPicture());
    EXPECT_EQ(picture.Left, 0);
    EXPECT_EQ(picture.Top, 0);
    EXPECT_EQ(picture.Width, 794);
    EXPECT_EQ(picture.Height, 1123);
    EXPECT_EQ(picture.TagStr, "");
    EXPECT_EQ(picture.Graphic.Kind, TGraphicKind::Recorded);
    EXPECT_EQ(picture.Graphic.Data(), "page one");
    EXPECT_FALSE(report.Modified);
    EXPECT_EQ(Host().PrinterSettingCalls, 1);
    EXPECT_EQ(Host().LastContext, &context_);
}

TEST_F(MetafilePagesTest, ThreePagesInStreamOrderEachInLandscapeAskingTheHostEachTime) {
    Host().Orientation = 1;
    // The empty middle page has a length of zero, which is valid: it still gets its own page and
    // picture, and must not shift "ccc" to page 2.
    std::string stream = PageStream({"a", "", "ccc"});
    TReport report = TReport::New();
    ASSERT_TRUE(BuildMetafilePages(report, Record(stream)));
    ASSERT_EQ(report.Pages.size(), 3u);
    const char* expected[] = {"a", "", "ccc"};
    for (std::size_t i = 0; i < 3; ++i) {
        const TReportPage& page = report.Pages[i];
        EXPECT_EQ(page.Name, "Page" + std::to_string(i + 1));
        EXPECT_EQ(page.Orientation, TPageOrientation::Landscape);
        ASSERT_EQ(page.Objects.size(), 1u);
        // Landscape swaps the width and height that the portrait test expects.
        EXPECT_EQ(page.Objects[0].Width, 1123);
        EXPECT_EQ(page.Objects[0].Height, 794);
        EXPECT_EQ(page.Objects[0].Graphic.Data(), expected[i]);
    }
    EXPECT_EQ(Host().PrinterSettingCalls, 3);
    EXPECT_FALSE(report.Modified);
}

TEST_F(MetafilePagesTest, ACountOfZeroOrLessLeavesTheEmptyPage) {
    // A negative count is accepted like zero, unlike a negative page length, which the next test
    // expects to be refused.
    for (int64_t count : {int64_t{0}, int64_t{-5}}) {
        std::string stream;
        PutInt64(stream, count);
        TReport report = TReport::New();
        ASSERT_TRUE(BuildMetafilePages(report, Record(stream)));
        ASSERT_EQ(report.Pages.size(), 1u);
        EXPECT_TRUE(report.Pages[0].Objects.empty());
        EXPECT_EQ(report.Pages[0].Orientation, TPageOrientation::Portrait);
    }
    // The host is asked once per page built, so no pages means no calls, and the portrait
    // orientation above is the one the new report started with.
    EXPECT_EQ(Host().PrinterSettingCalls, 0);
}

TEST_F(MetafilePagesTest, StreamsThatDoNotHoldWhatTheyAnnounceAreRefused) {
    const std::string two = PageStream({"first", "second"});
    std::string countAbove = two;
    // The count is stored low byte first, so changing byte 0 turns 2 into 3 while only two pages
    // follow.
    countAbove[0] = 3;
    std::string negative;
    PutInt64(negative, 1);
    PutInt64(negative, -1);
    std::string huge;
    PutInt64(huge, 1);
    // One more than the largest signed 32-bit value, with a single byte behind it.
    PutInt64(huge, int64_t{2147483648});
    huge += "x";
    std::string hugeCount;
    PutInt64(hugeCount, INT64_MAX);
    const std::pair<const char*, std::string> cases[] = {
        {"cut page", two.substr(0, two.size() - 1)},
        {"count above the pages", countAbove},
        {"negative length", negative},
        {"length over 2^31 - 1", huge},
        {"huge count", hugeCount},
        {"cut count", two.substr(0, 5)},
        {"no payload", ""},
    };
    for (const auto& [name, bytes] : cases) {
        // Record needs a mutable string, and the table's entries are const.
        std::string copy = bytes;
        TReport report = TReport::New();
        const TReport before = report;
        std::string error;
        EXPECT_FALSE(BuildMetafilePages(report, Record(copy), &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        // A refusal must leave the report as it was, even when the first page was readable, as in
        // the cut page case.
        EXPECT_TRUE(report.SameContent(before)) << name;
    }
    TMetaImages images;
    std::string error;
    EXPECT_TRUE(images.LoadFromStream(two, &error));
    EXPECT_EQ(images.Count(), 2u);
    // A failed load also drops the images of the earlier successful one, so the count goes from 2
    // to 0.
    EXPECT_FALSE(images.LoadFromStream(countAbove, &error));
    EXPECT_EQ(images.Count(), 0u);
}

// A report with bound and free objects on two pages.
TReport BoundReport() {
    // Each page gets, in order: a bound memo, a free caption, a picture with a binding tag, a
    // picture with an empty tag and a user picture. Tests address them by index 0 to 4, so the
    // order matters.
    TReport report = TReport::New();
    AppendPage(report);
    int n = 0;
    for (TReportPage& page : report.Pages) {
        // The memo first in the object list: pictures still come first in the walk.
        TReportObject& value = AddMemo(report, page);
        value.TagStr = "9,1,-1,-1,-1,-1,-1,0";
        value.Text = "value " + std::to_string(n);
        TReportObject& caption = AddMemo(report, page);
        caption.TagStr = "User";
        caption.Text = "caption " + std::to_string(n);
        for (int k = 0; k < 2; ++k) {
            TReportObject& picture = AddPicture(report, page);
            picture.TagStr = k == 0 ? "0,0,0,-1,-1,-1,-1,0" : "";
            // The counter runs on across pages and moves only here. Page one holds images 0 and 1
            // with "value 0"; page two holds images 2 and 3 with "value 2".
            picture.Graphic = TGraphic::Recorded("image " + std::to_string(n++));
        }
        TReportObject& user = AddPicture(report, page);
        user.TagStr = "User";
        user.Graphic = TGraphic::PictureFile("png", "user picture");
    }
    return report;
}

TEST(BoundContentTest, NothingBoundKeepsTheBytes) {
    TReport report = TReport::New();
    TReportObject& memo = AddMemo(report, report.Pages[0]);
    memo.TagStr = "User";
    memo.Text = "free";
    const std::string before = WriteReport(report);
    BoundContentSnapshot snapshot;
    SaveBoundContent(report, snapshot, true);
    EXPECT_TRUE(snapshot.PictureImages.empty());
    EXPECT_TRUE(snapshot.MemoTexts.empty());
    EXPECT_EQ(WriteReport(report), before);
    RestoreBoundContent(report, snapshot);
    EXPECT_EQ(WriteReport(report), before);
}

TEST(BoundContentTest, TheStoredReportHoldsBindingsAndFreeContentAndTwoPagesRestoreInOrder) {
    TReport report = BoundReport();
    const TReport before = report;
    std::string stored;
    // The report is written inside the callback, while its bound content is taken out; by the next
    // line it must be whole again.
    WithBoundContent(report, true, [&] { stored = WriteReport(report); });
    EXPECT_TRUE(report.SameContent(before));

    TReport read;
    ASSERT_TRUE(ReadReport(stored, read).Ok());
    for (const TReportPage& page : read.Pages) {
        EXPECT_EQ(page.Objects[0].Text, "");                       // value memo blank
        EXPECT_EQ(page.Objects[0].TagStr, "9,1,-1,-1,-1,-1,-1,0"); // binding kept
        EXPECT_EQ(page.Objects[1].Text.substr(0, 7), "caption");   // caption kept
        EXPECT_TRUE(page.Objects[2].Graphic.IsEmpty());            // bound picture empty
        EXPECT_TRUE(page.Objects[3].Graphic.IsEmpty());            // empty tag counts as bound
        EXPECT_EQ(page.Objects[4].Graphic.Data(), "user picture"); // user picture whole
    }

    BoundContentSnapshot snapshot;
    SaveBoundContent(report, snapshot, false);
    // Two pages with two bound pictures each; the user pictures are not counted.
    ASSERT_EQ(snapshot.PictureImages.size(), 4u);
    EXPECT_EQ(snapshot.PictureImages[2].Data(), "image 2"); // the second page's follow the first's
    EXPECT_EQ(snapshot.MemoTexts, (std::vector<std::string>{"value 0", "value 2"}));
    // Restoring into the stored report fills it as the report was.
    RestoreBoundContent(read, snapshot);
    EXPECT_TRUE(read.SameContent(before));
    // Restoring uses up the saved images, so a snapshot serves for one restore.
    EXPECT_TRUE(snapshot.PictureImages.empty());
}

TEST(BoundContentTest, TheContentComesBackWhenTheMiddleStepFails) {
    TReport report = BoundReport();
    const TReport before = report;
    EXPECT_THROW(WithBoundContent(report, true,
                                  [&] {
                                      // Shows that the content really was out at the moment of the
                                      // throw, so the comparison below tests a restore.
                                      EXPECT_TRUE(report.Pages[0].Objects[2].Graphic.IsEmpty());
                                      throw std::runtime_error("disk full");
                                  }),
                 std::runtime_error);
    EXPECT_TRUE(report.SameContent(before));
    // A save that fails for real: the folder does not exist.
    const TReportFileResult r = WithBoundContent(
        report, true, [&] { return SaveReportFile(report, "/nonexistent-folder/x.spt"); });
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(report.SameContent(before));
}

// A recording of a filled rectangle.
std::string Recording(int width) {
    QPicture picture;
    {
        // The inner scope ends the painter before the picture's data is read, as the recording is
        // complete only then.
        QPainter painter(&picture);
        painter.fillRect(0, 0, width, 100, Qt::black);
    }
    // The size is passed explicitly because the recording is binary and may contain zero bytes.
    return std::string(picture.data(), picture.size());
}

TEST_F(MetafilePagesTest, DynamicPreviewShowsOnePagePerRecordingAndRefusesABadStream) {
    std::string stream = PageStream({Recording(50), Recording(80)});
    int previews = 0;
    int pages = 0;
    // The preview call blocks in its own event loop, so the check is queued first and fires once
    // the dialog is running. Rejecting the dialog lets the call return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ++previews;
        if (auto* widget = dialog->findChild<QPrintPreviewWidget*>()) {
            pages = widget->pageCount();
        }
        dialog->reject();
    });
    _InvokeDynamicPreview(Record(stream));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 2);

    // A count above the pages present: no preview, an error box instead.
    std::string cut = stream.substr(0, stream.size() - 1);
    int errors = 0;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // QMessageBox derives from QDialog, so it must be tested first. The other branch closes an
        // unexpected preview and counts it, making the test fail instead of hang.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++errors;
            box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            ++previews;
            dialog->reject();
        }
    });
    guard.start(0);
    _InvokeDynamicPreview(Record(cut));
    // If the call returned without opening a window, the timer is still pending; this lets it fire
    // before the counts are checked.
    QApplication::processEvents();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(errors, 1);
}

} // namespace reportlib_metafilepages_test_file
