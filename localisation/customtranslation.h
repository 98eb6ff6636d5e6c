#pragma once
// The language settings of the translation object and the moving of form texts
// between a component tree and the language file.
//
// setting.ini in the program folder names the language folder, the language
// file and the locale:
//
//   [Language]
//   Directory=Lang/        ; relative to the program folder
//   File=default.ini
//   [Localization]
//   Locale=JPN
//
// A language file holds one section per form or frame class; form translation
// reads the texts of every component of a form from its section by the
// component's name. The widgets are walked by the user-interface layer
// (localisation/ui/formtranslation.h); this layer only sees the texts it is
// handed through a TTextTransfer.

#include "platform/ini.h"

#include <functional>
#include <string>

namespace Translation {

// Sections and keys of setting.ini.
inline constexpr const char* kDirectorySection = "Language";
inline constexpr const char* kFileSection = "Language";
inline constexpr const char* kDirectoryKey = "Directory";
inline constexpr const char* kFileKey = "File";
inline constexpr const char* kLocaleSection = "Localization";
inline constexpr const char* kLocaleKey = "Locale";
// Defaults when setting.ini or a key is missing.
inline constexpr const char* kDefaultDirectory = "Lang/";
inline constexpr const char* kDefaultLanguageFile = "default.ini";
inline constexpr const char* kDefaultLocale = "USA";
// The Japanese edition's locale and the language file it reads when setting.ini
// names none (default.ini is English).
inline constexpr const char* kJapaneseLocale = "JPN";
inline constexpr const char* kJapaneseLanguageFile = "japanese.ini";
inline constexpr const char* kSettingFileName = "setting.ini";

enum class TTranslateMode { Read, Write };

// One section of an open language file while a component tree is translated.
class TTextTransfer {
public:
    TTextTransfer(Platform::Ini::TProfile& file, std::string section, TTranslateMode mode);
    // Read mode on a file that is only read.
    TTextTransfer(const Platform::Ini::TProfile& file, std::string section);

    TTranslateMode Mode() const { return mode_; }
    bool Reading() const { return mode_ == TTranslateMode::Read; }
    const std::string& Section() const { return section_; }

    // Read mode: the key's value replaces the text when the key is there; a
    // missing key keeps the text. Write mode: the text is stored under the key
    // (quoted when its ends would otherwise be lost on reading).
    void Transfer(const std::string& key, std::string& text);

private:
    const Platform::Ini::TProfile& read_;
    Platform::Ini::TProfile* write_ = nullptr; // null when only read
    std::string section_;
    TTranslateMode mode_;
};

// Hands every text of a component tree (or of one control) to the transfer,
// and takes the results back in read mode.
using TComponentTexts = std::function<void(TTextTransfer&)>;

// Moves the texts between the components and the section of the language
// file. Read mode reads the parsed copy that the profile functions keep
// (Platform::Ini::SharedProfile, parsed anew once the file has changed); false
// at once, touching nothing, when the file does not exist. Write mode parses
// the file anew: a missing file starts empty; false when the file cannot be
// written.
bool TranslateComponents(const std::string& fileName, const std::string& section,
                         const TComponentTexts& component, TTranslateMode mode);

class TCustomTransString {
public:
    // Reads the settings from setting.ini in the program folder (given with or
    // without its trailing separator). With applyLocale, the locale read
    // becomes the process's active locale, which selects the code page of
    // every file read from then on; setting.ini's own texts are decoded in it.
    explicit TCustomTransString(const std::string& programFolder, bool applyLocale = false);
    TCustomTransString(const TCustomTransString&) = delete;
    TCustomTransString& operator=(const TCustomTransString&) = delete;
    virtual ~TCustomTransString() = default;

    // Directory := folder, with "\" appended unless it ends in "\" or "/".
    virtual void SetDirectory(const std::string& folder);
    // Directory + LanguageFile as stored, relative to the current folder.
    virtual std::string GetRelativeFilePath();
    // True when the language folder exists or could be created with its parents.
    virtual bool EnsureDirectory();
    // The program folder + Directory, as a native path with a trailing '/'.
    virtual std::string GetDirectoryPath();
    // GetDirectoryPath + LanguageFile: the language file.
    virtual std::string GetFilePath();
    virtual void ReadSettings();
    // Writes Directory, LanguageFile and Locale into setting.ini, keeping the
    // file's other sections and keys. False when the file could not be written.
    virtual bool WriteSettings();
    // Reads the component's texts (and those of all it owns) from the section
    // of the language file. False, with nothing changed, without the file.
    virtual bool Translate(const std::string& section, const TComponentTexts& component);
    // Writes the component's texts into the language file, creating its folder.
    virtual bool Dump(const std::string& section, const TComponentTexts& component);
    // One control's own text and hint only (the walk forms the key).
    virtual bool TranslateControl(const std::string& section, const TComponentTexts& control);
    virtual bool DumpControl(const std::string& section, const TComponentTexts& control);
    // The key's value in the language file (named relative to the current
    // folder), or the default when the file or the key is missing.
    virtual std::string ReadString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue);

    const std::string& SettingFileName() const { return settingFileName_; }
    // The program folder with its trailing separator.
    const std::string& ProgramFolderPath() const { return programFolder_; }

    // Language folder relative to the program folder; ends in "\" or "/" once
    // set (empty: the program folder itself).
    std::string Directory;
    // The language file inside that folder.
    std::string LanguageFile;
    // Locale code of the edition ("JPN", "USA", ...); other subsystems compare
    // it with fixed codes, this class never interprets it.
    std::string Locale;

protected:
    std::string programFolder_;
    std::string settingFileName_;
    std::string directorySection_;
    std::string fileSection_;
    std::string directoryKey_;
    std::string fileKey_;
    std::string localeSection_;
    std::string localeKey_;
    bool applyLocale_ = false;

private:
    bool Write(const std::string& section, const TComponentTexts& component);
};

} // namespace Translation
