/*
 * Composes the program's folder paths from the platform's folders, the executable's path and the
 * edition, without caching any of them. Asking for the temporary or document folder only builds a
 * text, while the Ensure functions and the subfolder getters also create what they name. Scratch
 * files are made and later removed by the same "vsm" prefix, so the two places must change
 * together.
 */
#include "core/folders.h"

#include "core/programstate.h"
#include "platform/files.h"
#include "platform/locale.h"

#include <cstdlib>
#include <filesystem>

namespace Files = Platform::Files;

namespace {

const char* ProductFolder() { return Platform::IsJapaneseEdition() ? "Vesmira 4.4" : "Vesmira 4.4E"; }

std::string Subfolder(const char* name) {
    std::string path = GetDocumentDir() + "/" + name + "/";
    Files::ForceDirectories(path);
    return path;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string GetExeDir() {
    const std::string exe = Files::ExecutablePath();
    std::string folder = std::filesystem::path(exe).parent_path().string();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string GetTempDir() {
    return Files::ConfigFolder() + "/Dravik/" + ProductFolder() + "/temporary";
}

void EnsureTempDir() { Files::ForceDirectories(GetTempDir()); }

std::string MakeTempFileName() {
    // GetTempDir does not create the folder, so it has to be made before a file can be placed in
    // it.
    EnsureTempDir();
    return Files::CreateUniqueFile(GetTempDir(), "vsm");
}

void RemoveScratchFiles() {
    std::error_code error;
    // With the error code, a folder that does not exist gives an empty range instead of an
    // exception.
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(GetTempDir(), error)) {
        std::error_code typeError;
        const std::string name = entry.path().filename().string();
        // is_regular_file follows links, so links are excluded by a test of their own; subfolders
        // and other names stay.
        if (!entry.is_symlink(typeError) && entry.is_regular_file(typeError) &&
            name.rfind("vsm", 0) == 0) {
            std::filesystem::remove(entry.path(), typeError);
        }
    }
}

std::string GetDocumentDir() { return Files::DocumentsFolder() + "/" + ProductFolder(); }

void EnsureDocumentDir() { Files::ForceDirectories(GetDocumentDir()); }

std::string GetSettingsDir() { return Subfolder("Settings"); }
std::string GetMeteoDir() { return Subfolder("Meteo"); }
std::string GetTreeTemplatesDir() { return Subfolder("TreeTemplates"); }

void SplitFilePath(const std::string& path, std::string& folder, std::string& name) {
    std::size_t cut = path.size();
    // Stops just behind the last separator: "data/a.csv" gives "data/" and "a.csv". Without a
    // separator the folder is empty and the whole path is the name.
    while (cut > 0 && !IsSeparator(path[cut - 1])) {
        --cut;
    }
    folder = path.substr(0, cut);
    name = path.substr(cut);
}

void MoveIntoAppDir(std::string& path) {
    std::string folder;
    std::string name;
    SplitFilePath(path, folder, name);
    path = ProgramFolder() + "/" + name;
}

std::string FindProgramFolder() {
    auto strip = [](std::string f) {
        // The size test keeps a root folder "/" from becoming empty.
        while (f.size() > 1 && f.back() == '/') {
            f.pop_back();
        }
        return f;
    };
    // A variable set to an empty text counts as unset; any other value wins without a test that
    // the folder exists.
    if (const char* dir = std::getenv("VESMIRA_DATA_DIR"); dir && *dir) {
        return strip(dir);
    }
    const std::string exeDir = strip(GetExeDir());
    if (Files::DirectoryExists(exeDir + "/Env_data")) {
        return exeDir;
    }
#ifdef VSM_INSTALL_DATADIR
    if (Files::DirectoryExists(VSM_INSTALL_DATADIR)) {
        return strip(VSM_INSTALL_DATADIR);
    }
#endif
    return exeDir;
}
