#pragma once
// What the generated string tables (Dovuvaz_VesmiraIni, Dovuvaz_resourcestringIni)
// share: their catalogue entries and the reading and writing of their keys.

#include <cstddef>
#include <functional>
#include <string>

namespace Localisation {

// One text of a table as its catalogue gives it.
struct TStringEntry {
    const char* section;   // section name as in the files ("Message")
    const char* key;       // key name ("FailToAccess")
    const char* text;      // built-in default, UTF-8; "\n" pairs stay two characters
    const char* signature; // argument types of a format text ("dd"), "" for none
};

struct TSectionEntry {
    const char* name;
    std::size_t first; // index of its first key in the catalogue
    std::size_t count;
};

using TTextVisitor = std::function<void(const TStringEntry&, std::string&)>;
using TConstTextVisitor = std::function<void(const TStringEntry&, const std::string&)>;

// Key names shorter than this are filled with blanks when passed to the
// profile functions, as the tables always did; lookups ignore the blanks.
constexpr std::size_t kPaddedKeyLength = 17;
std::string PaddedKeyName(const std::string& key);

// The text as a profile value that reads back unchanged: quoted when blanks at
// its ends or a pair of enclosing quotes would otherwise be lost.
std::string ProfileValueOf(const std::string& text);

// What is wrong with a language file: it cannot be read, is empty, is
// written in UTF-16 or UTF-32 (Form names which), holds control bytes (no
// text file), or ends inside a line that is no section or comment, or between
// the CR and LF of its last line end (cut short); None when it is whole.
enum class TLanguageFileDamage { None, Unreadable, Empty, Wide, NotText, CutShort };
struct TLanguageFileCheck {
    TLanguageFileDamage Damage = TLanguageFileDamage::None;
    std::string Form;
};
TLanguageFileCheck CheckLanguageFile(const std::string& fileName);
// The same in the words of standard error, which says it before the string
// tables are read; empty when the file is whole.
std::string LanguageFileDamage(const std::string& fileName);

// The Load step of both tables: an empty name means the default file; the name
// is remembered whether or not the file exists; the file is read only when it
// exists and is not damaged (LanguageFileDamage): a damaged one is reported
// once, naming it, and every text keeps its built-in text. Returns whether it
// exists.
bool LoadTable(std::string fileName, const std::string& defaultFileName,
               std::string& rememberedName,
               const std::function<void(const std::string&)>& readFile);

// Reads or writes every key that visitTexts visits, in its order. When reading,
// a key the file does not hold keeps its text as it is, and a format text
// whose replacement does not carry the placeholders of its default keeps its
// previous text, and the key is reported once. Writing
// collects all keys into one write of the file. Returns false only when the
// file could not be written.
bool ReadWriteTexts(const std::string& fileName, bool reading,
                    const std::function<void(const TTextVisitor&)>& visitTexts);

} // namespace Localisation

// Reads (reading true) the key into text, or writes text under the key; the
// key access of both string tables. Returns true.
bool ReadWriteProfileKey(bool reading, const std::string& fileName, std::string section,
                         std::string key, std::string& text);
