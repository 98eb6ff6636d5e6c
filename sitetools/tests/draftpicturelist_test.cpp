// The picture lists' rules on a document of their own: one undo step per
// change, the deletion of a selection, a transparency drag, the names of new
// pictures and the order of the columns.
#include "core/command.h"
#include "core/tests/recordingsink.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "roofplan/draftpicture.h"
#include "roofplan/fusezu.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/tests/codepagescope.h"
#include "sitetools/draftpicturelist.h"

#include <gtest/gtest.h>

namespace sitetools_draftpicturelist_test_file {

// The picture has a name and an x position but no image, which is enough for the list's rules. The
// different x values let a test tell which picture came back after an undo.
TDraftPicture Picture(const char* name, double x) {
    TDraftPicture p;
    p.SetName(name);
    p.SetOrigin(x, 0.0);
    return p;
}

// Four pictures a to d stand at rows 0 to 3. The members depend on their order of declaration: the
// owner is made from the document and the list from the owner, so neither may move above what it
// is built from.
class SiteList : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalUnitConverter().SetMetric();
        for (const auto& [name, x] : {std::pair{"a", 1.0}, {"b", 2.0}, {"c", 3.0}, {"d", 4.0}}) {
            doc.AddDraftPicture(Picture(name, x));
        }
        // Fill reads the document's pictures into the rows. A test that changes the document
        // behind the list, as Undo does, calls it again before it works by row.
        list.Fill();
        // The count is taken after the pictures are in, so the tests measure just the steps the
        // list itself records.
        base = doc.GetUndoCount();
    }
    void TearDown() override { ResetGlobalUnitConverter(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const TDraftPicture* p : doc.GetDraftPictureList()) {
            names.push_back(p->GetName());
        }
        return names;
    }
    Tkage doc;
    std::unique_ptr<IDraftPictureOwner> owner = MakeDocumentPictureOwner(doc);
    TDraftPictureList list{*owner};
    size_t base = 0;
};

TEST_F(SiteList, DeletingASelectionIsOneStep) {
    // The callback is the question to the user. On a no the call returns false, and the document
    // and its history stay as they were.
    EXPECT_FALSE(list.DeleteSelected({0, 2}, [] { return false; }));
    EXPECT_EQ(doc.GetUndoCount(), base);
    // The rows come unsorted and refer to the list as it was before the deletion. Removing them
    // one by one in this order with shifting numbers would hit the wrong pictures; a, c and d must
    // go and b must stay.
    EXPECT_TRUE(list.DeleteSelected({3, 0, 2}, [] { return true; }));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(doc.GetUndoCount(), base + 1);
    // The newest step is at the front. Several pictures share a general name, while a single one
    // is named itself, as "[削除]b" below shows.
    EXPECT_EQ(doc.GetUndoNames().front(), "[削除]選択オブジェクト");
    doc.Undo(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The undo brings back the contents and the place in the order, not just the names: row 2 is c
    // again, with its x of 3.
    EXPECT_DOUBLE_EQ(doc.GetDraftPictureList()[2]->GetOrigin().x, 3.0);
    list.Fill();
    // An empty callback means that nothing is asked and the deletion goes ahead.
    EXPECT_TRUE(list.DeleteSelected({1}, {}));
    EXPECT_EQ(doc.GetUndoNames().front(), "[削除]b");
    // An empty selection and a row past the end fail even though the callback would agree.
    EXPECT_FALSE(list.DeleteSelected({}, [] { return true; }));
    EXPECT_FALSE(list.DeleteSelected({7}, [] { return true; }));
}

TEST_F(SiteList, VisibleAndOrderClicksAreOneStepEach) {
    EXPECT_TRUE(list.CellClick(1, TDraftPictureList::kVisible));
    EXPECT_FALSE(doc.GetDraftPictureList()[1]->IsVisible());
    EXPECT_EQ(doc.GetUndoCount(), base + 1);
    EXPECT_TRUE(list.CellClick(1, TDraftPictureList::kDrawOrder));
    EXPECT_EQ(doc.GetDraftPictureList()[1]->GetDrawOrder(), TDraftPicture::kForeground);
    EXPECT_EQ(doc.GetUndoCount(), base + 2);
    EXPECT_EQ(TDraftPictureList::CellText(*doc.GetDraftPictureList()[1], TDraftPictureList::kDrawOrder),
              "前景");
    // Two steps were recorded, so undoing two leads back to the visible picture of the start.
    doc.Undo(2);
    EXPECT_TRUE(doc.GetDraftPictureList()[1]->IsVisible());
    // A click on the name column changes nothing, and a row that does not exist is refused rather
    // than read.
    EXPECT_FALSE(list.CellClick(1, TDraftPictureList::kName));
    EXPECT_FALSE(list.CellClick(9, TDraftPictureList::kVisible));
}

TEST_F(SiteList, ATransparencyDragIsOneStep) {
    // The click opens the bar at the picture's present transparency, here 0. The drag ends with
    // BarCommit, and the history grows there rather than in BarChange.
    EXPECT_TRUE(list.CellClick(0, TDraftPictureList::kAlpha));
    EXPECT_TRUE(list.BarShown());
    EXPECT_EQ(list.BarPosition(), 0);
    for (int position : {10, 35, 60}) {
        list.BarChange(position);
    }
    // The view follows the bar while it moves.
    EXPECT_NEAR(doc.GetDraftPictureList()[0]->GetTransparency(), 0.6, 1e-12);
    list.BarCommit();
    EXPECT_FALSE(list.BarShown());
    EXPECT_EQ(doc.GetUndoCount(), base + 1);
    doc.Undo(1);
    // The undo goes back to the value from before the drag, 0, and not to an intermediate 35.
    EXPECT_NEAR(doc.GetDraftPictureList()[0]->GetTransparency(), 0.0, 1e-12);
    // A second click while the bar shows ends the first drag first.
    list.Fill();
    list.CellClick(0, TDraftPictureList::kAlpha);
    list.BarChange(20);
    // This click has to commit row 0 at 20 before the bar moves on to row 1. Without that the
    // first drag would be lost or the two would merge; base + 2 shows one step for each.
    list.CellClick(1, TDraftPictureList::kAlpha);
    list.BarChange(40);
    list.BarCommit();
    EXPECT_EQ(doc.GetUndoCount(), base + 2);
    EXPECT_EQ(TDraftPictureList::CellText(*doc.GetDraftPictureList()[1], TDraftPictureList::kAlpha),
              "40");
    // A drag back to where it started records nothing.
    list.CellClick(2, TDraftPictureList::kAlpha);
    list.BarCommit();
    EXPECT_EQ(doc.GetUndoCount(), base + 2);
}

TEST_F(SiteList, NewPicturesAreNamedAndAddedOnOk) {
    TDraftPicture loaded = Picture("", 0.0);
    // The name comes from the last part of the path. "a" is already in the document, so the new
    // picture becomes "a-002", and the empty callback lets it in without a dialog.
    EXPECT_TRUE(list.AddPicture(loaded, TDraftPictureList::TSource::kFile, "/plans/a", {}));
    EXPECT_EQ(Names().back(), "a-002");
    EXPECT_EQ(doc.GetUndoCount(), base + 1);
    // The callback stands for the settings dialog. A false from it drops the picture before it
    // reaches the document, so no step is recorded either.
    EXPECT_FALSE(list.AddPicture(loaded, TDraftPictureList::TSource::kClipboard, "",
                                 [](TDraftPicture&) { return false; }));
    EXPECT_EQ(doc.GetUndoCount(), base + 1);
    // The callback works on the picture by reference before it is added, so the scale of 0.05 set
    // there is what the document receives.
    EXPECT_TRUE(list.AddPicture(loaded, TDraftPictureList::TSource::kMap, "",
                                [](TDraftPicture& p) {
                                    p.SetScale(0.05);
                                    return true;
                                }));
    EXPECT_EQ(Names().back(), "マップ-001");
    EXPECT_DOUBLE_EQ(doc.GetDraftPictureList().back()->GetScale(), 0.05);
}

// A picture file's name, which the project keeps in the edition's code page,
// with a character that page cannot hold is said once where the file comes
// in, naming the character; the picture comes in under it all the same.
TEST_F(SiteList, AFileNameTheCodePageCannotHoldIsSaid) {
    using Platform::Codec::TCodePage;
    // CP1252 has the accented e but no kanji, and CP932 the reverse, so both pages get a name they
    // hold and one they do not. Of the three kanji in the first name, the message names the first
    // one.
    const struct {
        TCodePage page;
        const char* file;
        const char* named; // nullptr: the page holds the whole name
    } cases[] = {
        {TCodePage::Cp1252, "\u5e73\u9762\u56f3.png", "\u5e73"},
        {TCodePage::Cp1252, "r\u00e9sum\u00e9.png", nullptr},
        {TCodePage::Cp932, "caf\u00e9.png", "\u00e9"},
        {TCodePage::Cp932, "\u914d\u7f6e\u56f3.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.page == TCodePage::Cp932 ? " (CP932)" : " (CP1252)"));
        const PlatformTest::TCodePageScope page(c.page);
        // A new sink for each pass keeps the count of messages to the one picture added in it.
        TRecordingSink sink;
        EXPECT_TRUE(list.AddPicture(Picture("", 0.0), TDraftPictureList::TSource::kFile,
                                    std::string("/plans/") + c.file, {}));
        // The document keeps the full name in memory, including the character the page lacks.
        EXPECT_EQ(Names().back(), c.file);
        if (c.named) {
            EXPECT_EQ(sink.Shown().size(), 1u);
            // The check guards the access to the first message. An ASSERT above would leave the
            // test at once and skip the remaining cases.
            if (!sink.Shown().empty()) {
                EXPECT_EQ(sink.Shown()[0].type, Message::mtWarning);
                EXPECT_EQ(sink.Shown()[0].text,
                          Localisation::FormatText(Translation::Texts().Message.PictureNameNotKept,
                                                   std::string(c.file), std::string(c.named),
                                                   Platform::Codec::CodePageName(c.page)));
            }
        } else {
            EXPECT_TRUE(sink.Shown().empty());
        }
    }
}

// This test runs without the fixture, so it sets the unit for the length texts itself and resets
// it at the end.
TEST(DraftPictureColumns, TextsAndOrder) {
    GlobalUnitConverter().SetMetric();
    TDraftPicture a = Picture("a", -10.0), b = Picture("b", 5.0);
    a.SetAzimuthDeg(10.0);
    b.SetAzimuthDeg(-5.0);
    a.SetTransparency(0.25);
    // The direction column shows the azimuth with its sign turned, 10 as -10.000 and -5 as 5.000.
    EXPECT_EQ(TDraftPictureList::CellText(a, TDraftPictureList::kDirection), "-10.000");
    EXPECT_EQ(TDraftPictureList::CellText(b, TDraftPictureList::kDirection), "5.000");
    // The order follows the shown value: -10 comes before 5, so a precedes b. By the stored
    // azimuths, 10 and -5, it would be the other way round.
    EXPECT_TRUE(TDraftPictureList::Less(a, b, TDraftPictureList::kDirection));
    EXPECT_EQ(TDraftPictureList::CellText(a, TDraftPictureList::kX), "-10.000");
    EXPECT_TRUE(TDraftPictureList::Less(a, b, TDraftPictureList::kX));
    EXPECT_EQ(TDraftPictureList::CellText(a, TDraftPictureList::kAlpha), "25");
    EXPECT_EQ(TDraftPictureList::ColumnCaption(TDraftPictureList::kAlpha), "不透明度");
    a.SetVisible(false);
    // A hidden picture sorts before a visible one. The check in both directions makes sure that
    // Less stays a strict order, as a sort needs.
    EXPECT_TRUE(TDraftPictureList::Less(a, b, TDraftPictureList::kVisible));
    EXPECT_FALSE(TDraftPictureList::Less(b, a, TDraftPictureList::kVisible));
    EXPECT_TRUE(TDraftPictureList::RightAligned(TDraftPictureList::kAlpha));
    EXPECT_FALSE(TDraftPictureList::RightAligned(TDraftPictureList::kDrawOrder));
    ResetGlobalUnitConverter();
}

TEST(PlanList, DeletionIsOneStepOfThePlanAndNamesTheSelection) {
    TFusezu plan;
    // The editor's history, as the plan editor shares it.
    plan.com_manager =
        Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager>(new Dvk::Command::TComManager());
    for (const char* name : {"p", "q"}) {
        plan.AddPicture(Picture(name, 0.0));
    }
    auto owner = MakePlanPictureOwner(plan);
    // The list works through the owner, so the owner is declared first and outlives it.
    TDraftPictureList list(*owner);
    list.Fill();
    const size_t before = plan.com_manager->GetUndoCount();
    EXPECT_TRUE(list.DeleteSelected({0}, {}));
    EXPECT_TRUE(plan.GetDraftPictures().size() == 1u);
    EXPECT_EQ(plan.com_manager->GetUndoCount(), before + 1);
    // The plan uses the general name even for a single picture, where the document list puts in
    // the picture's own name.
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[削除]選択オブジェクト");
    // The plan stores a transparency drag at its end only.
    list.CellClick(0, TDraftPictureList::kAlpha);
    list.BarChange(30);
    // The document list above already shows the new value at this point. Here the plan's picture
    // stays at 0 until BarCommit.
    EXPECT_NEAR(plan.GetDraftPictures()[0]->GetTransparency(), 0.0, 1e-12);
    list.BarCommit();
    EXPECT_NEAR(plan.GetDraftPictures()[0]->GetTransparency(), 0.3, 1e-12);
    // One step for the deletion and one for the drag; the bar's move in between adds none.
    EXPECT_EQ(plan.com_manager->GetUndoCount(), before + 2);
}

} // namespace sitetools_draftpicturelist_test_file
