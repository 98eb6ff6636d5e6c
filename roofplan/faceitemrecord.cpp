#include "roofplan/faceitemrecord.h"

namespace FaceItem {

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
