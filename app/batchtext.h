#pragma once
// The post-processing commands of batch command files: they edit the text
// files a run wrote (CSV results) line by line. Files are read as editors
// write them (Platform::TextFile: any line end, a UTF-8 mark, UTF-8 or the
// edition's code page); lines are kept as the bytes of their form and written
// back in it, its mark included, with CR LF after every line. A file in a
// form these commands cannot write back whole (UTF-16, UTF-32), inputs of
// different forms, and a file that cannot be read or written end the run
// (TBatchFailure) before anything is written; an input is deleted only after
// the output it went into was written.

#include "app/batchscript.h"
#include "platform/textfile.h"

#include <string>
#include <vector>

namespace App::BatchText {

// The file's bytes; a TBatchFailure when it is no readable file.
std::string LoadBytes(const std::string& path);

// A text file's lines as the bytes of its form.
struct TTextLines {
    Platform::TextFile::TForm Form;
    // No byte past ASCII and no mark: the lines are the same in every form.
    bool Ascii = true;
    std::vector<std::string> Lines;
};
// The file's lines; a TBatchFailure when it is no readable file or is in a
// wide form.
TTextLines LoadLines(const std::string& path);
// Replaces the file by the lines in their form (temporary file renamed over it).
void SaveLines(const std::string& path, const TTextLines& text);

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
// header is the fixed header's first field, in the edition's words.
std::vector<std::string> BuildOrientationTable(const std::vector<std::string>& input,
                                               const std::string& header);
// The table of the input saved as the output, in the input's form (an input
// of ASCII alone: in the edition's code page, as the program writes its CSV
// files); then the input is deleted unless it is the output.
void CreateTable(const std::string& output, const std::string& input);

} // namespace App::BatchText
