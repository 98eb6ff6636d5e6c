// The translation object: language settings, the order in which the string
// files overlay the tables, and the process-wide instance.

#include "localisation/transstring.h"
#include "testfiles.h"

#include "platform/codec.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace localisation_transstring_test_file {

namespace {

using LocalisationTest::ReadBytes;
using LocalisationTest::TCurrentFolderScope;
using LocalisationTest::TScratchFolder;
using LocalisationTest::WriteBytes;
using Platform::Codec::TCodePage;
using Translation::TransString;
using Translation::TTransString;

// A program folder and a separate start-up folder, the latter made current.
class TInstallation {
public:
    TInstallation() : cd_(startFolder_.Path()) {}
    // The trailing slash lets the tests append a name directly, as in Program() + "Lang/".
    std::string Program() const { return program_.Path().string() + "/"; }
    std::string ProgramFile(const std::string& name) const { return program_.File(name); }
    std::string StartFile(const std::string& name) const { return startFolder_.File(name); }
    void WriteProgramFile(const std::string& name, const std::string& bytes) const {
        // Makes the missing parent folders first, so that a name such as "Lang/english.ini" can be
        // written in one call.
        std::filesystem::create_directories(
            std::filesystem::path(program_.File(name)).parent_path());
        WriteBytes(program_.File(name), bytes);
    }

private:
    TScratchFolder program_;
    TScratchFolder startFolder_;
    // Declared last on purpose: members are built in this order and destroyed in reverse, so the
    // start-up folder exists before it is made current, and this scope ends before either scratch
    // folder is destroyed.
    TCurrentFolderScope cd_;
};

// Restores the process's locale (and code page) after a start-up object.
class TLocaleScope {
public:
    // Both values are saved because a start-up object changes both: with Locale=JPN the active
    // locale becomes JPN and the code page Cp932.
    TLocaleScope() : locale_(Platform::ActiveLocale()), page_(Platform::Codec::AnsiCodePage()) {}
    ~TLocaleScope() {
        // The code page is set last, so the saved page stands whatever the locale switch does to
        // it.
        Platform::SetActiveLocale(locale_);
        Platform::Codec::SetAnsiCodePage(page_);
    }

private:
    std::string locale_;
    TCodePage page_;
};

TEST(TransString, MonthNamesComeFromTheShortNames) {
    TTransString t;
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(t.GetMonthName(m), names[m - 1]);
    }
    // Covers both edges next to the valid range 1..12, a negative number and a large one; each
    // must give the text "Err" rather than fail.
    for (int m : {0, 13, -1, 1000}) {
        EXPECT_EQ(t.GetMonthName(m), "Err") << m;
    }
    // The two tables get different texts for January, so the result shows that GetMonthName reads
    // Mon, not Month, and reads it at each call instead of keeping a copy.
    t.GetVesmiraIni()->Mon.Jan = "1月";
    t.GetVesmiraIni()->Month.Jan = "January (long)";
    EXPECT_EQ(t.GetMonthName(1), "1月");
}

TEST(TransString, DefaultsWithoutAnyFile) {
    TInstallation inst;
    // Neither folder holds a file, so every value checked below is a built-in default.
    TTransString t(inst.Program());
    EXPECT_EQ(t.Directory, "Lang/");
    EXPECT_EQ(t.LanguageFile, "default.ini");
    EXPECT_EQ(t.Locale, "USA");
    EXPECT_EQ(t.SettingFileName(), inst.Program() + "setting.ini");
    EXPECT_EQ(t.GetRelativeFilePath(), "Lang/default.ini");
    EXPECT_EQ(t.GetDirectoryPath(), inst.Program() + "Lang/");
    EXPECT_EQ(t.GetFilePath(), inst.Program() + "Lang/default.ini");
    EXPECT_EQ(t.LanguageFileInEffect(), t.GetFilePath());
    EXPECT_EQ(t.GetVesmiraIni()->Undo.Add, "[追加]");
    EXPECT_EQ(t.GetResourceStringIni()->Consts.SMsgDlgWarning, "警告");
    // The tables remember the language file as the last file loaded.
    EXPECT_EQ(t.GetVesmiraIni()->FileName, t.GetFilePath());
    EXPECT_EQ(t.GetResourceStringIni()->FileName, t.GetFilePath());
    // Nothing is created at start.
    EXPECT_FALSE(std::filesystem::exists(t.SettingFileName()));
    EXPECT_FALSE(std::filesystem::exists(t.GetDirectoryPath()));
}

TEST(TransString, DirectoryEndsInASeparator) {
    TInstallation inst;
    TTransString t(inst.Program());
    // A separator of either kind at the end is kept, otherwise a backslash is added, and an empty
    // value stays empty. The last byte of "ソ" in Shift-JIS equals a backslash; the name must still
    // be seen as lacking a separator.
    const struct {
        const char* value;
        const char* stored;
    } cases[] = {
        {"Lang", "Lang\\"},     {"Lang/", "Lang/"}, {"Lang\\", "Lang\\"}, {"a/b", "a/b\\"},
        {"Langソ", "Langソ\\"}, {"", ""},           {"言語/", "言語/"},
    };
    for (const auto& c : cases) {
        t.SetDirectory(c.value);
        EXPECT_EQ(t.Directory, c.stored) << c.value;
    }
    // With no language folder the directory path is the program folder itself, with no further
    // separator.
    t.SetDirectory("");
    EXPECT_EQ(t.GetDirectoryPath(), inst.Program());
}

TEST(TransString, SettingsComeFromTheProgramFolder) {
    TInstallation inst;
    // The section and key names differ in letter case from the usual ones and blanks surround the
    // key and value. The expected "Lang\" shows that case is ignored, the blanks are dropped and
    // the separator is then added.
    inst.WriteProgramFile("setting.ini", "[Other]\nx=1\n[LANGUAGE]\n directory = Lang \n"
                                         "file=english.ini\n[Localization]\nLocale=ENG\n");
    // A setting.ini of the start-up folder is not the program's.
    WriteBytes(inst.StartFile("setting.ini"), "[Localization]\nLocale=KOR\n");
    TTransString t(inst.Program());
    EXPECT_EQ(t.Directory, "Lang\\");
    EXPECT_EQ(t.LanguageFile, "english.ini");
    EXPECT_EQ(t.Locale, "ENG");
    // The relative path keeps the separator as it is stored, a backslash, while the full path
    // below has a slash in its place.
    EXPECT_EQ(t.GetRelativeFilePath(), "Lang\\english.ini");
    EXPECT_EQ(t.GetFilePath(), inst.Program() + "Lang/english.ini");
}

// default.ini is the English file: the Japanese edition reads japanese.ini
// until setting.ini names a file.
TEST(TransString, TheJapaneseEditionDefaultsToTheJapaneseFile) {
    // The second case names default.ini, which is also the general default. It must win over
    // japanese.ini, so what counts is whether the File key is present, not whether its value
    // differs from the default.
    const struct {
        const char* settings;
        const char* file;
    } cases[] = {
        {"[Localization]\nLocale=JPN\n", "japanese.ini"},
        {"[Localization]\nLocale=JPN\n[Language]\nFile=default.ini\n", "default.ini"},
        {"[Localization]\nLocale=KOR\n", "default.ini"},
    };
    for (const auto& c : cases) {
        TInstallation inst;
        inst.WriteProgramFile("setting.ini", c.settings);
        TTransString t(inst.Program());
        EXPECT_EQ(t.LanguageFile, c.file) << c.settings;
    }
}

TEST(TransString, OverrideFilesThenTheLanguageFile) {
    TInstallation inst;
    // The keys are spread so that each layer shows: Undo.Add stands in both the override and the
    // language file, Undo.Del only in the override, and Undo.Set in neither.
    WriteBytes(inst.StartFile("dovuvaz_Vesmira.ini"),
               "[Undo]\nAdd=[Add]\nDel=[Delete]\n[Mon]\nJan=J\n");
    WriteBytes(inst.StartFile("dovuvaz_resourcestring.ini"),
               "[Consts]\nSMsgDlgYes=&Yes\nSMsgDlgNo=&No\n");
    inst.WriteProgramFile("setting.ini", "[Language]\nDirectory=lang\\\nFile=English.ini\n");
    // The folder and the file differ in letter case from setting.ini.
    inst.WriteProgramFile("Lang/english.ini", "[Undo]\nAdd=[Added]\n[Consts]\nSMsgDlgYes=Yes!\n"
                                              "SMsgDlgOK=\n[TFormX]\nLabel1=x\n");
    TTransString t(inst.Program());
    const Dovuvaz_VesmiraIni& v = *t.GetVesmiraIni();
    EXPECT_EQ(v.Undo.Add, "[Added]");  // language file over override file
    EXPECT_EQ(v.Undo.Del, "[Delete]"); // override file only
    EXPECT_EQ(v.Mon.Jan, "J");
    EXPECT_EQ(v.Undo.Set, "[変更]"); // built in
    // One language file feeds both tables: its Undo section reached the program strings, and its
    // Consts section must reach the resource strings. The form section in between belongs to
    // neither and must do no harm.
    const auto& c = t.GetResourceStringIni()->Consts;
    EXPECT_EQ(c.SMsgDlgYes, "Yes!");
    EXPECT_EQ(c.SMsgDlgNo, "&No");
    EXPECT_EQ(c.SMsgDlgOK, ""); // an empty value is a text
    // The path carries the names found on disk, "Lang" and "english.ini", not the spelling "lang"
    // and "English.ini" from setting.ini.
    EXPECT_EQ(t.LanguageFileInEffect(), inst.Program() + "Lang/english.ini");
}

TEST(TransString, WriteSettingsCreatesTheFileOrKeepsItsOtherKeys) {
    {
        TInstallation inst;
        TTransString t(inst.Program());
        ASSERT_TRUE(t.WriteSettings());
        // A second object for the same folder proves that the values are in the file and not just
        // in the first object's memory.
        TTransString again(inst.Program());
        EXPECT_EQ(again.Directory, "Lang/");
        EXPECT_EQ(again.LanguageFile, "default.ini");
        EXPECT_EQ(again.Locale, "USA");
        const std::string text = ReadBytes(t.SettingFileName());
        EXPECT_NE(text.find("Locale=USA"), std::string::npos) << text;
    }
    // Found whatever the letter case of its name.
    TInstallation inst;
    inst.WriteProgramFile("Setting.INI",
                          "[Window]\nLeft=10\n[Language]\nDirectory=Lang\nFile=a.ini\n");
    TTransString t(inst.Program());
    EXPECT_EQ(t.LanguageFile, "a.ini");
    // Goes through SetDirectory rather than the Directory member so that the separator is added;
    // the file and the next object are expected to hold "Sprachen\".
    t.SetDirectory("Sprachen");
    t.LanguageFile = "deutsch.ini";
    t.Locale = "JPN";
    ASSERT_TRUE(t.WriteSettings());
    // The name asked for is "setting.ini", so on a file system that tells letter case apart this
    // fails if the settings went into a new file beside "Setting.INI".
    EXPECT_FALSE(std::filesystem::exists(t.SettingFileName())); // no second file
    const std::string text = ReadBytes(inst.ProgramFile("Setting.INI"));
    // The file was written with bare line feeds; the foreign section must survive, now with CR LF
    // line ends.
    EXPECT_NE(text.find("[Window]\r\nLeft=10"), std::string::npos) << text;
    EXPECT_NE(text.find("Directory=Sprachen\\"), std::string::npos) << text;
    TTransString again(inst.Program());
    EXPECT_EQ(again.Directory, "Sprachen\\");
    EXPECT_EQ(again.LanguageFile, "deutsch.ini");
    EXPECT_EQ(again.Locale, "JPN");
}

TEST(TransString, WriteSettingsReportsAFileThatCannotBeWritten) {
    TScratchFolder dir;
    // A plain file stands where the program folder should be, so no setting.ini can exist below
    // it. Reading then falls back to the defaults, while writing must return false instead of
    // throwing.
    WriteBytes(dir.File("plain"), "not a folder");
    TTransString t(dir.File("plain"));
    EXPECT_EQ(t.Locale, "USA");
    EXPECT_FALSE(t.WriteSettings());
}

TEST(TransString, ReadStringTakesTheLanguageFileOfTheCurrentFolder) {
    TInstallation inst;
    TTransString t(inst.Program());
    // No language file exists yet. The same object finds the value below once the file is written,
    // so ReadString must look at the file at each call and not keep what it saw at construction.
    EXPECT_EQ(t.ReadString("S", "Key", "dflt"), "dflt");
    std::filesystem::create_directories(inst.StartFile("Lang"));
    WriteBytes(inst.StartFile("Lang/default.ini"), "[s]\nkey=value\nempty=\n");
    // The file spells the section "s" and the key "key"; the lookup ignores letter case.
    EXPECT_EQ(t.ReadString("S", "Key", "dflt"), "value");
    // An empty value counts as present and is returned as it is; just a missing key gives the
    // default.
    EXPECT_EQ(t.ReadString("S", "Empty", "dflt"), "");
    EXPECT_EQ(t.ReadString("S", "Other", "dflt"), "dflt");
}

TEST(TransString, EnsureDirectoryCreatesTheLanguageFolder) {
    TInstallation inst;
    // Neither level of "Lang/sub" exists, so both must be created.
    inst.WriteProgramFile("setting.ini", "[Language]\nDirectory=Lang/sub\n");
    TTransString t(inst.Program());
    EXPECT_FALSE(std::filesystem::is_directory(inst.ProgramFile("Lang/sub")));
    EXPECT_TRUE(t.EnsureDirectory());
    EXPECT_TRUE(std::filesystem::is_directory(inst.ProgramFile("Lang/sub")));
    // A folder that is already there counts as success, so callers may repeat the call freely.
    EXPECT_TRUE(t.EnsureDirectory());
}

TEST(TransString, TranslateWithoutTheLanguageFileTouchesNothing) {
    TInstallation inst;
    TTransString t(inst.Program());
    // A false result alone would not show that the form was left untouched; the flag proves the
    // callback never ran.
    bool walked = false;
    EXPECT_FALSE(t.Translate("TForm", [&](Translation::TTextTransfer&) { walked = true; }));
    EXPECT_FALSE(t.TranslateControl("TForm", [&](Translation::TTextTransfer&) { walked = true; }));
    EXPECT_FALSE(walked);
}

TEST(TransString, DumpWritesTheTextsThatTranslateReadsBack) {
    TInstallation inst;
    TTransString t(inst.Program());
    // Blanks at the ends and enclosing quotes are what a plain INI reader would strip, so these
    // texts come back unchanged only if they are written in a protected form.
    std::string caption = "  blanks at both ends ";
    std::string quoted = "\"quoted\"";
    std::string plain = "日本語";
    // One callback serves both directions: Dump takes the texts out of the captured variables,
    // Translate puts the file's texts into them. The captures must therefore be references.
    auto texts = [&](Translation::TTextTransfer& transfer) {
        transfer.Transfer("Caption", caption);
        transfer.Transfer("Quoted", quoted);
        transfer.Transfer("Plain", plain);
    };
    ASSERT_TRUE(t.Dump("TFormX", texts)); // creates Lang/ and the file
    ASSERT_TRUE(std::filesystem::exists(t.GetFilePath()));
    // Without overwriting the variables, the comparisons below would hold even if Translate did
    // nothing.
    caption = quoted = plain = "changed";
    ASSERT_TRUE(t.Translate("TFORMX", texts));
    EXPECT_EQ(caption, "  blanks at both ends ");
    EXPECT_EQ(quoted, "\"quoted\"");
    EXPECT_EQ(plain, "日本語");

    // Keys the file lacks keep their texts; other sections stay in the file.
    WriteBytes(t.GetFilePath(), ReadBytes(t.GetFilePath()) + "[Message]\nError=E\n");
    std::string missing = "kept";
    // Dumps a second form into the existing file; the checks at the end show that the Message
    // section stays and the new section is added.
    ASSERT_TRUE(t.DumpControl("TFormY", [&](Translation::TTextTransfer& transfer) {
        transfer.Transfer("FormY", plain);
    }));
    ASSERT_TRUE(t.Translate("TFormX", [&](Translation::TTextTransfer& transfer) {
        transfer.Transfer("Missing", missing);
    }));
    EXPECT_EQ(missing, "kept");
    const std::string text = ReadBytes(t.GetFilePath());
    EXPECT_NE(text.find("[Message]"), std::string::npos);
    EXPECT_NE(text.find("[TFormY]"), std::string::npos);
}

TEST(TransString, DumpFailsWhereTheFolderCannotBeMade) {
    TScratchFolder dir;
    // The language folder's name is already taken by a plain file, so the folder cannot be made
    // and Dump must report it by returning false.
    WriteBytes(dir.File("setting.ini"), "[Language]\nDirectory=blocked/\n");
    WriteBytes(dir.File("blocked"), "a file where the folder should be");
    TTransString t(dir.Path().string());
    std::string s = "x";
    EXPECT_FALSE(t.Dump("T", [&](Translation::TTextTransfer& tr) { tr.Transfer("K", s); }));
}

TEST(TransString, StartUpAppliesTheLocaleBeforeReadingTheStringFiles) {
    // Declared first so that it is destroyed last and puts the locale back even when an assertion
    // fails.
    TLocaleScope restore;
    // A known starting locale, different from the JPN in setting.ini, makes the switch visible.
    Platform::SetActiveLocale("USA");
    TInstallation inst;
    // setting.ini, the override file and the language file in Shift-JIS.
    inst.WriteProgramFile("setting.ini", "[Language]\nDirectory=" +
                                             Platform::Codec::FromUtf8("言語\\", TCodePage::Cp932) +
                                             "\n[Localization]\nLocale=JPN\n");
    WriteBytes(inst.StartFile("dovuvaz_Vesmira.ini"),
               "[Undo]\nDel=" + Platform::Codec::FromUtf8("[消去]", TCodePage::Cp932) + "\n");
    // The Japanese edition's own file when setting.ini names none.
    inst.WriteProgramFile("言語/japanese.ini",
                          "[Undo]\nAdd=" + Platform::Codec::FromUtf8("[足す]", TCodePage::Cp932) +
                              "\n");
    {
        TTransString test(inst.Program()); // a test object leaves the locale alone
        EXPECT_EQ(Platform::ActiveLocale(), "USA");
        EXPECT_EQ(Translation::InstalledResourceStrings(), nullptr);
    }
    // The reference is valid until the process-wide object is replaced or reset.
    TTransString& t = Translation::StartTransString(inst.Program());
    EXPECT_EQ(Platform::ActiveLocale(), "JPN");
    EXPECT_EQ(Platform::Codec::AnsiCodePage(), TCodePage::Cp932);
    EXPECT_EQ(t.Locale, "JPN");
    // The folder name was stored in Shift-JIS and arrives as UTF-8, so the locale found in
    // setting.ini also governs how that same file is decoded.
    EXPECT_EQ(t.Directory, "言語\\");
    EXPECT_EQ(t.GetVesmiraIni()->Undo.Del, "[消去]");
    EXPECT_EQ(t.GetVesmiraIni()->Undo.Add, "[足す]");
    // Compares addresses: the installed table is the object's own, not a copy.
    EXPECT_EQ(Translation::InstalledResourceStrings(), t.GetResourceStringIni());
    // Destroys the start-up object, whose destructor withdraws the installed pointer before it
    // could dangle.
    Translation::ResetTransString();
    EXPECT_EQ(Translation::InstalledResourceStrings(), nullptr);
}

TEST(TransString, ProcessWideObjectCanBeReplacedAndReset) {
    // Drops whatever object an earlier test left, so that the next access builds a fresh one.
    Translation::ResetTransString();
    TTransString& first = TransString();
    EXPECT_EQ(&first, &TransString());
    first.GetVesmiraIni()->Undo.Add = "changed";
    EXPECT_EQ(TransString().GetVesmiraIni()->Undo.Add, "changed");

    auto mine = std::make_unique<TTransString>();
    mine->Locale = "JPN";
    // Ownership moves away in the next call; the raw pointer is kept just to compare identity.
    TTransString* raw = mine.get();
    Translation::ResetTransString(std::move(mine));
    EXPECT_EQ(&TransString(), raw);
    EXPECT_EQ(TransString().Locale, "JPN");

    Translation::ResetTransString();
    EXPECT_EQ(TransString().Locale, "USA");
    EXPECT_EQ(TransString().GetVesmiraIni()->Undo.Add, "[追加]");
    // Leaves no changed object behind for later tests.
    Translation::ResetTransString();
}

} // namespace

}  // namespace localisation_transstring_test_file
