// The translation object and its process-wide instance.

#include "localisation/transstring.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

using Translation::TransString;
using Translation::TTransString;

TEST(TransString, MonthNamesComeFromTheShortNames) {
    TTransString t;
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(t.GetMonthName(m), names[m - 1]);
    }
    for (int m : {0, 13, -1, 1000}) {
        EXPECT_EQ(t.GetMonthName(m), "Err") << m;
    }
    t.GetVesmiraIni()->Mon.Jan = "1月";
    t.GetVesmiraIni()->Month.Jan = "January (long)";
    EXPECT_EQ(t.GetMonthName(1), "1月");
}

TEST(TransString, DefaultsWithoutAnyFile) {
    LocalisationTest::TScratchFolder dir;
    LocalisationTest::TCurrentFolderScope cd(dir.Path());
    TTransString t;
    EXPECT_EQ(t.Locale, "USA");
    EXPECT_EQ(t.GetVesmiraIni()->Undo.Add, "[追加]");
    EXPECT_EQ(t.GetVesmiraIni()->FileName, "./dovuvaz_Vesmira.ini");
    EXPECT_EQ(t.GetResourceStringIni()->Consts.SMsgDlgWarning, "警告");
    EXPECT_EQ(t.GetResourceStringIni()->FileName, "./dovuvaz_resourcestring.ini");
}

TEST(TransString, OverrideFilesOfTheCurrentFolderApply) {
    LocalisationTest::TScratchFolder dir;
    LocalisationTest::TCurrentFolderScope cd(dir.Path());
    LocalisationTest::WriteBytes("dovuvaz_Vesmira.ini", "[Undo]\nAdd=[Add]\n");
    LocalisationTest::WriteBytes("dovuvaz_resourcestring.ini", "[Consts]\nSMsgDlgYes=&Yes\n");
    TTransString t;
    EXPECT_EQ(t.GetVesmiraIni()->Undo.Add, "[Add]");
    EXPECT_EQ(t.GetResourceStringIni()->Consts.SMsgDlgYes, "&Yes");
}

TEST(TransString, ProcessWideObjectCanBeReplacedAndReset) {
    Translation::ResetTransString();
    TTransString& first = TransString();
    EXPECT_EQ(&first, &TransString());
    first.GetVesmiraIni()->Undo.Add = "changed";
    EXPECT_EQ(TransString().GetVesmiraIni()->Undo.Add, "changed");

    auto mine = std::make_unique<TTransString>();
    mine->Locale = "JPN";
    TTransString* raw = mine.get();
    Translation::ResetTransString(std::move(mine));
    EXPECT_EQ(&TransString(), raw);
    EXPECT_EQ(TransString().Locale, "JPN");

    Translation::ResetTransString();
    EXPECT_EQ(TransString().Locale, "USA");
    EXPECT_EQ(TransString().GetVesmiraIni()->Undo.Add, "[追加]");
    Translation::ResetTransString();
}

} // namespace
