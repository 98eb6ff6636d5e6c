#pragma once
// The thresholds of the configuration diagnosis: eight percentages of the
// inverter ratings, kept with the document's I-V calculator. A limit is the
// rating times the percentage times 0.01.

#include "core/recordread.h"

#include <cstdint>

class TWarningThreshold {
public:
    enum : int32_t {
        kTagCapacity = 2,
        kTagWorkVoltage = 3,
        kTagMpptVoltage = 4,
        kTagDcCurrent = 5
    };
    static constexpr double kHighest = 10000.0; // the dialog accepts 0 to this

    TWarningThreshold() { SetDefault(); }
    // Uppers 120, lowers 80.
    void SetDefault();

    // Sections 2 to 5, two doubles each (upper first), then the end section.
    int32_t Write(HBINFILE file) const;
    // A section that is missing leaves its two fields; a value outside
    // 0..10000 keeps the field's previous value. A damaged record changes
    // nothing and gives BadLength with the file's error flag set.
    TReadResult Read(HBINFILE file);

    double CapacityUpper = 120.0;
    double CapacityLower = 80.0;
    double WorkVoltageUpper = 120.0;
    double WorkVoltageLower = 80.0;
    double MpptVoltageUpper = 120.0;
    double MpptVoltageLower = 80.0;
    double MaxDcCurrentUpper = 120.0;
    double MaxDcCurrentLower = 80.0;
};
