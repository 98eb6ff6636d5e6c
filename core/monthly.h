#pragma once
// An input quantity given either as one value for the whole year or as twelve
// monthly values. Both forms stay stored; `annual` decides which counts.

#include "core/binfile.h"

#include <array>
#include <cstdint>

class Tmonthly_val {
public:
    bool annual = true;
    double annualValue = 0.0;
    std::array<double, 12> monthly{}; // January first

    Tmonthly_val() = default;

    void Assign(const Tmonthly_val& other) { *this = other; }
    // Annual, with the value also in every month.
    void SetAnnual(double value);
    // Month 1 is January, 12 December; other month numbers count round the year
    // (13 is January).
    double Get(int month) const;
    double GetAnnualMean() const;

    // The tagged record (140 bytes); Write returns the bytes written. Read is
    // true when the record was read to its end section; a damaged record changes
    // nothing, a file that ends before the end section keeps what was read.
    bool Read(HBINFILE file);
    int32_t Write(HBINFILE file) const;
};
