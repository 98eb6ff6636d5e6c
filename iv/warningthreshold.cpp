/*
 * Saves and loads the eight percentages as one tagged record. Writing puts them out as four upper
 * and lower pairs, each under its tag. Reading fills a copy section by section and takes it over
 * unless the record's length proves bad, so a damaged record leaves the object as it was.
 */
#include "iv/warningthreshold.h"

namespace {

// The double is consumed even when it is refused, so the next read starts at the right place. NaN
// fails both comparisons and is dropped like a value out of range.
void ReadValue(HBINFILE in, double& field) {
    const double v = BinReadDouble(in);
    if (v >= 0.0 && v <= TWarningThreshold::kHighest) {
        field = v;
    }
}

} // namespace

void TWarningThreshold::SetDefault() {
    CapacityUpper = WorkVoltageUpper = MpptVoltageUpper = MaxDcCurrentUpper = 120.0;
    CapacityLower = WorkVoltageLower = MpptVoltageLower = MaxDcCurrentLower = 80.0;
}

int32_t TWarningThreshold::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagCapacity);
    BinWriteDouble(file, CapacityUpper);
    BinWriteDouble(file, CapacityLower);
    record.Next(kTagWorkVoltage);
    BinWriteDouble(file, WorkVoltageUpper);
    BinWriteDouble(file, WorkVoltageLower);
    record.Next(kTagMpptVoltage);
    BinWriteDouble(file, MpptVoltageUpper);
    BinWriteDouble(file, MpptVoltageLower);
    record.Next(kTagDcCurrent);
    BinWriteDouble(file, MaxDcCurrentUpper);
    BinWriteDouble(file, MaxDcCurrentLower);
    return record.End() - start;
}

TReadResult TWarningThreshold::Read(HBINFILE file) {
    TWarningThreshold read = *this;
    const TReadResult result =
        ReadSoundRecord(file, [&read](HBINFILE in, int32_t tag, int32_t length) {
            double* upper = nullptr;
            double* lower = nullptr;
            switch (tag) {
            case kTagCapacity:
                upper = &read.CapacityUpper;
                lower = &read.CapacityLower;
                break;
            case kTagWorkVoltage:
                upper = &read.WorkVoltageUpper;
                lower = &read.WorkVoltageLower;
                break;
            case kTagMpptVoltage:
                upper = &read.MpptVoltageUpper;
                lower = &read.MpptVoltageLower;
                break;
            case kTagDcCurrent:
                upper = &read.MaxDcCurrentUpper;
                lower = &read.MaxDcCurrentLower;
                break;
            default:
                // An unknown tag is no error; its content is left unread and the record goes on.
                return true;
            }
            // Two doubles take 16 bytes; in a shorter section the second read would run into the
            // data that follows. A longer section is accepted, and its first 16 bytes are used.
            if (length < 16) {
                return false;
            }
            ReadValue(in, *upper);
            ReadValue(in, *lower);
            return true;
        });
    if (result != TReadResult::BadLength) {
        *this = read;
    }
    return result;
}
