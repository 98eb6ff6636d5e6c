// The tagged records of the temperature models.
#include "yield/pvtemperature.h"

#include "core/recordread.h"
#include "core/sections.h"

namespace PvTemprature {

namespace {

// Reads a block into a working copy and keeps it only when the block was sound.
template <typename T, typename Handler>
bool ReadInto(T& target, T next, HBINFILE file, Handler handler) {
    // The handler works on next alone, so target keeps its old state while the block is read.
    // Since next arrives by value, a caller may pass the same object as target and as starting
    // point.
    const bool sound = ReadRecordChecked(
        file, [&](HBINFILE f, int32_t tag, int32_t length) { handler(next, f, tag, length); });
    if (!sound) {
        return false;
    }
    target = next;
    return true;
}

// A nested block: its damage is the outer section's.
template <typename T> void ReadNested(bool (*reader)(T&, HBINFILE), T& target, HBINFILE file) {
    // The reader has already left target as it was when it fails. The mark on the file is what
    // carries the failure to the outer read, since this function returns nothing.
    if (!reader(target, file)) {
        BinSetError(file);
    }
}

// Writes one section per value, with tags counted up from 2 in list order: {46.0, 0.41} becomes
// tag 2 with 46.0 and tag 3 with 0.41. The readers tell the values apart by these tags alone, so a
// new value belongs at the end of a list.
int32_t WriteDoubles(HBINFILE file, std::initializer_list<double> values) {
    // Taken before the record is set up, so that the returned size also covers what the record
    // itself writes around the values.
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    int32_t tag = 2;
    for (double value : values) {
        if (tag == 2) {
            record.Begin(tag);
        } else {
            record.Next(tag);
        }
        BinWriteDouble(file, value);
        ++tag;
    }
    return record.End() - begin;
}

} // namespace

int32_t WritePvTempSelection(const TPvTempSelection& selection, HBINFILE file) {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteInt(file, selection.formulaKind);
    record.Next(3);
    BinWriteInt(file, selection.installMode);
    record.Next(4);
    BinWriteInt(file, selection.moduleType);
    return record.End() - begin;
}

bool ReadPvTempSelection(TPvTempSelection& selection, HBINFILE file) {
    // The present selection is the starting point, so a record with tag 3 alone changes
    // installMode and keeps the other two fields.
    return ReadInto(selection, selection, file,
                    [](TPvTempSelection& next, HBINFILE f, int32_t tag, int32_t) {
                        switch (tag) {
                        case 2:
                            next.formulaKind = BinReadIntOr(f, next.formulaKind);
                            break;
                        case 3:
                            next.installMode = BinReadIntOr(f, next.installMode);
                            break;
                        case 4:
                            next.moduleType = BinReadIntOr(f, next.moduleType);
                            break;
                        default:
                            break;
                        }
                    });
}

int32_t WriteSimpleCoeff(const TSimpleCoeff& coeff, HBINFILE file) {
    return WriteDoubles(file, {coeff.b1, coeff.b2, coeff.b3});
}

bool ReadSimpleCoeff(TSimpleCoeff& coeff, HBINFILE file) {
    // The starting point is a new triple, not the caller's. A record with only b2 = 30.0 therefore
    // gives (1.0, 30.0, 0.0), even if the caller's b1 was 0.9.
    return ReadInto(coeff, TSimpleCoeff(), file,
                    [](TSimpleCoeff& next, HBINFILE f, int32_t tag, int32_t) {
                        switch (tag) {
                        case 2:
                            next.b1 = BinReadDoubleOr(f, next.b1);
                            break;
                        case 3:
                            next.b2 = BinReadDoubleOr(f, next.b2);
                            break;
                        case 4:
                            next.b3 = BinReadDoubleOr(f, next.b3);
                            break;
                        default:
                            break;
                        }
                    });
}

int32_t WriteSimpleParam(const TSimpleParam& param, HBINFILE file) {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteInt(file, param.annual ? 1 : 0);
    record.Next(3);
    WriteSimpleCoeff(param.annualCoeff, file);
    record.Next(4);
    // Twelve complete records stand back to back in one section, without a count or month numbers;
    // the reader assigns them by position.
    for (const TSimpleCoeff& coeff : param.monthly) {
        WriteSimpleCoeff(coeff, file);
    }
    return record.End() - begin;
}

bool ReadSimpleParam(TSimpleParam& param, HBINFILE file) {
    return ReadInto(param, param, file, [](TSimpleParam& next, HBINFILE f, int32_t tag, int32_t) {
        switch (tag) {
        case 2:
            // Any number other than 0 reads as annual.
            next.annual = BinReadIntOr(f, next.annual) != 0;
            break;
        case 3:
            ReadNested(ReadSimpleCoeff, next.annualCoeff, f);
            break;
        case 4:
            // The months one after another; a month the section does not
            // reach keeps its triple.
            for (TSimpleCoeff& coeff : next.monthly) {
                // A section with five records thus sets January to May and leaves June to December
                // as they were.
                if (BinEof(f)) {
                    break;
                }
                ReadNested(ReadSimpleCoeff, coeff, f);
            }
            break;
        default:
            break;
        }
    });
}

int32_t WriteJisParam(const TJisParam& param, HBINFILE file) {
    return WriteDoubles(file, {param.A, param.B});
}

bool ReadJisParam(TJisParam& param, HBINFILE file) {
    // Tags 2 and 3 follow the list order in WriteJisParam, so the two functions must change
    // together.
    return ReadInto(param, param, file, [](TJisParam& next, HBINFILE f, int32_t tag, int32_t) {
        if (tag == 2) {
            next.A = BinReadDoubleOr(f, next.A);
        } else if (tag == 3) {
            next.B = BinReadDoubleOr(f, next.B);
        }
    });
}

int32_t WriteSandiaParam(const TSandiaParam& param, HBINFILE file) {
    return WriteDoubles(file, {param.a, param.b});
}

bool ReadSandiaParam(TSandiaParam& param, HBINFILE file) {
    return ReadInto(param, param, file, [](TSandiaParam& next, HBINFILE f, int32_t tag, int32_t) {
        if (tag == 2) {
            next.a = BinReadDoubleOr(f, next.a);
        } else if (tag == 3) {
            next.b = BinReadDoubleOr(f, next.b);
        }
    });
}

// The record does not say which kind it holds, so Read must be given the same formula. The getters
// supply the held parameters, or the defaults if the holder has another kind or none: writing Jis
// from a holder with a linear calculator stores the default A and B.
int32_t TCalcPvTemprature::Write(HBINFILE file, int32_t formula) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    switch (formula) {
    case Simple:
        WriteSimpleParam(GetSimpleParam(), file);
        break;
    case Jis:
        WriteJisParam(GetJisParam(), file);
        break;
    case Sandia:
        WriteSandiaParam(GetSandiaParam(), file);
        break;
    // An unknown kind still gets its tag 2, with nothing in it.
    default:
        break;
    }
    return record.End() - begin;
}

// Parses into local sets and replaces calc_ only after the whole record proved sound, so damage
// behind tag 2 cannot leave a half-read calculator. True means that the record was sound, not that
// a calculator was installed: a record without tag 2 also returns true and keeps the held one.
bool TCalcPvTemprature::Read(HBINFILE file, int32_t formula) {
    bool found = false;
    TSimpleParam simple;
    TJisParam jis;
    TSandiaParam sandia;
    const bool sound = ReadRecordChecked(file, [&](HBINFILE f, int32_t tag, int32_t) {
        if (tag != 2) {
            return;
        }
        // Each tag 2 starts again from the kind's defaults.
        switch (formula) {
        case Simple:
            simple = TSimpleParam();
            ReadNested(ReadSimpleParam, simple, f);
            break;
        case Jis:
            jis = TJisParam();
            ReadNested(ReadJisParam, jis, f);
            break;
        case Sandia:
            sandia = TSandiaParam();
            ReadNested(ReadSandiaParam, sandia, f);
            break;
        default:
            // Leaves found false, which keeps the default case of the second switch from
            // installing a Sandia calculator for an unknown kind.
            return;
        }
        found = true;
    });
    if (!sound) {
        return false;
    }
    if (found) {
        // The calculator is replaced here, so a pointer taken earlier from Held must not be used
        // afterwards.
        switch (formula) {
        case Simple:
            SetSimpleCalc(simple);
            break;
        case Jis:
            SetJisCalc(jis);
            break;
        default:
            SetSandiaCalc(sandia);
            break;
        }
    }
    return true;
}

} // namespace PvTemprature
