/*
 * Runs the report editor against a scripted host and checks what ends up on the page and what was
 * asked of the host on the way. The fixture sends host requests through Host().Respond to a script
 * whose texts and statuses a test can change between passes, while the fake host logs requests and
 * releases for the checks. Pending and unshowable pictures are found from what an earlier refresh
 * left on the objects, so those tests run an initial pass first and often clear the request log
 * after it. The host is global state, so it is reset around each test.
 */
#include "reportlib/reporteditor.h"
#include "reportlib/tests/fakehost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <deque>
#include <map>

namespace reportlib_reporteditor_test_file {

using namespace Report::Custom;
using namespace Report::Engine;
using namespace ReportlibTests;

// The leading blank and the double spaces belong to the value: the expected text for kind 5, sub
// item 2 repeats them, so a reader that trims would fail.
const std::string gTrackXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TrackImageInfo>"
                              "<trackimagesetting> 6月21日  9時00分～15時00分</trackimagesetting>"
                              "</TrackImageInfo>";
const std::string gViewXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CADViewInfo>"
    "<viewsiten>視点　θ=30°　φ=45</viewsiten><viewtime> 6/21 12:00</viewtime>"
    "</CADViewInfo>";
// TotalCo2 is a CDATA section, so its sub tags are plain characters to the parser and must reach
// the memo unchanged.
const std::string gSimulationXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TotalPrint><ido>N.L.35度40.5分</ido>"
    "<PlaceName>東京</PlaceName><Country>(関東)</Country><SystemWatt>5.40kW</SystemWatt>"
    "<TotalCo2><![CDATA[1,234 kg-CO<sub>2</sub>]]></TotalCo2></TotalPrint>";
// The notes start with a bracket pair, which a memo using the delimiters "[,]" could take for an
// expression. The value memo has to show it literally.
const std::string gFacilityXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Facility>"
    "<FacilityName>A邸</FacilityName><ClientNotes>[x] 備考</ClientNotes>"
    "</Facility>";
// Well formed as XML, but ido holds a child element where plain text is expected, so it is reading
// that field that fails and not parsing the document.
const std::string gBrokenXml = "<TotalPrint><ido>a<b>c</b></ido></TotalPrint>";

// One owner word per answer, so that releases can be told apart.
int gOwners[64];

// A host with XML records, viewpoint slots and pictures by kind.
struct TScriptedHost {
    // A member and not a constant, so that a test can swap in another record before its next
    // refresh.
    std::string Simulation = gSimulationXml;
    std::map<int, int> ViewStatus;  // item -> status (absent: 0)
    std::map<int, int> ImageStatus; // kind -> status (absent: 0)
    // Locus pictures: the status of a request with LocusRequest 1.
    int PendingStatus = StatusLocusPending;
    std::string PictureBytes = "PIC picture";
    // Counts the answers built by Make. The owner index is this modulo 64, so the 65th answer
    // would share its owner word with the first.
    int Next = 0;

    // Builds an answer that points into the given string without copying it, so the string must
    // stay alive and unchanged while the record is in use. Callers pass globals or members of this
    // host for that reason.
    ReportObject Make(const std::string& bytes, int status) {
        void* owner = &gOwners[Next++ % 64];
        // A failure without bytes has no owner and so nothing to hand back. A failure that still
        // has bytes falls through and keeps its owner: the viewpoint record of item 4 has
        // StatusItem and must be released like a good one.
        if (status != 0 && bytes.empty()) {
            return {nullptr, 0, status, nullptr};
        }
        return {const_cast<char*>(bytes.data()), static_cast<int32_t>(bytes.size()), status, owner};
    }
    // Picks the answer by request name. Simulation and facility ignore the arguments, track and
    // viewpoint read the item from a[0], and any other name is treated as an image request, which
    // needs at least nine arguments because a[8] is read.
    ReportObject Respond(const std::string& which, const std::vector<int32_t>& a) {
        if (which == "simulation") {
            return Make(Simulation, 0);
        }
        if (which == "facility") {
            return Make(gFacilityXml, 0);
        }
        if (which == "track" || which == "viewpoint") {
            const auto s = ViewStatus.find(a[0]);
            const int status = s == ViewStatus.end() ? 0 : s->second;
            return Make(which == "track" ? gTrackXml : gViewXml, status);
        }
        // image: width, height, kind, item, subItem, day, inverter, background, locusRequest
        const int kind = a[2];
        int status = ImageStatus.count(kind) ? ImageStatus[kind] : 0;
        // A status scripted for the kind wins over the pending one. With nothing scripted, kind 5
        // asked with a[8] = 1 answers PendingStatus, while a[8] = 2 leaves the status 0 and
        // returns the picture.
        if ((kind == 5 || kind == 6) && a[8] == 1 && status == 0) {
            status = PendingStatus;
        }
        // A failed picture has no bytes and no owner, so tests expect no release for it.
        return status == 0 ? Make(PictureBytes, 0) : ReportObject{nullptr, 0, status, nullptr};
    }
};

// Replaces the message boxes: answers come from a queue in the order the test put them there, and
// the question texts are kept for comparison.
class TScriptedQuestions : public TQuestionBox {
public:
    std::deque<int> Answers;
    std::vector<std::string> Asked;
    int Ask(const std::string& text) override {
        Asked.push_back(text);
        // The text is already logged here, so a question the test did not plan still shows up in
        // Asked, and it counts as cancelled.
        if (Answers.empty()) {
            return mrCancel;
        }
        const int a = Answers.front();
        Answers.pop_front();
        return a;
    }
};

class ReportEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHost();
        RegisterAll(&context_);
        // The lambda reads host_ when a request arrives, so a status or text changed in the middle
        // of a test applies from the next request on.
        Host().Respond = [this](const std::string& w, const std::vector<int32_t>& a) {
            return host_.Respond(w, a);
        };
        editor_.Questions = &questions_;
    }
    // Runs before the fixture's members are destroyed, while the context and the scripted host
    // that the registration refers to still exist.
    void TearDown() override { ResetHost(); }

    // Makes a binding from kind, item and sub item, with the other five values at -1. Objects
    // store it as text in TagStr.
    ReferenceStatus Ref(int kind, int item, int subItem) {
        ReferenceStatus r;
        r.SetValues(kind, item, subItem, -1, -1, -1, -1, -1);
        return r;
    }
    // Use the returned reference before adding another object. After that the tests go back to
    // report_.Pages[0].Objects by index, since adding may move the objects.
    TReportObject& Memo(const ReferenceStatus& r, const std::string& text = "old") {
        TReportObject& m = AddMemo(report_, report_.Pages[0]);
        m.TagStr = r.ToText();
        m.Text = text;
        return m;
    }
    // The default 600 x 400 is relied on by tests that check request and placeholder sizes.
    TReportObject& Picture(const ReferenceStatus& r, double w = 600, double h = 400) {
        TReportObject& p = AddPicture(report_, report_.Pages[0]);
        p.TagStr = r.ToText();
        p.Width = w;
        p.Height = h;
        return p;
    }
    // Releases so far; every record the host made with an owner comes back once.
    std::size_t Released() const { return Host().Released.size(); }
    // Counts image requests whose last argument is 2, the value with which the scripted host
    // delivers a locus picture. Requests with 1 merely ask whether there is one and do not count.
    int LocusCalculations() const {
        int n = 0;
        for (const auto& a : Host().ImageRequests) {
            n += a[8] == 2 ? 1 : 0;
        }
        return n;
    }

    // Only its address matters: it is the context pointer given at registration.
    int context_ = 0;
    TScriptedHost host_;
    TScriptedQuestions questions_;
    TReport report_ = TReport::New();
    // Must stay below report_: members are built in declaration order and the editor is
    // constructed on that report.
    TReportEditor editor_{report_};
};

// Runs a value memo and a caption memo through the same binding. The table mixes fields that
// exist, sub items without a field, which give なし in both memos, and a record with a failed
// status, where the value becomes 登録なし but the caption keeps its normal name.
TEST_F(ReportEditorTest, BoundTextsPickTheirFieldsAndReleaseEachRecordOnce) {
    host_.ViewStatus[4] = StatusItem;
    struct TCase {
        ReferenceStatus Ref;
        std::string Value;
        std::string Caption;
    };
    const TCase cases[] = {
        {Ref(8, 4, 0), "登録なし", "視点情報"},
        {Ref(8, 4, 1), "登録なし", "日時"},
        {Ref(8, 0, 0), "視点　θ=30°　φ=45", "視点情報"},
        {Ref(8, 0, 2), "なし", "なし"},
        {Ref(5, 1, 2), " 6月21日  9時00分～15時00分", "軌跡設定"},
        {Ref(5, 1, 0), "なし", "なし"},
        {Ref(6, 1, 1), "なし", "なし"},
        {Ref(9, 2, 0), "(関東)", "地方名"},
        {Ref(9, 3, 0), "東京", "地点名"},
        {Ref(9, 8, 0), "なし", "なし"},
        {Ref(10, 5, 0), "1,234 kg-CO<sub>2</sub>", "年間二酸化炭素削減量"},
        {Ref(11, 0, 7), "A邸", "物件名"},
        {Ref(11, 3, 13), "[x] 備考", "備考"},
        {Ref(11, 3, 14), "なし", "なし"},
        {Ref(11, 7, 0), "なし", "なし"},
    };
    for (const TCase& c : cases) {
        const std::size_t before = Released();
        TReportObject value;
        value.TagStr = c.Ref.ToText();
        // Starts with other flags set to prove that the refresh replaces the restrictions: the
        // result must be exactly rfDontEdit, not a combination.
        value.Restrictions = rfDontMove | rfDontDelete;
        RefreshBoundText(value);
        EXPECT_EQ(value.Text, c.Value) << c.Ref.ToText();
        EXPECT_EQ(value.Restrictions, uint32_t{rfDontEdit});
        EXPECT_TRUE(value.AllowHTMLTags);
        EXPECT_EQ(value.TagStr, c.Ref.ToText());
        TReportObject caption;
        caption.TagStr = c.Ref.ToText();
        FillBoundCaption(caption);
        EXPECT_EQ(caption.Text, c.Caption) << c.Ref.ToText();
        // The caption gives up its binding and becomes a free object, so later refreshes pass it
        // by, while the value above keeps its tag.
        EXPECT_EQ(caption.TagStr, "User");
        // One record for the value and one for the caption. This holds for the なし rows too, so the
        // record is fetched and returned even when no field matches.
        EXPECT_EQ(Released(), before + 2) << c.Ref.ToText();
    }
    // The viewpoint and locus requests carry Item.
    TReportObject m;
    m.TagStr = Ref(8, 4, 0).ToText();
    RefreshBoundText(m);
    EXPECT_EQ(Host().LastItem, 4);
}

// Covers the ways a refresh can end without a new text: a picture kind in a memo, a field that
// cannot be read and a tag that is no binding.
TEST_F(ReportEditorTest, OtherKindsAndFailedReadersKeepTheMemoText) {
    TReportObject picture;
    picture.TagStr = Ref(4, 0, 0).ToText();
    picture.Text = "kept";
    RefreshBoundText(picture);
    EXPECT_EQ(picture.Text, "kept");
    // The flags are set even though this kind has no text to fetch and no request was made.
    EXPECT_EQ(picture.Restrictions, uint32_t{rfDontEdit});
    EXPECT_TRUE(picture.AllowHTMLTags);
    EXPECT_TRUE(Host().Calls.empty());
    // An element with markup inside: the reader fails, the memo keeps its
    // text, the record still goes back once.
    host_.Simulation = gBrokenXml;
    TReportObject memo;
    memo.TagStr = Ref(9, 0, 0).ToText();
    memo.Text = "kept";
    RefreshBoundText(memo);
    EXPECT_EQ(memo.Text, "kept");
    EXPECT_EQ(Released(), 1u);
    // A tag text that is no record: no request, the text stays.
    memo.TagStr = "x,y";
    RefreshBoundText(memo);
    EXPECT_EQ(memo.Text, "kept");
    // Still the one call of the failed read above. The unreadable tag added none.
    EXPECT_EQ(Host().Calls.size(), 1u);
    // A caption of a picture kind keeps its text and becomes free.
    TReportObject caption;
    caption.TagStr = Ref(0, 0, 0).ToText();
    caption.Text = "mine";
    FillBoundCaption(caption);
    EXPECT_EQ(caption.Text, "mine");
    EXPECT_EQ(caption.TagStr, "User");
}

TEST_F(ReportEditorTest, PicturesAreAskedWithTruncatedSizesAndEndStretchedAtThem) {
    TReportObject& p = Picture(Ref(0, 0, 0), 600.7, 400.2);
    // Switched on so that the later check proves the refresh switches it off; the picture is to be
    // stretched to the object and not the object sized to the picture.
    p.AutoSize = true;
    editor_.RefreshBoundObjects(BoundRefreshMode::Ordinary);
    ASSERT_EQ(Host().ImageRequests.size(), 1u);
    // Arguments 0 and 1 are width and height. The fractions are cut, not rounded: 600.7 is asked
    // as 600, and the object then takes that size itself, so picture and object agree.
    EXPECT_EQ(Host().ImageRequests[0][0], 600);
    EXPECT_EQ(Host().ImageRequests[0][1], 400);
    TReportObject& after = report_.Pages[0].Objects[0];
    EXPECT_EQ(after.Width, 600);
    EXPECT_EQ(after.Height, 400);
    EXPECT_TRUE(after.Stretched);
    EXPECT_TRUE(after.KeepAspectRatio);
    EXPECT_FALSE(after.AutoSize);
    EXPECT_EQ(after.Restrictions, uint32_t{rfDontEdit});
    EXPECT_EQ(after.Graphic.Kind, TGraphicKind::Recorded);
    EXPECT_EQ(after.Graphic.Data(), "PIC picture");
    EXPECT_EQ(Released(), 1u); // status 0: handed back once
    ReferenceStatus stored;
    // The tag must still parse after the pass, because the next refresh reads the binding from it
    // again.
    ASSERT_TRUE(stored.Parse(after.TagStr));
    EXPECT_EQ(stored.Status, 0);
}

// Follows one locus picture through four answers: a failed item, a failed kind together with
// pending, pending alone, and finally the picture.
TEST_F(ReportEditorTest, PlaceholdersListTheBindingWithTheFailedRowsInRed) {
    // Being nonzero, this status keeps the host from turning the answer into a pending one.
    host_.ImageStatus[5] = StatusItem;
    TReportObject& locus = Picture(Ref(5, 3, 0));
    editor_.RefreshBoundObjects(BoundRefreshMode::Initial);
    const TReportObject& p = report_.Pages[0].Objects[0];
    ASSERT_EQ(p.Graphic.Kind, TGraphicKind::Placeholder);
    const TPlaceholder& ph = p.Graphic.Placeholder;
    EXPECT_EQ(ph.Background, 0xFFFFFFu);
    EXPECT_EQ(ph.Headline, "画像を表示できません");
    EXPECT_EQ(ph.FontSize, 20);
    EXPECT_EQ(ph.Width, 600);
    EXPECT_EQ(ph.Height, 400);
    // Rows are 40 units apart, so row 1 is at 40 and row 2 at 80.
    EXPECT_EQ(ph.LineY(1), 40);
    EXPECT_EQ(ph.LineY(2), 80);
    ASSERT_EQ(ph.Lines.size(), 3u);
    EXPECT_EQ(ph.Lines[0], (TPlaceholder::TLine{"追加オブジェクト=影軌跡", false}));
    // The status decides which row is red: StatusItem marks the item row, StatusKind further down
    // marks the first row, which names the kind.
    EXPECT_EQ(ph.Lines[1], (TPlaceholder::TLine{"視点登録番号=3", true}));
    EXPECT_FALSE(ph.Lines[2].Red);
    EXPECT_EQ(p.Frame, AllFrameSides);
    EXPECT_EQ(Released(), 0u); // a failed answer is not handed back
    (void)locus;

    // 65: white, the first row red. A pending locus (64): sky blue.
    host_.ImageStatus[5] = StatusKind | StatusLocusPending;
    editor_.RefreshBoundObjects(BoundRefreshMode::Initial);
    EXPECT_EQ(report_.Pages[0].Objects[0].Graphic.Placeholder.Background, 0xFFFFFFu);
    EXPECT_TRUE(report_.Pages[0].Objects[0].Graphic.Placeholder.Lines[0].Red);
    // With no status scripted for kind 5, the initial pass gets PendingStatus alone, with no
    // failed part in it.
    host_.ImageStatus.erase(5);
    editor_.RefreshBoundObjects(BoundRefreshMode::Initial);
    const TPlaceholder& pending = report_.Pages[0].Objects[0].Graphic.Placeholder;
    EXPECT_EQ(pending.Background, 0xF0CAA6u);
    EXPECT_EQ(pending.Headline, "軌跡図画像");
    // Pending is not a failure, so no row may be red. The loop has to finish before the next pass,
    // which replaces the graphic this reference points into.
    for (const auto& line : pending.Lines) {
        EXPECT_FALSE(line.Red);
    }
    // Calculated later: the picture arrives, the frame stays.
    editor_.RefreshBoundObjects(BoundRefreshMode::LocusCalculation);
    // The locus pass asks with a[8] = 2, which the host answers with status 0 and bytes.
    EXPECT_EQ(report_.Pages[0].Objects[0].Graphic.Kind, TGraphicKind::Recorded);
    EXPECT_EQ(report_.Pages[0].Objects[0].Frame, AllFrameSides);
}

TEST_F(ReportEditorTest, BadTagsAndBytesThatAreNoPictureStayWithTheirObject) {
    // Stands in for a real image decoder: "PIC picture" loads, "garbage" does not.
    editor_.PictureLoads = [](std::string_view b) { return b.substr(0, 3) == "PIC"; };
    TReportObject& bad = Picture(Ref(0, 0, 0));
    bad.TagStr = "not,a,record";
    Picture(Ref(4, 0, 0));
    Memo(Ref(9, 3, 0));
    editor_.RefreshBoundObjects(BoundRefreshMode::Ordinary);
    const auto& objects = report_.Pages[0].Objects;
    EXPECT_EQ(objects[0].Graphic.Placeholder.Headline, "画像を表示できません");
    // A tag that cannot be parsed is left as it was, so nothing of the unknown binding is lost.
    EXPECT_EQ(objects[0].TagStr, "not,a,record");
    EXPECT_EQ(objects[1].Graphic.Kind, TGraphicKind::Recorded); // the pass went on
    EXPECT_EQ(objects[2].Text, "東京");
    EXPECT_TRUE(editor_.FindUnshowablePicture()); // the unreadable one
    // Status 0 with bytes that do not load: a placeholder, the record still back once.
    host_.PictureBytes = "garbage";
    // Removes the object with the bad tag, so the kind 4 picture moves to index 0 and the memo to
    // index 1.
    report_.Pages[0].Objects.erase(report_.Pages[0].Objects.begin());
    const std::size_t before = Released();
    editor_.RefreshBoundObjects(BoundRefreshMode::Ordinary);
    EXPECT_EQ(report_.Pages[0].Objects[0].Graphic.Kind, TGraphicKind::Placeholder);
    EXPECT_EQ(report_.Pages[0].Objects[0].Graphic.Placeholder.Headline, "画像を表示できません");
    EXPECT_EQ(Released(), before + 2); // the picture and the memo's record
}

TEST_F(ReportEditorTest, NewObjectsTakeAFreePlaceAndTextPairsSitSideBySide) {
    TReportObject& first = editor_.CreateBoundPicture(Ref(0, 0, 0));
    EXPECT_EQ(first.Left, 150);
    EXPECT_EQ(first.Top, 150);
    EXPECT_EQ(first.Width, 600);
    // Creation alone does not stretch the picture, unlike the refresh tested above.
    EXPECT_FALSE(first.Stretched);
    EXPECT_TRUE(report_.Modified);
    // Below the first picture: the first row, 12 units apart, that it does
    // not cover.
    TReportObject& legend = editor_.CreateBoundPicture(Ref(5, 1, 1));
    EXPECT_EQ(legend.Left, 150);
    // The first picture ends at 550. 33 steps give a top of 546, which still cuts into it; 34 give
    // 558, the first free row.
    EXPECT_EQ(legend.Top, 150 + 34 * 12);
    EXPECT_EQ(legend.Width, 100);
    EXPECT_EQ(legend.Height, 400);
    editor_.CreateBoundText(Ref(11, 3, 13));
    // Objects are read again from the page, in the order they were added: two pictures, then the
    // value, then its caption.
    const auto& objects = report_.Pages[0].Objects;
    ASSERT_EQ(objects.size(), 4u);
    const TReportObject& value = objects[2];
    const TReportObject& caption = objects[3];
    // The pair's first free place from its own, right of the legend.
    EXPECT_EQ(value.Left, 21 * 12 + 150);
    EXPECT_EQ(value.Top, 150 + 34 * 12);
    EXPECT_EQ(value.Width, 200);
    EXPECT_EQ(value.Height, 30);
    EXPECT_EQ(value.Font.Size, 20);
    // Different delimiters from the caption's "[,]", so the [x] at the start of the notes is not
    // evaluated.
    EXPECT_EQ(value.ExpressionDelimiters, "0");
    EXPECT_EQ(value.Text, "[x] 備考"); // brackets as they are
    // The legend covers 150 to 250 in this row. Columns are 12 apart from 0, so 240 still touches
    // it and 252 is the first that is clear. The pair needs 150 + 200 units and ends at 602.
    EXPECT_EQ(caption.Left, 21 * 12);
    EXPECT_EQ(caption.Left + caption.Width, value.Left);
    EXPECT_EQ(caption.Top, value.Top);
    EXPECT_EQ(caption.Text, "備考");
    EXPECT_EQ(caption.TagStr, "User");
    EXPECT_EQ(caption.Restrictions, uint32_t{rfDontEdit});
    EXPECT_EQ(caption.ExpressionDelimiters, "[,]");
    EXPECT_NE(value.Name, caption.Name);
}

// Text pairs added one after another cover no object while the A4 page has
// room for them (each pair 350 x 30 on the 12-unit grid: two to a row, rows 36
// apart, 26 rows from the usual place down and 4 above it); once it is full,
// each further pair lands at its usual place a step further on.
TEST_F(ReportEditorTest, AddedObjectsCoverNoObjectWhileThePageHasRoom) {
    // Both sides must be greater than zero, so objects that merely share an edge do not count. A
    // caption and its value do share one.
    const auto overlap = [](const TReportObject& a, const TReportObject& b) {
        const double w = std::min(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
        const double h = std::min(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
        return w > 0 && h > 0;
    };
    // 60 pairs, 120 objects. A pair is 30 high, so the next free row on the grid is 36 down; four
    // such rows take 144 of the 150 units above the usual place. Across, the second pair starts at
    // 360 and ends at 710.
    const int room = (26 + 4) * 2;
    const auto& objects = report_.Pages[0].Objects;
    const TReportPage& page = report_.Pages[0];
    for (int pair = 0; pair < room; ++pair) {
        editor_.CreateBoundText(Ref(11, 3, 13));
        ASSERT_EQ(objects.size(), 2u * (pair + 1));
        for (std::size_t added = objects.size() - 2; added < objects.size(); ++added) {
            const TReportObject& o = objects[added];
            EXPECT_GE(o.Left, 0) << pair;
            EXPECT_GE(o.Top, 0) << pair;
            // The limit is the page size less the left or top margin, converted from millimetres
            // to units.
            EXPECT_LE(o.Left + o.Width, page.Width() - page.LeftMargin * UnitsPerMm) << pair;
            EXPECT_LE(o.Top + o.Height, page.Height() - page.TopMargin * UnitsPerMm) << pair;
            // Stops before the last two objects, the pair just added, so it is compared with
            // earlier ones only. Adding to other instead of subtracting from size() avoids
            // unsigned wraparound.
            for (std::size_t other = 0; other + 2 < objects.size(); ++other) {
                EXPECT_FALSE(overlap(o, objects[other])) << pair << " covers object " << other;
            }
        }
    }
    for (int over = 1; over <= 2; ++over) {
        editor_.CreateBoundText(Ref(11, 3, 13));
        const TReportObject& caption = objects.back();
        // The 61st pair has its caption at 12, 162 and the 62nd at 24, 174: the step grows, so
        // pairs on a full page do not hide each other completely.
        EXPECT_EQ(caption.Left, 12 * over);
        EXPECT_EQ(caption.Top, 150 + 12 * over);
    }
}

TEST_F(ReportEditorTest, NoPicturesOrNothingWrongAsksNothing) {
    EXPECT_TRUE(editor_.CheckBeforeOutput());
    Picture(Ref(0, 0, 0));
    editor_.RefreshBoundObjects(BoundRefreshMode::Initial);
    // Drops the request of the initial pass, so that the count below belongs to CheckBeforeOutput
    // alone.
    Host().ImageRequests.clear();
    EXPECT_TRUE(editor_.CheckBeforeOutput());
    EXPECT_TRUE(questions_.Asked.empty());
    EXPECT_EQ(Host().ImageRequests.size(), 1u); // the ordinary pass
    // Refreshing pictures before output is not an edit, so the report must not look changed.
    EXPECT_FALSE(report_.Modified);
    // The button with nothing pending shows nothing and changes nothing.
    Host().ImageRequests.clear();
    editor_.CalcAllTrackButtonClick();
    EXPECT_TRUE(questions_.Asked.empty());
    EXPECT_TRUE(Host().ImageRequests.empty());
}

// Tries the three answers on the same pending picture. Yes has to come last, because it uses up
// the pending state the other two need.
TEST_F(ReportEditorTest, APendingLocusIsOfferedBeforeOutput) {
    Picture(Ref(5, 1, 0));
    editor_.RefreshBoundObjects(BoundRefreshMode::Initial);
    ASSERT_TRUE(editor_.FindPendingLocus());
    EXPECT_FALSE(editor_.FindUnshowablePicture());

    questions_.Answers = {mrCancel};
    // Cancel stops the output itself, whereas No below lets it go ahead with the sky blue
    // placeholder still in place.
    EXPECT_FALSE(editor_.CheckBeforeOutput());
    EXPECT_EQ(LocusCalculations(), 0);
    EXPECT_EQ(questions_.Asked, std::vector<std::string>{PendingLocusQuestion});

    questions_.Answers = {mrNo};
    EXPECT_TRUE(editor_.CheckBeforeOutput());
    EXPECT_EQ(LocusCalculations(), 0);
    EXPECT_EQ(report_.Pages[0].Objects[0].Graphic.Placeholder.Background, 0xF0CAA6u);
    EXPECT_FALSE(report_.Modified);

    questions_.Answers = {mrYes};
    EXPECT_TRUE(editor_.CheckBeforeOutput());
    EXPECT_EQ(LocusCalculations(), 1);
    // A calculated locus changes the report; the plain refresh after No did not.
    EXPECT_TRUE(report_.Modified);
    EXPECT_EQ(report_.Pages[0].Objects[0].Graphic.Kind, TGraphicKind::Recorded);
    EXPECT_FALSE(editor_.FindPendingLocus());
}

TEST_F(ReportEditorTest, BothQuestionsComeBeforeAnyCalculation) {
    host_.ImageStatus[0] = StatusItem;
    Picture(Ref(5, 1, 0));
    Picture(Ref(0, 0, 0));
    editor_.RefreshBoundObjects(BoundRefreshMode::Initial);
    Host().ImageRequests.clear();
    // Yes to the calculation, then No to the unshowable picture. The second answer stops the
    // output, so the first must not have started a long calculation already.
    questions_.Answers = {mrYes, mrNo};
    EXPECT_FALSE(editor_.CheckBeforeOutput());
    EXPECT_EQ(questions_.Asked,
              (std::vector<std::string>{PendingLocusQuestion, UnshowablePictureQuestion}));
    EXPECT_TRUE(Host().ImageRequests.empty());
    EXPECT_FALSE(report_.Modified);
    // 65 is a picture that cannot be shown, not a pending locus.
    host_.PendingStatus = StatusKind | StatusLocusPending;
    editor_.RefreshBoundObjects(BoundRefreshMode::Initial);
    // Lets the kind 0 picture load again in the ordinary pass. The locus picture with status 65 is
    // then the only one FindUnshowablePicture can still report.
    host_.ImageStatus.erase(0);
    editor_.RefreshBoundObjects(BoundRefreshMode::Ordinary);
    EXPECT_FALSE(editor_.FindPendingLocus());
    EXPECT_TRUE(editor_.FindUnshowablePicture());
}

TEST_F(ReportEditorTest, TheLocusButtonCalculatesWhenTheUserAgrees) {
    Picture(Ref(6, 2, 0));
    Memo(Ref(9, 3, 0));
    editor_.RefreshBoundObjects(BoundRefreshMode::Initial);
    // Counts pictures as well as texts. The one extra call expected below is therefore the locus
    // picture, which leaves none for the memo.
    const std::size_t memoRequests = Host().Calls.size();
    questions_.Answers = {mrNo};
    editor_.CalcAllTrackButtonClick();
    EXPECT_EQ(LocusCalculations(), 0);
    EXPECT_FALSE(report_.Modified);
    questions_.Answers = {mrYes};
    editor_.CalcAllTrackButtonClick();
    EXPECT_EQ(questions_.Asked.back(), CalcAllTrackQuestion);
    EXPECT_EQ(LocusCalculations(), 1);
    EXPECT_TRUE(report_.Modified);
    EXPECT_EQ(Host().Calls.size(), memoRequests + 1); // the locus pass refills no memo
    // A calculated locus is skipped by later locus passes until an initial pass.
    editor_.RefreshBoundObjects(BoundRefreshMode::LocusCalculation);
    EXPECT_EQ(LocusCalculations(), 1);
}

TEST_F(ReportEditorTest, FreeObjectsAreNeverTouched) {
    TReportObject& user = AddPicture(report_, report_.Pages[0]);
    user.TagStr = "User";
    TReportObject& text = AddMemo(report_, report_.Pages[0]);
    text.TagStr = "User";
    text.Text = "mine";
    // All three modes, because each selects its objects differently and none may touch an object
    // tagged "User".
    for (auto mode : {BoundRefreshMode::Initial, BoundRefreshMode::Ordinary,
                      BoundRefreshMode::LocusCalculation}) {
        editor_.RefreshBoundObjects(mode);
    }
    EXPECT_TRUE(Host().Calls.empty());
    EXPECT_EQ(report_.Pages[0].Objects[1].Text, "mine");
}

TEST_F(ReportEditorTest, AChangeOnThePageRefreshesTheSelectedPicturesAndThePageMemos) {
    Picture(Ref(0, 0, 0));
    Picture(Ref(4, 0, 0));
    Picture(Ref(5, 1, 0));
    Memo(Ref(9, 3, 0));
    auto& objects = report_.Pages[0].Objects;
    // Selects the kind 4 and the locus picture by address, so no object may be added to the page
    // during the call.
    editor_.WorkspaceModify({&objects[1], &objects[2]});
    ASSERT_EQ(Host().ImageRequests.size(), 1u); // the locus picture waits for its pass
    EXPECT_EQ(Host().ImageRequests[0][2], 4);
    // The memo was not selected: texts of the page are refreshed regardless, while the unselected
    // picture below stays empty.
    EXPECT_EQ(objects[3].Text, "東京");
    EXPECT_TRUE(objects[0].Graphic.IsEmpty());
}

} // namespace reportlib_reporteditor_test_file
