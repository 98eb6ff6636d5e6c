#pragma once
// The record fields the simple solids share (towers, polyhedra, trees,
// buildings, free shapes, check areas): their colour pairs and monitor lists
// in the tagged records, and the entries of the 16-bit tagged records of
// documents before version 9 (a byte check, the name, the colours).

#include "core/binfile.h"
#include "core/color.h"
#include "core/sections.h"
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
