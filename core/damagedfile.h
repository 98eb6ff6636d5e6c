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

// Why a file that stands at its path could not be read (the errno of
// Platform::Files::ReadFile), in the user's words.
std::string ReadFailureReason(int error);
