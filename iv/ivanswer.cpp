#include "iv/ivanswer.h"

namespace {

// Section 3 of a point: int32 n, then n pairs of module voltage and current.
// Length 0 holds nothing.
bool ReadModuleValues(TivDataSeries& p, HBINFILE in, int32_t length) {
    if (length == 0) {
        return true;
    }
    const int32_t n = BinReadLong(in);
    if (length < 4 || !CountFits(in, n, 16)) {
        return false;
    }
    p.ModuleVoltages.reserve(static_cast<std::size_t>(n));
    p.ModuleCurrents.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        p.ModuleVoltages.push_back(BinReadDouble(in));
        p.ModuleCurrents.push_back(BinReadDouble(in));
    }
    return true;
}

bool ReadPicked(TivDataSeries& p, HBINFILE in, int32_t length) {
    const int32_t n = BinReadLong(in);
    if (length < 4 || !CountFits(in, n, 24)) {
        return false;
    }
    p.Picked.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        TivKobetuData d;
        d.String = BinReadLong(in);
        d.ModuleNo = BinReadLong(in);
        d.Voltage = BinReadDouble(in);
        d.Current = BinReadDouble(in);
        p.Picked.push_back(d);
    }
    return true;
}

TReadResult ReadPoint(TivDataSeries& target, HBINFILE file, bool old) {
    TivDataSeries p;
    p.LoadResistance = target.LoadResistance;
    p.Voltage = target.Voltage;
    const TReadResult result =
        ReadSoundRecord(file, [&p, old](HBINFILE in, int32_t tag, int32_t length) {
            switch (tag) {
            case TivDataSeries::kTagPoint:
                if (length < 16) {
                    return false;
                }
                p.LoadResistance = BinReadDouble(in);
                p.Voltage = BinReadDouble(in);
                return true;
            case TivDataSeries::kTagModules:
                return ReadModuleValues(p, in, length);
            case TivDataSeries::kTagPicked:
                return old || ReadPicked(p, in, length);
            default:
                return true;
            }
        });
    if (result != TReadResult::BadLength) {
        target = std::move(p);
    }
    return result;
}

// Tags 5 and 4 of an answer: int32 n, then n points.
bool ReadPoints(TivAns& a, HBINFILE in, int32_t length, bool old) {
    const int32_t n = BinReadLong(in);
    if (length < 4 || !CountFits(in, n, kMinRecordSize)) {
        return false;
    }
    a.Curve.reserve(a.Curve.size() + static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        TivDataSeries p;
        const TReadResult r = old ? p.ReadOld(in) : p.Read(in);
        // A point without its end section ran into the end of the section.
        if (r != TReadResult::Ok) {
            return false;
        }
        a.Curve.push_back(std::move(p));
    }
    return true;
}

} // namespace

bool CountFits(HBINFILE file, int32_t count, int64_t itemSize) {
    return count >= 0 && int64_t{count} * itemSize <= BinRemaining(file);
}

TReadResult TivDataSeries::Read(HBINFILE file) {
    return ReadPoint(*this, file, false);
}

TReadResult TivDataSeries::ReadOld(HBINFILE file) {
    return ReadPoint(*this, file, true);
}

int32_t TivDataSeries::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagPoint);
    BinWriteDouble(file, LoadResistance);
    BinWriteDouble(file, Voltage);
    record.Next(kTagModules);
    record.Next(kTagPicked);
    BinWriteLong(file, static_cast<int32_t>(Picked.size()));
    for (const TivKobetuData& d : Picked) {
        BinWriteLong(file, d.String);
        BinWriteLong(file, d.ModuleNo);
        BinWriteDouble(file, d.Voltage);
        BinWriteDouble(file, d.Current);
    }
    return record.End() - start;
}

TReadResult TivAns::Read(HBINFILE file) {
    TivAns a = *this;
    a.Curve.clear();
    const TReadResult result =
        ReadSoundRecord(file, [&a](HBINFILE in, int32_t tag, int32_t length) {
            switch (tag) {
            case kTagCounts:
                if (length < 8) {
                    return false;
                }
                a.StringCount = BinReadLong(in);
                a.SeriesCount = BinReadLong(in);
                return true;
            case kTagValues:
                if (length < 40) {
                    return false;
                }
                a.Voc = BinReadDouble(in);
                a.Isc = BinReadDouble(in);
                a.Vpm = BinReadDouble(in);
                a.Ipm = BinReadDouble(in);
                a.Pmax = BinReadDouble(in);
                return true;
            case kTagPoints:
            case kTagOldPoints:
                return ReadPoints(a, in, length, tag == kTagOldPoints);
            default:
                return true;
            }
        });
    if (result != TReadResult::BadLength) {
        *this = std::move(a);
    }
    return result;
}

int32_t TivAns::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagCounts);
    BinWriteLong(file, StringCount);
    BinWriteLong(file, SeriesCount);
    record.Next(kTagValues);
    for (double v : {Voc, Isc, Vpm, Ipm, Pmax}) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagPoints);
    BinWriteLong(file, static_cast<int32_t>(Curve.size()));
    for (const TivDataSeries& p : Curve) {
        p.Write(file);
    }
    return record.End() - start;
}
