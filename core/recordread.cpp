#include "core/recordread.h"

bool ReadRecordChecked(HBINFILE file, const TSectionHandler& handler, bool* complete) {
    // Each block is judged by its own reads: the flag an earlier damaged block
    // left is set aside while this one is read, and kept for the caller.
    const bool failedBefore = BinFailed(file);
    BinClearError(file);
    const TReadResult result = ReadRecord(file, handler);
    const bool sound = result != TReadResult::BadLength && !BinFailed(file);
    if (failedBefore) {
        BinSetError(file);
    }
    if (complete) {
        *complete = result == TReadResult::Ok;
    }
    return sound;
}

TReadResult ReadSoundRecord(HBINFILE file, const TSoundSectionHandler& handler) {
    bool damaged = false;
    const TReadResult result = ReadRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        damaged = !handler(in, tag, length) || damaged;
    });
    if (damaged || result == TReadResult::BadLength) {
        BinSetError(file);
        return TReadResult::BadLength;
    }
    return result;
}
