// The record of a background CAD data set: its placement, name and colours,
// and its faces as plate records.

#include "model/haikei.h"

#include "core/sections.h"

namespace {

// The room a face may ask for beyond what its record holds: its own points
// (each one at least 20 bytes in the record), a plate's default room, and
// what joining faces may have left unused.
bool HaikeiFaceRoomFits(const Tplate& face, int32_t recordBytes) {
    // Widened to 64 bits before multiplying, as 8 times a length of 268435456 or more would
    // overflow int32_t. A record of 100 bytes allows the default room plus 800 points.
    const int64_t allowed = Tplate::kDefaultCapacity + 8 * static_cast<int64_t>(recordBytes);
    return face.GetCapacity() <= allowed;
}

} // namespace

// Read matches the sections by tag, so a new field needs a tag of its own here and a case there.
// The size returned is the distance between the file positions before and after.
int32_t THaikei::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagReserved);
    BinWriteLong(file, Reserved);
    record.Next(kTagBiasX);
    BinWriteDouble(file, Bias.x);
    record.Next(kTagBiasY);
    BinWriteDouble(file, Bias.y);
    record.Next(kTagBiasZ);
    BinWriteDouble(file, Bias.z);
    // Read takes this section back as three floats, so the base point returns in single precision,
    // while the bias and the angles are doubles.
    record.Next(kTagRotationBase);
    RotationBase.Write(file);
    record.Next(kTagRotationX);
    BinWriteDouble(file, RotationX);
    record.Next(kTagRotationY);
    BinWriteDouble(file, RotationY);
    record.Next(kTagRotationZ);
    BinWriteDouble(file, RotationZ);
    record.Next(kTagName);
    BinWriteZString(file, Name);
    record.Next(kTagTurnAngle);
    BinWriteDouble(file, TurnAngle);
    record.Next(kTagColorMode);
    BinWriteLong(file, ColorMode);
    record.Next(kTagNameVisible);
    // Flags are stored as 0 or 1; Read takes any nonzero value as true.
    BinWriteLong(file, NameVisible ? 1 : 0);
    record.Next(kTagBaseIsCenter);
    BinWriteLong(file, BaseIsCenter ? 1 : 0);
    record.Next(kTagColor);
    BinWriteLong(file, static_cast<int32_t>(ColorMain));
    record.Next(kTagShadeColor);
    BinWriteLong(file, static_cast<int32_t>(ColorMainShade));
    // No count is written: the number of face sections is the number of faces, and their order is
    // kept because Read appends them as they come. A set without faces writes none.
    for (const Tplate& face : Faces) {
        record.Next(kTagFace);
        face.Write(file);
    }
    record.End();
    return BinTell(file) - start;
}

TReadResult THaikei::Read(HBINFILE file) {
    // Into a working copy: a damaged record changes nothing.
    THaikei read;
    // The present faces are carried over and those read are added behind them: a set of 3 faces
    // reading a record with 2 ends with 5. To replace the faces, read into a new set.
    read.Faces = CopyFaces(Faces);
    bool damaged = false;
    const TReadResult result = ReadRecord(file, [&](HBINFILE f, int32_t tag, int32_t length) {
        // Once a face is refused the remaining sections are passed over. Without this a later good
        // face would set the flag back to false and hide the damage.
        if (damaged) {
            return;
        }
        switch (tag) {
        case kTagReserved:
            // A section missing from the record leaves its field at the default of a new set, not
            // at this set's present value.
            read.Reserved = BinReadIntOr(f, read.Reserved);
            break;
        case kTagBiasX:
            read.Bias.x = BinReadDoubleOr(f, read.Bias.x);
            break;
        case kTagBiasY:
            read.Bias.y = BinReadDoubleOr(f, read.Bias.y);
            break;
        case kTagBiasZ:
            read.Bias.z = BinReadDoubleOr(f, read.Bias.z);
            break;
        case kTagRotationBase:
            read.RotationBase.x = BinReadFloatOr(f, read.RotationBase.x);
            read.RotationBase.y = BinReadFloatOr(f, read.RotationBase.y);
            read.RotationBase.z = BinReadFloatOr(f, read.RotationBase.z);
            break;
        case kTagRotationX:
            read.RotationX = BinReadDoubleOr(f, read.RotationX);
            break;
        case kTagRotationY:
            read.RotationY = BinReadDoubleOr(f, read.RotationY);
            break;
        case kTagRotationZ:
            read.RotationZ = BinReadDoubleOr(f, read.RotationZ);
            break;
        case kTagName:
            read.Name = BinReadTextLine(f);
            break;
        case kTagTurnAngle:
            read.TurnAngle = BinReadDoubleOr(f, read.TurnAngle);
            break;
        case kTagColorMode:
            read.ColorMode = BinReadIntOr(f, read.ColorMode);
            break;
        case kTagNameVisible:
            read.NameVisible = BinReadIntOr(f, read.NameVisible ? 1 : 0) != 0;
            break;
        case kTagBaseIsCenter:
            read.BaseIsCenter = BinReadIntOr(f, read.BaseIsCenter ? 1 : 0) != 0;
            break;
        case kTagColor:
            read.ColorMain = static_cast<TColor>(
                BinReadIntOr(f, static_cast<int32_t>(read.ColorMain)));
            break;
        case kTagShadeColor:
            read.ColorMainShade = static_cast<TColor>(
                BinReadIntOr(f, static_cast<int32_t>(read.ColorMainShade)));
            break;
        case kTagFace: {
            Tplate face;
            // The room is tested only after the face has read successfully, and before AppendFace,
            // which would otherwise reserve that room again in the working copy.
            damaged = !face.Read(f) || !HaikeiFaceRoomFits(face, length);
            if (!damaged) {
                AppendFace(read.Faces, face);
            }
            break;
        }
        default:
            break;
        }
    });
    // Both are needed: a refused face is known only through the flag, a broken section structure
    // through the result.
    if (damaged || result == TReadResult::BadLength) {
        BinSetError(file);
        return TReadResult::BadLength;
    }
    // The fields were filled directly, without the setters that rebuild. One rebuild after the
    // last section derives plates, box and centre from the complete placement, whatever order the
    // sections came in.
    read.Rebuild();
    // The first change to this object, reached only when the whole record has been accepted.
    Reset();
    *this = read;
    return result;
}
