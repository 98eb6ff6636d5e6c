#pragma once
// Process-wide values of the program that every window reads: the remembered
// folders of the file dialogs, the version and caption, and the constants the
// report library shares. EditionCode itself lives in core/programstate.h.

#include <array>
#include <cstdint>
#include <string>

namespace App {

struct TProgramValues {
    // Folders offered by the document, export and module-import dialogs; no
    // trailing separator.
    std::string DocumentFolder;
    std::string ExportFolder;
    std::string ModuleImportFolder;
    std::string VersionText;
    std::array<int32_t, 4> VersionNumbers{};
    std::string ProductCaption;
    // The command line's developer option --demo-menu: the demonstration's
    // menu items, hidden otherwise, are shown.
    bool DemoItemsShown = false;
};

TProgramValues& ProgramValues();
void ResetProgramValues();

// Relative to the program folder.
inline constexpr const char* kDemoScriptPath = "/demo/demo.set";
// The report library's default report font.
inline constexpr const char* kReportFontName = "ＭＳ ゴシック";

// The four numbers of a version text: the first three parts end at a "." (or
// after 20 characters of the text), the last at the end; each part is its
// leading decimal digits (at most 9), 0 without any.
std::array<int32_t, 4> SplitVersionText(const std::string& text);
// 19 (the OEM edition) when the fourth number is 22, else 0.
int32_t EditionCodeFor(const std::array<int32_t, 4>& numbers);

// The start-up values: the three folders become the user's document folder,
// the version comes from the program's version information, then the caption
// "Vesmira " + version and EditionCode.
void InitProgramValues();

// "folder/name" without doubling a separator that ends the folder.
std::string JoinPath(const std::string& folder, const std::string& name);
// The path's folder without its trailing separator ('/' or '\').
std::string FolderOf(const std::string& path);
// Whether the path is of a file inside the program folder (a bundled
// sample), also when it is reached through a link: such a document is saved
// only under a name of the user's, and nothing is written beside it.
bool IsInProgramFolder(const std::string& path);
// The path with the extension of its file name (from its last '.') replaced;
// a name without one gets the extension appended.
std::string ReplaceExtension(const std::string& path, const std::string& extension);

} // namespace App
