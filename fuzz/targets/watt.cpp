// The yield engine's stored forms: the document section (current and 16-bit
// legacy forms), the result file (.wdt), the user standards of the program
// settings file and the result conditions record. The first input byte
// chooses the reader (and, for the legacy section, the settings section and
// the result file, the version or section from the next bits). A refused read
// must leave everything exactly as it was.

#include "fuzz/fuzztarget.h"

#include "yield/watt.h"

namespace FuzzWatt {

constexpr int32_t kStandardSections[] = {22, 24, 25, 26, 27, 32, 33, 43, 44};

std::string Stored(Twatt& watt) {
    return Fuzz::WrittenBytes([&](HBINFILE f) {
        watt.WriteDocument(f);
        watt.WriteResults(f);
        for (int32_t section : kStandardSections) {
            WriteWattStandard(watt, section, f);
        }
        BinWriteDouble(f, watt.totalModuleArea);
    });
}
std::string Stored(const TSysInf& info) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { info.Write(f); });
}

template <class T, class TRead> void Checked(T& object, TRead read) {
    const std::string before = Stored(object);
    if (!read(object)) {
        VSM_FUZZ_CHECK(Stored(object) == before);
    }
}

enum TKind { kDocument, kLegacy, kResults, kStandard, kSysInf, kKindCount };

// Settings and results away from the initial values, so that a refused read
// has something to keep.
void Load(Twatt& watt) {
    watt.intervalMinutes = 30;
    watt.stdIntervalMinutes = 15;
    watt.stdDisplayMode = 2;
    watt.totalModuleArea = 12.5;
    watt.stdJisCoefficients = {0.9, 0.91, 0.92, 0.93};
    watt.results.resize(2);
    for (int r = 0; r < 2; ++r) {
        TDataEachTime& record = watt.results[static_cast<std::size_t>(r)];
        record.chCount = kChannelCount;
        record.SetInverterCount(2);
        record.time = Ttime(1970, 3, 15, 10, 10 * r, 0);
        record.SetValue(ChAcEnergy, 1.5 + r, 1);
        record.SetValue(ChDcEnergy, 3.0 + r, -1);
    }
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    const int high = selector / kKindCount;
    switch (selector % kKindCount) {
    case kDocument: {
        Twatt watt;
        Load(watt);
        Checked(watt, [&](Twatt& w) { return w.ReadDocument(file, 2.0, high & 1); });
        break;
    }
    case kLegacy: {
        Twatt watt;
        Load(watt);
        const int32_t version = 1 + high % 7;
        Checked(watt, [&](Twatt& w) { return w.ReadLegacyDocument(file, version, 2.0, high & 8); });
        break;
    }
    case kResults: {
        Twatt watt;
        Load(watt);
        const int32_t version = 1 + high % 10;
        Checked(watt, [&](Twatt& w) { return w.ReadResults(file, version); });
        break;
    }
    case kStandard: {
        Twatt watt;
        Load(watt);
        const int32_t section = kStandardSections[high % std::size(kStandardSections)];
        Checked(watt, [&](Twatt& w) { return ReadWattStandard(w, section, file); });
        break;
    }
    default: {
        TSysInf info;
        info.moduleArea = 7.0;
        info.facilities.meteoDB = 4;
        Checked(info, [&](TSysInf& i) { return i.Read(file); });
        break;
    }
    }
}

std::string Kind(TKind kind, int high = 0) {
    return std::string(1, static_cast<char>(kind + kKindCount * high));
}

std::string Shorts(std::initializer_list<int16_t> values) {
    return Fuzz::WrittenBytes([&](HBINFILE f) {
        for (int16_t v : values) {
            BinWriteShort(f, v);
        }
    });
}
std::string Section16(int16_t tag, const std::string& payload) {
    return Shorts({tag, static_cast<int16_t>(payload.size())}) + payload;
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Twatt watt;
    Load(watt);
    seed("document", Kind(kDocument) + Fuzz::WrittenBytes([&](HBINFILE f) { watt.WriteDocument(f); }));
    // Version 10 of the result file.
    seed("results", Kind(kResults, 9) + Fuzz::WrittenBytes([&](HBINFILE f) { watt.WriteResults(f); }));
    for (std::size_t i = 0; i < std::size(kStandardSections); ++i) {
        const int32_t section = kStandardSections[i];
        std::string bytes = Fuzz::WrittenBytes([&](HBINFILE f) { WriteWattStandard(watt, section, f); });
        if (!bytes.empty()) {
            seed("standard-" + std::to_string(section), Kind(kStandard, static_cast<int>(i)) + bytes);
        }
    }
    seed("sysinf", Kind(kSysInf) + Stored(watt.GetSysInf()));
    // The strings a wiring held, per inverter.
    TSysInf strings = watt.GetSysInf();
    strings.spec.stringLengths = {{10, 10, 10, 1}, {}, {4}};
    seed("sysinf-strings", Kind(kSysInf) + Stored(strings));
    // A version 3 document in the 16-bit form: header, the interval record
    // (six int16, twelve floats, the interval as the second of two int16),
    // the measured-file record and a few flags.
    std::string interval = Shorts({0, 0, 0, 0, 0, 0});
    interval += Fuzz::WrittenBytes([](HBINFILE f) {
        for (int i = 0; i < 12; ++i) {
            BinWriteFloat(f, 1.0);
        }
    });
    interval += Shorts({99, 20}) + Fuzz::WrittenBytes([](HBINFILE f) { BinWriteFloat(f, 0.0); }) +
                Shorts({0, 0});
    std::string userFile = "C:\\old.csv";
    userFile.resize(200, '\0');
    const std::string legacy = Shorts({0, 2, 3}) + Section16(768, interval) +
                               Section16(772, Shorts({1}) + userFile) +
                               Section16(781, Shorts({1999, 7, 20})) + Section16(783, Shorts({1})) +
                               Section16(786, Shorts({1})) + Section16(769, Shorts({3}));
    seed("legacy", Kind(kLegacy, 2) + legacy);
    seed("legacy-6", Kind(kLegacy, 5) + Section16(783, Shorts({1})) + Section16(786, Shorts({1})));
}

} // namespace FuzzWatt

VSM_FUZZ_TARGET(watt, FuzzWatt::Read, FuzzWatt::Seeds)
