#pragma once
// The program's command line: a project document to open at start-up and the
// command files to run at the first idle moment.

#include <string>
#include <vector>

namespace App {

// Whether the path's extension, in any case, is ".vsm".
bool IsDocumentPath(const std::string& path);

// The command-file paths of the batch requests, in argument order: every
// argument "/bat=PATH" (the name compared case-sensitively, split at the first
// "=" so that the path may hold one) and every "--bat PATH" pair. "/bat"
// without a path is not a request.
std::vector<std::string> BatchRequests(const std::vector<std::string>& arguments);

} // namespace App
