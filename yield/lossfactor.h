#pragma once
// The five loss and correction factors of a yield calculation, each one value
// for the year or one per month, with their defaults and their tagged record
// (tags 2 to 6, one Tmonthly_val each, 748 bytes in all).

#include "core/monthly.h"

#include <array>

class TLossFactor {
public:
    Tmonthly_val AnnualIrrVar;     // channel 38
    Tmonthly_val OtherInclinedIrr; // channel 39
    Tmonthly_val IrrEffect;        // channel 40
    Tmonthly_val OtherDc;          // channel 41
    Tmonthly_val OtherAc;          // channel 42

    TLossFactor();
    // Each factor annual at its default (1.0, 0.95, 1.0, 1.0, 1.0), the months too.
    void SetDefaults();

    // Position 1 to 5 in the order above; null for any other.
    Tmonthly_val* Factor(int position);
    const Tmonthly_val* Factor(int position) const;

    // Returns the bytes written.
    int32_t Write(HBINFILE file) const;
    // Unknown tags are skipped, a factor without a section keeps its value, a
    // file that ends before the end section keeps what was read. False for a
    // damaged record (a bad length, a factor's record damaged): then nothing
    // changes and the file's error flag is set.
    bool Read(HBINFILE file);

    bool operator==(const TLossFactor& other) const;
};
