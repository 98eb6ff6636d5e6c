/*
 * Checks the loading of a whole year of hourly weather from a user hourly file (kind 13) or a TMY3
 * file (kind 9), and the selector that answers from the year it loaded last. Generated years
 * number their lines through the global value, so a day read back tells which lines it came from.
 * A load yields 365 or 366 whole days or fails; a failed load keeps the earlier year and leaves an
 * error record telling why. The TMY3 header is read too, for UTC offset, position and place name.
 * The selector reports failure by throwing.
 */
#include "weather/hourlydb.h"

#include "model/weatherfileerror.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/tests/codepagescope.h"
#include "platform/tests/textforms.h"
#include "weather/hourlyparser.h"
#include "weather/tests/scratchtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>
#include <utility>

namespace weather_hourlydb_test_file {

using namespace SimulationSetting::Meteo;

namespace {

const std::string kTmy3Path = std::string(VSM_TEST_DATA_DIR) + "/723170TYA.CSV";

// A user hourly file of n lines; line i has global i, so day d hour h reads
// back as 24 d + h.
std::string UserHourlyLines(int n, const char* eol = "\n") {
    std::string text;
    for (int i = 0; i < n; ++i) {
        // The fields are global, direct, diffuse, temperature, wind speed and wind direction, in
        // the order the user hourly parser reads them.
        text += std::to_string(i) + ",0.5,0.1,20,2,180" + eol;
    }
    return text;
}

std::string Tmy3File(const std::string& firstLine, int dataLines) {
    std::string text = firstLine + "\nDate (MM/DD/YYYY),Time (HH:MM),ETR,ETRN,GHI\n";
    for (int i = 0; i < dataLines; ++i) {
        std::string line = "01/01/1988,01:00";
        for (int f = 2; f < 71; ++f) {
            line += "," + std::to_string(f == 4 ? i : f);
        }
        text += line + "\n";
    }
    return text;
}

// Gives null when the file is refused, so callers can tell a failed load from a loaded year. An
// unknown kind also gives null, but fails the test as well.
std::unique_ptr<THourlyDatabase> Loaded(int kind, const std::string& path) {
    auto db = CreateHourlyDatabase(kind);
    EXPECT_TRUE(db);
    if (db && !db->Load(path)) {
        return nullptr;
    }
    return db;
}

} // namespace

TEST(HourlyDatabase, AYearIsExactly365Or366WholeDays) {
    const struct {
        int lines;
        std::size_t days; // 0: fails
    } cases[] = {{8760, 365}, {8784, 366}, {8770, 365}, {8736, 0}, {8808, 0}, {0, 0}};
    for (const auto& c : cases) {
        TScratchText file(UserHourlyLines(c.lines));
        const auto db = Loaded(13, file.path());
        EXPECT_EQ(db ? db->Days().size() : 0u, c.days) << c.lines;
    }
    TScratchText tmy3(Tmy3File("723170,\"A\",NC,-5.0,36.1,-79.9,273", 8760));
    const auto db = Loaded(9, tmy3.path());
    ASSERT_TRUE(db);
    ASSERT_EQ(db->Days().size(), 365u);
    // The header lines are not data: the first data line is hour 0 of 1 January.
    EXPECT_DOUBLE_EQ(db->GetDay(1, 1).global.values[0], 0.0);
    EXPECT_DOUBLE_EQ(db->GetDay(12, 31).global.values[23], 8.759);
}

TEST(HourlyDatabase, DaysByMonthAndDay) {
    EXPECT_EQ(DayOfYear(1, 1, false), 1);
    EXPECT_EQ(DayOfYear(3, 1, false), 60);
    EXPECT_EQ(DayOfYear(3, 1, true), 61);
    EXPECT_EQ(DayOfYear(12, 31, true), 366);

    TScratchText common(UserHourlyLines(8760));
    const auto year = Loaded(13, common.path());
    ASSERT_TRUE(year);
    // 29 February of a 365-day year is 1 March (day 60).
    EXPECT_EQ(year->GetDay(2, 29).global.values[0], 59 * 24);
    EXPECT_EQ(year->GetDay(3, 1).global.values[0], 59 * 24);
    EXPECT_EQ(year->GetDay(12, 31).global.values[23], 8759);
    // 12/32 would be day 366, one past the end of this 365-day year, and 1/0 would be day 0;
    // neither may reach the list of days.
    EXPECT_THROW(year->GetDay(12, 32), std::out_of_range);
    EXPECT_THROW(year->GetDay(1, 0), std::out_of_range);

    TScratchText leap(UserHourlyLines(8784));
    const auto leapYear = Loaded(13, leap.path());
    ASSERT_TRUE(leapYear);
    EXPECT_EQ(leapYear->GetDay(2, 29).global.values[0], 59 * 24);
    EXPECT_EQ(leapYear->GetDay(3, 1).global.values[0], 60 * 24);
}

TEST(HourlyDatabase, LineEndsAndLongLines) {
    TScratchText plain(UserHourlyLines(8760));
    const auto reference = Loaded(13, plain.path());
    ASSERT_TRUE(reference);

    // CR LF line ends and a last line without a line feed read the same.
    std::string noFinalFeed = UserHourlyLines(8760, "\r\n");
    // Cuts the final CR LF, so the last hour of the year ends at the end of the file.
    noFinalFeed.resize(noFinalFeed.size() - 2);
    TScratchText crlf(noFinalFeed);
    const auto db = Loaded(13, crlf.path());
    ASSERT_TRUE(db);
    EXPECT_EQ(db->GetDay(12, 31).global.values, reference->GetDay(12, 31).global.values);
    // Wind direction is the last field of a line, where a carriage return left behind would stick.
    EXPECT_EQ(db->GetDay(12, 31).windDirection.values,
              reference->GetDay(12, 31).windDirection.values);

    // A first line far longer than any line buffer.
    TScratchText longHeader(Tmy3File(std::string(5000, 'x'), 8760));
    TScratchText shortHeader(Tmy3File("x", 8760));
    const auto a = Loaded(9, longHeader.path());
    const auto b = Loaded(9, shortHeader.path());
    ASSERT_TRUE(a && b);
    for (int month : {1, 6, 12}) {
        EXPECT_EQ(a->GetDay(month, 15).global.values, b->GetDay(month, 15).global.values);
    }
}

TEST(HourlyDatabase, DamagedFilesFailAndKeepTheLoadedYear) {
    TScratchText good(UserHourlyLines(8760));
    // One database takes all the damaged files in turn, so each refusal must leave the year loaded
    // here untouched.
    auto db = CreateHourlyDatabase(13);
    ASSERT_TRUE(db->Load(good.path()));

    std::mt19937 rng(7);
    std::string noise(300000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(rng());
    }
    std::string truncated;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(kTmy3Path, truncated));
    // Half of the bytes, so the cut may also fall in the middle of a line.
    truncated.resize(truncated.size() / 2);
    const std::string damaged[] = {
        noise,                      // random bytes, NULs included
        std::string(2000000, '\n'), // far more lines than a year holds
        std::string(100000, 'x'),   // one line, no line feed
        truncated,                  // half a year
        std::string("\0\0\0,\0\n", 6),
    };
    for (const std::string& bytes : damaged) {
        TScratchText file(bytes);
        EXPECT_FALSE(db->Load(file.path()));
        ASSERT_EQ(db->Days().size(), 365u);
        EXPECT_EQ(db->GetDay(7, 4).global.values[5], (DayOfYear(7, 4, false) - 1) * 24 + 5);
    }
    EXPECT_FALSE(db->Load("/nonexistent/folder/file.csv"));
    EXPECT_EQ(db->Days().size(), 365u);
}

// A refused file says why: the lines it holds, or the first line whose read
// field holds no number; an empty field only leaves its value missing.
TEST(HourlyDatabase, ARefusedFileSaysWhy) {
    using TKind = TWeatherFileError::TKind;
    std::string badField = UserHourlyLines(8760);
    badField.replace(badField.find("29,0.5"), 6, "29,n/a");
    std::string emptyField = UserHourlyLines(8760);
    const std::string line4 = "\n4,0.5,0.1,20";
    // Only the temperature of hour 4 is emptied; its commas stay, so the wind speed after it keeps
    // its place and is still read.
    emptyField.replace(emptyField.find(line4), line4.size(), "\n4,0.5,0.1,");
    const struct {
        const char* name;
        int kind;
        std::string bytes;
        TKind error;
        // Line and field stay 0 when the line count is at fault, and count stays 0 when a field
        // is. The count leaves out header lines: the cut TMY3 file has 8002 lines and reports
        // 8000.
        int32_t line, field, count;
    } cases[] = {
        {"user year cut", 13, UserHourlyLines(8000), TKind::LineCount, 0, 0, 8000},
        {"user year too long", 13, UserHourlyLines(9000), TKind::LineCount, 0, 0, 9000},
        {"TMY3 year cut", 9, Tmy3File("723170,\"A\",NC,-5.0,36.1,-79.9,273", 8000),
         TKind::LineCount, 0, 0, 8000},
        {"text for a number", 13, badField, TKind::BadField, 30, 2, 0},
        {"empty field", 13, emptyField, TKind::None, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TScratchText file(c.bytes);
        // A new database for each case, so the error can only come from this load.
        auto db = CreateHourlyDatabase(c.kind);
        EXPECT_EQ(db->Load(file.path()), c.error == TKind::None) << c.name;
        const TWeatherFileError& e = db->Error();
        EXPECT_EQ(e.kind, c.error) << c.name;
        if (c.error == TKind::None) {
            EXPECT_TRUE(db->GetDay(1, 1).temperature.IsMissing(4)) << c.name;
            EXPECT_FALSE(db->GetDay(1, 1).windSpeed.IsMissing(4)) << c.name;
            continue;
        }
        EXPECT_EQ(e.path, file.path()) << c.name;
        EXPECT_EQ(e.line, c.line) << c.name;
        EXPECT_EQ(e.field, c.field) << c.name;
        EXPECT_EQ(e.count, c.count) << c.name;
    }
    auto db = CreateHourlyDatabase(9);
    EXPECT_FALSE(db->Load("/nonexistent/folder/file.csv"));
    EXPECT_EQ(db->Error().kind, TKind::CannotOpen);
    // Stored paths keep their backslashes; the message names the file natively.
    TWeatherFileError stored;
    stored.kind = TKind::CannotOpen;
    stored.path = "C:\\TMY3\\723170TY.csv";
    EXPECT_EQ(WeatherFileErrorText(stored).find('\\'), std::string::npos);
}

// The header's UTC offset sets the clock of a TMY3 year.
TEST(HourlyDatabase, Tmy3HeaderGivesTheUtcOffset) {
    // The offset is the fourth field, and a comma inside quotes does not split: "GREENSBORO, NC"
    // is one field. Values from -12 to 14 count, both ends included. An offset that cannot be used
    // only leaves the clock unknown; the year still loads.
    const struct {
        std::string header;
        bool known;
        double offset;
    } cases[] = {
        {"723170,\"GREENSBORO, NC\",NC,-5.0,36.1,-79.9,273", true, -5.0},
        {"911820,\"HONOLULU\",HI,-10,21.3,-157.9,2", true, -10.0},
        {"723170,\"A\",NC,EST,36.1,-79.9,273", false, 0.0},
        {"723170,\"A\",NC,-25,36.1,-79.9,273", false, 0.0},
        {"723170", false, 0.0},
        // The range's ends and just outside them.
        {"1,\"A\",NC,-12,1,2,3", true, -12.0},
        {"1,\"A\",NC,-12.0001,1,2,3", false, 0.0},
        {"1,\"A\",NC,14,1,2,3", true, 14.0},
        {"1,\"A\",NC,14.0001,1,2,3", false, 0.0},
        {"1,\"A\",NC,-13,1,2,3", false, 0.0},
        {"1,\"A\",NC,15,1,2,3", false, 0.0},
        // Exactly the four fields the offset needs, and one fewer.
        {"1,\"A\",NC,9.5", true, 9.5},
        {"1,\"A\",NC", false, 0.0},
        {"1,\"A\",NC,", false, 0.0},
        // Blanks after the number only.
        {"1,\"A\",NC,-5 ,1,2,3", true, -5.0},
        {"1,\"A\",NC,-5x,1,2,3", false, 0.0},
    };
    for (const auto& c : cases) {
        TScratchText file(Tmy3File(c.header, 8760));
        const auto db = Loaded(9, file.path());
        ASSERT_TRUE(db) << c.header;
        EXPECT_EQ(db->HasUtcOffset(), c.known) << c.header;
        if (c.known) {
            EXPECT_EQ(db->UtcOffset(), c.offset) << c.header;
        }
        // The first line alone gives the same.
        double offset = 99.0;
        EXPECT_EQ(ReadTmy3HeaderUtcOffset(file.path(), offset), c.known) << c.header;
        EXPECT_EQ(offset, c.known ? c.offset : 99.0) << c.header;
    }
    const auto shared = Loaded(9, kTmy3Path);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->UtcOffset(), -5.0);
}

TEST(HourlyDatabase, TheSharedTmy3YearLoads) {
    auto db = CreateHourlyDatabase(9);
    ASSERT_TRUE(db->Load(kTmy3Path));
    ASSERT_EQ(db->Days().size(), 365u);
    double ghi = 0, dni = 0, dhi = 0, temperature = 0, wind = 0;
    for (const TDayData& d : db->Days()) {
        for (int h = 0; h < 24; ++h) {
            ghi += d.global.values[h];
            dni += d.direct.values[h];
            dhi += d.diffuse.values[h];
            temperature += d.temperature.values[h];
            wind += d.windSpeed.values[h];
            EXPECT_TRUE(d.snowDepth.IsMissing(h));
        }
    }
    // Each tolerance is half a unit of the last digit given. One unread temperature would add
    // DBL_MAX and wreck its sum.
    EXPECT_NEAR(ghi, 1566.2, 0.05);
    EXPECT_NEAR(dni, 1476.5, 0.05);
    EXPECT_NEAR(dhi, 682.2, 0.05);
    EXPECT_NEAR(temperature / 8760, 14.42, 0.005);
    EXPECT_NEAR(wind / 8760, 3.05, 0.005);
    // 1 January 1988, 13:00 (hour-ending): GHI 155, DNI 0, DHI 155, 11.7 degC,
    // wind 250 degrees at 5.2 m/s.
    const TDayData jan1 = db->GetDay(1, 1);
    // Hour-ending 13:00 is index 12, as the first line of a day, 01:00, is index 0. Radiation is
    // divided by 1000 and compared within rounding; temperature and wind are taken as written and
    // compared exactly.
    EXPECT_DOUBLE_EQ(jan1.global.values[12], 0.155);
    EXPECT_EQ(jan1.direct.values[12], 0.0);
    EXPECT_DOUBLE_EQ(jan1.diffuse.values[12], 0.155);
    EXPECT_EQ(jan1.temperature.values[12], 11.7);
    EXPECT_EQ(jan1.windDirection.values[12], 250.0);
    EXPECT_EQ(jan1.windSpeed.values[12], 5.2);

    // Paths are written the stored way; opening finds the file whatever its case.
    auto again = CreateHourlyDatabase(9);
    EXPECT_TRUE(again->Load(std::string(VSM_TEST_DATA_DIR) + "\\723170tya.csv"));
    EXPECT_EQ(again->GetDay(8, 1).global.values, db->GetDay(8, 1).global.values);
}

// The file read at once gives every value bit for bit as its lines parsed
// one by one, 24 to a day.
TEST(HourlyDatabase, TheYearReadsAsItsLinesParsedOneByOne) {
    auto db = CreateHourlyDatabase(9);
    ASSERT_TRUE(db->Load(kTmy3Path));
    // Binary mode keeps the line ends as they are in the file, so the carriage return is taken off
    // by hand below.
    std::ifstream in(kTmy3Path, std::ios::binary);
    std::string line;
    std::vector<std::string> lines;
    for (int n = 0; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The first two lines are the header, the same number the TMY3 parser gives as its header
        // line count.
        if (n >= 2) {
            lines.push_back(line);
        }
    }
    ASSERT_EQ(lines.size(), 8760u);
    const TTmy3 parser;
    // Comparing bit patterns tells 0.0 from -0.0 and lets a NaN equal itself, which comparing
    // doubles would not.
    const auto bits = [](const std::vector<double>& v) {
        std::vector<uint64_t> b;
        for (const double x : v) {
            b.push_back(std::bit_cast<uint64_t>(x));
        }
        return b;
    };
    for (std::size_t d = 0; d < 365; ++d) {
        const std::vector<std::string> day(lines.begin() + 24 * d, lines.begin() + 24 * (d + 1));
        const TDayData expected = ParseDay(parser, day);
        const TDayData& read = db->Days()[d];
        EXPECT_EQ(bits(read.global.values), bits(expected.global.values)) << d;
        EXPECT_EQ(bits(read.direct.values), bits(expected.direct.values)) << d;
        EXPECT_EQ(bits(read.diffuse.values), bits(expected.diffuse.values)) << d;
        EXPECT_EQ(bits(read.temperature.values), bits(expected.temperature.values)) << d;
        EXPECT_EQ(bits(read.windSpeed.values), bits(expected.windSpeed.values)) << d;
        EXPECT_EQ(bits(read.windDirection.values), bits(expected.windDirection.values)) << d;
        EXPECT_EQ(bits(read.snowDepth.values), bits(expected.snowDepth.values)) << d;
    }
}

// A user hourly file and a TMY3 year saved as editors save them (CR LF, CR
// alone, LF, a UTF-8 mark, UTF-16 with a mark, the code page with CR alone)
// read as the same year, and the TMY3 header gives the same place and clock.
TEST(HourlyDatabase, EveryFormAnEditorSavesReadsTheSameYear) {
    // Lives until the end of the test, so the CP1252 form below is both made and loaded under this
    // scope.
    const PlatformTest::TCodePageScope page(Platform::Codec::TCodePage::Cp1252);
    const std::string user = UserHourlyLines(8760);
    // The u umlaut is two bytes in UTF-8 and one in CP1252, so the place name shows whether the
    // text was decoded rightly; the user file is plain ASCII.
    const std::string tmy3 = Tmy3File("723170,\"Zürich Flughafen\",NC,-5.0,36.1,-79.9,273", 8760);
    const auto bits = [](const TDayData& day) {
        std::vector<uint64_t> b;
        for (const auto* series : {&day.global, &day.temperature, &day.windSpeed,
                                   &day.windDirection}) {
            for (const double x : series->values) {
                b.push_back(std::bit_cast<uint64_t>(x));
            }
        }
        return b;
    };
    for (const auto& [kind, text] : {std::pair{13, user}, std::pair{9, tmy3}}) {
        TScratchText plain(text);
        const auto reference = Loaded(kind, plain.path());
        ASSERT_TRUE(reference) << kind;
        ASSERT_EQ(reference->Days().size(), 365u);
        std::vector<PlatformTest::TTextForm> forms = PlatformTest::TextForms(text);
        std::string cp = Platform::Codec::FromUtf8(text, Platform::Codec::TCodePage::Cp1252);
        for (char& c : cp) {
            // Each line feed becomes a carriage return, so this form has no line feed at all.
            c = c == '\n' ? '\r' : c;
        }
        forms.push_back({"CP1252, CR", cp});
        for (const PlatformTest::TTextForm& form : forms) {
            TScratchText file(form.Bytes);
            const auto db = Loaded(kind, file.path());
            if (!db || db->Days().size() != 365u) {
                // Recorded without leaving the test, so one unread form does not hide the results
                // of the others.
                ADD_FAILURE() << kind << " " << form.Name << ": not read as a year";
                continue;
            }
            for (const auto& [month, day] : {std::pair{1, 1}, std::pair{6, 15}, std::pair{12, 31}}) {
                EXPECT_EQ(bits(db->GetDay(month, day)), bits(reference->GetDay(month, day)))
                    << kind << " " << form.Name << " " << month << "/" << day;
            }
            EXPECT_EQ(db->HasUtcOffset(), kind == 9) << form.Name;
            if (kind != 9) {
                continue;
            }
            EXPECT_EQ(db->UtcOffset(), -5.0) << form.Name;
            // The start values differ from the expected ones, so a call that left them unset could
            // not pass.
            double offset = 0, latitude = 0, longitude = 0;
            std::string place;
            EXPECT_TRUE(ReadTmy3HeaderUtcOffset(file.path(), offset)) << form.Name;
            EXPECT_EQ(offset, -5.0) << form.Name;
            EXPECT_TRUE(ReadTmy3HeaderPosition(file.path(), latitude, longitude, &place))
                << form.Name;
            EXPECT_EQ(latitude, 36.1) << form.Name;
            EXPECT_EQ(longitude, -79.9) << form.Name;
            EXPECT_EQ(place, "Zürich Flughafen") << form.Name;
        }
    }
}

TEST(DatabaseSelector, RereadsOnANewPathOnly) {
    TScratchText first(UserHourlyLines(8760));
    TScratchText second(UserHourlyLines(8784));
    TDatabaseSelector selector;
    // The first file has 365 days and the second 366, so 1 March gives 59 * 24 from one and 60 *
    // 24 from the other and tells which was read.
    EXPECT_EQ(selector.GetDayData(first.path(), 13, 3, 1).global.values[0], 59 * 24);

    // The same path is answered from memory, even after the file changed.
    first.Write("broken");
    EXPECT_EQ(selector.GetDayData(first.path(), 13, 3, 1).global.values[0], 59 * 24);
    // Another path reads its file; coming back reads the first one afresh.
    EXPECT_EQ(selector.GetDayData(second.path(), 13, 3, 1).global.values[0], 60 * 24);
    EXPECT_THROW(
        {
            try {
                selector.GetDayData(first.path(), 13, 3, 1);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "fail to read");
                // The inner handler checks the message; throwing again lets EXPECT_THROW see the
                // exception.
                throw;
            }
        },
        std::runtime_error);
    // A failed path is read again, never answered from a failed database.
    EXPECT_THROW(selector.GetDayData(first.path(), 13, 3, 1), std::runtime_error);
    // The file comes back as a 366-day year, so 60 * 24 proves a new read: the year remembered at
    // the start gave 59 * 24.
    first.Write(UserHourlyLines(8784));
    EXPECT_EQ(selector.GetDayData(first.path(), 13, 3, 1).global.values[0], 60 * 24);

    try {
        selector.GetDayData(second.path(), 8, 1, 1);
        ADD_FAILURE() << "kind 8 has no hourly parser";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid database type");
    }
    EXPECT_THROW(selector.GetDayData("/nonexistent/x.CSV", 13, 1, 1), std::runtime_error);
}

}  // namespace weather_hourlydb_test_file
