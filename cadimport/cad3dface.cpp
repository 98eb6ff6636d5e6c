/*
 * Resets a face, stores it as a tagged record and exports it to DXF. The corner fields carry no
 * index, so Write and Read depend on one shared order. Read starts from Reset, so a field absent
 * from the record leaves its default.
 */
#include "cadimport/cad3dface.h"

#include "cadimport/dxfentities.h"

void T3Dface::Reset() {
    TItem::Reset();
    for (TPoint3& c : corners_) {
        c.Reset();
    }
    edgeFlags_ = 0;
}

void T3Dface::SetEdgeFlags(int32_t value) {
    if (value <= kMaxEdgeFlags) {
        edgeFlags_ = value;
    }
}

int32_t T3Dface::Write(HBINFILE file) const {
    return WriteItemRecord(file, [&](TWriteRecord& record) {
        for (const TPoint3& c : corners_) {
            record.Next(kTagCorner);
            c.Write(file);
        }
        record.Next(kTagEdgeFlags);
        BinWriteLong(file, edgeFlags_);
    });
}

TReadResult T3Dface::Read(HBINFILE file) {
    Reset();
    int cornersRead = 0;
    return ReadItemRecord(file, [&](HBINFILE f, int32_t tag) {
        switch (tag) {
        case kTagCorner:
            if (cornersRead < kCornerCount) {
                // Corners are placed by arrival: the third corner field fills corners_[2].
                TPoint3& c = corners_[static_cast<std::size_t>(cornersRead++)];
                c.x = BinReadFloatOr(f, c.x);
                c.y = BinReadFloatOr(f, c.y);
                c.z = BinReadFloatOr(f, c.z);
            }
            break;
        case kTagEdgeFlags:
            SetEdgeFlags(BinReadIntOr(f, edgeFlags_));
            break;
        default:
            break;
        }
    });
}

void T3Dface::WriteDxf(HBINFILE file, const DxfSettings& settings) const {
    // The negated test also stops a NaN unit here, before the divisions below.
    if (!(settings.Unit > 0.0)) {
        return;
    }
    const double u = settings.Unit;
    TDXF_ENTITIES_3DFACE entity;
    entity.LayerName = LayerName;
    entity.Color = Color;
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        // With a Unit of 0.001, a stored x of 2.5 goes out as 2500.
        entity.Corners[i] = TPoint3(corners_[i].x / u, corners_[i].y / u, corners_[i].z / u);
    }
    entity.WriteDxf(file, settings);
}
