// The language dialog: the list of language files, what Apply, OK and Cancel
// store, and where WriteIni writes the program string table.

#include "localisation/tests/testfiles.h"
#include "localisation/transstring.h"
#include "localisation/ui/formsettinglang.h"

#include "core/message.h"
#include "platform/ini.h"

#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace localisation_ui_formsettinglang_test_file {

namespace {

using LocalisationTest::ReadBytes;
using LocalisationTest::TCurrentFolderScope;
using LocalisationTest::TScratchFolder;
using LocalisationTest::WriteBytes;

// Keeps the messages shown instead of showing them.
class TShownMessages : public Message::IMessageSink {
public:
    TShownMessages() { Message::SetMessageSink(this); }
    ~TShownMessages() override { Message::SetMessageSink(nullptr); }
    int ShowMessage(const std::string& text, Message::TMsgDlgType type,
                    Message::TMsgDlgButtons) override {
        texts.push_back(text);
        types.push_back(type);
        return Message::mrOk;
    }
    bool NeedsMainThread() const override { return false; }
    std::vector<std::string> texts;
    std::vector<Message::TMsgDlgType> types;
};

QStringList Entries(const QComboBox* combo) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) {
        entries << combo->itemText(i);
    }
    return entries;
}

// The program folder, current as it is while the program runs, with its
// translation object as the process-wide one.
class LanguageDialog : public ::testing::Test {
protected:
    LanguageDialog() : cd(dir.Path()) {}
    ~LanguageDialog() override { Translation::ResetTransString(); }

    void Setting(const std::string& text) { WriteBytes(dir.File("setting.ini"), text); }
    void LanguageFile(const std::string& name, const std::string& text = "") {
        std::filesystem::create_directories(dir.File("Lang"));
        WriteBytes(dir.File("Lang/" + name), text);
    }
    Translation::TTransString& Start() {
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(dir.Path()));
        return Translation::TransString();
    }
    std::string SettingValue(const char* section, const char* key) {
        Platform::Ini::TProfile ini;
        ini.Load(dir.File("setting.ini"));
        return ini.Get(section, key).value_or("(missing)");
    }

    TScratchFolder dir;
    TCurrentFolderScope cd;
};

TEST_F(LanguageDialog, CurrentFileFoundIsSelectedOnce) {
    LanguageFile("default.ini");
    LanguageFile("English.ini");
    LanguageFile("readme.txt");
    LanguageFile("UPPER.INI");
    std::filesystem::create_directories(dir.File("Lang/folder.ini"));
    Start();
    TFormSettingLang form;
    EXPECT_EQ(Entries(form.ComboBoxLang),
              (QStringList{"default.ini", "English.ini", "folder.ini", "UPPER.INI"}));
    EXPECT_EQ(form.ComboBoxLang->currentIndex(), 0);
    EXPECT_EQ(form.ComboBoxLang->currentText(), "default.ini");
}

TEST_F(LanguageDialog, FileNotInTheFolderIsAppendedAndSelected) {
    LanguageFile("a.ini");
    LanguageFile("DEFAULT.INI"); // differs in letter case only: not the same name
    Start();
    TFormSettingLang form;
    EXPECT_EQ(Entries(form.ComboBoxLang), (QStringList{"a.ini", "DEFAULT.INI", "default.ini"}));
    EXPECT_EQ(form.ComboBoxLang->currentIndex(), 2);
}

TEST_F(LanguageDialog, EmptyOrMissingFolderShowsTheFileInUse) {
    Setting("[Language]\nFile=mine.ini\n");
    Start();
    {
        TFormSettingLang form; // no Lang folder at all
        EXPECT_EQ(Entries(form.ComboBoxLang), QStringList{"mine.ini"});
        form.ButtonOK->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(SettingValue("Language", "File"), "mine.ini");
}

TEST_F(LanguageDialog, ApplyAndOkStoreTheTypedNameCancelStoresNothing) {
    LanguageFile("default.ini");
    Translation::TTransString& t = Start();
    {
        TFormSettingLang form;
        form.ComboBoxLang->setEditText("typed name.ini");
        form.ButtonCancel->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("setting.ini")));
    EXPECT_EQ(t.LanguageFile, "default.ini");
    {
        TFormSettingLang form;
        form.ComboBoxLang->setEditText("typed name.ini");
        form.ButtonApply->click();
        EXPECT_EQ(SettingValue("Language", "File"), "typed name.ini");
        EXPECT_EQ(SettingValue("Language", "Directory"), "Lang/");
        EXPECT_EQ(SettingValue("Localization", "Locale"), "USA");
        EXPECT_EQ(form.result(), 0); // Apply does not close the dialog
        form.ComboBoxLang->setEditText("second.ini");
        form.ButtonOK->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(SettingValue("Language", "File"), "second.ini");
    EXPECT_EQ(t.LanguageFile, "second.ini");
    // Nothing is reloaded: the texts stay those read at start.
    EXPECT_EQ(t.GetVesmiraIni()->Undo.Add, "[追加]");
}

TEST_F(LanguageDialog, ThePartsAreTranslatedFromTheirSection) {
    // A language file in UTF-8 with its byte-order mark.
    LanguageFile("default.ini", "\xEF\xBB\xBF[TFormSettingLang]\nFormSettingLang=言語の設定\n"
                                "ButtonApply=適用\nButtonOK=OK\nButtonCancel=キャンセル\n"
                                "WriteIni=書き出し\nWriteIni_Hint=文字列を書き出します\n");
    Start();
    TFormSettingLang form;
    EXPECT_EQ(form.windowTitle(), "言語の設定");
    EXPECT_EQ(form.ButtonApply->text(), "適用");
    EXPECT_EQ(form.WriteIni->text(), "書き出し");
    EXPECT_EQ(form.WriteIni->toolTip(), "文字列を書き出します");
    // The list comes after translation: the combo box shows the file in use.
    EXPECT_EQ(form.ComboBoxLang->currentText(), "default.ini");
    EXPECT_EQ(form.ComboBoxLang->geometry().topLeft(), QPoint(8, 8));
    EXPECT_EQ(form.WriteIni->geometry(), QRect(8, 210, 75, 25));

    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        form.show();
        form.grab().save(QDir(folder).filePath("formsettinglang.png"));
    }
}

TEST_F(LanguageDialog, WriteIniWritesTheLanguageFileInEffect) {
    LanguageFile("default.ini", "[Undo]\nAdd=[Added]\n[TFormSettingLang]\nWriteIni=Write\n");
    Translation::TTransString& t = Start();
    TFormSettingLang form;
    TShownMessages shown;
    form.WriteIni->click();
    EXPECT_TRUE(shown.texts.empty()); // written where asked: nothing to say
    const std::string text = ReadBytes(dir.File("Lang/default.ini"));
    EXPECT_NE(text.find("[TFormSettingLang]"), std::string::npos); // other sections kept
    EXPECT_NE(text.find("Add=[Added]"), std::string::npos);
    EXPECT_NE(text.find("[ErrorCode]"), std::string::npos); // every section written
    EXPECT_EQ(SettingValue("Language", "File"), "default.ini");
    EXPECT_EQ(t.GetVesmiraIni()->Undo.Add, "[Added]");
}

// The language file in effect was cut inside a value: its texts are not used,
// and WriteIni keeps the file as default.ini.damaged before it writes the
// texts in use over it, and says where.
TEST_F(LanguageDialog, WriteIniKeepsACutLanguageFileFirst) {
    const std::string cut = "[Undo]\nAdd=[Added]\n[TFormSettingLang]\nWriteIni=Wri";
    LanguageFile("default.ini", cut);
    Translation::TTransString& t = Start();
    EXPECT_NE(t.GetVesmiraIni()->Undo.Add, "[Added]");
    TFormSettingLang form;
    TShownMessages shown;
    form.WriteIni->click();
    EXPECT_EQ(ReadBytes(dir.File("Lang/default.ini.damaged")), cut);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_NE(shown.texts[0].find("default.ini.damaged"), std::string::npos)
        << shown.texts[0];
    const std::string text = ReadBytes(dir.File("Lang/default.ini"));
    EXPECT_NE(text.find("[ErrorCode]"), std::string::npos);
}

TEST_F(LanguageDialog, WriteIniCreatesANewlyChosenFile) {
    LanguageFile("default.ini", "[Undo]\nAdd=[Added]\n");
    Start();
    TFormSettingLang form;
    form.ComboBoxLang->setEditText("new.ini");
    form.ButtonApply->click();
    form.WriteIni->click();
    const std::string text = ReadBytes(dir.File("Lang/new.ini"));
    EXPECT_NE(text.find("[Undo]"), std::string::npos);
    EXPECT_NE(text.find("Add=[Added]"), std::string::npos); // the texts in memory
    EXPECT_EQ(SettingValue("Language", "File"), "new.ini");
}

TEST_F(LanguageDialog, WriteIniNeverOverwritesAnotherLanguagesFile) {
    LanguageFile("default.ini", "[Undo]\nAdd=[追加した]\n");
    const std::string english = "[Undo]\nAdd=[Add]\n";
    LanguageFile("english.ini", english);
    Start();
    TFormSettingLang form;
    EXPECT_EQ(Entries(form.ComboBoxLang), (QStringList{"default.ini", "english.ini"}));
    form.ComboBoxLang->setCurrentIndex(1);
    form.ButtonApply->click();
    EXPECT_EQ(form.WriteIniTarget(), dir.File("Lang/default.ini"));
    TShownMessages shown;
    form.WriteIni->click();
    // The user is told where the texts went instead.
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.types[0], Message::mtInformation);
    EXPECT_NE(shown.texts[0].find(dir.File("Lang/default.ini")), std::string::npos)
        << shown.texts[0];
    EXPECT_NE(shown.texts[0].find("english.ini"), std::string::npos) << shown.texts[0];
    EXPECT_EQ(ReadBytes(dir.File("Lang/english.ini")), english);
    const std::string text = ReadBytes(dir.File("Lang/default.ini"));
    EXPECT_NE(text.find("[ErrorCode]"), std::string::npos);
    EXPECT_EQ(SettingValue("Language", "File"), "english.ini"); // the choice stays
}

TEST_F(LanguageDialog, ASettingFileThatCannotBeWrittenIsReportedAndOkStays) {
    std::filesystem::create_directories(dir.File("setting.ini")); // a folder in the way
    Translation::TTransString& t = Start();
    TShownMessages shown;
    TFormSettingLang form;
    form.ComboBoxLang->setEditText("other.ini");
    form.ButtonOK->click();
    EXPECT_EQ(form.result(), 0); // not closed with OK
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.types[0], Message::mtError);
    EXPECT_NE(shown.texts[0].find(t.SettingFileName()), std::string::npos) << shown.texts[0];
    EXPECT_EQ(t.LanguageFile, "other.ini");
    form.WriteIni->click(); // stops at the settings: no language file written
    EXPECT_EQ(shown.texts.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(dir.File("Lang")));
}

} // namespace

}  // namespace localisation_ui_formsettinglang_test_file
