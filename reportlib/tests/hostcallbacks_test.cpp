/*
 * Checks the layer between the library and its host: what a request gives before a callback is
 * registered, how arguments and contexts reach the callback, and when a record is handed back. A
 * test registers the fakes, sets the answer in the shared fake host, calls a Host function and
 * then reads what the fake noted. The callback table is global, so the fixture clears it with the
 * fake host around each test.
 */
#include "reportlib/autoaddresssize.h"
#include "reportlib/hostcallbacks.h"
#include "reportlib/informationreaders.h"
#include "reportlib/tests/fakehost.h"
#include "reportlib/ui/hostinfo.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace reportlib_hostcallbacks_test_file {

using namespace Report::Custom;
using namespace ReportlibTests;

int gWindowWord = 0;
int gOtherWord = 0;
char gPayload[] = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><TrackImageInfo>"
                  "<trackimagesetting>x</trackimagesetting></TrackImageInfo>";
int gOwnerWord = 0;

// Data and Owner point at globals, so two payloads with the same status have equal words. That
// lets a test compare a released record with a newly built one.
ReportObject Payload(int32_t status) {
    return ReportObject{gPayload, static_cast<int32_t>(std::strlen(gPayload)), status, &gOwnerWord};
}

class HostCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override { ResetHost(); }
    // Clears again after the test, so that no callback or context stays registered for tests
    // outside this fixture.
    void TearDown() override { ResetHost(); }
};

TEST_F(HostCallbacksTest, BeforeRegistrationEveryRequestIsUnavailableAndNothingIsCalled) {
    const HostCallbacks zero;
    // Compares the whole table at once with a default one, so an entry added later is covered too.
    EXPECT_EQ(std::memcmp(&Callbacks(), &zero, sizeof zero), 0);
    EXPECT_EQ(SpareSlot().Function, nullptr);
    EXPECT_EQ(SpareSlot().Context, nullptr);

    const ReportObject answers[] = {HostGetCreateImage(100, 50, 0, 1, 0, 0, 0, 0, -1),
                                    HostGetSimulationInformation(), HostGetTrackImageInformation(1),
                                    HostGetViewPointInformation(2), HostGetFacilityInformation()};
    for (const ReportObject& a : answers) {
        // A request without a callback answers with StatusKind and no data or owner.
        EXPECT_TRUE(SameWords(a, ReportObject{nullptr, 0, StatusKind, nullptr}));
    }
    // Without a callback a release does nothing, even for a record with data and an owner, and
    // passing a file reports false.
    HostReleaseReportObject(Payload(0));
    ReleasePictureRecord(Payload(0));
    EXPECT_FALSE(HostPassFoliosetFile("abc", 3));
    const PrinterSetting setting = HostGetPrinterSetting();
    // The fake host would answer 1, so 0 shows that the setting did not come from it.
    EXPECT_EQ(setting.Orientation, 0);
    EXPECT_EQ(Host().GetCalls, 0);
    EXPECT_TRUE(Host().Released.empty());
    EXPECT_TRUE(Host().Passed.empty());
}

TEST_F(HostCallbacksTest, ARegistrationReplacesTheEarlierOne) {
    // The first callback fails the test if it is called, and it has another context, so a function
    // or a context left over from it would show.
    _RegisterGetViewPointInformation(
        [](ReportObject* out, void*, int32_t) -> ReportObject* {
            ADD_FAILURE() << "the first registration was called";
            return out;
        },
        &gOtherWord);
    _RegisterGetViewPointInformation(FakeGetViewPointInformation, &gWindowWord);
    Host().Answer = Payload(2);
    const ReportObject answer = HostGetViewPointInformation(7);
    EXPECT_EQ(Host().GetCalls, 1);
    EXPECT_EQ(Host().LastContext, &gWindowWord);
    EXPECT_EQ(Host().LastItem, 7);
    EXPECT_TRUE(SameWords(answer, Payload(2)));
    EXPECT_EQ(Callbacks().GetViewPointInformation, &FakeGetViewPointInformation);
    EXPECT_EQ(Callbacks().GetViewPointInformationContext, &gWindowWord);
}

TEST_F(HostCallbacksTest, EveryRequestCarriesItsArgumentsAndContext) {
    RegisterAll(&gWindowWord);
    HostGetCreateImage(210, 120, 5, 3, 1, -1, -1, -1, 2);
    const int32_t expected[9] = {210, 120, 5, 3, 1, -1, -1, -1, 2};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), Host().Arguments));
    HostGetTrackImageInformation(4);
    EXPECT_EQ(Host().LastItem, 4);
    HostGetSimulationInformation();
    HostGetFacilityInformation();
    const PrinterSetting setting = HostGetPrinterSetting();
    EXPECT_EQ(setting.Orientation, 1);
    // Five requests: image, track image, simulation, facility and printer setting.
    EXPECT_EQ(Host().GetCalls, 5);
    EXPECT_EQ(Host().LastContext, &gWindowWord);

    ASSERT_TRUE(HostPassFoliosetFile("report", 6));
    ASSERT_EQ(Host().Passed.size(), 1u);
    EXPECT_EQ(Host().Passed[0], "report");
    EXPECT_EQ(Host().PassContexts[0], &gWindowWord);
}

TEST_F(HostCallbacksTest, AnAnswerTheHostDidNotWriteReadsAsAFailure) {
    RegisterAll(&gWindowWord);
    // The fake now returns without touching the record, so what comes back is what the library put
    // there before the call. A silent host thus reads as StatusKind, like a callback that was
    // never registered.
    Host().Write = false;
    EXPECT_TRUE(SameWords(HostGetFacilityInformation(), UnansweredRecord()));
    EXPECT_TRUE(SameWords(HostGetCreateImage(1, 1, 12, 0, 0, 0, 0, 0, -1), UnansweredRecord()));
    EXPECT_EQ(UnansweredRecord().Status, StatusKind);
}

TEST_F(HostCallbacksTest, PicturesAreHandedBackOnlyWithStatusZero) {
    RegisterAll(&gWindowWord);
    // The payload has data and an owner in all five rounds, so the status alone decides: 0 hands
    // the picture back, while 64, 3, 65 and 1 leave Released empty.
    for (int32_t status : {0, 64, 3, 65, 1}) {
        Host().Released.clear();
        Host().Answer = Payload(status);
        const ReportObject answer = HostGetCreateImage(10, 10, 5, 0, 0, -1, -1, -1, 1);
        ReleasePictureRecord(answer);
        if (status == 0) {
            ASSERT_EQ(Host().Released.size(), 1u);
            EXPECT_TRUE(SameWords(Host().Released[0], Payload(0)));
            EXPECT_EQ(Host().ReleaseContexts[0], &gWindowWord);
        } else {
            EXPECT_TRUE(Host().Released.empty()) << status;
        }
    }
}

TEST_F(HostCallbacksTest, AnInformationRecordIsHandedBackOnceWhateverItsStatus) {
    RegisterAll(&gWindowWord);
    for (int32_t status : {0, 2, 4, 64}) {
        Host().Released.clear();
        Host().Answer = Payload(status);
        {
            // The holder hands the record back when the inner block ends. Reading must not release
            // it, so Released is still empty inside the block and holds one entry after it, for
            // the non-zero statuses as well.
            TAutoAddressSize holder(HostGetTrackImageInformation(1));
            const auto read = ReadTrackImageInformation(holder.Object());
            EXPECT_EQ(read.Record.trackimagesetting, "x");
            EXPECT_TRUE(Host().Released.empty());
        }
        ASSERT_EQ(Host().Released.size(), 1u) << status;
        EXPECT_TRUE(SameWords(Host().Released[0], Payload(status)));
        EXPECT_EQ(Host().ReleaseContexts[0], &gWindowWord);
    }
}

TEST_F(HostCallbacksTest, ARecordWhoseReadingFailsIsStillHandedBackOnce) {
    RegisterAll(&gWindowWord);
    // FreeText mixes text with an element, which the reader refuses. The hand-back hangs on the
    // holder's scope and not on the outcome of the reading.
    static char bad[] = "<TotalPrint><FreeText>a<b>c</b></FreeText></TotalPrint>";
    Host().Answer = ReportObject{bad, static_cast<int32_t>(std::strlen(bad)), 0, &gOwnerWord};
    {
        TAutoAddressSize holder(HostGetSimulationInformation());
        const auto read = ReadSimulationInformation(holder.Object());
        ASSERT_TRUE(read.Failed());
        EXPECT_NE(read.Error.find("FreeText"), std::string::npos);
    }
    ASSERT_EQ(Host().Released.size(), 1u);
    EXPECT_TRUE(SameWords(Host().Released[0], Host().Answer));
}

TEST_F(HostCallbacksTest, TheSpareRegistrationTouchesNoEntry) {
    RegisterAll(&gWindowWord);
    // Taken after the eight callbacks are registered, so an overwritten entry would differ from
    // its filled value, not from an empty one.
    HostCallbacks before = Callbacks();
    _RegisterGetIVKessenPageImage([] {}, &gOtherWord);
    EXPECT_EQ(std::memcmp(&Callbacks(), &before, sizeof before), 0);
    EXPECT_EQ(SpareSlot().Context, &gOtherWord);
}

TEST_F(HostCallbacksTest, HostInfoKeepsTheWindowAndANullIconLeavesTheIcon) {
    auto window = std::make_unique<QWidget>();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);
    _RegisterHostInfo(window.get(), &icon);
    EXPECT_EQ(HostWindow(), window.get());
    ASSERT_NE(HostIcon(), nullptr);
    // Copies of one QIcon share their cacheKey, so this compares the icon itself and holds whether
    // or not the library keeps a copy.
    EXPECT_EQ(HostIcon()->cacheKey(), icon.cacheKey());

    auto other = std::make_unique<QWidget>();
    _RegisterHostInfo(other.get(), nullptr);
    EXPECT_EQ(HostWindow(), other.get());
    ASSERT_NE(HostIcon(), nullptr);
    // The second registration replaced the window but had no icon, so the first icon stays.
    EXPECT_EQ(HostIcon()->cacheKey(), icon.cacheKey());

    // The window registered first going away leaves the current one.
    window.reset();
    EXPECT_EQ(HostWindow(), other.get());
    other.reset();
    // Once the current window is destroyed, the host window must read as null and not as a
    // dangling address.
    EXPECT_EQ(HostWindow(), nullptr);
}

TEST_F(HostCallbacksTest, TheDefaultFontName) {
    // The letters ＭＳ are full-width and the comparison is by bytes, so a name with half-width
    // letters would not match.
    EXPECT_STREQ(DefaultFontName(), "ＭＳ ゴシック");
}

} // namespace reportlib_hostcallbacks_test_file
