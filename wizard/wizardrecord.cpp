// Section 15 of the project document: the wizard's persistent inputs as a
// list of tagged sections, two of them holding nested lists.

#include "wizard/calccadwizard.h"

#include "core/sections.h"

#include <algorithm>
#include <cmath>

namespace {

// Saves the wizard's inputs as tagged sections and restores them. Write and Read must agree on the
// tags and on the order and width of the values inside each section. Reading starts from the
// values the wizard already holds: a section that is absent or a value that fails its check leaves
// the current one in place. Roof sides and layout are nested lists, read by the same helper as the
// outer one, so a bad length at either level reaches the result.
void WriteBool(HBINFILE file, bool value) {
    BinWriteLong(file, value ? 1 : 0);
}

// A count or size stored with the inputs: never negative.
int32_t ReadCount(HBINFILE file, int32_t current) {
    const int32_t value = BinReadIntOr(file, current);
    return value >= 0 ? value : current;
}

// NaN and infinity are refused because they would spread through every position and size computed
// from the input.
double ReadFinite(HBINFILE file, double current) {
    const double value = BinReadDoubleOr(file, current);
    return std::isfinite(value) ? value : current;
}

bool ReadBool(HBINFILE file, bool current) {
    return BinReadIntOr(file, current ? 1 : 0) != 0;
}

// Counts of stored elements are bounded by what the section holds.
int32_t BoundedCount(HBINFILE file, int32_t elementBytes) {
    // A damaged count cannot drive the loop past the section: with 40 bytes left and 16 per
    // element, at most 2 are read, and a negative count becomes 0.
    const int32_t n = BinReadIntOr(file, 0);
    return std::clamp(n, 0, BinRemaining(file) / elementBytes);
}

} // namespace

// Returns the number of bytes written, measured from the position at entry.
int32_t TCalcCADWizard::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagEstimate);
    WriteBool(file, estimateByCapacity);
    BinWriteDouble(file, targetCapacity);
    BinWriteDouble(file, targetArea);
    BinWriteLong(file, moduleCount);
    record.Next(kTagMountKind);
    BinWriteLong(file, mountKind);
    record.Next(kTagRoofSides);
    // Precedes the nested list. Read consumes this number without using its value, so removing it
    // here alone would shift everything after it.
    BinWriteLong(file, 1);
    {
        TWriteRecord sides(file);
        sides.Begin(kTagCountByTotal);
        WriteBool(file, countByTotal);
        sides.Next(kTagSides);
        // The count goes first, so a reader can cope with a different number of sides. Each side
        // is four longs, the 16 bytes that Read passes to BoundedCount.
        BinWriteLong(file, static_cast<int32_t>(roofSides.size()));
        for (const TWizardRoofSide& side : roofSides) {
            WriteBool(file, side.checked);
            BinWriteLong(file, side.horizontal);
            BinWriteLong(file, side.vertical);
            BinWriteLong(file, side.total);
        }
        sides.End();
    }
    record.Next(kTagLayout);
    BinWriteLong(file, 1);
    {
        TWriteRecord layout(file);
        layout.Begin(kTagModules);
        BinWriteLong(file, modulesW);
        BinWriteLong(file, modulesL);
        layout.Next(kTagStands);
        BinWriteLong(file, standW);
        BinWriteLong(file, standL);
        layout.Next(kTagStandHeights);
        BinWriteDouble(file, standZ);
        BinWriteDouble(file, standH);
        layout.Next(kTagIntervals);
        // Stored with its count like the sides, here at 8 bytes per element.
        BinWriteLong(file, static_cast<int32_t>(fInterval.size()));
        for (double interval : fInterval) {
            BinWriteDouble(file, interval);
        }
        layout.Next(kTagBuildingSize);
        WriteBool(file, buildingSizeAuto);
        BinWriteLong(file, static_cast<int32_t>(buildingSize.size()));
        for (double size : buildingSize) {
            BinWriteDouble(file, size);
        }
        layout.End();
    }
    record.Next(kTagOrigin);
    BinWriteDouble(file, originX);
    BinWriteDouble(file, originY);
    record.Next(kTagDrawGround);
    WriteBool(file, drawGround);
    record.End();
    return BinTell(file) - start;
}

// Returns false if a list, outer or nested, reports a bad length. Values read up to then are kept,
// so a false result does not mean the wizard is unchanged.
bool TCalcCADWizard::Read(HBINFILE file) {
    bool sound = true;
    auto list = [&](const TSectionHandler& handler) {
        if (ReadRecord(file, handler) == TReadResult::BadLength) {
            sound = false;
        }
    };
    auto readSides = [&](HBINFILE f, int32_t tag, int32_t) {
        if (tag == kTagCountByTotal) {
            countByTotal = ReadBool(f, countByTotal);
        } else if (tag == kTagSides) {
            const int32_t n = BoundedCount(f, 16);
            // Bounded by both the stored count and the array: surplus stored sides are not read,
            // and sides missing from the file keep their values.
            for (int32_t i = 0; i < n && i < static_cast<int32_t>(roofSides.size()); ++i) {
                TWizardRoofSide& side = roofSides[static_cast<std::size_t>(i)];
                side.checked = ReadBool(f, side.checked);
                side.horizontal = ReadCount(f, side.horizontal);
                side.vertical = ReadCount(f, side.vertical);
                side.total = ReadCount(f, side.total);
            }
        }
    };
    // Shared by the intervals and the building size. A value that is not finite keeps the old one
    // at its index while the rest are still taken.
    auto readDoubles = [](HBINFILE f, std::array<double, 3>& values) {
        const int32_t n = BoundedCount(f, 8);
        for (int32_t i = 0; i < n && i < static_cast<int32_t>(values.size()); ++i) {
            values[static_cast<std::size_t>(i)] =
                ReadFinite(f, values[static_cast<std::size_t>(i)]);
        }
    };
    auto readLayout = [&](HBINFILE f, int32_t tag, int32_t) {
        switch (tag) {
        case kTagModules:
            modulesW = ReadCount(f, modulesW);
            modulesL = ReadCount(f, modulesL);
            break;
        case kTagStands:
            standW = ReadCount(f, standW);
            standL = ReadCount(f, standL);
            break;
        case kTagStandHeights:
            standZ = ReadFinite(f, standZ);
            standH = ReadFinite(f, standH);
            break;
        case kTagIntervals:
            readDoubles(f, fInterval);
            break;
        case kTagBuildingSize:
            buildingSizeAuto = ReadBool(f, buildingSizeAuto);
            readDoubles(f, buildingSize);
            break;
        // Unknown tags are passed over, here and in the outer list, so a section this code does
        // not know does not make the read fail.
        default:
            break;
        }
    };
    list([&](HBINFILE f, int32_t tag, int32_t) {
        switch (tag) {
        case kTagEstimate: {
            estimateByCapacity = ReadBool(f, estimateByCapacity);
            targetCapacity = ReadFinite(f, targetCapacity);
            targetArea = ReadFinite(f, targetArea);
            // Read without ReadCount because this number has an upper limit too; outside 0 to
            // kMaxModuleCount the current count stays.
            const int32_t count = BinReadIntOr(f, moduleCount);
            if (count >= 0 && count <= kMaxModuleCount) {
                moduleCount = count;
            }
            break;
        }
        case kTagMountKind: {
            const int32_t kind = BinReadIntOr(f, mountKind);
            // Only the kinds the layout distinguishes, 0 to 9, are accepted, since mountKind
            // selects the branch in LayOutArrays.
            if (kind >= 0 && kind <= 9) {
                mountKind = kind;
            }
            break;
        }
        case kTagRoofSides:
            // Steps over the number written ahead of the nested list; the list is then read from
            // the position that follows.
            BinReadIntOr(f, 0);
            list(readSides);
            break;
        case kTagLayout:
            BinReadIntOr(f, 0);
            list(readLayout);
            break;
        case kTagOrigin:
            originX = ReadFinite(f, originX);
            originY = ReadFinite(f, originY);
            break;
        case kTagDrawGround:
            drawGround = ReadBool(f, drawGround);
            break;
        default:
            break;
        }
    });
    return sound;
}
