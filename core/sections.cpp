/*
 * Writes and reads chains of tagged sections whose lengths are known only once the payload is
 * written. A begin call leaves a zero length and hands back its position, and the matching end
 * call seeks back to fill it in. The readers walk from header to header by the stored lengths,
 * checking each against the bytes left before moving on. ReadRecord also confines its handler to
 * the section, while ReadRecord16 leaves that to the handler.
 */
#include "core/sections.h"

namespace {

constexpr int16_t kLongSectionTag = 515;
constexpr int16_t kLongSectionStored = 14470;
constexpr int32_t kLongSectionLength = 80006; // 80006 - 65536 = 14470

// Moves to the next section; false (with the error flag set) when the length is
// negative or the section would end beyond the file.
bool SkipTo(HBINFILE file, int32_t start, int32_t headerSize, int32_t length) {
    // Added in 64 bits, since a start and a length near the 32-bit maximum would wrap and pass the
    // check.
    const int64_t next = static_cast<int64_t>(start) + headerSize + length;
    // BinSize follows a read limit in force, so a nested block is held to the end of its enclosing
    // section.
    if (length < 0 || next > BinSize(file)) {
        BinSetError(file);
        return false;
    }
    BinSeek(file, static_cast<int32_t>(next), BIN_BEGIN);
    return true;
}

} // namespace

void BinBeginSection(HBINFILE file, int32_t tag, int32_t& position) {
    BinWriteLong(file, tag);
    // The position is that of the length field, after the tag; the end call needs exactly this
    // value.
    position = BinTell(file);
    BinWriteLong(file, 0);
}

void BinEndSection(HBINFILE file, int32_t position) {
    const int32_t end = BinTell(file);
    BinSeek(file, position, BIN_BEGIN);
    // The 4 is the length field itself: with the field at 4 and the end at 18, the payload is 10
    // bytes.
    BinWriteLong(file, end - position - 4);
    BinSeek(file, end, BIN_BEGIN);
}

void BinBeginSection16(HBINFILE file, int16_t tag, int32_t& position) {
    BinWriteShort(file, tag);
    position = BinTell(file);
    BinWriteShort(file, 0);
}

void BinEndSection16(HBINFILE file, int32_t position) {
    const int32_t end = BinTell(file);
    BinSeek(file, position, BIN_BEGIN);
    // Only the low 16 bits are kept: a payload of 40000 bytes is stored as -25536.
    BinWriteShort(file, static_cast<int16_t>(static_cast<uint16_t>((end - position - 2) & 0xFFFF)));
    BinSeek(file, end, BIN_BEGIN);
}

void BinWriteEndSection(HBINFILE file) {
    BinWriteLong(file, kEndSectionTag);
    BinWriteLong(file, 0);
}

void TWriteRecord::Begin(int32_t tag) {
    BinBeginSection(file_, tag, position_);
}

void TWriteRecord::Next(int32_t tag) {
    // Needs an earlier Begin: with position_ still 0 the length would be written over the start of
    // the file.
    BinEndSection(file_, position_);
    BinBeginSection(file_, tag, position_);
}

int32_t TWriteRecord::End() {
    // Zero means no open section, as the tag written first puts a length field at 4 or later.
    // Without a Begin, just the end section is written.
    if (position_ != 0) {
        BinEndSection(file_, position_);
        position_ = 0;
    }
    BinWriteEndSection(file_);
    return BinTell(file_);
}

TReadResult ReadRecord(HBINFILE file, const TSectionHandler& handler) {
    int32_t start = BinTell(file);
    while (!BinEof(file)) {
        if (BinRemaining(file) < 8) {
            BinSetError(file);
            return TReadResult::BadLength;
        }
        const int32_t tag = BinReadLong(file);
        const int32_t length = BinReadLong(file);
        if (length < 0 || length > BinRemaining(file)) {
            BinSetError(file);
            return TReadResult::BadLength;
        }
        if (tag == kEndSectionTag) {
            // An end section with a payload is skipped whole, so the file is left after it.
            SkipTo(file, start, 8, length);
            return TReadResult::Ok;
        }
        if (handler) {
            // The file ends at the section's end for the handler. A section
            // shorter than the handler reads is no damage: the record stands,
            // and fields read with the section field reads keep their values.
            const bool failedBefore = BinFailed(file);
            // The limit lasts to the end of this block, so the failure test below runs under it
            // and SkipTo runs after it is lifted.
            TBinReadLimit section(file, BinTell(file) + length);
            handler(file, tag, length);
            // Only a failure raised by this handler and caused by the section's end is cleared; an
            // earlier one stays for the caller.
            if (!failedBefore && BinFailed(file) && !BinFailedBeyondSection(file)) {
                BinClearError(file);
            }
        }
        // Counted from the header, so it does not matter where the handler stopped: start 100 and
        // length 20 lead to 128.
        if (!SkipTo(file, start, 8, length)) {
            return TReadResult::BadLength;
        }
        start = BinTell(file);
    }
    // Reached when the file ends exactly between two sections, or was already at its end; no error
    // is set.
    return TReadResult::EndOfFile;
}

int32_t SectionLength16(int16_t tag, int16_t length) {
    if (tag == kLongSectionTag && length == kLongSectionStored) {
        return kLongSectionLength;
    }
    return length;
}

bool FindSection16(HBINFILE file, int16_t tag, int32_t* length) {
    int32_t start = BinTell(file);
    while (!BinEof(file)) {
        if (BinRemaining(file) < 4) {
            BinSetError(file);
            return false;
        }
        const int16_t t = BinReadShort(file);
        const int16_t stored = BinReadShort(file);
        const int32_t l = SectionLength16(t, stored);
        // The tag first: the wanted block is found even when its length field
        // cannot hold its size (32 KB or more); its length is then what the
        // stored low 16 bits give, or the rest of the file.
        if (t == tag) {
            if (length) {
                // For a stored -25536 the low bits give 40000; with only 30000 bytes left, the
                // result is 30000.
                const int32_t low = static_cast<uint16_t>(stored);
                *length = l >= 0 && l <= BinRemaining(file)
                              ? l
                              : (low <= BinRemaining(file) ? low : BinRemaining(file));
            }
            return true;
        }
        if (l < 0 || l > BinRemaining(file)) {
            BinSetError(file);
            return false;
        }
        if (!SkipTo(file, start, 4, l)) {
            return false;
        }
        start = BinTell(file);
    }
    // A tag that is not found sets no error, unlike a bad header or length.
    return false;
}

TReadResult ReadRecord16(HBINFILE file, int16_t endTag, const TSectionHandler& handler) {
    int32_t start = BinTell(file);
    while (!BinEof(file)) {
        if (BinRemaining(file) < 4) {
            BinSetError(file);
            return TReadResult::BadLength;
        }
        const int16_t tag = BinReadShort(file);
        const int32_t length = SectionLength16(tag, BinReadShort(file));
        // Tested before the length, so the end tag's length field is neither checked nor skipped
        // over.
        if (tag == endTag) {
            return TReadResult::Ok;
        }
        if (length < 0 || length > BinRemaining(file)) {
            BinSetError(file);
            return TReadResult::BadLength;
        }
        // No read limit is set here, so the handler must keep to the length itself, and a failure
        // it raises stays set.
        if (handler) {
            handler(file, tag, length);
        }
        if (!SkipTo(file, start, 4, length)) {
            return TReadResult::BadLength;
        }
        start = BinTell(file);
    }
    return TReadResult::EndOfFile;
}
