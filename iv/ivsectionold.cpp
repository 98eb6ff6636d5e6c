// The calculator's records in project files up to format version 4: one flat
// run of 16-bit records (int16 tag and length) from the start of the file,
// among the other owners' records; int16 integers and float32 reals.

#include "iv/iv.h"

#include <algorithm>

namespace {

// The tags that carry data for the calculator. Records with other numbers are passed over by
// ReadOldRecord.
enum : int16_t {
    kOldEnd = 1,
    kOldSizes = 513,
    kOldConditions = 514,
    kOldShadeFlags = 515,
    kOldIrradiance = 517,
    kOldDiodes = 519,
    kOldGraph = 520,
    kOldAnswer = 529,
    kOldShowMaxPower = 535,
    kOldShadeRates = 545,
    kOldShadeRatesRest = 546,
};

constexpr int16_t kHighestOldTag = 4096;
// The inverter table of record 513 has this many slots, whether or not they are used.
constexpr int32_t kOldInverterSlots = 10;
constexpr int32_t kFirstRatesMax = 8000; // record 545 holds at most this many
// Bounds the tree that ReadSizes may build from the stored counts.
constexpr int64_t kMaxOldPositions = 320000;

// What one read of the old records keeps between records.
struct TOldState {
    bool multi = false; // record 513 held the inverter table
    int32_t rows = 0;   // strings of record 515 in a single-inverter document
    // Modules per string in record 515. Records 545 and 546 store no sizes of their own and depend
    // on these two values, so 515 must come before them.
    int32_t columns = 0;
};

// Counts the modules actually in the tree, so the length checks match what ForPositionsFrom will
// visit.
int64_t PositionCount(const TivSyst& tree) {
    int64_t n = 0;
    for (const TivInv& inv : tree.Inverters) {
        for (const TivStr& s : inv.Strings) {
            n += static_cast<int64_t>(s.Modules.size());
        }
    }
    return n;
}

// Calls f for every position in tree order from the linear index first on.
template <class F> void ForPositionsFrom(TivSyst& tree, int64_t first, F f) {
    int64_t index = 0;
    for (TivInv& inv : tree.Inverters) {
        for (TivStr& s : inv.Strings) {
            for (Tivmodule& m : s.Modules) {
                // The index advances for skipped positions too, so it stays the linear index over
                // the whole tree.
                if (index++ >= first) {
                    f(m);
                }
            }
        }
    }
}

// The length tells the layout: 8 bytes hold sizes only, 20 add kind, boost factor and wiring
// direction, and more than 20 means the inverter table follows. Lengths between these steps are
// rejected. The record must precede the shade records, which need the tree and the multi mark set
// here.
bool ReadSizes(TIV& iv, TOldState& state, HBINFILE in, int32_t length) {
    if (length < 8) {
        return false;
    }
    const int32_t series = BinReadShort(in);
    const int32_t strings = BinReadShort(in);
    // Two integers that are not used; they are read to reach the fields after them.
    BinReadShort(in);
    BinReadShort(in);
    int32_t kind = iv.DefaultMpptKind;
    double boost = iv.DefaultBoostFactor;
    if (length > 8) {
        if (length < 20) {
            return false;
        }
        iv.LegacyMpptKind = BinReadShort(in);
        // This real is a double, unlike the others in these records: 2 + 8 + 2 bytes make up the
        // step from 8 to 20.
        iv.LegacyBoostFactor = BinReadDouble(in);
        iv.WiringDirection = BinReadShort(in) != 0;
        kind = iv.ConvertLegacyKind(iv.LegacyMpptKind);
        boost = iv.LegacyBoostFactor;
        iv.Kind3Legacy = iv.Kind3Legacy || kind == TIV::kStringMpptKind;
    }
    int32_t inverters = 1;
    std::array<std::pair<int32_t, int32_t>, kOldInverterSlots> counts{};
    state.multi = length > 20;
    if (state.multi) {
        // The table needs an inverter count and ten pairs, so at least 20 + 2 + 40 = 62 bytes.
        if (length < 20 + 2 + kOldInverterSlots * 4) {
            return false;
        }
        inverters = BinReadShort(in);
        for (auto& [s, m] : counts) {
            s = BinReadShort(in);
            m = BinReadShort(in);
        }
    }
    // A series count of 0 is taken as 1 here, so that strings without modules are still limited: 3
    // inverters of 20 strings count as 60.
    if (series < 0 || strings < 0 || inverters < 0 ||
        int64_t{inverters} * strings * std::max(series, 1) > kMaxOldPositions) {
        return false;
    }
    iv.SeriesCount = series;
    iv.StringCount = strings;
    iv.InverterCount = inverters;
    iv.Syst.SetSize(inverters, strings, series);
    for (int i = 0; i < inverters; ++i) {
        TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(i)];
        // The table has no entry past its last slot, so the loop must stop before indexing it.
        if (state.multi && i >= kOldInverterSlots) {
            break;
        }
        inv.StringCount = state.multi ? counts[static_cast<std::size_t>(i)].first : strings;
        inv.SeriesCount = state.multi ? counts[static_cast<std::size_t>(i)].second : series;
        inv.MpptKind = kind;
        inv.BoostFactor = boost;
    }
    return true;
}

// With an inverter table the flags are one byte per tree position, in tree order. Without it the
// record gives its own rows and columns, which may differ from the tree.
bool ReadShadeFlags(TIV& iv, TOldState& state, HBINFILE in, int32_t length) {
    if (length < 2) {
        return false;
    }
    iv.ShadeDensity = BinReadShort(in);
    if (state.multi) {
        if (PositionCount(iv.Syst) > length - 2) {
            return false;
        }
        ForPositionsFrom(iv.Syst, 0, [in](Tivmodule& m) { m.Shaded = BinReadChar(in) != 0; });
        return true;
    }
    if (length < 6) {
        return false;
    }
    const int32_t rows = BinReadShort(in);
    const int32_t columns = BinReadShort(in);
    if (rows < 0 || columns < 0 || int64_t{rows} * columns > length - 6) {
        return false;
    }
    // Kept for the shade rate records, which are laid out by these sizes and not by those of the
    // tree.
    state.rows = rows;
    state.columns = columns;
    for (int j = 0; j < rows; ++j) {
        for (int k = 0; k < columns; ++k) {
            const bool shaded = BinReadChar(in) != 0;
            // The byte is consumed even if the tree has no such position. If the record has 3
            // columns and the tree 2, each third byte is dropped and the next row still starts in
            // the right place.
            if (iv.Syst.IsValidIndex(0, j, k)) {
                iv.Syst.At(0, j, k).Shaded = shaded;
            }
        }
    }
    return true;
}

// Single-inverter shade rates: c values for each string from first to last - 1.
bool ReadRowRates(TIV& iv, const TOldState& state, HBINFILE in, int32_t length, int first,
                  int last) {
    // The product is taken in 64 bits, and the check covers all values before the first one is
    // read.
    if (int64_t{last - first} * state.columns * 4 > length) {
        return false;
    }
    for (int j = first; j < last; ++j) {
        for (int k = 0; k < state.columns; ++k) {
            const double rate = BinReadFloat(in);
            if (iv.Syst.IsValidIndex(0, j, k)) {
                iv.Syst.At(0, j, k).ShadeRate = rate;
            }
        }
    }
    return true;
}

// Reads the first part of the rates. In a single-inverter document the rows are halved: of 5 rows,
// this record has rows 0 and 1 and record 546 has rows 2 to 4.
bool ReadShadeRates(TIV& iv, const TOldState& state, HBINFILE in, int32_t length) {
    if (!state.multi) {
        return ReadRowRates(iv, state, in, length, 0, state.rows / 2);
    }
    // Of 10000 positions the first 8000 are here, taking 32000 bytes; the other 2000 are left to
    // record 546.
    const int64_t n = std::min<int64_t>(PositionCount(iv.Syst), kFirstRatesMax);
    if (n * 4 > length) {
        return false;
    }
    int64_t left = n;
    ForPositionsFrom(iv.Syst, 0, [&](Tivmodule& m) {
        // ForPositionsFrom cannot stop early, so the counter turns the remaining calls into no-ops
        // and prevents reading past the checked length.
        if (left > 0) {
            m.ShadeRate = BinReadFloat(in);
            --left;
        }
    });
    return true;
}

// Reads the second part of the rates. With an inverter table the record begins with the inverter,
// string and module index of its first position and runs to the end of the tree.
bool ReadShadeRatesRest(TIV& iv, const TOldState& state, HBINFILE in, int32_t length) {
    if (!state.multi) {
        return ReadRowRates(iv, state, in, length, state.rows / 2, state.rows);
    }
    if (length < 6) {
        return false;
    }
    const int i = BinReadShort(in);
    const int j = BinReadShort(in);
    const int k = BinReadShort(in);
    // A valid start guarantees that the linear index lies within the tree.
    if (!iv.Syst.IsValidIndex(i, j, k)) {
        return false;
    }
    // The tree of an old document is rectangular.
    const int64_t first = (int64_t{i} * iv.StringCount + j) * iv.SeriesCount + k;
    // With 10 strings of 20 modules, position (1, 2, 3) has index (1 x 10 + 2) x 20 + 3 = 243, and
    // each position from there on needs 4 bytes.
    if ((PositionCount(iv.Syst) - first) * 4 > length - 6) {
        return false;
    }
    ForPositionsFrom(iv.Syst, first, [in](Tivmodule& m) { m.ShadeRate = BinReadFloat(in); });
    return true;
}

// The record has a fixed size with all four pick slots present: 24 + 8 + 16 = 48 bytes, or 56 when
// each pick also names its inverter.
bool ReadGraph(TIV& iv, const TOldState& state, HBINFILE in, int32_t length) {
    const int32_t perPick = state.multi ? 6 : 4;
    if (length < 6 * 4 + 4 * 2 + TIV::kMaxPicks * perPick) {
        return false;
    }
    for (double* v :
         {&iv.VoltMin, &iv.VoltMax, &iv.CurrentMin, &iv.CurrentMax, &iv.PowerMin, &iv.PowerMax}) {
        *v = BinReadFloat(in);
    }
    iv.ShowIv = BinReadShort(in) != 0;
    iv.ShowPv = BinReadShort(in) != 0;
    iv.ShowPickCurves = BinReadShort(in);
    const int32_t picks = BinReadShort(in);
    if (picks < 0) {
        return false;
    }
    iv.PickCount = std::min<int32_t>(picks, TIV::kMaxPicks);
    // All slots are read, even those beyond PickCount. The order is module, string, inverter, the
    // reverse of the newer section.
    for (std::size_t p = 0; p < TIV::kMaxPicks; ++p) {
        iv.PickModule[p] = BinReadShort(in);
        iv.PickString[p] = BinReadShort(in);
        iv.PickInverter[p] = state.multi ? BinReadShort(in) : 0;
    }
    return true;
}

// Handles one record. False means that it is too short or inconsistent, and ends the whole read.
bool ReadOldRecord(TIV& iv, TOldState& state, HBINFILE in, int16_t tag, int32_t length) {
    switch (tag) {
    case kOldSizes:
        return ReadSizes(iv, state, in, length);
    case kOldConditions:
        if (length < 8) {
            return false;
        }
        // The first real is not used; the temperature is the second.
        BinReadFloat(in);
        iv.Temperature = BinReadFloat(in);
        return true;
    case kOldShadeFlags:
        return ReadShadeFlags(iv, state, in, length);
    case kOldIrradiance:
        if (length < 7 * 4) {
            return false;
        }
        // Five reals come before the two that are kept.
        for (int i = 0; i < 5; ++i) {
            BinReadFloat(in);
        }
        iv.Irradiance = BinReadFloat(in);
        iv.AuxValue = BinReadFloat(in);
        return true;
    case kOldDiodes:
        if (length < 6) {
            return false;
        }
        // Temperature comes last here but first in the newer section, so the two orders must not
        // be shared.
        iv.UseBypassDiode = BinReadShort(in);
        iv.UseBlockingDiode = BinReadShort(in);
        iv.UseTemperature = BinReadShort(in);
        return true;
    case kOldGraph:
        return ReadGraph(iv, state, in, length);
    case kOldAnswer: {
        if (length < 5 * 4) {
            return false;
        }
        // ReadOld starts with an empty list, so the first such record creates the answer and a
        // repeated one overwrites it.
        if (iv.Answers.empty()) {
            iv.Answers.emplace_back();
        }
        TivAns& a = iv.Answers.front();
        a.Voc = BinReadFloat(in);
        a.Isc = BinReadFloat(in);
        a.Vpm = BinReadFloat(in);
        a.Ipm = BinReadFloat(in);
        a.Pmax = BinReadFloat(in);
        return true;
    }
    case kOldShowMaxPower:
        // The second integer is optional: 2 bytes leave AutoRange as it is, 4 or more set it, and
        // 3 are rejected.
        if (length < 2 || (length > 2 && length < 4)) {
            return false;
        }
        iv.ShowMaxPowerPoint = BinReadShort(in);
        if (length > 2) {
            iv.AutoRange = BinReadShort(in) != 0;
        }
        return true;
    case kOldShadeRates:
        return ReadShadeRates(iv, state, in, length);
    case kOldShadeRatesRest:
        return ReadShadeRatesRest(iv, state, in, length);
    default:
        return true; // 512, 528, 531 to 534, 544 and the other owners' records
    }
}

} // namespace

// Scans the file from its start and collects everything in a copy, which replaces the object only
// if every record was sound. Otherwise it returns false with the file's error flag set.
bool TIV::ReadOld(HBINFILE file) {
    TIV work = *this;
    work.Answers.clear();
    TOldState state;
    bool sound = true;
    // An earlier error is remembered and cleared, so that BinFailed in the loop reports on this
    // scan alone; it is set again afterwards.
    const bool failedBefore = BinFailed(file);
    BinClearError(file);
    BinSeek(file, 0, BIN_BEGIN);
    while (sound && BinRemaining(file) >= 4) {
        const int32_t start = BinTell(file);
        const int16_t tag = BinReadShort(file);
        const int16_t stored = BinReadShort(file);
        // An end record or a tag out of range stops the scan without making it a failure, and what
        // was read so far is kept.
        if (tag == kOldEnd || tag < 0 || tag > kHighestOldTag) {
            break;
        }
        const int32_t length = SectionLength16(tag, stored);
        // Computed in 64 bits, so that a position near the int32 limit cannot wrap and slip past
        // the size check.
        const int64_t next = int64_t{start} + 4 + length;
        if (length < 0 || next > BinSize(file)) {
            sound = false;
            break;
        }
        {
            // Confines the reads to this record. The limit lives only in this block, so it is gone
            // before the seek to the next record.
            TBinReadLimit record(file, static_cast<int32_t>(next));
            sound = ReadOldRecord(work, state, file, tag, length) && !BinFailed(file);
        }
        // Moves on by the record's length, not by what was read, which also skips other owners'
        // records and unread tails.
        BinSeek(file, static_cast<int32_t>(next), BIN_BEGIN);
    }
    if (failedBefore) {
        BinSetError(file);
    }
    if (!sound) {
        BinSetError(file);
        return false;
    }
    // A successful read leaves at least one answer, even if the file has no record 529.
    if (work.Answers.empty()) {
        work.Answers.emplace_back();
    }
    *this = std::move(work);
    return true;
}
