#include "localisation/stringtable.h"

#include "localisation/formattext.h"
#include "localisation/textreport.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/profile.h"
#include "platform/textfile.h"

#include <memory>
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

TLanguageFileCheck CheckLanguageFile(const std::string& fileName) {
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(fileName, bytes)) {
        return {TLanguageFileDamage::Unreadable, {}};
    }
    // The checks read the text after its byte-order mark: a mark alone is an
    // empty file, and a last line is not cut short by the mark before it.
    const Platform::TextFile::TForm form = Platform::TextFile::FormOf(bytes);
    bytes.erase(0, form.MarkSize());
    if (bytes.find_first_not_of(form.IsWide() ? std::string_view(" \t\r\n\0", 5)
                                              : std::string_view(" \t\r\n")) ==
        std::string::npos) {
        return {TLanguageFileDamage::Empty, {}};
    }
    if (form.IsWide()) {
        return {TLanguageFileDamage::Wide, form.Name()};
    }
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') {
            return {TLanguageFileDamage::NotText, {}};
        }
    }
    // A file cut short ends inside a line: a last line without its line end
    // that is neither a section nor a comment, a key cut inside its name or
    // inside its value alike (the program writes every line with its end);
    // or inside its last line end: a CR alone at the end of a file whose
    // lines end in CR LF.
    if (bytes.back() == '\r' && bytes.find("\r\n") != std::string::npos) {
        return {TLanguageFileDamage::CutShort, {}};
    }
    const std::size_t end = bytes.find_last_not_of("\r\n");
    if (end + 1 == bytes.size()) {
        const std::size_t start = bytes.find_last_of("\r\n") + 1;
        const std::string_view last = Platform::Ini::Trim(std::string_view(bytes).substr(start));
        const bool section = !last.empty() && last.front() == '[' && last.back() == ']';
        const bool comment = !last.empty() && (last.front() == ';' || last.front() == '#');
        if (!last.empty() && !section && !comment) {
            return {TLanguageFileDamage::CutShort, {}};
        }
    }
    return {TLanguageFileDamage::None, {}};
}

std::string LanguageFileDamage(const std::string& fileName) {
    const TLanguageFileCheck check = CheckLanguageFile(fileName);
    switch (check.Damage) {
    case TLanguageFileDamage::None:
        break;
    case TLanguageFileDamage::Unreadable:
        return "it cannot be read";
    case TLanguageFileDamage::Empty:
        return "it is empty";
    case TLanguageFileDamage::Wide:
        return "it is written in " + check.Form;
    case TLanguageFileDamage::NotText:
        return "it is no text file";
    case TLanguageFileDamage::CutShort:
        return "it is cut short";
    }
    return {};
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
    // Both tables read the same file: a damaged one is said once, and
    // neither takes anything from it.
    if (const std::string damage = LanguageFileDamage(fileName); !damage.empty()) {
        ReportTextOnce("damaged language file " + fileName,
                       "the language file " + fileName + " is damaged (" + damage +
                           "); the built-in texts are used");
        return true;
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
    // The parsed file, held while its keys are read.
    const std::shared_ptr<const Platform::Ini::TProfile> file =
        reading ? Platform::Ini::SharedProfile(fileName) : nullptr;
    visitTexts([&](const TStringEntry& entry, std::string& text) {
        if (!reading) {
            std::string value = ProfileValueOf(text);
            ReadWriteProfileKey(false, fileName, entry.section, PaddedKeyName(entry.key), value);
            return;
        }
        // A key the file does not hold keeps its text whole: the profile
        // functions would hand back the default cut to their buffer and
        // without its trailing blanks.
        if (!file || !file->Get(entry.section, entry.key)) {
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
