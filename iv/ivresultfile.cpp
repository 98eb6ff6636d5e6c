// The .idt file beside the project document: the answers of the last I-V
// calculation, tagged (documents of version 5 on) or packed (up to version 4:
// int16 counts and float32 values without tags).

#include "iv/iv.h"

#include "platform/files.h"

#include <algorithm>

namespace {

// One packed answer; false when its counts are negative or its points do not
// fit what is left.
bool ReadPackedAnswer(HBINFILE file, TivAns& a) {
    // The fixed part is 26 bytes, three int16 counts and five float32 values.
    if (BinRemaining(file) < 6 + 5 * 4) {
        return false;
    }
    const int32_t points = BinReadShort(file);
    a.SeriesCount = BinReadShort(file);
    a.StringCount = BinReadShort(file);
    if (points < 0 || a.SeriesCount < 0 || a.StringCount < 0) {
        return false;
    }
    a.Voc = BinReadFloat(file);
    a.Isc = BinReadFloat(file);
    a.Vpm = BinReadFloat(file);
    a.Ipm = BinReadFloat(file);
    a.Pmax = BinReadFloat(file);
    const int64_t modules = int64_t{a.SeriesCount} * a.StringCount;
    // A point takes 8 bytes for resistance and voltage and 8 more for each module, so 10 modules
    // in each of 2 strings make 168. Testing this before the resize keeps a damaged count from
    // asking for a huge block of memory.
    if (!CountFits(file, points, 8 + 8 * modules)) {
        return false;
    }
    a.Curve.resize(static_cast<std::size_t>(points));
    for (TivDataSeries& p : a.Curve) {
        p.LoadResistance = BinReadFloat(file);
        p.Voltage = BinReadFloat(file);
        p.ModuleVoltages.reserve(static_cast<std::size_t>(modules));
        p.ModuleCurrents.reserve(static_cast<std::size_t>(modules));
        // Module k of string s sits at k x StringCount + s.
        for (int64_t m = 0; m < modules; ++m) {
            p.ModuleVoltages.push_back(BinReadFloat(file));
            p.ModuleCurrents.push_back(BinReadFloat(file));
        }
    }
    return true;
}

} // namespace

// The count goes ahead of the answers, since ReadAnswers needs it to know how many to read.
// Returns how far the record reaches from the position on entry.
int32_t TIV::WriteAnswers(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagAnswers);
    BinWriteLong(file, static_cast<int32_t>(Answers.size()));
    for (const TivAns& a : Answers) {
        a.Write(file);
    }
    return record.End() - start;
}

// Reads into a local list and replaces Answers only at the end, so a read that returns false
// leaves the earlier answers standing.
bool TIV::ReadAnswers(HBINFILE file) {
    std::vector<TivAns> read;
    const TReadResult result =
        ReadSoundRecord(file, [&read](HBINFILE in, int32_t tag, int32_t length) {
            if (tag != kTagAnswers) {
                return true;
            }
            const int32_t n = BinReadLong(in);
            // The count must fit what is left even at the smallest record size, before memory is
            // reserved for it.
            if (length < 4 || !CountFits(in, n, kMinRecordSize)) {
                return false;
            }
            read.reserve(read.size() + static_cast<std::size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                TivAns a;
                if (a.Read(in) != TReadResult::Ok) {
                    return false;
                }
                read.push_back(std::move(a));
            }
            return true;
        });
    if (result == TReadResult::BadLength) {
        return false;
    }
    // A sound record without answers still gives one blank answer, so Answers is not empty after a
    // successful read.
    if (read.empty()) {
        read.emplace_back();
    }
    Answers = std::move(read);
    return true;
}

// An empty file counts as sound and gives one blank answer. As in ReadAnswers, a failed read
// leaves Answers alone.
bool TIV::ReadAnswersOld(HBINFILE file) {
    std::vector<TivAns> read;
    const int32_t start = BinTell(file);
    bool sound = true;
    if (BinRemaining(file) > 0) {
        int32_t n = 1;
        const int16_t marker = BinReadShort(file);
        // A file that begins -1, 3 holds three answers. One that begins with 120 holds a single
        // answer, and the seek back lets 120 be read again as its point count. The two cannot be
        // confused, as a negative point count is refused.
        if (marker == -1) {
            n = BinReadShort(file);
        } else {
            // A single answer written without the marker.
            BinSeek(file, start, BIN_BEGIN);
        }
        // The smallest packed answer: three counts and five values.
        sound = !BinFailed(file) && CountFits(file, n, 6 + 5 * 4);
        for (int32_t i = 0; sound && i < n; ++i) {
            TivAns a;
            sound = ReadPackedAnswer(file, a) && !BinFailed(file);
            read.push_back(std::move(a));
        }
    }
    if (!sound) {
        BinSetError(file);
        return false;
    }
    if (read.empty()) {
        read.emplace_back();
    }
    Answers = std::move(read);
    return true;
}

// Turns the module values of packed answers into the picked curves and then frees them. It works
// once per load: on a second run the values are gone, the picked curves are cleared and every pick
// is dropped.
void TIV::RebuildPickCurves() {
    for (TivAns& a : Answers) {
        for (TivDataSeries& p : a.Curve) {
            p.Picked.clear();
        }
    }
    // Picks that still apply are moved to the front of the same arrays. kept is never ahead of q,
    // so no pick is overwritten before it is read.
    int kept = 0;
    const int count = std::clamp<int32_t>(PickCount, 0, kMaxPicks);
    for (int q = 0; q < count; ++q) {
        const int i = PickInverter[static_cast<std::size_t>(q)];
        const int s = PickString[static_cast<std::size_t>(q)];
        const int k = PickModule[static_cast<std::size_t>(q)];
        if (Syst.GetArrayIndex(i, s, k) == -1 || i < 0 ||
            static_cast<std::size_t>(i) >= Answers.size()) {
            continue;
        }
        TivAns& a = Answers[static_cast<std::size_t>(i)];
        if (a.Curve.empty()) {
            continue;
        }
        // With 4 strings, module 2 of string 1 is value 9. The product is taken in 64 bits so that
        // large numbers do not overflow.
        const int64_t index =
            int64_t{Syst.Inverters[static_cast<std::size_t>(i)].StringCount} * k + s;
        if (index < 0 || static_cast<std::size_t>(index) >= a.Curve.front().ModuleVoltages.size()) {
            continue;
        }
        const auto at = static_cast<std::size_t>(index);
        for (TivDataSeries& p : a.Curve) {
            // Every point of an old answer holds the same number of values.
            if (at < p.ModuleVoltages.size() && at < p.ModuleCurrents.size()) {
                p.Picked.push_back({s, k, p.ModuleVoltages[at], p.ModuleCurrents[at]});
            }
        }
        PickInverter[static_cast<std::size_t>(kept)] = i;
        PickString[static_cast<std::size_t>(kept)] = s;
        PickModule[static_cast<std::size_t>(kept)] = k;
        ++kept;
    }
    PickCount = kept;
    for (TivAns& a : Answers) {
        for (TivDataSeries& p : a.Curve) {
            // Swapping with an empty vector gives the memory back; clear alone would keep it
            // reserved.
            std::vector<double>().swap(p.ModuleVoltages);
            std::vector<double>().swap(p.ModuleCurrents);
        }
    }
}

// Once the file is created, each way out passes through BinDiscard or BinCommit, and a failed
// write is not committed.
bool TIV::SaveResultFile(const std::string& path) const {
    HBINFILE file = BinCreateForSave(path);
    if (!file) {
        return false;
    }
    WriteAnswers(file);
    if (BinFailed(file)) {
        BinDiscard(file);
        return false;
    }
    return BinCommit(file);
}

// A missing file is no error: it gives one blank answer and true. A file that cannot be opened
// also leaves one blank answer but returns false, while one that opens and proves unsound returns
// false with the previous answers still in place.
bool TIV::LoadResultFile(const std::string& path, int documentVersion) {
    if (!Platform::Files::FileExists(path)) {
        Answers.assign(1, TivAns());
        return true;
    }
    HBINFILE file = BinOpen(path, "rb");
    if (!file) {
        // A file that stands there and cannot be opened is not missing: the
        // caller says it was not read.
        Answers.assign(1, TivAns());
        return false;
    }
    // Closes the file on return, after the chosen reader has finished with it.
    TBinFileCloser closer(file);
    return documentVersion <= 4 ? ReadAnswersOld(file) : ReadAnswers(file);
}
