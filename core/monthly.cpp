#include "core/monthly.h"

#include "core/recordread.h"
#include "core/sections.h"

void Tmonthly_val::SetAnnual(double value) {
    annual = true;
    annualValue = value;
    monthly.fill(value);
}

double Tmonthly_val::Get(int month) const {
    if (annual) {
        return annualValue;
    }
    const int index = ((month - 1) % 12 + 12) % 12;
    return monthly[static_cast<std::size_t>(index)];
}

double Tmonthly_val::GetAnnualMean() const {
    if (annual) {
        return annualValue;
    }
    double sum = 0.0;
    for (double value : monthly) {
        sum += value;
    }
    return static_cast<double>(static_cast<long double>(sum) * (1.0L / 12.0L));
}

bool Tmonthly_val::Read(HBINFILE file) {
    Tmonthly_val next = *this;
    bool complete = false;
    const bool sound = ReadRecordChecked(
        file,
        [&next](HBINFILE f, int32_t tag, int32_t) {
            switch (tag) {
            case 2:
                next.annual = BinReadIntOr(f, next.annual) != 0;
                break;
            case 3:
                next.annualValue = BinReadDoubleOr(f, next.annualValue);
                break;
            case 4:
                for (double& value : next.monthly) {
                    value = BinReadDoubleOr(f, value);
                }
                break;
            default:
                break;
            }
        },
        &complete);
    if (!sound) {
        return false;
    }
    *this = next;
    return complete;
}

int32_t Tmonthly_val::Write(HBINFILE file) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteInt(file, annual ? 1 : 0);
    record.Next(3);
    BinWriteDouble(file, annualValue);
    record.Next(4);
    for (double value : monthly) {
        BinWriteDouble(file, value);
    }
    return record.End() - begin;
}
