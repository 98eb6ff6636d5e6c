// The language file and the override files of both string tables, the form
// texts of a language file, and setting.ini, which names the language file.

#include "fuzz/fuzztarget.h"

#include "localisation/customtranslation.h"
#include "localisation/dovuvaz_resourcestring_ini.h"
#include "localisation/dovuvaz_vesmira_ini.h"
#include "localisation/formattext.h"
#include "localisation/stringtable.h"
#include "platform/codec.h"
#include "platform/ini.h"

#include <filesystem>

namespace FuzzLanguage {

// Whatever the file holds, every format text still takes its built-in
// text's arguments.
template <class TTable> void LoadTable(const std::string& path) {
    TTable table(Fuzz::ScratchPath(".absent.ini"));
    table.Load(path);
    table.VisitTexts([](const Localisation::TStringEntry& entry, const std::string& text) {
        if (entry.signature[0] != '\0') {
            VSM_FUZZ_CHECK(Localisation::FormatSignature(text) == entry.signature);
        }
    });
}

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    Platform::Ini::FlushProfileCache();
    switch (mode % 4) {
    case 0: {
        Fuzz::TInputFile input(data, ".ini");
        LoadTable<Dovuvaz_VesmiraIni>(input.Path());
        break;
    }
    case 1: {
        Fuzz::TInputFile input(data, ".ini");
        LoadTable<Dovuvaz_resourcestringIni>(input.Path());
        break;
    }
    case 2: {
        Fuzz::TInputFile input(data, ".ini");
        std::string caption = "Caption";
        std::string hint;
        Translation::TranslateComponents(
            input.Path(), "TMainForm",
            [&](Translation::TTextTransfer& transfer) {
                transfer.Transfer("Caption", caption);
                transfer.Transfer("Button1.Hint", hint);
            },
            Translation::TTranslateMode::Read);
        break;
    }
    default: {
        // setting.ini of a program folder; the locale is read but not applied.
        const std::filesystem::path folder = Fuzz::ScratchPath(".program");
        std::filesystem::create_directories(folder);
        {
            Fuzz::TInputFile input(data, ".ini");
            std::filesystem::copy_file(input.Path(), folder / Translation::kSettingFileName,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        Translation::TCustomTransString settings(folder.string());
        settings.GetFilePath();
        std::filesystem::remove_all(folder);
        break;
    }
    }
    Platform::Ini::FlushProfileCache();
}

// A language file of the table's first format texts and a few plain ones.
template <class TTable> std::string LanguageFile(std::size_t count) {
    Platform::Ini::TProfile profile;
    std::size_t taken = 0;
    for (const Localisation::TStringEntry& entry : TTable::Catalogue()) {
        if (taken == count) {
            break;
        }
        if (entry.signature[0] != '\0' || taken % 4 == 0) {
            profile.Set(entry.section, entry.key, Localisation::ProfileValueOf(entry.text));
            ++taken;
        }
    }
    return Platform::Codec::FromUtf8(profile.Serialize(), Platform::Codec::TCodePage::Cp932);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("program-table", '\0' + LanguageFile<Dovuvaz_VesmiraIni>(24));
    seed("resource-table", '\1' + LanguageFile<Dovuvaz_resourcestringIni>(12));
    // A program table cut inside a line, and one in UTF-16: refused whole.
    const std::string table = LanguageFile<Dovuvaz_VesmiraIni>(24);
    seed("program-table-cut", '\0' + table.substr(0, table.find('=', table.size() / 2) - 2));
    std::string wide = "\xFF\xFE";
    for (const char c : table.substr(0, 120)) {
        wide += std::string{c, '\0'};
    }
    seed("program-table-utf16", '\0' + wide);
    seed("form-texts", std::string(1, '\2') + "[TMainForm]\r\nCaption=Vesmira\r\n"
                                              "Button1.Hint=\"  Open \"\r\n");
    Platform::Ini::TProfile setting;
    setting.Set(Translation::kDirectorySection, Translation::kDirectoryKey, "Lang/");
    setting.Set(Translation::kFileSection, Translation::kFileKey, "english.ini");
    setting.Set(Translation::kLocaleSection, Translation::kLocaleKey, "JPN");
    seed("setting-ini", '\3' + setting.Serialize());
}

} // namespace FuzzLanguage

VSM_FUZZ_TARGET(language, FuzzLanguage::Read, FuzzLanguage::Seeds)
