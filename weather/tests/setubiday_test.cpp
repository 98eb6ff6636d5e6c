/*
 * Checks how one day of hourly weather gets into `Tsetubi::dayData` from METPV, TMY3, user hourly,
 * HASP and JWA sources. Most tests write or copy a small source file under the scratch folder,
 * choose the source through `meteoDB` and the station number, run the loader, and then compare
 * hours of `dayData`. Failures are followed along three routes: the return value, the process-wide
 * abort flag, and the messages caught by a `TRecordingSink`, which has to exist before the load it
 * observes. The remaining tests call the METPV helpers directly, covering day numbers, offsets,
 * file names and record decoding.
 */
#include "model/setubi.h"

#include "core/folders.h"
#include "core/progress.h"
#include "core/tests/recordingsink.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "weather/jwa.h"
#include "weather/metpvday.h"
#include "weather/tests/settingsfixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace weather_setubiday_test_file {

namespace {

// The abort flag belongs to the process and not to a `Tsetubi`, so it is cleared on both sides of
// a test: a load that fails on purpose would otherwise leave it set for whatever test runs next.
// Teardown mirrors setup, with the base fixture going last.
class DayLoading : public StationTables {
protected:
    void SetUp() override {
        StationTables::SetUp();
        Progress::ClearAbort();
    }
    void TearDown() override {
        Progress::ClearAbort();
        StationTables::TearDown();
    }
};

constexpr int kStation = 123;

// A METPV file of days 1..days: field i of line 1 holds the day number, of
// line 2 the marker (telling the files apart), of line 5 100 + i; a flag "1"
// goes in field flagField of line 1 on day flagDay.
std::string MetpvFile(int kind, int days, int marker, int flagDay = 0, int flagField = 0) {
    // The header is filler whose length comes from the code under test, so generated files follow
    // `RecordOffset` for each kind. The literal offsets in `DayNumbersFilesAndRecords` are what
    // pin the real numbers.
    const int32_t first = Meteo::Metpv::RecordOffset(kind, 1);
    std::string bytes(static_cast<std::size_t>(first), 'H');
    for (int n = 1; n <= days; ++n) {
        for (int line = 1; line <= 9; ++line) {
            std::string text(15, ' ');
            for (int i = 0; i < 28; ++i) {
                int value = 0;
                if (line == 1) {
                    value = n;
                } else if (line == 2) {
                    value = marker;
                } else if (line == 5) {
                    value = 100 + i;
                }
                char field[16];
                // A field is four digits plus a flag character. With the default `flagDay` of 0 no
                // day matches, so every flag is '0'; the same happens when `flagDay` lies beyond
                // `days`.
                std::snprintf(field, sizeof field, "%4d%c", value,
                              line == 1 && n == flagDay && i == flagField ? '1' : '0');
                text += field;
            }
            text.resize(161, ' ');
            // 15 leading blanks and 28 fields of 5 make 155 characters, padded to 161, and the
            // newline makes 162. Nine such lines give 1458 bytes, the distance between days that
            // `RecordOffset` is expected to use. Changing any width here shifts every later day.
            bytes += text + "\n";
        }
    }
    return bytes;
}

double Global(int dayNumber) {
    // Day 110 becomes 110 * 0.01 / 3.6 = 0.3056, the factor 1 / 3.6 turning MJ into kWh. The cast
    // rounds to single precision, which the loaded value has gone through too.
    return static_cast<float>(dayNumber * (0.01 * (1 / 3.6)));
}

} // namespace

TEST(MetpvDay, DayNumbersFilesAndRecords) {
    using namespace Meteo::Metpv;
    // The two half-year series count from their own first day. For 15 June, the 31 days of May
    // plus 15 give 46; for 10 January, November and December give 61, plus 10 is 71.
    EXPECT_EQ(DayNumber(3, 1, 6, 15), 46);
    EXPECT_EQ(DayNumber(4, 2, 1, 10), 71);
    // April lies in neither half-year series, so the calendar day is used: 31 + 28 + 31 + 20 =
    // 110, without a leap day.
    EXPECT_EQ(DayNumber(2, 1, 4, 20), 110);
    EXPECT_EQ(DayNumber(10, 2, 4, 20), 110);
    EXPECT_EQ(DayNumber(10, 1, 6, 15), 166); // METPV-11 series are whole years
    EXPECT_EQ(DayNumber(2, 1, 12, 1), 31);
    EXPECT_EQ(DayNumber(2, 5, 6, 15), 166); // an unknown series is the average year
    EXPECT_EQ(DayNumber(2, 0, 13, 1), 0);
    EXPECT_EQ(RecordOffset(2, 1), 53);
    EXPECT_EQ(RecordOffset(3, 1), 54);
    // Day 71 starts 70 records after day 1: 54 + 70 * 1458 = 102114, the same as the expression
    // here.
    EXPECT_EQ(RecordOffset(4, 71), 71 * 1458 - 1404);
    EXPECT_EQ(RecordOffset(10, 1), 56);
    EXPECT_EQ(FileName("F", 3, 1, 7, 6), "F\\SMAX\\SMAXHOR.007");
    EXPECT_EQ(FileName("F", 3, 2, 7, 12), "F\\WMIN\\WMINHOR.007");
    // A month outside the requested half-year falls back to the mean file, in step with
    // `DayNumber` falling back to calendar days. The two must agree, or a summer day number would
    // be looked up in a whole-year file.
    EXPECT_EQ(FileName("F", 3, 1, 7, 4), "F\\MEAN\\MEANHOR.007");
    EXPECT_EQ(FileName("F", 4, 2, 7, 1), "F\\wmin\\wmn00007.txt");
    EXPECT_EQ(FileName("F", 4, 1, 7, 9), "F\\mean\\mea00007.txt");
    EXPECT_EQ(FileName("F", 10, 2, 7, 4), "F\\寡照年\\min00007.txt");
    EXPECT_EQ(FileName("F", 10, 0, 7, 4), "F\\平均年\\mea00007.txt");
}

TEST_F(DayLoading, MetpvFoldersSeriesAndRecords) {
    TRecordingSink sink;
    Tsetubi s = Settings("JPN", root_.string());
    const fs::path f = root_ / "metpv";
    s.SetMetpvFolder(f.string());
    const struct {
        int kind, yearKind, station, month, day;
        const char* file;
        int dayNumber;
    } cases[] = {
        {2, 0, 690, 3, 1, "mean1/MEANHOR.690", 60},
        {2, 0, 691, 3, 1, "mean2/MEANHOR.691", 60},
        {2, 0, 691, 3, 1, "MEAN/MEANHOR.691", 60}, // the mean2 file is gone
        {3, 1, kStation, 6, 15, "SMAX/SMAXHOR.123", 46},
        {4, 2, kStation, 1, 10, "wmin/wmn00123.txt", 71},
        {3, 1, kStation, 4, 20, "MEAN/MEANHOR.123", 110},
        {10, 2, kStation, 4, 20, "寡照年/min00123.txt", 110},
    };
    int marker = 1;
    for (const auto& c : cases) {
        // 130 days are enough for the largest day number in the table, 110. Only one case's file
        // exists at a time, so a load that succeeds must have found exactly that folder and name.
        WriteFile(f / c.file, MetpvFile(c.kind, 130, marker));
        s.meteoDB = c.kind;
        s.metpvInfo.yearKind = c.yearKind;
        s.selectedStation.hourlyNo = c.station;
        ASSERT_TRUE(s.LoadMetpvDay(c.month, c.day)) << c.file;
        EXPECT_FLOAT_EQ(s.dayData.global.values[5], Global(c.dayNumber)) << c.file;
        EXPECT_DOUBLE_EQ(s.dayData.temperature.values[7], static_cast<float>(10.7));
        EXPECT_TRUE(s.dayData.windDirection.IsMissing(7));
        EXPECT_EQ(s.dayData.altitudes[12].size(), 60u);
        fs::remove(f / c.file); // the next case must not find it
        ++marker;
    }
    EXPECT_TRUE(sink.Shown().empty());
    EXPECT_FALSE(ProgramState().Abort);
}

TEST_F(DayLoading, Metpv11FindsTheFirstSeriesFolder) {
    TRecordingSink sink;
    Tsetubi s = Settings("JPN", root_.string());
    const fs::path f = root_ / "metpv11";
    s.SetMetpvFolder(f.string());
    s.meteoDB = 10;
    s.metpvInfo.yearKind = 2;
    s.selectedStation.hourlyNo = kStation;
    // The search must pass over a folder without matching files and take the first match by name,
    // so `a_empty` is skipped and `b_set` wins over `c_set`. Year kind 2 looks for `min` files,
    // which is why kind 1 finds nothing in the same tree.
    fs::create_directories(f / "a_empty");
    WriteFile(f / "b_set" / "min00123.txt", MetpvFile(10, 120, 7));
    WriteFile(f / "c_set" / "min00123.txt", MetpvFile(10, 120, 8));
    EXPECT_EQ(Meteo::Metpv::FindSeriesFolder(f.string(), 2), f.string() + "\\b_set");
    ASSERT_TRUE(s.LoadMetpvDay(4, 20));
    EXPECT_FLOAT_EQ(s.dayData.global.values[0], Global(110));
    EXPECT_EQ(Meteo::Metpv::FindSeriesFolder(f.string(), 1), "");
    EXPECT_EQ(Meteo::Metpv::FindSeriesFolder((root_ / "none").string(), 2), "");
}

TEST_F(DayLoading, MetpvFailuresShowTheirTextAndAbort) {
    const auto* texts = Translation::TransString().GetVesmiraIni();
    Tsetubi s = Settings("JPN", root_.string());
    const fs::path f = root_ / "metpv";
    s.SetMetpvFolder(f.string());
    s.meteoDB = 4;
    s.selectedStation.hourlyNo = kStation;
    // 20 April is day 110. A flag in field 25 lies behind the 24 hourly fields 0 to 23 and does no
    // harm, while one in field 23 spoils the last hour and rejects the day. With 100 days the
    // record itself is past the end of the file.
    const struct {
        int flagField;
        int days;
        bool loads;
    } cases[] = {{25, 120, true}, {23, 120, false}, {0, 100, false}};
    for (const auto& c : cases) {
        TRecordingSink sink;
        Progress::ClearAbort();
        WriteFile(f / "mean" / "mea00123.txt", MetpvFile(4, c.days, 1, 110, c.flagField));
        EXPECT_EQ(s.LoadMetpvDay(4, 20), c.loads) << c.flagField << "/" << c.days;
        EXPECT_EQ(ProgramState().Abort.load(), !c.loads);
        if (c.loads) {
            EXPECT_TRUE(sink.Shown().empty());
        } else {
            ASSERT_EQ(sink.Shown().size(), 1u);
            EXPECT_EQ(sink.Shown()[0].text, texts->Message.FaultMETPV);
            EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
            // The first case filled `dayData` successfully, so this also shows that a failed METPV
            // load replaces the earlier day with missing markers instead of leaving it in place.
            EXPECT_TRUE(s.dayData.IsHourMissing(12));
        }
    }
    TRecordingSink sink;
    Progress::ClearAbort();
    fs::remove_all(f / "mean"); // its mea* files would serve as a series folder
    s.meteoDB = 10;              // nothing under the folder, no series folder either
    EXPECT_FALSE(s.LoadMetpvDay(4, 20));
    EXPECT_TRUE(ProgramState().Abort);
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, texts->Message.NoMETPV);
}

TEST_F(DayLoading, Tmy3AndUserHourlyDays) {
    Tsetubi s = Settings("USA", root_.string());
    s.tmy3Folder = (root_ / "tmy3").string();
    s.meteoDB = 9;
    s.selectedStation.hourlyNo = 723170;
    {
        TRecordingSink sink;
        EXPECT_FALSE(s.LoadHourlyDay(1, 1));
        EXPECT_TRUE(ProgramState().Abort);
        ASSERT_EQ(sink.Shown().size(), 1u);
        // Why, with the file named natively.
        EXPECT_EQ(
            sink.Shown()[0].text,
            Localisation::FormatText(Translation::TransString().GetVesmiraIni()->Meteo.FileCantOpen,
                                     (root_ / "tmy3" / "723170TY.csv").string()));
    }
    Progress::ClearAbort();
    fs::create_directories(root_ / "tmy3");
    fs::copy_file(Data("723170TYA.CSV"), root_ / "tmy3" / "723170TY.csv");
    ASSERT_TRUE(s.LoadHourlyDay(1, 1));
    // The header's zone gives the clock of the station's hours.
    EXPECT_TRUE(s.HasTmy3UtcOffset());
    EXPECT_EQ(s.tmy3UtcOffset, -5.0);
    EXPECT_DOUBLE_EQ(s.dayData.global.values[12], 0.155);
    EXPECT_DOUBLE_EQ(s.dayData.temperature.values[12], 11.7);
    EXPECT_DOUBLE_EQ(s.dayData.windSpeed.values[12], 5.2);
    EXPECT_TRUE(s.dayData.snowDepth.IsMissing(12));
    EXPECT_FALSE(ProgramState().Abort);

    s.meteoDB = 13;
    s.selectedStation.hourlyNo = 5;
    {
        TRecordingSink sink;
        EXPECT_FALSE(s.LoadHourlyDay(1, 1));
        EXPECT_TRUE(ProgramState().Abort);
        ASSERT_EQ(sink.Shown().size(), 1u); // the run ends: the user learns why
        EXPECT_NE(sink.Shown()[0].text.find("Hourly/5.CSV"), std::string::npos)
            << sink.Shown()[0].text;
        // Unlike a failed METPV load, a missing user file leaves the TMY3 day from before
        // untouched.
        EXPECT_DOUBLE_EQ(s.dayData.global.values[12], 0.155); // kept
    }
    Progress::ClearAbort();
    std::string year;
    for (int i = 0; i < 8760; ++i) {
        // The first column repeats 0 to 23, so hour 12 of any day must give 12. A reader that is
        // off by an hour shows up at once; one that picks the wrong day does not.
        year += std::to_string(i % 24) + ",0.5,0.1,20,3,180\n";
    }
    WriteFile(GetMeteoDir() + "Hourly/5.CSV", year);
    ASSERT_TRUE(s.LoadHourlyDay(2, 1));
    EXPECT_EQ(s.dayData.global.values[12], 12.0);
    EXPECT_EQ(s.dayData.windDirection.values[12], 180.0);

    // Kind 12 has only monthly data. The refusal is an ordinary answer and not a failure, so the
    // abort flag stays clear.
    s.meteoDB = 12;
    EXPECT_FALSE(s.LoadHourlyDay(2, 1));
    EXPECT_FALSE(ProgramState().Abort);
}

// Hours without an air temperature take one from the hours of the same day:
// the nearest at the day's ends, a straight line across a gap; a day without
// any stays missing, for the day's curve.
TEST_F(DayLoading, MissingTemperaturesAreFilledFromTheDaysOtherHours) {
    Tsetubi s = Settings("USA", root_.string());
    s.tmy3Folder = (root_ / "tmy3").string();
    s.meteoDB = 9;
    s.selectedStation.hourlyNo = 723170;
    std::ifstream in(Data("723170TYA.CSV"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Blanks the dry-bulb field (31) of the hours of 1 January and of all of
    // 2 January.
    auto blank = [](std::string& line) {
        std::size_t at = 0;
        for (int field = 0; field < 31; ++field) {
            // After 31 rounds `at` stands just behind the 31st comma, the start of field 31
            // counted from 0. The erase stops before the next comma, so the later columns keep
            // their places.
            at = line.find(',', at) + 1;
        }
        line.erase(at, line.find(',', at) - at);
    };
    std::istringstream lines(text);
    std::string out;
    std::string line;
    for (int number = 0; std::getline(lines, line); ++number) {
        const int hour = number - 2;
        if (hour == 0 || hour == 1 || (hour >= 14 && hour <= 16) || (hour >= 20 && hour < 48)) {
            blank(line);
        }
        out += line + "\n";
    }
    fs::create_directories(root_ / "tmy3");
    WriteFile(root_ / "tmy3" / "723170TY.csv", out);
    ASSERT_TRUE(s.LoadHourlyDay(1, 1));
    // The file's own: 10.0 at 2:00, 11.7 at 13:00, 7.2 at 17:00, 6.7 at 19:00.
    const std::vector<double>& t = s.dayData.temperature.values;
    // Between 11.7 at 13:00 and 7.2 at 17:00 the line falls by 4.5 / 4 = 1.125 an hour: 10.575,
    // 9.45, 8.325. Hours 0 and 1 copy hour 2, and hours 20 to 23 copy hour 19.
    const std::pair<int, double> filled[] = {{0, 10.0},    {1, 10.0},  {2, 10.0},   {13, 11.7},
                                             {14, 10.575}, {15, 9.45}, {16, 8.325}, {17, 7.2},
                                             {19, 6.7},    {20, 6.7},  {23, 6.7}};
    for (const auto& [hour, value] : filled) {
        EXPECT_NEAR(t[static_cast<std::size_t>(hour)], value, 1e-12) << hour;
    }
    ASSERT_TRUE(s.LoadHourlyDay(1, 2));
    for (int hour = 0; hour < 24; ++hour) {
        EXPECT_TRUE(s.dayData.temperature.IsMissing(hour)) << hour;
        EXPECT_FALSE(s.dayData.IsHourMissing(hour)) << hour;
    }
}

TEST_F(DayLoading, HaspDayMissingFromTheFileLeavesMarkers) {
    Tsetubi s = Settings("JPN", root_.string());
    std::string text;
    for (int code = 1; code <= 7; ++code) {
        std::string line;
        for (int h = 0; h < 24; ++h) {
            // Each line is 24 values of three characters followed by an eight-character tail with
            // a two-digit year, month, day and the element code last. Seven lines, codes 1 to 7,
            // make one day.
            line += code == 3 ? "200" : "500";
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "%02d%2d%2d%1d%1d", 21, 6, 15, 3, code);
        text += line + tail + "\n";
    }
    WriteFile(root_ / "a.has", text);
    ASSERT_TRUE(s.OpenHaspFile((root_ / "a.has").string()));
    EXPECT_TRUE(s.HaspCoversPeriod(2021, 6, 15));
    EXPECT_FALSE(s.HaspCoversPeriod(2021, 6, 0));
    EXPECT_TRUE(s.LoadHaspDay(2021, 6, 15));
    EXPECT_FALSE(s.dayData.IsHourMissing(12));
    EXPECT_FALSE(s.LoadHaspDay(2021, 6, 16));
    for (int h = 0; h < 24; ++h) {
        EXPECT_TRUE(s.dayData.IsHourMissing(h));
    }
    JWAFileData none;
    // Empty JWA data still counts as a successful load; the caller can tell only from the hour
    // markers that nothing came in.
    EXPECT_TRUE(s.LoadJwaDay(2021, 6, 15, none));
    EXPECT_TRUE(s.dayData.IsHourMissing(12));
}

TEST(MetpvDay, RecordReaderSurvivesAnyBytes) {
    std::mt19937 rng(220);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(rng() % 3000, '\0');
        for (char& c : bytes) {
            // Odd rounds use raw bytes; even rounds draw from characters that occur in real
            // records, which gets further into the number parsing. The fixed seed makes a failing
            // round repeatable.
            c = round % 2 ? static_cast<char>(rng()) : " 0123456789\n-1."[rng() % 15];
        }
        const auto path = fs::temp_directory_path() /
                          ("vsm_metpv_fuzz_" + std::to_string(::getpid()) + ".txt");
        WriteFile(path, bytes);
        HBINFILE file = BinOpen(path.string(), "r");
        ASSERT_NE(file, nullptr);
        METPV_Data day;
        day.values[0][0] = 42;
        if (Meteo::Metpv::ReadDayRecord(file, day) != Meteo::Metpv::TRecordResult::Read) {
            EXPECT_EQ(day.values[0][0], 42.0f); // nothing changed
        }
        BinClose(file);
        fs::remove(path);
    }
}

TEST(MetpvDay, FieldBeyondSinglePrecisionRejectsTheRecord) {
    // Line 3 (diffuse) holds "1e44" in its second field: 2.8e39 kWh/m2 once scaled.
    std::string record;
    for (int line = 0; line < 9; ++line) {
        std::string text(15, ' ');
        for (int i = 0; i < 28; ++i) {
            text += line == 2 && i == 1 ? "1e440" : "01000";
        }
        record += text + "\r\n";
    }
    record.resize(Meteo::Metpv::kRecordLength, ' ');
    const auto path =
        fs::temp_directory_path() / ("vsm_metpv_huge_" + std::to_string(::getpid()) + ".txt");
    WriteFile(path, record);
    HBINFILE file = BinOpen(path.string(), "r");
    ASSERT_NE(file, nullptr);
    METPV_Data day;
    day.values[2][1] = 42;
    EXPECT_EQ(Meteo::Metpv::ReadDayRecord(file, day), Meteo::Metpv::TRecordResult::Rejected);
    EXPECT_EQ(day.values[2][1], 42.0f);
    BinClose(file);
    fs::remove(path);
}

}  // namespace weather_setubiday_test_file
