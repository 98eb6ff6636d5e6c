/*
 * Keeps the five yield factors as one set that can be reset, written, read back and compared. Each
 * of these goes through Factor, so its switch fixes which member a default or a file tag belongs
 * to. The tag is the position plus one: tag 3 is position 2, OtherInclinedIrr, with the default
 * 0.95. Reading fills a copy, which replaces the set unless the record is damaged.
 */
#include "yield/lossfactor.h"

#include "core/recordread.h"
#include "core/sections.h"

#include <utility>

namespace {

constexpr std::array<double, 5> kLossDefaults = {1.0, 0.95, 1.0, 1.0, 1.0};

// The months count even when both factors are annual, and values must match exactly, without a
// tolerance.
bool SameMonthly(const Tmonthly_val& a, const Tmonthly_val& b) {
    return a.annual == b.annual && a.annualValue == b.annualValue && a.monthly == b.monthly;
}

} // namespace

TLossFactor::TLossFactor() {
    SetDefaults();
}

void TLossFactor::SetDefaults() {
    for (int position = 1; position <= 5; ++position) {
        Factor(position)->SetAnnual(kLossDefaults[static_cast<std::size_t>(position - 1)]);
    }
}

Tmonthly_val* TLossFactor::Factor(int position) {
    // Casting const away is allowed because this overload runs on a non-const object.
    return const_cast<Tmonthly_val*>(std::as_const(*this).Factor(position));
}

const Tmonthly_val* TLossFactor::Factor(int position) const {
    switch (position) {
    case 1:
        return &AnnualIrrVar;
    case 2:
        return &OtherInclinedIrr;
    case 3:
        return &IrrEffect;
    case 4:
        return &OtherDc;
    case 5:
        return &OtherAc;
    default:
        return nullptr;
    }
}

int32_t TLossFactor::Write(HBINFILE file) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    for (int position = 1; position <= 5; ++position) {
        if (position == 1) {
            record.Begin(1 + position);
        } else {
            record.Next(1 + position);
        }
        Factor(position)->Write(file);
    }
    return record.End() - begin;
}

bool TLossFactor::Read(HBINFILE file) {
    TLossFactor next = *this;
    const TReadResult result = ReadSoundRecord(file, [&next](HBINFILE f, int32_t tag, int32_t) {
        // Tags 2 to 6; any other tag (INT32_MIN too) is skipped.
        Tmonthly_val* factor = tag >= 2 && tag <= 6 ? next.Factor(tag - 1) : nullptr;
        if (!factor) {
            return true;
        }
        // An error flag raised earlier is not blamed on this factor: only a read that newly raises
        // it returns false.
        const bool failedBefore = BinFailed(f);
        factor->Read(f);
        return failedBefore || !BinFailed(f);
    });
    if (result == TReadResult::BadLength) {
        return false;
    }
    *this = next;
    return true;
}

bool TLossFactor::operator==(const TLossFactor& other) const {
    for (int position = 1; position <= 5; ++position) {
        if (!SameMonthly(*Factor(position), *other.Factor(position))) {
            return false;
        }
    }
    return true;
}
