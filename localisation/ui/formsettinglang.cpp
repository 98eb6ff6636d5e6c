/*
 * Builds the language dialog, fills its box from the language folder and stores the choice through
 * the process-wide translation object. The widgets are laid out first and the box is filled last,
 * in the derived form after translation. Apply and OK write setting.ini; WriteIni does so too,
 * then picks a target file and saves the program string table into it. A choice changes the
 * settings at once, while the tables in memory keep the texts they were loaded with.
 */
#include "localisation/ui/formsettinglang.h"

#include "core/message.h"
#include "localisation/formattext.h"
#include "localisation/stringtable.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "platform/files.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Looks at the last four bytes in any letter case: "A.INI" passes, "a.ini.bak" does not.
bool HasIniExtension(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ini";
}

std::string LowerAscii(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of non-ASCII names can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The names matching "*.ini" in the folder, files and folders alike, in the
// order a Windows file system lists them (by name, ignoring letter case).
std::vector<std::string> LanguageFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error on opening the folder goes into ec and gives an empty loop, so a missing folder
    // yields an empty list instead of an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = e.path().filename().string();
        if (HasIniExtension(name)) {
            names.push_back(name);
        }
    }
    // "B.ini" and "a.ini" come out as "a.ini", "B.ini". Names that differ only in case compare
    // equal and keep the order the folder gave them.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return LowerAscii(a) < LowerAscii(b);
    });
    return names;
}

// The chosen file is relative to the current folder and the file in effect starts from the program
// folder, so both are made absolute first. weakly_canonical also accepts a path whose last parts
// do not exist yet.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return pa == pb;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left) {
    auto* b = new QPushButton(QString::fromLatin1(name), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 210, 75, 25);
    return b;
}

} // namespace

TCustomFormSettingLang::TCustomFormSettingLang(QWidget* owner)
    : TCustomFormSettingLang(owner, TDeferCreate{}) {
    // Runs once the delegated constructor has made the box; derived forms use the deferring
    // constructor and call FormCreate themselves.
    FormCreate();
}

TCustomFormSettingLang::TCustomFormSettingLang(QWidget* owner, TDeferCreate) : QDialog(owner) {
    setObjectName(QStringLiteral("CustomFormSettingLang"));
    setWindowTitle(QStringLiteral("CustomFormSettingLang"));
    resize(472, 243);
    QFont designFont(QStringLiteral("Tahoma"));
    designFont.setFamilies(UiFontFamilies(QStringLiteral("Tahoma")));
    designFont.setPixelSize(11);
    setFont(designFont);

    ComboBoxLang = new QComboBox(this);
    ComboBoxLang->setObjectName(QStringLiteral("ComboBoxLang"));
    ComboBoxLang->setEditable(true);
    // A name missing from the list may be typed; this policy keeps Enter from adding it as an
    // entry.
    ComboBoxLang->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxLang->setGeometry(8, 8, 145, ComboBoxLang->sizeHint().height());
    ComboBoxLang->setEditText(QStringLiteral("ComboBoxLang"));

    ButtonApply = MakeButton(this, "ButtonApply", 227);
    ButtonOK = MakeButton(this, "ButtonOK", 308);
    ButtonCancel = MakeButton(this, "ButtonCancel", 389);
    ButtonOK->setDefault(true);

    connect(ButtonApply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        // A choice that could not be stored leaves the dialog open.
        if (ApplyChoice()) {
            accept();
        }
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCustomFormSettingLang::FormCreate() {
    const Translation::TTransString& t = Translation::TransString();
    const std::vector<std::string> names =
        LanguageFileNames(Platform::Files::NativePath(t.Directory));
    int selected = -1;
    for (const std::string& name : names) {
        ComboBoxLang->addItem(QString::fromStdString(name));
        // The match is exact, letter case included: with "English.ini" in the folder and
        // "english.ini" in the settings, the latter is added as an entry of its own.
        if (name == t.LanguageFile) {
            selected = ComboBoxLang->count() - 1;
        }
    }
    // Also with an empty or missing folder: the box shows the file in use, so
    // that OK never stores a caption as the language file.
    if (selected < 0) {
        ComboBoxLang->addItem(QString::fromStdString(t.LanguageFile));
        selected = ComboBoxLang->count() - 1;
    }
    ComboBoxLang->setCurrentIndex(selected);
}

bool TCustomFormSettingLang::ApplyChoice() {
    Translation::TTransString& t = Translation::TransString();
    // The settings object takes the name before the file is written, so it holds the new name even
    // when the write fails.
    t.LanguageFile = ComboBoxLang->currentText().toStdString();
    if (!t.WriteSettings()) {
        ShowWriteError(t.SettingFileName());
        return false;
    }
    return true;
}

void TCustomFormSettingLang::ButtonApplyClick() {
    ApplyChoice();
}

// Stores the choice without closing the dialog; the button's own handler calls ApplyChoice
// directly because it needs the result.
void TCustomFormSettingLang::ButtonOKClick() {
    ApplyChoice();
}

void TCustomFormSettingLang::ShowWriteError(const std::string& fileName) {
    const auto& consts = Translation::TransString().GetResourceStringIni()->Consts;
    Message::TErrorDialog dialog;
    dialog.Show(Localisation::FormatText(consts.SIniFileWriteError, fileName));
}

TFormSettingLang::TFormSettingLang(QWidget* owner) : TCustomFormSettingLang(owner, TDeferCreate{}) {
    setObjectName(QStringLiteral("FormSettingLang"));
    setWindowTitle(QStringLiteral("FormSettingLang"));
    // The button must exist before the font and the translation are applied to the form.
    // FormCreate comes last so that no translated text replaces the file name shown in the box.
    WriteIni = MakeButton(this, "WriteIni", 8);
    connect(WriteIni, &QPushButton::clicked, this, [this] { WriteIniClick(); });

    ApplyUiFont(this);
    Translation::Translate("TFormSettingLang", this);
    FormCreate();
}

// With Lang/default.ini in effect, choosing a name that has no file yet returns that name, so a
// new file is made; choosing an existing english.ini returns the path of default.ini.
std::string TFormSettingLang::WriteIniTarget() const {
    Translation::TTransString& t = Translation::TransString();
    const std::string chosen = Platform::Files::NativePath(t.GetRelativeFilePath());
    const std::string& inEffect = t.LanguageFileInEffect();
    if (chosen.empty() || SameFile(chosen, inEffect) || !Platform::Files::FileExists(chosen)) {
        return chosen;
    }
    return inEffect;
}

// Works from the stored settings and does not read the box, so a name picked but not yet applied
// has no influence on the target.
void TFormSettingLang::WriteIniClick() {
    Translation::TTransString& t = Translation::TransString();
    if (!t.WriteSettings()) {
        ShowWriteError(t.SettingFileName());
        return;
    }
    const std::string target = WriteIniTarget();
    // The texts in use are the built-in ones where the file could not be
    // read: the file keeps the user's texts, kept before it is written over.
    if (!target.empty() && Platform::Files::FileExists(target) &&
        !Localisation::LanguageFileDamage(target).empty()) {
        const auto& texts = t.GetVesmiraIni()->Message;
        const std::string kept = Platform::Files::KeepDamagedFile(target);
        // An empty name means the damaged file was not kept; stopping here prevents Save from
        // overwriting the user's texts.
        if (kept.empty()) {
            Message::TErrorDialog().Show(Localisation::FormatText(texts.DamagedNotKept, target));
            return;
        }
        Message::TInfoDialog().Show(Localisation::FormatText(texts.DamagedKept, target, kept));
    }
    if (!t.GetVesmiraIni()->Save(target)) {
        // An empty target has no name to show, so the message gives the file the table remembers.
        ShowWriteError(target.empty() ? t.GetVesmiraIni()->FileName : target);
        return;
    }
    const std::string chosen = Platform::Files::NativePath(t.GetRelativeFilePath());
    // They differ only when WriteIniTarget turned to the file in effect.
    if (target != chosen) {
        // The user asked for another file: say where the texts went and why.
        // This text belongs to this dialog alone, in every language.
        Message::TInfoDialog dialog;
        dialog.Show("選択された言語ファイル " + chosen +
                    " は別の言語のファイルなので、使用中の言語ファイル " + target +
                    " に書き出しました。");
    }
}
