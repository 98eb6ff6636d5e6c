#include "yield/seriesfile.h"

#include <cstring>
#include <string>

namespace {

constexpr int64_t kRecordFixedBytes = 4 + 1; // time, flag

// The records are written a batch of about this many bytes at a time, built
// in memory first, and read a record at a time: a year holds millions of
// values, and one call of the file per value was most of the time a save or
// an open of the results took.
constexpr std::size_t kWriteBatchBytes = 1 << 16;

// Little-endian values of a record read whole, from its bytes at the offset.
uint64_t Little(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t size) {
    uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i) {
        v |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
    }
    return v;
}

// The bytes of a value as BinWriteInt and BinWriteDouble write them.
void PutLittle(std::string& out, uint64_t v, std::size_t size) {
    char bytes[8];
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(v >> (8 * i));
    }
    out.append(bytes, size);
}

void PutDouble(std::string& out, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutLittle(out, bits, 8);
}

double DoubleAt(const std::vector<unsigned char>& bytes, std::size_t at) {
    const uint64_t bits = Little(bytes, at, 8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

TErrorCode Refuse(HBINFILE file) {
    BinSetError(file);
    return BROKEN_File;
}

// A count of entries of entryBytes each that the rest of the file can hold.
bool ReadCount(HBINFILE file, int64_t entryBytes, int32_t& count) {
    if (BinRemaining(file) < 4) {
        return false;
    }
    count = BinReadInt(file);
    return count >= 0 && static_cast<int64_t>(count) * entryBytes <= BinRemaining(file);
}

} // namespace

bool WriteChannelTable(HBINFILE file, const TIndexChannelNameTable& table) {
    bool ok = BinWriteInt(file, static_cast<int32_t>(table.size()));
    for (TChannelName channel : table) {
        ok = BinWriteInt(file, channel) && ok;
    }
    return ok;
}

bool ReadChannelTable(HBINFILE file, TIndexChannelNameTable& table) {
    int32_t count = 0;
    if (!ReadCount(file, 4, count)) {
        BinSetError(file);
        return false;
    }
    TIndexChannelNameTable read;
    read.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        read.push_back(static_cast<TChannelName>(BinReadInt(file)));
    }
    table = std::move(read);
    return true;
}

bool WriteSeries(HBINFILE file, const std::vector<TDataEachTime>& series) {
    bool ok = BinWriteInt(file, static_cast<int32_t>(series.size()));
    if (series.empty()) {
        return ok;
    }
    const int inverters = series.front().InverterCount();
    const TIndexChannelNameTable& inverterTable = GetInverterChannelTable();
    const TIndexChannelNameTable& totalTable = GetTotalChannelTable();
    ok = BinWriteInt(file, inverters) && ok;
    ok = WriteChannelTable(file, inverterTable) && ok;
    ok = WriteChannelTable(file, totalTable) && ok;
    std::string batch;
    batch.reserve(kWriteBatchBytes + 1024);
    for (std::size_t i = 0; i < series.size(); ++i) {
        const TDataEachTime& record = series[i];
        PutLittle(batch, static_cast<uint32_t>(record.time.GetTotalSeconds()), 4);
        for (int j = 0; j < inverters; ++j) {
            for (TChannelName channel : inverterTable) {
                PutDouble(batch, record.GetValue(channel, j));
            }
        }
        for (TChannelName channel : totalTable) {
            PutDouble(batch, record.GetValue(channel, -1));
        }
        batch += static_cast<char>(record.missing ? 1 : 0);
        if (batch.size() >= kWriteBatchBytes || i + 1 == series.size()) {
            ok = BinWriteRaw(file, batch.data(), static_cast<int32_t>(batch.size())) && ok;
            batch.clear();
        }
    }
    return ok;
}

TErrorCode ReadSeries(HBINFILE file, std::vector<TDataEachTime>& series, int32_t* cutAt) {
    const bool failedBefore = BinFailed(file);
    int32_t count = 0;
    if (cutAt) {
        *cutAt = -1;
        if (BinRemaining(file) < 4) {
            return Refuse(file);
        }
        count = BinReadInt(file);
        if (count < 0) {
            return Refuse(file);
        }
    } else if (!ReadCount(file, kRecordFixedBytes, count)) {
        return Refuse(file);
    }
    if (count == 0) {
        return NO_Error;
    }
    int32_t inverters = 0;
    TIndexChannelNameTable inverterTable;
    TIndexChannelNameTable totalTable;
    // Each inverter takes at least one value of a record when the inverter
    // table is not empty; either way no more inverters than the file has bytes.
    if (!ReadCount(file, 8, inverters) || !ReadChannelTable(file, inverterTable) ||
        !ReadChannelTable(file, totalTable)) {
        return Refuse(file);
    }
    const int64_t recordBytes =
        kRecordFixedBytes +
        8 * (static_cast<int64_t>(inverters) * static_cast<int64_t>(inverterTable.size()) +
             static_cast<int64_t>(totalTable.size()));
    const int64_t remaining = BinRemaining(file);
    if (recordBytes * count > remaining) {
        if (!cutAt) {
            return Refuse(file);
        }
        // Cut off: the whole records before the cut.
        count = static_cast<int32_t>(remaining / recordBytes);
        *cutAt = BinTell(file) + static_cast<int32_t>(recordBytes * count);
    }

    TDataEachTime blank;
    blank.SetInverterCount(inverters);
    std::vector<TDataEachTime> read;
    read.reserve(static_cast<std::size_t>(count));
    // A record read short (the file failed) reads 0 from the first value it
    // does not hold whole, as each value read alone would.
    // (A record fits the rest of the file when there is one to read.)
    std::vector<unsigned char> bytes(count > 0 ? static_cast<std::size_t>(recordBytes) : 0);
    for (int32_t i = 0; i < count; ++i) {
        const auto got = static_cast<std::size_t>(
            std::max(0, BinReadRaw(file, bytes.data(), static_cast<int32_t>(recordBytes))));
        if (got < bytes.size()) {
            const std::size_t whole = got < 4 ? 0 : 4 + (got - 4) / 8 * 8;
            std::memset(bytes.data() + whole, 0, bytes.size() - whole);
        }
        TDataEachTime record = blank;
        record.time.SetTotalSeconds(static_cast<int32_t>(Little(bytes, 0, 4)));
        std::size_t at = 4;
        for (int32_t j = 0; j < inverters; ++j) {
            for (TChannelName channel : inverterTable) {
                record.SetValue(channel, DoubleAt(bytes, at), j);
                at += 8;
            }
        }
        for (TChannelName channel : totalTable) {
            record.SetValue(channel, DoubleAt(bytes, at), -1);
            at += 8;
        }
        record.missing = bytes[at] != 0;
        read.push_back(std::move(record));
    }
    if (!failedBefore && BinFailed(file)) {
        return BROKEN_File;
    }
    series.reserve(series.size() + read.size());
    for (TDataEachTime& record : read) {
        series.push_back(std::move(record));
    }
    return NO_Error;
}
