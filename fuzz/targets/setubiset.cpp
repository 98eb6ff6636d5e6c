// The site and weather defaults of the program settings file (METPV and TMY3
// folders, default albedo, default snow option) and the METPV day record. The
// first input byte chooses the reader. A refused payload must leave the
// settings as they were; a day record not read must leave the day as it was.

#include "fuzz/fuzztarget.h"

#include "model/setubi.h"
#include "weather/metpvday.h"
#include "weather/setubisettings.h"

#include <cmath>
#include <cstring>

namespace FuzzSetubiset {

// Runs arbitrary bytes through one of five readers, four for single settings and one for the METPV
// day record, and checks that a refused read changes nothing. Read first fills the target with
// known values and keeps a copy to compare with: settings as the bytes Stored writes, days through
// SameDay. Since Stored writes all four settings, a failing reader that touched another one's
// setting shows up too. Seeds gives each reader one written payload behind its selector byte.
std::string Stored(const Tsetubi& setubi) {
    return Fuzz::WrittenBytes([&](HBINFILE f) {
        SetubiSettings::WriteMetpvFolder(f, setubi);
        SetubiSettings::WriteTmy3Folder(f, setubi);
        SetubiSettings::WriteDefaultAlbedo(f, setubi);
        SetubiSettings::WriteDefaultUseSnowData(f, setubi);
    });
}

// The order fixes the selector bytes, so a kind inserted in the middle changes the meaning of
// saved inputs. kKindCount must stay last, as it is the modulus: byte 9 gives 9 % 5 = 4, the day
// record.
enum TKind { kMetpvFolder, kTmy3Folder, kDefaultAlbedo, kDefaultSnow, kDayRecord, kKindCount };

// Compares the floats bit by bit, because with == a NaN would differ from itself and an untouched
// day could look changed.
bool SameDay(const METPV_Data& a, const METPV_Data& b) {
    for (std::size_t s = 0; s < a.values.size(); ++s) {
        for (std::size_t i = 0; i < a.values[s].size(); ++i) {
            if (std::memcmp(&a.values[s][i], &b.values[s][i], sizeof(float)) != 0) {
                return false;
            }
        }
    }
    return a.missing == b.missing;
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    const int kind = selector % kKindCount;
    if (kind == kDayRecord) {
        METPV_Data day;
        // One marked value and all missing flags set, so that a reader which clears the day before
        // it fails is noticed.
        day.values[0][3] = 0.5f;
        day.missing.fill(true);
        const METPV_Data before = day;
        const auto result = Meteo::Metpv::ReadDayRecord(file, day);
        if (result != Meteo::Metpv::TRecordResult::Read) {
            VSM_FUZZ_CHECK(SameDay(day, before));
            return;
        }
        for (const auto& series : day.values) {
            for (float v : series) {
                VSM_FUZZ_CHECK(std::isfinite(v));
            }
        }
        return;
    }
    Tsetubi setubi;
    setubi.SetMetpvFolder("C:\\METPV");
    setubi.tmy3Folder = "C:\\TMY3";
    setubi.defaultAlbedo.SetAnnual(0.3);
    setubi.defaultUseSnowData = false;
    const std::string before = Stored(setubi);
    bool sound = false;
    switch (kind) {
    case kMetpvFolder:
        sound = SetubiSettings::ReadMetpvFolder(file, setubi);
        break;
    case kTmy3Folder:
        sound = SetubiSettings::ReadTmy3Folder(file, setubi);
        break;
    case kDefaultAlbedo:
        sound = SetubiSettings::ReadDefaultAlbedo(file, setubi);
        break;
    // Only kDefaultSnow gets here: the modulus rules out other values and the day record has
    // already returned.
    default:
        sound = SetubiSettings::ReadDefaultUseSnowData(file, setubi);
        break;
    }
    // An accepted payload may change its setting, so only a refusal is compared.
    if (!sound) {
        VSM_FUZZ_CHECK(Stored(setubi) == before);
    }
}

// Built by length, so that kind 0 still gives a string of one byte.
std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Tsetubi setubi;
    setubi.SetMetpvFolder("C:\\METPV\\data");
    setubi.tmy3Folder = "D:\\TMY3";
    setubi.defaultAlbedo.SetAnnual(0.25);
    seed("metpv-folder", Kind(kMetpvFolder) + Fuzz::WrittenBytes([&](HBINFILE f) {
                             SetubiSettings::WriteMetpvFolder(f, setubi);
                         }));
    seed("tmy3-folder", Kind(kTmy3Folder) + Fuzz::WrittenBytes([&](HBINFILE f) {
                            SetubiSettings::WriteTmy3Folder(f, setubi);
                        }));
    seed("default-albedo", Kind(kDefaultAlbedo) + Fuzz::WrittenBytes([&](HBINFILE f) {
                               SetubiSettings::WriteDefaultAlbedo(f, setubi);
                           }));
    seed("default-snow", Kind(kDefaultSnow) + Fuzz::WrittenBytes([&](HBINFILE f) {
                             SetubiSettings::WriteDefaultUseSnowData(f, setubi);
                         }));
    // A day record: nine lines of a 15-character head and 28 fields of five
    // characters (four digits and a flag), padded to the record length.
    std::string record;
    for (int line = 0; line < 9; ++line) {
        std::string text = "47759" + std::to_string(100000 + line * 1000) + "1";
        // The head has 5 + 6 + 1 = 12 characters and is padded to 15.
        text.resize(15, ' ');
        for (int i = 0; i < 28; ++i) {
            const std::string value = std::to_string(1000 + (line * 31 + i * 7) % 900);
            text += value + (i == 5 && line == 4 ? "8" : "0");
        }
        record += text + "\r\n";
    }
    // Each line takes 15 + 28 * 5 + 2 = 157 bytes, nine of them 1413; the resize then sets the
    // exact record length.
    record.resize(Meteo::Metpv::kRecordLength, ' ');
    seed("day-record", Kind(kDayRecord) + record);
}

} // namespace FuzzSetubiset

VSM_FUZZ_TARGET(setubiset, FuzzSetubiset::Read, FuzzSetubiset::Seeds)
