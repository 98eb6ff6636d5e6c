// The I-V calculator's section of the project document (current form with its
// nested system, module information and threshold records, and the flat
// layout of old documents) and the records it nests. The first input byte
// chooses the reader. A refused read must leave its object exactly as it was.

#include "fuzz/fuzztarget.h"

#include "iv/iv.h"

namespace FuzzIvsection {

std::string Stored(const TIV& iv) {
    return Fuzz::WrittenBytes([&](HBINFILE f) {
        iv.Write(f);
        iv.WriteAnswers(f);
    });
}
std::string Stored(const TIvSysInf& info) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { info.Write(f); });
}
std::string Stored(const TWarningThreshold& threshold) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { threshold.Write(f); });
}

template <class T, class TRead> void Checked(T& object, TRead read) {
    const std::string before = Stored(object);
    if (!read(object)) {
        VSM_FUZZ_CHECK(Stored(object) == before);
    }
}
bool Sound(TReadResult result) {
    return result != TReadResult::BadLength;
}

enum TKind { kSection, kSystem, kSysInfRecord, kThresholdRecord, kOld, kSysInf, kThreshold, kKindCount };

// A calculator with something in every part, so a refused read has something to keep.
TIV Loaded() {
    TIV iv;
    iv.Syst.SetSize(1, 2, 3);
    iv.Syst.Inverters[0].StringCount = 2;
    iv.InverterCount = 1;
    iv.StringCount = 2;
    iv.SeriesCount = 3;
    iv.Answers.resize(1);
    iv.SysInf.Resize(1);
    iv.SysInf.PanelInfos[0].Maker = "maker";
    iv.WarningThreshold.CapacityUpper = 110.0;
    return iv;
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    switch (selector % kKindCount) {
    case kSection: {
        TIV iv = Loaded();
        Checked(iv, [&](TIV& v) { return v.Read(file); });
        break;
    }
    case kSystem: {
        TIV iv = Loaded();
        Checked(iv, [&](TIV& v) { return v.ReadSystem(file); });
        break;
    }
    case kSysInfRecord: {
        TIV iv = Loaded();
        Checked(iv, [&](TIV& v) { return v.ReadSysInfRecord(file); });
        break;
    }
    case kThresholdRecord: {
        TIV iv = Loaded();
        Checked(iv, [&](TIV& v) { return v.ReadThresholdRecord(file); });
        break;
    }
    case kOld: {
        TIV iv = Loaded();
        Checked(iv, [&](TIV& v) { return v.ReadOld(file); });
        break;
    }
    case kSysInf: {
        TIvSysInf info = Loaded().SysInf;
        Checked(info, [&](TIvSysInf& i) { return Sound(i.Read(file)); });
        break;
    }
    default: {
        TWarningThreshold threshold;
        threshold.MpptVoltageLower = 70.0;
        Checked(threshold, [&](TWarningThreshold& t) { return Sound(t.Read(file)); });
        break;
    }
    }
}

std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

// An old 16-bit record: tag, stored length, payload.
std::string Old(int16_t tag, const std::string& payload) {
    return Fuzz::WrittenBytes([&](HBINFILE f) {
               BinWriteShort(f, tag);
               BinWriteShort(f, static_cast<int16_t>(payload.size()));
           }) +
           payload;
}
std::string Shorts(std::initializer_list<int16_t> values) {
    return Fuzz::WrittenBytes([&](HBINFILE f) {
        for (int16_t v : values) {
            BinWriteShort(f, v);
        }
    });
}

void Seeds(const Fuzz::TSeedSink& seed) {
    const TIV iv = Loaded();
    seed("section", Kind(kSection) + Fuzz::WrittenBytes([&](HBINFILE f) { iv.Write(f); }));
    seed("system", Kind(kSystem) + Fuzz::WrittenBytes([&](HBINFILE f) { iv.WriteSystem(f); }));
    seed("sysinf-record",
         Kind(kSysInfRecord) + Fuzz::WrittenBytes([&](HBINFILE f) { iv.WriteSysInfRecord(f); }));
    seed("threshold-record", Kind(kThresholdRecord) +
                                 Fuzz::WrittenBytes([&](HBINFILE f) { iv.WriteThresholdRecord(f); }));
    seed("sysinf", Kind(kSysInf) + Stored(iv.SysInf));
    seed("threshold", Kind(kThreshold) + Stored(iv.WarningThreshold));
    // The flat layout: the document's own records, the sizes of one inverter
    // (series, strings, kind, boost factor), the shade flags, the conditions.
    const std::string flags = Shorts({80, 2, 3}) + std::string(6, '\0');
    const std::string old =
        Old(0, Shorts({4})) + Old(257, std::string(16, '\x7f')) +
        Old(513, Shorts({3, 2, 0, 0, 2}) + Fuzz::WrittenBytes([](HBINFILE f) { BinWriteDouble(f, 0.9); }) +
                     Shorts({1})) +
        Old(515, flags) + Old(535, Shorts({0, 0})) +
        Old(514, Fuzz::WrittenBytes([](HBINFILE f) {
                for (int i = 0; i < 10; ++i) {
                    BinWriteFloat(f, static_cast<float>(i + 1));
                }
            })) +
        Old(1, "");
    seed("old", Kind(kOld) + old);
}

} // namespace FuzzIvsection

VSM_FUZZ_TARGET(ivsection, FuzzIvsection::Read, FuzzIvsection::Seeds)
