#pragma once
// Tagged sections: the framing of every binary data file. A section is a tag, a
// length patched in after the payload, and the payload, which may hold a nested
// block. A 32-bit block ends with the end section (tag 1, length 0). The 16-bit
// variant has 2-byte tags and lengths and no common end tag.

#include "core/binfile.h"

#include <cstdint>
#include <functional>

constexpr int32_t kEndSectionTag = 1;

void BinBeginSection(HBINFILE file, int32_t tag, int32_t& position);
void BinEndSection(HBINFILE file, int32_t position);
void BinBeginSection16(HBINFILE file, int16_t tag, int32_t& position);
void BinEndSection16(HBINFILE file, int32_t position);
// The end section of a 32-bit block.
void BinWriteEndSection(HBINFILE file);

// Writer of a chain of 32-bit sections.
class TWriteRecord {
public:
    explicit TWriteRecord(HBINFILE file) : file_(file) {}
    void Begin(int32_t tag);
    void Next(int32_t tag);
    // Closes the open section, writes the end section, returns the position after it.
    int32_t End();

private:
    HBINFILE file_;
    int32_t position_ = 0;
};

// Called with the file at the start of the section's payload; may read any
// part of the payload: the reader moves to the next section by the length.
using TSectionHandler = std::function<void(HBINFILE file, int32_t tag, int32_t length)>;

enum class TReadResult {
    Ok,        // the end section was passed
    EndOfFile, // the file ended before the end section
    BadLength, // a length was negative or pointed beyond the end of the file
};

// Reads one 32-bit block from the current position: calls the handler for every
// section but the end section, with the file ending at that section's end for
// every read, so no handler can run into the next section. A bad length stops the read (sections
// already handled stay read) and sets the file's error flag.
TReadResult ReadRecord(HBINFILE file, const TSectionHandler& handler);

// The payload length of a 16-bit section header: the signed 16-bit length, with
// the one exception that every reader applies (tag 515 with 14470 means 80006).
int32_t SectionLength16(int16_t tag, int16_t length);

// Searches a 16-bit file from the current position for the section of the
// given tag, skipping others by their length. On success the file is at the
// start of its payload and length holds the payload length (for a block of
// 32 KB or more, whose stored length reads negative, the low 16 bits taken
// unsigned, or the rest of the file when that does not fit).
bool FindSection16(HBINFILE file, int16_t tag, int32_t* length = nullptr);

// Reads nested 16-bit sections until the format's end tag (the handler is not
// called for it; the file is left after its header) or the end of the file.
TReadResult ReadRecord16(HBINFILE file, int16_t endTag, const TSectionHandler& handler);
