#pragma once
// A program file that the program reads and later writes anew (its settings,
// the user's module and inverter databases) and that was found damaged: its
// bytes are kept beside it before anything is written over them, and the
// message that names the damage says where.

#include <string>

// Keeps the file as "<name>.damaged" (Platform::Files::KeepDamagedFile) and
// gives the line the message adds: where the copy is, or that none could be
// made.
std::string DamagedFileNote(const std::string& path);

// Keeps a file that was not read whole as "<name>.damaged" before it is
// written anew, and says so: where the copy is (as information, or as an
// error where the caller's other words on the file are errors), or that no
// copy could be made and the file is left (an error). False when nothing may
// be written.
bool KeepBeforeWritingAnew(const std::string& path, bool keptAsError = false);

// Whether a file found damaged may be written anew now: true unless
// DamagedFileNote could not keep its copy. That copy is tried again here, and
// while it cannot be made nothing may write the file: what was not read whole
// is never written over without its copy.
bool DamagedFileMayBeWritten(const std::string& path);
// A later reading found the file whole: what was found of it before is past.
void DamagedFileReadWhole(const std::string& path);

// Whether a text ends inside a line: the program writes every line of its
// text files with its line end, so a text whose last line has none (in any
// of the forms the text reader takes) was cut short there.
bool TextEndsInsideALine(const std::string& bytes);

// Why a file that stands at its path could not be read (the errno of
// Platform::Files::ReadFile), in the user's words.
std::string ReadFailureReason(int error);
