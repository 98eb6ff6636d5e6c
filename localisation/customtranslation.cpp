#include "localisation/customtranslation.h"

#include "localisation/stringtable.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/locale.h"

#include <filesystem>
#include <memory>

namespace Translation {

namespace {

std::string WithTrailingSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
        folder += '/';
    }
    return folder;
}

std::string ValueOr(const Platform::Ini::TProfile& ini, const std::string& section,
                    const std::string& key, const char* defaultValue) {
    return ini.Get(section, key).value_or(defaultValue);
}

} // namespace

TTextTransfer::TTextTransfer(Platform::Ini::TProfile& file, std::string section,
                             TTranslateMode mode)
    : read_(file), write_(&file), section_(std::move(section)), mode_(mode) {}

TTextTransfer::TTextTransfer(const Platform::Ini::TProfile& file, std::string section)
    : read_(file), section_(std::move(section)), mode_(TTranslateMode::Read) {}

void TTextTransfer::Transfer(const std::string& key, std::string& text) {
    if (Reading()) {
        if (std::optional<std::string> value = read_.Get(section_, key)) {
            text = std::move(*value);
        }
        return;
    }
    write_->Set(section_, key, Localisation::ProfileValueOf(text));
}

bool TranslateComponents(const std::string& fileName, const std::string& section,
                         const TComponentTexts& component, TTranslateMode mode) {
    if (mode == TTranslateMode::Read) {
        if (!Platform::Files::FileExists(fileName)) {
            return false;
        }
        // Every form shown reads its section: the file is parsed once, not
        // once per form (a file that cannot be read gives no texts, as before).
        const std::shared_ptr<const Platform::Ini::TProfile> shared =
            Platform::Ini::SharedProfile(fileName);
        const Platform::Ini::TProfile unreadable;
        TTextTransfer transfer(shared ? *shared : unreadable, section);
        if (component) {
            component(transfer);
        }
        return true;
    }
    Platform::Ini::TProfile file;
    file.Load(fileName);
    TTextTransfer transfer(file, section, mode);
    if (component) {
        component(transfer);
    }
    const bool saved = file.Save(fileName);
    // Readers that keep parsed copies must see the new file.
    Platform::Ini::FlushProfileCache();
    return saved;
}

TCustomTransString::TCustomTransString(const std::string& programFolder, bool applyLocale)
    : programFolder_(WithTrailingSeparator(programFolder)),
      settingFileName_(programFolder_ + kSettingFileName), directorySection_(kDirectorySection),
      fileSection_(kFileSection), directoryKey_(kDirectoryKey), fileKey_(kFileKey),
      localeSection_(kLocaleSection), localeKey_(kLocaleKey), applyLocale_(applyLocale) {
    ReadSettings();
}

void TCustomTransString::SetDirectory(const std::string& folder) {
    // In UTF-8 the last byte of a multi-byte character is never an ASCII byte,
    // so testing the last byte tests the last character.
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') {
        Directory = folder;
    } else {
        Directory = folder + "\\";
    }
}

std::string TCustomTransString::GetRelativeFilePath() {
    return Directory + LanguageFile;
}

bool TCustomTransString::EnsureDirectory() {
    const std::string folder = GetDirectoryPath();
    return Platform::Files::DirectoryExists(folder) || Platform::Files::ForceDirectories(folder);
}

std::string TCustomTransString::GetDirectoryPath() {
    return WithTrailingSeparator(Platform::Files::NativePath(programFolder_ + Directory));
}

std::string TCustomTransString::GetFilePath() {
    return Platform::Files::NativePath(programFolder_ + Directory + LanguageFile);
}

void TCustomTransString::ReadSettings() {
    // A file whose name differs in letter case is the same file.
    const std::string fileName = Platform::Files::NativePath(settingFileName_);
    Platform::Ini::TProfile ini;
    ini.Load(fileName);
    if (applyLocale_) {
        // The locale is plain ASCII whatever the code page; the other values
        // are decoded again once the code page they were written in is known.
        const std::string locale = ValueOr(ini, localeSection_, localeKey_, kDefaultLocale);
        const Platform::Codec::TCodePage before = Platform::Codec::AnsiCodePage();
        Platform::SetActiveLocale(locale);
        if (Platform::Codec::AnsiCodePage() != before) {
            // Parsed copies kept by the profile functions were decoded in the
            // old code page.
            Platform::Ini::FlushProfileCache();
            ini.Load(fileName);
        }
    }
    SetDirectory(ValueOr(ini, directorySection_, directoryKey_, kDefaultDirectory));
    Locale = ValueOr(ini, localeSection_, localeKey_, kDefaultLocale);
    // default.ini is the English file of the Western edition; the Japanese
    // edition names no file of its own until the user chooses one, and reads
    // the Japanese file bundled beside it.
    LanguageFile =
        ValueOr(ini, fileSection_, fileKey_,
                Locale == kJapaneseLocale ? kJapaneseLanguageFile : kDefaultLanguageFile);
}

bool TCustomTransString::WriteSettings() {
    using Platform::Ini::WritePrivateProfileString;
    const std::string fileName = Platform::Files::NativePath(settingFileName_);
    bool ok = WritePrivateProfileString(directorySection_, directoryKey_,
                                        Localisation::ProfileValueOf(Directory), fileName);
    ok = WritePrivateProfileString(fileSection_, fileKey_,
                                   Localisation::ProfileValueOf(LanguageFile), fileName) &&
         ok;
    ok = WritePrivateProfileString(localeSection_, localeKey_, Localisation::ProfileValueOf(Locale),
                                   fileName) &&
         ok;
    return ok;
}

bool TCustomTransString::Translate(const std::string& section, const TComponentTexts& component) {
    return TranslateComponents(GetFilePath(), section, component, TTranslateMode::Read);
}

bool TCustomTransString::Write(const std::string& section, const TComponentTexts& component) {
    const std::string fileName = GetFilePath();
    const std::string folder = std::filesystem::path(fileName).parent_path().string();
    if (!folder.empty() && !Platform::Files::ForceDirectories(folder)) {
        return false;
    }
    return TranslateComponents(fileName, section, component, TTranslateMode::Write);
}

bool TCustomTransString::Dump(const std::string& section, const TComponentTexts& component) {
    return Write(section, component);
}

bool TCustomTransString::TranslateControl(const std::string& section,
                                          const TComponentTexts& control) {
    return TranslateComponents(GetFilePath(), section, control, TTranslateMode::Read);
}

bool TCustomTransString::DumpControl(const std::string& section, const TComponentTexts& control) {
    return Write(section, control);
}

std::string TCustomTransString::ReadString(const std::string& section, const std::string& key,
                                           const std::string& defaultValue) {
    Platform::Ini::TProfile file;
    file.Load(Platform::Files::NativePath(GetRelativeFilePath()));
    return file.Get(section, key).value_or(defaultValue);
}

} // namespace Translation
