#include "roofplan/faceitemrecord.h"

#include "core/sections.h"

namespace FaceItem {

bool ReadBoxRecord(HBINFILE file, int32_t& kind, int32_t& faceIndex, TPoint2& a, TPoint2& b,
                   const std::function<void(HBINFILE in, int32_t tag)>& own) {
    const TReadResult result = ReadRecord(file, [&](HBINFILE in, int32_t tag, int32_t) {
        if (tag == 2) {
            ReadPlacement(in, kind, faceIndex);
        } else if (tag == 3) {
            ReadCorners(in, a, b);
        } else {
            own(in, tag);
        }
    });
    return result != TReadResult::BadLength;
}

int32_t WriteBoxRecord(HBINFILE file, int32_t kind, int32_t faceIndex, const TPoint2& a,
                       const TPoint2& b, const std::function<void(TWriteRecord& record)>& own) {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    WritePlacement(file, kind, faceIndex);
    record.Next(3);
    WriteCorners(file, a, b);
    own(record);
    return record.End() - start;
}

void ReadPlacement(HBINFILE in, int32_t& kind, int32_t& faceIndex) {
    kind = BinReadIntOr(in, kind);
    faceIndex = BinReadIntOr(in, faceIndex);
}

void WritePlacement(HBINFILE file, int32_t kind, int32_t faceIndex) {
    BinWriteLong(file, kind);
    BinWriteLong(file, faceIndex);
}

void ReadCorners(HBINFILE in, TPoint2& a, TPoint2& b) {
    a.x = BinReadDoubleOr(in, a.x);
    a.y = BinReadDoubleOr(in, a.y);
    b.x = BinReadDoubleOr(in, b.x);
    b.y = BinReadDoubleOr(in, b.y);
}

void WriteCorners(HBINFILE file, const TPoint2& a, const TPoint2& b) {
    BinWriteDouble(file, a.x);
    BinWriteDouble(file, a.y);
    BinWriteDouble(file, b.x);
    BinWriteDouble(file, b.y);
}

} // namespace FaceItem
