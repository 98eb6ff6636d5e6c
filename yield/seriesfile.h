#pragma once
// The result-series block of the yield-results file: the record count, the
// inverter count, the two channel tables the values are stored by, then the
// records. The block has no length of its own; the file places it last.

#include "core/binfile.h"
#include "core/errorcode.h"
#include "yield/timeseries.h"

#include <vector>

// A count, then one 32-bit channel index per entry. Write returns false when
// the file could not be written.
bool WriteChannelTable(HBINFILE file, const TIndexChannelNameTable& table);
// False, with the table unchanged, when the count is negative or more than
// the rest of the file holds.
bool ReadChannelTable(HBINFILE file, TIndexChannelNameTable& table);

// Writes the block at the current position, the number of inverters taken
// from the first record. False when the file could not be written.
bool WriteSeries(HBINFILE file, const std::vector<TDataEachTime>& series);

// Reads a block from the current position by the tables it stores and appends
// its records to the series, each record starting from zero, so a channel the
// tables leave out reads 0. The records read keep channel count 0: the file
// header gives it. A block cut short, or with a count beyond what the rest of
// the file can hold, is refused: BROKEN_File, the file's error flag set and
// the series as it was. With cutAt, a block cut off inside its records keeps
// the whole records before the cut and sets *cutAt to the byte where they end
// (-1 when nothing was cut).
TErrorCode ReadSeries(HBINFILE file, std::vector<TDataEachTime>& series, int32_t* cutAt = nullptr);
