/*
 * Classifies start-up arguments by their text alone, without looking at the disk: one function
 * recognises a document by its extension, the other collects command files.
 */
#include "app/commandline.h"

#include <cctype>

namespace App {

bool IsDocumentPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    // A dot left of the last separator belongs to a folder: in "a.vsm/plan" the dot at 1 precedes
    // the slash at 5, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return false;
    }
    std::string extension = path.substr(dot);
    for (char& c : extension) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return extension == ".VSM";
}

std::vector<std::string> BatchRequests(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--bat") {
            if (i + 1 < arguments.size()) {
                // Advancing i consumes the path, so it is not examined as an argument itself.
                files.push_back(arguments[++i]);
            }
            continue;
        }
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos && argument.compare(0, equals, "/bat") == 0 &&
            equals + 1 < argument.size()) {
            files.push_back(argument.substr(equals + 1));
        }
    }
    return files;
}

} // namespace App
