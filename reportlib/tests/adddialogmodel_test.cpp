/*
 * Exercises the add-object dialog's model without a window, from the lists a user picks to the
 * objects and tags that end up in the report. Each test gets a fresh report, a fake designer and
 * an editor form already shown; Pick stands in for the user, and GetObjectButtonClick commits the
 * choice to the first page. The fake host is shared global state, so the fixture resets it before
 * and after each test. Results are read from the model, from the report's objects or from the
 * messages caught by the question box.
 */
#include "reportlib/adddialogmodel.h"
#include "reportlib/engine/reportfile.h"
#include "reportlib/tests/fakedesigner.h"
#include "reportlib/tests/fakehost.h"

#include <gtest/gtest.h>

namespace reportlib_adddialogmodel_test_file {

using namespace Report::Custom;
using namespace Report::Engine;
using namespace ReportlibTests;

const std::string gPicture = "PIC";
int gOwner = 0;

// Plays back the queued answers and records what was asked or reported. An empty queue answers
// mrCancel, so an unexpected question never counts as consent.
class TErrors : public TQuestionBox {
public:
    std::deque<int> Answers;
    std::vector<std::string> Asked;
    std::vector<std::string> Errors;
    int Ask(const std::string& text) override {
        Asked.push_back(text);
        if (Answers.empty()) {
            return mrCancel;
        }
        const int a = Answers.front();
        Answers.pop_front();
        return a;
    }
    void ShowError(const std::string& text) override { Errors.push_back(text); }
};

class AddDialogModelTest : public ::testing::Test {
protected:
    // FormShow refreshes the bound objects, so the host's answers and the question box have to be
    // in place before it.
    void SetUp() override {
        ResetHost();
        RegisterAll(&gOwner);
        Host().Respond = [](const std::string& which, const std::vector<int32_t>&) {
            if (which == "image") {
                return ReportObject{const_cast<char*>(gPicture.data()),
                                    static_cast<int32_t>(gPicture.size()), 0, &gOwner};
            }
            return ReportObject{nullptr, 0, StatusKind, nullptr};
        };
        form_.Questions = &questions_;
        form_.FormShow();
    }
    void TearDown() override { ResetHost(); }

    // Picks entries as the user does, each running the list's handler.
    static void Pick(TAddDialogModel& m, TDialogList& list, int index) {
        // The lists are told apart by address. One without a branch here, such as ObjectDay or
        // InverterNumber, is only selected.
        list.Select(index);
        if (&list == &m.ObjectType) {
            m.ObjectTypeChange();
        } else if (&list == &m.ObjectTerm) {
            m.ObjectTermChange();
        } else if (&list == &m.ObjectMonth) {
            m.ObjectMonthChange();
        } else if (&list == &m.ReferenceText1) {
            m.ReferenceText1Change();
        }
    }

    TReport report_ = TReport::New();
    TFakeDesigner designer_{report_};
    TReportEditorForm form_{designer_};
    TErrors questions_;
};

TEST_F(AddDialogModelTest, ChoicesGiveTheirRecords) {
    {
        TAddDialogModel m(&form_);
        EXPECT_EQ(m.Caption, "オブジェクト追加");
        EXPECT_EQ(m.ObjectType.Items[11], "物件情報");
        Pick(m, m.ObjectTerm, 1);
        Pick(m, m.InverterNumber, 3);
        Pick(m, m.WattGraphBack, 1);
        // The term is the second field, the inverter number the fifth and the background the
        // sixth; the fourth stays -1 because no day is chosen.
        EXPECT_EQ(m.BuildReference().ToText(), "0,1,0,-1,3,1,-1,-1");
        EXPECT_EQ(m.InverterNumber.Top, 76);
        EXPECT_EQ(m.WattGraphBack.Top, 112);
    }
    {
        TAddDialogModel m(&form_);
        Pick(m, m.ObjectTerm, 3);
        Pick(m, m.ObjectMonth, 5);
        // Positions count from 0, so month 5 is June.
        EXPECT_EQ(m.ObjectDay.Items.size(), 30u);
        Pick(m, m.ObjectDay, 9);
        EXPECT_EQ(m.BuildReference().ToText(), "0,3,5,9,0,0,-1,-1");
        // With a month and a day to choose, both lists sit 36 lower than in the block above: 76
        // becomes 112 and 112 becomes 148.
        EXPECT_EQ(m.InverterNumber.Top, 112);
        EXPECT_EQ(m.WattGraphBack.Top, 148);
        // Reopened for editing it shows the same choices.
        ASSERT_TRUE(m.GetObjectButtonClick());
        TReportObject& picture = report_.Pages[0].Objects.back();
        // Built from the tag of the picture just added, so equal records show that nothing is lost
        // between writing and reading it.
        TAddDialogModel edit(&form_, TAddDialogForm::PictureEdit, &picture);
        ASSERT_TRUE(edit.Valid);
        EXPECT_EQ(edit.Caption, "オブジェクト編集");
        EXPECT_EQ(edit.GetObjectButtonCaption, "変更");
        EXPECT_EQ(edit.BuildReference().ToText(), "0,3,5,9,0,0,-1,-1");
        EXPECT_EQ(edit.ObjectDay.Index, 9);
    }
    // Each row picks a kind and then entries in the numbered lists. For kind 11, list 5 at 3 and
    // list 6 at 12 become the second and third fields.
    struct TCase {
        int Kind;
        std::vector<std::pair<int, int>> Picks; // list number, position
        const char* Record;
    };
    // Lists: 1 ObjectTerm, 2 ObjectMonth, 3 UpperINV, 4 LowerINV, 5 ReferenceText1, 6
    // ReferenceText2.
    for (const TCase& c :
         {TCase{7, {{3, 0}, {4, 0}}, "7,0,0,-1,0,-1,-1,-1"},
          TCase{5, {{1, 2}, {2, 1}}, "5,2,1,-1,-1,-1,1,-1"},
          TCase{6, {{1, 0}, {2, 2}}, "6,0,2,-1,-1,-1,1,-1"},
          TCase{11, {{5, 3}, {6, 12}}, "11,3,12,-1,-1,-1,-1,-1"},
          TCase{11, {{5, 0}}, "11,0,0,-1,-1,-1,-1,-1"}, TCase{3, {}, "3,0,0,-1,0,0,-1,-1"}}) {
        TAddDialogModel m(&form_);
        Pick(m, m.ObjectType, c.Kind);
        for (const auto& [list, index] : c.Picks) {
            TDialogList* lists[] = {nullptr,     &m.ObjectTerm,     &m.ObjectMonth,   &m.UpperINV,
                                    &m.LowerINV, &m.ReferenceText1, &m.ReferenceText2};
            Pick(m, *lists[list], index);
        }
        EXPECT_EQ(m.BuildReference().ToText(), c.Record) << c.Kind;
        // Kind 11 occurs twice, and the number of picks tells the rows apart: entry 3 of
        // ReferenceText1 brings up a second list of 14 entries, entry 0 hides it.
        if (c.Kind == 11 && c.Picks.size() == 2) {
            EXPECT_EQ(m.ReferenceText2.Items.size(), 14u);
            EXPECT_EQ(m.ReferenceText2.Items[12], "URL");
        }
        if (c.Kind == 11 && c.Picks.size() == 1) {
            EXPECT_FALSE(m.ReferenceText2.Visible);
        }
    }
}

TEST_F(AddDialogModelTest, MonthsOfferTheirDaysAndFebruaryAlways29) {
    TAddDialogModel m(&form_);
    Pick(m, m.ObjectTerm, 3);
    const std::size_t days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 0; month < 12; ++month) {
        // Moving off the first day beforehand makes the check for index 0 meaningful: changing the
        // month has to reset the day.
        Pick(m, m.ObjectDay, 5);
        Pick(m, m.ObjectMonth, month);
        EXPECT_EQ(m.ObjectDay.Items.size(), days[month]) << month;
        EXPECT_EQ(m.ObjectDay.Index, 0);
    }
    // A power graph of the shown term offers nothing more.
    Pick(m, m.ObjectTerm, 0);
    EXPECT_FALSE(m.ObjectMonth.Visible);
    EXPECT_FALSE(m.InverterNumber.Visible);
    EXPECT_FALSE(m.WattGraphBack.Visible);
    EXPECT_EQ(m.InverterNumber.Index, 0);
    // A power report never shows the background list.
    Pick(m, m.ObjectType, 1);
    Pick(m, m.ObjectTerm, 2);
    EXPECT_TRUE(m.InverterNumber.Visible);
    EXPECT_FALSE(m.WattGraphBack.Visible);
}

TEST_F(AddDialogModelTest, TextsAreLimitedToThousandCharactersAndPicturesMustBeChosen) {
    {
        TAddDialogModel m(&form_);
        Pick(m, m.ObjectType, 12);
        std::string text;
        // Each of these characters takes three bytes, so 1001 of them are 3003 bytes; the limit
        // counts characters.
        for (int i = 0; i < 1001; ++i) {
            text += "字";
        }
        m.UserText = text;
        EXPECT_FALSE(m.GetObjectButtonClick());
        EXPECT_EQ(m.Error, "1000文字を超えています");
        EXPECT_EQ(m.UserText, text);
        // 3000 bytes are exactly 1000 characters, the longest text accepted.
        m.UserText = text.substr(0, 3000);
        ASSERT_TRUE(m.GetObjectButtonClick());
        const TReportObject& memo = report_.Pages[0].Objects.back();
        EXPECT_EQ(memo.TagStr, "User");
        EXPECT_EQ(memo.Left, 100);
        EXPECT_EQ(memo.Restrictions, static_cast<uint32_t>(rfDontEdit));
    }
    {
        TAddDialogModel m(&form_);
        Pick(m, m.ObjectType, 13);
        EXPECT_FALSE(m.GetObjectButtonClick());
        EXPECT_EQ(m.Error, "画像が選択されていません。");
        // A chosen file that cannot be read is dropped with a message.
        m.PictureFileName = "/nonexistent/picture.png";
        form_.ReadPictureFile = [](const std::string&, TGraphic&, std::string& error) {
            error = "File does not exist.";
            return false;
        };
        EXPECT_FALSE(m.GetObjectButtonClick());
        EXPECT_TRUE(m.PictureFileName.empty());
        EXPECT_EQ(questions_.Errors.back(), "File does not exist.");
        form_.ReadPictureFile = [](const std::string&, TGraphic& g, std::string&) {
            g = TGraphic::PictureFile("png", "PNG bytes");
            return true;
        };
        m.PictureFileName = "a.png";
        ASSERT_TRUE(m.GetObjectButtonClick());
        const TReportObject& picture = report_.Pages[0].Objects.back();
        // The next object of any kind lands where it covers none: below the
        // text at (100, 100), 200 high.
        EXPECT_EQ(picture.Left, 150);
        // Twelve steps of 12 would end at 294, still within the text, which reaches 300; the
        // thirteenth gives 306.
        EXPECT_EQ(picture.Top, 150 + 13 * 12);
        EXPECT_EQ(picture.Width, 600);
        EXPECT_EQ(picture.TagStr, "User");
    }
}

TEST_F(AddDialogModelTest, EditFormsReadTheBindingAndRefuseForeignTags) {
    ReferenceStatus r;
    r.SetValues(6, 0, 2, -1, -1, -1, 1, -1);
    form_.CreateBoundText(r);
    // CreateBoundText leaves the value first and its caption second. These pointers are not used
    // after AddPicture below has added to the list; from there on the objects are indexed afresh.
    TReportObject* value = &report_.Pages[0].Objects[0];
    TReportObject* caption = &report_.Pages[0].Objects[1];
    {
        TAddDialogModel m(&form_, TAddDialogForm::MemoEdit, value);
        ASSERT_TRUE(m.Valid);
        EXPECT_EQ(m.ObjectType.Items,
                  (std::vector<std::string>{"影軌跡", "反射光軌跡", "視点登録情報",
                                            "シミュレーション設定", "シミュレーション結果",
                                            "物件登録情報"}));
        // Memos have a list of their own, so kind 6 stands at position 1, and committing unchanged
        // must still write 6 into the tag.
        EXPECT_EQ(m.ObjectType.Index, 1);
        EXPECT_EQ(m.ObjectMonth.Items, (std::vector<std::string>{"設定情報"}));
        ASSERT_TRUE(m.GetObjectButtonClick());
        EXPECT_EQ(report_.Pages[0].Objects[0].TagStr, "6,0,2,-1,-1,-1,1,-1");
    }
    {
        TAddDialogModel m(&form_, TAddDialogForm::MemoEdit, caption);
        ASSERT_TRUE(m.Valid);
        // The caption counts as user text, so its type is fixed and only the wording can change.
        EXPECT_FALSE(m.ObjectType.Enabled);
        EXPECT_EQ(m.ObjectType.Items[m.ObjectType.Index], "ユーザーテキスト");
        m.UserText = "新しい見出し";
        ASSERT_TRUE(m.GetObjectButtonClick());
        EXPECT_EQ(report_.Pages[0].Objects[1].Text, "新しい見出し");
        EXPECT_EQ(report_.Pages[0].Objects[1].TagStr, "User");
    }
    {
        // A free text over the limit is shown whole and refused, not cut.
        report_.Pages[0].Objects[1].Text = std::string(1002, 'x');
        TAddDialogModel m(&form_, TAddDialogForm::MemoEdit, &report_.Pages[0].Objects[1]);
        EXPECT_EQ(m.UserText.size(), 1002u);
        EXPECT_FALSE(m.GetObjectButtonClick());
    }
    TReportObject& picture = AddPicture(report_, report_.Pages[0]);
    // An empty tag, one without numbers and one with too few fields are refused, and so is the
    // last, which has all eight fields.
    for (const char* tag : {"", "abc", "1,2", "9,0,0,-1,-1,-1,-1,-1"}) {
        picture.TagStr = tag;
        TAddDialogModel m(&form_, TAddDialogForm::PictureEdit, &picture);
        EXPECT_FALSE(m.Valid) << tag;
        EXPECT_FALSE(m.LoadError.empty());
    }
    report_.Pages[0].Objects[0].TagStr = "3,0,0";
    TAddDialogModel text(&form_, TAddDialogForm::MemoEdit, &report_.Pages[0].Objects[0]);
    EXPECT_FALSE(text.Valid);
    // A locus picture offers its two parts, and re-binding keeps place and size.
    picture.TagStr = "5,1,0,-1,-1,-1,1,-1";
    picture.Left = 33;
    // The fraction shows that re-binding keeps the width only in whole units: 250.7 comes back as
    // 250.
    picture.Width = 250.7;
    TAddDialogModel edit(&form_, TAddDialogForm::PictureEdit, &picture);
    ASSERT_TRUE(edit.Valid);
    EXPECT_EQ(edit.ObjectType.Items.size(), 8u);
    EXPECT_EQ(edit.ObjectMonth.Items, (std::vector<std::string>{"軌跡図", "凡例"}));
    Pick(edit, edit.ObjectTerm, 4);
    ASSERT_TRUE(edit.GetObjectButtonClick());
    EXPECT_EQ(picture.Left, 33);
    EXPECT_EQ(picture.Width, 250);
    // Item is the second field of the tag, 1 before the pick and 4 after it.
    ReferenceStatus bound;
    ASSERT_TRUE(bound.Parse(picture.TagStr));
    EXPECT_EQ(bound.Item, 4);
}

} // namespace reportlib_adddialogmodel_test_file
