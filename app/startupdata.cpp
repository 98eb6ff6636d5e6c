#include "app/startupdata.h"

#include "app/applicationcore.h"
#include "core/message.h"
#include "core/programstate.h"
#include "equipment/moduledatabase.h"
#include "localisation/formattext.h"
#include "localisation/stringtable.h"
#include "localisation/transstring.h"
#include "model/setubi.h"

#include <filesystem>
#include <system_error>

namespace App {

namespace {

// What is wrong with a damaged language file, in the edition's words.
std::string LanguageFileDamageText(const Localisation::TLanguageFileCheck& check) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    switch (check.Damage) {
    case Localisation::TLanguageFileDamage::None:
        break;
    case Localisation::TLanguageFileDamage::Unreadable:
        return texts.LanguageFileUnreadable;
    case Localisation::TLanguageFileDamage::Empty:
        return texts.LanguageFileEmpty;
    case Localisation::TLanguageFileDamage::Wide:
        return Localisation::FormatText(texts.LanguageFileWide, check.Form);
    case Localisation::TLanguageFileDamage::NotText:
        return texts.LanguageFileNotText;
    case Localisation::TLanguageFileDamage::CutShort:
        return texts.LanguageFileCutShort;
    }
    return {};
}

} // namespace

void LoadStartupData(TApplicationCore& core) {
    // A damaged language file was said on standard error when the texts were
    // read, before there was a window; the window says it in a box too, as it
    // says a damaged SETTING.SET or MODULE.MDL.
    const Translation::TTransString& translation = Translation::TransString();
    const std::string& language = translation.LanguageFileInEffect();
    if (!language.empty() && !Message::GetMessageSink().AnswersByItself()) {
        const Localisation::TLanguageFileCheck check = Localisation::CheckLanguageFile(language);
        if (check.Damage != Localisation::TLanguageFileDamage::None) {
            Message::TErrorDialog().Show(Localisation::FormatText(
                translation.GetVesmiraIni()->Message.LanguageFileDamaged, language,
                LanguageFileDamageText(check)));
        }
    }
    // A damaged database has shown its message and leaves the list empty.
    ModuleDatabase::LoadFromFile(core.ModuleDatabase, false);
    // The settings file's switch of the publisher's module data.
    core.LoadPhotonModules();
    Tkage& document = *core.GetDocument();
    if (document.GetSetubi().tmy3Folder.empty()) {
        // Later documents take the folder over from this one.
        Tsetubi site = document.GetSetubi();
        site.tmy3Folder = ProgramFolder() + "/TMY3";
        document.SetSetubi(site);
    }
}

std::string StartupSamplePath() {
    const std::string path = ProgramFolder() + "/samples/roofhouse.vsm";
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

} // namespace App
