// The file record of a plate: its world points and seven attributes as tagged
// sections. View points, edge equations and the other fields are rebuilt by the
// owner after loading.

#include "core/recordread.h"
#include "core/sections.h"
#include "geometry/plate.h"

#include <algorithm>
#include <vector>

namespace {

// A stored capacity or count above this is taken for a damaged record.
constexpr int32_t kMaxStoredCapacity = 1000000;

enum : int32_t {
    kTagCapacity = 2,
    kTagCount = 3,
    kTagPoint = 4,
    kTagKind = 5,
    kTagSerial = 6,
    kTagObjectKind = 7,
    kTagObjectIndex = 8,
    kTagColor = 9,
    kTagShadeColor = 10,
    kTagPlateIndex = 11,
};

} // namespace

void Tplate::Write(HBINFILE file) const {
    TWriteRecord record(file);
    record.Begin(kTagCapacity);
    BinWriteLong(file, capacity_);
    record.Next(kTagCount);
    BinWriteLong(file, count_);
    for (int32_t i = 0; i < count_; ++i) {
        record.Next(kTagPoint);
        points[static_cast<std::size_t>(i)].Write(file);
    }
    const int32_t fields[7][2] = {{kTagKind, kind},
                                  {kTagSerial, serial},
                                  {kTagObjectKind, objectKind},
                                  {kTagObjectIndex, objectIndex},
                                  {kTagColor, static_cast<int32_t>(color)},
                                  {kTagShadeColor, static_cast<int32_t>(shadeColor)},
                                  {kTagPlateIndex, plateIndex}};
    for (const auto& field : fields) {
        record.Next(field[0]);
        BinWriteLong(file, field[1]);
    }
    record.End();
}

bool Tplate::Read(HBINFILE file) {
    // Read into local state first: a damaged record changes nothing.
    int32_t capacity = capacity_;
    bool reallocated = false;
    std::vector<TPoint3> world(points.begin(), points.begin() + capacity_);
    int32_t count = count_;
    int32_t pointsRead = 0;
    int32_t values[7] = {kind,
                         serial,
                         objectKind,
                         objectIndex,
                         static_cast<int32_t>(color),
                         static_cast<int32_t>(shadeColor),
                         plateIndex};
    bool damaged = false;

    const bool sound = ReadRecordChecked(file, [&](HBINFILE f, int32_t tag, int32_t) {
        if (damaged) {
            return;
        }
        switch (tag) {
        case kTagCapacity: {
            const int32_t c = BinReadIntOr(f, 0); // 0: the arrays stay
            if (c < 0 || c > kMaxStoredCapacity) {
                damaged = true;
            } else if (c != 0) {
                // New zeroed arrays: points read before are lost.
                capacity = c;
                world.assign(static_cast<std::size_t>(c), TPoint3(0.0, 0.0, 0.0));
                reallocated = true;
            }
            break;
        }
        case kTagCount:
            count = BinReadIntOr(f, count);
            if (count < 0 || count > kMaxStoredCapacity) {
                damaged = true;
            }
            break;
        case kTagPoint:
            if (pointsRead < capacity) {
                TPoint3& p = world[static_cast<std::size_t>(pointsRead)];
                p.x = BinReadFloatOr(f, p.x);
                p.y = BinReadFloatOr(f, p.y);
                p.z = BinReadFloatOr(f, p.z);
                ++pointsRead;
            }
            break;
        default:
            if (tag >= kTagKind && tag <= kTagPlateIndex) {
                values[tag - kTagKind] = BinReadIntOr(f, values[tag - kTagKind]);
            }
            break;
        }
    });
    // A count beyond the capacity would leave the plate inconsistent.
    if (!sound || damaged || count > capacity) {
        BinSetError(file);
        return false;
    }

    if (reallocated) {
        Allocate(capacity);
    }
    std::copy(world.begin(), world.end(), points.begin());
    SetPointCount(count);
    kind = values[0];
    serial = values[1];
    objectKind = values[2];
    objectIndex = values[3];
    color = static_cast<TColor>(values[4]);
    shadeColor = static_cast<TColor>(values[5]);
    plateIndex = values[6];
    return true;
}
