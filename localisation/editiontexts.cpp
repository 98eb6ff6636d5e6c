#include "localisation/editiontexts.h"

#include "localisation/transstring.h"
#include "platform/codec.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace Translation {

namespace editiontexts_detail {

// A line break as the tables write it.
std::string TableForm(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        text.replace(at, 2, "\\n");
    }
    return text;
}

// Per key of the program string table, in catalogue order, every edition's
// text; and every text of each language file (by its path).
struct TEditionTexts {
    std::vector<std::set<std::string>> byKey;
    std::vector<std::pair<std::string, std::set<std::string>>> byFile;
};

std::string PathKey(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return (error ? path : canonical).string();
}

// The language files of the folder, each with its size and time, and the ANSI
// code page the files without a byte-order mark are read in, as one text that
// changes when a file or the code page does.
std::vector<std::filesystem::path> LanguageFiles(const std::string& folder, std::string& stamp) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        std::string extension = path.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".ini" && it->is_regular_file(error)) {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    stamp = folder + "|" + std::to_string(static_cast<int>(Platform::Codec::AnsiCodePage()));
    for (const fs::path& file : files) {
        std::error_code ignored;
        stamp += "|" + file.string() + ":" + std::to_string(fs::file_size(file, ignored)) + ":" +
                 std::to_string(fs::last_write_time(file, ignored).time_since_epoch().count());
    }
    return files;
}

std::shared_ptr<const TEditionTexts> EditionTexts(const std::string& folder) {
    static std::mutex guard;
    static std::string cachedStamp;
    static std::shared_ptr<const TEditionTexts> cached;
    std::string stamp;
    const std::vector<std::filesystem::path> files = LanguageFiles(folder, stamp);
    const std::lock_guard<std::mutex> lock(guard);
    if (cached && stamp == cachedStamp) {
        return cached;
    }
    auto texts = std::make_shared<TEditionTexts>();
    texts->byKey.resize(Dovuvaz_VesmiraIni::TextCount);
    // The built-in texts, then each file's (over the built-in ones).
    const auto catalogue = Dovuvaz_VesmiraIni::Catalogue();
    for (std::size_t i = 0; i < catalogue.size() && i < texts->byKey.size(); ++i) {
        texts->byKey[i].insert(catalogue[i].text);
    }
    for (const std::filesystem::path& file : files) {
        std::set<std::string>& own =
            texts->byFile.emplace_back(PathKey(file), std::set<std::string>{}).second;
        std::size_t i = 0;
        const Dovuvaz_VesmiraIni table(file.string());
        table.VisitTexts([&](const Localisation::TStringEntry&, const std::string& text) {
            if (i < texts->byKey.size()) {
                texts->byKey[i].insert(text);
            }
            ++i;
        });
        // The file's own texts: read over empty ones, so a key it lacks
        // gives none.
        Dovuvaz_VesmiraIni given(file.string());
        given.VisitTexts([](const Localisation::TStringEntry&, std::string& text) { text.clear(); });
        given.Load(file.string());
        std::as_const(given).VisitTexts(
            [&](const Localisation::TStringEntry&, const std::string& text) {
                if (!text.empty()) {
                    own.insert(text);
                }
            });
    }
    cachedStamp = stamp;
    cached = texts;
    return cached;
}

} // namespace editiontexts_detail

std::string ShownStoredText(const std::string& stored, const std::string& current) {
    namespace detail = editiontexts_detail;
    if (stored == current || stored.empty()) {
        return stored;
    }
    const std::string storedForm = detail::TableForm(stored);
    const std::string currentForm = detail::TableForm(current);
    TTransString& translation = TransString();
    const std::shared_ptr<const detail::TEditionTexts> editions =
        detail::EditionTexts(translation.GetDirectoryPath());
    // Without a language file the tables hold the built-in texts alone: no
    // edition is in effect, and every text stays as the file has it. A text
    // of the edition's own language file is in its words already, whichever
    // key gives it (the English edition keeps its "PV Efficiency" although
    // the built-in text of another key is the same).
    if (translation.LanguageFileInEffect().empty()) {
        return stored;
    }
    const std::string inEffect = detail::PathKey(translation.LanguageFileInEffect());
    const auto own = std::find_if(editions->byFile.begin(), editions->byFile.end(),
                                  [&](const auto& file) { return file.first == inEffect; });
    if (own == editions->byFile.end() || own->second.contains(storedForm)) {
        return stored;
    }
    bool found = false;
    std::size_t i = 0;
    std::as_const(*translation.GetVesmiraIni())
        .VisitTexts([&](const Localisation::TStringEntry&, const std::string& text) {
            // The tables hold a line break as "\n" already.
            if (!found && i < editions->byKey.size() && text == currentForm) {
                found = editions->byKey[i].contains(storedForm);
            }
            ++i;
        });
    return found ? current : stored;
}

} // namespace Translation
