// Weather files a user brings: TMY3 and user hourly years, HASP, JWA, measured
// weather CSV and the NEDO field-test files (text and converted). The first
// input byte chooses the reader. A refused file must leave what was loaded
// before as it was.

#include "fuzz/fuzztarget.h"

#include "model/setubi.h"
#include "model/weatherfileerror.h"
#include "platform/tests/textforms.h"
#include "weather/hasp.h"
#include "weather/hourlydb.h"
#include "weather/jwa.h"
#include "weather/measuredmeteo.h"
#include "weather/nedo.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace FuzzWeather {

using SimulationSetting::Meteo::CreateHourlyDatabase;
using SimulationSetting::Meteo::THourlyDatabase;

// The input byte modulo kKindCount, which is 9, gives the reader, so 0, 9 and 18 all choose kTmy3.
// Inserting a value before the end makes stored inputs choose other readers.
enum TKind {
    kTmy3,
    kUserHourly,
    kHasp,
    kJwa,
    kMeasured,
    kNedoOldHourly,
    kNedoOneMinute,
    kNedoHourly,
    kNedoConverted,
    kKindCount
};

// Load reads through ReadFile. A whole year (8760 lines) is too slow an input
// to fuzz; the parts of its lines and the refusal of any other length are not.
void ReadHourly(int kind, Fuzz::TInputFile& input) {
    std::unique_ptr<THourlyDatabase> database = CreateHourlyDatabase(kind);
    if (kind == 9) {
        // The clock a station's header gives before its year is read.
        double offset = 0.0;
        // The header is read from the file by itself, before Load and whatever Load makes of the
        // year. The offset is looked at only when the header was accepted.
        if (SimulationSetting::Meteo::ReadTmy3HeaderUtcOffset(input.Path(), offset)) {
            VSM_FUZZ_CHECK(offset >= -12.0 && offset <= 14.0);
        }
        // Where its weather was measured, which the far-station notice takes.
        double latitude = 1000.0;
        // 1000 is no possible latitude or longitude. If both still hold it after a refusal, the
        // reader wrote to neither, not even when only the second value was bad.
        double longitude = 1000.0;
        if (SimulationSetting::Meteo::ReadTmy3HeaderPosition(input.Path(), latitude, longitude)) {
            VSM_FUZZ_CHECK(latitude >= -90.0 && latitude <= 90.0);
            VSM_FUZZ_CHECK(longitude >= -180.0 && longitude <= 180.0);
        } else {
            VSM_FUZZ_CHECK(latitude == 1000.0 && longitude == 1000.0);
        }
    }
    // Load either gives a whole year or leaves no days at all together with a reason; nothing in
    // between is accepted.
    if (database->Load(input.Path())) {
        const std::size_t days = database->Days().size();
        VSM_FUZZ_CHECK(days == 365 || days == 366);
        // The last day of the year, which has to be found at 365 days as well as at 366. The day
        // is a copy, so filling its gaps does not touch the database.
        SimulationSetting::Meteo::TDayData day = database->GetDay(12, 31);
        day.FillMissingTemperatures();
    } else {
        VSM_FUZZ_CHECK(database->Days().empty());
        // A refused file always says why.
        VSM_FUZZ_CHECK(database->Error().kind != TWeatherFileError::TKind::None);
        VSM_FUZZ_CHECK(!WeatherFileErrorText(database->Error()).empty());
    }
}

// The reader is built on a default site. Refusal must leave it without days, and success must give
// at least one, which the call of front() below relies on.
void ReadHasp(Fuzz::TInputFile& input) {
    const Tsetubi site;
    THASP hasp(site);
    if (!hasp.Load(input.Path())) {
        VSM_FUZZ_CHECK(hasp.Days().empty());
        return;
    }
    VSM_FUZZ_CHECK(!hasp.Days().empty());
    const Ttime date = hasp.Days().front().date;
    METPV_Data day;
    // A date taken from the loaded days must be found again by the lookup.
    VSM_FUZZ_CHECK(hasp.GetDayData(day, date));
    // Asked with 0 for the day, then with 0 for month and day. The answers are not checked, only
    // that the calls return.
    hasp.HasPeriod(date.GetYear(), date.GetMonth(), 0);
    hasp.HasPeriod(date.GetYear(), 0, 0);
}

void ReadJwa(Fuzz::TInputFile& input) {
    JWAFileData data;
    // One entry stands for what was loaded before. LoadJwaFile reports refusal by throwing, and
    // the entry must then still be the only one: a size of 0 would mean it was cleared too early,
    // 2 or more that lines were kept from a refused file.
    data.lines.resize(1);
    try {
        LoadJwaFile(data, input.Path());
    } catch (const std::runtime_error&) {
        VSM_FUZZ_CHECK(data.lines.size() == 1);
        return;
    }
    const Tsetubi site;
    // At most three lines, those at indices 1 to 3, are turned into days, which keeps a long input
    // quick.
    for (std::size_t i = 1; i < data.lines.size() && i < 4; ++i) {
        const JWALineData& line = data.lines[i];
        METPV_Data day;
        GetJwaDay(data, day, Ttime(line.year, line.month, line.day, 0, 0, 0), site);
    }
}

void ReadMeasured(Fuzz::TInputFile& input) {
    TMeasuredMeteo meteo;
    const int result = meteo.LoadFromFile(input.Path());
    const auto& records = meteo.GetRecords();
    // Refusal is a result code here, not an exception, and leaves no records.
    if (result != TMeasuredMeteo::LoadOk) {
        VSM_FUZZ_CHECK(records.empty());
        return;
    }
    // Each record must be strictly later than the one before it, so two records of the same time
    // fail as well as a wrong order. Starting at 1 leaves nothing to compare for an empty or
    // single list.
    for (std::size_t i = 1; i < records.size(); ++i) {
        VSM_FUZZ_CHECK(TMeasuredMeteo::TimeLess(records[i - 1], records[i]));
    }
    // A file can be accepted without giving a record, so front() and back() are reached only
    // behind this test.
    if (!records.empty()) {
        const Ttime& first = records.front().time;
        meteo.CoversDay(first.GetYear(), first.GetMonth(), first.GetDay());
        meteo.CoversPeriod(first, records.back().time);
    }
}

// Works as ReadJwa does: one step is put in beforehand and must be the only one after a refusal.
// Only std::runtime_error counts as a refusal; any other exception leaves this function.
void ReadNedo(int kind, Fuzz::TInputFile& input) {
    TNedoSeries series;
    series.steps.resize(1);
    try {
        ReadNedoFile(series, kind, input.Path());
    } catch (const std::runtime_error&) {
        VSM_FUZZ_CHECK(series.steps.size() == 1);
        return;
    }
    // The day is selected from the last step's own month and day, so the series holds at least one
    // step of the day asked for.
    if (series.steps.size() > 1) {
        const Ttime& time = series.steps.back().time;
        SelectNedoDay(series, time.GetMonth(), time.GetDay());
    }
}

void ReadConverted(Fuzz::TInputFile& input) {
    TNedoSeries series;
    series.steps.resize(1);
    // The converted form reports refusal by returning false, where the text forms throw; the step
    // put in beforehand must survive in the same way.
    if (!ReadConvertedNedoFile(series, input.Path())) {
        VSM_FUZZ_CHECK(series.steps.size() == 1);
        return;
    }
    const Ttime& time = series.steps.back().time;
    SelectNedoDay(series, time.GetMonth(), time.GetDay());
}

// Each case writes the input to a file of its own, with the suffix that goes with the reader,
// because the readers take a path. The file object outlives the call that reads it.
void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    const int kind = selector % kKindCount;
    switch (kind) {
    case kTmy3:
    case kUserHourly: {
        Fuzz::TInputFile input(data, ".csv");
        ReadHourly(kind == kTmy3 ? 9 : 13, input);
        break;
    }
    case kHasp: {
        Fuzz::TInputFile input(data, ".has");
        ReadHasp(input);
        break;
    }
    case kJwa: {
        Fuzz::TInputFile input(data, ".csv");
        ReadJwa(input);
        break;
    }
    case kMeasured: {
        Fuzz::TInputFile input(data, ".csv");
        ReadMeasured(input);
        break;
    }
    case kNedoOldHourly: {
        Fuzz::TInputFile input(data, ".dat");
        ReadNedo(NedoOldHourly, input);
        break;
    }
    case kNedoOneMinute: {
        Fuzz::TInputFile input(data, ".mdt");
        ReadNedo(NedoOneMinute, input);
        break;
    }
    case kNedoHourly: {
        Fuzz::TInputFile input(data, ".hdt");
        ReadNedo(NedoHourly, input);
        break;
    }
    // Only kNedoConverted, value 8, is left for this branch.
    default: {
        Fuzz::TInputFile input(data, ".md2");
        ReadConverted(input);
        break;
    }
    }
}

// The enumerator is below kKindCount, so the modulo in Read gives it back unchanged.
std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

// A HASP line: 24 three-character values, then year, month, day, weekday, code.
std::string HaspLine(const char* value, int mm, int dd, int code) {
    // The value must be exactly three characters, since the columns are found by position: 24 * 3
    // = 72 characters and a tail of 8 make a line of 80. For month 6, day 1 and code 1 the tail is
    // "11 6 131", months and days below 10 being padded with a blank.
    std::string line;
    for (int h = 0; h < 24; ++h) {
        line += value;
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "%02d%2d%2d%1d%1d", 11, mm, dd, 3, code);
    return line + tail + "\n";
}

// Low byte first: 2001 is 0x07D1 and becomes D1 07. The braces build the string from two
// characters, so a zero byte is kept.
std::string Le16(int v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

void Seeds(const Fuzz::TSeedSink& seed) {
    std::string hourly;
    for (int h = 0; h < 24; ++h) {
        // Hour 12 ends in \n and the others in \r\n, so one input has both line ends.
        hourly += h == 12 ? "0.5,0.3,0.2,15.5,2.0,180\n" : "0,0,0,5,1,0\r\n";
    }
    seed("user-hourly", Kind(kUserHourly) + hourly + "0.5,0.3\n");
    std::string tmy3 = "723170,\"GREENSBORO\",NC,-5.0,36.100,-79.950,273\n"
                       "Date (MM/DD/YYYY),Time (HH:MM),ETR,ETRN,GHI\n";
    for (int h = 1; h <= 4; ++h) {
        tmy3 += "01/01/1988," + std::to_string(h % 24 + 1) +
                ":00,0,0,120,1,8,300,1,8,60,1,8,0,1,0,0,1,0,0,1,0,0,1,0,10,A,7,10,A,7,"
                "-3.3,A,7,-7.2,A,7,75,A,7,990,A,7,270,A,7,4.1,A,7,16000,A,7,"
                "1524,A,7,1.2,E,8,0.0,?,0,-9900,?,0,0,1,D,9,-9900,?,0\r\n";
    }
    seed("tmy3", Kind(kTmy3) + tmy3);
    std::string hasp;
    // The codes run from 1 to 7 and index this table directly; the empty string at 0 only fills
    // the place and is not used.
    const char* values[] = {"", "700", "600", "180", "090", "010", "004", "025"};
    for (int day = 1; day <= 2; ++day) {
        for (int code = 1; code <= 7; ++code) {
            hasp += HaspLine(values[code], 6, day, code);
        }
    }
    seed("hasp", Kind(kHasp) + hasp);
    // Holds a quoted stamp, an extra field, an hour that goes back from 13 to 10, an empty line
    // and a second day.
    seed("jwa", Kind(kJwa) + "2011010112,500,100,5\n\"2011010113\",9999,120,5.3,extra\n"
                             "2011010110,400,100,2.0\n\n2011010211,700,70,7.0\n");
    // A leading comment line, a blank before a number, an extra field, and hour 24 on the last day
    // of the year.
    seed("measured", Kind(kMeasured) + "# year,month,day,hour,minute,irradiance,temperature\n"
                                       "2011,6,1,12,0, 0.5,21.5,extra\n"
                                       "2011,6,1,13,0,0.6,22\n"
                                       "2011,12,31,24,0,0.25,-3\n");
    // Years of two digits on both sides of the century, 99 and 00, beside one of four digits.
    seed("nedo-old-hourly", Kind(kNedoOldHourly) + "99,6,15,0,*,0.8,x,21,300,4,1.2,0,0,1.1\n"
                                                   "00,6,15,1,0,0.8,x,21,300,4,1.2,0,0,1.1\n"
                                                   "\n"
                                                   "2001,7,1,5,0,0.8,x,21,300,4,1.2,0,0,1.1\n");
    // The lines have 13, 6 and 14 fields, so a short and a long one stand beside a full one.
    seed("nedo-one-minute", Kind(kNedoOneMinute) +
                                "11,6,15,10,1,0.01,25,0,0,0.02,310,5,0.03\n"
                                "11,6,15,10,2,0.01\n"
                                "11,6,15,10,3,0.01,25,0,0,0.02,310,5,0.03,9\n");
    seed("nedo-hourly", Kind(kNedoHourly) + "11,6,15,1,0,0.5,20,0,0,1,2,3,4\n"
                                            "11,6,15,2,0,0.7,20.5,x,0,5,300,4,6\n");
    // Six filler bytes come first, then three records of five 16-bit numbers and six floats: 10 +
    // 24 = 34 bytes each, 108 in all.
    std::string md2(6, '\x7f');
    for (int k = 0; k < 3; ++k) {
        md2 += Le16(2001) + Le16(6) + Le16(15) + Le16(k) + Le16(30);
        for (float v : {0.5f, 300.0f, 4.0f, 1.1f, 45.0f, 25.0f}) {
            md2 += Fuzz::WrittenBytes([v](HBINFILE f) { BinWriteFloat(f, v); });
        }
    }
    seed("nedo-converted", Kind(kNedoConverted) + md2);
    // Text files as editors save them again.
    seed("user-hourly-cr", Kind(kUserHourly) + PlatformTest::InForm(hourly, "CR"));
    seed("tmy3-utf16le", Kind(kTmy3) + PlatformTest::InForm(tmy3, "UTF-16LE mark"));
    seed("tmy3-utf8-mark", Kind(kTmy3) + PlatformTest::InForm(tmy3, "UTF-8 mark"));
    seed("hasp-cr", Kind(kHasp) + PlatformTest::InForm(hasp, "CR"));
    seed("jwa-utf16be", Kind(kJwa) + PlatformTest::InForm("2011010112,500,100,5\n\"2011010113\","
                                                          "9999,120,5.3\n",
                                                          "UTF-16BE mark"));
    seed("nedo-hourly-utf8-mark",
         Kind(kNedoHourly) + PlatformTest::InForm("11,6,15,1,0,0.5,20,0,0,1,2,3,4\n"
                                                  "11,6,15,2,0,0.7,20.5,x,0,5,300,4,6\n",
                                                  "UTF-8 mark"));
}

} // namespace FuzzWeather

VSM_FUZZ_TARGET(weather, FuzzWeather::Read, FuzzWeather::Seeds)
