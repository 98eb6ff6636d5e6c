#pragma once
// The record fields the simple solids share (towers, polyhedra, trees,
// buildings, free shapes, check areas): their colour pairs and monitor lists
// in the tagged records, and the entries of the 16-bit tagged records of
// documents before version 9 (a byte check, the name, the colours).

#include "core/binfile.h"
#include "core/color.h"
#include "core/recordread.h"
#include "core/sections.h"
#include "model/buttai.h"
#include "model/hanshamoni.h"

#include <cstdint>
#include <string>

// A colour and its shade, 32 bits each.
void WriteColorPair(HBINFILE file, TColor main, TColor shade);
// Each colour keeps its value when its section ends before it.
void ReadColorPair(HBINFILE file, TColor& main, TColor& shade);
// The monitors' section under tag, written only when there are monitors.
void WriteMonitorSection(TWriteRecord& record, HBINFILE file, int32_t tag,
                         const TCheckAreas& monitors);

// The tags of the sections a solid's tagged record holds as the other solids
// do: the base record (Tbuttai::ReadBaseRecord), the colour pair (ColorMain,
// ColorMainShade) and the monitors (appended to Monitors, for a kind that
// keeps them); 0 for a section the kind does not have.
struct TSolidSectionTags {
    int32_t Base = 0;
    int32_t Colors = 0;
    int32_t Monitors = 0;
};

// Reads a solid's tagged record (ReadSoundRecord) into read, a working copy
// the caller takes back when the record is sound: the shared sections here,
// every other one through section(in, tag, length), which says as
// ReadSoundRecord's handler does whether its section was sound.
template <class T, class Section>
TReadResult ReadSolidSections(HBINFILE file, T& read, const TSolidSectionTags& tags,
                              Section&& section) {
    return ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        if (tags.Base != 0 && tag == tags.Base) {
            return read.ReadBaseRecord(in) != TReadResult::BadLength;
        }
        if (tags.Colors != 0 && tag == tags.Colors) {
            ReadColorPair(in, read.ColorMain, read.ColorMainShade);
            return true;
        }
        if constexpr (requires { read.Monitors; }) {
            if (tags.Monitors != 0 && tag == tags.Monitors) {
                return ReadCheckAreas(in, read.Monitors) != TReadResult::BadLength;
            }
        }
        return section(in, tag, length);
    });
}

// Reads a solid's tagged record into a working copy of it (its monitors
// emptied) that it takes back with Assign unless the record is damaged
// (BadLength: the solid stays as it was); section(read, in, tag, length)
// reads the kind's own sections into the copy (ReadSolidSections). Every
// field keeps its value as stored, the direction too, which Assign would
// turn through SetDirection.
template <class T, class Section>
TReadResult ReadSolidRecord(HBINFILE file, T& solid, const TSolidSectionTags& tags,
                            Section&& section) {
    T read(solid);
    read.Direction = solid.Direction;
    if constexpr (requires { read.Monitors; }) {
        read.Monitors.clear();
    }
    const TReadResult result =
        ReadSolidSections(file, read, tags, [&](HBINFILE in, int32_t tag, int32_t length) {
            return section(read, in, tag, length);
        });
    if (result != TReadResult::BadLength) {
        solid.Assign(read);
        solid.Direction = read.Direction;
    }
    return result;
}

// ---- the 16-bit tagged records of older documents ----

// True when bytes are left in the file; otherwise the file's error flag is set.
bool OldRecordHas(HBINFILE file, int32_t bytes);
// The name entry: a 16-bit visible flag, then the name in a field of
// fieldBytes. False (the error flag set) when the file ends inside it.
bool ReadOldName(HBINFILE file, bool& visible, std::string& name, int32_t fieldBytes);
// The colour entry: a 16-bit own-colour flag, the colour and its shade (32
// bits each). False (the error flag set) when the file ends inside it, and
// then nothing is changed.
bool ReadOldColors(HBINFILE file, bool& own, TColor& main, TColor& shade);
// The direction entry: a 32-bit float in degrees through SetDirection. False
// (the error flag set) when the file ends inside it.
bool ReadOldDirection(HBINFILE file, Tbuttai& solid);
// A monitor entry, appended to monitors; false when its record is damaged.
bool ReadOldMonitor(HBINFILE file, TCheckAreas& monitors);
