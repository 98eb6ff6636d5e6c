// Writes the language files of data/Lang from the texts of every form and
// string table and the translations of localisation/lang:
//
//   makelangfiles dump LOCALE FILE  the built-in texts of the edition, as the
//                                   write mode lists them
//   makelangfiles write SOURCES OUT
//        OUT/default.ini   English (CP1252): english.txt applied to every text
//                          of the Western edition
//        OUT/japanese.ini  the built-in texts of the Japanese edition, with
//                          japanese.txt applied to the captions the forms are
//                          designed with in English
// Neither file holds the texts that the code chooses by edition (they differ
// between the two editions' built-in texts): each edition keeps its own.
//
// A translation file holds one translation a line, "key<TAB>text" for a key of
// the section named by the "[Section]" line above it, or "source<TAB>text"
// below a "[*]" line for every key whose built-in text is the source; "#"
// starts a comment. A key without its own line takes the translation of
// another key with the same built-in text. A text without translation, a
// translation outside the code page and one whose placeholders differ from the
// source's stop the tool with a list.
#include "app/tools/formcatalogue.h"
#include "localisation/formattext.h"
#include "localisation/stringtable.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/ini.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

struct TTranslations {
    std::map<std::string, std::string> texts;
    std::map<std::pair<std::string, std::string>, std::string> keys;
    std::map<std::string, std::string> bySource;

    // The translations given by key also translate the same text elsewhere.
    void Index(const Platform::Ini::TProfile& builtIn) {
        for (const auto& [name, text] : keys) {
            if (auto source = builtIn.Get(name.first, name.second); source && !source->empty()) {
                bySource.emplace(*source, text);
            }
        }
    }
    std::optional<std::string> Find(const std::string& section, const std::string& key,
                                    const std::string& source) const {
        // A control that opens without a text (a list filled by the form's
        // code) has none in either file.
        if (source.empty()) {
            return source;
        }
        if (auto k = keys.find({section, key}); k != keys.end()) {
            return k->second;
        }
        if (auto t = texts.find(source); t != texts.end()) {
            return t->second;
        }
        if (auto t = bySource.find(source); t != bySource.end()) {
            return t->second;
        }
        return std::nullopt;
    }
};

bool ReadTranslations(const std::string& path, TTranslations& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "makelangfiles: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line, section;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || section.empty()) {
            std::fprintf(stderr, "%s:%d: not \"key<TAB>text\" below a section\n", path.c_str(),
                         number);
            return false;
        }
        std::string name = line.substr(0, tab);
        std::string text = line.substr(tab + 1);
        if (section == "*") {
            out.texts[std::move(name)] = std::move(text);
        } else if (!out.keys.emplace(std::make_pair(section, name), std::move(text)).second) {
            std::fprintf(stderr, "%s:%d: [%s] %s given twice\n", path.c_str(), number,
                         section.c_str(), name.c_str());
            return false;
        }
    }
    return true;
}

// Japanese script: kana, CJK ideographs, full-width forms and CJK punctuation.
bool HasJapanese(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Platform::Codec::Utf8SequenceLength(text, i);
        if (n == 3) {
            const unsigned c =
                ((text[i] & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
            if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
                (c >= 0xFF00 && c <= 0xFFEF)) {
                return true;
            }
        }
        i += n;
    }
    return false;
}

int Write(const Platform::Ini::TProfile& builtIn, const Platform::Ini::TProfile& japaneseBuiltIn,
          const std::string& sources, const std::string& out) {
    TTranslations english, japanese;
    if (!ReadTranslations(sources + "/english.txt", english) ||
        !ReadTranslations(sources + "/japanese.txt", japanese)) {
        return 1;
    }
    // The Japanese file names each of its keys: an English built-in text of one
    // form may well stay English in another place.
    english.Index(builtIn);
    Platform::Ini::TProfile en, ja;
    std::set<std::string> missing;
    int faults = 0;
    for (const std::string& section : builtIn.SectionNames()) {
        for (const std::string& key : builtIn.KeyNames(section)) {
            const std::string source = builtIn.Get(section, key).value_or("");
            std::string english_text = source;
            if (auto t = english.Find(section, key, source)) {
                english_text = *t;
            } else if (HasJapanese(source)) {
                missing.insert(source);
                continue;
            }
            // A text the code chooses by edition (the items of a list that differs
            // between the editions) stays the edition's own in either file.
            if (japaneseBuiltIn.Get(section, key) != source) {
                continue;
            }
            std::string japanese_text = japanese.Find(section, key, source).value_or(source);
            const std::string signature = Localisation::FormatSignature(source);
            for (const std::string* text : {&english_text, &japanese_text}) {
                if (Localisation::FormatSignature(*text) != signature) {
                    std::fprintf(stderr, "[%s] %s: placeholders of \"%s\" differ from \"%s\"\n",
                                 section.c_str(), key.c_str(), text->c_str(), source.c_str());
                    ++faults;
                }
            }
            if (HasJapanese(english_text) ||
                Platform::Codec::ToUtf8(
                    Platform::Codec::FromUtf8(english_text, Platform::Codec::TCodePage::Cp1252),
                    Platform::Codec::TCodePage::Cp1252) != english_text) {
                std::fprintf(stderr, "[%s] %s: \"%s\" is not English in CP1252\n", section.c_str(),
                             key.c_str(), english_text.c_str());
                ++faults;
            }
            en.Set(section, key, Localisation::ProfileValueOf(english_text));
            ja.Set(section, key, Localisation::ProfileValueOf(japanese_text));
        }
    }
    for (const std::string& text : missing) {
        std::printf("%s\n", text.c_str());
    }
    if (!missing.empty() || faults > 0) {
        std::fprintf(stderr, "makelangfiles: %zu texts without translation, %d faults\n",
                     missing.size(), faults);
        return 1;
    }
    // The English file in the edition's code page; the Japanese one cannot be
    // held by it and is written in UTF-8 with a byte-order mark, which every
    // edition reads.
    Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp1252);
    if (!en.Save(out + "/default.ini") || !ja.Save(out + "/japanese.ini")) {
        std::fprintf(stderr, "makelangfiles: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}

// The file is written in the edition's code page and read back in it.
bool DumpEdition(const std::string& locale, const std::string& file,
                 Platform::Ini::TProfile* texts = nullptr) {
    App::TCatalogueWorld world(std::string(VSM_DATA_DIR) + "/samples/house.vsm", locale);
    if (!App::DumpEveryText(world.Core(), world.Window(), file)) {
        std::fprintf(stderr, "makelangfiles: cannot write %s\n", file.c_str());
        return false;
    }
    if (texts) {
        texts->Load(file);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "dump" && argc == 4) || (mode == "write" && argc == 4))) {
        std::fprintf(stderr, "usage: makelangfiles dump LOCALE FILE | makelangfiles write "
                             "SOURCES OUT\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // The map browser's page view cannot run its sandbox as root.
    if (::geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (mode == "dump") {
        return DumpEdition(argv[2], argv[3]) ? 0 : 1;
    }
    const std::string scratch = std::string(argv[3]) + "/.makelangfiles";
    Platform::Files::ForceDirectories(scratch);
    const std::string western = scratch + "/western.ini", japanese = scratch + "/japanese.ini";
    std::remove(western.c_str());
    std::remove(japanese.c_str());
    Platform::Ini::TProfile westernTexts, japaneseTexts;
    if (!DumpEdition("USA", western, &westernTexts) ||
        !DumpEdition("JPN", japanese, &japaneseTexts)) {
        return 1;
    }
    const int result = Write(westernTexts, japaneseTexts, argv[2], argv[3]);
    std::remove(western.c_str());
    std::remove(japanese.c_str());
    std::remove(scratch.c_str());
    return result;
}
