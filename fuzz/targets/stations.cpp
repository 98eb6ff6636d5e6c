// The weather station tables: prefecture and station files of the kinds, the
// user station files, the TMY3 station list, single CSV fields and the
// monthly-mean data files of the chosen station. The first input byte chooses
// the reader and the weather kind. The readers take any bytes: a line they
// cannot use is skipped, and what they keep is a line of the input.

#include "fuzz/fuzztarget.h"

#include "core/programstate.h"
#include "model/setubi.h"
#include "platform/files.h"
#include "platform/tests/textforms.h"
#include "weather/meteodb.h"
#include "weather/stationrow.h"
#include "weather/tmymeta.h"

#include <filesystem>
#include <fstream>

namespace FuzzStations {

// One of each station layout and of each list of monthly data files.
constexpr Meteo::EMeteoDB kKinds[] = {0, 2, 4, 5, 7, 12};

// The order is the number in the input byte: Read takes the byte modulo kKindCount, which is 7
// here, and Kind adds the enumerator back in. A reader added before kKindCount changes that
// divisor, so every stored input would then choose differently.
enum TKind { kPrefectures, kStations, kUserStations, kUserHourlyStations, kTmyMeta, kCsvFields, kMonthly, kKindCount };

// A fixed prefecture table for the station reader, so that the whole input can be station text.
// Its codes 26 and 13 are the ones the seeds stations-b and stations-c start their rows with.
constexpr std::string_view kPrefectureText = ",26,\x8b\x9e\x93\x73\x95\x7b,\x8b\xdf\x8b\x45,6\r\n,13,T,K,3\r\n";

// Walks one line field by field, with ReadCsvField moving position on. The walk ends at the first
// line end or NUL, or when position passes the text.
void ReadFields(std::string_view text) {
    int position = 0;
    while (position >= 0 && static_cast<std::size_t>(position) < text.size()) {
        const char c = text[static_cast<std::size_t>(position)];
        const int before = position;
        const std::string field = ReadCsvField(text, position);
        VSM_FUZZ_CHECK(field.size() <= 299);
        // At a line end or NUL the reader must give an empty field and stay where it is. Without
        // the break the loop would then read the same place for ever. In the csv-fields seed the
        // walk stops at the \r, so the g behind it is not read.
        if (c == '\0' || c == '\r' || c == '\n') {
            VSM_FUZZ_CHECK(position == before && field.empty());
            break;
        }
        // Any other call has to move forward, or the loop would not end. One past the size is
        // allowed: for the text "a" position may become 2, as if a separator had followed the last
        // field, and the loop condition then stops.
        VSM_FUZZ_CHECK(position > before && static_cast<std::size_t>(position) <= text.size() + 1);
    }
}

// The input as every monthly data file of the kind in a scratch program
// folder: the nearest point's key, then each element's line of the station.
void ReadMonthly(std::string_view data, Meteo::EMeteoDB kind, int element) {
    // The program folder is a setting outside this function, so it is kept here and put back at
    // the end; otherwise the next input would look for its files in a folder already removed.
    const std::string savedFolder = ProgramFolder();
    const std::string folder = Fuzz::ScratchPath("-monthly");
    SetProgramFolder(folder);
    const auto names = Meteo::GetDataFileNames(kind);
    for (const std::string& name : names) {
        const std::filesystem::path path = Platform::Files::NativePath(folder + "\\" + name);
        // A name may carry subfolders, so the parent is made first. The stream is a temporary,
        // which closes and flushes the file at the end of the statement, before any reader opens
        // it. Binary mode keeps the line ends as the input has them.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    Tsetubi setubi;
    setubi.meteoDB = kind;
    setubi.placeName = "K1";
    // The position decides which key is found. In the monthly-jpn seed K0 lies at 35 degrees 1
    // minute and 135 degrees 44 minutes, a few hundredths of a degree away, while K1 is a whole
    // degree further south.
    setubi.stationLatitude = 35.0;
    setubi.stationLongitude = 135.7;
    const std::string key = setubi.FindNearestDataKey();
    // The line is looked at only after a successful load; it must then hold text and be a single
    // line. The element is also the index into monthlyMeteoLines, so it has to stay below that
    // table's size.
    if (setubi.LoadMonthlyMeteoLine(element, key)) {
        const std::string& line = setubi.monthlyMeteoLines[static_cast<std::size_t>(element)];
        VSM_FUZZ_CHECK(!line.empty() && line.find('\n') == std::string::npos);
    }
    // The full load runs whether or not the single line was found, and every month and element is
    // then asked for. The values are not compared; the calls only have to come through with
    // whatever was loaded.
    setubi.LoadMonthlyMeteo();
    for (int month = 1; month <= 12; ++month) {
        for (int e = 0; e < 12; ++e) {
            setubi.GetMonthlyMeteo(month, e);
        }
    }
    // The error_code form does not throw, so a folder that cannot be removed does not keep the
    // program folder from being restored.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    SetProgramFolder(savedFolder);
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    // The byte is a number in mixed radix: reader, then kind, then element. The monthly-other seed
    // is 6 + 7 * (3 + 6 * 2) = 111; 111 % 7 = 6 is kMonthly, 111 / 7 = 15, 15 % 6 = 3 picks
    // kKinds[3] = 5, and 15 / 6 = 2 is the element.
    const Meteo::EMeteoDB kind = kKinds[(selector / kKindCount) % std::size(kKinds)];
    switch (selector % kKindCount) {
    case kPrefectures:
        Meteo::ParsePrefectureText(data);
        break;
    case kStations:
        Meteo::ParseStationText(data, kind, Meteo::ParsePrefectureText(kPrefectureText));
        break;
    case kUserStations:
        ParseStationList(data, UserStationRow);
        break;
    case kUserHourlyStations:
        ParseStationList(data, UserHourlyStationRow);
        break;
    case kTmyMeta: {
        Meteo::TMY::TMeta meta;
        meta.LoadFromText(data);
        break;
    }
    case kCsvFields:
        ReadFields(data);
        break;
    // Only kMonthly is left here. The largest byte that chooses it is 251, and 251 / 7 / 6 = 5, so
    // the element runs from 0 to 5.
    default:
        ReadMonthly(data, kind, selector / kKindCount / 6 % 12);
        break;
    }
}

// The reverse of the split in Read; kindIndex is a place in kKinds, not the weather kind itself.
// The 6 has to stay equal to the number of entries in kKinds, here and in Read.
std::string Kind(TKind kind, int kindIndex = 0, int element = 0) {
    return std::string(1, static_cast<char>(kind + kKindCount * (kindIndex + 6 * element)));
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("prefectures", Kind(kPrefectures) + "#,code,name,region,no\r\n" + std::string(kPrefectureText) +
                            ",x,none,none,y\r\n");
    seed("stations-a", Kind(kStations, 0) + "#,region,name,no,lat,min,lon,min,elev\r\n"
                                            ",6,Kyoto,690,35,1,135,44,41\r\n,6,none,,35,0,135,0,1\r\n");
    seed("stations-b", Kind(kStations, 1) + ",26,Kyoto,691,35,1.5,135,44,41.5\r\n");
    seed("stations-c", Kind(kStations, 2) + ",13,Tokyo,35,41,139,46,6\r\n");
    seed("stations-d", Kind(kStations, 3) + "1,Seoul,Korea,0,N,37,34,E,126,58,86\r\n");
    seed("user-stations", Kind(kUserStations) + "5,\"Place, A\",Area,Region,1,35,30,0,135,15,40\r\n7,B\n");
    seed("user-hourly", Kind(kUserHourlyStations) + "12,Region,Area,Name,35.5,-120.25,100\r\n");
    seed("tmy-meta", Kind(kTmyMeta) + "USAF,Site Name,State,Latitude,Longitude,TZ,Elev,Pool\r\n"
                                      "690150,\"TWENTYNINE PALMS\",CA,34.300,-116.167,-8,626,2\r\n");
    // A comma within quotes, an empty field and a doubled quote, then a bare \r with more text
    // behind it.
    seed("csv-fields", Kind(kCsvFields) + "a,\"b,c\",,\"d\"\"e\",f\rg");
    seed("monthly-jpn", Kind(kMonthly, 5, 0) + "#,lat,min,lon,min\r\nK0,35,1,135,44,1,2,3,4,5,6,7,8,9,10,11,12,13,14\r\n"
                                               "K1,34,0,135,0,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5,9.5,10.5,11.5,12.5\r\n");
    // As editors save the tables again.
    seed("stations-a-cr", Kind(kStations, 0) + PlatformTest::InForm(",6,Kyoto,690,35,1,135,44,41\n"
                                                                    ",6,none,,35,0,135,0,1\n",
                                                                    "CR"));
    seed("stations-d-utf16le",
         Kind(kStations, 3) + PlatformTest::InForm("1,Seoul,Korea,0,N,37,34,E,126,58,86\n",
                                                   "UTF-16LE mark"));
    seed("prefectures-utf8-mark",
         Kind(kPrefectures) + PlatformTest::InForm(",26,京都府,近畿,6\n,13,東京都,関東,3\n", "UTF-8 mark"));
    seed("user-stations-utf16be",
         Kind(kUserStations) + PlatformTest::InForm("5,\"Place, A\",Zürich,Region,1,35,30,0,135,15,40\n",
                                                    "UTF-16BE mark"));
    seed("tmy-meta-cr", Kind(kTmyMeta) + PlatformTest::InForm(
                                             "USAF,Site Name,State,Latitude,Longitude,TZ,Elev\n"
                                             "690150,\"TWENTYNINE PALMS\",CA,34.3,-116.167,-8,626\n",
                                             "CR"));
    seed("monthly-jpn-utf16le",
         Kind(kMonthly, 5, 0) + PlatformTest::InForm("K1,34,0,135,0,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5,"
                                                     "9.5,10.5,11.5,12.5\n",
                                                     "UTF-16LE mark"));
    seed("monthly-other", Kind(kMonthly, 3, 2) + "K1,0,35,0,0,135,42,1,2,3,4,5,6,7,8,9,10,11,12,13\r\n"
                                                 "K2,1,10,0,1,20,0,1,2,3,4,5,6,7,8,9,10,11,12,13\r\n");
}

} // namespace FuzzStations

VSM_FUZZ_TARGET(stations, FuzzStations::Read, FuzzStations::Seeds)
