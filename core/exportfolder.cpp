/*
 * Walks a chain of candidate folders and returns the first usable one, ending with the plain
 * documents folder. Two callbacks kept in one function-local static supply the remembered folder
 * and the document path afresh at each call, so the answer follows their current state. Candidates
 * before the last go through one check that turns an unusable folder into an empty text, and an
 * empty text moves the search on.
 */
#include "core/exportfolder.h"

#include "core/folders.h"
#include "core/programstate.h"
#include "platform/files.h"

#include <filesystem>
#include <system_error>

namespace Common {

namespace {

namespace fs = std::filesystem;

TExportFolderSources& Sources() {
    static TExportFolderSources sources;
    return sources;
}

// Calling an empty std::function throws, so an unset source counts as an empty answer.
std::string Call(const std::function<std::string()>& source) {
    return source ? source() : std::string();
}

std::string Native(std::string path) {
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

bool InsideProgramFolder(const fs::path& folder) {
    if (ProgramFolder().empty()) {
        return false;
    }
    std::error_code error;
    // Resolves links and ".." on both sides, so a link that leads into the program folder is
    // recognised.
    const fs::path program = fs::weakly_canonical(fs::path(ProgramFolder()), error);
    if (error) {
        return false;
    }
    const fs::path candidate = fs::weakly_canonical(folder, error);
    if (error) {
        return false;
    }
    std::string inside = program.string();
    while (inside.size() > 1 && inside.back() == '/') {
        inside.pop_back();
    }
    const std::string text = candidate.string();
    // The added slash keeps siblings apart: with /opt/app as program folder, /opt/app/data is
    // inside and /opt/application is not.
    return text == inside || text.rfind(inside + "/", 0) == 0;
}

// The folder when it exists and lies outside the program folder, else "".
std::string Usable(const std::string& folder) {
    if (folder.empty()) {
        return {};
    }
    const fs::path path(Native(folder));
    std::error_code error;
    if (!fs::is_directory(path, error) || InsideProgramFolder(path)) {
        return {};
    }
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

} // namespace

void SetExportFolderSources(TExportFolderSources sources) {
    Sources() = std::move(sources);
}

std::string ExportStartFolder() {
    return ExportStartFolder(Call(Sources().Remembered));
}

std::string ExportStartFolder(const std::string& remembered) {
    if (std::string folder = Usable(remembered); !folder.empty()) {
        return folder;
    }
    const std::string document = Native(Call(Sources().DocumentPath));
    if (!document.empty()) {
        if (std::string folder = Usable(fs::path(document).parent_path().string());
            !folder.empty()) {
            return folder;
        }
    }
    if (std::string folder = Usable(GetDocumentDir()); !folder.empty()) {
        return folder;
    }
    // The last resort is returned without the check.
    return Platform::Files::DocumentsFolder();
}

} // namespace Common
