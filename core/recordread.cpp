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
