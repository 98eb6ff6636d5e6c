#include "core/recordread.h"

bool ReadRecordChecked(HBINFILE file, const TSectionHandler& handler, bool* complete) {
    const bool failedBefore = BinFailed(file);
    const TReadResult result = ReadRecord(file, handler);
    if (complete) {
        *complete = result == TReadResult::Ok;
    }
    if (result == TReadResult::BadLength) {
        return false;
    }
    return failedBefore || !BinFailed(file);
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
