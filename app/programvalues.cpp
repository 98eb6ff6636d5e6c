/*
 * Keeps one set of program values for the whole process, fills it at start-up and offers path
 * helpers. InitProgramValues has to run before the folders, version or caption are read, since
 * they are empty until then. IsInProgramFolder compares paths only after links have been followed
 * on both sides.
 */
#include "app/programvalues.h"

#include "core/folders.h"
#include "core/programstate.h"
#include "core/version.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace App {

// Built on the first call, so it does not depend on the initialisation order of other globals.
// ResetProgramValues assigns into the same object, so references held elsewhere stay valid.
TProgramValues& ProgramValues() {
    static TProgramValues values;
    return values;
}

void ResetProgramValues() {
    ProgramValues() = TProgramValues();
}

std::array<int32_t, 4> SplitVersionText(const std::string& text) {
    std::array<int32_t, 4> numbers{};
    std::size_t pos = 0;
    for (std::size_t part = 0; part < numbers.size(); ++part) {
        std::size_t end = text.size();
        if (part + 1 < numbers.size()) {
            end = std::min(text.find('.', pos), std::min<std::size_t>(text.size(), 20));
            // The 20-character limit can lie before pos; raising end to pos then makes an empty
            // part with value 0 instead of stepping backwards.
            end = std::max(end, pos);
        }
        int32_t value = 0;
        // Nine digits make at most 999999999, which fits int32_t. Reading stops at the first other
        // character, so "4b7" gives 4.
        for (std::size_t i = pos;
             i < end && i < pos + 9 && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            value = value * 10 + (text[i] - '0');
        }
        numbers[part] = value;
        pos = end < text.size() ? end + 1 : text.size();
    }
    return numbers;
}

int32_t EditionCodeFor(const std::array<int32_t, 4>& numbers) {
    return numbers[3] == 22 ? 19 : 0;
}

void InitProgramValues() {
    TProgramValues& values = ProgramValues();
    const std::string documents = GetDocumentDir();
    values.DocumentFolder = documents;
    values.ExportFolder = documents;
    values.ModuleImportFolder = documents;
    // Cut to 19 characters, which keeps it below the limit in SplitVersionText. The numbers, the
    // caption and EditionCode all derive from this text, so it is set first.
    values.VersionText = GetFileVersion().substr(0, 19);
    values.VersionNumbers = SplitVersionText(values.VersionText);
    values.ProductCaption = "Vesmira " + values.VersionText;
    EditionCode = EditionCodeFor(values.VersionNumbers);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder gives the bare name, which stays relative instead of becoming a path from
    // the root.
    if (folder.empty()) {
        return name;
    }
    if (folder.back() == '/' || folder.back() == '\\') {
        return folder + name;
    }
    return folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
    std::string folder;
    std::string name;
    SplitFilePath(path, folder, name);
    // Stops at one character so that the root "/" is not stripped to nothing.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder;
}

namespace {

// Works on the text alone and follows no links; on an error the path comes back unchanged.
std::string NormalAbsolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

} // namespace

// Where the path really leads: the file a link at it leads to (made yet or
// not) in its folder with every link on the way followed, so a sample reached
// through a linked folder or a link of the user's is the sample all the same.
std::string ReachedPath(const std::string& path) {
    const Platform::Files::TWriteTarget target = Platform::Files::ResolveWriteTarget(path);
    const std::string absolute = NormalAbsolute(target.Path.empty() ? path : target.Path);
    std::error_code error;
    // Follows links in the part that exists and only tidies the rest, so a file not yet made has a
    // result too.
    const std::filesystem::path reached = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute : reached.lexically_normal().string();
}

bool IsInProgramFolder(const std::string& path) {
    if (ProgramFolder().empty() || path.empty()) {
        return false;
    }
    const std::string folder = ReachedPath(ProgramFolder());
    const std::string absolute = ReachedPath(path);
    // The separator check keeps "/opt/app2/x" out of "/opt/app". The folder itself does not count
    // as inside.
    return !folder.empty() && absolute.size() > folder.size() &&
           absolute.compare(0, folder.size(), folder) == 0 &&
           (folder.back() == '/' || absolute[folder.size()] == '/');
}

std::string ReplaceExtension(const std::string& path, const std::string& extension) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder, so "a.b/file" gets the extension
    // appended, while "x.tar.gz" loses only ".gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + extension;
    }
    return path.substr(0, dot) + extension;
}

} // namespace App
