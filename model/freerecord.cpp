// The free shape's records in the project document: the tagged record of
// documents from version 9 on and the code layout of the older ones.
#include "model/free.h"

#include "core/recordread.h"
#include "model/solidrecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Codes of the older layout (16-bit, fixed payloads).
enum : int16_t {
    // These numbers are stored in documents: changing one makes existing files be misread.
    kFreeOldPoints10 = 2,
    kFreeOldName = 3,
    kFreeOldAzimuth = 4,
    kFreeOldTilt = 5,
    kFreeOldIgnored = 6,
    kFreeOldOrigin = 7,
    kFreeOldFlags = 8,
    kFreeOldOutline = 9,
    kFreeOldShape = 10,
    kFreeOldColorsOrPreset = 11,
    kFreeOldPreset = 12,
    kFreeOldPresetAlt = 1901,
};

constexpr int32_t kFreeOldNameField = 31;
constexpr int kFreeOldFixedPoints = 10;
// From this document version on, code 11 holds the colours.
constexpr int kFreeColorsSinceVersion = 5;

// A stored double as the single-precision radius; values beyond a float's
// range keep their sign at the largest float.
float NarrowRadius(double v) {
    // Casting a double beyond float's range is undefined in C++, so the clamp has to come before
    // the cast: 1e300 becomes the largest float.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(v)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

} // namespace

int32_t Tfree::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    // The same clamped count is written and used for the loop, so the outline section agrees with
    // its count even when PointCount is out of range.
    const int32_t n = std::clamp(PointCount, 0, kMaxPoints);
    TWriteRecord record(file);
    record.Begin(kTagBase);
    WriteBaseRecord(file);
    record.Next(kTagOrigin);
    BinWriteDouble(file, OriginX);
    BinWriteDouble(file, OriginY);
    record.Next(kTagAngles);
    // The azimuth is written in its shown form and the tilt in its stored form; Read mirrors this
    // with SetAzimuth and a direct store. A DirectionAngle of -30 is written as 30 and read back
    // as -30.
    BinWriteDouble(file, GetAzimuth());
    BinWriteDouble(file, TiltAngle);
    record.Next(kTagOutline);
    // Read relies on this layout of 4 bytes for the count and 16 for each point: 11 points make a
    // section of 180 bytes.
    BinWriteLong(file, n);
    for (int i = 0; i < n; ++i) {
        BinWriteDouble(file, Outline[static_cast<std::size_t>(i)].x);
        BinWriteDouble(file, Outline[static_cast<std::size_t>(i)].y);
    }
    record.Next(kTagThreeD);
    BinWriteLong(file, ThreeD ? 1 : 0);
    record.Next(kTagShape);
    BinWriteLong(file, ShapeType);
    BinWriteDouble(file, Radius);
    record.Next(kTagColors);
    // The section function in Read has no case for this tag or for the base tag; both are handed
    // to ReadSolidRecord by number.
    WriteColorPair(file, ColorMain, ColorMainShade);
    record.Next(kTagPreset);
    BinWriteDouble(file, PresetHeight);
    BinWriteDouble(file, PresetCrownBase);
    BinWriteDouble(file, PresetHalfWidth);
    record.Next(kTagRefScreen);
    BinWriteLong(file, RefScreen ? 1 : 0);
    record.Next(kTagSpare);
    BinWriteLong(file, 0);
    record.Next(kTagSize);
    BinWriteDouble(file, Width);
    BinWriteDouble(file, Length);
    return record.End() - start;
}

TReadResult Tfree::Read(HBINFILE file) {
    // Works on the object passed in and captures nothing. Writing to this object directly would
    // break the rule that a damaged record changes nothing.
    const auto section = [](Tfree& read, HBINFILE in, int32_t tag, int32_t length) {
        switch (tag) {
        case kTagOrigin:
            read.OriginX = BinReadDoubleOr(in, read.OriginX);
            read.OriginY = BinReadDoubleOr(in, read.OriginY);
            break;
        case kTagAngles:
            read.SetAzimuth(BinReadDoubleOr(in, read.GetAzimuth()));
            read.TiltAngle = BinReadDoubleOr(in, read.TiltAngle);
            break;
        case kTagOutline: {
            // A shorter section cannot hold the count, and reading one would run into the next
            // section.
            if (length < 4) {
                break; // no count: the outline stays
            }
            const int32_t stored = BinReadLong(in);
            // Only the points that the entries and the section hold: a count
            // above 30 keeps the first 30.
            const int32_t fits = (length - 4) / 16;
            // The smallest limit wins: a stored count of 11 in a section of 100 bytes gives (100 -
            // 4) / 16 = 6 points. A negative count becomes 0 and empties the outline.
            const int32_t n = std::min({std::max(stored, 0), int32_t{kMaxPoints}, fits});
            for (int32_t i = 0; i < n; ++i) {
                const double x = BinReadDouble(in);
                const double y = BinReadDouble(in);
                read.Outline[static_cast<std::size_t>(i)] = TPoint2(x, y);
            }
            read.ClearOutlineFrom(n);
            read.PointCount = n;
            break;
        }
        case kTagThreeD:
            read.ThreeD = BinReadIntOr(in, read.ThreeD ? 1 : 0) != 0;
            break;
        // A value outside the enum is taken as it is; LocalOutline then uses the custom outline
        // through its default branch.
        case kTagShape:
            read.ShapeType = BinReadIntOr(in, read.ShapeType);
            read.Radius = NarrowRadius(BinReadDoubleOr(in, read.Radius));
            break;
        case kTagPreset:
            read.PresetHeight = BinReadDoubleOr(in, read.PresetHeight);
            read.PresetCrownBase = BinReadDoubleOr(in, read.PresetCrownBase);
            read.PresetHalfWidth = BinReadDoubleOr(in, read.PresetHalfWidth);
            break;
        case kTagRefScreen:
            read.RefScreen = BinReadIntOr(in, read.RefScreen ? 1 : 0) != 0;
            break;
        case kTagSize:
            read.Width = BinReadDoubleOr(in, read.Width);
            read.Length = BinReadDoubleOr(in, read.Length);
            break;
        default:
            break; // tag 11 and unknown tags: passed over
        }
        return true;
    };
    return ReadSolidRecord(file, *this, {kTagBase, kTagColors, 0}, section);
}

// Items may come in a different order or be absent, and a field whose code is absent keeps its
// value. Fixed payloads are checked for length before their first byte is read, so an item cut
// short leaves its own fields unchanged.
bool Tfree::ReadOld(HBINFILE file, int documentVersion) {
    // The 24 bytes are three doubles. Codes 12 and 1901 use this payload, and so does code 11 in
    // documents before version 5.
    auto readPresets = [&] {
        if (!OldRecordHas(file, 24)) {
            return false;
        }
        PresetHeight = BinReadDouble(file);
        PresetCrownBase = BinReadDouble(file);
        PresetHalfWidth = BinReadDouble(file);
        return true;
    };
    while (OldRecordHas(file, 2)) {
        const int16_t code = BinReadShort(file);
        switch (code) {
        case kFreeOldPoints10:
            // Ten points of two floats each and one float for the base height: 84 bytes.
            if (!OldRecordHas(file, kFreeOldFixedPoints * 8 + 4)) {
                return false;
            }
            for (int i = 0; i < kFreeOldFixedPoints; ++i) {
                const double x = BinReadFloat(file);
                const double y = BinReadFloat(file);
                Outline[static_cast<std::size_t>(i)] = TPoint2(x, y);
            }
            ClearOutlineFrom(kFreeOldFixedPoints);
            SetBaseHeight(BinReadFloat(file));
            break;
        case kFreeOldName:
            // The name has no size check in front of it; the file's error state is tested after
            // the read instead.
            BinReadString(file, Name, kFreeOldNameField);
            if (BinFailed(file)) {
                return false;
            }
            break;
        case kFreeOldAzimuth:
            if (!OldRecordHas(file, 4)) {
                return false;
            }
            SetAzimuth(BinReadFloat(file));
            break;
        case kFreeOldTilt:
            if (!OldRecordHas(file, 4)) {
                return false;
            }
            // The file holds the stored form, 90 minus the tilt, so going through SetTilt would
            // convert it a second time.
            TiltAngle = BinReadFloat(file);
            break;
        case kFreeOldIgnored:
            if (!OldRecordHas(file, 2)) {
                return false;
            }
            // Read only to reach the next code.
            BinReadShort(file);
            break;
        case kFreeOldOrigin:
            if (!OldRecordHas(file, 8)) {
                return false;
            }
            OriginX = BinReadFloat(file);
            OriginY = BinReadFloat(file);
            break;
        case kFreeOldFlags:
            if (!OldRecordHas(file, 4)) {
                return false;
            }
            ThreeD = BinReadShort(file) != 0;
            NameVisible = BinReadShort(file) != 0;
            break;
        case kFreeOldOutline: {
            if (!OldRecordHas(file, 2)) {
                return false;
            }
            const int16_t stored = BinReadShort(file);
            // A negative count never reaches OldRecordHas, so the error flag is set here for both
            // cases. A count of 40 needs 320 bytes, of which 30 points are kept and 10 are read
            // and dropped.
            if (stored < 0 || !OldRecordHas(file, 8 * int32_t{stored})) {
                BinSetError(file);
                return false;
            }
            // A count above 30 keeps the first 30 points; the others are
            // passed over so that the next code is found.
            const int n = std::min<int>(stored, kMaxPoints);
            for (int i = 0; i < stored; ++i) {
                const double x = BinReadFloat(file);
                const double y = BinReadFloat(file);
                if (i < n) {
                    Outline[static_cast<std::size_t>(i)] = TPoint2(x, y);
                }
            }
            ClearOutlineFrom(n);
            PointCount = n;
            break;
        }
        case kFreeOldShape:
            if (!OldRecordHas(file, 6)) {
                return false;
            }
            ShapeType = BinReadShort(file);
            Radius = BinReadFloat(file);
            break;
        case kFreeOldColorsOrPreset:
            // One code with two payloads: a version 4 document has the preset sizes here, a
            // version 5 document the colours and the own-colour flag. Taking the wrong branch
            // would misplace the reading of the codes that follow.
            if (documentVersion >= kFreeColorsSinceVersion) {
                if (!ReadOldColors(file, IsOwnColor, ColorMain, ColorMainShade)) {
                    return false;
                }
            } else if (!readPresets()) {
                return false;
            }
            break;
        case kFreeOldPreset:
        case kFreeOldPresetAlt:
            if (!readPresets()) {
                return false;
            }
            break;
        default:
            // The end code, or any code this layout does not know, ends the record.
            return true;
        }
    }
    // Reached when fewer than two bytes remain, so the data ended before a code that closes the
    // record.
    return false;
}
