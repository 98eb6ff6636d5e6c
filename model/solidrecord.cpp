/*
 * Reads and writes the record fields that several kinds of solid share. The tagged helpers fall
 * back on the current value when data runs out, while the ReadOld functions report failure through
 * their result and the file's error flag.
 */
#include "model/solidrecord.h"

void WriteColorPair(HBINFILE file, TColor main, TColor shade) {
    BinWriteLong(file, static_cast<int32_t>(main));
    BinWriteLong(file, static_cast<int32_t>(shade));
}

// The order, main before shade, must match WriteColorPair, since nothing in the section tells the
// two apart.
void ReadColorPair(HBINFILE file, TColor& main, TColor& shade) {
    main = static_cast<TColor>(BinReadIntOr(file, static_cast<int32_t>(main)));
    shade = static_cast<TColor>(BinReadIntOr(file, static_cast<int32_t>(shade)));
}

void WriteMonitorSection(TWriteRecord& record, HBINFILE file, int32_t tag,
                         const TCheckAreas& monitors) {
    if (!monitors.empty()) {
        record.Next(tag);
        WriteCheckAreas(file, monitors);
    }
}

bool OldRecordHas(HBINFILE file, int32_t bytes) {
    if (BinRemaining(file) < bytes) {
        BinSetError(file);
        return false;
    }
    return true;
}

bool ReadOldName(HBINFILE file, bool& visible, std::string& name, int32_t fieldBytes) {
    // Only the flag's 2 bytes are checked here. A name cut short shows up in BinFailed below, when
    // visible has already been set.
    if (!OldRecordHas(file, 2)) {
        return false;
    }
    visible = BinReadShort(file) != 0;
    BinReadString(file, name, fieldBytes);
    return !BinFailed(file);
}

bool ReadOldColors(HBINFILE file, bool& own, TColor& main, TColor& shade) {
    // 2 bytes of flag and 4 for each of the two colours.
    if (!OldRecordHas(file, 10)) {
        return false;
    }
    own = BinReadShort(file) != 0;
    main = static_cast<TColor>(BinReadLong(file));
    shade = static_cast<TColor>(BinReadLong(file));
    return true;
}

bool ReadOldDirection(HBINFILE file, Tbuttai& solid) {
    if (!OldRecordHas(file, 4)) {
        return false;
    }
    solid.SetDirection(BinReadFloat(file));
    return true;
}

bool ReadOldMonitor(HBINFILE file, TCheckAreas& monitors) {
    return ReadCheckArea(file, monitors) != TReadResult::BadLength;
}
