#pragma once
// Program, user and temporary folders. Folder results use '/' as separator.
// The product folder is "Vesmira 4.4" for the Japanese edition and
// "Vesmira 4.4E" for every other locale.

#include <string>

// Folder of the running program, with a trailing separator.
std::string GetExeDir();
// <config>/Dravik/Vesmira 4.4[E]/temporary, without a trailing separator; not created.
std::string GetTempDir();
void EnsureTempDir();
// A new file name in the temporary folder; the (empty) file is created so that
// no other process can take the name.
std::string MakeTempFileName();
// Removes the scratch files of earlier runs from the temporary folder: the
// names MakeTempFileName gives ("vsm..."), and those made from them (a
// project's read copies). Only while no other run of the program is running,
// whose files they may be.
void RemoveScratchFiles();
// <documents>/Vesmira 4.4[E], without a trailing separator; not created.
std::string GetDocumentDir();
void EnsureDocumentDir();
// Subfolders of the document folder, created when missing, with a trailing separator.
std::string GetSettingsDir();
std::string GetMeteoDir();
std::string GetTreeTemplatesDir();

// Folder part with its trailing separator and file name; both '/' and '\' separate.
void SplitFilePath(const std::string& path, std::string& folder, std::string& name);
// Replaces the folder part of the path by the program folder.
void MoveIntoAppDir(std::string& path);

// The program folder as the entry point sets it: VESMIRA_DATA_DIR when set,
// else the executable's folder when it holds Env_data, else the installed data
// folder, else the executable's folder. No trailing separator.
std::string FindProgramFolder();
