/*
 * Runs the name dialog with scripted input and checks the proposed name, the accepted result and
 * the errors that keep the dialog open. RunWith drives one modal run and reports what was shown,
 * whether OK closed the dialog, and the name returned. A TRecordingSink created before the run
 * collects the error messages for checking. The fixture sets Cp932 for each test, as the length
 * limit and the characters allowed are checked against the code page.
 */
#include "core/tests/recordingsink.h"
#include "core/ui/setnamefrm.h"
#include "platform/codec.h"
#include "widgetdriver.h"
#include "platform/tests/codepagescope.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core_ui_setnamefrm_test_file {

using namespace TestDriver;
using Platform::Codec::TCodePage;

namespace {

class SetNameForm : public ::testing::Test {
protected:
    // In force from before the test body until after it; a test can lay a scope of its own over
    // it.
    PlatformTest::TCodePageScope codePage_{TCodePage::Cp932};
};

// n counts copies, not bytes or characters; zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) {
        r += s;
    }
    return r;
}

struct TRun {
    std::string result;
    // The edit's text before anything is typed, that is, the dialog's proposal or the entry's
    // current name.
    std::string shownFirst;
    bool stayedOpen = false; // after OK
};

// Runs the dialog: types text (unless null), presses OK, and cancels when the
// dialog is still open afterwards.
TRun RunWith(TZuzi_Set_Name_frm& form, const char* text) {
    TRun run;
    // RunNameDialog blocks while the dialog is open, so the driver must be in place before that
    // call. The callback then runs inside the modal loop.
    TModalDriver driver([&](QWidget* modal) {
        run.shownFirst = form.name_edt->text().toStdString();
        EXPECT_EQ(modal, &form);
        EXPECT_EQ(QApplication::focusWidget(), form.name_edt);
        // Null keeps the text the dialog proposes, while an empty string is typed like any other
        // and clears the edit.
        if (text) {
            form.name_edt->setText(QString::fromUtf8(text));
        }
        form.OKBtn->click();
        run.stayedOpen = form.isVisible();
        // A refused name leaves the dialog open, and without this Cancel RunNameDialog would not
        // return.
        if (run.stayedOpen) {
            form.CancelBtn->click();
        }
    });
    run.result = RunNameDialog(form);
    // stayedOpen starts as false, so a run whose callback never came would otherwise look like an
    // accepted name.
    EXPECT_TRUE(driver.Done());
    return run;
}

TEST_F(SetNameForm, AcceptsOrKeepsTheDialogOpen) {
    const std::vector<std::string> names = {"Tree-001", "Oak"};
    const std::string twenty = Repeat("a", 20);
    const std::string twentyOne = Repeat("a", 21);
    // This character takes three bytes in UTF-8 but two in Shift_JIS, so ten of them are 30 bytes
    // here and exactly the 20 allowed in the code page.
    const std::string tenWide = Repeat("木", 10);
    const std::string elevenWide = Repeat("木", 11); // 22 bytes in Shift_JIS
    // The table keeps c_str() pointers, so the strings above have to outlive it.
    const struct {
        const char* current;
        const char* typed; // nullptr: what the dialog proposes
        const char* message; // the error box, nullptr for none
    } cases[] = {
        {"", nullptr, nullptr},           // the proposal, Tree-002
        {"Oak", nullptr, nullptr},        // one's own name, although listed
        {"Oak", "Tree-001", "名前が重複しています"},
        {"", "Oak", "名前が重複しています"},
        {"", "oak", nullptr},             // case counts
        {"", "   ", "名前を入力してください"},
        {"", "", "名前を入力してください"},
        {"", twenty.c_str(), nullptr},
        {"", twentyOne.c_str(), "半角20文字以内で入力してください"},
        {"", tenWide.c_str(), nullptr},
        {"", elevenWide.c_str(), "半角20文字以内で入力してください"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + (c.typed ? c.typed : "(proposal)"));
        // A new sink for each case, so that Shown() holds the messages of that case alone.
        TRecordingSink sink;
        TZuzi_Set_Name_frm form(nullptr, c.current, 1, "Tree", names);
        const TRun run = RunWith(form, c.typed);
        // With nothing typed, the accepted name has to be the one that was on show.
        const std::string expected = c.typed ? c.typed : run.shownFirst;
        if (c.message) {
            EXPECT_TRUE(run.stayedOpen);
            EXPECT_EQ(run.result, ""); // cancelled afterwards
            // An ASSERT, because the next lines index the first message.
            ASSERT_EQ(sink.Shown().size(), 1u);
            EXPECT_EQ(sink.Shown()[0].text, c.message);
            EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
        } else {
            EXPECT_FALSE(run.stayedOpen);
            EXPECT_EQ(run.result, expected);
            EXPECT_TRUE(sink.Shown().empty());
        }
    }
}

// Every name the dialog gives is saved in the edition's code page: a typed
// character that page cannot hold turns the edit yellow, its tool tip names
// it, and OK says so and stays open, with a name maker and without; what the
// page holds is taken as typed.
TEST_F(SetNameForm, ACharacterTheSaveCannotKeepIsNamedAndRefused) {
    const QColor yellow(255, 255, 0);
    // U+00FC is in Cp1252 but not in Cp932, and the two kanji are the other way round. Of the two,
    // the test looks for the first in the message.
    const struct {
        TCodePage page;
        const char* typed;
        const char* named; // nullptr: the page holds the whole name
    } cases[] = {
        {TCodePage::Cp1252, "\u5c71\u7530 Oak", "\u5c71"},
        {TCodePage::Cp1252, "M\u00fcller", nullptr},
        {TCodePage::Cp932, "M\u00fcller", "\u00fc"},
        {TCodePage::Cp932, "\u5c71\u7530", nullptr},
    };
    for (const auto& c : cases) {
        // The form without a name maker takes empty and overlong text, as the last test shows, yet
        // it must refuse these characters too.
        for (const bool maker : {true, false}) {
            SCOPED_TRACE(std::string(c.typed) + (maker ? " (named objects)" : " (any text)"));
            // Set before the form is built, so that the form works in the case's page from the
            // start.
            const PlatformTest::TCodePageScope page(c.page);
            TRecordingSink sink;
            const auto made = maker ? std::make_unique<TZuzi_Set_Name_frm>(
                                          nullptr, "", 1, "Tree", std::vector<std::string>{})
                                    : std::make_unique<TZuzi_Set_Name_frm>(nullptr);
            TZuzi_Set_Name_frm& form = *made;
            const TRun run = RunWith(form, c.typed);
            // Closing the dialog does not destroy the form, so its colour and tool tip can still
            // be read after the run.
            const bool marked = form.name_edt->palette().color(QPalette::Base) == yellow;
            const std::string tip = form.name_edt->toolTip().toStdString();
            if (c.named) {
                EXPECT_TRUE(marked);
                EXPECT_NE(tip.find(c.named), std::string::npos) << tip;
                EXPECT_TRUE(run.stayedOpen);
                ASSERT_EQ(sink.Shown().size(), 1u);
                EXPECT_EQ(sink.Shown()[0].text, tip);
                EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
            } else {
                EXPECT_FALSE(marked);
                EXPECT_EQ(tip, "");
                EXPECT_FALSE(run.stayedOpen);
                EXPECT_EQ(run.result, c.typed);
                EXPECT_TRUE(sink.Shown().empty());
            }
        }
    }
}

TEST_F(SetNameForm, ProposalCaptionAndEntryName) {
    const std::vector<std::string> names = {"Tree-001", "Tree-002", "Tree-004"};
    // Counting starts at 1: 001 and 002 are taken, so 003 is proposed, and the 004 further on
    // plays no part.
    TZuzi_Set_Name_frm fresh(nullptr, "", 1, "Tree", names);
    EXPECT_EQ(fresh.name_edt->text().toStdString(), "Tree-003");
    EXPECT_EQ(fresh.windowTitle().toStdString(), "Tree");
    EXPECT_EQ(fresh.EntryName(), "");
    EXPECT_EQ(fresh.name_lbl->text().toStdString(), "名称を入力して下さい。");
    // Saves a picture of the form only when the variable is set; nothing is checked on it.
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        fresh.show();
        fresh.grab().save(QDir(folder).filePath("setname.png"));
        fresh.hide();
    }

    // The search begins at the given number: 5 is free and is proposed, although 3 is free as
    // well.
    TZuzi_Set_Name_frm later(nullptr, "", 5, "Tree", names);
    EXPECT_EQ(later.name_edt->text().toStdString(), "Tree-005");

    // An entry that has a name opens with it instead of a proposal, and EntryName gives back the
    // name passed in.
    TZuzi_Set_Name_frm own(nullptr, "Oak", 1, "Tree", names);
    EXPECT_EQ(own.name_edt->text().toStdString(), "Oak");
    EXPECT_EQ(own.EntryName(), "Oak");

    // The objects' constructor with no objects: the first number is free.
    TZuzi_Set_Name_frm objects(nullptr, "", 1, "House", std::vector<Tbuttai*>{});
    EXPECT_EQ(objects.name_edt->text().toStdString(), "House-001");
}

TEST_F(SetNameForm, PlainFormAcceptsAnyTextAndCancelGivesEmpty) {
    TRecordingSink sink;
    TZuzi_Set_Name_frm plain(nullptr);
    // An accepted empty text and a cancel both return an empty string; the empty sink checked
    // below shows that OK raised no error.
    EXPECT_EQ(RunWith(plain, "").result, "");
    // Twice the 20 bytes that the form with a name list allows.
    const std::string long40 = Repeat("x", 40);
    TZuzi_Set_Name_frm plain2(nullptr);
    const TRun run = RunWith(plain2, long40.c_str());
    EXPECT_FALSE(run.stayedOpen);
    EXPECT_EQ(run.result, long40);
    EXPECT_TRUE(sink.Shown().empty());

    TZuzi_Set_Name_frm named(nullptr, "Oak", 1, "Tree", std::vector<std::string>{"Oak"});
    // RunWith would press OK first, so this run has its own driver. Cancel must give an empty
    // string and not Oak, the name the form opened with.
    TModalDriver driver([&](QWidget*) { named.CancelBtn->click(); });
    EXPECT_EQ(RunNameDialog(named), "");
    EXPECT_TRUE(driver.Done());
}

} // namespace

}  // namespace core_ui_setnamefrm_test_file
