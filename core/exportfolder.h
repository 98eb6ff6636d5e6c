#pragma once
// The folder where the file dialog of every export and every print to a file
// starts. One rule for all of them: the remembered export folder when it is a
// folder that exists outside the program folder, else the open document's
// folder, else the user's documents folder (the edition's folder there when
// it exists). Never the program folder, which may be a read-only installation.

#include <functional>
#include <string>

namespace Common {

struct TExportFolderSources {
    // The export folder kept in the settings ("" when none).
    std::function<std::string()> Remembered;
    // The open document's file ("" for a new project or none).
    std::function<std::string()> DocumentPath;
};

// Set by the main window; empty sources mean neither is known.
void SetExportFolderSources(TExportFolderSources sources);

// The start folder by the rule above, from the sources.
std::string ExportStartFolder();
// The same rule with the remembered folder given by the caller (a window that
// keeps its own).
std::string ExportStartFolder(const std::string& remembered);

} // namespace Common
