// The yield calculation's records in project and result files: the result
// series with its channel tables, the loss factors, the module temperature
// holder of each formula kind and its parameter records. The first input byte
// chooses the reader. A refused record must leave its object as it was.

#include "fuzz/fuzztarget.h"

#include "yield/lossfactor.h"
#include "yield/pvtemperature.h"
#include "yield/seriesfile.h"

namespace FuzzYieldRecords {

using namespace PvTemprature;

// The value is the first input byte modulo kKindCount, so inserting or reordering kinds changes
// which reader a stored input reaches. The four holder kinds must stay consecutive, as Read takes
// the formula number from their distance to kHolderSimple.
enum TKind {
    kSeries,
    kChannelTable,
    kLossFactor,
    kHolderSimple,
    kHolderJis,
    kHolderSandia,
    kHolderOther,
    kSelection,
    kSimpleCoeff,
    kSimpleParam,
    kJisParam,
    kSandiaParam,
    kKindCount
};

// Builds records whose values tell record, inverter and channel apart: record 1, inverter 0,
// channel 5 holds 1005.125, and index -1 of the same channel holds 905.125. The fraction 0.125 is
// exact in binary, so it adds no rounding of its own. Odd records are marked missing. The minute
// is 10 * r, so up to six records stay below 60.
std::vector<TDataEachTime> SampleSeries(int records, int inverters) {
    std::vector<TDataEachTime> series;
    for (int r = 0; r < records; ++r) {
        TDataEachTime record;
        record.SetInverterCount(inverters);
        record.time = Ttime(1970, 7, 1, 9, 10 * r, 0);
        record.missing = r % 2 == 1;
        // Only every fifth channel is set; the others keep what a new record holds.
        for (int c = 0; c < kChannelCount; c += 5) {
            for (int j = -1; j < inverters; ++j) {
                record.SetValue(c, r * 1000.0 + j * 100.0 + c + 0.125, j);
            }
        }
        series.push_back(record);
    }
    return series;
}

// A record reader that promises to change nothing when it refuses.
template <class T, class TRead> void Checked(T object, TRead read) {
    // The copy is taken before the read, so a reader that fills some fields and then refuses is
    // caught. An accepted record is not compared with anything.
    const T before = object;
    if (!read(object)) {
        VSM_FUZZ_CHECK(object == before);
    }
}

// The written bytes serve as the holder's state for comparison. The formula is passed separately,
// so it has to match the kind the holder has at that moment.
std::string Holder(const TCalcPvTemprature& holder, int32_t formula) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { holder.Write(f, formula); });
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    // Every byte chooses a reader: with 12 kinds, 12 gives kSeries again and 255 gives
    // kHolderSimple (255 = 21 * 12 + 3).
    const int kind = selector % kKindCount;
    switch (kind) {
    case kSeries: {
        // The series starts with one record for two inverters, not empty, so a refused read that
        // clears it or appends to it shows up.
        const std::vector<TDataEachTime> before = SampleSeries(1, 2);
        std::vector<TDataEachTime> series = before;
        if (ReadSeries(file, series) != NO_Error) {
            VSM_FUZZ_CHECK(series == before);
            // A refusal must also leave the file in its failed state, so that later reads from the
            // same file can be told to be invalid.
            VSM_FUZZ_CHECK(BinFailed(file));
        } else {
            // What was read is written in batches and read back a record at a
            // time as the same records: written again, the same bytes.
            const std::string written =
                Fuzz::WrittenBytes([&](HBINFILE f) { WriteSeries(f, series); });
            HBINFILE back = BinOpenBytes(written);
            std::vector<TDataEachTime> again;
            // The record count is compared as well as the bytes below.
            VSM_FUZZ_CHECK(ReadSeries(back, again) == NO_Error && again.size() == series.size());
            // This handle comes from BinOpenBytes directly and not through a TInputFile, so it is
            // closed here.
            BinClose(back);
            VSM_FUZZ_CHECK(Fuzz::WrittenBytes([&](HBINFILE f) { WriteSeries(f, again); }) ==
                           written);
        }
        break;
    }
    case kChannelTable:
        Checked(TIndexChannelNameTable{ChIdealEnergy},
                [&](TIndexChannelNameTable& t) { return ReadChannelTable(file, t); });
        break;
    case kLossFactor:
        Checked(TLossFactor(), [&](TLossFactor& f) { return f.Read(file); });
        break;
    case kHolderSimple:
    case kHolderJis:
    case kHolderSandia:
    case kHolderOther: {
        // Gives 0 to 3 for the four holder kinds; kHolderOther gives 3, the case of a formula
        // above Sandia.
        const int32_t formula = kind - kHolderSimple;
        TCalcPvTemprature holder;
        // The holder starts as a Jis one with known parameters, so both its kind and its bytes
        // show whether a read replaced it.
        holder.SetJisCalc(TJisParam{50.0, 0.5});
        const std::string before = Holder(holder, Jis);
        const bool sound = holder.Read(file, formula);
        // A formula above Sandia must leave the holder alone even when Read reports success, so
        // the answer by itself does not decide the case.
        if (!sound || formula > Sandia) {
            VSM_FUZZ_CHECK(Holder(holder, Jis) == before && holder.IsKind(Jis));
        } else {
            // A record without the kind's parameters keeps the holder.
            VSM_FUZZ_CHECK(holder.IsKind(formula) || Holder(holder, Jis) == before);
        }
        // The result is not used. The call runs the calculation with whatever parameters the
        // record brought in, after refused reads too.
        holder.Calc(7, 25.0, 0.8, 2.0, false);
        break;
    }
    case kSelection:
        Checked(TPvTempSelection{Jis, Open, GCG},
                [&](TPvTempSelection& s) { return ReadPvTempSelection(s, file); });
        break;
    case kSimpleCoeff:
        Checked(TSimpleCoeff{1.5, 30.0, 2.0},
                [&](TSimpleCoeff& c) { return ReadSimpleCoeff(c, file); });
        break;
    case kSimpleParam: {
        // The flag and one month's coefficient are set before the read, so the object to be
        // preserved has been filled in by hand.
        TSimpleParam param;
        param.annual = false;
        param.monthly[3].b2 = 20.0;
        Checked(param, [&](TSimpleParam& p) { return ReadSimpleParam(p, file); });
        break;
    }
    case kJisParam:
        Checked(TJisParam{50.0, 0.5}, [&](TJisParam& p) { return ReadJisParam(p, file); });
        break;
    // Only kSandiaParam arrives here, as the modulo keeps kind below kKindCount and every other
    // kind has its own case.
    default:
        Checked(TSandiaParam{-3.0, -0.1},
                [&](TSandiaParam& p) { return ReadSandiaParam(p, file); });
        break;
    }
}

// The selector byte that leads Read back to this kind: kJisParam is 10, and 10 % 12 is 10 again.
// This holds as long as the kinds fit in one byte.
std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

// Each seed is a selector byte followed by a record from the matching writer, so it gets past the
// first checks of its reader. kHolderOther has no seed here.
void Seeds(const Fuzz::TSeedSink& seed) {
    // Two records, so the seed holds one that is marked missing and one that is not.
    seed("series", Kind(kSeries) + Fuzz::WrittenBytes([](HBINFILE f) {
                       WriteSeries(f, SampleSeries(2, 1));
                   }));
    seed("series-empty",
         Kind(kSeries) + Fuzz::WrittenBytes([](HBINFILE f) { WriteSeries(f, {}); }));
    seed("channel-table", Kind(kChannelTable) + Fuzz::WrittenBytes([](HBINFILE f) {
                              WriteChannelTable(f, {ChIdealEnergy, ChWindSpeed, ChReserved});
                          }));
    seed("loss-factor",
         Kind(kLossFactor) + Fuzz::WrittenBytes([](HBINFILE f) { TLossFactor().Write(f); }));
    // One holder serves three seeds. Each Set call must come before the Holder call with the same
    // formula, since the bytes are taken from the holder as it then is.
    TCalcPvTemprature holder;
    holder.SetSimpleCalc(TSimpleParam());
    seed("holder-simple", Kind(kHolderSimple) + Holder(holder, Simple));
    holder.SetJisCalc(TJisParam());
    seed("holder-jis", Kind(kHolderJis) + Holder(holder, Jis));
    holder.SetSandiaCalc(TSandiaParam());
    seed("holder-sandia", Kind(kHolderSandia) + Holder(holder, Sandia));
    seed("selection", Kind(kSelection) + Fuzz::WrittenBytes([](HBINFILE f) {
                          WritePvTempSelection(TPvTempSelection{Sandia, Open, GCG}, f);
                      }));
    seed("simple-coeff", Kind(kSimpleCoeff) + Fuzz::WrittenBytes([](HBINFILE f) {
                             WriteSimpleCoeff(TSimpleCoeff{1.1, 30.0, 1.0}, f);
                         }));
    TSimpleParam param;
    param.annual = false;
    seed("simple-param", Kind(kSimpleParam) + Fuzz::WrittenBytes([&](HBINFILE f) {
                             WriteSimpleParam(param, f);
                         }));
    seed("jis-param", Kind(kJisParam) + Fuzz::WrittenBytes([](HBINFILE f) {
                          WriteJisParam(TJisParam(), f);
                      }));
    seed("sandia-param", Kind(kSandiaParam) + Fuzz::WrittenBytes([](HBINFILE f) {
                             WriteSandiaParam(TSandiaParam(), f);
                         }));
}

} // namespace FuzzYieldRecords

VSM_FUZZ_TARGET(yieldrecords, FuzzYieldRecords::Read, FuzzYieldRecords::Seeds)
