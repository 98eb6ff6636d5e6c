#pragma once
// Reading a tagged record into a working copy: the record readers take the
// sections into a copy of their object and keep it only when the block was
// sound, so that a damaged file changes nothing already loaded.

#include "core/sections.h"

// Reads one 32-bit block as ReadRecord does. Returns false for a damaged block:
// a bad length, or a section whose fields ran beyond the end of the file.
// complete (when given) tells whether the end section was passed; a block cut
// off before it is not damaged, it just ends early.
bool ReadRecordChecked(HBINFILE file, const TSectionHandler& handler, bool* complete = nullptr);

// A handler that says whether its section was sound (false: a count out of
// range, a stored length beyond its section).
using TSoundSectionHandler = std::function<bool(HBINFILE file, int32_t tag, int32_t length)>;

// Reads one 32-bit block as ReadRecord does. A bad length or a section its
// handler calls damaged flags the file and gives BadLength, so the caller keeps
// its object unchanged; otherwise Ok, or EndOfFile for a block cut off before
// its end section.
TReadResult ReadSoundRecord(HBINFILE file, const TSoundSectionHandler& handler);
