#pragma once
// NEDO field-test files of measured PV-system output, read into whole-system
// time steps in place of calculated results: one-minute (.mdt), hourly (.hdt)
// and older hourly (.dat) text files, and the converted binary form (.md2).
//
// The steps are handed to the yield engine's result series; until that
// series exists they are kept in TNedoSeries, with the engine's calculation
// interval and date that reading sets.

#include "core/ttime.h"

#include <array>
#include <string>
#include <vector>

// Channels of a whole-system step that the files fill (of 46).
namespace NedoChannel {
enum : int {
    cnisha = 0, // direct irradiation
    knisha = 1, // total irradiation in the array plane
    hnisha = 2, // horizontal irradiation
    snisha = 3, // diffuse irradiation
    jnisha = 4, // reflected irradiation
    dcw = 5,    // PV energy
    acw = 6,    // AC energy
    dcv = 7,    // PV voltage
    dci = 8,    // PV current
    tpv = 9,    // PV temperature
    tair = 10,  // air temperature
    koritu = 11 // PV efficiency
};
constexpr int kFilled = 12;
constexpr int kChannelCount = 46;
} // namespace NedoChannel

struct TNedoStep {
    Ttime time;
    int32_t channelCount = NedoChannel::kChannelCount;
    std::array<double, NedoChannel::kFilled> values{};
};

struct TNedoSeries {
    std::vector<TNedoStep> steps;
    // The step being built; keeps the last record read (its time carries
    // over to the next record's fields that the date type ignores).
    TNedoStep working;
    int32_t intervalMinutes = 0;
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
};

enum : int { NedoOldHourly = 0, NedoOneMinute = 1, NedoHourly = 2, NedoOther = 3 };

// By the extension, case-sensitively: ".DAT"/".dat" 0, ".MDT"/".mdt" 1,
// ".HDT"/".hdt" 2, anything else 3.
int GetNedoFileKind(const std::string& path);

// Appends the steps of a text file and sets the interval and date. Cells are
// split by the comma-text rule; the first line fixes how many cells are read,
// and a missing, "*" or non-numeric cell reads 0. Two-digit years 0..94 are
// 2000 and later, 95..99 1995..1999; a longer year stands as written. Hourly
// files get a copy of their first step at hour 0. Throws std::runtime_error
// when the file cannot be read or has no line. Kind 3 appends nothing.
void ReadNedoFile(TNedoSeries& series, int kind, const std::string& path);
// Appends the 34-byte records of a .md2 file after its 6-byte header; a record
// cut short by the end of the file is dropped. False when the file cannot be
// read (nothing appended).
bool ReadConvertedNedoFile(TNedoSeries& series, const std::string& path);
// Keeps the steps of that month and day of any year and takes the date of the
// last one; with none, warns "指定された日付のデータはありません" and returns false.
bool SelectNedoDay(TNedoSeries& series, int month, int day);
