/*
 * Checks how weather database kinds fall into categories, which defaults a new Tsetubi takes from
 * the active locale, and how monthly values are picked out of comma-separated station lines. The
 * position of January in a line depends on both the database kind and the element, so the last
 * test sets meteoDB before reading and tries lines of several layouts.
 */
#include "model/setubi.h"

#include "platform/locale.h"

#include <gtest/gtest.h>

namespace model_setubi_test_file {

TEST(MeteoKind, CategoriesOfTheKinds) {
    const struct {
        int kind;
        int category;
        bool in;
    } cases[] = {
        {11, 1, false}, {6, 1, true},  {9, 3, false}, {9, 4, false},  {-1, 6, false},
        {14, 6, false}, {13, 6, true}, {0, 6, true},  {12, 3, true},  {10, 3, true},
        {5, 3, false},  {13, 4, true}, {9, 7, true},  {13, 5, true},  {6, 5, false},
        {11, 5, false}, {12, 0, true}, {2, 0, false}, {4, -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Meteo::IsInCategory(c.kind, c.category), c.in) << c.kind << "/" << c.category;
        EXPECT_EQ(Meteo::IsNotInCategory(c.kind, c.category), !c.in);
    }
    // Categories 2 and 8 hold no kind, including the values just outside the range used above.
    for (int kind = -2; kind <= 15; ++kind) {
        EXPECT_FALSE(Meteo::IsInCategory(kind, 2));
        EXPECT_FALSE(Meteo::IsInCategory(kind, 8));
    }
    EXPECT_TRUE(Meteo::IsMeteoDB(9, 9));
    EXPECT_FALSE(Meteo::IsMeteoDB(9, 8));
}

TEST(Setubi, DefaultsFollowTheEdition) {
    // The locale is shared by the whole process, so it is put back below. The checks in between
    // are EXPECTs, since a failing ASSERT would return before the restore.
    const std::string saved = Platform::ActiveLocale();
    Platform::SetActiveLocale("JPN");
    // The defaults are fixed on construction: jp keeps its values after the locale changes.
    Tsetubi jp;
    EXPECT_EQ(jp.meteoDB, 12);
    EXPECT_EQ(jp.siteLatitude, 35.01);
    EXPECT_EQ(jp.siteLongitude, 135.73);
    Platform::SetActiveLocale("KOR");
    Tsetubi kr;
    EXPECT_EQ(kr.meteoDB, 5);
    EXPECT_EQ(kr.siteLongitude, 135.44);
    Platform::SetActiveLocale(saved);

    EXPECT_TRUE(jp.albedo.annual);
    EXPECT_EQ(jp.albedo.Get(7), 0.2);
    EXPECT_TRUE(jp.useSnowData);
    EXPECT_EQ(jp.timeConfig, nullptr);
    // Works without a time configuration of its own, while timeConfig is still null.
    EXPECT_EQ(jp.GetTimeConfig().Mode, 2);
}

TEST(Setubi, MonthlyValuesComeFromTheStationsLines) {
    Tsetubi s;
    s.meteoDB = 1; // a Japanese kind
    s.monthlyMeteoLines[0] = "k1,35,1,135,44,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5,9.5,10.5,11.5,12.5";
    // The irradiation files are station tables: code, name, four coordinate
    // fields and the elevation before January.
    s.monthlyMeteoLines[1] = ",26,Kyoto,35,1,135,44,41,3.1,3.2,3.3,3.4,3.5,3.6,3.7,3.8,3.9,4.0,4.1,4.2";
    s.monthlyMeteoLines[10] = "Kyoto,0.1,0.2";
    EXPECT_EQ(s.GetMonthlyMeteo(1, 0), 1.5);
    EXPECT_EQ(s.GetMonthlyMeteo(12, 0), 12.5);
    EXPECT_EQ(s.GetMonthlyMeteo(2, 1), 3.2);
    // One name field comes first here, so February is the third field.
    EXPECT_EQ(s.GetMonthlyMeteo(2, 10), 0.2);
    // 1e-10 stands for a missing value and differs from the 0 that an empty field gives.
    EXPECT_EQ(s.GetMonthlyMeteo(3, 10), 1e-10); // the line ends before March
    EXPECT_EQ(s.GetMonthlyMeteo(0, 0), 1e-10);
    EXPECT_EQ(s.GetMonthlyMeteo(13, 0), 1e-10);
    EXPECT_EQ(s.GetMonthlyMeteo(1, 5), 1e-10);  // empty line
    EXPECT_EQ(s.GetMonthlyMeteo(1, 12), 1e-10); // no such element
    s.monthlyMeteoLines[4] = "no comma";
    EXPECT_EQ(s.GetMonthlyMeteo(1, 4), 1e-10);

    // Other countries: seven leading fields for elements 0 to 3, none after.
    s.meteoDB = 5;
    s.monthlyMeteoLines[1] = "k,0,35,1,0,135,44,x,5.1,5.2,5.3,5.4,5.5,5.6,5.7,5.8,5.9,6.0,6.1,6.2";
    s.monthlyMeteoLines[5] = "Paris,\"7\",8,9,,";
    EXPECT_EQ(s.GetMonthlyMeteo(1, 1), 5.1);
    // The quotes are stripped before the number is read. January is the field after the name, so
    // April is the empty fifth field.
    EXPECT_EQ(s.GetMonthlyMeteo(1, 5), 7.0);
    EXPECT_EQ(s.GetMonthlyMeteo(4, 5), 0.0); // an empty field reads as 0
}

}  // namespace model_setubi_test_file
