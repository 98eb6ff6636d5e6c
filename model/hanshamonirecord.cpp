// The check area's record and the check-area lists of the host records.
#include "model/hanshamoni.h"

#include "core/recordread.h"
#include "model/solidrecord.h"
#include "platform/codec.h"

#include <algorithm>

namespace {

// The smallest size a record can have; ReadCheckAreas uses it to judge whether a count is
// possible.
constexpr int32_t kCheckAreaEndBytes = 8;
// One point is two doubles of 8 bytes.
constexpr int32_t kCheckAreaPointBytes = 16;

// Takes 4 + 16n bytes for n points, the layout by which ReadPlanePoints works out how many points
// a section can hold.
void WritePlanePoints(HBINFILE file, const std::vector<TPoint2>& points) {
    BinWriteLong(file, static_cast<int32_t>(points.size()));
    for (const TPoint2& p : points) {
        BinWriteDouble(file, p.x);
        BinWriteDouble(file, p.y);
    }
}

// Appends the stored points, as many as the count says and the section holds.
void ReadPlanePoints(HBINFILE file, int32_t length, std::vector<TPoint2>& points) {
    // A section too short for the count adds no points. The test also keeps the upper bound of the
    // clamp below from being negative, which std::clamp requires.
    if (length < 4) {
        return;
    }
    const int32_t stored = BinReadLong(file);
    // A 40-byte section holds (40 - 4) / 16 = 2 points, so a count of 5 yields 2 and a negative
    // count yields none.
    const int32_t n = std::clamp(stored, 0, (length - 4) / kCheckAreaPointBytes);
    for (int32_t i = 0; i < n; ++i) {
        const double u = BinReadDouble(file);
        const double v = BinReadDouble(file);
        points.emplace_back(u, v);
    }
}

void ReadAxis(HBINFILE file, TPoint3& axis) {
    // Each component is its own fallback. The reads are separate statements because C++ does not
    // fix the order in which the arguments of one call are evaluated, and the file order is x, y,
    // z.
    const double x = BinReadDoubleOr(file, axis.x);
    const double y = BinReadDoubleOr(file, axis.y);
    const double z = BinReadDoubleOr(file, axis.z);
    axis = TPoint3(x, y, z);
}

void WriteAxis(HBINFILE file, const TPoint3& axis) {
    BinWriteDouble(file, axis.x);
    BinWriteDouble(file, axis.y);
    BinWriteDouble(file, axis.z);
}

} // namespace

// The size is the difference of two file positions, so it covers the section headers and the end
// as well. Tags 7 and 8 are never written. The order of values within a section must match Read.
int32_t Thansha_moni::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagName);
    BinWriteLong(file, NameVisible ? 1 : 0);
    // Cut to 100 encoded bytes, which leaves one byte of the 101-byte field for the terminator.
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(Name, kNameField - 1), kNameField);
    record.Next(kTagCheckOutline);
    WritePlanePoints(file, CheckOutline);
    record.Next(kTagFaceOutline);
    WritePlanePoints(file, FaceOutline);
    record.Next(kTagAxes);
    WriteAxis(file, AxisU);
    WriteAxis(file, AxisV);
    WriteAxis(file, Normal);
    record.Next(kTagOrigin);
    WriteAxis(file, Origin);
    record.Next(kTagColors);
    BinWriteLong(file, IsOwnColor ? 1 : 0);
    WriteColorPair(file, ColorMain, ColorMainShade);
    record.Next(kTagHost);
    BinWriteLong(file, HostSerial);
    BinWriteLong(file, HostKind);
    BinWriteLong(file, HostIndex);
    BinWriteLong(file, FaceIndex);
    return record.End() - start;
}

TReadResult Thansha_moni::Read(HBINFILE file) {
    // Everything is read into a copy, which replaces the object only at the end. The copy starts
    // with the present values, so sections absent from the record keep them, and the outlines grow
    // from the points already there.
    Thansha_moni read(*this);
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        switch (tag) {
        case kTagName:
            read.NameVisible = BinReadIntOr(in, read.NameVisible ? 1 : 0) != 0;
            read.Name = BinReadTerminatedStringOr(in, kNameField, read.Name);
            break;
        case kTagCheckOutline:
            ReadPlanePoints(in, length, read.CheckOutline);
            break;
        case kTagFaceOutline:
            ReadPlanePoints(in, length, read.FaceOutline);
            break;
        case kTagAxes:
            ReadAxis(in, read.AxisU);
            ReadAxis(in, read.AxisV);
            ReadAxis(in, read.Normal);
            break;
        case kTagOrigin:
            ReadAxis(in, read.Origin);
            break;
        case kTagOldColors:
            ReadColorPair(in, read.ColorMain, read.ColorMainShade);
            // This section holds no flag for own colours, so the area counts as following the
            // scheme, and MakeCheckPlates uses the stored pair only without one.
            read.IsOwnColor = false;
            break;
        case kTagColors:
            read.IsOwnColor = BinReadIntOr(in, read.IsOwnColor ? 1 : 0) != 0;
            ReadColorPair(in, read.ColorMain, read.ColorMainShade);
            break;
        case kTagHost:
            read.HostSerial = BinReadIntOr(in, read.HostSerial);
            read.HostKind = BinReadIntOr(in, read.HostKind);
            read.HostIndex = BinReadIntOr(in, read.HostIndex);
            read.FaceIndex = BinReadIntOr(in, read.FaceIndex);
            break;
        default:
            break; // tag 7 (an int32 of earlier versions) and unknown tags
        }
        return true;
    });
    // BadLength is the only result that discards the copy; any other one takes over what was read.
    if (result == TReadResult::BadLength) {
        return result;
    }
    *this = read;
    return result;
}

TReadResult ReadCheckArea(HBINFILE file, TCheckAreas& areas) {
    Thansha_moni area;
    // Read appends points and keeps values that are not stored, so it has to start from a reset
    // area, here with black colours.
    area.Reset(nullptr);
    const TReadResult result = area.Read(file);
    if (result != TReadResult::BadLength) {
        // The class declares its own copy operations and no move, so this goes through the copy
        // constructor.
        areas.push_back(std::move(area));
    }
    return result;
}

TReadResult ReadCheckAreas(HBINFILE file, TCheckAreas& areas) {
    if (BinRemaining(file) < 4) {
        BinSetError(file);
        return TReadResult::BadLength;
    }
    // Checking the count against the bytes left keeps a damaged value from reaching reserve: with
    // 80 bytes remaining, at most 80 / 8 = 10 records are accepted.
    const int32_t count = BinReadLong(file);
    // Every record holds at least its end section.
    if (count < 0 || count > BinRemaining(file) / kCheckAreaEndBytes) {
        BinSetError(file);
        return TReadResult::BadLength;
    }
    TCheckAreas read;
    read.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // One damaged record gives up the whole list; the areas read so far are dropped with the
        // local vector and the caller's list is not touched.
        if (ReadCheckArea(file, read) == TReadResult::BadLength) {
            return TReadResult::BadLength;
        }
    }
    areas = std::move(read);
    return TReadResult::Ok;
}

int32_t WriteCheckAreas(HBINFILE file, const TCheckAreas& areas) {
    // Starts at 4 for the count itself.
    int32_t bytes = 4;
    BinWriteLong(file, static_cast<int32_t>(areas.size()));
    for (const Thansha_moni& area : areas) {
        bytes += area.Write(file);
    }
    return bytes;
}
