#include "localisation/stringtable.h"

#include "localisation/formattext.h"
#include "localisation/textreport.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/profile.h"

#include <optional>

namespace Localisation {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

// Profile values lose blanks at their ends and one pair of enclosing quotes
// when read. Such texts are written inside quotes, so that they read back as
// they were; every other text is written as it stands.
std::string ProfileValueOf(const std::string& text) {
    if (text.empty()) {
        return text;
    }
    const char first = text.front();
    const char last = text.back();
    const bool quoted = text.size() >= 2 && first == last && (first == '"' || first == '\'');
    if (IsBlank(first) || IsBlank(last) || quoted) {
        return '"' + text + '"';
    }
    return text;
}

std::string PaddedKeyName(const std::string& key) {
    std::string padded = key;
    if (padded.size() < kPaddedKeyLength) {
        padded.resize(kPaddedKeyLength, ' ');
    }
    return padded;
}

bool LoadTable(std::string fileName, const std::string& defaultFileName,
               std::string& rememberedName,
               const std::function<void(const std::string&)>& readFile) {
    if (fileName.empty()) {
        fileName = defaultFileName;
    }
    rememberedName = fileName;
    if (!Platform::Files::FileExists(fileName)) {
        return false;
    }
    readFile(fileName);
    return true;
}

bool ReadWriteTexts(const std::string& fileName, bool reading,
                    const std::function<void(const TTextVisitor&)>& visitTexts) {
    std::optional<Platform::Ini::TDeferredWrites> collect;
    if (!reading) {
        collect.emplace(fileName);
    }
    visitTexts([&](const TStringEntry& entry, std::string& text) {
        if (!reading) {
            std::string value = ProfileValueOf(text);
            ReadWriteProfileKey(false, fileName, entry.section, PaddedKeyName(entry.key), value);
            return;
        }
        if (entry.signature[0] == '\0') {
            ReadWriteProfileKey(true, fileName, entry.section, PaddedKeyName(entry.key), text);
            return;
        }
        std::string previous = text;
        ReadWriteProfileKey(true, fileName, entry.section, PaddedKeyName(entry.key), text);
        if (FormatSignature(text) != entry.signature) {
            ReportTextOnce(std::string(entry.section) + "/" + entry.key,
                           "the text of key " + std::string(entry.key) + " in section " +
                               entry.section + " of " + fileName +
                               " does not take the arguments of its built-in text \"" + entry.text +
                               "\"; the previous text is kept");
            text = std::move(previous);
        }
    });
    // A table written in vain must not look saved.
    return collect ? collect->Flush() : true;
}

} // namespace Localisation

bool ReadWriteProfileKey(bool reading, const std::string& fileName, std::string section,
                         std::string key, std::string& text) {
    if (reading) {
        return ReadProfileKey(fileName, std::move(section), std::move(key), text);
    }
    return WriteProfileKey(fileName, std::move(section), std::move(key), text);
}
