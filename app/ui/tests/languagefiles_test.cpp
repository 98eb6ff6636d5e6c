// The language files of data/Lang against every form and text of the program:
// a form or text added without its English text fails here. The files are
// written by app/tools/makelangfiles from localisation/lang.
#include "app/tools/formcatalogue.h"
#include "app/ui/mainform.h"
#include "cadview/ui/framecadmain.h"
#include "electrical/ui/stringgridfrm.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formsettinglang.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/resourcestrings.h"
#include "platform/codec.h"
#include "platform/ini.h"
#include "platform/locale.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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
        // The ideographic space alone makes no text Japanese ("<<　Back").
        if ((c >= 0x3001 && c <= 0x30FF) || (c >= 0x3300 && c <= 0x9FFF) ||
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

// The English file tells every result channel by its name (the report
// columns and graph legends show the names alone), and the printed report's
// label of the site's region fits every weather database: a TMY3 station
// lies in a state, a METPV one in a prefecture, others in a country.
TEST_F(LanguageFiles, EnglishNamesEachChannelAndTheRegionOfAnyStation) {
    TProfile file;
    file.Parse(Platform::Codec::ToUtf8(FileBytes(kLang + "/default.ini"), TCodePage::Cp1252));
    std::map<std::string, std::string> channelOf;
    for (const std::string& key : file.KeyNames("ChName")) {
        if (key == "Name" || key.ends_with("_abbr")) {
            continue;
        }
        const std::string name = file.Get("ChName", key).value_or("");
        const auto [at, fresh] = channelOf.emplace(name, key);
        EXPECT_TRUE(fresh) << key << " and " << at->second << " are both \"" << name << "\"";
    }
    EXPECT_GT(channelOf.size(), 20u);
    const std::string area = file.Get("Report", "Area").value_or("");
    EXPECT_FALSE(area.empty());
    for (const char* kind : {"Country", "State", "Prefecture"}) {
        EXPECT_EQ(area.find(kind), std::string::npos) << area;
    }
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

// The program's own texts that the designed pages and dialogs show in Japanese
// in the Japanese edition, while the English edition keeps its English.
TEST_F(LanguageFiles, JapaneseIniGivesTheDesignedJapaneseOfEnglishBuiltInTexts) {
    TProfile japanese, english;
    japanese.Parse(FileBytes(kLang + "/japanese.ini").substr(3));
    english.Parse(Platform::Codec::ToUtf8(FileBytes(kLang + "/default.ini"), TCodePage::Cp1252));
    const struct {
        const char* section;
        const char* key;
        const char* japanese;
        const char* english;
    } cases[] = {
        // The summary print's headings and system rows.
        {"Common", "Location", "設置場所", "Location"},
        {"Common", "Capacity", "設備容量", "Capacity"},
        {"Common", "Wiring", "回路構成", "Wiring"},
        {"Common", "Model", "型式", "Model"},
        // The locus page's module line beside them.
        {"Common", "Maker", "メーカー", "Maker"},
        // The yield graph's titles of a year, a month and a day, and of a
        // representative day.
        {"Watt", "AnnualTransition", "年間推移", "Annual transition"},
        {"Watt", "MonthlyTransition", "月間推移", "Monthly transition"},
        {"Watt", "DailyTransition", "日間推移", "Daily transition"},
        {"Watt", "FineDay", "晴の日のパターン", "Fine day"},
        {"Watt", "MeanDay", "平均日のパターン", "Mean day"},
        // The yield-period dialog's start button and choices as it shows them
        // (the hourly database's "一日" is Japanese built in).
        {"Watt_Date_frm", "CalStart", "計算開始", "Start"},
        {"Watt_Date_frm", "FineDay", "晴の日のパターン", "Fine day"},
        {"Watt_Date_frm", "MeanDay", "平均日のパターン", "Mean day"},
        {"Watt_Date_frm", "AnnualTransition", "年間推移(通年)", "Annual transition"},
        {"Watt_Date_frm", "MonthlyTransition", "月間推移", "Monthly transition"},
        {"Watt_Date_frm", "DailyTransition", "日間推移", "Daily transition"},
        // The roof-plan editor's readout of the input unit.
        {"Fusezu", "ModuleInput", "[モジュール (P) 入力]", "[Module (P) Input]"},
        {"Fusezu", "ModuleInput2", "[メートル (m) 入力]", "[Meter (m) Input]"},
        // The load dialog's season captions, on two lines as in English.
        {"ChUnit", "UridenSpring", "春季\\n(3,4,5月)", "Spring\\n(Mar,Apr,May)"},
        {"ChUnit", "UridenSummer", "夏季\\n(6,7,8月)", "Summer\\n(Jun,Jul,Aug)"},
        {"ChUnit", "UridenAutumn", "秋季\\n(9,10,11月)", "Autumn\\n(Sep,Oct,Nov)"},
        {"ChUnit", "UridenWinter", "冬季\\n(12,1,2月)", "Winter\\n(Dec,Jan,Feb)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(japanese.Get(c.section, c.key).value_or("(missing)"), c.japanese)
            << "[" << c.section << "] " << c.key;
        EXPECT_EQ(english.Get(c.section, c.key).value_or("(missing)"), c.english)
            << "[" << c.section << "] " << c.key;
    }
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

namespace {

// The Japanese edition's main menu and tool bar read as the window was
// designed.
TEST(JapaneseEdition, MainMenuAndToolBarCaptionsAreTheDesignOnes) {
    App::TCatalogueWorld world(kHouse, "JPN", kLang + "/japanese.ini");
    App::TMainForm window(world.Core());
    const struct {
        const char* name;
        const char* caption;
    } cases[] = {
        // Menus.
        {"CAD_Wizard", "設計支援(&W) "},
        {"Kankyo_menu", "3D　CAD(&C)"},
        {"ViewItem", "表示(&V)"},
        {"Zuzi_Cal_menu", "影計算(&S)"},
        {"IV_menu", "I-Vカーブ(&I)"},
        {"Watt_menu", "発電量予測(&P)"},
        {"Economy_menu", "経済性(&E)"},
        {"EcoDataPrintItem", "経済性(&E)"},
        {"Other_menu", "その他(&O)"},
        {"ColorationSettingsItem", "配色の設定(&S)"},
        {"StandardSettingsItem", "帳票項目の設定(&R)"},
        {"FoliosetUserSettingsItem", "統合レポートのユーザー設定"},
        // Menu items.
        {"FileNewItem", "新規作成(&N)"},
        {"FileOpenItem", "開く(&O)"},
        {"FileCloseItem", "閉じる(&C)"},
        {"FileSaveItem", "上書き保存(&S)"},
        {"FileSaveAsItem", "名前をつけて保存(&A)..."},
        {"EcoYearlyPrintItem", "年間グラフ(&Y)"},
        {"EcoRecoveryPrintItem", "コスト償還グラフ(&R)"},
        {"EcoChargePrintItem", "電気料金グラフ(&C)"},
        {"EcoQuotationPrintItem", "見積書(&Q)"},
        {"CADWizardItem", "入力ウィザード(&W)"},
        {"InstallationLocationItem", "設置場所(&L)"},
        {"PVArrayItem", "太陽電池アレイ(&A)"},
        {"HouseItem", "家屋(&H)"},
        {"BuildingItem", "ビル(&B)"},
        {"TowerItem", "角錐・角柱(&T)"},
        {"PolyItem", "多面体(&P)"},
        {"FreeFormItem", "任意形状(&F)"},
        {"TreeItem", "樹木(&T)"},
        {"RelocationItem", "再配置(&R)"},
        {"ViewPointItem", "画面表示(&V)"},
        {"ViewSettingItem", "表示設定(&V)"},
        {"MdlColItem", "モジュール色変更(&C)"},
        {"ZoomInItem", "拡大(&I)"},
        {"ZoomOutItem", "縮小(&O)"},
        {"TransOrgItem", "原点に移動(&U)"},
        {"SelectShadowType", "影判断の条件(&C) "},
        {"TimeOfDateItem", "日時(&T)"},
        {"ShadowSimulationItem", "連続表示(&V)"},
        {"TimeBarItem", "時間軸表示(&B)"},
        {"TimeSettingsItem", "基準時間選択(&Z)"},
        {"IVPVCalculationItem", "計算(&C)"},
        {"ResultItem", "計算結果(&R)"},
        {"ModuleStructureItem", "電気回路構成(&D)"},
        {"ShadowPatternItem", "影パターン(&S)"},
        {"ParameterItem", "パラメータ(&P)"},
        {"GraphConfigItem", "グラフ設定(&G)"},
        {"SaveInCSVItem", "CSV保存(&V)"},
        {"SaveInBMPItem", "BMP保存(&B) "},
        {"PowerCalcItem", "計算(&C)"},
        {"SettingsForPowerCalcItem", "電力計算設定(&P)"},
        {"ConditionsListItem", "主要計算条件一覧(&L)"},
        {"PowerGraphConfigItem", "グラフ設定(&G)"},
        {"LoadNEDODataItem", "NEDOデータ（&N) "},
        {"LoadMeasuredDataItem", "変換データ（&T) "},
        {"ReportSettingsItem", "帳票設定(&S)"},
        {"LoadConfigItem", "負荷電力量設定(&L)"},
        {"ChargeTypeSettingItem", "電気料金契約プラン(&P)"},
        {"Eco_ReportSetingsItem", "帳票設定(&S)"},
        {"Eco_ShowReportItem", "帳票(&R)"},
        {"CurrencyItem", "通貨設定(&M)"},
        {"GraphColorSettingsItem", "グラフの配色(&G)"},
        {"SettingForAutoSaveItem", "自動バックアップ設定(&B)"},
        {"ChohyoSettingsItem", "発電量予測の項目(&P)"},
        {"EcoChohyoSettingsItem", "経済性の項目(&E)"},
        {"StandardSettingsForPowerCalcItem", "電力計算設定の標準設定(&C)"},
        {"Menu_auto_module_settei", "太陽電池モジュール設定(&M)"},
        {"ConvertCoefficientItem", "換算係数設定(&M)"},
        {"StartDemoItem", "デモ開始(&D)"},
        {"ModifyDemoItem", "デモ編集(&M)"},
        {"VersionInfoItem", "バージョン情報(&A)..."},
        // Tool buttons.
        {"TBtnReLocate", "再配置"},
        {"TBtnTower", "角錐・角柱"},
        {"TBtnFree", "任意形状"},
        {"TBtnPoly", "多面体"},
        {"TBtnDate", "日時"},
        {"TBtnModuleStructure", "電気回路構成"},
        {"TBtnPattern", "影パターン"},
        {"TBtnPowerConfig", "電力計算設定"},
        {"TBtnPowerReportConfig", "帳票設定"},
        {"TBtnCostConfig", "コスト設定"},
        {"TBtnLoadConfig", "負荷電力設定"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        QString caption = QStringLiteral("(missing)");
        if (const auto* menu = window.findChild<QMenu*>(name)) {
            caption = menu->title();
        } else if (const auto* button = window.findChild<QToolButton*>(name)) {
            caption = button->text();
        } else if (const auto* action = window.findChild<QAction*>(name)) {
            caption = action->text();
        }
        EXPECT_EQ(caption.toStdString(), c.caption) << c.name;
    }
}

// A command's caption is a word, never the code's name for it ("ActionNewArray",
// "AddGroup"), in every form of both editions.
TEST(FormCommands, ShowNoCodeNameAsTheirCaption) {
    const QRegularExpression codeName(QStringLiteral("^([A-Z][a-z0-9]+){2,}$"));
    for (const auto& [locale, file] :
         {std::pair<std::string, std::string>{"JPN", "japanese.ini"}, {"USA", "default.ini"}}) {
        App::TCatalogueWorld world(kHouse, locale, kLang + "/" + file);
        for (const App::TCatalogueForm& form : App::FormCatalogue()) {
            std::unique_ptr<QObject> built = form.build(world.Core(), world.Window());
            for (const QAction* action : built->findChildren<QAction*>()) {
                const QString name = action->objectName();
                const QString text = action->text();
                if (name.isEmpty() || text.isEmpty()) {
                    continue;
                }
                // Japanese shows no English word of the name either.
                const bool raw = text == name || codeName.match(text).hasMatch() ||
                                 (locale == "JPN" && name.startsWith(QLatin1String("Action")) &&
                                  text == name.mid(6));
                EXPECT_FALSE(raw) << locale << " [" << form.section << "] " << name.toStdString()
                                  << ": \"" << text.toStdString() << "\"";
            }
        }
    }
}

// Every form's texts as it opens in the Japanese edition, with the built-in
// texts alone and with its language file.
std::map<std::string, TProfile> JapaneseOpeningTexts(const std::string& languageFile) {
    App::TCatalogueWorld world(kHouse, "JPN", languageFile);
    std::map<std::string, TProfile> texts;
    for (const App::TCatalogueForm& form : App::FormCatalogue()) {
        std::unique_ptr<QObject> built = form.build(world.Core(), world.Window());
        TProfile& profile = texts[form.section];
        Translation::TTextTransfer transfer(profile, form.section,
                                            Translation::TTranslateMode::Write);
        Translation::ComponentTexts(built.get())(transfer);
    }
    return texts;
}

// The Japanese language file holds each form's texts as the form opens: a form
// translated with it opens as it does with its built-in texts, apart from the
// captions designed in English that the file gives in Japanese (the mouse
// button of the check-area dialog reads "マウス入力>>", not the "Close" of its
// open panel).
TEST(JapaneseEdition, FormsOpenWithTheTextsOfTheirDesign) {
    const std::map<std::string, TProfile> builtIn = JapaneseOpeningTexts("");
    const std::map<std::string, TProfile> translated =
        JapaneseOpeningTexts(kLang + "/japanese.ini");
    for (const auto& [section, texts] : builtIn) {
        const TProfile& other = translated.at(section);
        for (const auto& [key, text] : texts.Entries(section)) {
            const std::string shown = other.Get(section, key).value_or("(missing)");
            if (shown != text) {
                EXPECT_FALSE(HasJapanese(text)) << "[" << section << "] " << key << ": \"" << shown
                                                << "\", built-in \"" << text << "\"";
            }
        }
    }
}

// The wizard's dialog of the string lengths says which way the modules placed
// and the strings differ, in both editions: three strings of ten take 30
// modules, three more than 27 placed and three fewer than 33.
TEST(StringLengthDialog, TheCautionSaysWhetherModulesAreMissingOrLeftOver) {
    const struct {
        const char* locale;
        const char* file;
        int modules;
        const char* caution;
    } cases[] = {
        {"USA", "default.ini", 27, "3 modules more in the strings than placed"},
        {"USA", "default.ini", 33, "3 modules placed are in no string"},
        {"USA", "default.ini", 30, ""},
        {"JPN", "japanese.ini", 27, "3 枚分、ストリングの枚数が設置枚数より多くなっています"},
        {"JPN", "japanese.ini", 33, "3 枚のモジュールがどのストリングにも入っていません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.modules));
        App::TCatalogueWorld world(kHouse, c.locale, kLang + "/" + c.file);
        TStringCounts table(1, std::vector<int>(3, 10));
        TIV_string_kosei_frm dialog(nullptr, 3, 10, c.modules, 0, table);
        dialog.show();
        EXPECT_EQ(dialog.Caution_lbl->text().toStdString(), c.caution);
    }
}

// Qt's own dialogs and standard buttons speak Japanese in the Japanese edition
// and English in the other.
TEST(ToolkitTranslations, FollowTheEdition) {
    const struct {
        const char* locale;
        const char* file;
        const char* apply;
        const char* print;
    } cases[] = {
        {"JPN", "japanese.ini", "適用", "印刷"},
        {"USA", "default.ini", "Apply", "Print"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        App::TCatalogueWorld world(kHouse, c.locale, kLang + "/" + c.file);
        QTranslator* translator = InstallToolkitTranslations(qApp);
        EXPECT_EQ(translator != nullptr, std::string(c.locale) == "JPN");
        QDialogButtonBox box(QDialogButtonBox::Apply);
        EXPECT_EQ(box.button(QDialogButtonBox::Apply)->text().toStdString(), c.apply);
        EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print").toStdString(), c.print);
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
}

} // namespace

}  // namespace app_ui_languagefiles_test_file
