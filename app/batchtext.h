#pragma once
// The post-processing commands of batch command files: they edit the text
// files a run wrote (CSV results) line by line. Lines are kept as the bytes of
// their code page and written back with CR LF after every line. A file that
// cannot be read or written ends the run (TBatchFailure) before anything is
// written; an input is deleted only after the output it went into was written.

#include "app/batchscript.h"

#include <string>
#include <vector>

namespace App::BatchText {

// The file's bytes; a TBatchFailure when it is no readable file.
std::string LoadBytes(const std::string& path);
// The file's lines; a TBatchFailure when it is no readable file.
std::vector<std::string> LoadLines(const std::string& path);
// Replaces the file by the lines (temporary file renamed over it).
void SaveLines(const std::string& path, const std::vector<std::string>& lines);

// Removes the first line; an empty file fails.
void DeleteTopLine(const std::string& path);
// Removes lines First to Last (1-based, inclusive). Last below First removes
// nothing and rewrites the file; lines outside the file fail.
void DeleteSomeLines(const TBatchRange& lines, const std::string& path);
// The lines of the inputs in order, saved as the output; then the inputs are
// deleted, except one that is the output itself.
void CatText(const std::string& output, const std::vector<std::string>& inputs);
// Renames or moves the file; never replaces an existing target. A file that
// does not move fails (a source that is no file, a target folder that does
// not exist, a target that exists, a move the system refuses), the source
// left where it was.
void MoveFile(const std::string& from, const std::string& to);

// Input lines the azimuth-by-tilt table reads: 24 blocks of 30.
inline constexpr int kTableInputLines = 720;
// The azimuth-by-tilt summary of a yield study's CSV lines: four lines of the
// input's header values, the fixed header, then one row per block of 30 lines
// (the azimuth label and the five tilts' yields). Fewer lines than the table
// reads, or a line without the field read, fail.
std::vector<std::string> BuildOrientationTable(const std::vector<std::string>& input);
// The table of the input saved as the output; then the input is deleted
// unless it is the output.
void CreateTable(const std::string& output, const std::string& input);

} // namespace App::BatchText
