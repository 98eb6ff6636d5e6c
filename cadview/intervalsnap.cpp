/*
 * Stores the snap settings as a tagged record and loads them back. Write puts out three sections
 * in a fixed order; Read hands each section to ReadTag on a working copy and takes the copy over
 * only when the record as a whole was sound. The tags and the field order inside each section must
 * stay the same in Write and ReadTag.
 */
#include "cadview/intervalsnap.h"

#include "core/recordread.h"

namespace {
constexpr int32_t kTagIntervalSnapEnabled = 2;
constexpr int32_t kTagIntervalSnapBase = 3;
constexpr int32_t kTagIntervalSnapInterval = 4;
} // namespace

void TIntervalSnapInfo::Write(HBINFILE file) const {
    TWriteRecord record(file);
    record.Begin(kTagIntervalSnapEnabled);
    BinWriteInt(file, enabled_ ? 1 : 0);
    record.Next(kTagIntervalSnapBase);
    BinWriteDouble(file, base_.x);
    BinWriteDouble(file, base_.y);
    record.Next(kTagIntervalSnapInterval);
    BinWriteDouble(file, interval_.x);
    BinWriteDouble(file, interval_.y);
    record.End();
}

bool TIntervalSnapInfo::ReadTag(HBINFILE file, int32_t tag, int32_t) {
    switch (tag) {
    case kTagIntervalSnapEnabled:
        enabled_ = BinReadIntOr(file, enabled_) != 0;
        return true;
    case kTagIntervalSnapBase:
        base_.x = BinReadDoubleOr(file, base_.x);
        base_.y = BinReadDoubleOr(file, base_.y);
        return true;
    case kTagIntervalSnapInterval: {
        // Both values are read before either is judged, so 20 and -5 leave the old pair whole. NaN
        // fails the comparison as well.
        const double x = BinReadDoubleOr(file, interval_.x);
        const double y = BinReadDoubleOr(file, interval_.y);
        // The grid walks by the interval: one that is not positive is refused.
        if (x > 0.0 && y > 0.0) {
            interval_ = TPoint2(x, y);
        }
        return true;
    }
    default:
        return true;
    }
}

TReadResult TIntervalSnapInfo::Read(HBINFILE file) {
    TIntervalSnapInfo read(*this);
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        return read.ReadTag(in, tag, length);
    });
    if (result != TReadResult::BadLength) {
        *this = read;
    }
    return result;
}
