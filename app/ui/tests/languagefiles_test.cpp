// The language files of data/Lang against every form and text of the program:
// a form or text added without its English text fails here. The files are
// written by app/tools/makelangfiles from localisation/lang.
#include "app/tools/formcatalogue.h"
#include "app/ui/mainform.h"
#include "cadview/ui/framecadmain.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formsettinglang.h"
#include "platform/codec.h"
#include "platform/ini.h"
#include "platform/locale.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace app_ui_languagefiles_test_file {

namespace {

namespace fs = std::filesystem;
using Platform::Codec::TCodePage;
using Platform::Ini::TProfile;

const std::string kLang = std::string(VSM_DATA_DIR) + "/Lang";
const std::string kHouse = std::string(VSM_DATA_DIR) + "/samples/house.vsm";

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The built-in texts of every form and table, as the edition's program holds them.
TProfile BuiltInTexts(const std::string& locale) {
    App::TCatalogueWorld world(kHouse, locale);
    const std::string file = world.Root() + "/builtin.ini";
    EXPECT_TRUE(App::DumpEveryText(world.Core(), world.Window(), file));
    TProfile texts;
    texts.Load(file); // in the edition's code page, still active here
    return texts;
}

bool HasJapanese(const std::string& text) {
    const std::u32string points = [&] {
        std::u32string out;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = Platform::Codec::Utf8SequenceLength(text, i);
            char32_t c = static_cast<unsigned char>(text[i]);
            if (n > 1) {
                c &= 0x3Fu >> (n - 1);
                for (std::size_t k = 1; k < n; ++k) {
                    c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
                }
            }
            out.push_back(c);
            i += n;
        }
        return out;
    }();
    for (const char32_t c : points) {
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3300 && c <= 0x9FFF) ||
            (c >= 0xFF00 && c <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

class LanguageFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        western_ = std::make_unique<TProfile>(BuiltInTexts("USA"));
        japanese_ = std::make_unique<TProfile>(BuiltInTexts("JPN"));
    }
    static void TearDownTestSuite() {
        western_.reset();
        japanese_.reset();
    }

    // Checks a language file against the built-in texts; every fault is one
    // line of the result.
    static std::vector<std::string> Faults(const TProfile& file, bool english) {
        std::vector<std::string> faults;
        const auto fault = [&](const std::string& section, const std::string& key,
                               const std::string& what) {
            faults.push_back("[" + section + "] " + key + ": " + what);
        };
        for (const std::string& section : western_->SectionNames()) {
            for (const std::string& key : western_->KeyNames(section)) {
                const std::string source = western_->Get(section, key).value_or("");
                const std::optional<std::string> value = file.Get(section, key);
                // Texts the code chooses by edition stay the edition's own.
                if (japanese_->Get(section, key) != source) {
                    if (value) {
                        fault(section, key, "chosen by edition, must not be in the file");
                    }
                    continue;
                }
                if (!value) {
                    fault(section, key, "missing (\"" + source + "\")");
                    continue;
                }
                if (english && HasJapanese(*value)) {
                    fault(section, key, "not translated: \"" + *value + "\"");
                }
                if (Localisation::FormatSignature(*value) !=
                    Localisation::FormatSignature(source)) {
                    fault(section, key,
                          "placeholders of \"" + *value + "\" differ from \"" + source + "\"");
                }
            }
        }
        for (const std::string& section : file.SectionNames()) {
            for (const std::string& key : file.KeyNames(section)) {
                if (!western_->Get(section, key)) {
                    fault(section, key, "no form or table has this text");
                }
            }
        }
        return faults;
    }

    static std::string Report(const std::vector<std::string>& faults) {
        std::string out;
        for (std::size_t i = 0; i < faults.size() && i < 40; ++i) {
            out += faults[i] + "\n";
        }
        out += std::to_string(faults.size()) +
               " faults: run makelangfiles write localisation/lang data/Lang after adding "
               "the texts to localisation/lang/english.txt";
        return out;
    }

    static std::unique_ptr<TProfile> western_;
    static std::unique_ptr<TProfile> japanese_;
};

std::unique_ptr<TProfile> LanguageFiles::western_;
std::unique_ptr<TProfile> LanguageFiles::japanese_;

TEST_F(LanguageFiles, TheBuiltInTextsListEveryFormAndBothTables) {
    EXPECT_EQ(western_->SectionNames().size(),
              App::FormCatalogue().size() + Dovuvaz_VesmiraIni::SectionCount + 1);
    for (const App::TCatalogueForm& form : App::FormCatalogue()) {
        EXPECT_TRUE(western_->HasSection(form.section)) << form.section;
    }
    EXPECT_EQ(western_->KeyNames("Consts").size(), Dovuvaz_resourcestringIni::TextCount);
}

// A form that translates itself is in the catalogue, so that the checks below
// see its texts: its section appears in no Translate call of the sources
// that the catalogue lacks.
TEST(FormCatalogue, HoldsEveryFormThatTranslatesItself) {
    std::set<std::string> sections;
    for (const App::TCatalogueForm& form : App::FormCatalogue()) {
        sections.insert(form.section);
    }
    const std::regex call(R"(Translation::Translate(Control)?\("(T[A-Za-z0-9_]+)\")");
    std::vector<std::string> missing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(VSM_SOURCE_DIR)) {
        const std::string path = entry.path().string();
        if (entry.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos ||
            path.find("/build") != std::string::npos) {
            continue;
        }
        const std::string text = FileBytes(path);
        for (auto m = std::sregex_iterator(text.begin(), text.end(), call);
             m != std::sregex_iterator(); ++m) {
            if (!sections.contains((*m)[2].str())) {
                missing.push_back((*m)[2].str() + " (" + path + ")");
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << "not in app/tools/formcatalogue.cpp: " << missing.front();
}

// English only, in the Western code page: the file reads the same in it and
// carries no byte-order mark.
TEST_F(LanguageFiles, DefaultIniIsCompleteEnglishInCp1252) {
    const std::string bytes = FileBytes(kLang + "/default.ini");
    ASSERT_FALSE(bytes.empty());
    ASSERT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
    const std::string text = Platform::Codec::ToUtf8(bytes, TCodePage::Cp1252);
    EXPECT_TRUE(Platform::Codec::FromUtf8(text, TCodePage::Cp1252) == bytes)
        << "default.ini holds bytes outside CP1252";
    TProfile file;
    file.Parse(text);
    const std::vector<std::string> faults = Faults(file, true);
    EXPECT_TRUE(faults.empty()) << Report(faults);
}

// Written in UTF-8 with a byte-order mark, which both editions read.
TEST_F(LanguageFiles, JapaneseIniHoldsEveryTextInJapanese) {
    const std::string bytes = FileBytes(kLang + "/japanese.ini");
    ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
    TProfile file;
    file.Parse(bytes.substr(3));
    const std::vector<std::string> faults = Faults(file, false);
    EXPECT_TRUE(faults.empty()) << Report(faults);
    // The captions designed in English read in Japanese there.
    EXPECT_EQ(file.Get("TFrameCadMain", "ActionEdit"), "編集");
    EXPECT_EQ(file.Get("TMainForm", "ActionCopyImage"), "画像をコピー");
    EXPECT_EQ(file.Get("Message", "msg_W"), "警告");
}

// An installation with both files beside the program and a setting.ini as given.
class LanguageChoice : public ::testing::Test {
protected:
    void SetUp() override {
        locale_ = Platform::ActiveLocale();
        page_ = Platform::Codec::AnsiCodePage();
        start_ = fs::current_path();
        root_ = (fs::temp_directory_path() / ("vsm_lang_" + std::to_string(::getpid()))).string();
        fs::remove_all(root_);
        fs::create_directories(root_ + "/Lang");
        for (const char* name : {"default.ini", "japanese.ini"}) {
            fs::copy_file(kLang + "/" + name, root_ + "/Lang/" + name);
        }
        // The language dialog lists the folder relative to the current folder.
        fs::current_path(root_);
    }
    void TearDown() override {
        Translation::ResetTransString();
        Platform::Ini::FlushProfileCache();
        fs::current_path(start_);
        Platform::SetActiveLocale(locale_);
        Platform::Codec::SetAnsiCodePage(page_);
        fs::remove_all(root_);
    }
    void Settings(const std::string& text) {
        std::ofstream(root_ + "/setting.ini", std::ios::binary) << text;
        Platform::Ini::FlushProfileCache();
    }
    // The program's start: setting.ini's locale applied, then the tables.
    Translation::TTransString& Start() {
        Platform::Ini::FlushProfileCache();
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(root_, true));
        return Translation::TransString();
    }

    std::string root_;
    std::string locale_;
    TCodePage page_ = TCodePage::Cp1252;
    fs::path start_;
};

TEST_F(LanguageChoice, AFreshInstallationIsEnglish) {
    Translation::TTransString& t = Start();
    EXPECT_EQ(t.LanguageFile, "default.ini");
    EXPECT_EQ(t.GetVesmiraIni()->Message.msg_W, "Warning");
    EXPECT_EQ(t.GetVesmiraIni()->Panel.Msg1, "Too many modules (at most %d).");
    EXPECT_EQ(t.GetResourceStringIni()->Consts.SMsgDlgError, "Error");
    TFrameCadMain frame;
    EXPECT_EQ(frame.Action(TCadAction::CopyImage)->text().toStdString(), "Copy image");
    // The dialog offers both files, the one in use selected.
    TFormSettingLang dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Language");
    QStringList entries;
    for (int i = 0; i < dialog.ComboBoxLang->count(); ++i) {
        entries << dialog.ComboBoxLang->itemText(i);
    }
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"default.ini", "japanese.ini"}));
    EXPECT_EQ(dialog.ComboBoxLang->currentText(), "default.ini");
}

TEST_F(LanguageChoice, TheUsersChoiceOfJapaneseWins) {
    const struct {
        const char* settings;
        const char* file;
    } cases[] = {
        {"[Localization]\r\nLocale=JPN\r\n", "japanese.ini"},
        {"[Language]\r\nFile=japanese.ini\r\n", "japanese.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        Settings(c.settings);
        Translation::TTransString& t = Start();
        EXPECT_EQ(t.LanguageFile, c.file);
        EXPECT_EQ(t.GetVesmiraIni()->Message.msg_W, "警告");
        EXPECT_EQ(t.GetResourceStringIni()->Consts.SMsgDlgError, "エラー");
        TFrameCadMain frame;
        EXPECT_EQ(frame.Action(TCadAction::CopyImage)->text().toStdString(), "画像をコピー");
    }
}

// Choosing Japanese in the dialog takes effect at the next start.
TEST_F(LanguageChoice, SwitchingInTheDialogRestoresJapaneseAfterARestart) {
    Start();
    {
        TFormSettingLang dialog;
        dialog.ComboBoxLang->setCurrentText("japanese.ini");
        dialog.ButtonOKClick();
    }
    EXPECT_EQ(Translation::TransString().GetVesmiraIni()->Message.msg_W, "Warning");
    EXPECT_EQ(Start().GetVesmiraIni()->Message.msg_W, "警告");
}

} // namespace

namespace {

// Japanese texts still shown by a form read in English: texts of unnamed
// controls, or set by code without the string tables.
std::vector<std::string> JapaneseTexts(QWidget* form) {
    std::vector<std::string> found;
    const auto check = [&](const QObject* o, const QString& text) {
        if (HasJapanese(text.toStdString())) {
            found.push_back((o->objectName().isEmpty()
                                 ? std::string("(unnamed ") + o->metaObject()->className() + ")"
                                 : o->objectName().toStdString()) +
                            " \"" + text.toStdString() + "\"");
        }
    };
    check(form, form->windowTitle());
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            check(w, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            check(w, button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            check(w, group->title());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                check(tabs->widget(i), tabs->tabText(i));
            }
        }
    }
    for (QAction* a : form->findChildren<QAction*>()) {
        check(a, a->text());
    }
    return found;
}

// Every form in English shows no Japanese (that the texts fit their controls
// is app/ui/tests/formfit_test.cpp's check, which also keeps the pictures).
TEST(EnglishForms, ShowNoJapanese) {
    App::TCatalogueWorld world(kHouse, "USA", kLang + "/default.ini");
    for (const App::TCatalogueForm& form : App::FormCatalogue()) {
        SCOPED_TRACE(form.section);
        std::unique_ptr<QObject> built = form.build(world.Core(), world.Window());
        auto* widget = qobject_cast<QWidget*>(built.get());
        if (!widget) {
            continue;
        }
        if (auto* main = qobject_cast<App::TMainForm*>(widget)) {
            main->resize(1200, 800);
            main->show();
            main->FormCreate();
        } else {
            widget->show();
        }
        // The form as it opens, then each further state it names: texts set
        // by a page or a mode are seen there.
        const auto check = [&](const std::string& view) {
            QApplication::processEvents();
            const std::vector<std::string> japanese = JapaneseTexts(widget);
            std::string japaneseList;
            for (const std::string& j : japanese) {
                japaneseList += j + "\n";
            }
            EXPECT_TRUE(japanese.empty()) << view << "\n" << japaneseList;
        };
        check("");
        for (const App::TCatalogueView& view : form.views) {
            view.show(widget);
            check(view.name);
        }
        widget->hide();
    }
}

} // namespace

}  // namespace app_ui_languagefiles_test_file
