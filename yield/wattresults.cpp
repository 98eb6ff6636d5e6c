// The result file (.wdt) beside the document: 16-bit tagged sections 264
// (format numbers and the channel count), 24 (first and last result time)
// and 21 (the result-series block, running to the end of the file); older
// files hold tag 20 with plain records instead of 21.
#include "yield/watt.h"

#include "yield/seriesfile.h"

namespace {

// Stores the yield results as a chain of sections, each a 16-bit tag and a 16-bit length, and
// loads them back. SaveResults creates the file, lets WriteResults fill it, and commits it once
// each write has succeeded. ReadResults walks the sections in file order into local variables and
// copies them to the members after the walk has ended without an error. The channel count must
// come before old plain records, because it gives their size.
enum : int16_t {
    kTagFormat = 264,
    kTagPeriod = 24,
    kTagSeries = 21,
    kTagOldRecords = 20,
};
constexpr int16_t kLastResultTag = 4096;

} // namespace

// With no results the channel count and both times are written as 0, and the series block still
// follows. Each step is joined by &&, so the first failed write stops the ones after it.
bool Twatt::WriteResults(HBINFILE file) const {
    const bool any = !results.empty();
    bool ok = BinWriteShort(file, kTagFormat) && BinWriteShort(file, 6) &&
              BinWriteShort(file, 0) && BinWriteShort(file, kChannelCount) &&
              BinWriteShort(file, static_cast<int16_t>(any ? results.front().chCount : 0));
    ok = ok && BinWriteShort(file, kTagPeriod) && BinWriteShort(file, 8) &&
         BinWriteInt(file, any ? results.front().time.GetTotalSeconds() : 0) &&
         BinWriteInt(file, any ? results.back().time.GetTotalSeconds() : 0);
    // The series is longer than a 16-bit length could state, so 0 is stored; ReadResults then
    // finds the block directly behind this header.
    ok = ok && BinWriteShort(file, kTagSeries) && BinWriteShort(file, 0);
    return ok && WriteSeries(file, results);
}

bool Twatt::SaveResults(const std::string& path) const {
    HBINFILE file = BinCreateForSave(path);
    if (!file) {
        return false;
    }
    // BinFailed is asked too, so an error the file has recorded also leads to BinDiscard instead
    // of a commit.
    if (!WriteResults(file) || BinFailed(file)) {
        BinDiscard(file);
        return false;
    }
    return BinCommit(file);
}

bool Twatt::ReadResults(HBINFILE file, int32_t version, int32_t* cutAt) {
    // -1 means that nothing was cut off. The caller's cutAt is written on success alone, so after
    // a failure it holds what it held before.
    int32_t cut = -1;
    // Read aside, kept only when the whole file was sound.
    int32_t channelCount = items.data.chCount;
    Ttime start = resultStart;
    Ttime end = resultEnd;
    std::vector<TDataEachTime> read;
    bool seriesRead = false;
    // Marks the file as failed as well as returning false, so a caller that asks BinFailed later
    // gets the same answer.
    auto damaged = [file] {
        BinSetError(file);
        return false;
    };
    while (!BinEof(file) && !seriesRead) {
        if (BinRemaining(file) < 4) {
            return damaged();
        }
        const int16_t tag = BinReadShort(file);
        // The length is signed here: a stored 40000 reads as -25536 and is refused below as
        // damage.
        const int32_t length = BinReadShort(file);
        // A tag outside 0 to 4096 ends the walk without an error; what was read before it is kept.
        if (tag < 0 || tag > kLastResultTag) {
            break;
        }
        if (length < 0 || length > BinRemaining(file)) {
            return damaged();
        }
        const int32_t next = BinTell(file) + length;
        switch (tag) {
        case kTagFormat:
            if (length < 6) {
                return damaged();
            }
            BinReadShort(file);
            BinReadShort(file);
            // The third number is the channel count that WriteResults took from the first record,
            // not kChannelCount, which is the second.
            channelCount = BinReadShort(file);
            break;
        case kTagPeriod:
            if (length < 8) {
                return damaged();
            }
            start = Ttime(BinReadInt(file));
            end = Ttime(BinReadInt(file));
            break;
        case kTagSeries:
            BinSeek(file, next, BIN_BEGIN);
            if (ReadSeries(file, read, &cut) != NO_Error) {
                return damaged();
            }
            seriesRead = true;
            // Leaves the switch and the loop together, since seriesRead is now true; the seek to
            // next below would move back to the start of the block.
            continue;
        case kTagOldRecords: {
            BinSeek(file, next, BIN_BEGIN);
            if (channelCount < 0) {
                return damaged();
            }
            // With 17 channels and version 4 a record takes 4 + 68 + 1 = 73 bytes. If 750 bytes
            // remain, that makes 10 records, and cut points 730 bytes past the start of the block.
            const int32_t recordBytes = 4 + 4 * channelCount + (version > 3 ? 1 : 0);
            const int32_t remaining = BinRemaining(file);
            const int32_t count = remaining / recordBytes;
            // Cut off inside a record: the whole ones before it.
            if (remaining % recordBytes != 0) {
                cut = BinTell(file) + count * recordBytes;
            }
            read.reserve(static_cast<std::size_t>(count));
            for (int32_t i = 0; i < count; ++i) {
                TDataEachTime record;
                record.SetInverterCount(1);
                record.time = Ttime(BinReadInt(file));
                for (int32_t c = 0; c < channelCount; ++c) {
                    record.SetInverterValue(c, BinReadFloat(file), 0);
                }
                if (version > 3) {
                    record.missing = BinReadChar(file) != 0;
                }
                read.push_back(std::move(record));
            }
            seriesRead = true;
            continue;
        }
        default:
            break;
        }
        if (BinFailed(file)) {
            return false;
        }
        // Skips the bodies of unknown tags and the fields a longer section has beyond those read
        // here.
        BinSeek(file, next, BIN_BEGIN);
    }
    if (BinFailed(file)) {
        return false;
    }
    if (cutAt) {
        *cutAt = cut;
    }
    items.data.chCount = channelCount;
    resultStart = start;
    resultEnd = end;
    if (seriesRead) {
        selectedInverter = -1;
        // The records are appended, so a caller that wants these alone must empty results first.
        // The loop below sets the channel count on the earlier records as well.
        results.insert(results.end(), std::make_move_iterator(read.begin()),
                       std::make_move_iterator(read.end()));
        for (TDataEachTime& record : results) {
            record.chCount = channelCount;
        }
    }
    return true;
}
