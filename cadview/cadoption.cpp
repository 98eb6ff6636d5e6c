/*
 * Saves the mouse options as tagged sections and reads them back all or nothing. Read lets
 * ReadSoundRecord call ReadTag for the sections it finds, and ReadTag fills a scratch copy. The
 * tag numbers are part of the stored format, so changing one would make saved settings unreadable.
 */
#include "cadview/cadoption.h"

#include "core/recordread.h"

namespace Cad {

namespace {
constexpr int32_t kTagSnapRange = 2;
constexpr int32_t kTagVertexSnap = 3;
constexpr int32_t kTagObjectDrag = 4;
constexpr int32_t kTagShowHint = 5;
constexpr int32_t kTagIntervalSnap = 6;
} // namespace

void TCadOption::Write(HBINFILE file) const {
    TWriteRecord record(file);
    record.Begin(kTagSnapRange);
    BinWriteInt(file, SnapRange);
    record.Next(kTagVertexSnap);
    BinWriteInt(file, VertexSnap ? 1 : 0);
    record.Next(kTagObjectDrag);
    BinWriteInt(file, ObjectDrag ? 1 : 0);
    record.Next(kTagShowHint);
    BinWriteInt(file, ShowHint ? 1 : 0);
    record.Next(kTagIntervalSnap);
    IntervalSnap.Write(file);
    record.End();
}

bool TCadOption::ReadTag(HBINFILE file, int32_t tag, int32_t) {
    switch (tag) {
    case kTagSnapRange:
        SnapRange = BinReadIntOr(file, SnapRange);
        return true;
    case kTagVertexSnap:
    case kTagObjectDrag:
    case kTagShowHint: {
        bool& flag = tag == kTagVertexSnap   ? VertexSnap
                     : tag == kTagObjectDrag ? ObjectDrag
                                             : ShowHint;
        // The present flag serves as the fallback value, and 0 or 1 survives the test against zero
        // unchanged.
        flag = BinReadIntOr(file, flag) != 0;
        return true;
    }
    case kTagIntervalSnap:
        // Only a bad length inside the nested block rejects the whole record.
        return IntervalSnap.Read(file) != TReadResult::BadLength;
    default:
        return true;
    }
}

TReadResult TCadOption::Read(HBINFILE file) {
    // Starting from the present values is what keeps those whose tags are missing.
    TCadOption read(*this);
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        return read.ReadTag(in, tag, length);
    });
    if (result != TReadResult::BadLength) {
        *this = read;
    }
    return result;
}

} // namespace Cad
