#pragma once
// The answer of one I-V sweep: the characteristic values of the curve and its
// points, each a load resistance with the terminal voltage reached there, and
// optionally every module's and a few picked modules' values. Stored as
// tagged records (int32 tag and length; tag 1 ends a record).
//
// Readers take a record into a working copy: a damaged record (a length or a
// count beyond what is left, a section too short for its fields) changes
// nothing and gives BadLength with the file's error flag set.

#include "core/recordread.h"

#include <cstdint>
#include <vector>

// A picked module at one curve point.
struct TivKobetuData {
    int32_t String = 0;
    int32_t ModuleNo = 0; // module within the string
    double Voltage = 0.0; // V
    double Current = 0.0; // A
};

struct TivDataSeries {
    enum : int32_t { kTagPoint = 2, kTagModules = 3, kTagPicked = 4 };

    // The current layout: sections 2, 3 and 4.
    TReadResult Read(HBINFILE file);
    // The older layout: sections 2 and 3 only.
    TReadResult ReadOld(HBINFILE file);
    // Section 3 is written empty: the per-module values are not stored.
    int32_t Write(HBINFILE file) const;

    double LoadResistance = 0.0; // ohm; points at 0 or below are not drawn
    double Voltage = 0.0;        // V
    // Indexed module x StringCount + string; held while an answer is worked
    // on and read from old documents.
    std::vector<double> ModuleVoltages;
    std::vector<double> ModuleCurrents;
    std::vector<TivKobetuData> Picked; // the document's picks in this inverter, in pick order
};

struct TivAns {
    enum : int32_t { kTagCounts = 2, kTagValues = 3, kTagOldPoints = 4, kTagPoints = 5 };

    TReadResult Read(HBINFILE file);
    int32_t Write(HBINFILE file) const;

    double Voc = 0.0;  // V, highest terminal voltage of the points
    double Isc = 0.0;  // A, current of the first point
    double Vpm = 0.0;  // V, at the point of highest power
    double Ipm = 0.0;  // A
    double Pmax = 0.0; // W
    int32_t SeriesCount = 0;
    int32_t StringCount = 0;
    std::vector<TivDataSeries> Curve; // in sweep order
};

// Live I-V data of one inverter during a yield run.
struct TWatt_IV_data {
    std::vector<double> Voltages;        // V, per sweep point
    std::vector<double> LoadResistances; // ohm, per sweep point
    double OperatingPower = 0.0;         // W
    double OperatingVoltage = 0.0;       // V
    double SweepCurrent = 0.0;           // A
};

// The smallest record: an end section alone.
constexpr int32_t kMinRecordSize = 8;

// A count read from the file that is sound: not negative, and count records of
// at least itemSize bytes fit into what is left.
bool CountFits(HBINFILE file, int32_t count, int64_t itemSize);
