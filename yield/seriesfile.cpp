#include "yield/seriesfile.h"

namespace {

constexpr int64_t kRecordFixedBytes = 4 + 1; // time, flag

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
    for (const TDataEachTime& record : series) {
        ok = BinWriteInt(file, record.time.GetTotalSeconds()) && ok;
        for (int j = 0; j < inverters; ++j) {
            for (TChannelName channel : inverterTable) {
                ok = BinWriteDouble(file, record.GetValue(channel, j)) && ok;
            }
        }
        for (TChannelName channel : totalTable) {
            ok = BinWriteDouble(file, record.GetValue(channel, -1)) && ok;
        }
        ok = BinWriteChar(file, record.missing ? 1 : 0) && ok;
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
    for (int32_t i = 0; i < count; ++i) {
        TDataEachTime record = blank;
        record.time.SetTotalSeconds(BinReadInt(file));
        for (int32_t j = 0; j < inverters; ++j) {
            for (TChannelName channel : inverterTable) {
                record.SetValue(channel, BinReadDouble(file), j);
            }
        }
        for (TChannelName channel : totalTable) {
            record.SetValue(channel, BinReadDouble(file), -1);
        }
        record.missing = BinReadChar(file) != 0;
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
